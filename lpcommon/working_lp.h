// The working problem every simplex variant solves: the model's columns with
// the mirror columns of its free variables and the surplus, slack and
// artificial columns the set-up adds, the row maps, and the basis. The
// tableau and the revised method keep their own numeric tables on top of it.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "lp_model.h"
#include "simplex_constants.h"
#include "table_size.h"
#include "working_columns.h"

enum class LpMethod { kBigM, kTwoPhase };

// How a solve ended.
// kStopped: no progress; kUncertified: the end could not be confirmed from
// the model's own data (its basis matrix is singular to working precision).
enum class SolveOutcome { kOptimal, kUnbounded, kInfeasible, kStopped, kUncertified };

// "optimal", "unbounded", "infeasible", "stopped" or "uncertified".
const char* outcome_name(SolveOutcome outcome);

// Which objective a solve works on: the penalised one of the Big-M method,
// or phase 1 or phase 2 of the two-phase method.
enum class SolvePhase { kBigM = 0, kPhaseOne = 1, kPhaseTwo = 2 };

// How a whole solve by one method ended, with the pivots of each phase
// (phase_one stays 0 for the Big-M method, which counts in phase_two).
struct MethodEnd {
  SolveOutcome outcome = SolveOutcome::kOptimal;
  int phase_one = 0;
  int phase_two = 0;
  int passes() const { return phase_one + phase_two; }
};

// A basis with its nonbasic list, as a solve may go back to it.
struct BasisSnapshot {
  std::vector<int> basis;     // by basis position 0..m
  std::vector<int> nonbasic;  // by nonbasic position 0..nonbasic_count
  int nonbasic_count = 0;
};

// The working problem. Lists count from 1; element 0 is unused.
//
// Columns: 1..n the model variables, n+1..nx the mirror columns of the free
// variables (column n+f is minus column unrestricted[f], so that variable is
// its column less its mirror column), nx+1..nx+surplus_count the surplus
// columns, then one slack or artificial column per row without a unit
// column, up to column_count.
struct WorkingLp {
  LpMethod method = LpMethod::kBigM;
  ObjectiveSense objective_kind = ObjectiveSense::kMaximise;  // of objective row 1
  int m = 0;                                                  // constraint rows
  int n = 0;                                                  // model variables
  int u = 0;   // free variables, each with a mirror column
  int nx = 0;  // n + u
  int surplus_count = 0;
  int column_count = 0;    // N, the last working column
  int nonbasic_count = 0;  // N - m, less the artificial columns a phase 2 drops
  int artificial_count = 0;
  std::vector<int> unrestricted;        // 1..u, variable numbers
  std::vector<char> relation;           // 1..m, as read
  std::vector<std::string> var_name;    // 1..N
  std::vector<int> basis;               // by basis position 1..m
  std::vector<int> initial_basis;       // the starting basis of set-up
  std::vector<int> nonbasic;            // by nonbasic position 1..nonbasic_count
  std::vector<int> initial_nonbasic;    // the starting nonbasic list of set-up
  std::vector<int> artificial_columns;  // 1..artificial_count, in creation order
  std::vector<int> artificial_row;      // 1..m: the row received an artificial column
  std::vector<int> row_negated;         // 1..m: the row was multiplied by -1 at set-up
  std::vector<int> surplus_row;         // 1..surplus_count: the row of surplus column nx+k
  std::vector<char> is_artificial;      // by column number
  // Passes in a row without progress after which a solve stops: far more
  // than the anti-cycling rule needs, so reaching it means rounding holds
  // the method in place. A run that makes progress has no limit.
  long pass_limit = 0;
  // The value below which an artificial column counts as 0, by column: the
  // feasibility tolerance relative to its row's right-hand side (0 for the
  // other columns).
  std::vector<double> zero_tolerance;
  // The last basis known to be sound (the start of a run of passes, or one
  // whose matrix was factorised), which a solve goes back to when its basis
  // matrix turns out singular, with a stricter pivot tolerance.
  std::vector<int> sound_basis;
  std::vector<int> sound_nonbasic;
  int sound_nonbasic_count = 0;
  // Bases met along the passes with a feasible basic solution since the
  // sound basis was last set, oldest first: each is the sound basis once its
  // matrix factorises, which is found out only when a backtrack needs it
  // (see settle_sound_basis).
  std::vector<BasisSnapshot> noted_bases;
  double pivot_tolerance = 0.0;  // share of a column's largest entry; set by size_working_lp
  int backtracks = 0;            // since the last basis found sound along the passes
  int total_backtracks = 0;      // in the whole solve
  const char* uncertified = "";  // what kept the end of the last solve from being certified
};

