// Revised-simplex set-up: working columns, normalised rows, cost rows, starting basis.
#include "revised.h"
#include "simplex_constants.h"

// Turns a model into the tables that the revised passes work on. load_revised_model sizes them and
// copies the coefficients, prepare_revised_model adds the working columns and the first cost row
// and sets the starting basis, and prepare_phase_two swaps in the model's own costs after phase 1.
// They must run in that order on the same problem. Matrix row 0 is the cost row in force, rows
// 1..m are the constraints, and the rows after them keep the objectives as read.
std::optional<TooLarge> load_revised_model(const LpModel& model, LpMethod method,
                                           RevisedProblem& problem) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  const int rows = model.matrix.rows();  // 0..m+k
  const long long capacity = working_column_capacity(n, model.unrestricted_count, m);
  // The column count is tested as long long before it is narrowed to int, and both refusals return
  // before the problem is changed.
  if (auto refusal = table_refusal(rows, capacity + 1)) return refusal;
  if (auto refusal = table_refusal(m + 1, m + 1)) return refusal;
  const int columns = static_cast<int>(capacity);
  size_working_lp(model, method, problem);

  problem.matrix.resize(rows, columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int j = 0; j <= n; ++j) problem.matrix[r][j] = model.matrix[r][j];
  }
  problem.basis_inverse.resize(m + 1, m + 1);
  problem.reduced_cost.assign(columns + 1, 0.0);
  problem.entering_column.assign(m + 1, 0.0);
  problem.column_scratch.assign(m + 1, 0.0);
  problem.row_scratch.assign(columns + 1, 0.0);
  problem.magnitude_scratch.assign(columns + 1, 0.0);
  // Room for the column index of the passes: the model's nonzero entries in
  // rows 1..m, those of the mirror columns, and at most two entries per row
  // for the surplus, slack and artificial columns.
  long long entries = 2LL * m;
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) entries += model.matrix[i][j] != 0.0;
    for (int f = 1; f <= model.unrestricted_count; ++f) {
      entries += model.matrix[i][model.unrestricted[f]] != 0.0;
    }
  }
  RevisedProblem::ColumnIndex& index = problem.column_index;
  index.start.reserve(columns + 2);
  index.indexed.reserve(columns + 1);
  index.row.reserve(static_cast<size_t>(entries));
  index.value.reserve(static_cast<size_t>(entries));
  RevisedProblem::Saved& saved = problem.saved;
  saved.cost.assign(columns + 1, 0.0);
  saved.basis.assign(m + 1, 0);
  saved.nonbasic.assign(columns + 1, 0);
  saved.reduced_cost.assign(columns + 1, 0.0);
  saved.basis_inverse.resize(m + 1, m + 1);
  return std::nullopt;
}

void prepare_revised_model(RevisedProblem& problem, SolveObserver* observer) {
  const bool two_phase = problem.method == LpMethod::kTwoPhase;
  const int nx = problem.nx;
  Table& matrix = problem.matrix;

  // The mirror columns cover the objective rows as read too, where phase 2
  // takes its costs.
  build_working_lp(problem, matrix);
  const int N = problem.column_count;
  // Two-phase clears row 0 from column 1 on, as phase 1 ignores the model's costs; Big-M keeps
  // columns 1..nx and clears the rest.
  for (int j = two_phase ? 1 : nx + 1; j <= N; ++j) matrix[0][j] = 0.0;
  for (int a = 1; a <= problem.artificial_count; ++a) {
    // split_cost_row finds the penalty by comparing with exactly -kBigM, so it must be stored
    // unscaled.
    matrix[0][problem.artificial_columns[a]] = two_phase ? -1.0 : -kBigM;
  }

  // The passes maximise, so a minimised cost of 3 becomes -3.
  if (!two_phase && problem.objective_kind != ObjectiveSense::kMaximise) {
    for (int j = 1; j <= nx; ++j) matrix[0][j] = -matrix[0][j];
  }

  restart_revised_basis(problem);
  SolveStep step;
  step.kind = StepKind::kTableauForm;
  step.phase = two_phase ? SolvePhase::kPhaseOne : SolvePhase::kBigM;
  step.lp = &problem;
  step.table = &problem.basis_inverse;
  step.matrix = &problem.matrix;
  notify(observer, step);
}

void restart_revised_basis(RevisedProblem& problem) {
  restart_basis(problem);
  const int m = problem.m;
  Table& inverse = problem.basis_inverse;
  // The starting basis matrix counts as the identity, so its inverse is too, and the right-hand
  // sides in column 0 are the basic solution. Row 0 is left to price_basis, which fills it when
  // the passes start.
  for (int i = 1; i <= m; ++i) {
    inverse[i][0] = problem.matrix[i][0];
    for (int j = 1; j <= m; ++j) inverse[i][j] = i == j ? 1.0 : 0.0;
  }
}

void prepare_phase_two(RevisedProblem& problem, SolveObserver* observer) {
  Table& matrix = problem.matrix;
  const int objective_row = problem.m + 1;
  // Artificial columns end up with cost 0; one still basic stays in the basis, held at 0 by the
  // phase 2 rules.
  for (int j = 0; j <= problem.column_count; ++j) matrix[0][j] = 0.0;
  const double sign = problem.objective_kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  for (int j = 1; j <= problem.nx; ++j) matrix[0][j] = sign * matrix[objective_row][j];

  SolveStep step;
  step.kind = StepKind::kTableauForm;
  step.phase = SolvePhase::kPhaseTwo;
  step.lp = &problem;
  step.table = &problem.basis_inverse;
  step.matrix = &problem.matrix;
  notify(observer, step);

  // Nonbasic artificial columns leave the problem; the later positions move down.
  int kept = 0;
  // Compacts in place: with column 5 artificial, the list 2, 5, 3 becomes 2, 3 and the count 2.
  // kept never passes k, so no unread position is overwritten.
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    const int column = problem.nonbasic[k];
    if (!problem.is_artificial[column]) problem.nonbasic[++kept] = column;
  }
  problem.nonbasic_count = kept;
}
