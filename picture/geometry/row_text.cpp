// The rows' texts and tests the plane's and the solid's geometry share.
#include "row_text.h"

#include <cmath>
#include <cstdio>

// Writes the label, numbers and equation of a row, and judges a row without variables. The
// equation goes by each coefficient's rounded text, not its exact value, when it drops a term or
// leaves out a 1.
std::string geometry_row_label(int row) {
  char label[16];
  std::snprintf(label, sizeof label, "G%3d", row);
  return label;
}

std::string geometry_number(double value) {
  char text[48];
  if (std::fabs(value) >= 1e7) {
    std::snprintf(text, sizeof text, "%.10g", value);
  } else {
    std::snprintf(text, sizeof text, "%.4f", value);
  }
  std::string shown = text;
  // Only zeros after a decimal point may go: 10000000 keeps its own, and 1.5e+10 would otherwise
  // turn into 1.5e+1.
  if (shown.find('.') != std::string::npos && shown.find('e') == std::string::npos) {
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
  }
  // A value such as -0.00001 prints as -0.0000 and arrives here as "-0".
  return shown == "-0" ? "0" : shown;
}

std::string linear_equation_text(const double* values, const std::string* names, int count,
                                 double rhs) {
  std::string text;
  for (int j = 0; j < count; ++j) {
    // 0.00004 shows as 0 and is dropped; 0.99999 shows as 1, so the name stands alone.
    if (geometry_number(values[j]) == "0") continue;
    const bool negative = values[j] < 0.0;
    if (text.empty()) {
      if (negative) text += "-";
    } else {
      text += negative ? " - " : " + ";
    }
    const std::string size = geometry_number(std::fabs(values[j]));
    if (size != "1") text += size;
    text += names[j];
  }
  if (text.empty()) text = "0";
  return text + " = " + geometry_number(rhs);
}

bool constant_row_holds(char relation, double rhs) {
  // With '<', a rhs of -1e-10 still holds, being within about 1e-9 of 0.
  const double tolerance = 1e-9 * (1.0 + std::fabs(rhs));
  if (relation == '<') return 0.0 <= rhs + tolerance;
  if (relation == '>') return 0.0 >= rhs - tolerance;
  return std::fabs(rhs) <= tolerance;
}
