// Goal attainment: single solves, pay-off tables, goal rows, the solve of a cycle.
#include "goal_attainment.h"

#include <algorithm>

#include "simplex_constants.h"

// Turns a model with several objectives into a series of single-objective Big-M solves.
// size_goal_run comes first, because it sizes the tables and the one solver for the largest
// problem. compute_payoff then solves for each objective in both senses, build_goal_rows makes
// constraints of the objective rows and the AHP weights, and solve_goal_attainment can be repeated
// for new goals. The solves share run.working and run.values, so each solve overwrites what the
// one before left there.
std::optional<TooLarge> size_single_solver(int rows, int variables, const LpModel& model,
                                           SingleSolver& solver) {
  const long long columns = working_column_capacity(variables, model.unrestricted_count, rows);
  // One more row for the cost row and one more column for column 0. The check comes before any
  // table is allocated.
  if (const auto refusal = table_refusal(rows + 1LL, columns + 1)) return refusal;
  // The revised tables take their sizes from a model of this shape.
  LpModel shape;
  shape.constraint_count = rows;
  shape.var_count = variables;
  shape.var_name.assign(variables + 1, std::string());
  shape.objective_kind = {ObjectiveSense::kNone, ObjectiveSense::kMaximise};
  shape.relation.assign(rows + 1, '<');
  shape.matrix.resize(rows + 1, variables + 1);
  // set_up_single reads problem.u as the number of mirror columns but does not set it, so the
  // count has to come in through this load.
  shape.unrestricted_count = model.unrestricted_count;
  shape.unrestricted = model.unrestricted;
  RevisedProblem& problem = solver.problem;
  if (const auto refusal = load_revised_model(shape, LpMethod::kBigM, problem)) return refusal;
  problem.artificial_columns.assign(rows + 1, 0);
  solver.unrestricted = model.unrestricted;
  solver.layout.start_column.reserve(rows + 1);
  solver.layout.artificial_columns.reserve(rows + 1);
  return std::nullopt;
}

namespace {

// An equality comes back unchanged, since it stays an equality when both sides change sign.
char reversed(char relation) { return relation == '<' ? '>' : relation == '>' ? '<' : relation; }

// The Big-M problem of one solve: mirror, surplus, slack and artificial
// columns, the cost row in maximisation form, the starting basis.
void set_up_single(SingleSolver& solver, ObjectiveSense kind, int R, int V, Table& working,
                   std::vector<char>& relation) {
  RevisedProblem& problem = solver.problem;
  Table& matrix = problem.matrix;
  const int f = problem.u;
  const int nx = V + f;
  // Taken from the table as sized, not from V: clearing up to this column removes what a larger or
  // different earlier solve left behind.
  const int last_column = matrix.columns() - 1;
  problem.m = R;
  problem.n = V;
  problem.nx = nx;

  // A row with a negative right-hand side is turned round in the working
  // copies themselves, so later solves on them find it in order.
  for (int r = 1; r <= R; ++r) {
    problem.row_negated[r] = 0;
    problem.artificial_row[r] = 0;
    // The starting basis needs right-hand sides of 0 or more. For example, -x1 - x2 < -2 becomes
    // x1 + x2 > 2. When the same copies are solved again the row is already in order, so its flag
    // is then 0.
    if (working[r][0] < 0) {
      for (int j = 0; j <= V; ++j) working[r][j] = -working[r][j];
      relation[r] = reversed(relation[r]);
      problem.row_negated[r] = 1;
    }
  }
  for (int r = 0; r <= R; ++r) {
    for (int j = 0; j <= V; ++j) matrix[r][j] = working[r][j];
    for (int j = V + 1; j <= last_column; ++j) matrix[r][j] = 0.0;
  }
  matrix[0][0] = 0.0;
  // A free variable is its column less its mirror column.
  for (int s = 1; s <= f; ++s) {
    const int j = solver.unrestricted[s];
    // Row 0 is mirrored too, and before the sign change for a minimisation, so a variable and its
    // mirror keep opposite costs.
    for (int r = 0; r <= R; ++r) matrix[r][V + s] = -matrix[r][j];
  }

  // Starting columns are looked for among the variables 1..V only.
  WorkingColumns& layout = solver.layout;
  lay_out_working_columns(matrix, R, nx, V, relation, problem.row_negated, problem.artificial_row,
                          nullptr, layout);
  problem.surplus_count = layout.surplus_count;
  problem.column_count = layout.column_count;
  std::fill(problem.is_artificial.begin(), problem.is_artificial.end(), 0);
  // The list counts from 1 and its entry 0 is unused, hence the 1 taken off.
  problem.artificial_count = static_cast<int>(layout.artificial_columns.size()) - 1;
  for (int a = 1; a <= problem.artificial_count; ++a) {
    const int column = layout.artificial_columns[a];
    problem.artificial_columns[a] = column;
    problem.is_artificial[column] = 1;
    matrix[0][column] = -kBigM;
  }
  if (kind != ObjectiveSense::kMaximise) {
    // Minimising is done by maximising the negated cost. The loop stops at nx, so the -kBigM
    // penalties just set keep their sign; turned round, they would reward artificial columns.
    for (int j = 1; j <= nx; ++j) matrix[0][j] = -matrix[0][j];
  }
  for (int r = 1; r <= R; ++r) problem.initial_basis[r] = layout.start_column[r];
  starting_nonbasic(layout, R, nx, problem.initial_nonbasic);
  restart_revised_basis(problem);
}

}  // namespace

