// The revised simplex method on an augmented basis inverse: set-up, passes,
// basis-inverse update, displays and report. Linked by revmex and revmex2, and
// by the multi-objective solvers, which run the passes on cost rows of their own.
#pragma once

#include <string>
#include <vector>

#include "lp_model.h"
#include "report_writer.h"
#include "simplex_constants.h"

enum class RevisedMethod { kBigM, kTwoPhase };

// Everything a revised solve works on. Lists count from 1; element 0 is unused.
//
// matrix: row 0 the cost row c' of the solve in progress (maximisation form),
// rows 1..m the constraints normalised to a nonnegative right-hand side,
// rows m+1..m+k the objective rows as read. Columns: 1..n the model variables,
// n+1..nx the mirror columns of the unrestricted variables, then the surplus
// columns, then one slack or artificial column per row without a unit column.
//
// basis_inverse, (m+1) x (m+1): [0][0] the objective value z, [0][1..m] the
// pricing vector, [1..m][0] the basic solution, [1..m][1..m] the inverse of
// the basis matrix.
struct RevisedProblem {
  RevisedMethod method = RevisedMethod::kBigM;
  int objective_kind = kMaximise;  // of objective row 1: 1 max, anything else min
  int m = 0;                       // constraint rows
  int n = 0;                       // model variables
  int u = 0;                       // unrestricted variables (mirror columns)
  int nx = 0;                      // n + u
  int surplus_count = 0;           // s
  int column_count = 0;            // N: highest working column number
  int nonbasic_count = 0;          // N - m, less the artificial columns dropped for phase 2
  int artificial_count = 0;
  std::vector<int> unrestricted;        // 1..u, variable numbers
  std::vector<char> relation;           // 1..m, as read
  Table matrix;                         // rows 0..m+k, columns 0..column capacity
  Table basis_inverse;                  // rows and columns 0..m
  std::vector<std::string> var_name;    // 1..N
  std::vector<int> basis;               // by basis position 1..m
  std::vector<int> initial_basis;       // basis as set-up built it
  std::vector<int> nonbasic;            // by nonbasic position 1..nonbasic_count
  std::vector<int> initial_nonbasic;    // nonbasic as set-up built it
  std::vector<double> reduced_cost;     // by nonbasic position, from the latest pass
  std::vector<int> artificial_columns;  // 1..artificial_count, in creation order
  std::vector<int> row_negated;         // 1..m: row multiplied by -1 at set-up
  std::vector<int> artificial_row;      // 1..m: row received an artificial column
  std::vector<char> is_artificial;      // by column number
  std::vector<double> entering_column;  // y(0..m) of the pass in progress
  // Scratch of the passes, sized at load: one column of the constraint rows,
  // and the sums pi x a(j) of every column.
  mutable std::vector<double> column_scratch;     // 1..m
  mutable std::vector<double> row_scratch;        // 0..N
  mutable std::vector<double> magnitude_scratch;  // 0..N: the sums |pi x a(j)|
  long pass_limit = 0;  // pivots one solve may take; set from the model's size
  char display_flag = 'N';
  Report* results = nullptr;

  // Room to keep the state of a solve while the Big-M method checks whether an
  // unbounded penalised problem has a feasible solution at all.
  struct Saved {
    std::vector<double> cost;  // row 0 of matrix
    std::vector<int> basis;
    std::vector<int> nonbasic;
    std::vector<double> reduced_cost;
    int nonbasic_count = 0;
    Table basis_inverse;
  } saved;
};

// Sizes every table from the model and copies its matrix (row 0 holding
// objective row 1), names, relations and unrestricted list. Returns false,
// with the refusal written, when the model is too large to solve.
bool load_revised_model(const LpModel& model, RevisedMethod method, char display_flag,
                        Report& results, RevisedProblem& problem);

// Builds the working columns and their names, normalises the rows, sets the
// cost row (Big-M costs, or the phase-1 costs of the two-phase method), the
// starting basis and the basis inverse; shows the tableau form when displaying.
void prepare_revised_model(RevisedProblem& problem);

// Two-phase method: replaces the cost row by the model's objective, shows the
// tableau form when displaying, and drops the nonbasic artificial columns.
void prepare_phase_two(RevisedProblem& problem);

// Puts back the starting basis of set-up: basis and nonbasic lists, and rows
// 1..m of the basis inverse (the identity beside the normalised right-hand
// sides). Row 0 is left to the next solve.
void restart_revised_basis(RevisedProblem& problem);

// Pricing vector for a cost row: pi(i) = sum over positions k of
// cost[basis[k]] x basis_inverse[k][i], i = 1..m, each stored as 0 when it
// is cancellation noise. `pi` receives entries 1..m
// (entry 0 untouched).
void compute_multipliers(const RevisedProblem& problem, const double* cost, double* pi);

