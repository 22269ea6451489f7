// The pivoting loop of the tableau method: entering column, ratio test, pivot.
#include <algorithm>

#include "simplex_constants.h"
#include "simplex_rules.h"
#include "tableau.h"

namespace {

// Pivot on row r and column e: row r is divided by the pivot entry, then
// eliminated from every other row, row 0 included. A difference that is
// cancellation noise is stored as exactly 0. Rows with 0 in column e, and
// columns with 0 in the pivot row, keep their entries as they are.
void pivot_tableau(TableauProblem& problem, int r, int e) {
  Table& tableau = problem.tableau;
  const int N = problem.column_count;
  double* pivot_row = tableau[r];
  const double pivot = pivot_row[e];
  int* columns = problem.pivot_columns.data();
  int count = 0;
  for (int k = 0; k <= N; ++k) {
    pivot_row[k] = pivot_row[k] / pivot;
    if (pivot_row[k] != 0.0) columns[count++] = k;
  }
  // A pivot row with few nonzero entries is walked by its list of columns; a
  // dense one straight through, which the compiler can vectorise.
  const bool sparse = count < (N + 1) / 2;
  for (int i = 0; i <= problem.m; ++i) {
    if (i == r) continue;
    double* row = tableau[i];
    const double f = row[e];
    if (f == 0.0) continue;
    if (sparse) {
      for (int c = 0; c < count; ++c) {
        const int k = columns[c];
        row[k] = cancel_difference(row[k], row[k] - f * pivot_row[k]);
      }
    } else {
      for (int k = 0; k <= N; ++k) row[k] = cancel_difference(row[k], row[k] - f * pivot_row[k]);
    }
  }
}

// True when an artificial column is basic at a positive value.
bool artificial_positive(const TableauProblem& problem) {
  for (int i = 1; i <= problem.m; ++i) {
    if (problem.is_artificial[problem.basis[i]] && problem.tableau[i][0] > 0) return true;
  }
  return false;
}

enum class PivotEnd { kOptimal, kUnbounded, kStopped };

// Pivots from the current basis until no column improves row 0 (kOptimal),
// the entering column has no positive entry (kUnbounded) or the pass limit
// is reached (kStopped). With `hold_artificials` a basic artificial column
// is held at 0: it may leave, never rise. iteration_count counts on; the
// tableau is shown after every pivot when displaying. Writes no message.
PivotEnd pivot_until_done(TableauProblem& problem, int phase, int shown_kind, bool hold_artificials,
                          int& iteration_count) {
  Table& tableau = problem.tableau;
  const int m = problem.m;
  const int positions = problem.column_count - m;
  StallCounter stall(tableau[0][0]);

  for (;;) {
    for (int k = 1; k <= positions; ++k) problem.cost_at[k] = tableau[0][problem.nonbasic[k]];
    double entering_cost = 0.0;
    const int s = choose_entering_column(positions, problem.cost_at, problem.nonbasic,
                                         problem.is_artificial, stall.count(), entering_cost);
    if (s == 0) return PivotEnd::kOptimal;
    const int e = problem.nonbasic[s];
    if (iteration_count >= problem.pass_limit) return PivotEnd::kStopped;
    ++iteration_count;

    // Once the switch is on, ties go to the lowest basic column (Bland's rule).
    const bool lowest_index = stall.count() >= kStallLimit;
    const int r = choose_leaving_row(
        m, [&](int i) { return tableau[i][0]; }, [&](int i) { return tableau[i][e]; },
        [&](int i) { return hold_artificials && problem.is_artificial[problem.basis[i]]; },
        kRatioStart, lowest_index ? &problem.basis : nullptr);
    if (r == 0) return PivotEnd::kUnbounded;
    problem.nonbasic[s] = problem.basis[r];
    problem.basis[r] = e;
    pivot_tableau(problem, r, e);
    stall.record(tableau[0][0]);
    if (problem.display_flag == 'Y') print_tableau(problem, iteration_count, phase, shown_kind);
  }
}

enum class Feasibility { kFeasible, kInfeasible, kStopped };

// Phase 1 from the current basis, on the copy sized at load time: maximise
// minus the sum of the artificial columns. kFeasible when they all reach 0,
// with the copy left at that feasible basis and its pivots in `passes`.
Feasibility find_feasible_basis(const TableauProblem& problem, int& passes) {
  TableauProblem& check = *problem.feasibility;
  static Report silent;  // never opened: the check writes nothing
  check.m = problem.m;
  check.nx = problem.nx;
  check.column_count = problem.column_count;
  check.artificial_count = problem.artificial_count;
  check.artificial_columns = problem.artificial_columns;
  check.display_flag = 'N';
  check.pass_limit = problem.pass_limit;
  check.results = &silent;
  const int N = problem.column_count;
  const int m = problem.m;
  for (int i = 0; i <= m; ++i) {
    std::copy(problem.tableau[i], problem.tableau[i] + N + 1, check.tableau[i]);
  }
  std::copy(problem.basis.begin(), problem.basis.begin() + m + 1, check.basis.begin());
  std::copy(problem.nonbasic.begin(), problem.nonbasic.begin() + (N - m) + 1,
            check.nonbasic.begin());
  std::copy(problem.is_artificial.begin(), problem.is_artificial.begin() + N + 1,
            check.is_artificial.begin());

  double* objective = check.tableau[0];
  for (int k = 0; k <= N; ++k) objective[k] = check.is_artificial[k] ? 1.0 : 0.0;
  for (int i = 1; i <= m; ++i) {
    if (!check.is_artificial[check.basis[i]]) continue;
    subtract_from_objective(objective, check.tableau[i], 1.0, N);
  }
  passes = 0;
  if (pivot_until_done(check, 1, kMinimise, false, passes) == PivotEnd::kStopped) {
    return Feasibility::kStopped;
  }
  return artificial_positive(check) ? Feasibility::kInfeasible : Feasibility::kFeasible;
}

// From the feasible basis the copy holds, the penalised objective with the
// artificial columns held at 0, silently: true when the model is unbounded.
bool unbounded_from_feasible_basis(const TableauProblem& problem) {
  TableauProblem& check = *problem.feasibility;
  std::copy(problem.tableau[0], problem.tableau[0] + problem.column_count + 1, check.tableau[0]);
  price_out_basis(check.tableau[0], check);
  int passes = 0;
  return pivot_until_done(check, 2, kMaximise, true, passes) == PivotEnd::kUnbounded;
}

// Takes over the feasible basis the copy holds: its constraint rows and
// lists, with row 0 (the penalised objective) priced out for it.
void adopt_feasible_basis(TableauProblem& problem) {
  const TableauProblem& check = *problem.feasibility;
  const int N = problem.column_count;
  const int m = problem.m;
  for (int i = 1; i <= m; ++i) {
    std::copy(check.tableau[i], check.tableau[i] + N + 1, problem.tableau[i]);
  }
  std::copy(check.basis.begin(), check.basis.begin() + m + 1, problem.basis.begin());
  std::copy(check.nonbasic.begin(), check.nonbasic.begin() + (N - m) + 1, problem.nonbasic.begin());
  price_out_basis(problem.tableau[0], problem);
}

}  // namespace

