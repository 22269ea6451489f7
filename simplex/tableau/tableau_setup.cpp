// Tableau set-up: working columns, starting basis, canonical objective row.
#include <string>

#include "simplex_constants.h"
#include "solver_frame.h"
#include "tableau.h"
#include "working_columns.h"

bool load_tableau(const LpModel& model, TableauMethod method, char display_flag, Report& results,
                  TableauProblem& problem) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  const int u = model.unrestricted_count;
  const long long capacity = working_column_capacity(n, u, m);
  if (!table_fits(m + 1, capacity + 1)) {
    report_model_too_large(m + 1, capacity + 1, results);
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
  problem.pass_limit = pass_limit(m, columns);

  problem.tableau.resize(m + 1, columns + 1);
  problem.model_copy.resize(m + 1, columns + 1);
  for (int r = 0; r <= m; ++r) {
    for (int j = 0; j <= n; ++j) {
      problem.tableau[r][j] = model.matrix[r][j];
      problem.model_copy[r][j] = model.matrix[r][j];
    }
  }
  problem.var_name.assign(columns + 1, std::string());
  for (int j = 1; j <= n; ++j) problem.var_name[j] = model.var_name[j];
  problem.basis.assign(m + 1, 0);
  problem.initial_basis.assign(m + 1, 0);
  problem.nonbasic.assign(columns + 1, 0);
  problem.artificial_columns.assign(1, 0);
  problem.artificial_row.assign(m + 1, 0);
  problem.row_negated.assign(m + 1, 0);
  problem.is_artificial.assign(columns + 1, 0);
  problem.cost_at.assign(columns + 1, 0.0);
  problem.pivot_columns.assign(columns + 1, 0);
  problem.artificial_columns.reserve(m + 1);
  if (method == TableauMethod::kBigM) {
    if (!table_fits(2LL * (m + 1), capacity + 1)) {
      report_model_too_large(2LL * (m + 1), capacity + 1, results);
      return false;
    }
    auto check = std::make_unique<TableauProblem>();
    check->method = TableauMethod::kTwoPhase;
    check->tableau.resize(m + 1, columns + 1);
    check->basis.assign(m + 1, 0);
    check->nonbasic.assign(columns + 1, 0);
    check->is_artificial.assign(columns + 1, 0);
    check->cost_at.assign(columns + 1, 0.0);
    check->pivot_columns.assign(columns + 1, 0);
    check->artificial_columns.reserve(m + 1);
    problem.feasibility = std::move(check);
  }
  return true;
}

namespace {

// Subtracts factor x row `source` from row 0 over columns 0..N.
void eliminate_from_objective(TableauProblem& problem, int source, double factor) {
  subtract_from_objective(problem.tableau[0], problem.tableau[source], factor,
                          problem.column_count);
}

}  // namespace

void prepare_tableau(TableauProblem& problem) {
  const bool two_phase = problem.method == TableauMethod::kTwoPhase;
  const int m = problem.m;
  const int n = problem.n;
  const int nx = problem.nx;
  Table& tableau = problem.tableau;
  Table& copy = problem.model_copy;

  // Negative parts of the unrestricted variables.
  for (int f = 1; f <= problem.u; ++f) {
    const int j = problem.unrestricted[f];
    problem.var_name[n + f] = "-" + problem.var_name[j];
    for (int r = 0; r <= m; ++r) {
      tableau[r][n + f] = -tableau[r][j];
      copy[r][n + f] = -copy[r][j];
    }
  }

  // Row classes and the surplus, slack and artificial columns.
  WorkingColumns layout;
  lay_out_working_columns(tableau, &copy, m, nx, nx, problem.relation, problem.row_negated,
                          problem.artificial_row, &problem.var_name, layout);
  problem.p = layout.surplus_count;
  const int N = layout.column_count;
  problem.column_count = N;
  for (int k = two_phase ? 0 : nx + 1; k <= N; ++k) tableau[0][k] = 0.0;
  problem.artificial_columns = layout.artificial_columns;
  problem.artificial_count = static_cast<int>(layout.artificial_columns.size()) - 1;
  for (int a = 1; a <= problem.artificial_count; ++a) {
    const int c = layout.artificial_columns[a];
    tableau[0][c] = two_phase ? 1.0 : kBigM;
    problem.is_artificial[c] = 1;
  }
  const std::vector<int>& start_column = layout.start_column;

  const bool display = problem.display_flag == 'Y';
  if (two_phase) {
    if (display && problem.artificial_count > 0) {
      problem.results->text("\n\n   phase 1 :");
      print_tableau_form(problem, 1, kMinimise);
    }
    for (int i = 1; i <= m; ++i) {
      if (problem.artificial_row[i]) eliminate_from_objective(problem, i, 1.0);
    }
    if (display && problem.artificial_count > 0) print_tableau(problem, 0, 1, kMinimise);
  } else {
    if (problem.objective_kind == kMaximise) {
      for (int j = 1; j <= nx; ++j) tableau[0][j] = -tableau[0][j];
    }
    if (display) print_tableau_form(problem, 0, problem.objective_kind);
    double last_multiplier = 0.0;
    for (int i = 1; i <= m; ++i) {
      if (start_column[i] > nx || problem.artificial_row[i]) continue;
      last_multiplier = tableau[0][start_column[i]];
      eliminate_from_objective(problem, i, last_multiplier);
    }
    for (int i = 1; i <= m; ++i) {
      if (problem.artificial_row[i]) eliminate_from_objective(problem, i, kBigM);
    }
    if (display && (last_multiplier != 0.0 || problem.artificial_count > 0)) {
      print_tableau(problem, 0, 0, problem.objective_kind);
    }
  }

  for (int i = 1; i <= m; ++i) {
    problem.basis[i] = start_column[i];
    problem.initial_basis[i] = start_column[i];
  }
  starting_nonbasic(layout, m, nx, problem.nonbasic);
}

void prepare_phase_two_tableau(TableauProblem& problem) {
  const int nx = problem.nx;
  Table& tableau = problem.tableau;
  for (int k = 0; k <= problem.column_count; ++k) tableau[0][k] = 0.0;
  const double sign = problem.objective_kind == kMaximise ? -1.0 : 1.0;
  for (int j = 1; j <= nx; ++j) tableau[0][j] = sign * problem.model_copy[0][j];

  const bool display = problem.display_flag == 'Y';
  if (display) {
    if (problem.artificial_count > 0) problem.results->text("\n\n   phase 2 :");
    print_tableau_form(problem, 2, problem.objective_kind);
  }
  double last_multiplier = 0.0;
  for (int i = 1; i <= problem.m; ++i) {
    const int j = problem.basis[i];
    if (j < 1 || j > nx) continue;
    last_multiplier = tableau[0][j];
    eliminate_from_objective(problem, i, last_multiplier);
  }
  if (display && (problem.artificial_count > 0 || last_multiplier != 0.0)) {
    print_tableau(problem, 0, 2, problem.objective_kind);
  }
}
