// Tableau set-up: working columns, starting basis, canonical objective row.
#include <algorithm>
#include <cmath>

#include "basis_factor.h"
#include "simplex_constants.h"
#include "tableau.h"

namespace {

// Sizes the tables and scratch lists of a tableau of rows 0..m and columns 0..columns.
void size_tables(TableauProblem& problem, int m, int columns) {
  // Full width is needed although the constraint rows are condensed later: row 0 stays indexed by
  // column number for the whole solve.
  problem.tableau.resize(m + 1, columns + 1);
  problem.cost_at.assign(columns + 1, 0.0);
  problem.pivot_columns.assign(columns + 1, 0);
  problem.column_scratch.assign(m + 1, 0.0);
  problem.unpriced.assign(columns + 1, 0.0);
}

// Row 0 as it stands before pricing out, for recomputing the tableau later.
void keep_unpriced(TableauProblem& problem) {
  // Call this once the costs stand in row 0 and before any elimination: refresh_tableau prices out
  // a copy of this row.
  const double* objective = problem.tableau[0];
  for (int k = 0; k <= problem.column_count; ++k) problem.unpriced[k] = objective[k];
}

// The Big-M row's two parts, sized when the method needs them.
void size_parts(TableauProblem& problem) {
  // The width comes from `unpriced`, so size_tables must have run first.
  const size_t columns = problem.unpriced.size();
  problem.penalty_row.assign(columns, 0.0);
  problem.cost_row.assign(columns, 0.0);
  problem.unpriced_penalty.assign(columns, 0.0);
  problem.unpriced_cost.assign(columns, 0.0);
  problem.penalty_at.assign(columns, 0.0);
  problem.cost_part_at.assign(columns, 0.0);
}

}  // namespace

std::optional<TooLarge> load_tableau(const LpModel& model, LpMethod method,
                                     TableauProblem& problem) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  // Kept as long long until table_refusal has passed it; only then is narrowing to int sound.
  const long long capacity = working_column_capacity(n, model.unrestricted_count, m);
  if (auto refusal = table_refusal(m + 1, capacity + 1)) return refusal;
  const int columns = static_cast<int>(capacity);
  size_working_lp(model, method, problem);
  size_tables(problem, m, columns);
  problem.model_rows = &model.matrix;
  for (int r = 0; r <= m; ++r) {
    for (int j = 0; j <= n; ++j) problem.tableau[r][j] = model.matrix[r][j];
  }
  if (method == LpMethod::kBigM) {
    // Twice the rows at the same width covers this tableau and the equally large feasibility copy
    // that a penalised solve may make.
    if (auto refusal = table_refusal(2LL * (m + 1), capacity + 1)) return refusal;
  }
  return std::nullopt;
}

// Makes the second tableau on first use and keeps it for later trials. Only sizes are set here;
// TableauSolve::phase_one fills in rows, lists and objective at each trial.
void make_feasibility_copy(TableauProblem& problem) {
  if (problem.feasibility != nullptr) return;
  const int m = problem.tableau.rows() - 1;
  const int columns = problem.tableau.columns() - 1;
  auto check = std::make_unique<TableauProblem>();
  check->method = LpMethod::kTwoPhase;
  size_tables(*check, m, columns);
  check->basis.assign(m + 1, 0);
  check->nonbasic.assign(columns + 1, 0);
  check->is_artificial.assign(columns + 1, 0);
  problem.feasibility = std::move(check);
}

namespace {

// Subtracts factor x row `source` from row 0 over columns 0..N.
void eliminate_from_objective(TableauProblem& problem, int source, double factor) {
  subtract_from_objective(problem.tableau[0], problem, source, factor);
}

// Drops the starting basis's unit columns from the constraint rows: entry p
// of row i becomes column nonbasic[p]. The starting nonbasic list is in
// ascending order, so each row is packed forwards in place.
void condense_rows(TableauProblem& problem) {
  // With m = 2, N = 5 and nonbasic columns 1, 2, 4, position 3 takes the entry of column 4.
  // Ascending order gives nonbasic[p] >= p, so no entry is overwritten before it is read. From
  // here on constraint rows must be read by position, not by column number.
  const int positions = problem.column_count - problem.m;
  for (int i = 1; i <= problem.m; ++i) {
    double* row = problem.tableau[i];
    for (int p = 1; p <= positions; ++p) row[p] = row[problem.nonbasic[p]];
  }
}

// A set-up step of `phase` for the observer.
void notify_set_up(TableauProblem& problem, SolveObserver* observer, StepKind kind,
                   SolvePhase phase, bool priced) {
  SolveStep step = make_step(kind, phase, 0, problem, problem.tableau);
  step.priced = priced;
  notify(observer, step);
}

}  // namespace

