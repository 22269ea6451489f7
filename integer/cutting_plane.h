// Gomory's fractional cutting-plane method in exact rational arithmetic: the
// LP relaxation by the two-phase tableau method, then a cut from the optimal
// tableau, added as a row and re-optimised by the dual simplex method, until
// the solution is integer.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <vector>

#include "lp_model.h"
#include "working_lp.h"

// The cuts one run may add; a model that needs more is given up.
constexpr int kCutLimit = 100;

// Lets GMP's allocations throw std::bad_alloc when memory runs out, as every
// other allocation of the programs does, instead of ending the process.
void throw_bad_alloc_from_gmp();

// The exact number of a model's double: the rational of its shortest decimal
// text that reads back as the same double (0.1 is 1/10).
mpq_class exact_value(double value);

// "3", "-7/2": an integer as it is, any other number as a reduced fraction.
std::string fraction_text(const mpq_class& value);

// The dense exact tableau. Row 0 is the objective in maximisation form
// (column 0 the objective value, the others the reduced costs), rows 1..m
// the model's constraint rows, rows m+1..rows the cuts in the order they
// were added. Columns 1..N are the working columns (model variables, mirror
// columns of free variables, surplus, slack and artificial columns), N+1..
// columns the cut slack columns (SC1, SC2, ... by cut). Rows are stored
// whole, basic columns included.
struct ExactTableau {
  int rows = 0;
  int columns = 0;
  std::vector<mpq_class> cells;  // (rows + 1) x (columns + 1)
  std::vector<int> basis;        // 1..rows: the basic column of each row

  mpq_class* row(int i) { return cells.data() + static_cast<size_t>(i) * (columns + 1); }
  const mpq_class* row(int i) const {
    return cells.data() + static_cast<size_t>(i) * (columns + 1);
  }
};

// The exact problem: the working columns' layout (names, basis, negated
// rows) as every tableau solver lays them out, and the constraint rows after
// set-up over columns 0..N, exactly.
struct CutProblem {
  WorkingLp lp;
  std::vector<std::vector<mpq_class>> rows;  // 1..m, columns 0..N, as set-up placed them
  std::vector<mpq_class> cost;               // 1..N: maximisation costs of the working columns
  std::vector<mpq_class> as_read;            // (m + 1) x (n + 1): the model's rows 0..m as read
  int m = 0;
  int n = 0;
  mpq_class read(int i, int j) const { return as_read[static_cast<size_t>(i) * (n + 1) + j]; }
};

// Why a model is refused before any pivot, none when the method applies:
// every variable must be an integer variable, and every <= or >= row must
// have integer coefficients and right-hand side (so that its slack or
// surplus takes integer values too).
std::optional<std::string> cut_refusal(const LpModel& model);

// Lays out the working columns of `model` (its working objective in row 0)
// and its rows in exact numbers.
CutProblem load_cut_problem(const LpModel& model);

// One cut: the source row, its fractional parts over the tableau's columns
// (sum of coefficient x column >= rhs, nonbasic columns only), the same cut
// over the model's columns 1..nx with the slack columns substituted, and the
// LP value after it.
struct Cut {
  int number = 0;
  int source_row = 0;
  int source_column = 0;                 // the source row's basic column
  mpq_class source_value;                // its value
  std::vector<mpq_class> tableau_terms;  // 0..columns before the cut (0: rhs)
  std::vector<mpq_class> model_terms;    // 0..nx: sum model_terms[j] x_j >= model_terms[0]
  bool feasible = false;
  mpq_class value;  // the LP value after the cut, in the model's sense
  int pivots = 0;   // dual simplex pivots after this cut
  // The basic solution the cut was made from, over columns 1..nx.
  std::vector<mpq_class> point;
};

