// Recording the bases of a tableau or revised solve for the picture window.
#include "simplex_path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "revised.h"
#include "solve_observer.h"
#include "solver_frame.h"
#include "tableau.h"

namespace {

// Records a simplex solve as a list of steps, one for each basis reached. trace_simplex_path()
// prepares a copy of the model and picks the solver; trace() runs it with a PathRecorder
// listening. Solver events either add a step or complete the last one with its reduced costs,
// pivot or closing note, so a step is filled over several events. A pivot has to be marked on the
// old step before the new basis is recorded, because the marks go to whichever step is last.
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", shown_value(value));
  return text;
}

// Equal to nine digits, relative to the size of the two.
bool same_value(double a, double b) {
  // The 1.0 keeps an absolute tolerance of about 1e-9 near zero, where a purely relative one would
  // shrink to nothing. For values near 1000 the tolerance is about 1e-6.
  return std::fabs(a - b) <= 1e-9 * (1.0 + std::max(std::fabs(a), std::fabs(b)));
}

bool same_values(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t j = 0; j < a.size(); ++j) {
    if (!same_value(a[j], b[j])) return false;
  }
  return true;
}

// Hears the steps of one solve and keeps one PathStep per basis visited.
class PathRecorder : public SolveObserver {
 public:
  explicit PathRecorder(SimplexPath& path) : path_(path) {}

  // Cases that return only annotate the last step or do nothing; cases that break go on to
  // record(). The checks for an empty path cover events that arrive before a first basis is
  // recorded.
  void on_step(const SolveStep& step) override {
    switch (step.kind) {
      case StepKind::kTableauForm:
        return;
      case StepKind::kPriced:
        if (!path_.steps.empty()) mark_reduced_costs(step, path_.steps.back());
        return;
      case StepKind::kPivotChosen:
        if (!path_.steps.empty()) mark_revised_pivot(step, path_.steps.back());
        return;
      case StepKind::kPivoted:
        // The tableau method names its pivot once it is made.
        if (step.matrix == nullptr && !path_.steps.empty()) {
          mark_tableau_pivot(step, path_.steps.back());
        }
        // Goes on to record() with the old step already marked, so the new basis becomes the last
        // step only now. A revised solve, whose matrix is set, had its pivot marked when it was
        // chosen.
        break;
      case StepKind::kEnd:
        path_.outcome = step.outcome;
        // Replaces any pivot note on the last step, since there is no leaving row to name.
        if (step.outcome == SolveOutcome::kUnbounded && !path_.steps.empty()) {
          path_.steps.back().pivot_note =
              "no row limits the entering column: the objective grows without bound";
        }
        break;
      case StepKind::kStartingBasis:
      case StepKind::kFeasibleBasis:
        break;
    }
    record(step);
  }

 private:
  void record(const SolveStep& step) {
    const WorkingLp& lp = *step.lp;
    // Entry 0 is copied along so that index i remains row i.
    std::vector<int> basis(lp.basis.begin(), lp.basis.begin() + lp.m + 1);
    // The phase is compared too: the basis that ends phase 1 and starts phase 2 is kept twice,
    // because row 0 then shows another objective.
    if (!path_.steps.empty() && path_.steps.back().basis == basis &&
        path_.steps.back().phase == step.phase) {
      return;  // the same basis again, as when a solve goes on after a check
    }
    PathStep recorded;
    recorded.phase = step.phase;
    recorded.pass = step.pass;
    recorded.basis = std::move(basis);
    recorded.x = step_point(step).x;
    recorded.artificial_positive = artificial_positive(lp, *step.table);
    recorded.objective = step_objective(step);
    // No matrix marks a tableau solve, which is also what makes the cast in tableau_table() valid.
    recorded.table = step.matrix == nullptr ? tableau_table(step) : revised_table(step);
    if (!path_.steps.empty()) {
      const PathStep& before = path_.steps.back();
      // The basis is known to differ here if the phase is the same, so an unchanged point and
      // objective mean that the pivot moved nowhere.
      recorded.degenerate = before.phase == recorded.phase && same_values(before.x, recorded.x) &&
                            same_value(before.objective, recorded.objective);
    }
    path_.steps.push_back(std::move(recorded));
  }

  // Applied to row 0 only. When the objective shown is not a maximum, a stored 12 appears as -12.
  static double shown_sign(const SolveStep& step) {
    return shown_kind(*step.lp, step.phase) == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  }

  static std::vector<std::string> row_heads(const WorkingLp& lp) {
    std::vector<std::string> heads{"Z"};
    for (int i = 1; i <= lp.m; ++i) heads.push_back(lp.var_name[lp.basis[i]]);
    return heads;
  }

