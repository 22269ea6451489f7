// Goal attainment: single solves, pay-off tables, goal rows, cycles, final report.
#include "goal_attainment.h"

#include <algorithm>
#include <cstdio>

#include "simplex_constants.h"
#include "solver_frame.h"
#include "working_columns.h"

const BigMMessages kMolpMessages{"\n\n   * unbounded MOLP problem *\n\n",
                                 "\n\n   * infeasible MOLP problem *\n\n"};

bool size_single_solver(int rows, int variables, const LpModel& model, Report& results,
                        SingleSolver& solver) {
  const long long columns = working_column_capacity(variables, model.unrestricted_count, rows);
  if (!table_fits(rows + 1LL, columns + 1)) {
    report_model_too_large(rows + 1LL, columns + 1, results);
    return false;
  }
  // The revised tables take their sizes from a model of this shape.
  LpModel shape;
  shape.constraint_count = rows;
  shape.var_count = variables;
  shape.var_name.assign(variables + 1, std::string());
  shape.objective_kind = {0, kMaximise};
  shape.relation.assign(rows + 1, '<');
  shape.matrix.resize(rows + 1, variables + 1);
  shape.unrestricted_count = model.unrestricted_count;
  shape.unrestricted = model.unrestricted;
  RevisedProblem& problem = solver.problem;
  if (const auto refusal = load_revised_model(shape, LpMethod::kBigM, problem)) {
    report_model_too_large(*refusal, results);
    return false;
  }
  problem.artificial_columns.assign(rows + 1, 0);
  solver.unrestricted = model.unrestricted;
  solver.layout.start_column.reserve(rows + 1);
  solver.layout.artificial_columns.reserve(rows + 1);
  return true;
}

namespace {

char reversed(char relation) { return relation == '<' ? '>' : relation == '>' ? '<' : relation; }

// The Big-M problem of one solve: mirror, surplus, slack and artificial
// columns, the cost row in maximisation form, the starting basis.
void set_up_single(SingleSolver& solver, int kind, int R, int V, Table& working,
                   std::vector<char>& relation) {
  RevisedProblem& problem = solver.problem;
  Table& matrix = problem.matrix;
  const int f = problem.u;
  const int nx = V + f;
  const int last_column = matrix.columns() - 1;
  problem.m = R;
  problem.n = V;
  problem.nx = nx;

  // A row with a negative right-hand side is turned round in the working
  // copies themselves, so later solves on them find it in order.
  for (int r = 1; r <= R; ++r) {
    problem.row_negated[r] = 0;
    problem.artificial_row[r] = 0;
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
    for (int r = 0; r <= R; ++r) matrix[r][V + s] = -matrix[r][j];
  }

  // Starting columns are looked for among the variables 1..V only.
  WorkingColumns& layout = solver.layout;
  lay_out_working_columns(matrix, R, nx, V, relation, problem.row_negated, problem.artificial_row,
                          nullptr, layout);
  problem.surplus_count = layout.surplus_count;
  problem.column_count = layout.column_count;
  std::fill(problem.is_artificial.begin(), problem.is_artificial.end(), 0);
  problem.artificial_count = static_cast<int>(layout.artificial_columns.size()) - 1;
  for (int a = 1; a <= problem.artificial_count; ++a) {
    const int column = layout.artificial_columns[a];
    problem.artificial_columns[a] = column;
    problem.is_artificial[column] = 1;
    matrix[0][column] = -kBigM;
  }
  if (kind != kMaximise) {
    for (int j = 1; j <= nx; ++j) matrix[0][j] = -matrix[0][j];
  }
  for (int r = 1; r <= R; ++r) problem.initial_basis[r] = layout.start_column[r];
  starting_nonbasic(layout, R, nx, problem.initial_nonbasic);
  restart_revised_basis(problem);
}

}  // namespace

SolveOutcome solve_single(SingleSolver& solver, Report& results, int kind, int R, int V,
                          Table& working, std::vector<char>& relation, double& value,
                          std::vector<double>& x) {
  set_up_single(solver, kind, R, V, working, relation);
  RevisedProblem& problem = solver.problem;
  BigMMessagesReport messages(results, kMolpMessages);
  const SolveOutcome outcome = solve_bigm(problem, &messages);

  // A free variable is its column less its mirror column.
  for (int j = 1; j <= V; ++j) x[j] = 0.0;
  for (int i = 1; i <= R; ++i) {
    const int column = problem.basis[i];
    const double basic_value = problem.basis_inverse[i][0];
    if (column <= V) {
      x[column] += basic_value;
    } else if (column <= V + problem.u) {
      x[solver.unrestricted[column - V]] -= basic_value;
    }
  }
  const double z = problem.basis_inverse[0][0];
  value = kind == kMaximise ? z : -z;
  return outcome;
}

