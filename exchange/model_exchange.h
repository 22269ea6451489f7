// Converting models between the model file format and CPLEX LP and MPS files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exchange_model.h"
#include "lp_model.h"

enum class ModelFormat {
  kLpx,       // the model file format of the solvers
  kCplexLp,   // CPLEX LP (.lp)
  kFreeMps,   // free MPS (.mps); also reads fixed files whose names hold no blanks
  kFixedMps,  // fixed MPS, fields at their columns (glpsol --mps reads it)
};

// "lpx", "lp", "mps" or "fixed-mps" (any case); false for another word.
bool format_from_name(const std::string& name, ModelFormat& format);

// The format of a file by the ending of its name: .lpx, .lp, .mps (any case).
bool format_from_path(const std::string& path, ModelFormat& format);

// "model file", "LP file", "MPS file": how messages name a file of the format.
const char* format_file_word(ModelFormat format);

// The outcome of a conversion. When `ok` is false, `error` names the line of the
// text read and nothing else is set.
struct ConversionResult {
  bool ok = false;
  std::string text;                // the model in the format asked for
  std::size_t comment_start = 0;   // where the comment lines after the model begin in `text`
                                   // (text.size() when there are none)
  std::vector<std::string> notes;  // one sentence each: what the target format could not
                                   // hold as it was and what was done instead
  ExchangeError error;
};

// Reads `text` in `from` and writes it as a model file (CR LF line ends): bounds,
// ranges and fixed variables become rows (a binary variable an integer one with
// a row x < 1), integer marks the list after "int", names are
// fitted to the grammar, and the origin of the rows and any changed names are
// listed as comment lines after "end". `title` is used when the text names no
// model (it is cut at its first blank; "Imported" when empty).
ConversionResult import_model(const std::string& text, ModelFormat from,
                              const std::string& title = "");

// Writes a model read from a model file in `to` (LP, free or fixed MPS, LF line ends).
ConversionResult export_model(const LpModel& model, ModelFormat to);

// The same for model file text; a text the model reader refuses gives its error.
ConversionResult export_model_text(const std::string& lpx_text, ModelFormat to);

// Any format to any format.
ConversionResult convert_model(const std::string& text, ModelFormat from, ModelFormat to,
                               const std::string& title = "");

// "Error in LP file, line 3: message" (without a line when the error has none).
std::string describe_exchange_error(ModelFormat from, const ExchangeError& error);
