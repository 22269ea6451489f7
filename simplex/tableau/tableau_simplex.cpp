// The pivoting loop of the tableau method: entering column, ratio test, pivot.
#include <algorithm>

#include "basis_factor.h"
#include "simplex_constants.h"
#include "simplex_rules.h"
#include "solve_sequence.h"
#include "tableau.h"
#include "work_sharing.h"

namespace {

// One pivot's elimination from the constraint rows, for eliminate_rows.
struct RowElimination {
  Table* tableau;
  const double* pivot_row;  // row r, divided by the pivot entry
  const int* columns;       // its nonzero positions, when `sparse`
  int count;
  int r;
  int s;
  int positions;
  bool sparse;
};

// Rows first..last of a pivot: each row with a nonzero entry f at position s
// less f times the pivot row, a difference that is cancellation noise
// stored as exactly 0; position s takes over the leaving column. Rows are
// independent of one another, so any split of them between threads gives
// the same bits.
ORDAMEX_VECTOR_CLONES void eliminate_rows(const void* job, int first, int last) {
  const RowElimination& pivot = *static_cast<const RowElimination*>(job);
  const double* pivot_row = pivot.pivot_row;
  const int s = pivot.s;
  for (int i = first; i <= last; ++i) {
    if (i == pivot.r) continue;
    double* row = (*pivot.tableau)[i];
    const double f = row[s];
    row[s] = 0.0;  // the leaving column's entry before the pivot
    if (f == 0.0) continue;
    if (pivot.sparse) {
      for (int c = 0; c < pivot.count; ++c) {
        const int k = pivot.columns[c];
        row[k] = cancel_difference(row[k], row[k] - f * pivot_row[k]);
      }
    } else {
      for (int k = 0; k <= pivot.positions; ++k) {
        row[k] = cancel_difference(row[k], row[k] - f * pivot_row[k]);
      }
    }
  }
}

// Pivot on row r and the column e at nonbasic position s, with the basis
// and nonbasic lists already exchanged (basis[r] is e, nonbasic[s] the
// column that left): row r is divided by the pivot entry, then eliminated
// from every other row, row 0 included. A difference that is cancellation
// noise is stored as exactly 0. Position s takes over the leaving column,
// the unit column of row r as the pivot transforms it; e becomes the unit
// column of row r. Rows with 0 in column e, and columns with 0 in the pivot
// row, keep their entries as they are. The constraint rows may be shared
// between threads.
void pivot_tableau(TableauProblem& problem, int r, int s, int e, WorkSharing& sharing) {
  Table& tableau = problem.tableau;
  const int m = problem.m;
  const int positions = problem.column_count - m;
  double* pivot_row = tableau[r];
  const double pivot = pivot_row[s];
  int* columns = problem.pivot_columns.data();
  int count = 0;
  for (int p = 0; p <= positions; ++p) pivot_row[p] = pivot_row[p] / pivot;
  pivot_row[s] = 1.0 / pivot;
  for (int p = 0; p <= positions; ++p) {
    if (pivot_row[p] != 0.0) columns[count++] = p;
  }

  // Row 0 over every column: row r now holds the pivoted row, with e basic in it.
  const double f0 = tableau[0][e];
  if (f0 != 0.0) subtract_from_objective(tableau[0], problem, r, f0);
  if (problem.split) {
    for (std::vector<double>* part : {&problem.penalty_row, &problem.cost_row}) {
      const double f = (*part)[e];
      if (f != 0.0) subtract_from_objective(part->data(), problem, r, f);
    }
  }

  // A pivot row with few nonzero entries is walked by its list of positions;
  // a dense one straight through, which the compiler can vectorise.
  const RowElimination job{&tableau, pivot_row, columns,   count,
                           r,        s,         positions, count < (positions + 1) / 2};
  sharing.run(eliminate_rows, &job, 1, m);
}

// The reduced costs of the nonbasic positions as pivot_until_done judges them.
PricedColumns priced_columns(TableauProblem& problem, SolvePhase phase, bool cost_only) {
  const int positions = problem.column_count - problem.m;
  const double* objective = problem.tableau[0];
  for (int k = 1; k <= positions; ++k) problem.cost_at[k] = objective[problem.nonbasic[k]];
  PricedColumns priced;
  priced.shown = &problem.cost_at;
  // Phase 1 minimises the artificial columns' sum: costs of 1.
  priced.cost_tolerance =
      phase == SolvePhase::kPhaseOne ? kOptimalityTolerance : problem.cost_tolerance;
  if (problem.split && phase == SolvePhase::kBigM) {
    for (int k = 1; k <= positions; ++k) {
      problem.penalty_at[k] = problem.penalty_row[problem.nonbasic[k]];
      problem.cost_part_at[k] = problem.cost_row[problem.nonbasic[k]];
    }
    if (cost_only) {
      priced.shown = &problem.cost_part_at;
      return priced;
    }
    priced.penalty = &problem.penalty_at;
    priced.cost = &problem.cost_part_at;
    priced.penalty_tolerance = kOptimalityTolerance;
  }
  return priced;
}

// After a recomputation of the tableau that replaced it or failed: a
// singular basis matrix sends the solve back to its last sound basis.
// False when the solve cannot go on.
bool recomputed(TableauProblem& problem, Refresh refresh, bool at_end) {
  if (at_end && ++problem.refreshes > kRefreshLimit) return false;
  // A basis whose matrix is singular, or which turns out infeasible once
  // recomputed, is left for the last sound one.
  while (refresh == Refresh::kFailed || !basis_feasible(problem, problem.tableau)) {
    if (!return_to_sound_basis(problem, TableauColumns(problem))) return false;
    refresh = refresh_tableau(problem, true);
  }
  keep_sound_basis(problem, TableauColumns(problem));
  return true;
}

// What an end of the passes leads to once the tableau has been recomputed
// from the model: the end stands (true), or the passes go on from the
// recomputed tableau (false, `failed` false), or nothing can be recomputed
// (false, `failed` true).
bool end_stands(TableauProblem& problem, bool& fresh, bool& failed) {
  failed = false;
  if (fresh) return true;
  fresh = true;
  const Refresh refresh = refresh_tableau(problem, false);
  if (refresh == Refresh::kAgrees) {
    if (basis_feasible(problem, problem.tableau)) {
      keep_sound_basis(problem, TableauColumns(problem));
    }
    return true;
  }
  failed = !recomputed(problem, refresh, true);
  return false;
}

// Pivots from the current basis until no column improves row 0 (kOptimal),
// the entering column has no positive entry (kUnbounded), the passes make
// no progress for pass_limit pivots in a row (kStopped) or the tableau
// cannot be recomputed (kUncertified). Every end is checked against a
// tableau recomputed from the model first; where they differ, the passes go
// on from the recomputed one. With `hold_artificials` a basic artificial
// column is held at 0: it may leave, never rise. iteration_count counts on;
// every pivot is handed to the observer.
PassEnd pivot_passes(TableauProblem& problem, SolvePhase phase, SolveObserver* observer,
                     bool hold_artificials, int& iteration_count) {
  Table& tableau = problem.tableau;
  const int m = problem.m;
  const int positions = problem.column_count - m;
  bool split = problem.split && phase == SolvePhase::kBigM;
  auto record_stall = [&](StallCounter& stall) {
    if (split) return stall.record(problem.cost_row[0], problem.penalty_row[0]);
    return stall.record(tableau[0][0]);
  };
  StallCounter stall = split ? StallCounter(problem.cost_row[0], problem.penalty_row[0])
                             : StallCounter(tableau[0][0]);
  WorkSharing sharing(static_cast<long>(m + 1) * (positions + 1));
  int since_watch = 0;
  bool failed = false;
  bool fresh = false;  // the tableau was recomputed and no pivot made since
  int ray_retries = 0;
  keep_sound_basis(problem, TableauColumns(problem));
  bool lexicographic = false;
  std::vector<int> lex_basis;
  std::vector<int> place(problem.column_count + 1, 0);
  // Big-M: once the penalised optimum is reached with every artificial
  // column at 0 but some still basic, the model's own costs decide alone,
  // the artificial columns held at 0 (as in phase 2), so that the optimum
  // is that of the model and its prices are a dual solution.
  bool cost_only = false;
  BarredColumns barred(problem.is_artificial);
  bool allow_tiny = false;  // every improving column of a fresh tableau has only tiny pivots
  SparseColumns model_columns;
  model_columns.build(problem, TableauColumns(problem));

  for (;;) {
    // Once no artificial column is basic, the penalty part is 0 for good (an
    // artificial column never returns) and row 0 is its cost part.
    if (split && !any_artificial_basic(problem)) {
      split = false;
      problem.split = false;
    }
    // The artificial columns all within the feasibility tolerance of 0, but
    // not all exactly 0: what is left of the penalty part is rounding, which
    // must not steer the passes.
    if (split && !cost_only && problem.penalty_row[0] != 0.0 &&
        !artificial_positive(problem, tableau)) {
      cost_only = true;
      hold_artificials = true;
    }
    const PricedColumns priced = priced_columns(problem, phase, cost_only);
    double entering_cost = 0.0;
    // A long run without progress turns to the lexicographic rule, with
    // the basis of that moment as its start, in turns with Bland's rule;
    // progress ends it.
    if (!lexicographic && lexicographic_turn(stall.idle(), m)) {
      lexicographic = true;
      lex_basis.assign(problem.basis.begin(), problem.basis.begin() + m + 1);
      // Every artificial column at 0 all along: the penalty part has
      // nothing left to gain.
      if (split && !cost_only && !artificial_positive(problem, tableau)) {
        cost_only = true;
        hold_artificials = true;
        continue;
      }
    } else if (lexicographic && !lexicographic_turn(stall.idle(), m)) {
      lexicographic = false;
    }
    int s = choose_entering_column(positions, priced, problem.nonbasic, barred.flags(),
                                   lexicographic ? 0 : stall.count(), entering_cost);
    // Phase 1 held in place with its objective at 0 to the feasibility
    // tolerance has done its work: by rounding (an objective exactly 0 goes
    // on through degenerate passes as the rules have them), or for a long
    // run without progress.
    if (s != 0 && phase == SolvePhase::kPhaseOne && stall.count() >= kStallLimit &&
        (tableau[0][0] != 0.0 || stall.idle() >= lexicographic_after(m)) &&
        !artificial_positive(problem, tableau)) {
      s = 0;
    }
    if (s == 0 && barred.any() && !allow_tiny) {
      // Only tiny pivots limit every improving column: on the tableau as
      // the model gives it, the first of them is taken after all.
      barred.clear();
      if (end_stands(problem, fresh, failed)) {
        allow_tiny = true;
      } else if (failed) {
        return PassEnd::kUncertified;
      }
      continue;
    }
    if (s == 0) {
      if (end_stands(problem, fresh, failed)) {
        if (!split || cost_only || !zero_artificials_basic(problem, tableau))
          return PassEnd::kOptimal;
        cost_only = true;
        hold_artificials = true;
        continue;
      }
      if (failed) return PassEnd::kUncertified;
      continue;
    }
    const int e = problem.nonbasic[s];
    if (stall.idle() >= problem.pass_limit) return PassEnd::kStopped;
    // The entering column against the model's own: a column the pivots'
    // rounding has taken far off has the tableau recomputed before any
    // pivot on it.
    if (!fresh && model_columns.wide_range()) {
      for (int i = 1; i <= m; ++i) problem.column_scratch[i] = tableau[i][s];
      if (model_columns.column_residual(problem, e, problem.column_scratch.data()) >
          kColumnResidualTolerance) {
        if (!recomputed(problem, refresh_tableau(problem, true), false)) {
          return PassEnd::kUncertified;
        }
        fresh = true;
        barred.clear();
        continue;
      }
    }
    ++iteration_count;

    // Once the switch is on, ties go to the lowest basic column (Bland's rule).
    const bool lowest_index = stall.count() >= kStallLimit && !lexicographic;
    auto value = [&](int i) { return tableau[i][0]; };
    auto entry = [&](int i) { return tableau[i][s]; };
    auto held = [&](int i) { return hold_artificials && problem.is_artificial[problem.basis[i]]; };
    int r;
    if (lexicographic) {
      // Entries below the pivot tolerance count as 0, so that the pivot
      // leaves their rows as they are and every row stays lexicographically
      // positive.
      std::vector<double> uncleared(m + 1, 0.0);
      double largest = 0.0;
      for (int i = 1; i <= m; ++i) {
        uncleared[i] = tableau[i][s];
        largest = std::max(largest, std::fabs(tableau[i][s]));
      }
      for (int i = 1; i <= m; ++i) {
        if (std::fabs(tableau[i][s]) <= problem.pivot_tolerance * largest) tableau[i][s] = 0.0;
      }
      // Where each column stands now: row b basic as b, position p as -p.
      for (int b = 1; b <= m; ++b) place[problem.basis[b]] = b;
      for (int p = 1; p <= positions; ++p) place[problem.nonbasic[p]] = -p;
      auto lex = [&](int i, int k) {
        const int where = place[lex_basis[k]];
        return where > 0 ? (where == i ? 1.0 : 0.0) : tableau[i][-where];
      };
      r = choose_leaving_row(m, value, entry, held, kRatioStart, nullptr, kRatioTolerance,
                             problem.pivot_tolerance, lex);
      // Only the cleared entries limit the column: they do after all.
      if (r == 0) {
        for (int i = 1; i <= m; ++i) tableau[i][s] = uncleared[i];
        r = choose_leaving_row(m, value, entry, held, kRatioStart, nullptr, kRatioTolerance,
                               problem.pivot_tolerance);
      }
    } else {
      r = choose_leaving_row(m, value, entry, held, kRatioStart,
                             lowest_index ? &problem.basis : nullptr, kRatioTolerance,
                             problem.pivot_tolerance);
    }
    if (r != 0 && !allow_tiny && tiny_pivot(m, entry, r, problem.pivot_tolerance)) {
      barred.bar(e);
      --iteration_count;
      continue;
    }
    if (r == 0) {
      if (end_stands(problem, fresh, failed)) {
        std::vector<char> held_rows(m + 1, 0);
        for (int i = 1; i <= m; ++i) held_rows[i] = held(i);
        // The costs of the passes in maximisation form: row 0 before pricing, negated.
        std::vector<double> cost(problem.column_count + 1, 0.0);
        for (int j = 1; j <= problem.column_count; ++j) cost[j] = -problem.unpriced[j];
        const Certificate ray = certify_ray(problem, TableauColumns(problem), e, held_rows,
                                            cost.data(), priced.cost_tolerance);
        if (ray == Certificate::kCertified) return PassEnd::kUnbounded;
        problem.uncertified = certificate_failure(ray);
        // The column does not improve the objective after all: it does not enter.
        if (ray == Certificate::kNotImproving) {
          barred.bar(e);
          --iteration_count;
          continue;
        }
        // The column the end read is not the model's: the whole tableau afresh, and on.
        if (ray != Certificate::kNoRay || ++ray_retries > kRayRetries ||
            !recomputed(problem, refresh_tableau(problem, true), true)) {
          return PassEnd::kUncertified;
        }
        fresh = true;
        --iteration_count;
        continue;
      }
      if (failed) return PassEnd::kUncertified;
      --iteration_count;
      continue;
    }
    fresh = false;
    allow_tiny = false;
    barred.clear();
    // A basic value a near-tied row left a hair below 0 leaves at 0, so
    // that no pivot moves the objective backwards.
    if (tableau[r][0] < 0.0) tableau[r][0] = 0.0;
    const int leaving = problem.basis[r];
    const double pivot = tableau[r][s];
    problem.nonbasic[s] = leaving;
    problem.basis[r] = e;
    pivot_tableau(problem, r, s, e, sharing);
    record_stall(stall);
    if (observer != nullptr) {
      SolveStep step = make_step(StepKind::kPivoted, phase, iteration_count, problem, tableau);
      step.entering_position = s;
      step.entering_column = e;
      step.leaving_row = r;
      step.leaving_column = leaving;
      step.pivot_element = pivot;
      observer->on_step(step);
    }
    // The basic solution against the model's rows after every pivot: a loss
    // of accuracy has the tableau recomputed. Now and then a basis that
    // meets them is noted as a sound one to go back to.
    const bool watch = ++since_watch >= std::max(kWatchInterval, m);
    if (watch) since_watch = 0;
    if ((watch || model_columns.wide_range()) &&
        model_columns.solution_residual(problem, tableau) > kResidualTolerance) {
      if (!recomputed(problem, refresh_tableau(problem, true), false)) {
        return PassEnd::kUncertified;
      }
      fresh = true;
    } else if (watch) {
      note_basis_if_feasible(problem, TableauColumns(problem), tableau);
    }
  }
}

// pivot_passes, with the bases it noted along the way dropped at its end.
PassEnd pivot_until_done(TableauProblem& problem, SolvePhase phase, SolveObserver* observer,
                         bool hold_artificials, int& iteration_count) {
  const PassEnd end = pivot_passes(problem, phase, observer, hold_artificials, iteration_count);
  forget_noted_bases(problem, TableauColumns(problem));
  return end;
}

// Constraint rows 1..m of `from` into `to`, as stored: column 0 and the
// nonbasic positions.
void copy_constraint_rows(const TableauProblem& from, TableauProblem& to) {
  const int stored = from.column_count - from.m + 1;
  for (int i = 1; i <= from.m; ++i)
    std::copy(from.tableau[i], from.tableau[i] + stored, to.tableau[i]);
}

// The penalised solve of the tableau method, for solve_with_penalty_check:
// the trial state is the feasibility copy, made when the first trial starts.
class TableauSolve {
 public:
  TableauSolve(TableauProblem& problem, SolvePhase phase, SolveObserver* observer)
      : problem_(problem), phase_(phase), observer_(observer) {}

