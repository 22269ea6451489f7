// The readers and writers behind model_exchange.h, one pair for each format.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "exchange_model.h"
#include "lp_model.h"

// Raised inside a reader to abandon a text that cannot be read.
struct ReadStop {
  ExchangeError error;
};

[[noreturn]] inline void stop_at(int line, const std::string& message) {
  throw ReadStop{{line, message}};
}

// Runs `read(fresh_model, fresh_notes)`; when it stops, sets `error` and leaves
// `model` and `notes` as they were.
template <class Read>
bool run_reader(ExchangeModel& model, std::vector<std::string>& notes, ExchangeError& error,
                Read read) {
  ExchangeModel fresh;
  std::vector<std::string> found;
  try {
    read(fresh, found);
  } catch (const ReadStop& stop) {
    error = stop.error;
    return false;
  }
  model = std::move(fresh);
  notes.insert(notes.end(), found.begin(), found.end());
  return true;
}

// Readers: fill `model` and return true, or set `error` and return false. What
// the model cannot keep (an objective constant, free rows) is dropped with a
// sentence in `notes`.
bool read_lp_text(const std::string& text, ExchangeModel& model, std::vector<std::string>& notes,
                  ExchangeError& error);
bool read_mps_text(const std::string& text, bool fixed_fields, ExchangeModel& model,
                   std::vector<std::string>& notes, ExchangeError& error);

// The model of a model file: its rows, free variables and objective rows.
ExchangeModel exchange_model_from_lpx(const LpModel& model);

// Writers. Each adds to `notes` what the format could not hold as it was.
// `comment_start` is where the comment lines after "end" begin.
std::string write_lpx_text(const ExchangeModel& model, const char* source_word,
                           std::vector<std::string>& notes, std::size_t& comment_start);
std::string write_lp_text(const ExchangeModel& model, std::vector<std::string>& notes);
// MPS is free (fields between blanks) or, with `fixed_fields`, fixed (fields at their columns,
// names of at most 8 characters, numbers of at most 12).
std::string write_mps_text(const ExchangeModel& model, std::vector<std::string>& notes,
                           bool fixed_fields = false);