// What the method hands to its observer: each tableau with its pivot.
class CutObserver {
 public:
  virtual ~CutObserver() = default;
  // The starting tableau of phase 1 or 2 (phase 2's priced out), or a
  // tableau with cut `cut` added before any dual pivot.
  virtual void on_tableau(int phase, int cut, const ExactTableau& tableau) = 0;
  // After primal pivot `pivot` of `phase` (1 or 2).
  virtual void on_pivot(int phase, int pivot, int leaving_row, int leaving_column,
                        int entering_column, const ExactTableau& tableau) = 0;
  // After dual pivot `pivot` of cut `cut`.
  virtual void on_dual_pivot(int cut, int pivot, int leaving_row, int leaving_column,
                             int entering_column, const ExactTableau& tableau) = 0;
  // Cut `cut.number` was made (before it is added).
  virtual void on_cut(const Cut& cut) = 0;
  // The dual simplex method ended after cut `cut.number` (cut.feasible false:
  // a row with a negative right-hand side had no negative entry).
  virtual void on_cut_solved(const Cut& cut) = 0;
};

enum class CutOutcome {
  kOptimal,               // the solution is integer
  kIntegerInfeasible,     // after a cut no feasible point is left
  kRelaxationInfeasible,  // the relaxation has no feasible point
  kRelaxationUnbounded,   // the relaxation is unbounded: no cut is made
  kCutLimit,              // kCutLimit cuts did not reach an integer solution
};

struct CutResult {
  CutOutcome outcome = CutOutcome::kOptimal;
  int phase_one = 0;
  int phase_two = 0;
  int dual_pivots = 0;
  std::vector<Cut> cuts;
  ExactTableau final;  // the last tableau
};

// The method on `problem`. Primal pivots by Bland's rule (the lowest-numbered
// improving column enters; on equal ratios the row whose basic column is
// lowest-numbered leaves). At an optimum that is not integer, the cut comes
// from the row with the largest fractional right-hand side (the lowest row
// on ties): sum over nonbasic j of frac(a_ij) x_j >= frac(b_i), with a new
// slack column, basic in the new row. The dual simplex then lets the row
// with a negative right-hand side whose basic column is lowest-numbered
// leave, and the column of the smallest ratio |d_j / a_rj| over a_rj < 0
// enter (the lowest-numbered on ties). Artificial columns never enter in
// phase 2 or after it.
// The method stops with kCutLimit after `cut_limit` cuts.
CutResult cutting_plane(const CutProblem& problem, CutObserver* observer,
                        int cut_limit = kCutLimit);

// The value of model variable j at the basic solution of `tableau`.
mpq_class exact_variable_value(const CutProblem& problem, const ExactTableau& tableau, int j);

// True when variable j or its mirror column is basic.
bool exact_variable_basic(const CutProblem& problem, const ExactTableau& tableau, int j);

// The name of column j: a working column's name, or SCk for cut k's slack.
std::string cut_column_name(const CutProblem& problem, int j);

// The row information of constraint row i (1..m), as the solution report
// gives it: activity with the coefficients as read, the row's added column
// in the sign set-up gave it, the right-hand side and the dual price.
void exact_row_information(const CutProblem& problem, const ExactTableau& tableau, int i,
                           mpq_class& activity, mpq_class& slack, mpq_class& rhs,
                           mpq_class& dual_price);

// The cut `terms` (over columns 1..nx, rhs at 0: sum terms[j] x_j >= terms[0])
// as an inequality: ">=" when its first nonzero coefficient is positive,
// otherwise multiplied by -1 and "<=", coefficients as fractions ("1/2 x1"),
// 1 left out ("x1 - x2 <= 3"). For a free variable y the terms a y + b (-y)
// of its column and mirror column are written a y + (a + b) y-, y- the
// negative part of y.
// Whether inequality_text writes the cut with "<=".
bool written_at_most(const CutProblem& problem, const std::vector<mpq_class>& terms);

std::string inequality_text(const CutProblem& problem, const std::vector<mpq_class>& terms);
