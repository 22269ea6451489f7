// The displays and messages of the revised method in the results file.
#include "revised_report.h"

namespace {

// Writes the progress and the ending of a revised-simplex solve into the results file while the
// solve reports its steps. The on_step handlers choose the output by step kind, and the print
// functions only read the problem, so they show its state at that moment. The solve holds its cost
// quantities in maximisation form; a factor of 1 or -1 turns them back for a minimisation, while
// constraint rows, basis inverse and basic solution are printed as held.
double shown_sign(ObjectiveSense shown_kind) {
  return shown_kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
}

// A list of names, ten to a line, every line (the first included) starting
// with the continuation.
void print_names(Report& out, const RevisedProblem& problem, const std::vector<int>& columns,
                 int count) {
  for (int p = 1; p <= count; ++p) {
    out.wrap(p, true);
    out.printf("      %-6s", problem.var_name[columns[p]].c_str());
  }
}

}  // namespace

const BigMMessages kLpMessages{"\n\n   * unbounded LP problem *\n\n",
                               "\n\n   * infeasible LP problem *\n"};

void print_tableau_form(Report& out, const RevisedProblem& problem) {
  const bool two_phase = problem.method == LpMethod::kTwoPhase;
  const Table& matrix = problem.matrix;
  const int N = problem.column_count;
  // The two-phase method never shows its artificial columns; the line breaks
  // count the columns shown.
  auto shown = [&](int j) { return !(two_phase && problem.is_artificial[j]); };
  // Counted before anything is printed, because the right-hand side takes place count + 1 on its
  // line. With 12 columns, 2 of them artificial and hidden, count is 10 and the right-hand side is
  // item 11, the first of a new line.
  int count = 0;
  for (int j = 1; j <= N; ++j) count += shown(j) ? 1 : 0;
  const double sign = shown_sign(problem.objective_kind);

  out.text(two_phase ? "\n\n   tableau form :\n" : "\n\ntableau form :\n");
  for (int j = 1, p = 0; j <= N; ++j) {
    if (!shown(j)) continue;
    out.wrap(++p, true);
    out.printf("      %-6s", problem.var_name[j].c_str());
  }
  out.wrap(count + 1, true);
  out.text("      RHS\n\n");

  auto print_row = [&](int i) {
    for (int j = 1, p = 0; j <= N; ++j) {
      if (!shown(j)) continue;
      out.wrap(++p);
      // Only row 0 changes sign: a minimised cost of 3 is held as -3 and printed as -1 x -3 = 3.
      out.num(" %11.4f", i == 0 ? sign * matrix[0][j] : matrix[i][j]);
    }
    out.wrap(count + 1, true);
  };
  out.text("     Z    ");
  print_row(0);
  out.num(" %11.4f\n\n", sign * matrix[0][0]);
  for (int i = 1; i <= problem.m; ++i) {
    out.printf("     G %2d ", i);
    print_row(i);
    out.num(" %11.4f\n", matrix[i][0]);
  }
  out.text(two_phase ? "\n" : "\n\n");
}

void print_revised_state(Report& out, const RevisedProblem& problem, ObjectiveSense shown_kind,
                         int s) {
  const Table& inverse = problem.basis_inverse;
  const int m = problem.m;
  const double sign = shown_sign(shown_kind);

  out.text("\n   basic variables :");
  print_names(out, problem, problem.basis, m);
  out.text("\n");
  out.text("   nonbasic variables :");
  print_names(out, problem, problem.nonbasic, problem.nonbasic_count);
  out.text("\n");

  out.text("\n   basis inverse :");
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= m; ++j) {
      out.wrap(j, true);
      out.num(" %11.4f", inverse[i][j]);
    }
  }
  out.text("\n\n   basic solution :");
  for (int i = 1; i <= m; ++i) {
    out.wrap(i, true);
    out.num(" %11.4f", inverse[i][0]);
  }
  out.text("\n\n   objective function :");
  out.num("\n    Z      %11.4f", sign * inverse[0][0]);
  out.text("\n\n   pricing vector :");
  for (int i = 1; i <= m; ++i) {
    out.wrap(i, true);
    out.num(" %11.4f", sign * inverse[0][i]);
  }
  out.text("\n\n   reduced cost :\n");
  out.printf("   s=%2d : ", s);
  // Reduced costs go by nonbasic position, not by column number: the k-th figure belongs to the
  // k-th name of the nonbasic list above, and s counts in the same order.
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    out.wrap(k);
    out.num(" %11.4f", sign * problem.reduced_cost[k]);
  }
  if (problem.method == LpMethod::kTwoPhase) out.text("\n");
}

void print_pivot_column(Report& out, const RevisedProblem& problem, int iteration_count, int r,
                        const std::vector<double>& y) {
  out.printf("\n\n   iteration :%d\n", iteration_count);
  out.text("\n   pivot column :");
  out.printf("\n   r=%2d : ", r);
  for (int i = 1; i <= problem.m; ++i) {
    out.wrap(i);
    out.num(" %11.4f", y[i]);
  }
  out.text("\n");
}

void RevisedReport::on_step(const SolveStep& step) {
  const bool steps = display_ == DisplaySwitch::kSteps;
  switch (step.kind) {
    case StepKind::kTableauForm:
      if (!steps) return;
      // A two-phase problem without artificial columns has no phase 1, so its single solve gets no
      // phase heading.
      if (problem_.method == LpMethod::kTwoPhase && problem_.artificial_count > 0) {
        out_.text(step.phase == SolvePhase::kPhaseTwo ? "\n\n   phase 2 :" : "\n\n   phase 1 :");
      }
      print_tableau_form(out_, problem_);
      return;
    case StepKind::kPriced:
      if (steps) {
        // The sense is asked for by phase, because phase 1 prices a cost row other than the
        // model's objective.
        print_revised_state(out_, problem_, shown_kind(problem_, step.phase),
                            step.entering_position);
      }
      return;
    case StepKind::kPivotChosen:
      if (steps)
        print_pivot_column(out_, problem_, step.pass, step.leaving_row, *step.pivot_column);
      return;
    case StepKind::kFeasibleBasis:
      out_.text(messages_.penalty_too_small);
      return;
    case StepKind::kEnd:
      // The messages go out whatever the display switch says; an optimal end adds nothing here.
      if (step.outcome == SolveOutcome::kUnbounded) out_.text(messages_.unbounded);
      if (step.outcome == SolveOutcome::kInfeasible) out_.text(messages_.infeasible);
      return;
    case StepKind::kStartingBasis:
    case StepKind::kPivoted:
      return;
  }
}

// Writes the messages alone, with no display switch and no problem to read, which suits solves
// whose passes are not handed over.
void BigMMessagesReport::on_step(const SolveStep& step) {
  if (step.kind == StepKind::kFeasibleBasis) out_.text(messages_.penalty_too_small);
  if (step.kind != StepKind::kEnd) return;
  if (step.outcome == SolveOutcome::kUnbounded) out_.text(messages_.unbounded);
  if (step.outcome == SolveOutcome::kInfeasible) out_.text(messages_.infeasible);
}
