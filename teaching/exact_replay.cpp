/*
 * Records the pivots of a floating-point simplex solve and makes them again on fractions, noting
 * ties and choices that do not hold exactly. SolveRecorder keeps the layout and the basis after
 * each recorded step; replay_exactly feeds those records in order to Replay. Each pivot continues
 * from the last table, or from one rebuilt from the constraint rows when its basis or phase does
 * not match. A choice is checked on the table before the pivot is applied to a copy. Constraint
 * rows and basis positions count from 1; row 0 holds the objective and column 0 the values.
 */
#include "exact_replay.h"

#include <utility>

#include "exact_number.h"
#include "simplex_constants.h"

void SolveRecorder::on_step(const SolveStep& step) {
  const WorkingLp& lp = *step.lp;
  // The layout is copied from the first step seen, whatever its kind, and then stays fixed; later
  // changes reach the record through each step's own basis.
  if (!laid_out_) {
    solve_.layout = lp;
    laid_out_ = true;
  }
  RecordedStep recorded;
  recorded.phase = step.phase;
  recorded.pass = step.pass;
  switch (step.kind) {
    case StepKind::kTableauForm:
      recorded.kind = RecordedKind::kPhaseStart;
      break;
    case StepKind::kPivoted:
      recorded.kind = RecordedKind::kPivot;
      recorded.entering_column = step.entering_column;
      recorded.leaving_row = step.leaving_row;
      recorded.leaving_column = step.leaving_column;
      recorded.pivot_element = step.pivot_element;
      break;
    case StepKind::kFeasibleBasis:
      recorded.kind = RecordedKind::kBasisTaken;
      break;
    case StepKind::kEnd:
      recorded.kind = RecordedKind::kEnd;
      recorded.outcome = step.outcome;
      break;
    // Other kinds of step add no record, though one that comes first has already supplied the
    // layout.
    default:
      return;
  }
  // Slot 0 is copied too, so that basis[k] is position k; the replay compares these vectors whole.
  recorded.basis.assign(lp.basis.begin(), lp.basis.begin() + lp.m + 1);
  solve_.steps.push_back(std::move(recorded));
}

