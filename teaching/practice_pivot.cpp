/*
 * Runs a simplex practice session on exact tables. steps_ is the run's history and its last entry
 * the table to pivot on; choose() has judge() test a cell, marks the pivot on that table, appends
 * the next one and lets settle() close any phase that has no improving column. marks_ remembers
 * the length of the history before each accepted choice, which is what undo() cuts back to. The
 * judgement, the hint and the method's own pivot share price(), improves() and ratio_test(), so
 * they agree on what is valid.
 */
#include "practice_pivot.h"

#include <utility>

#include "simplex_constants.h"
#include "solve_observer.h"

namespace {

std::string text_of(const mpq_class& value) { return value.get_str(); }

std::string row_text(int row) { return "row " + std::to_string(row); }

// d_j = -c_j + sum over basis positions k of c[basis[k]] x table[k][j]:
// column j's reduced cost in maximisation form for the costs `cost`.
mpq_class reduced_cost(const ExactStep& step, const std::vector<mpq_class>& cost, int j) {
  // With cost 3 for column j and one basic cost 5 whose row has entry 2, d = -3 + 5 x 2 = 7; a
  // value below 0 would mean an improving column. A basic column gives 0.
  mpq_class d = -cost[static_cast<size_t>(j)];
  // Row 0 is skipped: the value is rebuilt from the constraint rows, so costs other than those of
  // row 0 can be applied.
  for (size_t k = 1; k < step.table.size(); ++k) {
    const mpq_class& c = cost[static_cast<size_t>(step.basis[k])];
    if (c != 0) d += c * step.table[k][static_cast<size_t>(j)];
  }
  return d;
}

// The basis position of column j, 0 when it is not basic.
int basis_position(const ExactStep& step, int j) {
  // Position 0 is no constraint row, which leaves 0 free to mean "not basic".
  for (size_t k = 1; k < step.basis.size(); ++k) {
    if (step.basis[k] == j) return static_cast<int>(k);
  }
  return 0;
}

}  // namespace

// Needs a replay with at least one step. The layout and rows are copied, so the run does not
// depend on the replay afterwards.
PracticeRun::PracticeRun(const LpModel& model, const ExactReplay& replay) : model_(model) {
  base_.layout = replay.layout;
  base_.rows = replay.rows;
  cost_part_ = exact_phase_costs(model_, base_.layout, SolvePhase::kPhaseTwo);
  penalty_part_ = exact_phase_costs(model_, base_.layout, SolvePhase::kPhaseOne);
  const ExactStep& first = replay.steps.front();
  ExactStep start;
  // The first table is computed again from its phase and basis, so the pivot that the replay made
  // there is not carried into the student's run.
  exact_step_for_basis(model_, base_, first.phase, first.basis, start);
  steps_.push_back(std::move(start));
  settle();
  // Taken after settle(), so a restart returns to a table that has already been checked for an
  // ended phase.
  start_ = steps_;
}

bool PracticeRun::shows_column(int j) const {
  const WorkingLp& lp = layout();
  // Comes before the lookup because it guards the index; it also makes column 0, the right-hand
  // side, count as not shown.
  if (j < 1 || j > lp.column_count) return false;
  return current().phase != SolvePhase::kPhaseTwo || !lp.is_artificial[static_cast<size_t>(j)];
}

mpq_class PracticeRun::shown_entry(int row, int column) const {
  const mpq_class& value = current().table[static_cast<size_t>(row)][static_cast<size_t>(column)];
  return row == 0 ? shown_cost(value) : value;
}

mpq_class PracticeRun::shown_cost(const mpq_class& value) const {
  return shown_row_zero(layout(), current().phase, value);
}

std::string PracticeRun::objective_name() const {
  return current().phase == SolvePhase::kPhaseOne ? "W" : "Z";
}

bool PracticeRun::cost_part_decides(const ExactStep& step) const {
  if (step.phase != SolvePhase::kBigM) return false;
  const WorkingLp& lp = layout();
  bool any = false;
  for (int k = 1; k <= lp.m; ++k) {
    // Only basic artificial columns matter: values 0 and 0 give true, 0 and 2 give false, and a
    // basis without any gives false.
    if (!lp.is_artificial[static_cast<size_t>(step.basis[k])]) continue;
    if (step.table[static_cast<size_t>(k)][0] != 0) return false;
    any = true;
  }
  return any;
}

