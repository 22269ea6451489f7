// Branch and bound on the full tableau, and the dual simplex method that
// re-optimises a node after its branching row has been added.
#include "branch_and_bound.h"

#include <cmath>
#include <cstdio>

#include "simplex_constants.h"
#include "table_size.h"

namespace {

// A basic value below minus this, relative to the size of the terms the
// value is the sum of (at least 1), makes its row leave in the dual simplex
// method.
constexpr double kDualFeasibilityTolerance = 1e-9;
// A pivot entry this small (relative to its row's largest) is taken for 0.
constexpr double kDualPivotTolerance = 1e-9;

// The optimal tableau of the relaxation as a node tableau: every row whole
// (full_tableau_row), row 0 priced afresh in maximisation form.
NodeTableau root_tableau(TableauProblem& problem) {
  price_optimal_tableau(problem);
  NodeTableau tableau;
  tableau.rows = problem.m;
  tableau.columns = problem.column_count;
  tableau.cells.assign(static_cast<size_t>(tableau.rows + 1) * (tableau.columns + 1), 0.0);
  tableau.basis.assign(tableau.rows + 1, 0);
  std::vector<double> row;
  for (int i = 0; i <= problem.m; ++i) {
    full_tableau_row(problem, i, row);
    for (int j = 0; j <= tableau.columns; ++j) tableau.row(i)[j] = row[j];
    if (i > 0) tableau.basis[i] = problem.basis[i];
  }
  return tableau;
}

// The coefficients of model variable j over the working columns: 1 on its
// column, -1 on its mirror column.
std::vector<double> variable_expression(const TableauProblem& problem, int columns, int j) {
  std::vector<double> e(columns + 1, 0.0);
  e[j] = 1.0;
  for (int f = 1; f <= problem.u; ++f) {
    if (problem.unrestricted[f] == j) e[problem.n + f] = -1.0;
  }
  return e;
}

// The parent's tableau with the row of `branch` added: the variable written
// through the parent's rows in its nonbasic columns (x = value + sum d_k x_k
// over the nonbasic columns k), then x + s = bound for a down branch and
// -x + s = -bound for an up branch, s the new row's slack column.
NodeTableau add_branch_row(const TableauProblem& problem, const NodeTableau& parent,
                           const Branch& branch) {
  NodeTableau child;
  child.rows = parent.rows + 1;
  child.columns = parent.columns + 1;
  child.cells.assign(static_cast<size_t>(child.rows + 1) * (child.columns + 1), 0.0);
  for (int i = 0; i <= parent.rows; ++i) {
    for (int j = 0; j <= parent.columns; ++j) child.row(i)[j] = parent.row(i)[j];
  }
  child.basis = parent.basis;
  child.basis.push_back(child.columns);

  const std::vector<double> e = variable_expression(problem, parent.columns, branch.variable);
  std::vector<double> d(e);  // d[0]: the variable's value at the parent's solution
  d[0] = 0.0;
  for (int r = 1; r <= parent.rows; ++r) {
    const double weight = e[parent.basis[r]];
    if (weight == 0.0) continue;
    const double* row = parent.row(r);
    d[0] += weight * row[0];
    for (int k = 1; k <= parent.columns; ++k) d[k] -= weight * row[k];
  }
  double* added = child.row(child.rows);
  const double sign = branch.up ? -1.0 : 1.0;
  for (int k = 1; k <= parent.columns; ++k) {
    added[k] = std::fabs(d[k]) <= kCancellationTolerance ? 0.0 : sign * d[k];
  }
  added[child.columns] = 1.0;
  added[0] = branch.up ? d[0] - branch.bound : branch.bound - d[0];
  return child;
}

// Makes column `entering` basic in row `r`: the row divided by its entry,
// then eliminated from every other row, row 0 included.
void pivot_node(NodeTableau& tableau, int r, int entering) {
  const int columns = tableau.columns;
  double* pivot_row = tableau.row(r);
  const double pivot = pivot_row[entering];
  for (int j = 0; j <= columns; ++j) pivot_row[j] /= pivot;
  pivot_row[entering] = 1.0;
  for (int i = 0; i <= tableau.rows; ++i) {
    if (i == r) continue;
    double* row = tableau.row(i);
    const double factor = row[entering];
    if (factor == 0.0) continue;
    for (int j = 0; j <= columns; ++j) {
      if (pivot_row[j] == 0.0) continue;
      const double before = row[j];
      const double after = before - factor * pivot_row[j];
      row[j] = std::fabs(after) <= kCancellationTolerance * std::fabs(before) ? 0.0 : after;
    }
    row[entering] = 0.0;
  }
  tableau.basis[r] = entering;
}

// The size of the terms whose sum is the basic value of row i, the rows past
// m being those of `branches`: 1 plus the sum over the starting rows k (the
// constraint rows, then the branching rows) of |row i's entry in row k's
// starting column| x |row k's right-hand side|. Row i's value is that sum
// with the signs kept, so its rounding is of this size, whatever the values
// of the other rows.
double value_size(const TableauProblem& problem, const NodeTableau& tableau,
                  const std::vector<Branch>& branches, int i) {
  const double* row = tableau.row(i);
  double size = 1.0;
  for (int k = 1; k <= problem.m; ++k) {
    size += std::fabs(row[problem.initial_basis[k]]) * std::fabs(as_read(problem, k, 0));
  }
  for (size_t k = 0; k < branches.size(); ++k) {
    size += std::fabs(row[problem.column_count + 1 + k]) * std::fabs(branches[k].bound);
  }
  return size;
}

// Choose the leaving row of the dual simplex method: the row whose basic
// value lies farthest outside its bounds (the lowest row on ties) among
// those outside by more than the tolerance times their own value_size; 0
// when there is none. A basic value must be nonnegative, and that of an
// artificial column (basic at 0 in a redundant or degenerate row of the
// relaxation) must stay 0: `direction` is -1 for an artificial column above
// 0, which leaves to 0, else 1. A branching row 0.5 short of its bound
// leaves even beside a slack of 1e16 in another row.
int choose_leaving_row(const TableauProblem& problem, const NodeTableau& tableau,
                       const std::vector<Branch>& branches, double& direction) {
  int leaving = 0;
  double farthest = 0.0;
  direction = 1.0;
  for (int i = 1; i <= tableau.rows; ++i) {
    const double value = tableau.row(i)[0];
    const int column = tableau.basis[i];
    const bool artificial = column <= problem.column_count && problem.is_artificial[column];
    const double outside = artificial ? std::fabs(value) : -value;
    if (outside <= farthest) continue;
    if (outside > kDualFeasibilityTolerance * value_size(problem, tableau, branches, i)) {
      farthest = outside;
      leaving = i;
      direction = value < 0.0 ? 1.0 : -1.0;
    }
  }
  return leaving;
}

// The dual ratio test on row r, its entries times `direction` (see
// choose_leaving_row): among the columns with a negative such entry
// (artificial columns never enter), the least reduced cost / |entry| (the
// lowest column on ties); 0 when there is none, so the node is infeasible.
int choose_entering_column(const TableauProblem& problem, const NodeTableau& tableau, int r,
                           double direction) {
  const double* row = tableau.row(r);
  const double* cost = tableau.row(0);
  double largest = 0.0;
  for (int k = 1; k <= tableau.columns; ++k) largest = std::fmax(largest, std::fabs(row[k]));
  int entering = 0;
  double best = kRatioStart;
  for (int k = 1; k <= tableau.columns; ++k) {
    if (k <= problem.column_count && problem.is_artificial[k]) continue;
    const double entry = direction * row[k];
    if (entry >= -kDualPivotTolerance * largest) continue;
    const double ratio = std::fmax(cost[k], 0.0) / -entry;
    if (ratio < best - kCancellationTolerance * std::fmax(1.0, best)) {
      best = ratio;
      entering = k;
    }
  }
  return entering;
}

enum class DualEnd { kOptimal, kInfeasible, kStopped };

// The dual simplex method from a dual feasible tableau whose rows past m are
// the rows of `branches`: pivots until every basic value is nonnegative (an
// artificial column's 0), or a row shows that none can be.
DualEnd dual_simplex(const TableauProblem& problem, NodeTableau& tableau,
                     const std::vector<Branch>& branches, int& pivots, BranchObserver* observer) {
  for (;;) {
    double direction = 1.0;
    const int r = choose_leaving_row(problem, tableau, branches, direction);
    if (r == 0) return DualEnd::kOptimal;
    const int entering = choose_entering_column(problem, tableau, r, direction);
    if (entering == 0) return DualEnd::kInfeasible;
    if (pivots >= kDualPivotLimit) return DualEnd::kStopped;
    const int leaving_column = tableau.basis[r];
    pivot_node(tableau, r, entering);
    ++pivots;
    if (observer != nullptr) observer->on_dual_pivot(pivots, r, leaving_column, entering, tableau);
  }
}

// The integer variable to branch on: the one whose value is farthest from an
// integer (the lowest-numbered on ties); 0 when every one is integer.
int choose_branch_variable(const LpModel& model, const TableauProblem& problem,
                           const NodeTableau& tableau, double& value) {
  int chosen = 0;
  double farthest = kIntegralityTolerance;
  for (int j = 1; j <= model.var_count; ++j) {
    if (!is_integer_variable(model, j)) continue;
    const double x = variable_value(problem, tableau, j);
    const double fraction = x - std::floor(x);
    const double distance = std::fmin(fraction, 1.0 - fraction);
    if (distance > farthest + kCancellationTolerance) {
      farthest = distance;
      chosen = j;
      value = x;
    }
  }
  return chosen;
}

// A node still to be solved: its parent's optimal tableau and its bound.
struct OpenNode {
  int parent = 0;
  double parent_value = 0.0;  // maximisation form
  Branch branch;
  std::shared_ptr<const NodeTableau> parent_tableau;
  std::vector<Branch> branches;  // the branching rows of the parent, in order
};

}  // namespace

