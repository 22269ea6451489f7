/*
 * Converts models between the formats by way of one common form, ExchangeModel. read_any fills it
 * from a text, write_any turns it into a text, and convert_model runs the two in turn, giving a
 * model without a title one in between. import_model and export_model_text are convert_model with
 * one end fixed to the model file format; export_model starts from an LpModel in memory and skips
 * the reading. Failures come back as an ExchangeError, and a result's ok is set only once its text
 * has been written. Nothing is kept between calls.
 */
#include "model_exchange.h"

#include "exchange_formats.h"
#include "exchange_text.h"
#include "model_reader.h"

// Ignores case. On false, format is left as it was.
bool format_from_name(const std::string& name, ModelFormat& format) {
  const std::string word = lower_case(name);
  if (word == "lpx") {
    format = ModelFormat::kLpx;
  } else if (word == "lp") {
    format = ModelFormat::kCplexLp;
  } else if (word == "mps") {
    format = ModelFormat::kFreeMps;
  } else if (word == "fixed-mps") {
    format = ModelFormat::kFixedMps;
  } else {
    return false;
  }
  return true;
}

bool format_from_path(const std::string& path, ModelFormat& format) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory: "runs.d/model" has no ending. "model."
  // gets past this test with an empty ending, which format_from_name refuses.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return format_from_name(path.substr(dot + 1), format);
}

const char* format_file_word(ModelFormat format) {
  switch (format) {
    case ModelFormat::kLpx:
      return "model file";
    case ModelFormat::kCplexLp:
      return "LP file";
    case ModelFormat::kFreeMps:
    case ModelFormat::kFixedMps:
      break;
  }
  return "MPS file";
}

// LpModel counts variables, rows and objectives from 1, while ExchangeModel counts from 0, hence
// each "- 1". In the matrix, column 0 holds the right-hand side, and the objectives follow the m
// constraints, so objective k is row m + k.
ExchangeModel exchange_model_from_lpx(const LpModel& lpx) {
  ExchangeModel model;
  model.title = lpx.title;
  const int n = lpx.var_count;
  const int m = lpx.constraint_count;
  for (int j = 1; j <= n; ++j) {
    ExchangeColumn column;
    column.name = lpx.var_name[j];
    model.columns.push_back(column);
  }
  for (int f = 1; f <= lpx.unrestricted_count; ++f) {
    // The columns must exist before this loop: unrestricted variable 3 changes columns[2].
    model.columns[lpx.unrestricted[f] - 1].lower = -kInfinity;
  }
  for (int f = 1; f <= lpx.integer_count; ++f) model.columns[lpx.integer[f] - 1].integer = true;
  for (int i = 1; i <= m; ++i) {
    ExchangeRow row;
    const double rhs = lpx.matrix[i][0];
    // "<" sets only the upper limit and ">" only the lower. "=" passes both tests, so a right-hand
    // side of 5 gives lower == upper == 5, which is how the writers recognise an equation.
    if (lpx.relation[i] != '>') row.upper = rhs;
    if (lpx.relation[i] != '<') row.lower = rhs;
    for (int j = 1; j <= n; ++j) {
      if (lpx.matrix[i][j] != 0.0) row.terms.emplace_back(j - 1, lpx.matrix[i][j]);
    }
    model.rows.push_back(row);
  }
  for (int k = 1; k <= lpx.objective_count; ++k) {
    ExchangeObjective objective;
    objective.name = k == 1 ? "obj" : "obj" + std::to_string(k);
    objective.maximise = lpx.objective_kind[k] == ObjectiveSense::kMaximise;
    // Costs keep their zeros, unlike row terms, because the writers look them up by column number.
    for (int j = 1; j <= n; ++j) objective.cost.push_back(lpx.matrix[m + k][j]);
    model.objectives.push_back(objective);
  }
  return model;
}

namespace {

// On false, error says why. The model file reader has an error type of its own, so its line and
// message are copied over.
bool read_any(const std::string& text, ModelFormat from, ExchangeModel& model,
              std::vector<std::string>& notes, ExchangeError& error) {
  switch (from) {
    case ModelFormat::kLpx: {
      LpModel lpx;
      ModelError model_error;
      if (read_model_text(text, lpx, model_error) != ModelRead::kRead) {
        error.line = model_error.line;
        error.message = model_error.message;
        return false;
      }
      model = exchange_model_from_lpx(lpx);
      return true;
    }
    case ModelFormat::kCplexLp:
      return read_lp_text(text, model, notes, error);
    case ModelFormat::kFreeMps:
      return read_mps_text(text, false, model, notes, error);
    case ModelFormat::kFixedMps:
      break;
  }
  return read_mps_text(text, true, model, notes, error);
}

// The source format matters only to the model file writer, which names it in its comments.
ConversionResult write_any(const ExchangeModel& model, ModelFormat source, ModelFormat to) {
  ConversionResult result;
  // The writers put a zero term on column 0 where a row or objective has no terms, so they need at
  // least one column.
  if (model.columns.empty()) {
    result.error.message = "the model has no variable, so there is nothing to write";
    return result;
  }
  switch (to) {
    case ModelFormat::kLpx:
      result.text =
          write_lpx_text(model, format_file_word(source), result.notes, result.comment_start);
      break;
    case ModelFormat::kCplexLp:
      result.text = write_lp_text(model, result.notes);
      // A start at the end of the text means that no comment part follows the model; only the
      // model file has one, after its "end".
      result.comment_start = result.text.size();
      break;
    case ModelFormat::kFreeMps:
    case ModelFormat::kFixedMps:
      result.text = write_mps_text(model, result.notes, to == ModelFormat::kFixedMps);
      result.comment_start = result.text.size();
      break;
  }
  result.ok = true;
  return result;
}

}  // namespace

ConversionResult convert_model(const std::string& text, ModelFormat from, ModelFormat to,
                               const std::string& title) {
  ExchangeModel model;
  std::vector<std::string> notes;
  ExchangeError error;
  if (!read_any(text, from, model, notes, error)) {
    ConversionResult failed;
    // Notes gathered before the reader failed are dropped; only the error is returned.
    failed.error = error;
    return failed;
  }
  if (model.title.empty()) {
    // Only the first word is kept: "my model" becomes "my". A title that is empty or begins with a
    // blank leaves nothing, and "Imported" takes its place.
    model.title = title.substr(0, title.find_first_of(" \t\r\n"));
    if (model.title.empty()) model.title = "Imported";
  }
  ConversionResult result = write_any(model, from, to);
  // The reader's notes go before the writer's, in the order the steps ran.
  if (result.ok) result.notes.insert(result.notes.begin(), notes.begin(), notes.end());
  return result;
}

ConversionResult import_model(const std::string& text, ModelFormat from, const std::string& title) {
  return convert_model(text, from, ModelFormat::kLpx, title);
}

ConversionResult export_model(const LpModel& model, ModelFormat to) {
  // Does not pass through convert_model, so an empty title stays empty here.
  return write_any(exchange_model_from_lpx(model), ModelFormat::kLpx, to);
}

ConversionResult export_model_text(const std::string& lpx_text, ModelFormat to) {
  return convert_model(lpx_text, ModelFormat::kLpx, to);
}

std::string describe_exchange_error(ModelFormat from, const ExchangeError& error) {
  std::string text = std::string("Error in ") + format_file_word(from);
  if (error.line > 0) text += ", line " + std::to_string(error.line);
  return text + ": " + error.message;
}