bool size_goal_run(const LpModel& model, DisplaySwitch display, Report& results, Console& console,
                   GoalRun& run) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  const int k = model.objective_count;
  const long long shapes[][2] = {{2LL * k + 1, static_cast<long long>(n) + k + 1},
                                 {k + 1LL, k + 1LL},
                                 {static_cast<long long>(m) + k + 1, n + 2LL}};
  for (const auto& shape : shapes) {
    if (!table_fits(shape[0], shape[1])) {
      report_model_too_large(shape[0], shape[1], results);
      return false;
    }
  }
  // The largest problem solved is the goal attainment problem: m + k rows and
  // the attainment variable beside the n variables.
  if (!size_single_solver(m + k, n + 1, model, results, run.solver)) return false;

  run.model = &model;
  run.m = m;
  run.n = n;
  run.k = k;
  run.display = display;
  run.results = &results;
  run.console = &console;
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
  run.values.assign(n + 2, 0.0);
  return true;
}

SolveOutcome compute_payoff(GoalRun& run) {
  const LpModel& model = *run.model;
  const int m = run.m;
  const int n = run.n;
  const int k = run.k;
  Table& working = run.working;
  // One set of working copies serves all 2k solves.
  for (int r = 1; r <= m; ++r) {
    for (int j = 0; j <= n; ++j) working[r][j] = model.matrix[r][j];
    run.working_relation[r] = model.relation[r];
  }
  for (int i = 1; i <= k; ++i) {
    const int own_kind = model.objective_kind[i] == kMaximise ? kMaximise : kMinimise;
    const int opposite_kind = own_kind == kMaximise ? kMinimise : kMaximise;
    for (int worst = 0; worst <= 1; ++worst) {
      working[0][0] = 0.0;
      for (int j = 1; j <= n; ++j) working[0][j] = model.matrix[m + i][j];
      double value = 0.0;
      const SolveOutcome outcome =
          solve_single(run.solver, *run.results, worst ? opposite_kind : own_kind, m, n, working,
                       run.working_relation, value, run.values);
      if (outcome != SolveOutcome::kOptimal) return outcome;
      (worst ? run.negative_ideal : run.positive_ideal)[i] = value;
      double* row = run.payoff_table[worst ? k + i : i];
      for (int j = 1; j <= n; ++j) row[j] = run.values[j];
    }
  }
  for (int r = 1; r <= 2 * k; ++r) {
    double* row = run.payoff_table[r];
    for (int j = 1; j <= k; ++j) {
      double z = 0.0;
      for (int t = 1; t <= n; ++t) z += model.matrix[m + j][t] * row[t];
      row[n + j] = z;
    }
  }
  return SolveOutcome::kOptimal;
}

namespace {

// Heads of a table of variables and objectives: the names, then the objectives.
void solution_heads(const GoalRun& run, const char* objective_format) {
  Report& results = *run.results;
  for (int i = 1; i <= run.n; ++i) {
    results.wrap(i, true);
    results.printf("      %-6s", run.model->var_name[i].c_str());
  }
  for (int i = 1; i <= run.k; ++i) {
    results.wrap(run.n + i, true);
    results.printf(objective_format, i);
  }
}

void payoff_rows(const GoalRun& run, int first_row) {
  Report& results = *run.results;
  for (int i = 1; i <= run.k; ++i) {
    results.printf("\n    z%3d  ", i);
    const double* row = run.payoff_table[first_row + i - 1];
    for (int c = 1; c <= run.n + run.k; ++c) {
      results.wrap(c);
      results.num("%12.4f", row[c]);
    }
  }
}

void objective_heads(Report& results, int k) {
  for (int i = 1; i <= k; ++i) {
    results.wrap(i, true);
    results.printf("      Z%3d  ", i);
  }
}

}  // namespace

void print_payoff(const GoalRun& run) {
  Report& results = *run.results;
  results.text("\n   * positive ideal pay-off table *\n");
  solution_heads(run, "      z%3d  ");
  payoff_rows(run, 1);
  results.text("\n\n   * negative ideal pay-off table *\n");
  solution_heads(run, "      z%3d  ");
  payoff_rows(run, run.k + 1);
  results.text("\n\n   * negative ideal and positive ideal values *\n");
  results.text("\n                Z  -        Z  *\n");
  for (int i = 1; i <= run.k; ++i) {
    results.printf("    Z%3d  ", i);
    results.num("%12.4f", run.negative_ideal[i]);
    results.num("%12.4f\n", run.positive_ideal[i]);
  }
}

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
    const bool maximise = model.objective_kind[i] == kMaximise;
    row[n + 1] = maximise ? run.ahp.weight[i] : -run.ahp.weight[i];
    run.goal_relation[m + i] = maximise ? '>' : '<';
  }
}

