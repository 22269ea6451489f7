// A crowded two-variable model for the picture's tests and benchmark: tangents of a circle.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// The model text of `count` tangents of a circle about (15, 15): every row is a
// side of the region, a long path runs along its edge.
inline std::string tangent_model(int count) {
  std::string text = "Tangents\nmax 3x1 + 2x2;\ns.t.\n";
  char row[128];
  for (int i = 0; i < count; ++i) {
    const double angle = 2.0 * M_PI * (i + 0.5) / count;
    const double a = std::cos(angle);
    const double b = std::sin(angle);
    const double rhs = 15.0 * a + 15.0 * b + 10.0;
    std::snprintf(row, sizeof row, "%s%.4fx1 %s %.4fx2 < %s%.4f;\n", a < 0 ? "- " : "",
                  std::fabs(a), b < 0 ? "-" : "+", std::fabs(b), rhs < 0 ? "-" : "",
                  std::fabs(rhs));
    text += row;
  }
  return text + "end\n";
}
