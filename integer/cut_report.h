// The results file's side of Gomory's fractional cuts: the exact tableaux and
// pivots (display switch 1), the list of cuts and the integer solution report.
#pragma once

#include "cutting_plane.h"
#include "display_switch.h"
#include "report_writer.h"

// With DisplaySwitch::kSteps: the starting tableau of each phase, the
// tableau after each pivot, each cut with its tableau and the tableau after
// each dual pivot, every entry an exact fraction; nothing otherwise.
class CutReport : public CutObserver {
 public:
  CutReport(Report& out, DisplaySwitch display, const CutProblem& problem)
      : out_(out), display_(display), problem_(problem) {}
  void on_tableau(int phase, int cut, const ExactTableau& tableau) override;
  void on_pivot(int phase, int pivot, int leaving_row, int leaving_column, int entering_column,
                const ExactTableau& tableau) override;
  void on_dual_pivot(int cut, int pivot, int leaving_row, int leaving_column, int entering_column,
                     const ExactTableau& tableau) override;
  void on_cut(const Cut& cut) override;
  void on_cut_solved(const Cut& cut) override;

 private:
  Report& out_;
  DisplaySwitch display_;
  const CutProblem& problem_;
  bool phase_one_ = false;  // the tableau on display is one of phase 1
};

// "1/4 SK1 + 3/4 SK2 >= 3/4": the cut over the tableau's columns.
std::string tableau_cut_text(const CutProblem& problem, const Cut& cut);

// The rule of the cuts, then each cut: its source row, the cut over the
// tableau's columns and over the model's variables, the LP value after it.
void write_cut_list(Report& out, const CutProblem& problem, const CutResult& result);

// The integer optimum in the solution report's layout (values in decimals):
// the counts, the values and reduced costs, Z, the row information of the
// constraints and of the cuts, and a note that dual prices and reduced costs
// are those of the last LP.
void write_cut_solution(Report& out, const CutProblem& problem, const CutResult& result);

// The message of a run that did not end at an integer optimum.
void write_cut_failure(Report& out, const CutResult& result);