namespace {

ExactTable zero_table(int rows, int columns) {
  return ExactTable(static_cast<size_t>(rows),
                    std::vector<mpq_class>(static_cast<size_t>(columns)));
}

// Row 0 of `table` set to -c' and priced out for `basis`: for each basis
// position k, its entry in column basis[k] times row k subtracted, over
// rows 1..m already in canonical form for that basis. Column 0 ends as z.
void price_out(ExactTable& table, const std::vector<mpq_class>& cost,
               const std::vector<int>& basis) {
  std::vector<mpq_class>& objective = table[0];
  const size_t columns = objective.size();
  objective[0] = 0;
  // With cost 3 on x and the row x + s = 4 for basis x, row 0 starts at -3 under x; subtracting -3
  // times the row leaves 0 under x, 3 under s and 12 in column 0.
  for (size_t j = 1; j < columns; ++j) objective[j] = -cost[j];
  for (size_t k = 1; k < table.size(); ++k) {
    // Taken by value, since the inner loop sets this very entry to 0 partway through. The order of
    // k does not matter: a canonical row has 0 in the other basis columns.
    const mpq_class factor = objective[static_cast<size_t>(basis[k])];
    if (factor == 0) continue;
    for (size_t j = 0; j < columns; ++j) objective[j] -= factor * table[k][j];
  }
}

// Rows 1..m of the tableau for `basis`: B^-1 times the constraint rows, by
// Gauss-Jordan elimination on the basis columns. False when the basis
// matrix is singular.
bool canonical_rows(const ExactTable& rows, const std::vector<int>& basis, ExactTable& table) {
  const size_t m = rows.size() - 1;
  table = rows;
  // Position k's row is found among the rows not yet used.
  std::vector<char> used(m + 1, 0);
  std::vector<size_t> row_of(m + 1, 0);
  for (size_t k = 1; k <= m; ++k) {
    const size_t column = static_cast<size_t>(basis[k]);
    size_t r = 0;
    for (size_t i = 1; i <= m && r == 0; ++i) {
      // The first nonzero entry serves as pivot: without rounding there is no need to look for a
      // large one.
      if (!used[i] && table[i][column] != 0) r = i;
    }
    // No unused row has an entry here, so this column depends on the basis columns already
    // handled. `table` is left partly eliminated.
    if (r == 0) return false;
    used[r] = 1;
    row_of[k] = r;
    // A copy, because the division below changes the pivot entry itself and later entries still
    // need its old value.
    const mpq_class pivot = table[r][column];
    for (mpq_class& entry : table[r]) entry /= pivot;
    for (size_t i = 1; i <= m; ++i) {
      if (i == r || table[i][column] == 0) continue;
      const mpq_class factor = table[i][column];
      for (size_t j = 0; j < table[i].size(); ++j) table[i][j] -= factor * table[r][j];
    }
  }
  // Pivots may have been found out of order, for instance position 1 in row 2. The rows are
  // gathered from an untouched copy source, as moving them in place could overwrite one still to
  // be read.
  ExactTable ordered = table;
  for (size_t k = 1; k <= m; ++k) ordered[k] = table[row_of[k]];
  table = std::move(ordered);
  return true;
}

// The table of `step` for `basis`: the rows in canonical form, row 0 priced
// out with `cost`; false when the basis matrix is singular.
bool table_for_basis(const ExactTable& rows, const std::vector<mpq_class>& cost,
                     const std::vector<int>& basis, ExactStep& step) {
  step.basis = basis;
  step.cost = cost;
  // On failure the step keeps its basis and costs but a table that is only partly reduced, so the
  // caller must not use it.
  if (!canonical_rows(rows, basis, step.table)) return false;
  price_out(step.table, cost, basis);
  return true;
}

// Whether the method decides by the model's costs alone at `step`: Big-M
// with artificial columns basic, all of them at 0.
bool cost_part_decides(const WorkingLp& lp, const ExactStep& step) {
  if (step.phase != SolvePhase::kBigM) return false;
  bool any = false;
  for (int k = 1; k <= lp.m; ++k) {
    if (!lp.is_artificial[step.basis[k]]) continue;
    if (step.table[k][0] != 0) return false;
    any = true;
  }
  // With no artificial column basic the answer is false: no penalty then enters the reduced costs
  // of the other columns, so row 0 already judges them by the model's costs.
  return any;
}

// The reduced costs the entering column is judged by: row 0, or, when the
// cost part decides, -c + cB x the table's rows over the model's costs c
// (the phase's costs without the penalty).
std::vector<mpq_class> judged_costs(const WorkingLp& lp, const ExactStep& step) {
  if (!step.cost_part_decides) return step.table[0];
  std::vector<mpq_class> cost = step.cost;
  // Dropping the penalty matters even for an artificial column at 0: with an entry of 2 in column
  // j and a penalty of 9999, its row would add -19998 to that column's reduced cost.
  for (int a = 1; a <= lp.artificial_count; ++a) cost[lp.artificial_columns[a]] = 0;
  std::vector<mpq_class> judged(cost.size());
  for (size_t j = 0; j < cost.size(); ++j) {
    // Column 0 has no cost of its own, so it ends as the model's objective value at this basic
    // solution.
    judged[j] = j == 0 ? mpq_class(0) : mpq_class(-cost[j]);
    for (int k = 1; k <= lp.m; ++k) judged[j] += cost[step.basis[k]] * step.table[k][j];
  }
  return judged;
}

// Checks the method's entering column and leaving row against the exact
// table of `step`, fills its ratio column and notes what differs.
void check_choice(const WorkingLp& lp, ExactStep& step) {
  // The entering column and leaving row must be set before the call; cost_part_decides must be
  // settled before the judged costs, and both before the ratios, which depend on them.
  const ExactTable& table = step.table;
  const int e = step.entering_column;
  const int r = step.leaving_row;
  std::vector<char> basic(static_cast<size_t>(lp.column_count + 1), 0);
  for (int k = 1; k <= lp.m; ++k) basic[static_cast<size_t>(step.basis[k])] = 1;
  step.cost_part_decides = cost_part_decides(lp, step);
  step.judged = judged_costs(lp, step);
  const std::vector<mpq_class>& judged = step.judged;

  const mpq_class& chosen = judged[static_cast<size_t>(e)];
  if (chosen >= 0) step.notes.push_back({ExactNoteKind::kEnteringNotImproving, {}});
  // Starting from the chosen column keeps `lowest` at or below its cost, even when no other column
  // is a candidate.
  mpq_class lowest = chosen;
  for (int j = 1; j <= lp.column_count; ++j) {
    if (!basic[j] && !lp.is_artificial[j] && judged[j] < lowest) lowest = judged[j];
  }
  ExactNote tie{ExactNoteKind::kEnteringTie, {}};
  ExactNote steeper{ExactNoteKind::kEnteringNotMostNegative, {}};
  for (int j = 1; j <= lp.column_count; ++j) {
    if (j == e || basic[j] || lp.is_artificial[j]) continue;
    // At most one of the two lists fills, since `lowest` either equals the chosen cost or lies
    // below it. If the choice has -3 and others have -5, -5 and -3, the two at -5 are listed as
    // steeper and the one at -3 is left out.
    if (judged[j] == lowest && lowest < 0) (lowest == chosen ? tie : steeper).others.push_back(j);
  }
  if (!tie.others.empty()) step.notes.push_back(tie);
  if (!steeper.others.empty()) step.notes.push_back(steeper);

  // Phase 2, and Big-M once the cost part decides, hold a basic artificial
  // column at 0: its row limits the entering column at ratio 0 when its
  // entry is negative, so that the pivot never raises it.
  const bool hold = step.phase == SolvePhase::kPhaseTwo || step.cost_part_decides;
  step.has_ratio.assign(static_cast<size_t>(lp.m + 1), 0);
  step.ratio.assign(static_cast<size_t>(lp.m + 1), mpq_class(0));
  bool any = false;
  mpq_class minimum;
  for (int i = 1; i <= lp.m; ++i) {
    const mpq_class& entry = table[i][static_cast<size_t>(e)];
    // If an artificial column is basic at 0 and its entry is -1, raising the entering column to 4
    // would raise the artificial to 4. Ratio 0 makes the row block that.
    const bool held = hold && lp.is_artificial[step.basis[i]] && table[i][0] == 0 && entry < 0;
    if (entry <= 0 && !held) continue;
    step.has_ratio[i] = 1;
    // A held row gets 0 directly; any other row here has a positive entry, so the division is
    // defined.
    step.ratio[i] = held ? mpq_class(0) : mpq_class(table[i][0] / entry);
    if (!any || step.ratio[i] < minimum) minimum = step.ratio[i];
    any = true;
  }
  // Without a ratio of its own the leaving row has only the placeholder 0, which would give
  // meaningless comparisons below.
  if (!step.has_ratio[r]) {
    step.notes.push_back({ExactNoteKind::kLeavingNotPositive, {}});
    return;
  }
  ExactNote smaller{ExactNoteKind::kLeavingNotMinimum, {}};
  ExactNote row_tie{ExactNoteKind::kLeavingTie, {}};
  for (int i = 1; i <= lp.m; ++i) {
    if (i == r || !step.has_ratio[i]) continue;
    // Every smaller ratio is listed, not just the minimum: a leaving row at 4 against rows at 2
    // and 3 names both. A tie is noted only when the leaving row attains the minimum itself.
    if (step.ratio[i] < step.ratio[r]) smaller.others.push_back(i);
    if (step.ratio[i] == step.ratio[r] && step.ratio[r] == minimum) row_tie.others.push_back(i);
  }
  if (!smaller.others.empty()) step.notes.push_back(smaller);
  if (!row_tie.others.empty()) step.notes.push_back(row_tie);
}

// Notes the basis positions of `step` whose basic value is below 0: a
// basic solution that is not feasible in exact arithmetic.
void note_negative_values(ExactStep& step) {
  ExactNote negative{ExactNoteKind::kBasicValueNegative, {}};
  // Row 0 is skipped because its column 0 is the objective value, which may rightly be negative.
  // All offending rows share one note.
  for (size_t k = 1; k < step.table.size(); ++k) {
    if (step.table[k][0] < 0) negative.others.push_back(static_cast<int>(k));
  }
  if (!negative.others.empty()) step.notes.push_back(negative);
}

// The replay in progress: the current table of each phase.
class Replay {
 public:
  // The model is held by reference and must outlive the replay. The constraint rows are converted
  // once here and reused by each rebuild.
  Replay(const LpModel& model, const RecordedSolve& solve) : model_(model) {
    result_.layout = solve.layout;
    result_.rows = exact_constraint_rows(model, solve.layout);
  }

