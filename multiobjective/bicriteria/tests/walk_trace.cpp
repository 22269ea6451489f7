// Test helper: runs the bicriteria solves and the walk on a model file and
// prints what was recorded at full precision, so that scripts can check the
// walk step by step. Messages of the solves go to the results file.
//   walk_trace MODEL RESULTS
// Output lines: "status S", "names NAME1 .. NAMEn", "worst W1 W2"
// (maximisation form), then one line
// per solution "solution K pivot|tie Z1 Z2 X1 .. Xn" (Z in maximisation form).
#include <cstdio>

#include "bicriteria.h"
#include "bicriteria_report.h"
#include "model_reader.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: walk_trace MODEL RESULTS\n");
    return 2;
  }
  LpModel model;
  ModelError error;
  if (read_model(argv[1], model, error) != ModelRead::kRead || model.objective_count != 2) {
    std::fprintf(stderr, "walk_trace: cannot use %s\n", argv[1]);
    return 2;
  }
  Report results;
  if (!results.open(argv[2])) return 2;
  Bicriteria run;
  if (load_bicriteria_model(model, run)) return 2;
  BigMMessagesReport messages(results, kBlpMessages);
  const BicriteriaEnd end = solve_bicriteria(run, &messages);
  print_bicriteria_end(end, results);
  const SolveOutcome outcome = end.outcome;
  const int n = run.problem.n;
  const SolutionTable& table = run.solution_table;
  std::printf("status %s\n", outcome_name(outcome));
  std::printf("names");
  for (int i = 1; i <= n; ++i) std::printf(" %s", run.problem.var_name[i].c_str());
  std::printf("\n");
  std::printf("worst %.17g %.17g\n", table[0][n + 1], table[0][n + 2]);
  for (int k = 1; k <= table.count(); ++k) {
    std::printf("solution %d %s %.17g %.17g", k, table.is_tie(k) ? "tie" : "pivot", table[k][n + 1],
                table[k][n + 2]);
    for (int i = 1; i <= n; ++i) std::printf(" %.17g", table[k][i]);
    std::printf("\n");
  }
  return 0;
}
