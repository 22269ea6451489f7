// The steps of branch and bound and of Gomory's cuts over a two-variable model, as data.
#include "integer_picture.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "branch_and_bound.h"
#include "cutting_plane.h"
#include "solver_frame.h"
#include "tableau.h"

namespace {

// "3.75", "-2", "0.3333": four decimals at most, trailing zeros dropped, never "-0".
std::string short_number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  // The four fixed decimals guarantee a point, which protects the zeros of a whole number: 100
  // prints as "100.0000", loses zeros up to "100." and then the point. A tiny negative such as
  // -0.00001 goes from "-0.0000" to "-0." to "-0", which the last line turns into "0".
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string point_text(Point2 p) {
  return "(" + short_number(p.x) + ", " + short_number(p.y) + ")";
}

// The axis of model variable j in `space`: 0 for x, 1 for y.
int axis_of(const DecisionSpace& space, int j) { return j == space.x_variable ? 0 : 1; }

// Where each node's LP ended: the tableau after its last dual pivot (its
// starting tableau when it made none), the relaxation's optimum at the root.
class NodePoints : public BranchObserver {
 public:
  NodePoints(const TableauProblem& problem, const DecisionSpace& space)
      : problem_(problem), space_(space) {}

  // The starting tableau gives the point for a node that makes no pivot; each later pivot
  // overwrites it, so `at_` ends as the last one.
  void on_node_start(int, int, const Branch&, const NodeTableau& tableau) override {
    at_ = point_of(tableau);
  }
  void on_dual_pivot(int, int, int, int, const NodeTableau& tableau) override {
    at_ = point_of(tableau);
  }
  // Files the point under the node's number. The root is read from `problem_.tableau` instead, the
  // tableau of the problem that branch_and_bound was given, so `problem_` has to refer to that
  // same object.
  void on_node_end(const NodeRecord& record) override {
    if (record.number == 1) {
      const ModelPoint root = model_point(problem_, problem_.tableau);
      at_ = {root.x[space_.x_variable], root.x[space_.y_variable]};
    }
    points[record.number] = at_;
  }

  std::map<int, Point2> points;  // by node number

 private:
  Point2 point_of(const NodeTableau& tableau) const {
    return {variable_value(problem_, tableau, space_.x_variable),
            variable_value(problem_, tableau, space_.y_variable)};
  }

