// glpsol as the geometry tests' reference: a model's rows and sign conditions
// maximised by glpsol, read back from its solution file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "decision_space.h"
#include "lp_model.h"
#include "test_support.h"

// glpsol's answer for max c . x: its status and its point, a value by column.
struct GlpkAnswer {
  std::string status;  // "optimal", "unbounded", "infeasible"
  std::vector<double> x;
  double value = 0.0;
};

// The status glpsol must give an objective row that ends as `end`: "optimal",
// "unbounded", or "infeasible" for any other end.
inline const char* glpsol_status(ObjectiveEnd end) {
  return end == ObjectiveEnd::kOptimal     ? "optimal"
         : end == ObjectiveEnd::kUnbounded ? "unbounded"
                                           : "infeasible";
}

// True when the tests were built with glpsol's path.
inline bool glpsol_available() {
#ifdef GLPSOL_PROGRAM
  return true;
#else
  return false;
#endif
}

// glpsol's answer for max c . x over the model's rows and sign conditions, in
// the model's first c.size() columns (named x, y, z in the LP file).
inline GlpkAnswer glpsol_maximise(const LpModel& model, const std::vector<double>& c) {
  GlpkAnswer answer;
  const int n = static_cast<int>(c.size());
  answer.x.assign(n, 0.0);
#ifdef GLPSOL_PROGRAM
  const std::string lp_path = test_temp_path("corner.lp");
  const std::string solution_path = test_temp_path("corner.sol");
  {
    std::ofstream lp(lp_path);
    lp.precision(17);
    const char* names[3] = {"x", "y", "z"};
    // " + a x - b y + c z" with the signs written out, as CPLEX LP format wants them.
    auto terms = [&](const double* values) {
      std::ostringstream text;
      text.precision(17);
      for (int j = 0; j < n; ++j) {
        text << (values[j] < 0 ? " - " : " + ") << std::fabs(values[j]) << " " << names[j];
      }
      return text.str();
    };
    lp << "Maximize\n obj:" << terms(c.data()) << "\nSubject To\n";
    for (int i = 1; i <= model.constraint_count; ++i) {
      const char* relation = model.relation[i] == '<'   ? "<="
                             : model.relation[i] == '>' ? ">="
                                                        : "=";
      lp << " c" << i << ":" << terms(&model.matrix[i][1]) << " " << relation << " "
         << model.matrix[i][0] << "\n";
    }
    lp << "Bounds\n";
    std::vector<bool> free(n + 1, false);
    for (int f = 1; f <= model.unrestricted_count; ++f) free[model.unrestricted[f]] = true;
    for (int j = 1; j <= n; ++j) lp << " " << names[j - 1] << (free[j] ? " free\n" : " >= 0\n");
    lp << "End\n";
  }
  std::remove(solution_path.c_str());
  const std::string command = std::string(GLPSOL_PROGRAM) + " --lp '" + lp_path +
                              "' --nopresol -w '" + solution_path + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream solution(solution_path);
  std::string line;
  while (std::getline(solution, line)) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "s") {
      std::string kind, rows, columns, primal, dual;
      words >> kind >> rows >> columns >> primal >> dual >> answer.value;
      answer.status = primal == "f" && dual == "f"   ? "optimal"
                      : primal == "f" && dual == "n" ? "unbounded"
                                                     : "infeasible";
    } else if (tag == "j") {
      int j = 0;
      std::string state;
      double value = 0.0;
      words >> j >> state >> value;
      if (j >= 1 && j <= n) answer.x[j - 1] = value;
    }
  }
  std::remove(lp_path.c_str());
  std::remove(solution_path.c_str());
#else
  (void)model;
#endif
  return answer;
}
