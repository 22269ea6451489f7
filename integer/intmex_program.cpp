// The program sequence of intmex: the frame, the relaxation with the tableau
// report's displays, branch and bound, the tree and the integer report.
#include "intmex_program.h"

#include <string>

#include "branch_report.h"
#include "intmex_help.h"
#include "solver_frame.h"
#include "tableau_report.h"

namespace {

// A search that stopped: the tree so far, then why, on standard error and in the results file.
int stop_search(const LpModel& model, const BranchResult& result, Report& results,
                const std::string& message) {
  // The partial tree goes out first, so that in the results file it stands ahead of the reason for
  // stopping.
  write_branch_tree(results, model, result);
  report_bad_model(message, results);
  return kExitBadModel;
}

}  // namespace

int run_intmex(int argc, char** argv) {
  return run_intmex_with_node_limit(argc, argv, kNodeLimit);
}

// Each step before the search can end the run early with its own exit status. From the search on,
// the outcome alone decides what is written and returned.
int run_intmex_with_node_limit(int argc, char** argv, int node_limit) {
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(argc, argv, kTabmex2Frame, kIntmexHelp, model, results, exit_status))
    return exit_status;
  // argv[3] is read only once start_solver_run has returned true.
  const DisplaySwitch display = display_switch(argv[3]);
  // Changes the model in place, so it has to come before load_tableau and branch_and_bound, which
  // both work from this model.
  set_working_objective(model);

  TableauProblem problem;
  // An empty refusal means that the problem is loaded; otherwise the run ends here, before the
  // model is echoed or a tableau reported.
  if (const auto refusal = refusal_message(load_tableau(model, LpMethod::kTwoPhase, problem))) {
    report_bad_model(*refusal, results);
    return kExitBadModel;
  }
  echo_integer_model(model, results,
                     "\n* Branch and Bound Method (2 Phase Tableau Simplex, Dual Simplex) *\n");
  // Both observers write to the same results while the search runs, so their output precedes the
  // tree and the final report.
  TableauReport steps(results, display, problem);
  BranchReport nodes(results, display, model, problem);
  const BranchResult result = branch_and_bound(model, problem, &steps, &nodes, node_limit);

  // Cases that break count as finished runs, even when no solution exists; those that return give
  // kExitBadModel.
  switch (result.outcome) {
    case BranchOutcome::kOptimal:
      write_branch_tree(results, model, result);
      write_integer_report(results, model, problem, result);
      break;
    case BranchOutcome::kIntegerInfeasible:
      write_branch_tree(results, model, result);
      write_branch_failure(results, result);
      break;
    // The relaxation alone settled the run, so the failure is written without a tree.
    case BranchOutcome::kRelaxationInfeasible:
    case BranchOutcome::kRelaxationUnbounded:
      write_branch_failure(results, result);
      break;
    case BranchOutcome::kRelaxationFailed:
      // A null pointer and an empty text both mean that no uncertified result was noted, which
      // leaves the pass limit as the reason.
      if (problem.uncertified != nullptr && *problem.uncertified != '\0') {
        report_uncertified(result.relaxation.passes(), problem.uncertified, results);
      } else {
        report_pass_limit(result.relaxation.passes(), results);
      }
      return kExitBadModel;
    case BranchOutcome::kNodeLimit:
      // Reports the limit passed in, which may differ from kNodeLimit.
      return stop_search(model, result, results,
                         "\n   * branch and bound stopped after " + std::to_string(node_limit) +
                             " nodes without proving an integer optimum *");
    case BranchOutcome::kTreeTooLarge:
      return stop_search(model, result, results,
                         "\n   * branch and bound stopped at depth " +
                             std::to_string(result.depth) +
                             ": the tableaux of the open nodes would not fit in memory *");
    case BranchOutcome::kBoundNotMet:
      return stop_search(model, result, results,
                         "\n   * branch and bound stopped at depth " +
                             std::to_string(result.depth) +
                             ": a node's optimum does not meet the bound of its branch *");
    case BranchOutcome::kDualStopped:
      // The node named is one past those recorded: with 4 entries in result.nodes the message says
      // node 5.
      return stop_search(model, result, results,
                         "\n   * the dual simplex method stopped after " +
                             std::to_string(kDualPivotLimit) + " pivots at node " +
                             std::to_string(result.nodes.size() + 1) +
                             ": rounding errors keep it from making progress *");
  }
  results.close();
  return kExitFinished;
}