std::string branch_text(const LpModel& model, const Branch& branch) {
  char bound[64];
  std::snprintf(bound, sizeof bound, "%.0f", branch.bound);
  return model.var_name[branch.variable] + (branch.up ? " >= " : " <= ") + bound;
}

double variable_value(const TableauProblem& problem, const NodeTableau& tableau, int j) {
  double value = 0.0;
  for (int r = 1; r <= tableau.rows; ++r) {
    const int column = tableau.basis[r];
    if (column == j) value += tableau.row(r)[0];
    if (column > problem.n && column <= problem.nx && problem.unrestricted[column - problem.n] == j)
      value -= tableau.row(r)[0];
  }
  return value;
}

bool variable_basic(const TableauProblem& problem, const NodeTableau& tableau, int j) {
  for (int r = 1; r <= tableau.rows; ++r) {
    const int column = tableau.basis[r];
    if (column == j) return true;
    if (column > problem.n && column <= problem.nx && problem.unrestricted[column - problem.n] == j)
      return true;
  }
  return false;
}

std::string node_column_name(const TableauProblem& problem, int j) {
  if (j <= problem.column_count) return problem.var_name[j];
  return "SB" + std::to_string(j - problem.column_count);
}

void node_row_information(const TableauProblem& problem, const NodeTableau& tableau, int i,
                          double& activity, double& slack, double& rhs, double& dual_price) {
  activity = 0.0;
  slack = 0.0;
  for (int r = 1; r <= tableau.rows; ++r) {
    const int column = tableau.basis[r];
    if (column > problem.column_count) continue;  // a branching row's slack
    const double term = tableau.row(r)[0];
    if (column <= problem.nx) {
      activity += as_read(problem, i, column) * term;
    } else {
      slack += added_entry(problem, i, column) * term;
    }
  }
  rhs = as_read(problem, i, 0);
  // The row-0 entry of the row's starting column plus that column's cost, on
  // the row as read (a slack or artificial column costs nothing here).
  const int c = problem.initial_basis[i];
  double cost = 0.0;
  if (c <= problem.nx) {
    cost = as_read(problem, 0, c);
    if (problem.objective_kind != ObjectiveSense::kMaximise) cost = -cost;
  }
  dual_price = tableau.row(0)[c] + cost;
  if (problem.row_negated[i]) dual_price = -dual_price;
}

