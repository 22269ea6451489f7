// Helpers the teaching tests share: fractions, models from text and a method's exact replay.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "exact_replay.h"
#include "model_reader.h"
#include "recorded_solve.h"
#include "solution_method.h"

// The fraction written `text` ("-3/2").
inline mpq_class q(const char* text) { return mpq_class(text); }

// The model of `text` in the model file format; a failed expectation when it does not read.
inline LpModel model_of_text(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  return model;
}

// `model` solved by `method` and replayed in fractions.
inline ExactReplay replay_of(const LpModel& model, SolutionMethod method) {
  RecordedSolve recorded;
  MethodEnd end;
  EXPECT_FALSE(record_solve(model, *simplex_method(method), recorded, end).has_value());
  return replay_exactly(model, recorded);
}
