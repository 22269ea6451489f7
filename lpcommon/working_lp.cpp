/*
 * Prepares the working problem and keeps its basis lists while a solve runs. Sizing comes first,
 * because building writes into lists already allocated for the model's capacity; building then
 * adds the mirror columns, has the other columns laid out and sets the starting basis. During the
 * passes, the current basis can be tested for feasibility or leftover artificials, saved, and put
 * back. At the end the basic values are mapped to the model's variables.
 */
#include "working_lp.h"

#include <algorithm>
#include <cmath>

#include "simplex_constants.h"
#include "simplex_rules.h"
#include "working_columns.h"

// Dividing the limit instead of multiplying the sizes keeps huge counts from overflowing. The test
// on columns must come first, as it guards the division.
bool table_fits(long long rows, long long columns) {
  return rows > 0 && columns > 0 && rows <= kMaxTableCells / columns;
}

std::optional<TooLarge> table_refusal(long long rows, long long columns) {
  if (table_fits(rows, columns)) return std::nullopt;
  return TooLarge{rows, columns};
}

const char* outcome_name(SolveOutcome outcome) {
  switch (outcome) {
    case SolveOutcome::kOptimal:
      return "optimal";
    case SolveOutcome::kUnbounded:
      return "unbounded";
    case SolveOutcome::kInfeasible:
      return "infeasible";
    case SolveOutcome::kUncertified:
      return "uncertified";
    case SolveOutcome::kStopped:
      break;
  }
  return "stopped";
}

namespace {

// The most working columns the model can need.
int working_capacity(const LpModel& model) {
  return static_cast<int>(
      working_column_capacity(model.var_count, model.unrestricted_count, model.constraint_count));
}

}  // namespace

void size_working_lp(const LpModel& model, LpMethod method, WorkingLp& lp) {
  const int m = model.constraint_count;
  const int n = model.var_count;
  const int columns = working_capacity(model);
  lp.method = method;
  lp.objective_kind = model.objective_kind[1];
  lp.m = m;
  lp.n = n;
  lp.u = model.unrestricted_count;
  lp.nx = n + lp.u;
  lp.unrestricted = model.unrestricted;
  lp.relation = model.relation;
  lp.var_name.assign(columns + 1, std::string());
  for (int j = 1; j <= n; ++j) lp.var_name[j] = model.var_name[j];
  lp.basis.assign(m + 1, 0);
  lp.initial_basis.assign(m + 1, 0);
  lp.nonbasic.assign(columns + 1, 0);
  lp.initial_nonbasic.assign(columns + 1, 0);
  lp.artificial_columns.assign(1, 0);
  lp.artificial_columns.reserve(m + 1);
  // The layout only ever writes 1 into this list and row_negated, so both must start at zero.
  lp.artificial_row.assign(m + 1, 0);
  lp.row_negated.assign(m + 1, 0);
  lp.is_artificial.assign(columns + 1, 0);
  lp.pass_limit = pass_limit(m, columns);
  lp.pivot_tolerance = kPivotTolerance;
  lp.backtracks = 0;
  lp.total_backtracks = 0;
  lp.noted_bases.clear();
}

bool any_artificial_basic(const WorkingLp& lp) {
  for (int i = 1; i <= lp.m; ++i) {
    if (lp.is_artificial[lp.basis[i]]) return true;
  }
  return false;
}

bool zero_artificials_basic(const WorkingLp& lp, const Table& values) {
  return any_artificial_basic(lp) && !artificial_positive(lp, values);
}

bool basis_feasible(const WorkingLp& lp, const Table& values) {
  // Starting at 1.0 makes the tolerance absolute for small solutions and relative for large ones:
  // with a largest value of 500, a basic value may go down to -500 times the tolerance.
  double largest = 1.0;
  for (int k = 1; k <= lp.m; ++k) largest = std::max(largest, std::fabs(values[k][0]));
  for (int k = 1; k <= lp.m; ++k) {
    if (values[k][0] < -kFeasibilityTolerance * largest) return false;
  }
  return true;
}

void keep_sound_basis(WorkingLp& lp) {
  lp.sound_basis.assign(lp.basis.begin(), lp.basis.begin() + lp.m + 1);
  lp.sound_nonbasic.assign(lp.nonbasic.begin(), lp.nonbasic.begin() + lp.nonbasic_count + 1);
  lp.sound_nonbasic_count = lp.nonbasic_count;
  lp.noted_bases.clear();
}

