// The steps of a simplex solve made again in exact rational arithmetic: the
// pivots the method took (entering column, leaving row), replayed phase by
// phase on the model's numbers as fractions, with a note wherever a choice
// the method made in floating point is a tie or not valid exactly.
#pragma once

#include <gmpxx.h>

#include <functional>

#include <string>
#include <vector>

#include "lp_model.h"
#include "solve_observer.h"
#include "working_lp.h"

// A dense exact table addressed as table[row][column], both counted from 0.
using ExactTable = std::vector<std::vector<mpq_class>>;

// What the recorder keeps of a step.
enum class RecordedKind {
  kPhaseStart,  // set-up, or the start of phase 2: the objective of `phase` begins
  kPivot,       // a pivot: entering_column enters at basis position leaving_row
  kBasisTaken,  // the method went on from a basis it reached without a pivot shown
  kEnd,         // the phase ended with `outcome`
};

struct RecordedStep {
  RecordedKind kind = RecordedKind::kEnd;
  SolvePhase phase = SolvePhase::kBigM;
  int pass = 0;
  int entering_column = 0;
  int leaving_row = 0;  // basis position
  int leaving_column = 0;
  double pivot_element = 0.0;  // the method's own, before the pivot
  std::vector<int> basis;      // 1..m, after the step
  SolveOutcome outcome = SolveOutcome::kOptimal;
};

// A solve as the recorder kept it: the working columns set-up laid out, and the steps.
struct RecordedSolve {
  WorkingLp layout;
  std::vector<RecordedStep> steps;
  std::string uncertified;  // why the end could not be certified, when it could not
};

// An observer that records the pivots of a solve by either engine.
class SolveRecorder : public SolveObserver {
 public:
  void on_step(const SolveStep& step) override;
  const RecordedSolve& recorded() const { return solve_; }

 private:
  RecordedSolve solve_;
  bool laid_out_ = false;
};

// What the exact replay found about one choice of the method.
enum class ExactNoteKind {
  kEnteringNotImproving,     // the entering column's exact reduced cost is not below 0
  kEnteringTie,              // `others` have the same most negative reduced cost
  kEnteringNotMostNegative,  // `others` have a more negative reduced cost
  kLeavingNotPositive,       // the pivot element is not above 0 exactly
  kLeavingNotMinimum,        // `others` (basis positions) have a smaller ratio
  kLeavingTie,               // `others` (basis positions) tie on the minimum ratio
  kBasisTaken,               // the table was rebuilt for a basis the method took
  kBasicValueNegative,       // `others` (basis positions) hold a basic value below 0 exactly
};

struct ExactNote {
  ExactNoteKind kind = ExactNoteKind::kEnteringTie;
  std::vector<int> others;  // columns for the entering notes, basis positions for the leaving
};

// One table of the replay and the pivot the method made from it.
struct ExactStep {
  SolvePhase phase = SolvePhase::kBigM;
  int pass = 0;  // pivots of the phase before this table
  // Rows 0..m, columns 0..N. Row 0: the reduced costs in maximisation form
  // (an improving column is below 0) and in column 0 the objective value
  // (maximisation form); rows 1..m the constraint rows by basis position,
  // column 0 the basic solution.
  ExactTable table;
  std::vector<int> basis;       // 1..m
  std::vector<mpq_class> cost;  // 0..N: the phase's costs c' in maximisation form
  // The reduced costs the entering column was judged by (0..N, filled with
  // the pivot): row 0, or the cost part alone (the model's costs priced
  // out) when `cost_part_decides`.
  std::vector<mpq_class> judged;
  // Big-M with every basic artificial column at 0: the method decides by
  // the model's costs alone and holds those columns at 0, as in phase 2.
  bool cost_part_decides = false;
  int entering_column = 0;  // the pivot made from this table; 0 when none
  int leaving_row = 0;      // basis position
  // 1..m: the row limits the entering column (its entry above 0, or below
  // 0 in a row whose artificial column is held at 0, with ratio 0).
  std::vector<char> has_ratio;
  std::vector<mpq_class> ratio;  // 1..m: basic value / entry, where has_ratio
  std::vector<ExactNote> notes;
  bool ended = false;                             // the last table of its phase
  SolveOutcome outcome = SolveOutcome::kOptimal;  // when `ended`
};