PracticeRun::Price PracticeRun::price(const ExactStep& step, int j) const {
  Price p;
  p.shown = step.table[0][static_cast<size_t>(j)];
  // Without a penalty in play row 0 is the whole price; split stays false and improves() looks at
  // shown alone.
  if (step.phase != SolvePhase::kBigM || layout().artificial_count == 0) return p;
  p.cost = reduced_cost(step, cost_part_, j);
  if (cost_part_decides(step)) {
    // The artificial columns still basic are held at 0: the model's costs alone decide.
    p.shown = p.cost;
    // split stays false here too, so the cost part now held in shown is compared with 0 by itself.
    return p;
  }
  p.penalty = reduced_cost(step, penalty_part_, j);
  p.split = true;
  return p;
}

bool PracticeRun::improves(const Price& p) const {
  if (!p.split) return p.shown < 0;
  // The parts are compared in order instead of by their sum. Penalty -1 with cost 12000 gives
  // 12000 - 9999 = 2001 in row 0, yet the column improves, because the penalty part goes first.
  return p.penalty < 0 || (p.penalty == 0 && p.cost < 0);
}

bool PracticeRun::may_enter(const ExactStep& step, int j) const {
  // The range test must stay first, as it guards the lookup of is_artificial.
  return j >= 1 && j <= layout().column_count && !layout().is_artificial[static_cast<size_t>(j)] &&
         basis_position(step, j) == 0;
}

void PracticeRun::ratio_test(const ExactStep& step, int e, std::vector<char>& limits,
                             std::vector<mpq_class>& ratio) const {
  const WorkingLp& lp = layout();
  // Phase 2, and Big-M once the cost part decides, hold a basic artificial
  // column at 0: its row limits the entering column at ratio 0 when its
  // entry is negative, so that the pivot never raises it.
  const bool hold = step.phase == SolvePhase::kPhaseTwo || cost_part_decides(step);
  // Slot 0 is unused, so that both results are indexed by basis position. A ratio means something
  // only where limits is set.
  limits.assign(static_cast<size_t>(lp.m + 1), 0);
  ratio.assign(static_cast<size_t>(lp.m + 1), mpq_class(0));
  for (int i = 1; i <= lp.m; ++i) {
    const std::vector<mpq_class>& row = step.table[static_cast<size_t>(i)];
    const mpq_class& entry = row[static_cast<size_t>(e)];
    // With value 0 and entry -2, an entering value of 3 would lift the artificial column to 6;
    // holding the row prevents that.
    const bool held =
        hold && lp.is_artificial[static_cast<size_t>(step.basis[i])] && row[0] == 0 && entry < 0;
    if (entry <= 0 && !held) continue;
    limits[i] = 1;
    // The explicit mpq_class gives both branches one type, since GMP's division yields an
    // expression object. A value 6 with entry 4 gives 3/2.
    ratio[i] = held ? mpq_class(0) : mpq_class(row[0] / entry);
  }
}

MethodPivot PracticeRun::method_pivot_of(const ExactStep& step) const {
  MethodPivot choice;
  // The most negative row-0 value among the improving columns; a Big-M
  // column that improves by its parts although row 0 is not negative only
  // when no other improves, the most negative cost part first.
  int by_cost = 0;
  mpq_class best;
  mpq_class best_cost;
  for (int j = 1; j <= layout().column_count; ++j) {
    if (!may_enter(step, j)) continue;
    const Price p = price(step, j);
    // Also drops a Big-M column whose row-0 value is negative only through its cost: penalty 1 and
    // cost -12000 give -2001 but do not improve.
    if (!improves(p)) continue;
    if (p.shown < 0) {
      // The strict comparison keeps the lowest-numbered column on a tie.
      if (choice.entering_column == 0 || p.shown < best) {
        choice.entering_column = j;
        best = p.shown;
      }
    } else if (by_cost == 0 || p.cost < best_cost) {
      // Kept apart from the main choice, because a later column with a negative row-0 value must
      // still win over it.
      by_cost = j;
      best_cost = p.cost;
    }
  }
  if (choice.entering_column == 0) choice.entering_column = by_cost;
  // Both fields are 0 here, which settle() reads as the end of the phase.
  if (choice.entering_column == 0) return choice;
  std::vector<char> limits;
  std::vector<mpq_class> ratio;
  ratio_test(step, choice.entering_column, limits, ratio);
  for (int i = 1; i <= layout().m; ++i) {
    // Strict again, so the first row wins: ratios 4, 2, 2 choose row 2. If no row limits the
    // column, leaving_row stays 0.
    if (limits[i] && (choice.leaving_row == 0 || ratio[i] < ratio[choice.leaving_row])) {
      choice.leaving_row = i;
    }
  }
  return choice;
}

