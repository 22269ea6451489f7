// The program sequences of revmex and revmex2.
#include "revised_programs.h"

#include "revised_help.h"
#include "revised_report.h"
#include "simplex_program.h"

namespace {

// Runs both programs through one shared template, run_simplex_program, which receives the revised
// method's types and routines as a struct at compile time. Loading, solving and report writing are
// the same for both; the timing flag, frame, help, LpMethod and title that each entry point passes
// make the difference.
template <bool timed>
struct RevisedMethod {
  using Problem = RevisedProblem;
  using Report = LpReport;
  static constexpr auto load = load_revised_model;
  static constexpr auto solve = solve_by_revised;
  static constexpr auto write = write_revised_report;
  static constexpr bool kTimed = timed;
};

}  // namespace

// revmex writes the computing time after its report; revmex2 does not.
int run_revmex(int argc, char** argv) {
  return run_simplex_program<RevisedMethod<true>>(argc, argv, kRevmexFrame, kRevmexHelp,
                                                  LpMethod::kBigM,
                                                  "\n* Big-M Revised Simplex Method *\n");
}

int run_revmex2(int argc, char** argv) {
  return run_simplex_program<RevisedMethod<false>>(argc, argv, kRevmex2Frame, kRevmex2Help,
                                                   LpMethod::kTwoPhase,
                                                   "\n* 2 Phase Revised Simplex Method *\n");
}
