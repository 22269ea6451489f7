// The revised simplex method on an augmented basis inverse: set-up, passes,
// basis-inverse update and the solution's values. Linked by revmex and revmex2,
// and by the multi-objective solvers, which run the passes on cost rows of their own.
#pragma once

#include <string>
#include <vector>

#include "basis_factor.h"
#include "lp_model.h"
#include "simplex_constants.h"
#include "solve_observer.h"
#include "solve_sequence.h"
#include "working_lp.h"

// The working problem with the tables of the revised method.
//
// matrix: row 0 the cost row c' of the solve in progress (maximisation form),
// rows 1..m the constraints normalised to a nonnegative right-hand side,
// rows m+1..m+k the objective rows as read, all over the working columns.
//
// basis_inverse, (m+1) x (m+1): [0][0] the objective value z, [0][1..m] the
// pricing vector, [1..m][0] the basic solution, [1..m][1..m] the inverse of
// the basis matrix.
struct RevisedProblem : WorkingLp {
  Table matrix;                         // rows 0..m+k, columns 0..column capacity
  Table basis_inverse;                  // rows and columns 0..m
  std::vector<double> reduced_cost;     // by nonbasic position, from the latest pass
  std::vector<double> entering_column;  // y(0..m) of the pass in progress
  // Scratch of the passes, sized at load: one column of the constraint rows,
  // and the sums pi x a(j) of every column.
  mutable std::vector<double> column_scratch;     // 1..m
  mutable std::vector<double> row_scratch;        // 0..N
  mutable std::vector<double> magnitude_scratch;  // 0..N: the sums |pi x a(j)|
  // The rows of a pricing with pi(i) != 0: where their summed entries
  // start, and their pi(i).
  std::vector<const double*> priced_rows;
  std::vector<double> priced_row_pi;

  // The nonzero entries of constraint rows 1..m by column, for the passes:
  // pricing a column and its entering column in basis terms take only these
  // terms, in row order, so every sum is the one over the whole column (a
  // term left out is a product with 0, which adds nothing to a sum that
  // started at +0). Built at the start of every run of passes, when rows
  // 1..m are as set-up left them; a column with more entries than a third of
  // the rows stays on the dense loops.
  struct ColumnIndex {
    std::vector<int> start;     // 1..N+1: column j at entries start[j]..start[j+1]-1
    std::vector<int> row;       // by entry, rising within a column
    std::vector<double> value;  // by entry
    std::vector<char> indexed;  // by column: its entries are listed
    bool usable = false;        // built, and every entry of rows 1..m finite
    // The nonbasic columns that are not listed, side by side for the dense
    // pricing loop (a basic column's reduced cost is never read): slot t =
    // 1..packed_count holds column packed_column[t], its entry of row i at
    // packed[(i - 1) * packed_stride + t]; packed_slot[j] is column j's slot,
    // 0 when it has none. Emptied with the index, brought up to date with
    // the nonbasic list at every pricing: packed_nonbasic is the list as the
    // packed columns last followed it.
    std::vector<double> packed;
    std::vector<int> packed_column;    // by slot
    std::vector<int> packed_slot;      // by column
    std::vector<int> packed_nonbasic;  // by position, 1..packed_nonbasic_count
    int packed_nonbasic_count = 0;
    int packed_count = 0;
    int packed_stride = 0;
    // Scratch of the update: by column, all 0 between updates; the changed positions.
    std::vector<char> nonbasic_now;
    std::vector<int> changed_positions;
  } column_index;

  // Under the Big-M penalty (a cost row with -9999 on artificial columns):
  // the cost row's two parts apart, the penalty part (-1 on those columns)
  // and the cost part, with the pricing vector of each ([0] its share of z)
  // carried through the pivots beside row 0 of basis_inverse, and the
  // reduced costs of each part by nonbasic position.
  struct Parts {
    bool split = false;
    std::vector<double> penalty_cost, cost_cost;        // 0..N
    std::vector<double> penalty_prices, cost_prices;    // 0..m
    std::vector<double> penalty_reduced, cost_reduced;  // by nonbasic position
  } parts;
  double cost_tolerance = 0.0;  // a reduced cost this small counts as 0
  int refreshes = 0;            // recomputations of the basis inverse in this solve

