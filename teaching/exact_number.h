// Exact rationals for the teaching displays: a model's decimal numbers as fractions.
#pragma once

#include <gmpxx.h>

#include <string>

// The rational of the shortest decimal text that reads back as `value`
// (std::to_chars' shortest round trip): 0.1 gives 1/10, not the binary
// expansion of the double. A value that is not finite gives 0.
mpq_class decimal_rational(double value);

// The rational written by decimal `text`: an optional sign, digits with an
// optional decimal point, an optional exponent ("e-07"). False, with `value`
// untouched, when the text is not such a number.
bool parse_decimal(const std::string& text, mpq_class& value);
