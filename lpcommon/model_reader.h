// Reads a model file into an LpModel.
#pragma once

#include <string>

#include "lp_model.h"

// What read_model found wrong with a model file it could open.
struct ModelError {
  int line = 0;         // 1-based line of the model file
  std::string message;  // one sentence, without a line end
};

// What read_model found: a model, no file to read, or a file that is not a model.
enum class ModelRead {
  kRead,    // `model` is filled
  kNoFile,  // the file could not be opened; `model` untouched
  kBad,     // the file breaks the grammar; see `error`
  // The model is larger than the programs hold: a file larger than
  // kMaxModelFileBytes, or a matrix larger than a working table may be;
  // `error.message` says which (no line).
  kTooLarge,
};

// The largest model file the console programs read.
constexpr long long kMaxModelFileBytes = 64LL << 20;

// Reads the model file at `path`. Returns kRead and fills `model`, kNoFile when
// the file cannot be opened, kBad with `error` set when the text cannot be
// read as a model, or kTooLarge.
ModelRead read_model(const std::string& path, LpModel& model, ModelError& error);

// The bytes of a model file, whatever its format: kRead, kNoFile (it cannot be
// opened, is a folder or cannot be read to its end) or kTooLarge (larger than
// kMaxModelFileBytes, an endless device included; `error` says so).
ModelRead read_model_file(const std::string& path, std::string& text, ModelError& error);

// The same reader over text already in memory.
ModelRead read_model_text(const std::string& text, LpModel& model, ModelError& error);

// "Error in model file, line N: message" as the solvers report it.
std::string describe_model_error(const ModelError& error);