  PassEnd passes(bool hold_artificials, int& iteration_count) {
    return pivot_until_done(problem_, phase_, observer_, hold_artificials, iteration_count);
  }
  bool artificial_positive() const { return ::artificial_positive(problem_, problem_.tableau); }
  bool trial_artificial_positive() const {
    return ::artificial_positive(*problem_.feasibility, problem_.feasibility->tableau);
  }
  bool trial_certified_infeasible() { return infeasibility_certified(*problem_.feasibility); }
  bool certified_infeasible() {
    if (infeasibility_certified(problem_)) return true;
    refresh_tableau(problem_, true);
    return false;
  }

  // Phase 1 from the current basis, on the copy: maximise minus the sum of
  // the artificial columns, `passes` counting its pivots.
  PassEnd phase_one(int& passes) {
    make_feasibility_copy(problem_);
    TableauProblem& check = *problem_.feasibility;
    // The working columns and lists, the basis among them.
    static_cast<WorkingLp&>(check) = problem_;
    check.method = LpMethod::kTwoPhase;
    check.model_rows = problem_.model_rows;
    check.cost_tolerance = problem_.cost_tolerance;
    check.refreshes = 0;
    check.split = false;
    const int N = problem_.column_count;
    const int m = problem_.m;
    copy_constraint_rows(problem_, check);

    double* objective = check.tableau[0];
    for (int k = 0; k <= N; ++k) objective[k] = check.is_artificial[k] ? 1.0 : 0.0;
    std::copy(objective, objective + N + 1, check.unpriced.begin());
    for (int i = 1; i <= m; ++i) {
      if (!check.is_artificial[check.basis[i]]) continue;
      subtract_from_objective(objective, check, i, 1.0);
    }
    passes = 0;
    return pivot_until_done(check, SolvePhase::kPhaseOne, nullptr, false, passes);
  }

