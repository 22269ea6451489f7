// The tableau displays written when the display switch is on.
#include "tableau.h"

namespace {

// The columns a display shows: all of them, except that phase 2 of the
// two-phase method leaves the artificial columns out.
std::vector<int> shown_columns(const TableauProblem& problem, int phase) {
  std::vector<int> columns;
  const bool hide_artificial =
      problem.method == TableauMethod::kTwoPhase && phase == 2 && problem.artificial_count > 0;
  for (int j = 1; j <= problem.column_count; ++j) {
    if (!(hide_artificial && problem.is_artificial[j])) columns.push_back(j);
  }
  return columns;
}

// Row 0 (negated for a min objective) and the constraint rows, ten entries to a line.
void print_rows(const TableauProblem& problem, const std::vector<int>& columns, int shown_kind) {
  Report& out = *problem.results;
  const Table& tableau = problem.tableau;
  const double sign = shown_kind == kMaximise ? 1.0 : -1.0;
  const int count = static_cast<int>(columns.size());

  out.text("     Z    ");
  for (int p = 1; p <= count; ++p) {
    out.wrap(p);
    out.num(" %11.4f", sign * tableau[0][columns[p - 1]]);
  }
  out.wrap(count + 1, true);
  out.num(" %11.4f\n\n", sign * tableau[0][0]);

  for (int i = 1; i <= problem.m; ++i) {
    out.printf("     G %2d ", i);
    for (int p = 1; p <= count; ++p) {
      out.wrap(p);
      out.num(" %11.4f", tableau[i][columns[p - 1]]);
    }
    out.wrap(count + 1, true);
    out.num(" %11.4f\n", tableau[i][0]);
  }
  out.text(problem.method == TableauMethod::kTwoPhase ? "\n" : "\n\n");
}

}  // namespace

void print_tableau_form(const TableauProblem& problem, int phase, int shown_kind) {
  Report& out = *problem.results;
  const std::vector<int> columns = shown_columns(problem, phase);
  const int count = static_cast<int>(columns.size());
  out.text("\n\n   tableau form :\n");
  for (int p = 1; p <= count; ++p) {
    out.wrap(p, true);
    out.printf("      %-6s", problem.var_name[columns[p - 1]].c_str());
  }
  out.wrap(count + 1, true);
  out.text("      RHS\n\n");
  print_rows(problem, columns, shown_kind);
}

void print_tableau(const TableauProblem& problem, int number, int phase, int shown_kind) {
  problem.results->printf("\n   tableau : %d\n\n", number);
  print_rows(problem, shown_columns(problem, phase), shown_kind);
}
