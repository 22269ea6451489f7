// The report of duomex: the messages of its solves, the nondominated listing,
// the Lp-metric table and the best compromised solution.
#include "bicriteria_report.h"

// Writes the text of a bicriteria run into the report: the message for an objective 2 without
// limit, the listing of the nondominated solutions with their distances, and the best compromise.
// Both listing routines read the solution table and the rank order, so rank_by_lp_metric must have
// run first; it also brings Z1 and Z2 to the sign of the model. Nothing here changes the run.
const BigMMessages kBlpMessages{"\n\n   * unbounded BLP problem *\n\n",
                                "\n\n   * infeasible BLP problem *\n\n"};

namespace {

constexpr char kObjective2Unbounded[] = "\n\n   * unbounded BLP problem 2 *\n\n";

}  // namespace

void print_bicriteria_end(const BicriteriaEnd& end, Report& out) {
  if (end.objective2_unbounded) out.text(kObjective2Unbounded);
}

void print_nondominated(const Bicriteria& run, Report& out) {
  const RevisedProblem& problem = run.problem;
  const SolutionTable& table = run.solution_table;
  const int n = problem.n;
  const int k = table.count();

  out.text("\n   * nondominated solutions *\n");
  for (int i = 1; i <= n; ++i) {
    out.wrap(i, true);
    out.printf("      %-6s", problem.var_name[i].c_str());
  }
  for (int i = n + 1; i <= n + 2; ++i) {
    out.wrap(i, true);
    out.printf("      Z%3d  ", i - n);
  }
  out.text("\n");
  for (int j = 1; j <= k; ++j) {
    out.printf("    E%3d  ", j);
    // One index runs over the variables and then Z1 and Z2, as in the two header loops, so values
    // and headings stay in step.
    for (int c = 1; c <= n + 2; ++c) {
      out.wrap(c);
      out.num("%12.4f", table[j][c]);
    }
    out.text("\n");
  }

  out.text("\n   * negative ideal and positive ideal values *\n");
  out.text("\n                Z  -        Z  *\n");
  for (int d = 1; d <= 2; ++d) {
    out.printf("    Z%3d  ", d);
    out.num("%12.4f", run.negative_ideal[d]);
    out.num("%12.4f", run.positive_ideal[d]);
    out.text("\n");
  }

  out.text("\n   * Lp-metric for the nondominated solutions *\n");
  out.text("\n                L  1        L  2        L oo");
  for (int r = 1; r <= k; ++r) {
    // The lines follow the ranking but carry the solution's own number: with rank_order 2, 1 the
    // first line is E2.
    const int j = run.rank_order[r];
    out.printf("\n    E%3d  ", j);
    for (int c = n + 3; c <= n + 5; ++c) out.num("%12.4f", table[j][c]);
  }
  out.text("\n");
}

void print_compromise(const Bicriteria& run, Report& out) {
  const RevisedProblem& problem = run.problem;
  const int n = problem.n;
  // Needs at least one ranked solution, since rank_order has no entry 1 otherwise.
  const double* best = run.solution_table[run.rank_order[1]];

  out.text("\n   * best compromised solution *\n\n");
  for (int i = 1; i <= n; ++i) {
    out.printf("    %-6s  ", problem.var_name[i].c_str());
    out.num("%14.4f", best[i]);
    out.text("\n");
  }

  out.text("\n   * objective functions *\n\n");
  for (int d = 1; d <= 2; ++d) {
    out.printf("    Z%3d    ", d);
    out.num("%14.4f", best[n + d]);
    out.text("\n");
  }

  out.text("\n   * row information of constraints *\n\n");
  out.text("                  G(X)       SK(or SP)        RHS\n");
  for (int r = 1; r <= problem.m; ++r) {
    const double* row = problem.matrix[r];
    double g = 0.0;
    for (int i = 1; i <= n; ++i) g += row[i] * best[i];
    double rhs = row[0];
    // Set-up multiplied this row by -1, which is undone here. For example, x1 - x2 >= -3 is held
    // as -x1 + x2 <= 3; at x1 = 1, x2 = 2 the held 1 and 3 become -1 and -3, and the middle column
    // shows -2.
    if (problem.row_negated[r]) {
      g = -g;
      rhs = -rhs;
    }
    out.printf("    G%3d  ", r);
    out.num("%14.4f", g);
    out.num("%14.4f", rhs - g);
    out.num("%14.4f", rhs);
    out.text("\n");
  }
}
