// The decision space, the simplex path and the objective space of a model, as data.
#include "picture_data.h"

#include <utility>

namespace {

void add_note(std::string& notes, const std::string& note) {
  if (!notes.empty()) notes += '\n';
  notes += note;
}

// The picture of `model`; with `objective_later`, a model with a decision
// space leaves its objective space for later.
PictureData picture_of(const LpModel& model, SolutionMethod method, bool objective_later) {
  PictureData picture;
  picture.model = model;
  picture.method = method;
  picture.title = model.title;
  std::string refusal;
  DecisionSpace space;
  DecisionPolytope polytope;
  // Any size but two goes to the polytope, which refuses all but three.
  const bool solid = model.var_count != 2;
  if (solid ? build_decision_polytope(model, polytope, refusal)
            : build_decision_space(model, space, refusal)) {
    if (solid) {
      picture.polytope = std::move(polytope);
    } else {
      picture.decision = std::move(space);
    }
    SimplexPath path;
    IntegerPicture integer;
    if (integer_method(method) && model.integer_count > 0 && solid) {
      add_note(picture.notes, "The integer picture is drawn for models of two variables.");
    } else if (integer_method(method) && model.integer_count > 0) {
      if (compute_integer_picture(model, method, *picture.decision, integer, refusal)) {
        picture.integer = std::move(integer);
      } else {
        add_note(picture.notes, refusal);
      }
    } else if (trace_simplex_path(model, method, path, refusal)) {
      picture.path = std::move(path);
    } else {
      add_note(picture.notes, refusal);
      if (integer_method(method)) add_note(picture.notes, kNoIntegerVariables);
    }
  } else {
    add_note(picture.notes, refusal);
  }
  if (model.objective_count == 2 && objective_later && picture.decision) {
    picture.objective_later = true;
  } else if (model.objective_count == 2) {
    ObjectiveSpace objective_space;
    if (compute_objective_space(model, objective_space, refusal)) {
      picture.objective = std::move(objective_space);
    } else {
      add_note(picture.notes, refusal);
    }
  } else if (!picture.decision && !picture.polytope) {
    add_note(picture.notes, "The objective space is drawn for models with two objective rows.");
  }
  return picture;
}

}  // namespace

PictureData compute_picture(const LpModel& model, SolutionMethod method) {
  return picture_of(model, method, false);
}

PictureData compute_first_picture(const LpModel& model, SolutionMethod method) {
  return picture_of(model, method, true);
}