  // From the feasible basis the copy holds, the penalised objective with the
  // artificial columns held at 0.
  PassEnd penalised_from_trial() {
    TableauProblem& check = *problem_.feasibility;
    const int N = problem_.column_count;
    std::copy(problem_.tableau[0], problem_.tableau[0] + N + 1, check.tableau[0]);
    check.unpriced = problem_.unpriced;
    check.split = problem_.split;
    if (check.split) {
      check.penalty_row = problem_.penalty_row;
      check.cost_row = problem_.cost_row;
      check.unpriced_penalty = problem_.unpriced_penalty;
      check.unpriced_cost = problem_.unpriced_cost;
      check.penalty_at.assign(problem_.penalty_at.size(), 0.0);
      check.cost_part_at.assign(problem_.cost_part_at.size(), 0.0);
    }
    price_out_tableau(check);
    int passes = 0;
    return pivot_until_done(check, SolvePhase::kBigM, nullptr, true, passes);
  }

  // Takes over the feasible basis the copy holds: its constraint rows and
  // lists, with row 0 (the penalised objective) priced out for it.
  void adopt_trial() {
    const TableauProblem& check = *problem_.feasibility;
    const int N = problem_.column_count;
    const int m = problem_.m;
    copy_constraint_rows(check, problem_);
    std::copy(check.basis.begin(), check.basis.begin() + m + 1, problem_.basis.begin());
    std::copy(check.nonbasic.begin(), check.nonbasic.begin() + (N - m) + 1,
              problem_.nonbasic.begin());
    price_out_tableau(problem_);
  }