MethodPivot PracticeRun::method_pivot() const {
  // The test is needed because a run ended as unbounded still has an improving column in its last
  // table.
  return ended() ? MethodPivot() : method_pivot_of(current());
}

// The tests run from the column to the row, and the first one that fails gives the verdict. Later
// ones rely on earlier ones: the column must be valid before its name or price is read, and
// improving before its ratios count.
PivotJudgement PracticeRun::judge(int column, int row) const {
  const ExactStep& step = current();
  const WorkingLp& lp = layout();
  if (step.ended) {
    return {PivotVerdict::kEnded, "The run has ended: Undo or Restart to pivot again."};
  }
  if (!shows_column(column)) {
    return {PivotVerdict::kNotAColumn,
            "The right-hand side never enters: click a cell in the column of an improving "
            "variable."};
  }
  const std::string entering = name(column);
  // Tested before the artificial case, so a basic artificial column is reported as basic.
  if (const int k = basis_position(step, column); k != 0) {
    return {PivotVerdict::kBasicColumn,
            entering + " is basic already (" + row_text(k) + "): its reduced cost is 0."};
  }
  if (lp.is_artificial[static_cast<size_t>(column)]) {
    return {PivotVerdict::kArtificialColumn,
            entering + " is an artificial column: it never enters."};
  }
  const Price p = price(step, column);
  if (!improves(p)) {
    std::string cost = text_of(shown_cost(p.shown));
    // A combined number could look improving although the penalty part rules the column out, so
    // both parts are spelled out. Cost -3 and penalty 2, if the phase does not flip signs, read
    // "-3 + 9999 x 2".
    if (p.split && p.penalty != 0) {
      const mpq_class penalty = shown_cost(p.penalty);
      cost = text_of(shown_cost(p.cost)) + (penalty < 0 ? " - " : " + ") +
             text_of(mpq_class(kBigM)) + " x " + text_of(abs(penalty)) +
             " (its penalty part decides)";
    }
    if (cost_part_decides(step))
      cost += " by the model's costs (the basic artificial columns are 0)";
    return {PivotVerdict::kNotImproving, entering + " does not improve " + objective_name() +
                                             ": its reduced cost is " + cost + "."};
  }
  std::vector<char> limits;
  std::vector<mpq_class> ratio;
  ratio_test(step, column, limits, ratio);
  int minimum = 0;
  for (int i = 1; i <= lp.m; ++i) {
    if (limits[i] && (minimum == 0 || ratio[i] < ratio[minimum])) minimum = i;
  }
  // Any cell of an improving column that no row limits ends the run.
  if (minimum == 0) {
    // Found before the row is looked at, so a click on row 0 of such a column counts as well.
    return {PivotVerdict::kUnbounded, "No row limits " + entering + ": " + objective_name() +
                                          " grows without bound, the model is unbounded."};
  }
  if (row < 1 || row > lp.m) {
    return {PivotVerdict::kNotAConstraintRow,
            "Row 0 holds the reduced costs: click the pivot's cell in a constraint row of " +
                entering + "."};
  }
  const mpq_class& entry = step.table[static_cast<size_t>(row)][static_cast<size_t>(column)];
  if (!limits[row]) {
    return {PivotVerdict::kNotLimiting, row_text(row) + " does not limit " + entering +
                                            ": its entry there is " + text_of(entry) +
                                            ", not above 0."};
  }
  // A row that ties with the minimum passes, so the student may leave by another row than the
  // method would.
  if (ratio[row] > ratio[minimum]) {
    // The basic variable that breaks first if the chosen row is used. With value 2, entry 1 and a
    // chosen ratio of 5 it would become 2 - 5 = -3; a held artificial column has a negative entry
    // and would rise instead.
    const int blocking = step.basis[static_cast<size_t>(minimum)];
    const bool held = step.table[static_cast<size_t>(minimum)][static_cast<size_t>(column)] < 0;
    return {PivotVerdict::kAboveMinimum,
            row_text(row) + "'s ratio " + text_of(ratio[row]) + " is above " + row_text(minimum) +
                "'s " + text_of(ratio[minimum]) + ": " + entering + " would make " +
                name(blocking) + (held ? " positive." : " negative.")};
  }
  return {PivotVerdict::kMade, entering + " enters, " + name(step.basis[row]) + " leaves (" +
                                   row_text(row) + "), pivot element " + text_of(entry) + "."};
}