  // A new phase from `basis`: its costs, its table priced out.
  void start_phase(SolvePhase phase, const std::vector<int>& basis) {
    // Costs, phase and pass are set before the push, which reads all three.
    cost_ = exact_phase_costs(model_, result_.layout, phase);
    phase_ = phase;
    pass_ = 0;
    push_for_basis(basis, false);
  }

  // The pivot of `recorded` from the current table.
  void pivot(const RecordedStep& recorded) {
    std::vector<int> before = recorded.basis;
    // The record holds the basis after the pivot, so putting the leaving column back gives the one
    // before: columns 3, 5 with column 4 leaving at row 2 become 3, 4.
    before[static_cast<size_t>(recorded.leaving_row)] = recorded.leaving_column;
    if (result_.steps.empty() || result_.steps.back().basis != before ||
        result_.steps.back().phase != recorded.phase) {
      // When that earlier basis is singular there is no table to pivot from, so this pivot is
      // dropped and the replay marked incomplete.
      if (!push_for_basis(before, true)) return;
    }
    // This reference points into the steps vector, and a push may move its elements; it must not
    // be used after one.
    ExactStep& from = result_.steps.back();
    from.entering_column = recorded.entering_column;
    from.leaving_row = recorded.leaving_row;
    check_choice(result_.layout, from);
    // The copy is made after the check, so what belongs to the old table's pivot and notes has to
    // be cleared; phase and costs carry over.
    ExactStep next = from;
    next.entering_column = 0;
    next.leaving_row = 0;
    next.notes.clear();
    next.has_ratio.clear();
    next.ratio.clear();
    next.judged.clear();
    next.cost_part_decides = false;
    next.pass = recorded.pass;
    // Set before a possible rebuild below, which stamps its table with pass_.
    pass_ = recorded.pass;
    if (from.table[static_cast<size_t>(recorded.leaving_row)]
                  [static_cast<size_t>(recorded.entering_column)] == 0) {
      // No exact pivot there: the method's own basis after it, rebuilt.
      push_for_basis(recorded.basis, true);
      return;
    }
    // The elimination works on the copy, leaving the earlier table as it was before the pivot.
    exact_pivot(next.table, recorded.leaving_row, recorded.entering_column);
    next.basis = recorded.basis;
    note_negative_values(next);
    result_.steps.push_back(std::move(next));
  }