  // The whole tableau, row 0 in the sign of its phase, the right-hand side
  // last; phase 2 of the two-phase method leaves the artificial columns out.
  // Read from the tableau as stored (rows 1..m over the nonbasic positions,
  // the basic columns' unit entries implied), keeping the nonzero cells only.
  StepTable tableau_table(const SolveStep& step) {
    // A tableau step's working problem is the tableau problem itself.
    const auto& tableau = static_cast<const TableauProblem&>(*step.lp);
    const WorkingLp& lp = tableau;
    StepTable table;
    table.caption = std::string("tableau, ") + phase_name(step.phase);
    columns_.clear();
    // Sized one larger because columns count from 1; -1 stays for those left out.
    position_of_.assign(lp.column_count + 1, -1);
    const bool hide_artificial = lp.method == LpMethod::kTwoPhase &&
                                 step.phase == SolvePhase::kPhaseTwo && lp.artificial_count > 0;
    for (int j = 1; j <= lp.column_count; ++j) {
      if (hide_artificial && lp.is_artificial[j]) continue;
      position_of_[j] = static_cast<int>(columns_.size());
      columns_.push_back(j);
      table.column_heads.push_back(lp.var_name[j]);
    }
    table.column_heads.push_back("RHS");
    table.row_heads = row_heads(lp);
    // The right-hand side follows the last shown column. With five columns, two of them hidden, it
    // sits at position 3 and each row has four cells.
    const size_t rhs = columns_.size();
    table.cells.set_columns(rhs + 1);
    const double sign = shown_sign(step);
    const double* objective = tableau.tableau[0];
    table.cells.add_row();
    // Row 0 is stored by column number, unlike the rows below, which are stored by nonbasic
    // position; the two must not be indexed alike.
    for (size_t p = 0; p < rhs; ++p) table.cells.add_entry(p, sign * objective[columns_[p]]);
    table.cells.add_entry(rhs, sign * objective[0]);
    // The nonbasic positions shown, by the column they show: the order of every row's cells.
    const int positions = lp.column_count - lp.m;
    // Built and sorted once, since every constraint row has the same nonbasic columns.
    order_.clear();
    for (int p = 1; p <= positions; ++p) {
      const int at = position_of_[tableau.nonbasic[p]];
      if (at >= 0) order_.emplace_back(at, p);
    }
    std::sort(order_.begin(), order_.end());
    // An upper bound: each constraint row holds its nonbasic cells, one unit entry and the
    // right-hand side, and row 0 is full. Three rows, four nonbasic columns and rhs = 7 give 3 * 6
    // + 8 = 26.
    table.cells.reserve(static_cast<size_t>(lp.m) * (order_.size() + 2) + rhs + 1);
    for (int i = 1; i <= lp.m; ++i) {
      const double* stored = tableau.tableau[i];
      const int unit = position_of_[lp.basis[i]];
      table.cells.add_row();
      // A hidden artificial variable can still be basic; its row then has no unit entry to add.
      bool unit_added = unit < 0;
      for (const auto& [at, p] : order_) {
        // Merges the implied 1 into place so that cells are added in rising column order. With the
        // unit at 2 and nonbasic columns at 0 and 3, the row is filled at 0, 2, 3 and then the
        // right-hand side.
        if (!unit_added && unit < at) {
          table.cells.add_entry(unit, 1.0);
          unit_added = true;
        }
        table.cells.add_entry(at, stored[p]);
      }
      // Reached when the basic column lies to the right of every nonbasic one shown.
      if (!unit_added) table.cells.add_entry(unit, 1.0);
      table.cells.add_entry(rhs, stored[0]);
    }
    return table;
  }

  // The basis inverse with the basic solution first; row 0 the objective
  // value and the pricing vector.
  static StepTable revised_table(const SolveStep& step) {
    const WorkingLp& lp = *step.lp;
    const Table& inverse = *step.table;
    StepTable table;
    table.caption = std::string("basis inverse, ") + phase_name(step.phase);
    table.column_heads.push_back("value");
    char head[16];
    for (int i = 1; i <= lp.m; ++i) {
      // The width of three pads the number: "G  1", "G 12".
      std::snprintf(head, sizeof head, "G%3d", i);
      table.column_heads.push_back(head);
    }
    table.row_heads = row_heads(lp);
    table.row_heads[0] = "Z / prices";
    const double sign = shown_sign(step);
    table.cells.set_columns(lp.m + 1);
    for (int i = 0; i <= lp.m; ++i) {
      table.cells.add_row();
      for (int j = 0; j <= lp.m; ++j) {
        // Only row 0 takes the sign of the phase; the basic values and the inverse are shown as
        // stored.
        table.cells.add_entry(j, i == 0 ? sign * inverse[0][j] : inverse[i][j]);
      }
    }
    return table;
  }

  static std::string pivot_text(const WorkingLp& lp, const SolveStep& step) {
    return lp.var_name[step.entering_column] + " enters, " + lp.var_name[step.leaving_column] +
           " leaves (row " + std::to_string(step.leaving_row) + "), pivot element " +
           number_text(step.pivot_element);
  }

