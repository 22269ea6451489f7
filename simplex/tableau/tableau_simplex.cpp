// The pivoting loop of the tableau method: entering column, ratio test, pivot.
#include <algorithm>

#include "simplex_constants.h"
#include "simplex_rules.h"
#include "tableau.h"

namespace {

// Pivot on row r and column e: row r is divided by the pivot entry, then
// eliminated from every other row, row 0 included. Every result within the
// tolerance is stored as exactly 0. Rows with 0 in column e, and columns
// with 0 in the pivot row, keep their entries as they are.
void pivot_tableau(TableauProblem& problem, int r, int e) {
  Table& tableau = problem.tableau;
  const int N = problem.column_count;
  double* pivot_row = tableau[r];
  const double pivot = pivot_row[e];
  int* columns = problem.pivot_columns.data();
  int count = 0;
  for (int k = 0; k <= N; ++k) {
    pivot_row[k] = round_to_zero(pivot_row[k] / pivot);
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
        row[k] = round_to_zero(row[k] - f * pivot_row[k]);
      }
    } else {
      for (int k = 0; k <= N; ++k) row[k] = round_to_zero(row[k] - f * pivot_row[k]);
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

// Phase 1 from the current basis, on the copy sized at load time: maximise
// minus the sum of the artificial columns. True when they cannot all reach 0,
// so the model has no feasible solution.
bool model_has_no_feasible_solution(const TableauProblem& problem) {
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
    for (int k = 0; k <= N; ++k) objective[k] -= check.tableau[i][k];
  }
  int iterations = 0;
  if (run_tableau_simplex(check, 1, kMinimise, iterations) == kSolveStopped) return false;
  return artificial_positive(check);
}

}  // namespace

int run_tableau_simplex(TableauProblem& problem, int phase, int shown_kind, int& iteration_count) {
  Table& tableau = problem.tableau;
  const int m = problem.m;
  const int positions = problem.column_count - m;
  // In phase 2 a basic artificial column is held at 0: it may leave, never rise.
  const bool hold_artificials = phase == 2;
  iteration_count = 0;
  const long limit = problem.pass_limit;
  StallCounter stall(tableau[0][0]);

  for (;;) {
    for (int k = 1; k <= positions; ++k) problem.cost_at[k] = tableau[0][problem.nonbasic[k]];
    double entering_cost = 0.0;
    const int s = choose_entering_column(positions, problem.cost_at, problem.nonbasic,
                                         problem.is_artificial, stall.count(), entering_cost);
    if (s == 0) break;
    const int e = problem.nonbasic[s];
    if (iteration_count >= limit) return kSolveStopped;
    ++iteration_count;

    const int r = choose_leaving_row(
        m, [&](int i) { return tableau[i][0]; }, [&](int i) { return tableau[i][e]; },
        [&](int i) { return hold_artificials && problem.is_artificial[problem.basis[i]]; });
    if (r == 0) {
      // A penalised problem can be unbounded although the model itself has
      // no feasible solution; that model is reported infeasible.
      if (problem.feasibility && artificial_positive(problem) &&
          model_has_no_feasible_solution(problem)) {
        problem.results->text("\n   * infeasible LP problem *\n");
      } else {
        problem.results->text("\n\n   * unbounded LP problem *\n\n");
      }
      return 1;
    }
    problem.nonbasic[s] = problem.basis[r];
    problem.basis[r] = e;
    pivot_tableau(problem, r, e);
    stall.record(tableau[0][0]);
    if (problem.display_flag == 'Y') print_tableau(problem, iteration_count, phase, shown_kind);
  }

  for (int a = 1; a <= problem.artificial_count; ++a) {
    const int column = problem.artificial_columns[a];
    for (int i = 1; i <= m; ++i) {
      if (problem.basis[i] == column && tableau[i][0] > 0) {
        problem.results->text("\n   * infeasible LP problem *\n");
        return 1;
      }
    }
  }
  return 0;
}
