// The node displays, the tree table and the integer solution report.
#include "branch_report.h"

#include <string>
#include <vector>

#include "solution_report.h"

namespace {

// The columns a node display shows: every one but the artificial columns,
// as phase 2 of the two-phase method shows them.
std::vector<int> shown_columns(const TableauProblem& problem, const NodeTableau& tableau) {
  // Holds tableau column numbers in ascending order, so display position p stands for column
  // columns[p - 1]; the headings and the rows both go through this list.
  std::vector<int> columns;
  for (int j = 1; j <= tableau.columns; ++j) {
    // The artificial flags are looked up only for working columns. With 6 working columns, column
    // 7 is the slack of the first branching row and is always shown.
    if (j <= problem.column_count && problem.is_artificial[j]) continue;
    columns.push_back(j);
  }
  return columns;
}

// "G  2" for a constraint row, "B  1" for branching row m+1.
std::string row_label(const TableauProblem& problem, int i) {
  char label[16];
  if (i <= problem.m) {
    std::snprintf(label, sizeof label, "G %2d", i);
  } else {
    // Branching rows are counted from 1 after the m constraint rows: with m = 3, row 5 is labelled
    // "B  2".
    std::snprintf(label, sizeof label, "B %2d", i - problem.m);
  }
  return label;
}

// Row 0 (negated for a min objective) and every constraint and branching
// row, ten entries to a line, as the tableau displays write them.
void print_node_rows(Report& out, const TableauProblem& problem, const NodeTableau& tableau) {
  const std::vector<int> columns = shown_columns(problem, tableau);
  const int count = static_cast<int>(columns.size());
  // Row 0 is stored in maximisation form, so for a min objective the whole row is turned back,
  // reduced costs as well as value: a stored -12 is shown as 12. The rows below it are printed as
  // stored.
  const double sign = problem.objective_kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  out.text("     Z    ");
  for (int p = 1; p <= count; ++p) {
    out.wrap(p);
    out.num(" %11.4f", sign * tableau.row(0)[columns[p - 1]]);
  }
  // The right-hand side counts as entry count + 1, so it takes part in the line breaking like one
  // more column.
  out.wrap(count + 1, true);
  out.num(" %11.4f\n\n", sign * tableau.row(0)[0]);
  for (int i = 1; i <= tableau.rows; ++i) {
    out.printf("     %s ", row_label(problem, i).c_str());
    for (int p = 1; p <= count; ++p) {
      out.wrap(p);
      out.num(" %11.4f", tableau.row(i)[columns[p - 1]]);
    }
    out.wrap(count + 1, true);
    out.num(" %11.4f\n", tableau.row(i)[0]);
  }
  out.text("\n");
}

const char* verdict_text(NodeVerdict verdict) {
  switch (verdict) {
    case NodeVerdict::kBranched:
      return "branched";
    case NodeVerdict::kInfeasible:
      return "infeasible";
    case NodeVerdict::kPrunedByBound:
      return "pruned by bound";
    case NodeVerdict::kNewIncumbent:
      return "integer, incumbent";
    case NodeVerdict::kIntegerNotBetter:
      return "integer, not better";
  }
  return "";
}

// A value in "%13.4f", or "-" in the same width when there is none.
void value_or_dash(Report& out, bool has, double value) {
  if (has) {
    out.num(" %13.4f", value);
  } else {
    out.text("             -");
  }
}

}  // namespace

// Called for child nodes only, since the search takes the root straight from the relaxation. The
// column headings are written here once; the pivot displays that follow have none and rely on a
// pivot changing neither the number nor the order of the columns.
void BranchReport::on_node_start(int node, int parent, const Branch& branch,
                                 const NodeTableau& tableau) {
  if (display_ != DisplaySwitch::kSteps) return;
  out_.printf("\n\n   node %d : %s added to the optimal tableau of node %d\n", node,
              branch_text(model_, branch).c_str(), parent);
  const std::vector<int> columns = shown_columns(problem_, tableau);
  const int count = static_cast<int>(columns.size());
  out_.text("\n   tableau form :\n");
  for (int p = 1; p <= count; ++p) {
    out_.wrap(p, true);
    // Six blanks and a six-character name make 12 characters, the width of one " %11.4f" entry in
    // the rows beneath.
    out_.printf("      %-6s", node_column_name(problem_, columns[p - 1]).c_str());
  }
  out_.wrap(count + 1, true);
  out_.text("      RHS\n\n");
  print_node_rows(out_, problem_, tableau);
}

// The tableau arrives already pivoted, so its basis names the entering column for this row; the
// column that left can only be known from the argument.
void BranchReport::on_dual_pivot(int pivot, int leaving_row, int leaving_column,
                                 int entering_column, const NodeTableau& tableau) {
  if (display_ != DisplaySwitch::kSteps) return;
  out_.printf("\n   dual simplex tableau : %d   (row %s: %s leaves, %s enters)\n\n", pivot,
              row_label(problem_, leaving_row).c_str(),
              node_column_name(problem_, leaving_column).c_str(),
              node_column_name(problem_, entering_column).c_str());
  print_node_rows(out_, problem_, tableau);
}

void BranchReport::on_node_end(const NodeRecord& record) {
  // Node 1 is the relaxation, which no dual simplex run has touched. For other nodes only
  // infeasibility is told here; the remaining verdicts appear in the tree table.
  if (display_ != DisplaySwitch::kSteps || record.number == 1) return;
  if (record.verdict == NodeVerdict::kInfeasible) {
    out_.printf("   node %d : no dual simplex pivot is possible, so the node is infeasible\n",
                record.number);
  }
}

