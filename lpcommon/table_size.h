// How large a working table may grow, and the refusal of a model whose table would not fit.
#pragma once

#include <optional>

// Largest working table the solvers build (cells of 8 bytes).
constexpr long long kMaxTableCells = 1LL << 26;

// True when a working table of rows x columns stays within kMaxTableCells.
bool table_fits(long long rows, long long columns);

// A working table too large to build, as a refusal to load a model.
struct TooLarge {
  long long rows = 0;
  long long columns = 0;
};

// The refusal of a table of rows x columns, none when it fits.
std::optional<TooLarge> table_refusal(long long rows, long long columns);
