// The solution report of the single-objective methods, written from the
// values each method works out in its own way.
#pragma once

#include <string>

#include "report_writer.h"
#include "working_lp.h"

// "no. of iterations": one count, or the counts of both phases. `lead` is the
// line ends before it ("\n\n" after a tableau, "\n\n\n" after a revised state).
inline void write_iteration_count(Report& out, const char* lead, bool two_phases, int phase_one,
                                  int phase_two) {
  out.text(lead);
  if (two_phases) {
    out.text("   no. of iterations :\n");
    out.printf("             phase 1 : %d\n", phase_one);
    out.printf("             phase 2 : %d\n", phase_two);
  } else {
    out.printf("   no. of iterations : %d\n", phase_two);
  }
}

// The value and reduced cost of every model variable j = 1..n, then the
// objective value. variable(j, value, reduced_cost) returns the name.
template <class Variable>
void write_optimal_solution(Report& out, int n, Variable variable, double objective) {
  out.text("\n   * optimal solution *\n");
  out.text("\n                   value  reduced cost\n");
  for (int j = 1; j <= n; ++j) {
    double value = 0.0;
    double reduced_cost = 0.0;
    const std::string& name = variable(j, value, reduced_cost);
    out.printf("\n    %-6s", name.c_str());
    out.num(" %13.4f", value);
    out.num(" %13.4f", reduced_cost);
  }
  out.text("\n\n   * objective function *\n\n");
  out.num("    Z      %13.4f\n", objective);
}

// The iteration count and the optimal solution of a simplex method from its
// table: column 0 holds the objective value (row 0, maximisation form) and
// the basic solution. A free variable whose mirror column is basic takes
// minus its value; a nonbasic variable j shows reduced_cost(j).
template <class ReducedCost>
void write_simplex_solution(Report& out, const char* lead, const WorkingLp& lp, const Table& values,
                            int phase_one, int phase_two, ReducedCost reduced_cost) {
  write_iteration_count(out, lead, lp.method == LpMethod::kTwoPhase && lp.artificial_count > 0,
                        phase_one, phase_two);
  const ModelPoint point = model_point(lp, values);
  write_optimal_solution(
      out, lp.n,
      [&](int j, double& value, double& cost) -> const std::string& {
        value = point.x[j];
        cost = point.basic[j] ? 0.0 : reduced_cost(j);
        return lp.var_name[j];
      },
      lp.objective_kind == ObjectiveSense::kMaximise ? values[0][0] : -values[0][0]);
}

// One line per constraint i = 1..m: row(i, activity, slack, rhs, dual_price)
// fills the four values.
template <class Row>
void write_row_information(Report& out, int m, Row row) {
  out.text("\n   * row information of system constraints *\n");
  out.text("\n                  G(x)       SK(or SP)        RHS       DUAL PRICE\n");
  for (int i = 1; i <= m; ++i) {
    double activity = 0.0;
    double slack = 0.0;
    double rhs = 0.0;
    double dual_price = 0.0;
    row(i, activity, slack, rhs, dual_price);
    out.printf("    G %2d   ", i);
    out.num("%13.4f", activity);
    out.num(" %13.4f", slack);
    out.num(" %13.4f", rhs);
    out.num(" %13.4f\n", dual_price);
  }
}