// The value below which the artificial column `column` counts as 0; the
// feasibility tolerance itself for a column the method flags as one of its
// own (the multi-objective methods keep columns out of the basis that way).
inline double zero_tolerance_of(const WorkingLp& lp, int column) {
  const size_t c = static_cast<size_t>(column);
  return c < lp.zero_tolerance.size() && lp.zero_tolerance[c] > 0.0 ? lp.zero_tolerance[c]
                                                                    : kFeasibilityTolerance;
}

// The basic solution value(k) by basis position k = 1..m: an artificial
// column above its zero_tolerance.
template <class Value>
bool artificial_above_zero(const WorkingLp& lp, Value value) {
  for (int k = 1; k <= lp.m; ++k) {
    const int column = lp.basis[k];
    if (lp.is_artificial[column] && value(k) > zero_tolerance_of(lp, column)) return true;
  }
  return false;
}

// True when an artificial column is basic.
bool any_artificial_basic(const WorkingLp& lp);

// True when at least one artificial column is basic and none above its
// zero_tolerance; `values` as for artificial_positive.
bool zero_artificials_basic(const WorkingLp& lp, const Table& values);

// True when every basic value (column 0 of `values`, rows 1..m) is at least
// 0 to the feasibility tolerance relative to the largest (at least 1): the
// basis is one the passes may go on from. The ratio test lets a value fall
// below 0 by that share of its size before the step, which the terms of the
// new basis need not cover; the certificates judge each value beside its
// own terms (see basic_values_nonnegative).
bool basis_feasible(const WorkingLp& lp, const Table& values);

// Notes the current basis as sound; the bases noted before it are dropped
// (see keep_sound_basis of basis_factor.h, which settles them first when
// that matters).
void keep_sound_basis(WorkingLp& lp);

// Puts back the last sound basis and makes the pivot tolerance stricter;
// false when this has been done too often already, from the same sound
// basis or in the whole solve (nothing is changed then).
bool return_to_sound_basis(WorkingLp& lp);

// Sizes the lists of `lp` for the model's capacity and copies its scalars,
// names, relations and free variables. No columns are laid out yet.
void size_working_lp(const LpModel& model, LpMethod method, WorkingLp& lp);

// Lays out the working columns on `rows` (rows 0..m the working objective
// and the constraints; rows past m, when `rows` has them, get mirror columns
// too): the mirror columns over every row of `rows`, then the row classes,
// the surplus, slack and artificial columns as lay_out_working_columns
// places them, with their names; the artificial lists, the starting basis
// and nonbasic list. The cost row is left to the method.
void build_working_lp(WorkingLp& lp, Table& rows);

// The entry of the added column `column` (nx+1..N) in constraint row i as
// set-up placed it: -1 for the row's surplus column, +1 for its slack or
// artificial column, 0 otherwise.
double added_entry(const WorkingLp& lp, int i, int column);

// Puts back the starting basis of set-up in the basis and nonbasic lists.
void restart_basis(WorkingLp& lp);

// True when an artificial column is basic at a value above its
// zero_tolerance; `values`
// holds the basic solution in column 0, row i for basis position i.
bool artificial_positive(const WorkingLp& lp, const Table& values);

// The basic solution mapped back to the model's variables. x[1..n] the
// values (a free variable whose mirror column is basic takes minus its
// value), basic[j] whether variable j or its mirror column is basic.
struct ModelPoint {
  std::vector<double> x;
  std::vector<char> basic;
};
ModelPoint model_point(const WorkingLp& lp, const Table& values);

// The two parts of a constraint row (entry(column) its entries over the
// working columns) at the basic solution in column 0 of `values`: the terms
// of the model's columns and mirror columns, and those of the added columns.
template <class Entry>
void split_row_activity(const WorkingLp& lp, Entry entry, const Table& values, double& activity,
                        double& slack) {
  for (int k = 1; k <= lp.m; ++k) {
    const int column = lp.basis[k];
    const double term = entry(column) * values[k][0];
    if (column <= lp.nx) {
      activity += term;
    } else {
      slack += term;
    }
  }
}