  // The method went on from `basis` without a pivot to show.
  void take_basis(const std::vector<int>& basis) { push_for_basis(basis, true); }

  void end_phase(const RecordedStep& recorded) {
    // No table may exist yet, as when a phase 1 without artificial columns was skipped or the
    // starting basis was singular.
    if (result_.steps.empty()) return;
    if (result_.steps.back().basis != recorded.basis) push_for_basis(recorded.basis, true);
    result_.steps.back().ended = true;
    result_.steps.back().outcome = recorded.outcome;
  }

  // Moves the result out, so it is to be called once, after the last record.
  ExactReplay take() { return std::move(result_); }

 private:
  // A table of the current phase for `basis`, from the model's rows.
  bool push_for_basis(const std::vector<int>& basis, bool taken) {
    ExactStep step;
    step.phase = phase_;
    step.pass = pass_;
    if (!table_for_basis(result_.rows, cost_, basis, step)) {
      // Nothing is pushed for a singular basis: the flag records the gap, and earlier tables stay
      // in place.
      result_.complete = false;
      return false;
    }
    if (taken) step.notes.push_back({ExactNoteKind::kBasisTaken, {}});
    note_negative_values(step);
    result_.steps.push_back(std::move(step));
    return true;
  }

  const LpModel& model_;
  ExactReplay result_;
  std::vector<mpq_class> cost_;
  SolvePhase phase_ = SolvePhase::kBigM;
  int pass_ = 0;
};

}  // namespace

void exact_pivot(ExactTable& table, int r, int e) {
  std::vector<mpq_class>& pivot_row = table[static_cast<size_t>(r)];
  // Copied before the row is divided, since its own entry becomes 1. With pivot 2, the row 8, 2, 1
  // becomes 4, 1, 1/2; a row 6, 1, 0 then becomes 2, 0, -1/2.
  const mpq_class pivot = pivot_row[static_cast<size_t>(e)];
  for (mpq_class& entry : pivot_row) entry /= pivot;
  // Row 0 is cleared like the rest, so the reduced costs and the objective value stay priced out
  // without a new pass over the costs.
  for (size_t i = 0; i < table.size(); ++i) {
    if (static_cast<int>(i) == r) continue;
    const mpq_class factor = table[i][static_cast<size_t>(e)];
    if (factor == 0) continue;
    for (size_t j = 0; j < pivot_row.size(); ++j) table[i][j] -= factor * pivot_row[j];
  }
}

