// The report of wendix.
#include "wendix_report.h"

#include <cstdio>
#include <string>

namespace {

// Writes the parts of the report as fixed-width tables into a Report. Objective values arrive in
// maximisation form and are turned to the model's sign only as they are printed, while weights and
// distances go out unchanged. Points are numbered from 0 in the data and from 1 on paper. Heads
// and values count their columns alike, x in 1..n, the objectives at n + 1 and n + 2 and a
// distance at n + 3, so both break at the same places. The labels here are indexed by Metric and
// must keep its order.
const char* const kMetricLabel[kMetricCount] = {"L  1", "L  2", "L oo"};

// The value of objective d in the sign of the model.
double in_model_sign(const LpModel& model, int d, double z) {
  // Negating twice gives the value back, so this undoes the maximisation form: 11 held for a min
  // objective prints as -11.
  return model.objective_kind[d] == ObjectiveSense::kMaximise ? z : -z;
}

// Column heads x1..xn, "Z  1", "Z  2" and the extra heads, ten to a line.
void column_heads(const LpModel& model, const char* extra, Report& out) {
  // With 8 variables Z 1 and Z 2 are columns 9 and 10 and the extra head is column 11, which
  // starts a second line.
  const int n = model.var_count;
  for (int i = 1; i <= n; ++i) {
    out.wrap(i, true);
    out.printf("      %-6s", model.var_name[i].c_str());
  }
  for (int d = 1; d <= 2; ++d) {
    out.wrap(n + d, true);
    out.printf("      Z%3d  ", d);
  }
  // print_frontier passes null because its rows end with Z 2; print_compromises passes the
  // distance head.
  if (extra != nullptr) {
    out.wrap(n + 3, true);
    out.text(extra);
  }
  out.text("\n");
}

// x1..xn, Z1 and Z2 (maximisation form in z), ten to a line after the label.
void value_line(const LpModel& model, const char* label, const std::vector<double>& x,
                const double z[3], Report& out) {
  // The line is left open at the end: print_frontier closes it at once, print_compromises first
  // adds the distance in column n + 3.
  const int n = model.var_count;
  out.text(label);
  for (int j = 1; j <= n; ++j) {
    out.wrap(j);
    out.num("%12.4f", x[j]);
  }
  for (int d = 1; d <= 2; ++d) {
    out.wrap(n + d);
    out.num("%12.4f", in_model_sign(model, d, z[d]));
  }
}

std::string point_label(int point) {
  // The width 3 is a minimum, so larger numbers widen the label; 32 bytes hold any int. Returning
  // a string copies the text out of the local buffer.
  char label[32];
  std::snprintf(label, sizeof label, "    E%3d  ", point + 1);
  return label;
}

}  // namespace

void print_weighted_solves(const LpModel& model, const Frontier& frontier, Report& out) {
  out.text("\n   * weighted-sum solves *\n");
  out.text(
      "\n     each maximises w x Z  1 + (1 - w) x Z  2, a min objective counted negated,"
      "\n     then among its optima Z  1 (the first solve: Z  2)\n");
  out.text(
      "\n          "
      "      w     "
      "      1 - w "
      "      Z  1  "
      "      Z  2  "
      "\n");
  int number = 0;
  for (const WeightedSolve& solve : frontier.solves) {
    out.printf("    S%3d  ", ++number);
    out.num("%12.4f", solve.weight);
    out.num("%12.4f", 1.0 - solve.weight);
    out.num("%12.4f", in_model_sign(model, 1, solve.z[1]));
    out.num("%12.4f", in_model_sign(model, 2, solve.z[2]));
    out.text(solve.is_new ? "    new   " : "    known ");
    // The point number is 0-based, and a negative one means the solve met no listed extreme point
    // but a place between two of them.
    if (solve.point >= 0) {
      out.printf("E%3d\n", solve.point + 1);
    } else {
      out.text("on an edge\n");
    }
  }
}

