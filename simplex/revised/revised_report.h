// The results file's side of the revised simplex method: the observer that
// writes the displays of every pass and the messages, and the solution report.
#pragma once

#include <vector>

#include "display_switch.h"
#include "report_writer.h"
#include "revised.h"
#include "simplex_constants.h"
#include "solve_observer.h"

// The messages of a Big-M solve in the results file.
struct BigMMessages {
  const char* unbounded;   // e.g. "\n\n   * unbounded BLP problem *\n\n"
  const char* infeasible;  // e.g. "\n\n   * infeasible BLP problem *\n\n"
  const char* penalty_too_small = kPenaltyTooSmallNote;
};

// The results file's side of a revised solve: with DisplaySwitch::kSteps the
// tableau form and the state and pivot column of every pass, and always the
// messages.
class RevisedReport : public SolveObserver {
 public:
  RevisedReport(Report& out, DisplaySwitch display, const RevisedProblem& problem,
                const BigMMessages& messages)
      : out_(out), display_(display), problem_(problem), messages_(messages) {}
  void on_step(const SolveStep& step) override;

 private:
  Report& out_;
  DisplaySwitch display_;
  const RevisedProblem& problem_;
  const BigMMessages& messages_;
};

// The messages of revmex and revmex2.
extern const BigMMessages kLpMessages;

// The results-file observer of the single-objective revised programs: the
// displays and the messages of revmex and revmex2.
class LpReport : public RevisedReport {
 public:
  LpReport(Report& out, DisplaySwitch display, const RevisedProblem& problem)
      : RevisedReport(out, display, problem, kLpMessages) {}
};

// The messages of a Big-M solve of solve_bigm written to a results file.
class BigMMessagesReport : public SolveObserver {
 public:
  BigMMessagesReport(Report& out, const BigMMessages& messages) : out_(out), messages_(messages) {}
  void on_step(const SolveStep& step) override;

 private:
  Report& out_;
  const BigMMessages& messages_;
};

// The working matrix after set-up: column heads, cost row, constraint rows.
void print_tableau_form(Report& out, const RevisedProblem& problem);

// The state of one pass: basis, nonbasic columns, basis inverse, basic
// solution, objective value, pricing vector and reduced costs with the
// entering position s (0 when none).
void print_revised_state(Report& out, const RevisedProblem& problem, ObjectiveSense shown_kind,
                         int s);

// The pivot of one pass: iteration number, leaving position r and y(1..m).
void print_pivot_column(Report& out, const RevisedProblem& problem, int iteration_count, int r,
                        const std::vector<double>& y);

// The solution report after an optimum, from the pricing the problem holds
// (see price_optimal_basis). phase_one_count is used by the two-phase method only.
void write_revised_solution(const RevisedProblem& problem, Report& out, int phase_one_count,
                            int phase_two_count);

// The solution report after an optimum, priced afresh from the optimal basis.
void write_revised_report(RevisedProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count);