std::vector<mpq_class> exact_phase_costs(const LpModel& model, const WorkingLp& lp,
                                         SolvePhase phase) {
  // Entries start at 0 and stay so for column 0 and for surplus and slack columns; phase 2 leaves
  // the artificial columns at 0 as well.
  std::vector<mpq_class> cost(static_cast<size_t>(lp.column_count + 1));
  if (phase != SolvePhase::kPhaseOne) {
    const double* objective = model.matrix[lp.m + 1];
    // A minimised objective is turned into a maximised one, so 2x to be minimised gets cost -2.
    const int sign = lp.objective_kind == ObjectiveSense::kMaximise ? 1 : -1;
    for (int j = 1; j <= lp.nx; ++j) {
      // Columns past n are mirrors: with n = 3 and unrestricted[1] = 2, column 4 takes the negated
      // cost of variable 2.
      const double c = j <= lp.n ? objective[j] : -objective[lp.unrestricted[j - lp.n]];
      cost[j] = sign * decimal_rational(c);
    }
  }
  for (int a = 1; a <= lp.artificial_count; ++a) {
    const int column = lp.artificial_columns[a];
    if (phase == SolvePhase::kBigM) cost[column] = -decimal_rational(kBigM);
    // Maximising minus the sum of the artificial columns drives them towards 0.
    if (phase == SolvePhase::kPhaseOne) cost[column] = -1;
  }
  return cost;
}

bool exact_step_for_basis(const LpModel& model, const ExactReplay& replay, SolvePhase phase,
                          const std::vector<int>& basis, ExactStep& step) {
  // The step is reset before `basis` is read, so `basis` must not refer to this step's own vector.
  step = ExactStep();
  step.phase = phase;
  return table_for_basis(replay.rows, exact_phase_costs(model, replay.layout, phase), basis, step);
}

ExactTable exact_constraint_rows(const LpModel& model, const WorkingLp& layout) {
  const int m = layout.m;
  const int N = layout.column_count;
  ExactTable rows = zero_table(m + 1, N + 1);
  for (int i = 1; i <= m; ++i) {
    const double* row = model.matrix[i];
    // The sign covers column 0 too, so a negated row -2x = -6 becomes 2x = 6. The entries from
    // added_entry are taken as they come, without it.
    const int sign = layout.row_negated[i] ? -1 : 1;
    for (int j = 0; j <= layout.nx; ++j) {
      const double entry = j <= layout.n ? row[j] : -row[layout.unrestricted[j - layout.n]];
      rows[i][j] = sign * decimal_rational(entry);
    }
    for (int j = layout.nx + 1; j <= N; ++j)
      rows[i][j] = decimal_rational(added_entry(layout, i, j));
  }
  return rows;
}

ExactReplay replay_exactly(const LpModel& model, const RecordedSolve& solve) {
  Replay replay(model, solve);
  const WorkingLp& lp = solve.layout;
  for (const RecordedStep& recorded : solve.steps) {
    switch (recorded.kind) {
      case RecordedKind::kPhaseStart:
        // The revised method lays out a phase 1 even when there is nothing for it to do.
        if (recorded.phase == SolvePhase::kPhaseOne && lp.artificial_count == 0) break;
        // Phase 2 goes on from the basis recorded at its start, while the other phases begin at
        // the layout's initial basis.
        replay.start_phase(recorded.phase, recorded.phase == SolvePhase::kPhaseTwo
                                               ? recorded.basis
                                               : lp.initial_basis);
        break;
      case RecordedKind::kPivot:
        replay.pivot(recorded);
        break;
      case RecordedKind::kBasisTaken:
        replay.take_basis(recorded.basis);
        break;
      case RecordedKind::kEnd:
        replay.end_phase(recorded);
        break;
    }
  }
  return replay.take();
}

ExactTable exact_basis_inverse(const ExactReplay& replay, const ExactStep& step) {
  const int m = replay.layout.m;
  ExactTable inverse = zero_table(m + 1, m + 1);
  for (int i = 1; i <= m; ++i) {
    for (int k = 1; k <= m; ++k) {
      // Rows 1..m are the inverse times the original rows. For 2x + s = 8 with s the starting
      // column and x now basic, the entry under s is 1/2, the inverse of 2.
      inverse[i][k] = step.table[i][static_cast<size_t>(replay.layout.initial_basis[k])];
    }
  }
  return inverse;
}

std::vector<mpq_class> exact_prices(const ExactReplay& replay, const ExactStep& step) {
  const int m = replay.layout.m;
  std::vector<mpq_class> prices(static_cast<size_t>(m + 1));
  for (int k = 1; k <= m; ++k) {
    const size_t column = static_cast<size_t>(replay.layout.initial_basis[k]);
    // Row 0 holds the price less the column's cost, so adding the cost recovers the price: a
    // starting artificial with cost -9999 and row 0 entry 10002 has price 3.
    prices[k] = step.table[0][column] + step.cost[column];
  }
  return prices;
}

