// The results file's side of the full-tableau simplex method: the observer
// that writes the tableaux and the messages, and the solution report.
#pragma once

#include "display_switch.h"
#include "report_writer.h"
#include "solve_observer.h"
#include "tableau.h"

// The results file's side of a tableau solve: with DisplaySwitch::kSteps the
// tableau form and every tableau, and always the messages (unbounded,
// infeasible, penalty too small).
class TableauReport : public SolveObserver {
 public:
  TableauReport(Report& out, DisplaySwitch display, const TableauProblem& problem)
      : out_(out), display_(display), problem_(problem) {}
  void on_step(const SolveStep& step) override;

 private:
  Report& out_;
  DisplaySwitch display_;
  const TableauProblem& problem_;
};

// The column heads followed by the tableau.
void print_tableau_form(Report& out, const TableauProblem& problem, SolvePhase phase);
// "tableau : number" followed by row 0 and the constraint rows.
void print_tableau(Report& out, const TableauProblem& problem, int number, SolvePhase phase);

// The solution report after an optimum, row 0 priced afresh (see
// price_optimal_tableau). phase_one_count is ignored by the Big-M method.
void write_tableau_report(TableauProblem& problem, Report& out, int phase_one_count,
                          int phase_two_count);
