// The tableau displays and messages of the results file.
#include "simplex_constants.h"
#include "tableau_report.h"

namespace {

// The columns a display shows: all of them, except that phase 2 of the
// two-phase method leaves the artificial columns out.
std::vector<int> shown_columns(const TableauProblem& problem, SolvePhase phase) {
  std::vector<int> columns;
  // Only phase 2 of the two-phase method drops columns; a Big-M display keeps its artificial
  // columns throughout. With no artificial columns the flag is false and is_artificial is never
  // read.
  const bool hide_artificial = problem.method == LpMethod::kTwoPhase &&
                               phase == SolvePhase::kPhaseTwo && problem.artificial_count > 0;
  for (int j = 1; j <= problem.column_count; ++j) {
    if (!(hide_artificial && problem.is_artificial[j])) columns.push_back(j);
  }
  return columns;
}

// Row 0 (negated for a min objective) and the constraint rows, ten entries to a line.
void print_rows(Report& out, const TableauProblem& problem, const std::vector<int>& columns,
                SolvePhase phase) {
  // Row 0 is stored over every column 0..N, so it can be indexed by column number directly, unlike
  // the rows below it.
  const double* objective = problem.tableau[0];
  const double sign = shown_kind(problem, phase) == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  const int count = static_cast<int>(columns.size());

  out.text("     Z    ");
  for (int p = 1; p <= count; ++p) {
    out.wrap(p);
    out.num(" %11.4f", sign * objective[columns[p - 1]]);
  }
  out.wrap(count + 1, true);
  // Column 0 holds the right-hand side. It is printed last, as entry count + 1, and takes the same
  // sign as the rest of row 0.
  out.num(" %11.4f\n\n", sign * objective[0]);

  std::vector<double> row;
  for (int i = 1; i <= problem.m; ++i) {
    // A constraint row stores only column 0 and the nonbasic columns, by position, so it must be
    // expanded before a column number can index it. With N = 5 and m = 2 the stored row has
    // positions 0..3, and column 5 would lie past them.
    full_tableau_row(problem, i, row);
    out.printf("     G %2d ", i);
    for (int p = 1; p <= count; ++p) {
      out.wrap(p);
      out.num(" %11.4f", row[columns[p - 1]]);
    }
    out.wrap(count + 1, true);
    out.num(" %11.4f\n", row[0]);
  }
  out.text(problem.method == LpMethod::kTwoPhase ? "\n" : "\n\n");
}

}  // namespace

void print_tableau_form(Report& out, const TableauProblem& problem, SolvePhase phase) {
  const std::vector<int> columns = shown_columns(problem, phase);
  const int count = static_cast<int>(columns.size());
  out.text("\n\n   tableau form :\n");
  // The names follow the same column list and the same wrap positions as print_rows, so each
  // stands over its own entries; change both together.
  for (int p = 1; p <= count; ++p) {
    out.wrap(p, true);
    out.printf("      %-6s", problem.var_name[columns[p - 1]].c_str());
  }
  out.wrap(count + 1, true);
  out.text("      RHS\n\n");
  print_rows(out, problem, columns, phase);
}

void print_tableau(Report& out, const TableauProblem& problem, int number, SolvePhase phase) {
  out.printf("\n   tableau : %d\n\n", number);
  print_rows(out, problem, shown_columns(problem, phase), phase);
}

void TableauReport::on_step(const SolveStep& step) {
  const bool steps = display_ == DisplaySwitch::kSteps;
  switch (step.kind) {
    case StepKind::kTableauForm:
      if (!steps) return;
      if (step.phase == SolvePhase::kPhaseOne) out_.text("\n\n   phase 1 :");
      // Without artificial columns there is no phase 1, so the phase 2 heading is left out.
      if (step.phase == SolvePhase::kPhaseTwo && problem_.artificial_count > 0) {
        out_.text("\n\n   phase 2 :");
      }
      print_tableau_form(out_, problem_, step.phase);
      return;
    case StepKind::kStartingBasis:
      if (steps && step.priced) print_tableau(out_, problem_, 0, step.phase);
      return;
    case StepKind::kPivoted:
      if (steps) print_tableau(out_, problem_, step.pass, step.phase);
      return;
    case StepKind::kFeasibleBasis:
      // The note is printed whatever the display setting; only the tableau depends on it.
      out_.text(kPenaltyTooSmallNote);
      if (steps) print_tableau(out_, problem_, step.pass, step.phase);
      return;
    case StepKind::kEnd:
      // Both end messages also ignore the display setting, and any other outcome prints nothing
      // here.
      if (step.outcome == SolveOutcome::kUnbounded)
        out_.text("\n\n   * unbounded LP problem *\n\n");
      if (step.outcome == SolveOutcome::kInfeasible) out_.text("\n   * infeasible LP problem *\n");
      return;
    case StepKind::kPriced:
    case StepKind::kPivotChosen:
      return;
  }
}
