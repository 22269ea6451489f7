// The results file of goalmex.
#include "goal_report.h"

#include <cstdio>

// Writes the parts of the results file from a GoalRun and its AhpTables without changing either.
// The order of calls follows the run: the AHP tables after the power iteration, the pay-off tables
// after compute_payoff, goals and compromise within each cycle, and the final report last. Small
// helpers share the headings and the rows of values, so that columns line up under their heads.
const BigMMessages kMolpMessages{"\n\n   * unbounded MOLP problem *\n\n",
                                 "\n\n   * infeasible MOLP problem *\n\n"};

namespace {

// Heads of a table of variables and objectives: the names, then the objectives.
void solution_heads(const GoalRun& run, const char* objective_format, Report& results) {
  for (int i = 1; i <= run.n; ++i) {
    results.wrap(i, true);
    results.printf("      %-6s", run.model->var_name[i].c_str());
  }
  for (int i = 1; i <= run.k; ++i) {
    // The count goes on from the variables, so objective heads follow on the same line until it is
    // full.
    results.wrap(run.n + i, true);
    results.printf(objective_format, i);
  }
}

// Prints k rows from first_row on: 1 for the best solutions, k + 1 for the worst. Each row begins
// its own line, so the caller has to end the last one.
void payoff_rows(const GoalRun& run, int first_row, Report& results) {
  for (int i = 1; i <= run.k; ++i) {
    results.printf("\n    z%3d  ", i);
    const double* row = run.payoff_table[first_row + i - 1];
    for (int c = 1; c <= run.n + run.k; ++c) {
      results.wrap(c);
      results.num("%12.4f", row[c]);
    }
  }
}

// Heads "Z  1", "Z  2", ... ten to a line, each line led by ten blanks.
void objective_heads(Report& results, int k) {
  for (int i = 1; i <= k; ++i) {
    results.wrap(i, true);
    results.printf("      Z%3d  ", i);
  }
}

}  // namespace

void print_payoff(const GoalRun& run, Report& results) {
  results.text("\n   * positive ideal pay-off table *\n");
  solution_heads(run, "      z%3d  ", results);
  payoff_rows(run, 1, results);
  results.text("\n\n   * negative ideal pay-off table *\n");
  solution_heads(run, "      z%3d  ", results);
  payoff_rows(run, run.k + 1, results);
  results.text("\n\n   * negative ideal and positive ideal values *\n");
  results.text("\n                Z  -        Z  *\n");
  for (int i = 1; i <= run.k; ++i) {
    results.printf("    Z%3d  ", i);
    results.num("%12.4f", run.negative_ideal[i]);
    results.num("%12.4f\n", run.positive_ideal[i]);
  }
}

// Needs a finished power iteration, since the weights and the consistency index are its results.
void print_ahp_tables(const AhpTables& ahp, Report& results) {
  const int k = ahp.k;
  results.text("\n   * intensity of importance *\n");
  objective_heads(results, k);
  for (int i = 1; i <= k; ++i) {
    results.printf("\n    Z%3d  ", i);
    for (int j = 1; j <= k; ++j) {
      results.wrap(j);
      results.num("%12.4f", ahp.a[i][j]);
    }
  }
  results.text("\n\n   * weight *\n");
  objective_heads(results, k);
  for (int i = 1; i <= k; ++i) {
    results.wrap(i, true);
    results.num("%12.6f", ahp.y[i]);
  }
  results.text("\n\n   * consistency index *\n");
  // The index is (lambda - k) / (k - 1): for k = 3 and lambda = 3.1237 it prints 0.0619.
  results.num("\n     C.I. %12.4f\n", consistency_index(ahp));
}

std::string unsettled_weights_note() {
  // The text has 74 characters besides the number, so even a long of 20 digits fits.
  char note[120];
  std::snprintf(note, sizeof note,
                "\n   * the weights did not settle within %ld passes: the last ones are used *\n",
                kPowerPassLimit);
  return note;
}

void print_goals(const GoalRun& run, Report& results) {
  results.text("\n   * goals by Decision Maker *\n");
  objective_heads(results, run.k);
  for (int i = 1; i <= run.k; ++i) {
    results.wrap(i, true);
    results.num("%12.4f", run.goal[i]);
  }
  results.text("\n");
}

void print_cycle_compromise(const GoalRun& run, Report& results) {
  const double* compromise = run.payoff_table[0];
  results.text("\n   * compromise solution *\n");
  solution_heads(run, "      Z%3d  ", results);
  // One loop covers x and the objective values because they lie side by side in row 0.
  for (int c = 1; c <= run.n + run.k; ++c) {
    results.wrap(c, true);
    results.num("%12.4f", compromise[c]);
  }
  results.text("\n\n");
}

void print_final_report(const GoalRun& run, Report& results) {
  // Once a cycle has succeeded the flag stays set, so a failed last cycle still reports the
  // compromise before it. With no success, row 0 holds no solution to print.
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
    // Worked out from the model's rows, not the working copies, where a row may stand with its
    // signs turned.
    for (int t = 1; t <= n; ++t) g += model.matrix[r][t] * compromise[t];
    const double rhs = model.matrix[r][0];
    results.printf("    G%3d  ", r);
    results.num("%14.4f", g);
    // Positive for slack and negative for surplus: a right-hand side of 6 gives 2 when G(X) is 4,
    // and -2 when G(X) is 8.
    results.num("%14.4f", rhs - g);
    results.num("%14.4f\n", rhs);
  }
}
