// Revised-simplex set-up: working columns, normalised rows, cost rows, starting basis.
#include <string>

#include "revised.h"
#include "simplex_constants.h"
#include "solver_frame.h"
#include "working_columns.h"

bool load_revised_model(const LpModel& model, RevisedMethod method, char display_flag,
                        Report& results, RevisedProblem& problem) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  const int u = model.unrestricted_count;
  const int rows = model.matrix.rows();  // 0..m+k
  const long long capacity = working_column_capacity(n, u, m);
  if (!table_fits(rows, capacity + 1)) {
    report_model_too_large(rows, capacity + 1, results);
    return false;
  }
  if (!table_fits(m + 1, m + 1)) {
    report_model_too_large(m + 1, m + 1, results);
    return false;
  }
  const int columns = static_cast<int>(capacity);

  problem.method = method;
  problem.objective_kind = model.objective_kind[1];
  problem.m = m;
  problem.n = n;
  problem.u = u;
  problem.nx = n + u;
  problem.unrestricted = model.unrestricted;
  problem.relation = model.relation;
  problem.display_flag = display_flag;
  problem.results = &results;

  problem.matrix.resize(rows, columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int j = 0; j <= n; ++j) problem.matrix[r][j] = model.matrix[r][j];
  }
  problem.basis_inverse.resize(m + 1, m + 1);
  problem.var_name.assign(columns + 1, std::string());
  for (int j = 1; j <= n; ++j) problem.var_name[j] = model.var_name[j];
  problem.basis.assign(m + 1, 0);
  problem.initial_basis.assign(m + 1, 0);
  problem.nonbasic.assign(columns + 1, 0);
  problem.initial_nonbasic.assign(columns + 1, 0);
  problem.reduced_cost.assign(columns + 1, 0.0);
  problem.artificial_columns.assign(1, 0);
  problem.row_negated.assign(m + 1, 0);
  problem.artificial_row.assign(m + 1, 0);
  problem.is_artificial.assign(columns + 1, 0);
  problem.entering_column.assign(m + 1, 0.0);
  problem.column_scratch.assign(m + 1, 0.0);
  problem.row_scratch.assign(columns + 1, 0.0);
  problem.pass_limit = pass_limit(m, columns);
  RevisedProblem::Saved& saved = problem.saved;
  saved.cost.assign(columns + 1, 0.0);
  saved.basis.assign(m + 1, 0);
  saved.nonbasic.assign(columns + 1, 0);
  saved.reduced_cost.assign(columns + 1, 0.0);
  saved.basis_inverse.resize(m + 1, m + 1);
  return true;
}

void prepare_revised_model(RevisedProblem& problem) {
  const bool two_phase = problem.method == RevisedMethod::kTwoPhase;
  const int m = problem.m;
  const int n = problem.n;
  const int nx = problem.nx;
  Table& matrix = problem.matrix;

  // Mirror columns: a free variable is its column less its mirror column. They
  // cover the objective rows as read too, where phase 2 takes its costs.
  for (int f = 1; f <= problem.u; ++f) {
    const int j = problem.unrestricted[f];
    problem.var_name[n + f] = "-" + problem.var_name[j];
    for (int r = 0; r < matrix.rows(); ++r) matrix[r][n + f] = -matrix[r][j];
  }

  // Row classes and the surplus, slack and artificial columns.
  WorkingColumns layout;
  lay_out_working_columns(matrix, nullptr, m, nx, nx, problem.relation, problem.row_negated,
                          problem.artificial_row, &problem.var_name, layout);
  problem.surplus_count = layout.surplus_count;
  const int N = layout.column_count;
  problem.column_count = N;
  problem.nonbasic_count = N - m;
  for (int j = two_phase ? 1 : nx + 1; j <= N; ++j) matrix[0][j] = 0.0;
  problem.artificial_columns = layout.artificial_columns;
  problem.artificial_count = static_cast<int>(layout.artificial_columns.size()) - 1;
  for (int a = 1; a <= problem.artificial_count; ++a) {
    const int c = layout.artificial_columns[a];
    matrix[0][c] = two_phase ? -1.0 : -kBigM;
    problem.is_artificial[c] = 1;
  }

  if (!two_phase && problem.objective_kind != kMaximise) {
    for (int j = 1; j <= nx; ++j) matrix[0][j] = -matrix[0][j];
  }

  if (problem.display_flag == 'Y') {
    if (two_phase && problem.artificial_count > 0) problem.results->text("\n\n   phase 1 :");
    print_tableau_form(problem);
  }

  for (int i = 1; i <= m; ++i) problem.initial_basis[i] = layout.start_column[i];
  starting_nonbasic(layout, m, nx, problem.initial_nonbasic);
  restart_revised_basis(problem);
}

void restart_revised_basis(RevisedProblem& problem) {
  const int m = problem.m;
  problem.nonbasic_count = problem.column_count - m;
  for (int i = 1; i <= m; ++i) problem.basis[i] = problem.initial_basis[i];
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    problem.nonbasic[k] = problem.initial_nonbasic[k];
  }
  Table& inverse = problem.basis_inverse;
  for (int i = 1; i <= m; ++i) {
    inverse[i][0] = problem.matrix[i][0];
    for (int j = 1; j <= m; ++j) inverse[i][j] = i == j ? 1.0 : 0.0;
  }
}

void prepare_phase_two(RevisedProblem& problem) {
  Table& matrix = problem.matrix;
  const int objective_row = problem.m + 1;
  for (int j = 0; j <= problem.column_count; ++j) matrix[0][j] = 0.0;
  const double sign = problem.objective_kind == kMaximise ? 1.0 : -1.0;
  for (int j = 1; j <= problem.nx; ++j) matrix[0][j] = sign * matrix[objective_row][j];

  if (problem.display_flag == 'Y') {
    if (problem.artificial_count > 0) problem.results->text("\n\n   phase 2 :");
    print_tableau_form(problem);
  }

  // Nonbasic artificial columns leave the problem; the later positions move down.
  int kept = 0;
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    const int column = problem.nonbasic[k];
    if (!problem.is_artificial[column]) problem.nonbasic[++kept] = column;
  }
  problem.nonbasic_count = kept;
}