mpq_class shown_row_zero(const WorkingLp& lp, SolvePhase phase, const mpq_class& value) {
  // Negation in gmpxx yields an expression object; the explicit mpq_class gives both arms one
  // type.
  return shown_kind(lp, phase) == ObjectiveSense::kMinimise ? mpq_class(-value) : value;
}

mpq_class exact_objective(const ExactReplay& replay, const ExactStep& step) {
  return shown_row_zero(replay.layout, step.phase, step.table[0][0]);
}

std::string spoken_list(const std::vector<std::string>& items) {
  std::string text;
  for (size_t k = 0; k < items.size(); ++k) {
    // The last item is joined by " and ", the others by a comma; a single item gets no separator
    // and an empty list gives an empty string.
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

std::string spoken_rows(const std::vector<int>& rows) {
  std::vector<std::string> names;
  for (const int r : rows) names.push_back("row " + std::to_string(r));
  return spoken_list(names);
}

std::string exact_note_sentence(const WorkingLp& lp, const ExactStep& step, const ExactNote& note,
                                const ExactNoteWording& wording) {
  auto name_of = [&](int j) { return wording.name(lp.var_name[static_cast<size_t>(j)]); };
  auto names = [&](const std::vector<int>& columns) {
    std::vector<std::string> listed;
    for (const int j : columns) listed.push_back(name_of(j));
    return spoken_list(listed);
  };
  // Reads the costs check_choice stored, so it applies to steps with a checked pivot; the sign
  // follows what the phase shows.
  auto judged = [&](int j) {
    return wording.number(shown_row_zero(lp, step.phase, step.judged[static_cast<size_t>(j)]));
  };
  const int e = step.entering_column;
  // Column 0 means no pivot was made from this table, and then there is no name to look up.
  const std::string entering = e != 0 ? name_of(e) : std::string();
  switch (note.kind) {
    case ExactNoteKind::kEnteringNotImproving:
      return entering + " does not improve " + wording.objective +
             " in exact arithmetic: its reduced cost is " + judged(e) + ".";
    case ExactNoteKind::kEnteringTie:
      return entering + " ties with " + names(note.others) + " on the best reduced cost " +
             judged(e) + "; the method's rule took " + entering + ".";
    case ExactNoteKind::kEnteringNotMostNegative:
      // The listed columns share one lowest cost, so the first stands for all; check_choice never
      // adds this note with an empty list.
      return names(note.others) + " has a better reduced cost (" + judged(note.others.front()) +
             ") than " + entering + ".";
    case ExactNoteKind::kLeavingNotPositive:
      return "the pivot element is not positive in exact arithmetic: the floating-point ratio "
             "test took a row it should not.";
    case ExactNoteKind::kLeavingNotMinimum:
      return spoken_rows(note.others) + " has a smaller ratio: row " +
             std::to_string(step.leaving_row) + " does not attain the exact minimum.";
    case ExactNoteKind::kLeavingTie:
      // At the shared ratio the tied basic values all reach 0, but one row leaves, so another
      // stays basic at 0.
      return "row " + std::to_string(step.leaving_row) + " ties with " +
             spoken_rows(note.others) + " on the minimum ratio " +
             wording.number(step.ratio[static_cast<size_t>(step.leaving_row)]) +
             "; the next basic solution is degenerate.";
    case ExactNoteKind::kBasicValueNegative:
      return "the basic value of " + spoken_rows(note.others) +
             " is below 0 in exact arithmetic: this basic solution is not feasible.";
    case ExactNoteKind::kBasisTaken:
      return wording.basis_taken;
  }
  return std::string();
}

std::vector<mpq_class> exact_point(const ExactReplay& replay, const ExactStep& step) {
  const WorkingLp& lp = replay.layout;
  std::vector<mpq_class> x(static_cast<size_t>(lp.n + 1));
  for (int k = 1; k <= lp.m; ++k) {
    const int column = step.basis[k];
    // Nonbasic variables stay at 0. A mirror column counts negatively: if it is basic at 5, its
    // variable becomes -5. Surplus, slack and artificial columns match neither test.
    if (column >= 1 && column <= lp.n) x[column] += step.table[k][0];
    if (column > lp.n && column <= lp.nx) x[lp.unrestricted[column - lp.n]] -= step.table[k][0];
  }
  return x;
}
