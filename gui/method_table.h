#pragma once
// The solution methods and the ways to run them, one row each: the Method menu, the toolbar and
// the run controller all take what they know of a method from here.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "display_switch.h"
#include "solution_method.h"
#include "working_lp.h"

// Where a run was started from: the Run menu or the run buttons of the toolbar.
enum class RunRoute { kRunMenu, kToolbar };

// The solver's third argument for a display switch (every step and the
// solution, or the solution only): "1" or "0".
constexpr const char* display_argument(DisplaySwitch display) {
  return display == DisplaySwitch::kSteps ? "1" : "0";
}

struct Method {
  // The method that a row of the Method menu chooses; none for a report of the Run menu.
  std::optional<SolutionMethod> method;
  const char* menu_caption;     // the item of the Method menu
  const char* button_key;       // its toolbar button
  const char* button_icon;      // the button's icon in the image list
  const char* button_tip;       // the button's tool tip
  const char* menu_program;     // the program a run from the Run menu starts
  const char* toolbar_program;  // the program a run from the run buttons starts
  const char* menu_label;       // "-Execution Method : " and this, after a Run menu run
  const char* toolbar_label;    // the same after a run from the run buttons
  const char* button_starts;    // a program the toolbar button starts without waiting, or null
  bool dialogue;                // the solver asks the user at its console while it runs
  // The text that the solver's first question of one kind carries, and what the console says
  // once before that question; both null when there is nothing to explain.
  const char* question_marker;
  const char* question_note;
};

// The rows of a Method menu, in its order.
using MethodTable = std::array<Method, kSolutionMethods.size()>;

// The methods in the order of the Method menu; the first carries the check mark at start.
inline constexpr MethodTable kMethods{{
    {SolutionMethod::kTableauBigM, "Tableau Simplex method", "b_t1", "tb_meth1",
     "Tableau Simplex method", "tabmex", "tabmex", "Tableau Simplex method",
     "Tableau Simplex method", nullptr, false, nullptr, nullptr},
    {SolutionMethod::kTableauTwoPhase, "Two Phase Tableau Simplex method", "b_t2", "tb_meth2",
     "Two Phase Tableau Simplex method", "tabmex2", "tabmex2", "Two Phase Tableau Simplex method",
     "Two Phase Tableau Simplex method", nullptr, false, nullptr, nullptr},
    {SolutionMethod::kRevisedBigM, "Revised Simplex method", "b_t3", "tb_meth3",
     "Revised Simplex method", "revmex", "revmex", "Revised Simplex method",
     "Revised Simplex method", nullptr, false, nullptr, nullptr},
    {SolutionMethod::kRevisedTwoPhase, "Two Phase Revised Simplex method", "b_t4", "tb_meth4",
     "Two Phase Revised Simplex method", "revmex2", "revmex2", "Two Phase Revised Simplex method",
     "Two Phase Revised Simplex method", nullptr, false, nullptr, nullptr},
    {SolutionMethod::kBicriteria, "Two ObjectRevised Simplex method", "b_t5", "tb_meth5",
     "Two Object Revised Simplex method", "wendix", "duomex",
     "Two objective Revised Simplex method", "Two Objective Revised Simplex method", nullptr, false,
     nullptr, nullptr},
    {SolutionMethod::kGoalAttainment, "Weighted Goal Attainment method", "b_t6", "tb_meth6",
     "Weighted Goal Attainment method", "goalmex", "goalmex", "Weighted Goal Attainment method",
     "Weighted Goal Attainment method", "Castrel", true, "==>",
     "Pairwise importance of the objectives: for \"z i ==> z j\" answer how many times more "
     "important objective i is than objective j (1 for equally important, 3 for three times as "
     "important). When objective j is the more important one, answer minus how many times it "
     "is: -2 when it is twice as important, as Castrel copies 1/2 (a value below 1 such as 0.5 "
     "is read the same)."},
    // Beyond the design's six: a Method menu item without a toolbar button, so the buttons
    // keep their numbers.
    {SolutionMethod::kFast, "Fast method (COIN-OR CLP)", nullptr, nullptr, nullptr, "fastmex",
     "fastmex", "Fast method (COIN-OR CLP)", "Fast method (COIN-OR CLP)", nullptr, false, nullptr,
     nullptr},
    {SolutionMethod::kBranchAndBound, "Branch and Bound method", nullptr, nullptr, nullptr,
     "intmex", "intmex", "Branch and Bound method", "Branch and Bound method", nullptr, false,
     nullptr, nullptr},
    {SolutionMethod::kCuttingPlane, "Gomory Cutting Plane method", nullptr, nullptr, nullptr,
     "cutmex", "cutmex", "Gomory Cutting Plane method", "Gomory Cutting Plane method", nullptr,
     false, nullptr, nullptr},
}};

