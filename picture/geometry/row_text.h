// The rows' texts and tests the plane's and the solid's geometry share: a
// row's label, a coefficient as shown, an equation, a row without variables.
#pragma once

#include <string>

// "G  1": the label of model row `row`.
std::string geometry_row_label(int row);
// A coefficient or right-hand side: four decimals at most, trailing zeros dropped, never "-0".
std::string geometry_number(double value);
// "2x1 - x2 = 4": values[j] names[j] for j < count, terms showing 0 dropped,
// coefficients 1 left out, then " = " and rhs ("0 = rhs" when every term drops).
std::string linear_equation_text(const double* values, const std::string* names, int count,
                                 double rhs);
// Whether 0 `relation` rhs holds, within a tolerance relative to rhs.
bool constant_row_holds(char relation, double rhs);
