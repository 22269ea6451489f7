// The points of the objective space, from the bicriteria library.
#include "objective_space.h"

#include "bicriteria.h"

bool compute_objective_space(const LpModel& model, ObjectiveSpace& space, std::string& refusal) {
  space = ObjectiveSpace();
  if (model.objective_count != 2) {
    refusal = "The objective space is drawn for models with two objective rows.";
    return false;
  }
  Bicriteria run;
  if (load_bicriteria_model(model, run)) {
    refusal = "The model is too large to solve.";
    return false;
  }
  // No observer: the outcome says how the run ended.
  space.outcome = solve_bicriteria(run, nullptr).outcome;
  if (space.outcome != SolveOutcome::kOptimal) return true;
  rank_by_lp_metric(run);

  const SolutionTable& table = run.solution_table;
  const int n = run.problem.n;
  for (int k = 1; k <= table.count(); ++k) {
    ObjectivePoint point;
    point.z1 = table[k][n + 1];
    point.z2 = table[k][n + 2];
    point.x.assign(table[k], table[k] + n + 1);
    space.points.push_back(point);
  }
  for (int d = 0; d < 2; ++d) {
    space.ideal[d] = run.positive_ideal[d + 1];
    space.worst[d] = run.negative_ideal[d + 1];
    space.objective_kind[d] = run.objective_kind[d + 1] == ObjectiveSense::kMaximise
                                  ? ObjectiveSense::kMaximise
                                  : ObjectiveSense::kMinimise;
  }
  // Of equal distances the first solution recorded is taken, as in the ranking.
  for (int metric = 0; metric < 3; ++metric) {
    int best = 1;
    for (int k = 2; k <= table.count(); ++k) {
      if (table[k][n + 3 + metric] < table[best][n + 3 + metric]) best = k;
    }
    space.best_by_metric[metric] = best - 1;
  }
  space.best_compromise = run.rank_order[1] - 1;
  return true;
}