  // References, not copies: the problem and the space must outlive the observer.
  const TableauProblem& problem_;
  const DecisionSpace& space_;
  Point2 at_;
};

// The branching variable and its value are read only for a branched node, as in "branched on x1 =
// 3.75". The empty text after the switch is for a value outside the listed verdicts.
std::string node_verdict(const LpModel& model, const NodeRecord& record) {
  switch (record.verdict) {
    case NodeVerdict::kBranched:
      return "branched on " + model.var_name[record.branch_on] + " = " +
             short_number(record.branch_value);
    case NodeVerdict::kInfeasible:
      return "infeasible";
    case NodeVerdict::kPrunedByBound:
      return "pruned by bound";
    case NodeVerdict::kNewIncumbent:
      return "integer, new incumbent";
    case NodeVerdict::kIntegerNotBetter:
      return "integer, not better";
  }
  return "";
}

// Solves the model with a NodePoints observer attached, then turns each node record into a step. A
// refusal returns before any step is added, while a run that ends without an optimum still gives a
// tree to draw.
bool branch_pictures(const LpModel& model, const DecisionSpace& space, IntegerPicture& picture,
                     std::string& refusal) {
  TableauProblem problem;
  // A true result means the tableau could not be loaded.
  if (load_tableau(model, LpMethod::kTwoPhase, problem)) {
    refusal = "The model is too large to solve.";
    return false;
  }
  NodePoints points(problem, space);
  const BranchResult result = branch_and_bound(model, problem, nullptr, &points);
  switch (result.outcome) {
    case BranchOutcome::kOptimal:
      break;
    case BranchOutcome::kIntegerInfeasible:
      picture.outcome = "No integer point is feasible: every node was pruned.";
      break;
    case BranchOutcome::kRelaxationInfeasible:
      refusal = "The LP relaxation has no feasible point: there is no tree to draw.";
      return false;
    case BranchOutcome::kRelaxationUnbounded:
      refusal = "The LP relaxation is unbounded: branch and bound is not started.";
      return false;
    // Other endings keep the nodes solved so far, and the sentence says the search was not
    // finished.
    default:
      picture.outcome = "Branch and bound stopped before it proved an integer optimum.";
      break;
  }
  // Each node's bounds are its parent's plus its own branch. If node 2 adds x1 <= 3 and its child
  // adds x2 <= 1, the child's list is x1 <= 3, x2 <= 1. This needs parents before children in
  // `result.nodes`; a parent not yet entered would give an empty list.
  std::map<int, std::vector<AxisBound>> bounds;  // by node number
  for (const NodeRecord& record : result.nodes) {
    IntegerStep step;
    step.number = record.number;
    step.parent = record.parent;
    // A copy, because the parent's list is needed unchanged for its other child. The root looks up
    // parent 0 and gets an empty list.
    std::vector<AxisBound> own = bounds[record.parent];
    if (record.branch.variable == 0) {
      step.added = "(relaxation)";
    } else {
      step.added = branch_text(model, record.branch);
      own.push_back(
          {axis_of(space, record.branch.variable), record.branch.up, record.branch.bound});
    }
    bounds[record.number] = own;
    step.bounds = own;
    for (const AxisBound& bound : own) step.half_planes.push_back(bound_half_plane(bound));
    step.region = cut_region(space, step.half_planes);
    step.feasible = record.feasible;
    step.value = record.value;
    // An infeasible node also has a recorded point, that of its last tableau, but it is no
    // optimum, so it is left out.
    if (record.feasible) step.optimum = points.points[record.number];
    step.verdict = node_verdict(model, record);
    // Everything that was not branched on counts as pruned, a new incumbent included.
    step.pruned = record.verdict != NodeVerdict::kBranched;
    step.incumbent = record.verdict == NodeVerdict::kNewIncumbent;
    step.has_bound = record.has_bound;
    step.bound = record.bound;
    picture.steps.push_back(std::move(step));
  }
  if (result.outcome == BranchOutcome::kOptimal && result.best_node > 0) {
    // Node numbers start at 1 and steps at 0, so this lookup relies on the nodes being recorded in
    // number order without gaps.
    const IntegerStep& best = picture.steps[result.best_node - 1];
    picture.has_optimum = true;
    picture.optimum = best.optimum;
    picture.optimum_value = best.value;
    picture.outcome = "Integer optimum Z = " + short_number(best.value) + " at " +
                      point_text(best.optimum) + ", node " + std::to_string(best.number) + " of " +
                      std::to_string(result.nodes.size()) + ".";
  }
  return true;
}

// Model variable j's value in a point over the working columns 1..nx (a free
// variable is its column less its mirror column).
double point_value(const WorkingLp& lp, const std::vector<mpq_class>& point, int j) {
  // A free variable is split into two columns: with 0 in column j and 4 in its mirror column the
  // value is 0 - 4 = -4. The sum is done in exact rationals and rounded only on return.
  mpq_class value = point[j];
  for (int f = 1; f <= lp.u; ++f) {
    if (lp.unrestricted[f] == j) value -= point[lp.n + f];
  }
  return value.get_d();
}

// The cut over the model's columns as the half-plane of the picture's two
// variables; false when it is none (a free variable's two parts weighed apart).
bool cut_half_plane(const CutProblem& problem, const DecisionSpace& space,
                    const std::vector<mpq_class>& terms, Line& half_plane) {
  // Slots 1 and 2 of `a` collect the coefficients of the picture's x and y, whichever model
  // variables those are; `terms[0]` is the constant side of the inequality.
  const WorkingLp& lp = problem.lp;
  double a[3] = {0.0, 0.0, 0.0};
  for (int j = 1; j <= lp.n; ++j) a[1 + axis_of(space, j)] = terms[j].get_d();
  for (int f = 1; f <= lp.u; ++f) {
    const int j = lp.unrestricted[f];
    // With x split as p - q, weights 2 and -2 make 2x, a line in the picture. Weights 2 and -1
    // depend on p and q separately, so no half-plane in x and y stands for them. The comparison is
    // exact because the terms are rationals.
    if (terms[lp.n + f] != -terms[j]) return false;
  }
  return at_least_half_plane(a[1], a[2], terms[0].get_d(), half_plane);
}

// Runs Gomory's method once and lays out its record as one step for the relaxation and one after
// each cut. Refusals return before any step is added; reaching the cut limit or finding no integer
// point still leaves steps to draw.
bool cut_pictures(const LpModel& model, const DecisionSpace& space, IntegerPicture& picture,
                  std::string& refusal) {
  if (const auto refused = cut_refusal(model)) {
    refusal = *refused;
    return false;
  }
  const CutProblem problem = load_cut_problem(model);
  const CutResult result = cutting_plane(problem, nullptr);
  const WorkingLp& lp = problem.lp;
  switch (result.outcome) {
    case CutOutcome::kRelaxationInfeasible:
      refusal = "The LP relaxation has no feasible point: no cut is made.";
      return false;
    case CutOutcome::kRelaxationUnbounded:
      refusal = "The LP relaxation is unbounded: no cut is made.";
      return false;
    default:
      break;
  }
  auto optimum_of = [&](const std::vector<mpq_class>& point) {
    return Point2{point_value(lp, point, space.x_variable),
                  point_value(lp, point, space.y_variable)};
  };
  // The last point is read from the final tableau: a basic variable's value is in column 0 of its
  // row, and the others stay at zero. Basis columns beyond `nx` are not part of the point and are
  // skipped. Slot 0 is unused, as columns count from 1.
  std::vector<mpq_class> final_point(lp.nx + 1, mpq_class(0));
  for (int i = 1; i <= result.final.rows; ++i) {
    if (result.final.basis[i] <= lp.nx) final_point[result.final.basis[i]] = result.final.row(i)[0];
  }
  const int count = static_cast<int>(result.cuts.size());
  bool all_lines = true;
  // One step more than there are cuts: two cuts give steps 0, 1 and 2.
  for (int k = 0; k <= count; ++k) {
    IntegerStep step;
    step.number = k;
    if (k == 0) {
      step.added = "(relaxation)";
      // An infeasible relaxation was refused above, so step 0 has an optimum.
      step.feasible = true;
    } else {
      const Cut& cut = result.cuts[k - 1];
      step.added = inequality_text(problem, cut.model_terms);
      Line half_plane;
      if (cut_half_plane(problem, space, cut.model_terms, half_plane)) {
        picture.cuts.push_back(half_plane);
      } else {
        all_lines = false;
      }
      picture.cut_texts.push_back(step.added);
      step.feasible = cut.feasible;
    }
    // Copied after this step's own cut has been handled, so the region is the one left by the cuts
    // up to and including it.
    step.half_planes = picture.cuts;
    step.region = cut_region(space, step.half_planes);
    if (step.feasible) {
      // `result.cuts[k].point` is the optimum that cut k + 1 is made from, hence the optimum of
      // step k. After the last cut there is no such record, and the final tableau supplies it.
      step.optimum = optimum_of(k < count ? result.cuts[k].point : final_point);
      // The value is computed from the first objective row at the optimum, or 0 when the space has
      // none.
      step.value = space.objectives.empty() ? 0.0 : space.objectives[0].value_at(step.optimum);
    }
    // Infeasibility is tested first because such a step has no optimum to call fractional or
    // integer. With three cuts, a feasible step 1 reads "fractional: cut 2 follows"; only the last
    // step can be the optimum or stop at the limit.
    if (!step.feasible) {
      step.verdict = "infeasible: no integer point";
    } else if (k < count) {
      step.verdict = "fractional: cut " + std::to_string(k + 1) + " follows";
    } else if (result.outcome == CutOutcome::kOptimal) {
      step.verdict = "integer: the optimum";
      step.incumbent = true;
    } else {
      step.verdict = "fractional: the cut limit is reached";
    }
    picture.steps.push_back(std::move(step));
  }
  if (result.outcome == CutOutcome::kOptimal) {
    const IntegerStep& last = picture.steps.back();
    picture.has_optimum = true;
    picture.optimum = last.optimum;
    picture.optimum_value = last.value;
    picture.outcome = "Integer optimum Z = " + short_number(last.value) + " at " +
                      point_text(last.optimum) + " after " + std::to_string(count) +
                      (count == 1 ? " cut." : " cuts.");
  } else if (result.outcome == CutOutcome::kIntegerInfeasible) {
    picture.outcome = "No integer point is feasible: cut " + std::to_string(count) +
                      " leaves the LP without a feasible point.";
  } else {
    picture.outcome =
        "Gomory's cuts stopped at the cut limit of " + std::to_string(kCutLimit) + " cuts.";
  }
  // Appended after whichever ending was written above, so it must come last.
  if (!all_lines)
    picture.outcome +=
        " Cuts that weigh a free variable's two parts apart are not lines of the picture and are "
        "not drawn.";
  return true;
}

}  // namespace