namespace {

const char* refuse_goal(bool number, double) {
  return number ? nullptr : "   please answer with a number\n";
}

}  // namespace

Dialogue input_goals(GoalRun& run) {
  Console& console = *run.console;
  if (!console.write("\n * Input goals of objective functions *\n")) return Dialogue::kNoConsole;
  for (int i = 1; i <= run.k; ++i) {
    const double low = std::min(run.negative_ideal[i], run.positive_ideal[i]);
    const double high = std::max(run.negative_ideal[i], run.positive_ideal[i]);
    char index[16];
    std::snprintf(index, sizeof index, "%3d", i);
    const std::string range = "\n   " + console_number("%10.5f", low, 5) + " <=  GL" + index +
                              "  <= " + console_number("%10.5f", high, 5) + "\n";
    if (!console.write(range)) return Dialogue::kNoConsole;
    run.results->flush();
    const Dialogue asked =
        ask_number(console, std::string("   GL") + index + "  = ", refuse_goal, run.goal[i]);
    if (asked != Dialogue::kAnswered) return asked;
  }
  if (run.display == DisplaySwitch::kSteps) {
    Report& results = *run.results;
    results.text("\n   * goals by Decision Maker *\n");
    objective_heads(results, run.k);
    for (int i = 1; i <= run.k; ++i) {
      results.wrap(i, true);
      results.num("%12.4f", run.goal[i]);
    }
    results.text("\n");
  }
  return Dialogue::kAnswered;
}

CycleEnd solve_goal_attainment(GoalRun& run) {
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
  for (int i = 1; i <= k; ++i) working[m + i][0] = run.goal[i];
  double gamma = 0.0;
  CycleEnd cycle;
  cycle.outcome = solve_single(run.solver, *run.results, kMinimise, m + k, n + 1, working,
                               run.working_relation, gamma, run.values);
  if (cycle.outcome != SolveOutcome::kOptimal) return cycle;

  double* compromise = run.payoff_table[0];
  for (int j = 1; j <= n; ++j) compromise[j] = run.values[j];
  for (int i = 1; i <= k; ++i) {
    double z = 0.0;
    for (int t = 1; t <= n; ++t) z += model.matrix[m + i][t] * run.values[t];
    compromise[n + i] = z;
  }
  run.compromise_found = true;

  std::string shown = "\n * compromise solution *\n";
  for (int j = 1; j <= n; ++j) shown += console_number("%10.4f", compromise[j], 4);
  shown += "\n\n * objective functions *\n";
  for (int i = 1; i <= k; ++i) shown += console_number("%10.4f", compromise[n + i], 4);
  cycle.console_lost = !run.console->write(shown);

  if (run.display == DisplaySwitch::kSteps) {
    Report& results = *run.results;
    results.text("\n   * compromise solution *\n");
    solution_heads(run, "      Z%3d  ");
    for (int c = 1; c <= n + k; ++c) {
      results.wrap(c, true);
      results.num("%12.4f", compromise[c]);
    }
    results.text("\n\n");
  }
  return cycle;
}

Dialogue ask_end(GoalRun& run, bool& end) {
  end = false;
  if (!run.console->write("\n   end ? (y/n) ")) return Dialogue::kNoConsole;
  run.results->flush();
  std::string line;
  const Answer answer = run.console->read_line(line);
  if (answer == Answer::kNoConsole) return Dialogue::kNoConsole;
  if (answer == Answer::kEnd) return Dialogue::kEnded;
  end = !line.empty() && (line[0] == 'y' || line[0] == 'Y');
  return Dialogue::kAnswered;
}

void print_final_report(const GoalRun& run) {
  Report& results = *run.results;
  if (!run.compromise_found) {
    results.text("\n   * no compromise solution was found *\n");
    return;
  }
  const LpModel& model = *run.model;
  const int n = run.n;
  const double* compromise = run.payoff_table[0];
  results.text("\n   * best compromised solution *\n\n");
  for (int i = 1; i <= n; ++i) {
    results.printf("    %-6s  ", model.var_name[i].c_str());
    results.num("%14.4f\n", compromise[i]);
  }
  results.text("\n   * objective functions *\n\n");
  for (int i = 1; i <= run.k; ++i) {
    results.printf("    Z%3d    ", i);
    results.num("%14.4f\n", compromise[n + i]);
  }
  results.text("\n   * row information of constraints *\n\n");
  results.text("                  G(X)       SK(or SP)        RHS\n");
  for (int r = 1; r <= run.m; ++r) {
    double g = 0.0;
    for (int t = 1; t <= n; ++t) g += model.matrix[r][t] * compromise[t];
    const double rhs = model.matrix[r][0];
    results.printf("    G%3d  ", r);
    results.num("%14.4f", g);
    results.num("%14.4f", rhs - g);
    results.num("%14.4f\n", rhs);
  }
}
