// The bicriteria method: worst and best values of two objectives, the walk
// over adjacent nondominated extreme solutions, and the Lp-metric compromise.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lp_model.h"
#include "revised.h"
#include "solve_observer.h"
#include "working_lp.h"

// The recorded solutions. Row 0 holds in columns n+1 and n+2 the results of
// the two worst-value solves; row k = 1..count is solution Ek: columns 1..n
// the variable values, n+1 and n+2 the objective values Z1 and Z2, n+3..n+5
// the L1, L2 and L-infinity distances (n+3 and n+4 hold the two normalised
// distances until the metrics are computed).
class SolutionTable {
 public:
  void reset(int n);
  // Appends a zeroed row and returns its number.
  int add_row(bool tie);
  int count() const { return count_; }
  int width() const { return width_; }
  double* operator[](int row) { return cells_.data() + static_cast<size_t>(row) * width_; }
  const double* operator[](int row) const {
    return cells_.data() + static_cast<size_t>(row) * width_;
  }
  // True when solution k was recorded by add_tie_solutions rather than after a pivot.
  bool is_tie(int k) const { return tie_[k] != 0; }

 private:
  int width_ = 0;  // columns 0..n+5
  int count_ = 0;
  std::vector<double> cells_;
  std::vector<char> tie_;
};

// Everything one bicriteria run works on. The revised problem carries the
// constraints, the two objective rows (rows m+1 and m+2 of its matrix, in
// maximisation form after set-up) and the basis; the rest is the walk's own.
struct Bicriteria {
  RevisedProblem problem;
  std::vector<ObjectiveSense> objective_kind;  // 1..2, as read
  SolutionTable solution_table;
  std::vector<double> pi2;           // 1..m: multipliers of objective 2
  std::vector<double> rc1;           // by nonbasic position: reduced costs of objective 1
  std::vector<double> rc2;           // by nonbasic position: reduced costs of objective 2
  std::vector<double> ratio;         // by nonbasic position: loss of Z1 per unit gain of Z2
  std::vector<double> values;        // 1..n: the solution being recorded
  std::vector<double> kept_values;   // 1..m: x_B while a tie solution is worked out
  std::vector<int> recorded_basis;   // 1..m: the basis of the solution being recorded
  std::vector<char> never_excluded;  // by column: the walk lets every column enter
  // Kept while objective 2 is maximised over the optima of objective 1: row 0
  // of the basis inverse (0..m) and the revised problem's is_artificial.
  std::vector<double> kept_pricing;
  std::vector<char> kept_exclusion;
  // Pivots made from the optimum of objective 1 on: to the lexicographic
  // optimum, then along the walk. Both count against one pass limit.
  long walk_passes = 0;
  // Ideal values in the sign of the model, 1..2.
  double negative_ideal[3] = {0, 0, 0};
  double positive_ideal[3] = {0, 0, 0};
  std::vector<int> rank_order;  // 1..count, best compromise first
};

// Sizes every table from the model. Returns the refusal, none when the model
// is loaded: a model without exactly two objective rows, or one too large to solve.
std::optional<std::string> load_bicriteria_model(const LpModel& model, Bicriteria& run);

// Set-up of the Big-M problem shared by all solves: mirror columns of the free
// variables, rows with a negative right-hand side multiplied by -1, surplus
// columns, the search for a unit column among the variables 1..n, slack and
// artificial columns (-9999 in every objective row), the objective rows of
// kind min (objective_kind 1..k) negated over the variables and mirror
// columns, and the starting basis. No column names are made.
void setup_bicriteria(RevisedProblem& problem, const std::vector<ObjectiveSense>& objective_kind);

// Row 0 for the worst-value solve of objective d: the objective row negated
// over the variables and mirror columns, the added columns as they stand.
void build_worst_cost_row(RevisedProblem& problem, int d);

// Row 0 for the best-value solve of objective 1: objective row 1 unchanged.
void build_best_cost_row(RevisedProblem& problem);

// Solution k from `basis` and the basic values in column 0 of the basis
// inverse: x_1..x_n (a free variable whose mirror column is basic takes the
// negated value), then Z1 and Z2 in maximisation form.
void record_solution(Bicriteria& run, int k, const std::vector<int>& basis);

// From the optimum of objective 1, before E1 is recorded: the optimum of
// objective 2 among the optima of objective 1 (the lexicographic optimum).
// Every nonbasic column with a positive reduced cost of objective 1 is kept
// out, with the artificial columns, a basic artificial column is held at 0,
// and objective 2 is maximised from the current basis; then the cost row of
// objective 1 and its pricing are put back (row 0 of the basis inverse as the
// best-value solve left it when no pivot was made). The pivots count as walk
// passes. kOptimal at that optimum, kUnbounded when objective 2 grows without
// limit there, kStopped at the pass limit.
SolveOutcome reach_lexicographic_optimum(Bicriteria& run);

// From the lexicographic optimum of objective 1, with E1 recorded: pivots to
// the adjacent basic solution with the smallest loss of Z1 per unit gain of
// Z2 until no column improves objective 2, recording each. kOptimal when
// done, kUnbounded when no row limits the entering column, kStopped at the
// pass limit.
SolveOutcome walk_nondominated(Bicriteria& run);

// Entering column of a walk step, from rc1 and rc2 of the nonbasic positions:
// among the columns with rc2 < 0, the smallest ratio -rc1/rc2 (the loss of
// objective 1 per unit gain of objective 2), kept in `ratio` (0 for the other
// columns). While stall_count is below 5 the first position with that ratio
// enters, and `tie` tells whether another column reaches it too. From 5 on,
// the lowest column number among the columns at that ratio enters and `tie`
// is left as it was. Artificial columns are not excluded. Returns the
// position, 0 when no column improves objective 2.
int choose_walk_column(Bicriteria& run, int stall_count, bool& tie, double& best_ratio);

// After a walk step whose smallest ratio was reached by several columns:
// records the basic solution that each other such column leads to, leaving
// the basis and the basic values as they are. A column that no row limits
// gives no solution.
void add_tie_solutions(Bicriteria& run, int entering_position, double best_ratio);

// How the solves and the walk of a bicriteria run ended.
struct BicriteriaEnd {
  // kOptimal when the solutions are recorded; kUnbounded or kInfeasible when
  // the best-value solve ended so, or objective 2 grew without limit from the
  // optimum of objective 1; kStopped when a solve or the walk stopped at the
  // pass limit.
  SolveOutcome outcome = SolveOutcome::kOptimal;
  // kUnbounded came from objective 2 (the lexicographic solve or the walk),
  // not from a Big-M solve.
  bool objective2_unbounded = false;
};

// The three solves and the walk: worst values of both objectives, the
// lexicographic optimum of objective 1 (of the optima of objective 1 the best
// for objective 2) as E1, then the walk. The observer, when given, sees the
// ends of the three Big-M solves and their notes that the penalty was too
// small, as they come; a worst-value solve's end does not end the run.
BicriteriaEnd solve_bicriteria(Bicriteria& run, SolveObserver* observer);

// Turns the objective values to the sign of the model, forms the ideal values,
// the normalised distances and the L1, L2 and L-infinity metrics, and ranks
// the solutions by the sum of the three.
void rank_by_lp_metric(Bicriteria& run);
