// The program sequence of cutmex: the frame, the refusals, the exact
// two-phase relaxation and the cuts with their displays, the list of cuts
// and the integer report.
#include "cutmex_program.h"

#include <string>

#include "cut_report.h"
#include "cutmex_help.h"
#include "solver_frame.h"
#include "working_columns.h"

// Runs cutmex from its arguments to an exit status, with kCutLimit as the bound on cuts. The work
// is in run_cutmex_with_cut_limit: it reads the model, refuses unsuitable ones before any exact
// tableau is built, then lets cutting_plane solve while a CutReport writes the steps. The outcome
// decides which closing reports follow.
int run_cutmex(int argc, char** argv) { return run_cutmex_with_cut_limit(argc, argv, kCutLimit); }

int run_cutmex_with_cut_limit(int argc, char** argv, int cut_limit) {
  // This must precede the first GMP number, since a block obtained from one allocator must not be
  // released by another.
  throw_bad_alloc_from_gmp();
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kTabmex2Frame, kCutmexHelp, model, results, exit_status))
    return exit_status;
  const DisplaySwitch display = display_switch(argv[3]);
  set_working_objective(model);

  const long long capacity =
      working_column_capacity(model.var_count, model.unrestricted_count, model.constraint_count);
  // The added ones are row 0, the objective, and column 0, the right-hand side.
  if (const auto refusal =
          refusal_message(table_refusal(model.constraint_count + 1, capacity + 1))) {
    report_bad_model(*refusal, results);
    return kExitBadModel;
  }
  if (const auto refusal = cut_refusal(model)) {
    report_bad_model(*refusal, results);
    return kExitBadModel;
  }
  echo_integer_model(
      model, results,
      "\n* Gomory's Fractional Cuts (Exact 2 Phase Tableau Simplex, Dual Simplex) *\n");
  const CutProblem problem = load_cut_problem(model);
  CutReport steps(results, display, problem);
  const CutResult result = cutting_plane(problem, &steps, cut_limit);

  switch (result.outcome) {
    case CutOutcome::kOptimal:
      write_cut_list(results, problem, result);
      write_cut_solution(results, problem, result);
      break;
    case CutOutcome::kIntegerInfeasible:
      write_cut_list(results, problem, result);
      write_cut_failure(results, result);
      break;
    case CutOutcome::kRelaxationInfeasible:
    case CutOutcome::kRelaxationUnbounded:
      write_cut_failure(results, result);
      break;
    // The cuts made so far are still listed, but the run counts as refused and returns
    // kExitBadModel.
    case CutOutcome::kCutLimit:
      write_cut_list(results, problem, result);
      report_bad_model("\n   * Gomory's fractional cuts stopped after " +
                           std::to_string(cut_limit) + " cuts without an integer solution *",
                       results);
      return kExitBadModel;
  }
  results.close();
  return kExitFinished;
}
