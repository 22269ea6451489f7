// The sensitivity report: the solution report of revmex2, then the range tables.
#include "sensitivity_report.h"

#include <cmath>

#include "revised_report.h"

namespace {

// One allowable change in " %13.4f", or "infinity" in the same width.
void write_change(Report& out, double change) {
  // kUnlimited is tested first so that it prints as a word and not in the number format.
  if (std::isinf(change)) {
    out.printf(" %13s", "infinity");
  } else {
    out.num(" %13.4f", change);
  }
}

}  // namespace

void write_range_tables(const SensitivityAnalysis& analysis, Report& out) {
  // At a degenerate optimum another basis can describe the same point and give other ranges, hence
  // the warning before the tables.
  if (analysis.degenerate) {
    out.text(
        "\n   * degenerate optimum: a basic variable is 0; the ranges hold for the basis found "
        "*\n");
  }
  // Element 0 is unused, so three variables make a list of size 4 and n = 3; an empty list gives
  // -1 and its loop prints no row.
  const int n = static_cast<int>(analysis.variables.size()) - 1;
  const int m = static_cast<int>(analysis.rows.size()) - 1;

  out.text("\n   * ranges of the objective coefficients *\n");
  out.text("\n                 current     allowable     allowable");
  out.text("\n                    cost      increase      decrease\n");
  for (int j = 1; j <= n; ++j) {
    const VariableSensitivity& variable = analysis.variables[j];
    // A name over six characters is not cut and pushes its row to the right.
    out.printf("\n    %-6s", variable.name.c_str());
    out.num(" %13.4f", variable.cost);
    write_change(out, variable.cost_increase);
    write_change(out, variable.cost_decrease);
  }
  out.text("\n");

  out.text("\n   * ranges of the right-hand sides *\n");
  out.text("\n                 current     allowable     allowable");
  out.text("\n                     RHS      increase      decrease\n");
  for (int i = 1; i <= m; ++i) {
    const RowSensitivity& row = analysis.rows[i];
    out.printf("\n    G %2d   ", i);
    // No leading space here: the row label takes 11 characters, the padded variable name 10, so
    // both tables end this column at character 24.
    out.num("%13.4f", row.rhs);
    write_change(out, row.rhs_increase);
    write_change(out, row.rhs_decrease);
  }
  out.text("\n");
}

void write_sensitivity_report(RevisedProblem& problem, Report& out, int phase_one_count,
                              int phase_two_count) {
  SensitivityAnalysis analysis;
  // The analysis reprices the optimal basis inside problem, so it needs a solve that ended
  // optimal.
  analyse_sensitivity(problem, analysis);
  write_revised_solution(problem, out, phase_one_count, phase_two_count);
  write_range_tables(analysis, out);
}