// Must run while the table being pivoted is still the last of steps_. It records what a display of
// that table needs: the pivot cell, the reduced costs the choice was judged by, and the ratios.
void PracticeRun::mark_pivot(int e, int r) {
  ExactStep& step = steps_.back();
  step.entering_column = e;
  step.leaving_row = r;
  // Stored with the step, because the later tables have other bases and could not answer this for
  // it.
  step.cost_part_decides = cost_part_decides(step);
  step.judged.assign(step.table[0].size(), mpq_class(0));
  for (int j = 1; j <= layout().column_count; ++j) {
    step.judged[static_cast<size_t>(j)] = step.cost_part_decides
                                              ? reduced_cost(step, cost_part_, j)
                                              : step.table[0][static_cast<size_t>(j)];
  }
  ratio_test(step, e, step.has_ratio, step.ratio);
}

PivotJudgement PracticeRun::choose(int column, int row) {
  PivotJudgement judgement = judge(column, row);
  if (judgement.verdict == PivotVerdict::kUnbounded) {
    // Ending the run adds no table, but it gets a mark too, so that undo() can reopen it.
    marks_.push_back(steps_.size());
    steps_.back().ended = true;
    steps_.back().outcome = SolveOutcome::kUnbounded;
    return judgement;
  }
  if (judgement.verdict != PivotVerdict::kMade) return judgement;
  // The length has to be taken before the new table is appended, so that undo() keeps the table
  // pivoted on and drops what follows.
  marks_.push_back(steps_.size());
  mark_pivot(column, row);
  // The old table stays in the history, so the pivot works on a copy. The phase is unchanged, and
  // with it the costs.
  ExactStep next;
  next.phase = steps_.back().phase;
  next.pass = steps_.back().pass + 1;
  next.table = steps_.back().table;
  next.basis = steps_.back().basis;
  next.cost = steps_.back().cost;
  // exact_pivot takes the row first, while choose() and judge() take the column first.
  exact_pivot(next.table, row, column);
  next.basis[static_cast<size_t>(row)] = column;
  steps_.push_back(std::move(next));
  settle();
  return judgement;
}

// Leaves the last table either with an improving column or marked as ended. It may loop twice: a
// finished phase 1 opens phase 2, whose first table can already be optimal.
void PracticeRun::settle() {
  const WorkingLp& lp = layout();
  while (method_pivot_of(steps_.back()).entering_column == 0) {
    ExactStep& step = steps_.back();
    // Artificial values 2 and 0 sum to 2, so no feasible point was reached; a sum of 0 lets phase
    // 1 pass on its basis, even with artificial columns still in it.
    mpq_class artificial_sum;
    for (int k = 1; k <= lp.m; ++k) {
      if (lp.is_artificial[static_cast<size_t>(step.basis[k])]) {
        artificial_sum += step.table[static_cast<size_t>(k)][0];
      }
    }
    step.ended = true;
    step.outcome = artificial_sum > 0 ? SolveOutcome::kInfeasible : SolveOutcome::kOptimal;
    if (step.phase != SolvePhase::kPhaseOne || artificial_sum > 0) return;
    ExactStep next;
    // If no table can be formed for this basis, the run stays at the ended phase 1.
    if (!exact_step_for_basis(model_, base_, SolvePhase::kPhaseTwo, step.basis, next)) return;
    // step refers into steps_ and may dangle after this append; the next turn of the loop fetches
    // it again.
    steps_.push_back(std::move(next));
  }
}