BranchResult branch_and_bound(const LpModel& model, TableauProblem& problem, SolveObserver* steps,
                              BranchObserver* observer, int node_limit) {
  BranchResult result;
  result.relaxation = solve_by_tableau(problem, steps);
  switch (result.relaxation.outcome) {
    case SolveOutcome::kOptimal:
      break;
    case SolveOutcome::kInfeasible:
      result.outcome = BranchOutcome::kRelaxationInfeasible;
      return result;
    case SolveOutcome::kUnbounded:
      result.outcome = BranchOutcome::kRelaxationUnbounded;
      return result;
    case SolveOutcome::kStopped:
    case SolveOutcome::kUncertified:
      result.outcome = BranchOutcome::kRelaxationFailed;
      return result;
  }
  const bool maximise = problem.objective_kind == ObjectiveSense::kMaximise;
  auto shown = [&](double z) { return maximise ? z : -z; };

  bool has_incumbent = false;
  double incumbent = 0.0;  // maximisation form
  std::vector<OpenNode> open;
  OpenNode root;
  open.push_back(root);
  auto root_tableau_ptr = std::make_shared<const NodeTableau>(root_tableau(problem));
  bool first = true;

  while (!open.empty()) {
    if (static_cast<int>(result.nodes.size()) >= node_limit) {
      result.outcome = BranchOutcome::kNodeLimit;
      return result;
    }
    OpenNode node = std::move(open.back());
    open.pop_back();
    NodeRecord record;
    record.number = static_cast<int>(result.nodes.size()) + 1;
    record.parent = node.parent;
    record.branch = node.branch;

    NodeTableau tableau;
    std::vector<Branch> branches = node.branches;
    DualEnd end = DualEnd::kOptimal;
    if (first) {
      tableau = *root_tableau_ptr;
      first = false;
    } else {
      // Every tableau an open node waits on stays alive; the new one must fit beside them.
      const NodeTableau& parent = *node.parent_tableau;
      long long cells = static_cast<long long>(parent.rows + 2) * (parent.columns + 2);
      const NodeTableau* counted = nullptr;
      for (const OpenNode& waiting : open) {
        if (waiting.parent_tableau.get() == counted) continue;
        counted = waiting.parent_tableau.get();
        cells += static_cast<long long>(counted->cells.size());
      }
      const bool sibling_waits = !open.empty() && open.back().parent_tableau == node.parent_tableau;
      if (!sibling_waits) cells += static_cast<long long>(parent.cells.size());
      if (cells > kMaxTableCells) {
        result.outcome = BranchOutcome::kTreeTooLarge;
        result.depth = static_cast<int>(node.branches.size()) + 1;
        return result;
      }
      tableau = add_branch_row(problem, parent, node.branch);
      branches.push_back(node.branch);
      if (observer != nullptr)
        observer->on_node_start(record.number, node.parent, node.branch, tableau);
      end = dual_simplex(problem, tableau, branches, record.pivots, observer);
      result.dual_pivots += record.pivots;
      if (end == DualEnd::kStopped) {
        result.outcome = BranchOutcome::kDualStopped;
        return result;
      }
      // The branch's bound holds at the node's optimum, or the search would
      // branch on the same value again and again: stopped, never looping.
      if (end == DualEnd::kOptimal) {
        const double value = variable_value(problem, tableau, node.branch.variable);
        const double tolerance = kIntegralityTolerance * std::fmax(1.0, std::fabs(value));
        if (node.branch.up ? value < node.branch.bound - tolerance
                           : value > node.branch.bound + tolerance) {
          result.outcome = BranchOutcome::kBoundNotMet;
          result.depth = static_cast<int>(node.branches.size()) + 1;
          return result;
        }
      }
    }

    const double z = tableau.row(0)[0];
    if (end == DualEnd::kInfeasible) {
      record.verdict = NodeVerdict::kInfeasible;
    } else {
      record.feasible = true;
      record.value = shown(z);
      double value = 0.0;
      const int j = choose_branch_variable(model, problem, tableau, value);
      const bool no_better =
          has_incumbent &&
          z <= incumbent + kCancellationTolerance * std::fmax(1.0, std::fabs(incumbent));
      if (j == 0) {
        if (no_better) {
          record.verdict = NodeVerdict::kIntegerNotBetter;
        } else {
          record.verdict = NodeVerdict::kNewIncumbent;
          has_incumbent = true;
          incumbent = z;
          result.best_node = record.number;
          result.best = tableau;
          result.best_branches = branches;
        }
      } else if (no_better) {
        record.verdict = NodeVerdict::kPrunedByBound;
        record.branch_on = j;
        record.branch_value = value;
      } else {
        record.verdict = NodeVerdict::kBranched;
        record.branch_on = j;
        record.branch_value = value;
        auto shared = std::make_shared<const NodeTableau>(std::move(tableau));
        OpenNode up{record.number, z, Branch{j, true, std::floor(value) + 1.0}, shared, branches};
        OpenNode down{record.number, z, Branch{j, false, std::floor(value)}, shared, branches};
        open.push_back(std::move(up));  // solved after the down child and its subtree
        open.push_back(std::move(down));
      }
    }

    // The bound: the best of the incumbent and of the open nodes' parents.
    record.has_incumbent = has_incumbent;
    record.incumbent = shown(incumbent);
    bool any = has_incumbent;
    double bound = incumbent;
    for (const OpenNode& waiting : open) {
      if (!any || waiting.parent_value > bound) bound = waiting.parent_value;
      any = true;
    }
    record.has_bound = any;
    record.bound = any ? shown(bound) : 0.0;
    result.nodes.push_back(record);
    if (observer != nullptr) observer->on_node_end(result.nodes.back());
  }
  result.outcome = has_incumbent ? BranchOutcome::kOptimal : BranchOutcome::kIntegerInfeasible;
  return result;
}
