// What the picture window shows of a model, computed before any window
// exists: the decision space with its simplex path, the objective space, and
// why a picture or the path is missing.
#pragma once

#include <optional>
#include <string>

#include "decision_polytope.h"
#include "decision_space.h"
#include "integer_picture.h"
#include "lp_model.h"
#include "objective_space.h"
#include "simplex_path.h"

struct PictureData {
  LpModel model;  // as read: a path of another method is drawn from it
  SolutionMethod method = SolutionMethod::kTableauBigM;  // whose path was asked for
  std::string title;                                     // the model's title
  std::optional<DecisionSpace> decision;                 // a model of two variables
  std::optional<DecisionPolytope> polytope;              // a model of three variables
  std::optional<SimplexPath> path;                       // the solve drawn over the decision space
  std::optional<ObjectiveSpace> objective;               // a model of two objective rows
  // An integer method's nodes or cuts over the decision space.
  std::optional<IntegerPicture> integer;
  // compute_first_picture: the model has two objective rows, and their space
  // is computed when it is first shown (compute_objective_space on `model`).
  bool objective_later = false;
  // Why the model has no picture, or no path: one reason a line; with no
  // picture at all, the refusal the user is shown.
  std::string notes;

  bool has_picture() const {
    return decision.has_value() || polytope.has_value() || objective.has_value();
  }
};

// The pictures `model` (as read) has: the decision space for two variables
// or the polytope for three, with the path of `method` when it is a
// single-objective simplex method or the integer picture (two variables) when
// it is an integer method (a note for the others), and the objective space for
// two objective rows.
// has_picture() is false when it has neither.
PictureData compute_picture(const LpModel& model, SolutionMethod method);

// compute_picture for a window that shows the decision space first: a model
// with a decision space leaves its objective space for later (objective_later),
// so that the first picture waits for no bicriteria run.
PictureData compute_first_picture(const LpModel& model, SolutionMethod method);