void subtract_from_objective(double* objective, const double* row, double factor,
                             int column_count) {
  for (int k = 0; k <= column_count; ++k) {
    objective[k] = cancel_difference(objective[k], objective[k] - factor * row[k]);
  }
}

void price_out_basis(double* objective, const TableauProblem& rows) {
  for (int i = 1; i <= rows.m; ++i) {
    const double v = objective[rows.basis[i]];
    if (v == 0.0) continue;
    subtract_from_objective(objective, rows.tableau[i], v, rows.column_count);
    objective[rows.basis[i]] = 0.0;
  }
}

int run_tableau_simplex(TableauProblem& problem, int phase, int shown_kind, int& iteration_count) {
  iteration_count = 0;
  // In phase 2 a basic artificial column is held at 0: it may leave, never rise.
  bool hold_artificials = phase == 2;
  bool rechecked = false;
  for (;;) {
    const PivotEnd end =
        pivot_until_done(problem, phase, shown_kind, hold_artificials, iteration_count);
    if (end == PivotEnd::kStopped) return kSolveStopped;
    // The penalised problem ended with an artificial column still positive:
    // the model may be infeasible, or the penalty too small for its costs.
    // Phase 1 decides; a feasible model is solved on from its feasible basis.
    if (problem.feasibility && !rechecked && artificial_positive(problem)) {
      rechecked = true;
      int passes = 0;
      Feasibility feasibility = find_feasible_basis(problem, passes);
      if (feasibility == Feasibility::kStopped) return kSolveStopped;
      if (feasibility == Feasibility::kInfeasible) {
        problem.results->text("\n   * infeasible LP problem *\n");
        return 1;
      }
      if (end == PivotEnd::kUnbounded) {
        // The penalised problem's ray may be the model's own.
        if (unbounded_from_feasible_basis(problem)) {
          problem.results->text("\n\n   * unbounded LP problem *\n\n");
          return 1;
        }
        find_feasible_basis(problem, passes);
      }
      adopt_feasible_basis(problem);
      iteration_count += passes;
      hold_artificials = true;
      problem.results->text(kPenaltyTooSmallNote);
      if (problem.display_flag == 'Y') print_tableau(problem, iteration_count, phase, shown_kind);
      continue;
    }
    if (end == PivotEnd::kUnbounded) {
      problem.results->text("\n\n   * unbounded LP problem *\n\n");
      return 1;
    }
    if (artificial_positive(problem)) {
      problem.results->text("\n   * infeasible LP problem *\n");
      return 1;
    }
    return 0;
  }
}