// After the solve, column 0 of the basis inverse holds the objective value in row 0 and the value
// of basis[i] in row i. Nonbasic variables are 0, and x needs at least V + 1 entries.
SolveOutcome solve_single(SingleSolver& solver, ObjectiveSense kind, int R, int V, Table& working,
                          std::vector<char>& relation, double& value, std::vector<double>& x,
                          SolveObserver* observer) {
  set_up_single(solver, kind, R, V, working, relation);
  RevisedProblem& problem = solver.problem;
  const SolveOutcome outcome = solve_bigm(problem, observer);

  // A free variable is its column less its mirror column.
  for (int j = 1; j <= V; ++j) x[j] = 0.0;
  for (int i = 1; i <= R; ++i) {
    const int column = problem.basis[i];
    const double basic_value = problem.basis_inverse[i][0];
    // Columns beyond V + u are surplus, slack or artificial and give nothing to x. With V = 2 and
    // variable 2 free, column 3 basic at 2 yields x[2] = -2.
    if (column <= V) {
      x[column] += basic_value;
    } else if (column <= V + problem.u) {
      x[solver.unrestricted[column - V]] -= basic_value;
    }
  }
  const double z = problem.basis_inverse[0][0];
  // A minimisation was solved with its cost negated, so a z of 4 stands for a minimum of -4.
  value = kind == ObjectiveSense::kMaximise ? z : -z;
  return outcome;
}

// The shapes are checked before the run's own tables are resized. The run keeps a pointer to the
// model, which must therefore outlive it.
std::optional<TooLarge> size_goal_run(const LpModel& model, GoalRun& run) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  const int k = model.objective_count;
  // The sums are made in long long so that a huge model cannot overflow an int before
  // table_refusal sees it.
  const long long shapes[][2] = {{2LL * k + 1, static_cast<long long>(n) + k + 1},
                                 {k + 1LL, k + 1LL},
                                 {static_cast<long long>(m) + k + 1, n + 2LL}};
  for (const auto& shape : shapes) {
    if (const auto refusal = table_refusal(shape[0], shape[1])) return refusal;
  }
  // The largest problem solved is the goal attainment problem: m + k rows and
  // the attainment variable beside the n variables.
  if (const auto refusal = size_single_solver(m + k, n + 1, model, run.solver)) return refusal;

  run.model = &model;
  run.m = m;
  run.n = n;
  run.k = k;
  size_ahp(k, run.ahp);
  run.positive_ideal.assign(k + 1, 0.0);
  run.negative_ideal.assign(k + 1, 0.0);
  run.goal.assign(k + 1, 0.0);
  run.payoff_table.resize(2 * k + 1, n + k + 1);
  run.compromise_found = false;
  run.goal_rows.resize(m + k + 1, n + 2);
  run.goal_relation.assign(m + k + 1, '<');
  run.working.resize(m + k + 1, n + 2);
  run.working_relation.assign(m + k + 1, '<');
  // Entry n + 1 takes the attainment variable, and entry 0 is unused.
  run.values.assign(n + 2, 0.0);
  return std::nullopt;
}