  // Room to keep the state of a solve while the Big-M method checks whether a
  // penalised problem that ends with an artificial column positive has a
  // feasible solution at all.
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
// objective row 1), names, relations and unrestricted list. Returns the
// table that would not fit when the model is too large to solve, else none.
std::optional<TooLarge> load_revised_model(const LpModel& model, LpMethod method,
                                           RevisedProblem& problem);

// Builds the working columns and their names, normalises the rows, sets the
// cost row (Big-M costs, or the phase-1 costs of the two-phase method), the
// starting basis and the basis inverse; hands the tableau form to the observer.
void prepare_revised_model(RevisedProblem& problem, SolveObserver* observer);

// Two-phase method: replaces the cost row by the model's objective, hands the
// tableau form to the observer, and drops the nonbasic artificial columns.
void prepare_phase_two(RevisedProblem& problem, SolveObserver* observer);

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

// Reduced costs of the columns at nonbasic positions 1..nonbasic_count, into
// reduced_cost: for each column, sum over i of pi(i) x matrix[i][column] -
// cost[column], 0 when it is cancellation noise, summed row by row.
void compute_reduced_costs(RevisedProblem& problem, const double* cost, const double* pi);

// Entering column in basis terms: y(i) = sum over k of basis_inverse[i][k] x
// matrix[k][column] for i = 1..m, each stored as 0 when it is cancellation noise.
void compute_entering_column(const RevisedProblem& problem, int column, std::vector<double>& y);

// Recomputes rows 1..m of basis_inverse for the current basis by a fresh
// factorisation of the basis matrix, and row 0 from the cost row; replaces
// what is held when `force` is set or when any entry differs beyond rounding.
Refresh refresh_basis_inverse(RevisedProblem& problem, bool force);

// The normalised constraint rows as the working matrix holds them (the
// passes never change them): what the certificates and the accuracy checks
// (SparseColumns) read.
class MatrixColumns : public WorkingColumnsView {
 public:
  explicit MatrixColumns(const RevisedProblem& problem) : problem_(problem) {}
  double entry(int i, int j) const override { return problem_.matrix[i][j]; }

 private:
  const RevisedProblem& problem_;
};

// Pivot: the column at nonbasic position s enters at basis position r, the
// leaving column takes position s. With y(0) = ds, row r of basis_inverse is
// divided by y(r) and y(i) times it subtracted from every other row 0..m;
// every difference that is cancellation noise is stored as 0.
void pivot_basis_inverse(RevisedProblem& problem, int r, int s, double ds, std::vector<double>& y);

// How one run of passes goes.
struct PassRules {
  SolvePhase phase = SolvePhase::kBigM;  // for the observer
  bool hold_zero_artificials = false;    // phase 2: a basic artificial column never rises
  bool phase_one = false;                // the cost row is phase 1's: -1 on artificial columns
  SolveObserver* observer = nullptr;     // every pass handed over when given
};

// The passes of the revised simplex method on the cost row in matrix row 0,
// from the current basis: row 0 of basis_inverse computed afresh, then reduced
// costs, entering column (artificial columns never enter), ratio test and
// pivot until no column improves (kOptimal), no row limits the entering
// column (kUnbounded) or pass_limit pivots have been made (kStopped). After
// five passes without progress the lowest-numbered improving column enters
// and ratio ties go to the lowest-numbered basic column (Bland's rule).
// iteration_count counts on from the value it holds.
PassEnd run_revised_passes(RevisedProblem& problem, const PassRules& rules, int& iteration_count);

// One solve of revmex or of a phase of revmex2, every step handed to the
// observer: the passes, and the end (optimal, unbounded, or infeasible when
// an artificial column ends basic at a positive value). The Big-M method
// checks such an end by a silent phase 1 (see solve_with_penalty_check).
// iteration_count receives the number of pivots.
SolveOutcome solve_revised(RevisedProblem& problem, SolvePhase phase, SolveObserver* observer,
                           int& iteration_count);

// The whole solve as revmex or revmex2 makes it, on a problem from
// load_revised_model: set-up, then the Big-M solve, or phase 1 (for a model
// with artificial columns) and phase 2 of the two-phase method.
MethodEnd solve_by_revised(RevisedProblem& problem, SolveObserver* observer);

// The Big-M solve of the multi-objective methods on the cost row in matrix
// row 0, from the current basis. The passes are not handed over; the
// observer, when given, sees the ends (kEnd) and the note that the penalty
// was too small (kFeasibleBasis). An end that cannot be certified counts as
// kStopped. Needs a problem sized by load_revised_model.
SolveOutcome solve_bigm(RevisedProblem& problem, SolveObserver* observer);

// z, the pricing vector and the reduced costs afresh from the current (optimal)
// basis: the ones the pivots carried hold the rounding of every pivot,
// magnified by the penalty in the Big-M method.
void price_optimal_basis(RevisedProblem& problem);

// The reduced costs of the latest pricing by column 0..N: a nonbasic
// column's own, 0 for a column not in the nonbasic list.
std::vector<double> reduced_costs_by_column(const RevisedProblem& problem);

// The row information of constraint row i at the current basis, in the sign
// of the row as read: activity, slack (SK or SP), right-hand side and dual
// price (the row's pricing-vector entry in maximisation form; 0 for a row
// still served by its artificial column).
void revised_row_information(const RevisedProblem& problem, int i, double& activity, double& slack,
                             double& rhs, double& dual_price);
