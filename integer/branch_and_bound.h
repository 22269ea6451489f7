// Branch and bound on the full tableau: the LP relaxation by the two-phase
// tableau method, each child its parent's optimal tableau with one branching
// row more, re-optimised by the dual simplex method.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lp_model.h"
#include "solve_observer.h"
#include "tableau.h"

// A value this close to an integer counts as one.
constexpr double kIntegralityTolerance = 1e-6;
// The nodes a search may solve; a model that needs more is given up.
constexpr int kNodeLimit = 10000;
// The dual simplex pivots one node may make; more means rounding holds it in place.
constexpr int kDualPivotLimit = 10000;

// The dense tableau of one node. Row 0 is the objective in maximisation form
// (column 0 the objective value, the others the reduced costs), rows 1..m
// the model's constraint rows, rows m+1..rows the branching rows in the
// order they were added. Columns 1..N are the working columns of the
// relaxation, N+1..columns the slack columns of the branching rows (SB1,
// SB2, ... by row). Every row is stored whole, basic columns included.
struct NodeTableau {
  int rows = 0;
  int columns = 0;
  std::vector<double> cells;  // (rows + 1) x (columns + 1)
  std::vector<int> basis;     // 1..rows: the basic column of each row

  double* row(int i) { return cells.data() + static_cast<size_t>(i) * (columns + 1); }
  const double* row(int i) const { return cells.data() + static_cast<size_t>(i) * (columns + 1); }
};

// One branching bound: variable j <= bound (down) or j >= bound (up).
struct Branch {
  int variable = 0;
  bool up = false;
  double bound = 0.0;
};

// "x1 <= 2" or "x1 >= 3".
std::string branch_text(const LpModel& model, const Branch& branch);

enum class NodeVerdict {
  kBranched,          // fractional: two children made
  kInfeasible,        // the dual simplex found no feasible row choice
  kPrunedByBound,     // fractional, but its LP value is no better than the incumbent
  kNewIncumbent,      // integer and better than the incumbent
  kIntegerNotBetter,  // integer, no better than the incumbent
};

// One solved node of the tree, with the incumbent and the bound after it (in
// the model's sense).
struct NodeRecord {
  int number = 0;
  int parent = 0;  // 0 for the root
  Branch branch;   // variable 0 at the root
  bool feasible = false;
  double value = 0.0;  // the node's LP value
  int branch_on = 0;   // the variable branched on, 0 when none
  double branch_value = 0.0;
  NodeVerdict verdict = NodeVerdict::kInfeasible;
  int pivots = 0;  // dual simplex pivots of this node
  bool has_incumbent = false;
  double incumbent = 0.0;
  // The best value still possible: the incumbent's or an open node's parent's
  // (none when the incumbent is missing and no node is open).
  bool has_bound = false;
  double bound = 0.0;
};

// What the search hands to its observer: each node's starting tableau (the
// parent's optimal one with the new row) and each dual simplex pivot, then
// the node's record.
class BranchObserver {
 public:
  virtual ~BranchObserver() = default;
  // The node's tableau with its new branching row, before any pivot.
  virtual void on_node_start(int node, int parent, const Branch& branch,
                             const NodeTableau& tableau) = 0;
  // After dual pivot `pivot` (from 1) of the node: row `leaving_row` left the
  // basis (its column `leaving_column`), column `entering_column` entered.
  virtual void on_dual_pivot(int pivot, int leaving_row, int leaving_column, int entering_column,
                             const NodeTableau& tableau) = 0;
  virtual void on_node_end(const NodeRecord& record) = 0;
};

enum class BranchOutcome {
  kOptimal,               // an integer optimum was found
  kIntegerInfeasible,     // the relaxation is feasible, no integer point is
  kRelaxationInfeasible,  // the relaxation has no feasible point
  kRelaxationUnbounded,   // the relaxation is unbounded: branch and bound is not started
  kNodeLimit,             // more than kNodeLimit nodes were needed
  kRelaxationFailed,      // the relaxation's solve stopped or was not certified
  kDualStopped,           // a node's dual simplex made no progress
  kTreeTooLarge,          // the tableaux of the open nodes would exceed kMaxTableCells
  kBoundNotMet,           // a node's optimum does not meet the bound its branch added
};

struct BranchResult {
  BranchOutcome outcome = BranchOutcome::kOptimal;
  MethodEnd relaxation;  // the pivots of the relaxation's two phases
  std::vector<NodeRecord> nodes;
  int dual_pivots = 0;  // over every node
  int depth = 0;        // kTreeTooLarge: the depth of the node that did not fit
  // The node of the incumbent, its tableau and its branching rows.
  int best_node = 0;
  NodeTableau best;
  std::vector<Branch> best_branches;
};

// The search on a problem from load_tableau(model, kTwoPhase, ...): the
// relaxation's steps go to `steps`, the nodes' to `observer` (either may be
// null). Depth first; at each fractional node the integer variable whose
// value is farthest from an integer is branched on (the lowest-numbered one
// on ties), and the child with x <= floor is solved before the one with
// x >= ceil. A node is pruned when it is infeasible, when its LP value is
// not better than the incumbent's, or when its solution is integer.
// The search stops with kNodeLimit once `node_limit` nodes are solved.
BranchResult branch_and_bound(const LpModel& model, TableauProblem& problem, SolveObserver* steps,
                              BranchObserver* observer, int node_limit = kNodeLimit);

// The value of model variable j at the basic solution of `tableau` (a free
// variable is its column less its mirror column).
double variable_value(const TableauProblem& problem, const NodeTableau& tableau, int j);

// True when variable j or its mirror column is basic in `tableau`.
bool variable_basic(const TableauProblem& problem, const NodeTableau& tableau, int j);

// The name of column j of a node tableau: a working column's name, or SBk for
// the slack of branching row m+k.
std::string node_column_name(const TableauProblem& problem, int j);

// The row information of constraint row i (1..m) at the node's solution, as
// the solution report gives it: activity with the coefficients as read, the
// row's slack or surplus in the sign of the row as read, the right-hand side
// and the dual price.
void node_row_information(const TableauProblem& problem, const NodeTableau& tableau, int i,
                          double& activity, double& slack, double& rhs, double& dual_price);