// Stops at the first solve that is not optimal, leaving the later ideals and rows unfilled. The
// table may be used only after kOptimal.
SolveOutcome compute_payoff(GoalRun& run, SolveObserver* observer) {
  const LpModel& model = *run.model;
  const int m = run.m;
  const int n = run.n;
  const int k = run.k;
  Table& working = run.working;
  // One set of working copies serves all 2k solves.
  for (int r = 1; r <= m; ++r) {
    // Copied once only: a row that the first solve turns round stays turned, which is the same
    // constraint for the solves after it.
    for (int j = 0; j <= n; ++j) working[r][j] = model.matrix[r][j];
    run.working_relation[r] = model.relation[r];
  }
  for (int i = 1; i <= k; ++i) {
    const ObjectiveSense own_kind = model.objective_kind[i];
    const ObjectiveSense opposite_kind = own_kind == ObjectiveSense::kMaximise
                                             ? ObjectiveSense::kMinimise
                                             : ObjectiveSense::kMaximise;
    // The worst value is the optimum in the opposite sense, so an objective that is unbounded in
    // its bad direction also ends the step.
    for (int worst = 0; worst <= 1; ++worst) {
      working[0][0] = 0.0;
      for (int j = 1; j <= n; ++j) working[0][j] = model.matrix[m + i][j];
      double value = 0.0;
      const SolveOutcome outcome =
          solve_single(run.solver, worst ? opposite_kind : own_kind, m, n, working,
                       run.working_relation, value, run.values, observer);
      if (outcome != SolveOutcome::kOptimal) return outcome;
      (worst ? run.negative_ideal : run.positive_ideal)[i] = value;
      // With k = 2, objective 1 has its best solution in row 1 and its worst in row 3.
      double* row = run.payoff_table[worst ? k + i : i];
      for (int j = 1; j <= n; ++j) row[j] = run.values[j];
    }
  }
  for (int r = 1; r <= 2 * k; ++r) {
    double* row = run.payoff_table[r];
    for (int j = 1; j <= k; ++j) {
      double z = 0.0;
      // Each solution is valued on all k objectives, from the model's own coefficients and without
      // column 0.
      for (int t = 1; t <= n; ++t) z += model.matrix[m + j][t] * row[t];
      row[n + j] = z;
    }
  }
  return SolveOutcome::kOptimal;
}

// Needs the weights of the power iteration. It is enough to call it once, as the goals are not
// part of these rows.
void build_goal_rows(GoalRun& run) {
  const LpModel& model = *run.model;
  const int m = run.m;
  const int n = run.n;
  Table& rows = run.goal_rows;
  for (int j = 0; j <= n + 1; ++j) rows[0][j] = 0.0;
  rows[0][n + 1] = 1.0;
  for (int r = 1; r <= m; ++r) {
    for (int j = 0; j <= n; ++j) rows[r][j] = model.matrix[r][j];
    rows[r][n + 1] = 0.0;
    run.goal_relation[r] = model.relation[r];
  }
  for (int i = 1; i <= run.k; ++i) {
    double* row = rows[m + i];
    row[0] = 0.0;
    for (int j = 1; j <= n; ++j) row[j] = model.matrix[m + i][j];
    const bool maximise = model.objective_kind[i] == ObjectiveSense::kMaximise;
    // A maximised objective must satisfy Z + w * g >= goal, a minimised one Z - w * g <= goal.
    // With w = 0.75, a goal of 10 and Z = 7, g has to be at least 4.
    row[n + 1] = maximise ? run.ahp.weight[i] : -run.ahp.weight[i];
    run.goal_relation[m + i] = maximise ? '>' : '<';
  }
}

SolveOutcome solve_goal_attainment(GoalRun& run, SolveObserver* observer) {
  const LpModel& model = *run.model;
  const int m = run.m;
  const int n = run.n;
  const int k = run.k;
  Table& working = run.working;
  // Fresh copies: no cycle sees what an earlier solve turned round.
  for (int r = 0; r <= m + k; ++r) {
    for (int j = 0; j <= n + 1; ++j) working[r][j] = run.goal_rows[r][j];
    if (r >= 1) run.working_relation[r] = run.goal_relation[r];
  }
  // Goals go in after the copy and before the solve, which may turn a row with a negative goal
  // round in the working copy.
  for (int i = 1; i <= k; ++i) working[m + i][0] = run.goal[i];
  double gamma = 0.0;
  const SolveOutcome outcome =
      solve_single(run.solver, ObjectiveSense::kMinimise, m + k, n + 1, working,
                   run.working_relation, gamma, run.values, observer);
  // A failed cycle leaves pay-off row 0 and compromise_found as they were, so the last successful
  // compromise is still there for the final report.
  if (outcome != SolveOutcome::kOptimal) return outcome;

  double* compromise = run.payoff_table[0];
  for (int j = 1; j <= n; ++j) compromise[j] = run.values[j];
  for (int i = 1; i <= k; ++i) {
    double z = 0.0;
    for (int t = 1; t <= n; ++t) z += model.matrix[m + i][t] * run.values[t];
    compromise[n + i] = z;
  }
  run.compromise_found = true;
  return outcome;
}