// Nodes are listed in the order they were solved, so a parent stands above its children. An up
// child can come long after its parent, because the down child's whole subtree is solved first.
void write_branch_tree(Report& out, const LpModel& model, const BranchResult& result) {
  out.text("\n\n   * branch and bound *\n");
  out.text(
      "\n   depth first; a fractional node branches on the integer variable farthest"
      "\n   from an integer (the lowest-numbered on ties), the branch x <= floor first;"
      "\n   a node is pruned when infeasible, when its LP value is not better than the"
      "\n   incumbent, or when its solution is integer\n");
  out.text(
      "\n   node parent  branch added          LP value  variable       value  verdict"
      "                  incumbent         bound\n");
  for (const NodeRecord& node : result.nodes) {
    // The root carries a default branch on variable 0, which is no model variable, so its text
    // must not be built.
    const std::string added =
        node.parent == 0 ? std::string("(relaxation)") : branch_text(model, node.branch);
    out.printf("  %5d %6d  %-16s", node.number, node.parent, added.c_str());
    value_or_dash(out, node.feasible, node.value);
    // A node pruned by bound also has this set: it names the fractional variable found there,
    // though no children were made.
    if (node.branch_on != 0) {
      out.printf("  %-8s", model.var_name[node.branch_on].c_str());
      out.num(" %11.4f", node.branch_value);
    } else {
      out.text("  -                   ");
    }
    out.printf("  %-20s", verdict_text(node.verdict));
    // Incumbent and bound are as they stood after this node and already in the model's sense, so
    // no sign is applied.
    value_or_dash(out, node.has_incumbent, node.incumbent);
    value_or_dash(out, node.has_bound, node.bound);
    out.text("\n");
  }
}

// Needs a result that holds an incumbent, as kOptimal guarantees. Without one the best tableau has
// no cells, and reading its row 0 would go out of bounds.
void write_integer_report(Report& out, const LpModel& model, const TableauProblem& problem,
                          const BranchResult& result) {
  const NodeTableau& best = result.best;
  out.text("\n\n   no. of iterations :\n");
  out.printf("             phase 1 : %d\n", result.relaxation.phase_one);
  out.printf("             phase 2 : %d\n", result.relaxation.phase_two);
  out.printf("        dual simplex : %d\n", result.dual_pivots);
  out.printf("   no. of nodes : %d\n", static_cast<int>(result.nodes.size()));
  out.printf("\n   * integer optimum : node %d *\n", result.best_node);
  const double z = best.row(0)[0];
  write_optimal_solution(
      out, problem.n,
      [&](int j, double& value, double& reduced_cost) -> const std::string& {
        value = variable_value(problem, best, j);
        // A free variable counts as basic when its mirror column is, so its reduced cost is then
        // an exact 0. Other entries are passed on in maximisation form for both senses; only the
        // objective value is turned back.
        reduced_cost = variable_basic(problem, best, j) ? 0.0 : best.row(0)[j];
        return model.var_name[j];
      },
      problem.objective_kind == ObjectiveSense::kMaximise ? z : -z);
  write_row_information(
      out, problem.m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        node_row_information(problem, best, i, activity, slack, rhs, dual_price);
      });
  // The branching rows of the node: the bound's variable, its distance from
  // the bound and the bound's shadow price.
  for (size_t k = 0; k < result.best_branches.size(); ++k) {
    const Branch& branch = result.best_branches[k];
    const double x = variable_value(problem, best, branch.variable);
    // The slack columns of the branching rows follow the working columns in row order: with 6
    // working columns, the third row (k = 2) has its slack in column 9.
    const double shadow = best.row(0)[problem.column_count + 1 + static_cast<int>(k)];
    out.printf("    B %2d   ", static_cast<int>(k) + 1);
    out.num("%13.4f", x);
    // Measured towards the allowed side, so it is nonnegative up to rounding: x = 2 under x <= 4
    // gives 2, and x = 5 under x >= 3 also gives 2.
    out.num(" %13.4f", branch.up ? x - branch.bound : branch.bound - x);
    out.num(" %13.4f", branch.bound);
    // An up branch is stored as -x + s = -bound, so its row-0 entry prices a rise of -bound.
    // Negated, it prices a rise of the bound itself, in maximisation form: an entry of 2.5 on x >=
    // 3 is printed as -2.5.
    out.num(" %13.4f", branch.up ? -shadow : shadow);
    out.printf("   %s\n", branch_text(model, branch).c_str());
  }
  out.printf(
      "\n   reduced costs and dual prices are those of the LP of node %d, its branching\n"
      "   rows (B) included\n",
      result.best_node);
}

void write_branch_failure(Report& out, const BranchResult& result) {
  switch (result.outcome) {
    case BranchOutcome::kIntegerInfeasible:
      out.text("\n   * infeasible integer problem : no node has an integer solution *\n");
      return;
    case BranchOutcome::kRelaxationUnbounded:
      out.text("   the LP relaxation is unbounded, so branch and bound is not started\n");
      return;
    // These outcomes write nothing here. They are listed instead of using a default, so that a
    // compiler can warn when a new outcome is not handled.
    case BranchOutcome::kOptimal:
    case BranchOutcome::kRelaxationInfeasible:
    case BranchOutcome::kNodeLimit:
    case BranchOutcome::kRelaxationFailed:
    case BranchOutcome::kBoundNotMet:
    case BranchOutcome::kDualStopped:
    case BranchOutcome::kTreeTooLarge:
      return;
  }
}
