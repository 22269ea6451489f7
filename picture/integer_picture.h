// What the integer picture shows of a two-variable model with integer
// variables, computed before any window exists: each node of branch and
// bound (or each cut of Gomory's method) with its region, its LP optimum and
// its verdict, and the integer points of the relaxation's region.
#pragma once

#include <string>
#include <vector>

#include "decision_space.h"
#include "integer_geometry.h"
#include "lp_model.h"
#include "solution_method.h"

// One step of the picture: a node of the tree, or the relaxation with the
// cuts so far.
struct IntegerStep {
  int number = 0;     // the node's number (from 1), or the cuts made so far (from 0)
  int parent = 0;     // branch and bound: the parent node, 0 for the root
  std::string added;  // "x1 <= 3", a cut's inequality, or "(relaxation)"
  // The half-planes that cut the relaxation's region down to this step's:
  // the bounds of every branch from the root, or every cut so far.
  std::vector<Line> half_planes;
  std::vector<AxisBound> bounds;  // branch and bound: those bounds, root first
  std::vector<Point2> region;     // cut_region of the half-planes
  bool feasible = false;
  double value = 0.0;      // the LP value, in the model's sense
  Point2 optimum;          // the LP optimum in the picture's coordinates, when feasible
  std::string verdict;     // "branched on x1 = 3.75", "infeasible", "pruned by bound", ...
  bool pruned = false;     // branch and bound: the node was pruned (infeasible, by bound, integer)
  bool incumbent = false;  // the node's solution became the incumbent
  bool has_bound = false;  // branch and bound: the best value still possible after the node
  double bound = 0.0;
};

struct IntegerPicture {
  SolutionMethod method = SolutionMethod::kBranchAndBound;
  std::vector<IntegerStep> steps;
  // Gomory's method: cut k as a half-plane (cuts[k - 1]) and as text; step k draws cuts 1..k.
  std::vector<Line> cuts;
  std::vector<std::string> cut_texts;
  // The integer points of the relaxation's region in the box of its corners;
  // none when there are more than kIntegerPointLimit or a variable is not integer.
  std::vector<Point2> points;
  bool has_optimum = false;  // the integer optimum, when the method found one
  Point2 optimum;
  double optimum_value = 0.0;
  std::string outcome;  // how the method ended, in a sentence
};

// Why a model without an int section has no integer picture.
inline constexpr const char* kNoIntegerVariables =
    "The integer picture is drawn for models with integer variables (an int section).";

// True when `method` is branch and bound or the cutting-plane method.
bool integer_method(SolutionMethod method);

// Runs `method` (an integer_method) on `model` (as read; two variables, at
// least one of them integer) in this process and records its steps over
// `space`, the model's decision space. Returns false with `refusal` set when
// the method does not apply (no integer variable, cutmex's conditions, a
// model too large) or its relaxation is infeasible or unbounded.
bool compute_integer_picture(const LpModel& model, SolutionMethod method,
                             const DecisionSpace& space, IntegerPicture& picture,
                             std::string& refusal);
