// The step pane's exact fractions: the pivots of a simplex path replayed in
// rational arithmetic, each basis of the path matched with its exact table
// and laid out as the pane lays out the decimals, the replay's findings in
// one line each, and the steps as a LaTeX handout.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exact_replay.h"
#include "latex_handout.h"
#include "lp_model.h"
#include "simplex_path.h"

// The texts of one step in the layout of its StepTable.
struct StepTexts {
  std::vector<std::vector<std::string>> cells;  // [row][column], as StepTable::cells
  std::vector<std::string> reduced_costs;       // as StepTable::reduced_costs
  // What the exact replay found at this step: a tie, or a choice of the
  // method that does not hold exactly; one line each.
  std::vector<std::string> notes;
};

// A path's steps in exact arithmetic.
class ExactPath {
 public:
  // Replays the solve of `model` (as read) by `path.method`, the solve the
  // path was traced from, and matches each basis of `path` with its table.
  ExactPath(const LpModel& model, const SimplexPath& path);

  // The exact texts of path step `step` (0..), with `numbers` as fractions
  // ("5/2") or decimals; none when the replay has no table for that basis.
  std::optional<StepTexts> texts(int step, HandoutNumbers numbers) const;

  // The pivot that leaves path step `step` in words, its pivot element
  // exact: "x1 enters, SK3 leaves (row 3), pivot element 3"; none when no
  // pivot leaves it or the replay has no table for it.
  std::optional<std::string> pivot_note(int step, HandoutNumbers numbers) const;

  // The steps of the run as a LaTeX document (lines ended by "\n"): every
  // table, the revised methods' basis inverse and prices.
  std::string handout(HandoutNumbers numbers) const;

  const ExactReplay& replay() const { return replay_; }
  // The replay's table of path step `step`, nullptr when none.
  const ExactStep* exact_step(int step) const;

 private:
  LpModel model_;
  SimplexPath path_;
  bool revised_ = false;
  ExactReplay replay_;
  std::vector<int> exact_of_;  // by path step: its index in replay_.steps, -1 when none
};

// A number as the pane shows it: "5/2", or with four decimals "2.5000".
std::string exact_text(const mpq_class& value, HandoutNumbers numbers);

// One line for each of `step`'s notes, numbers as `numbers` says.
std::vector<std::string> exact_note_lines(const WorkingLp& lp, const ExactStep& step,
                                          HandoutNumbers numbers);

// Writes `document` (lines ended by "\n") to `path` with CR LF line ends, as
// the programs write their results files, replacing a file there. Returns an
// empty text on success, else why it failed.
std::string write_document(const std::string& path, const std::string& document);
