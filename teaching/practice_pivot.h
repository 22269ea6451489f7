// A student's own pivots on the exact tableau of a model: each chosen cell
// judged (an improving column, a row of the minimum ratio), a valid one made,
// a wrong one explained in one line, and the method's own choice named.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "exact_replay.h"
#include "lp_model.h"

// How a chosen pivot cell was judged.
enum class PivotVerdict {
  kMade,               // a valid pivot: made, the next table follows
  kUnbounded,          // an improving column that no row limits: the run ends unbounded
  kEnded,              // the run has ended: there is no pivot left to choose
  kNotAColumn,         // the right-hand side, or no column of the table
  kBasicColumn,        // the column is basic already
  kArtificialColumn,   // an artificial column, which never enters
  kNotImproving,       // the column's reduced cost does not improve the objective
  kNotAConstraintRow,  // row 0 (the reduced costs), or no row of the table
  kNotLimiting,        // the row's entry in the column is not above 0
  kAboveMinimum,       // another row has a smaller ratio
};

struct PivotJudgement {
  PivotVerdict verdict = PivotVerdict::kEnded;
  std::string message;  // one line
};

// The pivot the method's own rules take from a table.
struct MethodPivot {
  int entering_column = 0;  // 0: no column improves, the phase ends
  int leaving_row = 0;      // basis position; 0: no row limits the entering column
};

// One practice run: the tables of the method's phases from its starting
// table, each pivot the student's own. Big-M judges a column by the penalty
// part of its reduced cost first and by the cost part on a tie, as the
// engines do; phase 1 works on its own row 0 (the sum of the artificial
// columns) and hands a basis without artificial value to phase 2.
class PracticeRun {
 public:
  // The run of `model`'s method from the first table of `replay` (its
  // exact replay, with at least one step); the method's starting phase and
  // columns are the replay's.
  PracticeRun(const LpModel& model, const ExactReplay& replay);

  // The table to pivot on: the last of the run.
  const ExactStep& current() const { return steps_.back(); }
  const WorkingLp& layout() const { return base_.layout; }
  bool ended() const { return current().ended; }
  // How the run ended, when ended().
  SolveOutcome outcome() const { return current().outcome; }
  // Pivots the student has made.
  int pivots() const { return static_cast<int>(marks_.size()); }

  // Whether the tables show column j (1..N): phase 2 leaves out the artificial columns.
  bool shows_column(int j) const;
  // Entry (row 0..m, column 0..N) of the current table as the displays show
  // it: row 0 negated where the phase minimises.
  mpq_class shown_entry(int row, int column) const;

  // Judges the pivot on column j (1..N) and basis position r (1..m) of the
  // current table, without making it.
  PivotJudgement judge(int column, int row) const;
  // Judges the pivot and makes it when valid (kMade), or ends the run at an
  // improving column no row limits (kUnbounded); otherwise the run stays.
  PivotJudgement choose(int column, int row);

  // The method's own choice at the current table: the improving column of
  // the most negative reduced cost (the lowest-numbered on ties), the first
  // row of the minimum ratio.
  MethodPivot method_pivot() const;
  // The method's own choice in one line.
  std::string hint() const;
  // Where the run stands in one line: the phase and what to do, or how it ended.
  std::string status() const;

  // Takes back the last pivot; false when none is left.
  bool undo();
  // Back to the starting table.
  void restart();

  // The run's tables as a replay, for the handout.
  ExactReplay sequence() const;

 private:
  // A column's reduced cost as the phase judges it, in maximisation form.
  struct Price {
    mpq_class shown;     // row 0
    mpq_class penalty;   // Big-M: the penalty part (shown = cost + 9999 x penalty)
    mpq_class cost;      // Big-M: the cost part
    bool split = false;  // Big-M, judged by its two parts
  };
  // Column j's reduced cost at `step`, in its parts under Big-M.
  Price price(const ExactStep& step, int j) const;
  // Whether a column of that price improves the objective: its penalty part
  // below 0, or 0 and its cost part below 0, under Big-M; else row 0 below 0.
  bool improves(const Price& p) const;
  // Whether column j may enter at `step`: nonbasic and not artificial.
  bool may_enter(const ExactStep& step, int j) const;
  // Big-M with basic artificial columns, all of them at 0: the model's costs decide.
  bool cost_part_decides(const ExactStep& step) const;
  // The rows that limit column e, with their ratios (held artificial rows at 0).
  void ratio_test(const ExactStep& step, int e, std::vector<char>& limits,
                  std::vector<mpq_class>& ratio) const;
  // The method's own pivot at `step` (see method_pivot).
  MethodPivot method_pivot_of(const ExactStep& step) const;
  // Fills the entering column's fields of the current table for a pivot.
  void mark_pivot(int e, int r);
  // Ends the phase where no column improves: the verdict, and phase 2 after phase 1.
  void settle();
  // Column `column`'s name, "x1", "SK2".
  std::string name(int column) const { return base_.layout.var_name[static_cast<size_t>(column)]; }
  // "W" in phase 1, else "Z".
  std::string objective_name() const;
  // A value of row 0 in the sense the phase shows it.
  mpq_class shown_cost(const mpq_class& value) const;

  LpModel model_;
  ExactReplay base_;                     // the layout and the constraint rows; no steps
  std::vector<mpq_class> cost_part_;     // the model's costs, maximisation form
  std::vector<mpq_class> penalty_part_;  // -1 on the artificial columns
  std::vector<ExactStep> start_;         // the tables before the first pivot
  std::vector<ExactStep> steps_;
  std::vector<size_t> marks_;  // the length of steps_ before each pivot
};