  void mark_tableau_pivot(const SolveStep& step, PathStep& before) {
    // columns_ still describes the table of `before`, because the table of the new basis is built
    // only afterwards. An entering column that is not shown leaves the mark as it was.
    for (size_t p = 0; p < columns_.size(); ++p) {
      if (columns_[p] == step.entering_column) before.table.entering_column = static_cast<int>(p);
    }
    before.table.leaving_row = step.leaving_row;
    before.pivot_note = pivot_text(*step.lp, step);
    before.pivot_element = step.pivot_element;
  }

  static void mark_reduced_costs(const SolveStep& step, PathStep& current) {
    const WorkingLp& lp = *step.lp;
    StepTable& table = current.table;
    // Cleared first, so pricing the same basis again replaces the list and does not extend it.
    table.reduced_heads.clear();
    table.reduced_costs.clear();
    const double sign = shown_sign(step);
    for (int k = 1; k <= lp.nonbasic_count; ++k) {
      table.reduced_heads.push_back(lp.var_name[lp.nonbasic[k]]);
      table.reduced_costs.push_back(sign * (*step.reduced_costs)[k]);
    }
    // Positions count from 1 and the list from 0: position 3 marks entry 2, and position 0 gives
    // -1.
    table.entering_reduced = step.entering_position - 1;
  }

  // The entering column in basis terms joins the table, its leaving row marked.
  static void mark_revised_pivot(const SolveStep& step, PathStep& current) {
    StepTable& table = current.table;
    const std::vector<double>& y = *step.pivot_column;
    table.column_heads.push_back("y " + step.lp->var_name[step.entering_column]);
    const int position = step.entering_position;
    std::vector<double> column(table.cells.size());
    // Reads the reduced cost stored by mark_reduced_costs(), already in the shown sign, so pricing
    // must come before the pivot is marked. A position outside that list gives 0.
    column[0] = position >= 1 && position <= static_cast<int>(table.reduced_costs.size())
                    ? table.reduced_costs[position - 1]
                    : 0.0;
    for (size_t i = 1; i < column.size(); ++i) column[i] = y[i];
    table.cells.append_column(column);
    // The new column is the last one. With three rows the heads were "value" and three G columns,
    // so it gets index 4.
    table.entering_column = static_cast<int>(table.column_heads.size()) - 1;
    table.leaving_row = step.leaving_row;
    current.pivot_note = pivot_text(*step.lp, step);
    current.pivot_element = step.pivot_element;
  }

  SimplexPath& path_;
  // Written by tableau_table() and read again by mark_tableau_pivot() at the next pivot, so it
  // must outlast the call.
  std::vector<int> columns_;                // the tableau columns shown, by position
  std::vector<int> position_of_;            // by tableau column: its position shown, -1 when hidden
  std::vector<std::pair<int, int>> order_;  // (position shown, nonbasic position), by the first
};

template <class Problem, class Load, class Solve>
bool trace(const LpModel& model, LpMethod method, Load load, Solve solve, SimplexPath& path,
           std::string& refusal) {
  Problem problem;
  // The loaders return true on failure, so the solver runs only on a problem that was loaded.
  if (load(model, method, problem)) {
    refusal = "The model is too large to solve.";
    return false;
  }
  PathRecorder recorder(path);
  // The problem is gone after this function returns; the steps must therefore hold copies and no
  // pointers into it.
  path.outcome = solve(problem, &recorder).outcome;
  return true;
}

}  // namespace

// Any phase other than the two numbered ones is named Big-M.
const char* phase_name(SolvePhase phase) {
  return phase == SolvePhase::kPhaseOne   ? "phase 1"
         : phase == SolvePhase::kPhaseTwo ? "phase 2"
                                          : "Big-M";
}

const char* method_name(SolutionMethod method) { return solution_method_name(method); }

bool trace_simplex_path(const LpModel& model, SolutionMethod method, SimplexPath& path,
                        std::string& refusal) {
  // Emptied before any check, so a refusal leaves no steps of an earlier path, only the method
  // asked for.
  path = SimplexPath();
  path.method = method;
  const std::optional<SimplexMethod> simplex = simplex_method(method);
  if (!simplex) {
    refusal = "The simplex path is drawn for the four simplex methods only.";
    return false;
  }
  // The working objective is set on a copy, since the caller's model has to stay as read.
  LpModel working = model;
  set_working_objective(working);
  if (simplex->engine == SimplexEngine::kTableau) {
    return trace<TableauProblem>(working, simplex->start, load_tableau, solve_by_tableau, path,
                                 refusal);
  }
  return trace<RevisedProblem>(working, simplex->start, load_revised_model, solve_by_revised, path,
                               refusal);
}
