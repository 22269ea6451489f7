// The results file's side of branch and bound: the node tableaux and dual
// pivots (display switch 1), the tree table and the integer solution report.
#pragma once

#include "branch_and_bound.h"
#include "display_switch.h"
#include "report_writer.h"

// With DisplaySwitch::kSteps: every node's tableau with its new row and the
// tableau after each dual simplex pivot; nothing otherwise.
class BranchReport : public BranchObserver {
 public:
  BranchReport(Report& out, DisplaySwitch display, const LpModel& model,
               const TableauProblem& problem)
      : out_(out), display_(display), model_(model), problem_(problem) {}
  void on_node_start(int node, int parent, const Branch& branch,
                     const NodeTableau& tableau) override;
  void on_dual_pivot(int pivot, int leaving_row, int leaving_column, int entering_column,
                     const NodeTableau& tableau) override;
  void on_node_end(const NodeRecord& record) override;

 private:
  Report& out_;
  DisplaySwitch display_;
  const LpModel& model_;
  const TableauProblem& problem_;
};

// The rules of the search and the tree, one line per node.
void write_branch_tree(Report& out, const LpModel& model, const BranchResult& result);

// The integer optimum in the solution report's layout, from the incumbent's
// node: the counts, the values and reduced costs, Z, the row information of
// the constraints and of the node's branching rows, and a note that dual
// prices and reduced costs are those of that node's LP.
void write_integer_report(Report& out, const LpModel& model, const TableauProblem& problem,
                          const BranchResult& result);

// The message of a search that did not end at an integer optimum; the
// relaxation's own messages (infeasible, unbounded) are the tableau report's.
void write_branch_failure(Report& out, const BranchResult& result);