  void feasible_basis_adopted(int iteration_count) {
    notify(observer_, make_step(StepKind::kFeasibleBasis, phase_, iteration_count, problem_,
                                problem_.tableau));
  }

  // Phase 1 is done when it ends; any other optimum is certified for the
  // model's own costs.
  bool certified() {
    if (phase_ == SolvePhase::kPhaseOne) return true;
    std::vector<double> cost(problem_.column_count + 1, 0.0);
    for (int j = 1; j <= problem_.column_count; ++j) {
      if (!problem_.is_artificial[j]) {
        cost[j] = problem_.split ? -problem_.unpriced_cost[j] : -problem_.unpriced[j];
      }
    }
    const Certificate certificate = certify_optimum(problem_, TableauColumns(problem_), cost.data(),
                                                    problem_.cost_tolerance, &problem_.tableau);
    if (certificate == Certificate::kCertified) return true;
    problem_.uncertified = certificate_failure(certificate);
    if (certificate != Certificate::kSingular) refresh_tableau(problem_, true);
    return false;
  }

 private:
  // Phase 1's end with an artificial column positive, certified for the
  // basis of `state`; the failure noted when it is not.
  bool infeasibility_certified(const TableauProblem& state) {
    const Certificate certificate = certify_infeasible(state, TableauColumns(state));
    if (certificate == Certificate::kCertified) return true;
    problem_.uncertified = certificate_failure(certificate);
    return false;
  }

