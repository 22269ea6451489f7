// Bicriteria set-up: the Big-M problem, the cost rows of the solves, recording a solution.
#include <algorithm>
#include <string>

#include "bicriteria.h"
#include "simplex_constants.h"
#include "solver_frame.h"
#include "working_columns.h"

// Prepares the data that the solves and the walk share: it sizes the tables, turns the loaded
// matrix into a Big-M problem, writes row 0 for each solve and stores basic solutions in the
// solution table. Loading comes first, then one set-up; after that each solve gets its cost row
// and a restarted basis. Both objective rows stay in maximisation form below the constraints, and
// row 0 is the working copy that is overwritten from them.
void SolutionTable::reset(int n) {
  width_ = n + 6;
  count_ = 0;
  cells_.assign(static_cast<size_t>(width_), 0.0);
  tie_.assign(1, 0);
}

// Resizing can move the cells, so a row pointer taken before this call must not be used after it.
// With n = 3 a row is 9 wide and row 2 starts at cell 18.
int SolutionTable::add_row(bool tie) {
  ++count_;
  cells_.resize(static_cast<size_t>(count_ + 1) * width_, 0.0);
  tie_.push_back(tie ? 1 : 0);
  return count_;
}

std::optional<std::string> load_bicriteria_model(const LpModel& model, Bicriteria& run) {
  if (model.objective_count != 2) {
    return "duomex needs exactly two objective rows (max or min); the model has " +
           std::to_string(model.objective_count);
  }
  // The passes are never shown; only the nondominated listing is.
  if (const auto refusal = load_revised_model(model, LpMethod::kBigM, run.problem)) {
    return too_large_message(*refusal);
  }
  const RevisedProblem& problem = run.problem;
  const int m = problem.m;
  // Enough for either index: the same size serves the tables by nonbasic position and
  // never_excluded, which goes by column number.
  const int columns = static_cast<int>(problem.nonbasic.size());
  run.objective_kind = model.objective_kind;
  run.solution_table.reset(problem.n);
  run.pi2.assign(m + 1, 0.0);
  run.rc1.assign(columns, 0.0);
  run.rc2.assign(columns, 0.0);
  run.ratio.assign(columns, 0.0);
  run.values.assign(problem.n + 1, 0.0);
  run.kept_values.assign(m + 1, 0.0);
  run.recorded_basis.assign(m + 1, 0);
  run.never_excluded.assign(columns, 0);
  run.kept_pricing.assign(m + 1, 0.0);
  run.kept_exclusion = problem.is_artificial;
  run.walk_passes = 0;
  run.rank_order.assign(1, 0);
  return std::nullopt;
}

void setup_bicriteria(RevisedProblem& problem, const std::vector<ObjectiveSense>& objective_kind) {
  const int m = problem.m;
  const int n = problem.n;
  const int nx = problem.nx;
  Table& matrix = problem.matrix;
  const int last_row = matrix.rows() - 1;  // m + number of objective rows

  // A free variable is its column less its mirror column.
  for (int f = 1; f <= problem.u; ++f) {
    const int j = problem.unrestricted[f];
    // The objective rows are included, so a mirror column also carries the opposite objective
    // coefficient.
    for (int r = 1; r <= last_row; ++r) matrix[r][n + f] = -matrix[r][j];
  }
  for (int r = 0; r <= last_row; ++r) {
    for (int j = nx + 1; j < matrix.columns(); ++j) matrix[r][j] = 0.0;
  }
  std::fill(problem.row_negated.begin(), problem.row_negated.end(), 0);
  std::fill(problem.artificial_row.begin(), problem.artificial_row.end(), 0);
  std::fill(problem.is_artificial.begin(), problem.is_artificial.end(), 0);

  // Surplus, slack and artificial columns; a row's unit column is looked for
  // among the variables 1..n only.
  WorkingColumns layout;
  lay_out_working_columns(matrix, m, nx, n, problem.relation, problem.row_negated,
                          problem.artificial_row, nullptr, layout);
  problem.surplus_count = layout.surplus_count;
  problem.column_count = layout.column_count;
  problem.nonbasic_count = layout.column_count - m;
  problem.artificial_columns = layout.artificial_columns;
  // Entry 0 of the list is unused, hence the 1 taken off.
  problem.artificial_count = static_cast<int>(layout.artificial_columns.size()) - 1;
  for (int a = 1; a <= problem.artificial_count; ++a) {
    const int c = layout.artificial_columns[a];
    problem.is_artificial[c] = 1;
    for (int r = m + 1; r <= last_row; ++r) matrix[r][c] = -kBigM;
  }

  // Every objective in maximisation form; the penalties stay -9999.
  for (int r = m + 1; r <= last_row; ++r) {
    // Done in place, so a second set-up on the same matrix would turn a min objective back.
    // Variable and mirror flip together: coefficients 2 and -2 become -2 and 2.
    if (objective_kind[r - m] != ObjectiveSense::kMaximise) {
      for (int j = 1; j <= nx; ++j) matrix[r][j] = -matrix[r][j];
    }
  }

  // The starting basis is stored apart from the working one so that every solve can begin from it
  // again.
  for (int i = 1; i <= m; ++i) problem.initial_basis[i] = layout.start_column[i];
  starting_nonbasic(layout, m, nx, problem.initial_nonbasic);
  restart_revised_basis(problem);
}

void build_worst_cost_row(RevisedProblem& problem, int d) {
  double* cost = problem.matrix[0];
  const double* objective = problem.matrix[problem.m + d];
  cost[0] = 0.0;
  for (int j = 1; j <= problem.nx; ++j) cost[j] = -objective[j];
  // Not negated: the penalty must still count against artificial columns when the objective is
  // turned round. An objective coefficient 3 gives -3 in row 0, while an artificial column keeps
  // -9999.
  for (int j = problem.nx + 1; j <= problem.column_count; ++j) cost[j] = objective[j];
}

void build_best_cost_row(RevisedProblem& problem) {
  double* cost = problem.matrix[0];
  const double* objective = problem.matrix[problem.m + 1];
  cost[0] = 0.0;
  for (int j = 1; j <= problem.column_count; ++j) cost[j] = objective[j];
}

// The basis is a parameter because a tie solution is recorded from a trial basis that never
// becomes problem.basis. Row k must already have been added.
void record_solution(Bicriteria& run, int k, const std::vector<int>& basis) {
  const RevisedProblem& problem = run.problem;
  const int m = problem.m;
  const int n = problem.n;
  std::vector<double>& x = run.values;
  std::fill(x.begin(), x.end(), 0.0);
  for (int i = 1; i <= m; ++i) {
    // Nonbasic variables keep the 0 from the fill; slack, surplus and artificial columns lie
    // beyond n and are passed over.
    if (basis[i] <= n) x[basis[i]] = problem.basis_inverse[i][0];
  }
  for (int f = 1; f <= problem.u; ++f) {
    for (int i = 1; i <= m; ++i) {
      // A basic mirror column at 4 means that the free variable is -4.
      if (basis[i] == n + f) {
        x[problem.unrestricted[f]] = -problem.basis_inverse[i][0];
        break;
      }
    }
  }
  double* row = run.solution_table[k];
  for (int i = 1; i <= n; ++i) row[i] = x[i];
  for (int d = 1; d <= 2; ++d) {
    const double* objective = problem.matrix[m + d];
    double z = 0.0;
    // Summed from the objective row, not read from row 0, which prices only one objective. A min
    // objective 2 x1 at x1 = 4 is stored as -8.
    for (int i = 1; i <= n; ++i) z += objective[i] * x[i];
    row[n + d] = z;
  }
}
