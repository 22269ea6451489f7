// The tables of the step pane as the path keeps them: the nonzero cells read
// back bit for bit, and every tableau cell of a recorded path equal to the
// whole tableau row of the solver at that basis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model_reader.h"
#include "simplex_path.h"
#include "solve_observer.h"
#include "solver_frame.h"
#include "step_cells.h"
#include "tableau.h"

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct CellsCase {
  const char* name;
  std::vector<std::vector<double>> rows;  // dense, all of one width
  std::vector<double> appended;           // a column added after the rows; empty for none
};

const CellsCase kCellsCases[] = {
    {"dense", {{1.5, -2.0, 3.25}, {4.0, 5.0, -6.0}}, {}},
    {"zeros_and_units", {{0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {7.0, 0.0, 0.0, 1.0}}, {}},
    {"negative_zero_kept", {{-0.0, 0.0, -0.0}}, {-0.0}},
    {"column_appended", {{1.0, 0.0}, {0.0, 2.0}, {0.0, 0.0}}, {9.0, 0.0, -1.0}},
    {"tiny_values", {{1e-300, -4.9e-324, 0.0}}, {}},
};

class StepCellsRoundTrip : public ::testing::TestWithParam<CellsCase> {};

// Rows added cell by cell read back the values given, bit for bit, and zeros elsewhere.
TEST_P(StepCellsRoundTrip, ReadsBackEveryCell) {
  const CellsCase& c = GetParam();
  StepCells cells;
  const size_t width = c.rows.front().size();
  cells.set_columns(width);
  for (const std::vector<double>& row : c.rows) {
    cells.add_row();
    for (size_t j = 0; j < row.size(); ++j) cells.add_entry(j, row[j]);
  }
  std::vector<std::vector<double>> expected = c.rows;
  if (!c.appended.empty()) {
    cells.append_column(c.appended);
    for (size_t i = 0; i < expected.size(); ++i) expected[i].push_back(c.appended[i]);
  }
  ASSERT_EQ(cells.size(), expected.size());
  size_t nonzero = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(cells[i].size(), expected[i].size());
    for (size_t j = 0; j < expected[i].size(); ++j) {
      EXPECT_TRUE(same_bits(cells[i][j], expected[i][j]))
          << "cell (" << i << ", " << j << "): " << cells[i][j] << " for " << expected[i][j];
      nonzero += expected[i][j] != 0.0 || std::signbit(expected[i][j]) ? 1 : 0;
    }
  }
  EXPECT_EQ(cells.stored(), nonzero);  // the plain zeros take no room
}

INSTANTIATE_TEST_SUITE_P(Tables, StepCellsRoundTrip, ::testing::ValuesIn(kCellsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Hears a tableau solve and keeps, for each phase and basis, the whole tableau as the
// solver's full_tableau_row gives it.
class WholeTableaux : public SolveObserver {
 public:
  using Key = std::pair<SolvePhase, std::vector<int>>;
  std::map<Key, std::vector<std::vector<double>>> tables;

  void on_step(const SolveStep& step) override {
    if (step.kind == StepKind::kTableauForm || step.kind == StepKind::kPriced ||
        step.kind == StepKind::kPivotChosen) {
      return;
    }
    const auto& tableau = static_cast<const TableauProblem&>(*step.lp);
    std::vector<std::vector<double>> rows(tableau.m + 1);
    for (int i = 0; i <= tableau.m; ++i) full_tableau_row(tableau, i, rows[i]);
    tables.try_emplace(key_of(*step.lp, step.phase), rows);  // the first visit, as the path keeps
  }

  static Key key_of(const WorkingLp& lp, SolvePhase phase) {
    return {phase, std::vector<int>(lp.basis.begin(), lp.basis.begin() + lp.m + 1)};
  }
};

struct TableauCase {
  const char* name;
  const char* text;
  SolutionMethod method;
};

const TableauCase kTableauCases[] = {
    {"textbook", "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n",
     SolutionMethod::kTableauBigM},
    {"big_m_greater_rows",
     "Diet\nmin 2x1 + 3x2;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 > 6;\nx1 < 5;\nend\n",
     SolutionMethod::kTableauBigM},
    // Phase 2 leaves the artificial columns out of the table.
    {"two_phase_hides_artificials",
     "Diet\nmin 2x1 + 3x2;\ns.t.\nx1 + x2 > 4;\nx1 + 3x2 > 6;\nx1 < 5;\nend\n",
     SolutionMethod::kTableauTwoPhase},
    {"free_variable", "Free\nmax 2y - x;\ns.t.\nx + y < 4;\ny - x < 6;\ny < 3;\nunrst x end\n",
     SolutionMethod::kTableauTwoPhase},
};

class StepTableCells : public ::testing::TestWithParam<TableauCase> {};

// Each step's table holds, in the columns it shows, the whole tableau row of
// the solver at that basis, row 0 in the sign of its phase: bit for bit.
TEST_P(StepTableCells, EqualTheWholeTableau) {
  const TableauCase& c = GetParam();
  LpModel model;
  ModelError error;
  ASSERT_EQ(read_model_text(c.text, model, error), ModelRead::kRead) << error.message;
  SimplexPath path;
  std::string refusal;
  ASSERT_TRUE(trace_simplex_path(model, c.method, path, refusal)) << refusal;

  LpModel working = model;
  set_working_objective(working);
  TableauProblem problem;
  ASSERT_FALSE(load_tableau(working, simplex_method(c.method)->start, problem));
  WholeTableaux whole;
  solve_by_tableau(problem, &whole);

  ASSERT_GE(path.steps.size(), 2u);
  for (size_t k = 0; k < path.steps.size(); ++k) {
    const PathStep& step = path.steps[k];
    const auto found = whole.tables.find({step.phase, step.basis});
    ASSERT_NE(found, whole.tables.end()) << "step " << k;
    const std::vector<std::vector<double>>& rows = found->second;
    const StepTable& table = step.table;
    ASSERT_EQ(table.cells.size(), rows.size()) << "step " << k;
    const double sign = shown_kind(problem, step.phase) == ObjectiveSense::kMaximise ? 1.0 : -1.0;
    for (size_t i = 0; i < rows.size(); ++i) {
      // The shown columns by their heads, the right-hand side (column 0) last.
      size_t shown = 0;
      for (int j = 1; j <= problem.column_count; ++j) {
        if (shown + 1 >= table.column_heads.size()) break;
        if (table.column_heads[shown] != problem.var_name[j]) continue;
        const double scale = i == 0 ? sign : 1.0;
        EXPECT_TRUE(same_bits(table.cells[i][shown], scale * rows[i][j]))
            << "step " << k << " cell (" << i << ", " << table.column_heads[shown] << ")";
        ++shown;
      }
      ASSERT_EQ(shown + 1, table.column_heads.size()) << "step " << k;
      const double scale = i == 0 ? sign : 1.0;
      EXPECT_TRUE(same_bits(table.cells[i][shown], scale * rows[i][0])) << "step " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, StepTableCells, ::testing::ValuesIn(kTableauCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