bool PracticeRun::undo() {
  if (marks_.empty()) return false;
  // One choice can add two tables. If the pivot on table 3 gives table 4, which ends phase 1, and
  // phase 2 opens with table 5, the mark 3 removes both.
  steps_.resize(marks_.back());
  marks_.pop_back();
  ExactStep& step = steps_.back();
  // Clears what mark_pivot() wrote, or the ending set for an unbounded column, so the table is
  // open for a new choice.
  step.entering_column = 0;
  step.leaving_row = 0;
  step.cost_part_decides = false;
  step.judged.clear();
  step.has_ratio.clear();
  step.ratio.clear();
  step.ended = false;
  step.outcome = SolveOutcome::kOptimal;
  return true;
}

void PracticeRun::restart() {
  // start_ is copied, not moved, so that the run can be restarted again.
  steps_ = start_;
  marks_.clear();
}

std::string PracticeRun::hint() const {
  if (ended()) return "No pivot is left. " + status();
  // settle() marks a table without an improving column as ended, so past the test above the
  // entering column is not 0.
  const MethodPivot choice = method_pivot();
  const ExactStep& step = current();
  const std::string entering = name(choice.entering_column);
  const std::string cost = text_of(shown_cost(price(step, choice.entering_column).shown));
  if (choice.leaving_row == 0) {
    return "The method's choice: " + entering + " enters (reduced cost " + cost +
           "); no row limits it, so the model is unbounded.";
  }
  std::vector<char> limits;
  std::vector<mpq_class> ratio;
  // MethodPivot carries positions only, so the ratio for the sentence is worked out again.
  ratio_test(step, choice.entering_column, limits, ratio);
  return "The method's choice: " + entering + " enters (reduced cost " + cost + "), " +
         name(step.basis[static_cast<size_t>(choice.leaving_row)]) + " leaves (" +
         row_text(choice.leaving_row) + ", the minimum ratio " +
         text_of(ratio[static_cast<size_t>(choice.leaving_row)]) + ").";
}

std::string PracticeRun::status() const {
  const ExactStep& step = current();
  const WorkingLp& lp = layout();
  if (!step.ended) {
    std::string table = step.phase == SolvePhase::kPhaseOne ? "Phase 1, tableau "
                        : step.phase == SolvePhase::kPhaseTwo && lp.artificial_count > 0
                            ? "Phase 2, tableau "
                            : "Tableau ";
    return table + std::to_string(step.pass) +
           ": click the pivot's cell (the entering column, the leaving row).";
  }
  switch (step.outcome) {
    case SolveOutcome::kUnbounded:
      return "Unbounded: an improving column has no positive entry, Z grows without bound.";
    case SolveOutcome::kInfeasible:
      // The wording depends on the phase, since Big-M and phase 2 can end with a positive
      // artificial column too.
      return step.phase == SolvePhase::kPhaseOne
                 ? "Infeasible: phase 1 ends with an artificial column above 0."
                 : "Infeasible: no column improves Z and an artificial column stays above 0.";
    default:
      break;
  }
  // base_ has no steps, but it holds the layout and constraint rows that go with the step passed
  // here.
  const std::vector<mpq_class> x = exact_point(base_, step);
  std::string text =
      "Optimal after " + std::to_string(pivots()) + (pivots() == 1 ? " pivot: " : " pivots: ");
  for (int j = 1; j <= lp.n; ++j)
    text += name(j) + " = " + text_of(x[static_cast<size_t>(j)]) + ", ";
  return text + "Z = " + text_of(exact_objective(base_, step)) + ".";
}

ExactReplay PracticeRun::sequence() const {
  // A full copy, so later pivots or undos do not change a sequence already handed out.
  ExactReplay replay = base_;
  replay.steps = steps_;
  return replay;
}