// The whole replay: the working columns, the model's constraint rows over
// them as set-up normalised them (rows 1..m, columns 0..N; row 0 zero), and
// the tables in the order of the solve.
struct ExactReplay {
  WorkingLp layout;
  ExactTable rows;
  std::vector<ExactStep> steps;
  bool complete = true;  // false: a basis the method took is singular exactly
};

// The model's constraint rows 1..m over the working columns 0..N of
// `layout`, exactly: each number the rational of its shortest decimal, the
// mirror columns minus their variables' columns, the rows set-up multiplied
// by -1 negated, and the surplus, slack and artificial entries.
ExactTable exact_constraint_rows(const LpModel& model, const WorkingLp& layout);

// The pivot on basis position r (1..m) and column e (1..N) over rows 0..m
// of `table`: row r divided by its entry in column e, which must not be 0,
// and that column cleared from every other row.
void exact_pivot(ExactTable& table, int r, int e);

// The costs c' of `phase` over the working columns 0..N of `lp` in
// maximisation form: the model's objective (negated for a min objective)
// with -9999 on the artificial columns under Big-M; -1 on the artificial
// columns alone in phase 1; the model's objective alone in phase 2.
std::vector<mpq_class> exact_phase_costs(const LpModel& model, const WorkingLp& lp,
                                         SolvePhase phase);

// The table of `phase` for `basis` (1..m) from the replay's constraint rows
// of `model`: rows 1..m in canonical form, row 0 priced out with the
// phase's costs; `step` holds it with its phase, basis and costs. False
// when the basis matrix is singular.
bool exact_step_for_basis(const LpModel& model, const ExactReplay& replay, SolvePhase phase,
                          const std::vector<int>& basis, ExactStep& step);

// Replays the recorded solve of `model` in exact arithmetic: each phase's
// table built from the model and priced out for its starting basis, then
// the recorded pivots made one by one, every choice checked exactly.
ExactReplay replay_exactly(const LpModel& model, const RecordedSolve& solve);

// The revised method's view of a step: the basis inverse (rows and columns
// 1..m; the starting basis matrix of set-up is the identity, so these are
// the table's columns of the starting basis).
ExactTable exact_basis_inverse(const ExactReplay& replay, const ExactStep& step);

// The pricing vector pi(1..m) in maximisation form: a column's reduced cost
// is pi x its column less its cost c'.
std::vector<mpq_class> exact_prices(const ExactReplay& replay, const ExactStep& step);

// A value of row 0 as the displays show it: negated where `phase` minimises.
mpq_class shown_row_zero(const WorkingLp& lp, SolvePhase phase, const mpq_class& value);

// The objective value of a step in the sense its phase shows (phase 1 and
// a min objective negated back).
mpq_class exact_objective(const ExactReplay& replay, const ExactStep& step);

// "a", "a and b", "a, b and c": the items as a sentence lists them.
std::string spoken_list(const std::vector<std::string>& items);

// "row 1 and row 3": constraint rows by basis position, as the notes name them.
std::string spoken_rows(const std::vector<int>& rows);

// How the sentence of an exact check shows its names and numbers: as plain
// text in the step pane, in LaTeX in a handout.
struct ExactNoteWording {
  std::function<std::string(const std::string&)> name;  // a column's name
  std::function<std::string(const mpq_class&)> number;  // an exact value
  const char* objective;                                // the objective's letter, "Z"
  const char* basis_taken;                              // the whole sentence of kBasisTaken
};

// The sentence of `note`, an exact check of `step` (what follows its
// "Exact check:" lead). Reduced costs are shown like row 0.
std::string exact_note_sentence(const WorkingLp& lp, const ExactStep& step, const ExactNote& note,
                                const ExactNoteWording& wording);

// The basic solution mapped back to the model's variables 1..n (a free
// variable is its column less its mirror column).
std::vector<mpq_class> exact_point(const ExactReplay& replay, const ExactStep& step);