// The reports that an item of the Run menu makes whatever method is chosen, shown in the result
// window like a solution. They are no items of the Method menu and have no method buttons.
inline constexpr std::array<Method, 1> kReports{{
    {std::nullopt, nullptr, nullptr, nullptr, nullptr, "rangemex", "rangemex", "Sensitivity Report",
     "Sensitivity Report", nullptr, false, nullptr, nullptr},
}};

// How far each cost and each right-hand side may move before the optimal basis changes.
inline constexpr const Method& kSensitivityReport = kReports[0];

// The program that `method` runs from `route`.
constexpr const char* program_for(const Method& method, RunRoute route) {
  return route == RunRoute::kRunMenu ? method.menu_program : method.toolbar_program;
}

// The method's label after a run from `route`.
constexpr const char* label_for(const Method& method, RunRoute route) {
  return route == RunRoute::kRunMenu ? method.menu_label : method.toolbar_label;
}

// The method of the Method menu's item at `position` (from 0) in a menu built from `table`;
// the first row's for a position outside the table.
constexpr SolutionMethod method_at(const MethodTable& table, int position) {
  const bool inside = position >= 0 && position < static_cast<int>(table.size());
  return *table[inside ? position : 0].method;
}

// The position of `method`'s row in `table`, or -1 when no row chooses it.
constexpr int position_of(const MethodTable& table, SolutionMethod method) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].method == method) return static_cast<int>(i);
  }
  return -1;
}

// The row of `method` in kMethods.
constexpr const Method& method_row(SolutionMethod method) {
  const int position = position_of(kMethods, method);
  return kMethods[position < 0 ? 0 : position];
}

// Every solution method has its row in kMethods.
static_assert(
    [] {
      for (const SolutionMethodRow& row : kSolutionMethods) {
        if (position_of(kMethods, row.method) < 0) return false;
      }
      return true;
    }(),
    "a solution method without a row of the Method menu");

// The ways to start a run: the items of the Run menu and the two run buttons.
struct RunItem {
  const char* name;     // the menu item's name or the button's key
  const char* caption;  // the menu item's caption or the button's tool tip
  const char* icon;     // the button's icon; null for a menu item
  RunRoute route;
  DisplaySwitch display;
  // What the item always runs, whatever method is chosen; null: the chosen method.
  const Method* own_method;
};

// The two runs of the chosen method, then the sensitivity report, set apart in the menu.
inline constexpr std::array<RunItem, 3> kRunMenuItems{{
    {"m_run(0)", "Display of Process and Solution", nullptr, RunRoute::kRunMenu,
     DisplaySwitch::kSteps, nullptr},
    {"m_run(1)", "Display of Solution", nullptr, RunRoute::kRunMenu, DisplaySwitch::kSolution,
     nullptr},
    {"m_range", "Sensitivity &Report", nullptr, RunRoute::kRunMenu, DisplaySwitch::kSolution,
     &kSensitivityReport},
}};

inline constexpr std::array<RunItem, 2> kRunButtons{{
    {"b_r1", "Run(Display of process and Solution)", "tb_Run1", RunRoute::kToolbar,
     DisplaySwitch::kSteps, nullptr},
    {"b_r2", "Run(Display of Solution)", "tb_Run2", RunRoute::kToolbar, DisplaySwitch::kSolution,
     nullptr},
}};

// The programs beside the solvers that a method starts on its own (not as a solver run with a
// console), and what a user does when one is missing.
struct OutsideProgram {
  const char* name;
  const char* advice;
};

inline constexpr std::array<OutsideProgram, 2> kOutsidePrograms{{
    {"wendix",
     "wendix computes the whole nondominated frontier for the Two Objective Revised Simplex "
     "method from the Run menu. It is part of Ordamex and is looked for beside Ordamex, then on "
     "PATH: reinstall Ordamex (or build it again) so that wendix is there, or run the method "
     "from toolbar button 15 or 16, which use duomex."},
    {"Castrel",
     "Castrel, the calculator for pairwise comparisons that toolbar button 13 starts, is part of "
     "Ordamex and is looked for beside Ordamex, then on PATH: reinstall Ordamex (or build it "
     "again) so that Castrel is there. The Weighted Goal Attainment method itself runs without "
     "it."},
}};

// The row of such a program by its name, or null for a solver.
inline const OutsideProgram* outside_program(std::string_view name) {
  for (const OutsideProgram& program : kOutsidePrograms) {
    if (name == program.name) return &program;
  }
  return nullptr;
}