void print_frontier(const LpModel& model, const Frontier& frontier, Report& out) {
  const std::vector<FrontierPoint>& points = frontier.points;
  out.text("\n   * nondominated extreme points *\n");
  column_heads(model, nullptr, out);
  for (size_t i = 0; i < points.size(); ++i) {
    // The temporary label string lives until the call returns, so its c_str() stays valid
    // throughout value_line.
    value_line(model, point_label(static_cast<int>(i)).c_str(), points[i].x, points[i].z, out);
    out.text("\n");
  }

  out.text("\n   * weights for which each point is optimal *\n");
  out.text("\n     w for Z  1 and 1 - w for Z  2, a min objective counted negated");
  // This text carries on the sentence above, hence the leading semicolon; a single point has no
  // neighbour to share a weight with.
  if (points.size() > 1) {
    out.text(
        ";\n     every point of the segment between two neighbours is nondominated too,"
        "\n     optimal at the weight they share");
  }
  out.text(
      "\n\n          "
      "      w from"
      "      w to  "
      "\n");
  // The intervals run down from 1 to 0, each point's lower weight being the next one's upper. For
  // the ends (4, 0) and (0, 4), E 1 gets 0.5 to 1 and E 2 gets 0 to 0.5.
  for (size_t i = 0; i < points.size(); ++i) {
    out.text(point_label(static_cast<int>(i)));
    out.num("%12.4f", points[i].weight_low);
    out.num("%12.4f", points[i].weight_high);
    out.text("\n");
  }
  if (points.size() == 1) {
    out.text("\n   * the frontier is a single point: E  1 is best for both objectives at once *\n");
  }
}

void print_no_frontier(const Frontier& frontier, Report& out) {
  switch (frontier.end) {
    case FrontierEnd::kInfeasible:
      out.text("\n   * infeasible problem: no point satisfies all the constraints *\n");
      break;
    case FrontierEnd::kUnbounded:
      // Objective numbers start at 1, so 0 means that no single objective was named as the
      // unbounded one.
      if (frontier.unbounded_objective > 0) {
        out.printf(
            "\n   * unbounded problem: Z%3d can be made better without limit, so the frontier"
            "\n     has no end on that side and is not listed *\n",
            frontier.unbounded_objective);
      } else {
        out.text("\n   * unbounded problem: a weighted sum of the objectives has no optimum *\n");
      }
      break;
    // These ends have no message here; run_wendix handles both itself.
    case FrontierEnd::kFound:
    case FrontierEnd::kStopped:
      break;
  }
}

void print_ideal_values(const LpModel& model, const IdealValues& ideal, Report& out) {
  out.text("\n   * negative ideal and positive ideal values *\n");
  out.text("\n                Z  -        Z  *\n");
  for (int d = 1; d <= 2; ++d) {
    out.printf("    Z%3d  ", d);
    out.num("%12.4f", in_model_sign(model, d, ideal.worst[d]));
    out.num("%12.4f", in_model_sign(model, d, ideal.best[d]));
    out.text("\n");
  }
  // A second loop keeps these notes below the finished table instead of between its two rows.
  for (int d = 1; d <= 2; ++d) {
    if (!ideal.worst_bounded[d]) {
      out.printf(
          "\n     Z%3d has no worst value over the feasible region: its Z  - is its worst"
          "\n     value on the frontier\n",
          d);
    }
  }
}

void print_compromises(const LpModel& model, const Frontier& frontier,
                       const Compromise compromise[kMetricCount], Report& out) {
  const int n = model.var_count;
  out.text("\n   * compromise solutions over the whole frontier *\n");
  out.text(
      "\n     distance from the positive ideal, each objective scaled by Z  * - Z  -;"
      "\n     under each metric's optimum the best extreme point for that metric\n");
  column_heads(model, "    distance", out);
  for (int metric = 0; metric < kMetricCount; ++metric) {
    // Each metric takes two rows, its optimum over edges and points and then the best extreme
    // point alone, so the two distances show what the edge gains. When the optimum is itself an
    // extreme point, they agree.
    const Compromise& c = compromise[metric];
    char label[32];
    std::snprintf(label, sizeof label, "    %s  ", kMetricLabel[metric]);
    value_line(model, label, c.x, c.z, out);
    out.wrap(n + 3);
    out.num("%12.4f\n", c.distance);
    // best_vertex indexes this frontier's points, so the compromises must have been computed from
    // the same frontier.
    const FrontierPoint& vertex = frontier.points[c.best_vertex];
    value_line(model, point_label(c.best_vertex).c_str(), vertex.x, vertex.z, out);
    out.wrap(n + 3);
    out.num("%12.4f\n", c.vertex_distance);
  }

  out.text("\n   * where the compromise solutions lie *\n\n");
  for (int metric = 0; metric < kMetricCount; ++metric) {
    const FrontierPlace& place = compromise[metric].place;
    out.printf("    %s  ", kMetricLabel[metric]);
    // An exact comparison fits because along = 0 is the mark for lying at a point, not a measured
    // closeness.
    if (place.along == 0.0) {
      out.printf("at E%3d\n", place.from + 1);
    } else {
      // from is 0-based and the edge ends at the following point, hence + 1 and + 2: from = 1 with
      // along = 64/109 prints the edge from E 2 to E 3, 0.5872 of the way.
      out.printf("on the edge from E%3d to E%3d, ", place.from + 1, place.from + 2);
      out.num("%.4f of the way\n", place.along);
    }
  }
}