bool integer_method(SolutionMethod method) {
  return method == SolutionMethod::kBranchAndBound || method == SolutionMethod::kCuttingPlane;
}

// Checks that the method applies, solves a copy of the model, and adds the integer points last
// because their box depends on the steps' optima. The first two refusals leave `picture`
// untouched; a later one leaves it reset, with no steps.
bool compute_integer_picture(const LpModel& model, SolutionMethod method,
                             const DecisionSpace& space, IntegerPicture& picture,
                             std::string& refusal) {
  if (!integer_method(method)) {
    refusal = "The integer picture is drawn for the two integer methods only.";
    return false;
  }
  if (model.integer_count == 0) {
    refusal = kNoIntegerVariables;
    return false;
  }
  // The objective is rewritten for the solvers in a copy, so the caller's model stays as read.
  LpModel working = model;
  set_working_objective(working);
  picture = IntegerPicture();
  picture.method = method;
  const bool made = method == SolutionMethod::kBranchAndBound
                        ? branch_pictures(working, space, picture, refusal)
                        : cut_pictures(working, space, picture, refusal);
  if (!made) return false;
  // If only one variable is integer, the feasible set is made of line segments rather than
  // separate points, so no points are listed.
  if (is_integer_variable(model, space.x_variable) &&
      is_integer_variable(model, space.y_variable)) {
    std::vector<Point2> extra;
    for (const IntegerStep& step : picture.steps) {
      if (step.feasible) extra.push_back(step.optimum);
    }
    // The empty list of half-planes asks for the points of the whole relaxation; which of them a
    // step has cut away is decided later, when it is drawn. The optima widen the box so that it
    // reaches every step's solution.
    picture.points = integer_points(space, {}, bounding_box(space, extra));
  }
  return true;
}