bool return_to_sound_basis(WorkingLp& lp) {
  constexpr int kBacktrackLimit = 4;
  constexpr int kTotalBacktrackLimit = 16;
  // An empty list means that no basis was ever kept, so there is nothing to go back to.
  if (lp.sound_basis.empty() || lp.backtracks >= kBacktrackLimit ||
      lp.total_backtracks >= kTotalBacktrackLimit) {
    return false;
  }
  ++lp.backtracks;
  ++lp.total_backtracks;
  // Each return makes the tolerance a hundred times stricter, up to 1e-3: from 1e-6 it would go to
  // 1e-4 and then stop at 1e-3.
  lp.pivot_tolerance = std::min(1e-3, lp.pivot_tolerance * 100.0);
  std::copy(lp.sound_basis.begin(), lp.sound_basis.end(), lp.basis.begin());
  // The saved list may be shorter than nonbasic, whose later entries keep old numbers; the count
  // restored next marks where the valid ones end.
  std::copy(lp.sound_nonbasic.begin(), lp.sound_nonbasic.end(), lp.nonbasic.begin());
  lp.nonbasic_count = lp.sound_nonbasic_count;
  return true;
}

void build_working_lp(WorkingLp& lp, Table& rows) {
  const int n = lp.n;
  const int m = lp.m;
  // The mirrors must exist before the layout runs: it negates them along with their rows and may
  // pick one as a starting column. A free variable whose only constraint entry is -1 has a mirror
  // that serves as a unit column.
  for (int f = 1; f <= lp.u; ++f) {
    const int j = lp.unrestricted[f];
    lp.var_name[n + f] = "-" + lp.var_name[j];
    for (int r = 0; r < rows.rows(); ++r) rows[r][n + f] = -rows[r][j];
  }

  WorkingColumns layout;
  lay_out_working_columns(rows, m, lp.nx, lp.nx, lp.relation, lp.row_negated, lp.artificial_row,
                          &lp.var_name, layout);
  lp.surplus_count = layout.surplus_count;
  lp.surplus_row = layout.surplus_row;
  lp.column_count = layout.column_count;
  lp.artificial_columns = layout.artificial_columns;
  lp.artificial_count = static_cast<int>(layout.artificial_columns.size()) - 1;
  for (int a = 1; a <= lp.artificial_count; ++a) lp.is_artificial[lp.artificial_columns[a]] = 1;
  for (int i = 1; i <= m; ++i) lp.initial_basis[i] = layout.start_column[i];
  starting_nonbasic(layout, m, lp.nx, lp.initial_nonbasic);
  // Needs column_count and both initial lists, so it comes after they are filled.
  restart_basis(lp);
  lp.zero_tolerance.assign(lp.is_artificial.size(), 0.0);
  for (int i = 1; i <= m; ++i) {
    const int column = lp.initial_basis[i];
    if (lp.is_artificial[column]) {
      // The layout has already negated rows with a negative right-hand side, and each artificial
      // column starts basic in its own row, so this loop reaches them all.
      lp.zero_tolerance[column] = kFeasibilityTolerance * std::max(1.0, std::fabs(rows[i][0]));
    }
  }
}

double added_entry(const WorkingLp& lp, int i, int column) {
  // The column must lie above nx, or the index into surplus_row would be negative or hit its
  // unused entry 0.
  if (column <= lp.nx + lp.surplus_count) return lp.surplus_row[column - lp.nx] == i ? -1.0 : 0.0;
  return lp.initial_basis[i] == column ? 1.0 : 0.0;
}

void restart_basis(WorkingLp& lp) {
  // Recomputed from N - m, so nonbasic columns dropped during a solve come back.
  lp.nonbasic_count = lp.column_count - lp.m;
  for (int i = 1; i <= lp.m; ++i) lp.basis[i] = lp.initial_basis[i];
  for (int k = 1; k <= lp.nonbasic_count; ++k) lp.nonbasic[k] = lp.initial_nonbasic[k];
}

bool artificial_positive(const WorkingLp& lp, const Table& values) {
  return artificial_above_zero(lp, [&](int k) { return values[k][0]; });
}

ModelPoint model_point(const WorkingLp& lp, const Table& values) {
  ModelPoint point;
  point.x.assign(lp.n + 1, 0.0);
  point.basic.assign(lp.n + 1, 0);
  // Column n+f mirrors variable unrestricted[f].
  for (int i = 1; i <= lp.m; ++i) {
    const int column = lp.basis[i];
    if (column >= 1 && column <= lp.n) {
      point.x[column] = values[i][0];
      point.basic[column] = 1;
    } else if (column > lp.n && column <= lp.nx) {
      const int j = lp.unrestricted[column - lp.n];
      // A mirror column basic at 3 gives the variable -3. The two columns are negatives of each
      // other, so a nonsingular basis holds at most one and neither branch overwrites the other.
      point.x[j] = -values[i][0];
      point.basic[j] = 1;
    }
  }
  return point;
}