  TableauProblem& problem_;
  SolvePhase phase_;
  SolveObserver* observer_;
};

}  // namespace

void subtract_from_objective(double* objective, const TableauProblem& rows, int i, double factor) {
  const double* row = rows.tableau[i];
  objective[0] = cancel_difference(objective[0], objective[0] - factor * row[0]);
  const int positions = rows.column_count - rows.m;
  for (int p = 1; p <= positions; ++p) {
    const int k = rows.nonbasic[p];
    objective[k] = cancel_difference(objective[k], objective[k] - factor * row[p]);
  }
  for (int b = 1; b <= rows.m; ++b) {
    const int k = rows.basis[b];
    const double unit = b == i ? 1.0 : 0.0;
    objective[k] = cancel_difference(objective[k], objective[k] - factor * unit);
  }
}

void full_tableau_row(const TableauProblem& problem, int i, std::vector<double>& row) {
  const int N = problem.column_count;
  const double* stored = problem.tableau[i];
  if (i == 0) {
    row.assign(stored, stored + N + 1);
    return;
  }
  row.assign(N + 1, 0.0);
  row[0] = stored[0];
  for (int p = 1; p <= N - problem.m; ++p) row[problem.nonbasic[p]] = stored[p];
  row[problem.basis[i]] = 1.0;
}

