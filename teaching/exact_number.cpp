/*
 * Turns decimal numbers into exact fractions: a double is first printed as its shortest round-trip
 * text, and that text is read digit by digit into an integer scaled by a power of ten.
 */
#include "exact_number.h"

#include <charconv>
#include <cmath>
#include <cstddef>

mpq_class decimal_rational(double value) {
  if (!std::isfinite(value)) return mpq_class(0);
  char text[64];
  // to_chars writes no terminating null, so the string is built from the range that ends at
  // written.ptr.
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  mpq_class rational;
  parse_decimal(std::string(text, written.ptr), rational);
  return rational;
}

bool parse_decimal(const std::string& text, mpq_class& value) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  std::string digits;
  long scale = 0;  // digits after the decimal point
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (point) ++scale;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return false;
  long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool exponent_negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
      exponent_negative = text[at++] == '-';
    }
    if (at == text.size()) return false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      exponent = exponent * 10 + (text[at] - '0');
      // The cap keeps the accumulation within long and bounds the power of ten built below.
      if (exponent > 100000) return false;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (at != text.size()) return false;
  mpz_class numerator(digits, 10);
  // "2.50" gives digits 250 and scale 2, so power is -2 and 250/100 reduces to 5/2.
  const long power = exponent - scale;
  mpz_class ten_power;
  mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(power)));
  mpq_class result =
      power >= 0 ? mpq_class(numerator * ten_power) : mpq_class(numerator, ten_power);
  // GMP arithmetic and comparison expect lowest terms, which the two-integer constructor does not
  // produce.
  result.canonicalize();
  value = negative ? mpq_class(-result) : result;
  return true;
}
