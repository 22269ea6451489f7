// The program sequences of tabmex and tabmex2.
#include "tableau_programs.h"

#include "simplex_program.h"
#include "tableau_help.h"
#include "tableau_report.h"

namespace {

// Binds the tableau loader, solver and report writer into one compile-time policy that both entry
// points pass to run_simplex_program. They differ only in frame, help, LpMethod and banner, so a
// change to this struct reaches the Big-M and the two-phase program alike.
struct TableauMethod {
  using Problem = TableauProblem;
  using Report = TableauReport;
  static constexpr auto load = load_tableau;
  static constexpr auto solve = solve_by_tableau;
  static constexpr auto write = write_tableau_report;
  static constexpr bool kTimed = false;
};

}  // namespace

int run_tabmex(int argc, char** argv) {
  return run_simplex_program<TableauMethod>(argc, argv, kTabmexFrame, kTabmexHelp, LpMethod::kBigM,
                                            "\n* Big-M Tableau Simplex Method *\n");
}

int run_tabmex2(int argc, char** argv) {
  return run_simplex_program<TableauMethod>(argc, argv, kTabmex2Frame, kTabmex2Help,
                                            LpMethod::kTwoPhase,
                                            "\n* 2 Phase Tableau Simplex Method *\n");
}
