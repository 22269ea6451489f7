// A solve by one of the single-objective simplex methods with its steps
// recorded for the exact replay.
#pragma once

#include <optional>
#include <string>

#include "exact_replay.h"
#include "lp_model.h"
#include "solution_method.h"

// Solves `model` (objective row 1) by `method` as its program does, every
// step handed to a SolveRecorder; `recorded` receives the steps and `end`
// how the solve ended. Returns the refusal message when the model is too
// large to solve, else none.
std::optional<std::string> record_solve(const LpModel& model, SimplexMethod method,
                                        RecordedSolve& recorded, MethodEnd& end);