void price_out_tableau(TableauProblem& problem) {
  price_out_basis(problem.tableau[0], problem);
  if (!problem.split) return;
  price_out_basis(problem.penalty_row.data(), problem);
  price_out_basis(problem.cost_row.data(), problem);
}

void price_out_basis(double* objective, const TableauProblem& rows) {
  for (int i = 1; i <= rows.m; ++i) {
    const double v = objective[rows.basis[i]];
    if (v == 0.0) continue;
    subtract_from_objective(objective, rows, i, v);
    objective[rows.basis[i]] = 0.0;
  }
}

SolveOutcome solve_tableau(TableauProblem& problem, SolvePhase phase, SolveObserver* observer,
                           int& iteration_count) {
  iteration_count = 0;
  TableauSolve solve(problem, phase, observer);
  // In phase 2 a basic artificial column is held at 0: it may leave, never rise.
  const SolveOutcome outcome = solve_with_penalty_check(
      solve, problem.method == LpMethod::kBigM, phase == SolvePhase::kPhaseTwo, iteration_count);
  SolveStep step = make_step(StepKind::kEnd, phase, iteration_count, problem, problem.tableau);
  step.outcome = outcome;
  notify(observer, step);
  return outcome;
}

MethodEnd solve_by_tableau(TableauProblem& problem, SolveObserver* observer) {
  return solve_in_phases(problem, observer, prepare_tableau, prepare_phase_two_tableau,
                         solve_tableau);
}
