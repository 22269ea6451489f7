// The LaTeX handout of an exactly replayed solve: every table with the
// entering column, leaving row and pivot element marked, its ratio column,
// basic solution and Z, for plain pdflatex (the article class and amsmath, both in
// the base distribution).
#pragma once

#include <string>

#include "exact_replay.h"
#include "lp_model.h"

// How the handout shows its numbers: exact fractions, or decimals with four places.
enum class HandoutNumbers { kFractions, kDecimals };

// What the handout shows and how.
struct HandoutOptions {
  HandoutNumbers numbers = HandoutNumbers::kFractions;
  bool every_step = true;     // every table; otherwise only the last of each phase
  bool revised_view = false;  // basis inverse, prices and entering column instead of the tableau
  std::string method_name;    // e.g. "Two Phase Tableau Simplex method"
};

// The whole document, each line ended by "\n".
std::string latex_handout(const LpModel& model, const ExactReplay& replay,
                          const HandoutOptions& options);

// A number as LaTeX math: "3", "-\frac{1}{3}", or "0.3333" with decimals.
std::string latex_number(const mpq_class& value, HandoutNumbers numbers);

// Text with LaTeX's special characters escaped, for text mode.
std::string latex_text(const std::string& text);