// Row 0 of the basis inverse from scratch for the cost row in matrix row 0:
// z = c'B x B^-1 b (not rounded) and the pricing vector.
void price_basis(RevisedProblem& problem);

// Reduced cost of `column` for a cost row and its pricing vector:
// sum over i of pi(i) x matrix[i][column] - cost[column], 0 when it is
// cancellation noise.
double reduced_cost_of(const RevisedProblem& problem, const double* cost, const double* pi,
                       int column);

// Reduced costs of the columns at nonbasic positions 1..nonbasic_count, into
// reduced_cost: the same values as reduced_cost_of, summed row by row.
void compute_reduced_costs(RevisedProblem& problem, const double* cost, const double* pi);

// Entering column in basis terms: y(i) = sum over k of basis_inverse[i][k] x
// matrix[k][column] for i = 1..m, each stored as 0 when it is cancellation noise.
void compute_entering_column(const RevisedProblem& problem, int column, std::vector<double>& y);

// Pivot: the column at nonbasic position s enters at basis position r, the
// leaving column takes position s. With y(0) = ds, row r of basis_inverse is
// divided by y(r) and y(i) times it subtracted from every other row 0..m;
// every difference that is cancellation noise is stored as 0.
void pivot_basis_inverse(RevisedProblem& problem, int r, int s, double ds, std::vector<double>& y);

// How one solve runs.
struct PassRules {
  int shown_kind = kMaximise;          // displays show z, pi and d negated for kMinimise
  bool hold_zero_artificials = false;  // phase 2: a basic artificial column never rises
  bool display = false;                // print_revised_state and print_pivot_column
};

enum class PassEnd { kOptimal, kUnbounded, kStopped };

// The passes of the revised simplex method on the cost row in matrix row 0,
// from the current basis: row 0 of basis_inverse computed afresh, then reduced
// costs, entering column (artificial columns never enter), ratio test and
// pivot until no column improves (kOptimal), no row limits the entering
// column (kUnbounded) or pass_limit pivots have been made (kStopped). After
// five passes without progress the lowest-numbered improving column enters
// and ratio ties go to the lowest-numbered basic column (Bland's rule).
// Writes no message. iteration_count counts on from the value it holds.
PassEnd run_revised_passes(RevisedProblem& problem, const PassRules& rules, int& iteration_count);

// One solve of revmex or of a phase of revmex2: the passes, the unbounded
// message, and the infeasibility test (an artificial column basic at a
// positive value). `phase` is 0 for the Big-M method, 1 or 2 for the
// two-phase method; `shown_kind` is the objective kind the displays use.
// A Big-M solve that ends (optimal or unbounded) while an artificial column
// is still positive is checked by a silent phase 1: a model without a
// feasible solution is reported infeasible; a feasible one is solved on from
// the feasible basis phase 1 found, with the artificial columns held at 0,
// after a note that the penalty was too small (unless the model itself is
// unbounded, which is reported as such). Returns 0 at an optimum, 1 after the unbounded or
// infeasible message, kSolveStopped at the pass limit (nothing written).
int run_revised_simplex(RevisedProblem& problem, int shown_kind, int phase, int& iteration_count);

// The messages of a Big-M solve in the multi-objective methods.
struct BigMMessages {
  const char* unbounded;   // e.g. "\n\n   * unbounded BLP problem *\n\n"
  const char* infeasible;  // e.g. "\n\n   * infeasible BLP problem *\n\n"
  const char* penalty_too_small = kPenaltyTooSmallNote;
};

// The Big-M solve of the multi-objective methods on the cost row in matrix
// row 0, from the current basis, without display: the passes, then the
// unbounded message, or the infeasible one when an artificial column ends
// basic at a positive value on a model without a feasible solution; a
// feasible model whose penalty was too small is solved on as in
// run_revised_simplex, after the note. Needs a problem sized by
// load_revised_model. Returns 0 at an optimum, 1 after a message,
// kSolveStopped at the pass limit (nothing written).
int solve_bigm(RevisedProblem& problem, const BigMMessages& messages);

// The working matrix after set-up: column heads, cost row, constraint rows.
void print_tableau_form(const RevisedProblem& problem);

// The state of one pass: basis, nonbasic columns, basis inverse, basic
// solution, objective value, pricing vector and reduced costs with the
// entering position s (0 when none).
void print_revised_state(const RevisedProblem& problem, int shown_kind, int s);

// The pivot of one pass: iteration number, leaving position r and y(1..m).
void print_pivot_column(const RevisedProblem& problem, int iteration_count, int r,
                        const std::vector<double>& y);

// The solution report after an optimum. phase_one_count is used by the
// two-phase method only.
void write_revised_report(RevisedProblem& problem, int phase_one_count, int phase_two_count);