void prepare_tableau(TableauProblem& problem, SolveObserver* observer) {
  const bool two_phase = problem.method == LpMethod::kTwoPhase;
  const int m = problem.m;
  const int nx = problem.nx;
  Table& tableau = problem.tableau;

  build_working_lp(problem, tableau);
  condense_rows(problem);
  const int N = problem.column_count;
  // Starting at 1 keeps the tolerance from falling below kOptimalityTolerance; costs 3 and -250
  // scale it by 250. This must precede the loop below, which clears the costs for two-phase.
  double largest_cost = 1.0;
  for (int j = 1; j <= nx; ++j) largest_cost = std::max(largest_cost, std::fabs(tableau[0][j]));
  problem.cost_tolerance = kOptimalityTolerance * largest_cost;
  problem.refreshes = 0;
  // Phase 1 drops the model's costs altogether, while Big-M keeps columns 0..nx and clears only
  // the added ones.
  for (int k = two_phase ? 0 : nx + 1; k <= N; ++k) tableau[0][k] = 0.0;
  for (int a = 1; a <= problem.artificial_count; ++a) {
    tableau[0][problem.artificial_columns[a]] = two_phase ? 1.0 : kBigM;
  }

  if (two_phase) {
    // Phase 1 exists only for a model with artificial columns.
    const bool phase_one = problem.artificial_count > 0;
    if (phase_one) {
      notify_set_up(problem, observer, StepKind::kTableauForm, SolvePhase::kPhaseOne, false);
    }
    keep_unpriced(problem);
    // Each artificial column is basic with cost 1, so subtracting its row once brings that entry
    // to 0. Right-hand sides 4 and 6 leave -10 in column 0, minus the artificial sum.
    for (int i = 1; i <= m; ++i) {
      if (problem.artificial_row[i]) eliminate_from_objective(problem, i, 1.0);
    }
    if (phase_one) {
      notify_set_up(problem, observer, StepKind::kStartingBasis, SolvePhase::kPhaseOne, true);
    }
  } else {
    // Negating the costs turns maximisation into minimisation, so a negative entry in row 0 marks
    // an improving column in both cases.
    if (problem.objective_kind == ObjectiveSense::kMaximise) {
      for (int j = 1; j <= nx; ++j) tableau[0][j] = -tableau[0][j];
    }
    notify_set_up(problem, observer, StepKind::kTableauForm, SolvePhase::kBigM, false);
    keep_unpriced(problem);
    problem.split = problem.artificial_count > 0;
    if (problem.split) {
      size_parts(problem);
      // Row 0 equals the cost part plus kBigM times the penalty part. Held apart, small costs are
      // not lost in rounding beside the large penalty.
      for (int j = 0; j <= N; ++j) {
        const bool artificial = problem.is_artificial[j] != 0;
        problem.unpriced_cost[j] = artificial ? 0.0 : tableau[0][j];
        problem.unpriced_penalty[j] = artificial ? 1.0 : 0.0;
      }
      problem.cost_row = problem.unpriced_cost;
      problem.penalty_row = problem.unpriced_penalty;
    }
    double last_multiplier = 0.0;
    for (int i = 1; i <= m; ++i) {
      const int start = problem.initial_basis[i];
      // Added columns that are not artificial cost 0 and need no elimination; artificial rows wait
      // for the loop below.
      if (start > nx || problem.artificial_row[i]) continue;
      last_multiplier = tableau[0][start];
      eliminate_from_objective(problem, i, last_multiplier);
      // The penalty part needs no step here, because its entry for a column that is not artificial
      // is still 0.
      if (problem.split) {
        subtract_from_objective(problem.cost_row.data(), problem, i, problem.cost_row[start]);
      }
    }
    // The cost part is left alone, since artificial columns cost 0 in it. Subtracting kBigM times
    // the row from row 0 and the row once from the penalty part keeps the two in step.
    for (int i = 1; i <= m; ++i) {
      if (!problem.artificial_row[i]) continue;
      eliminate_from_objective(problem, i, kBigM);
      subtract_from_objective(problem.penalty_row.data(), problem, i, 1.0);
    }
    notify_set_up(problem, observer, StepKind::kStartingBasis, SolvePhase::kBigM,
                  last_multiplier != 0.0 || problem.artificial_count > 0);
  }
}

// Puts the model's objective into row 0 and prices it out for the basis phase 1 ended with. The
// constraint rows are used as they stand.
void prepare_phase_two_tableau(TableauProblem& problem, SolveObserver* observer) {
  const int nx = problem.nx;
  Table& tableau = problem.tableau;
  for (int k = 0; k <= problem.column_count; ++k) tableau[0][k] = 0.0;
  const double sign = problem.objective_kind == ObjectiveSense::kMaximise ? -1.0 : 1.0;
  // The costs are read from the model again because phase 1 overwrote row 0. Added columns,
  // artificial ones included, keep cost 0.
  for (int j = 1; j <= nx; ++j) tableau[0][j] = sign * as_read(problem, 0, j);
  // Replaces phase 1's saved objective, so that a later recomputation prices the phase 2 costs.
  keep_unpriced(problem);

  notify_set_up(problem, observer, StepKind::kTableauForm, SolvePhase::kPhaseTwo, false);
  double last_multiplier = 0.0;
  for (int i = 1; i <= problem.m; ++i) {
    const int j = problem.basis[i];
    // Basic columns beyond nx cost 0, so their rows have nothing to remove.
    if (j < 1 || j > nx) continue;
    // A row holds 0 in the other rows' basic columns, so each multiplier is still the column's own
    // cost. Basic costs 2 and 3 at values 4 and 5 bring column 0 to -23.
    last_multiplier = tableau[0][j];
    eliminate_from_objective(problem, i, last_multiplier);
  }
  notify_set_up(problem, observer, StepKind::kStartingBasis, SolvePhase::kPhaseTwo,
                problem.artificial_count > 0 || last_multiplier != 0.0);
}
