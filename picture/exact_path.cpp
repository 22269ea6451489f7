// The exact tables of a simplex path, laid out for the step pane.
#include "exact_path.h"

#include <cstdio>
#include <map>

#include "file_replace.h"
#include "recorded_solve.h"
#include "solution_method.h"

namespace {

// Whether a path step and a replayed table hold the same basis in the same phase.
bool same_basis(const PathStep& step, const ExactStep& exact) {
  // The phase is compared as well as the basis, since the same basis has a different row 0 in
  // phase 1 and phase 2. The size check also keeps the loop below inside both vectors.
  if (step.phase != exact.phase || step.basis.size() != exact.basis.size()) return false;
  // Entry 0 is not compared: the entries that count start at row 1. Order matters, so a basis
  // listed as 2, 3 does not match one listed as 3, 2.
  for (size_t k = 1; k < step.basis.size(); ++k) {
    if (step.basis[k] != exact.basis[k]) return false;
  }
  return true;
}

// A value of row 0 as the displays show it: negated where the phase minimises.
mpq_class shown(const WorkingLp& lp, const ExactStep& step, const mpq_class& value) {
  return shown_row_zero(lp, step.phase, value);
}

}  // namespace

std::string exact_text(const mpq_class& value, HandoutNumbers numbers) {
  if (numbers == HandoutNumbers::kFractions) return value.get_str();
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value.get_d());
  const std::string result = text;
  // A small negative value such as -0.00001 is printed as "-0.0000"; it is returned without its
  // sign so that it reads as a plain zero.
  return result == "-0.0000" ? std::string("0.0000") : result;
}

std::vector<std::string> exact_note_lines(const WorkingLp& lp, const ExactStep& step,
                                          HandoutNumbers numbers) {
  std::vector<std::string> lines;
  if (step.entering_column != 0 && step.cost_part_decides) {
    lines.push_back(
        "Every basic artificial column is 0: the method judges the columns by the model's "
        "costs alone and holds those columns at 0.");
  }
  // The sentences are built by exact_note_sentence; this wording only supplies plain names,
  // numbers in the chosen form and the phrases for a text display.
  const ExactNoteWording wording{
      [](const std::string& name) { return name; },
      [numbers](const mpq_class& value) { return exact_text(value, numbers); }, "Z",
      "the method went on from this basis without a pivot shown; the table is computed from the "
      "model for it."};
  for (const ExactNote& note : step.notes) {
    lines.push_back("Exact check: " + exact_note_sentence(lp, step, note, wording));
  }
  return lines;
}

ExactPath::ExactPath(const LpModel& model, const SimplexPath& path) : model_(model), path_(path) {
  const std::optional<SimplexMethod> method = simplex_method(path.method);
  // Set before the early returns below, so that exact_step finds -1 and answers nullptr for each
  // step when the method is not a simplex one or the solve could not be recorded.
  exact_of_.assign(path.steps.size(), -1);
  if (!method) return;
  revised_ = method->engine == SimplexEngine::kRevised;
  RecordedSolve recorded;
  MethodEnd end;
  if (record_solve(model_, *method, recorded, end)) return;  // too large: no exact tables
  replay_ = replay_exactly(model_, recorded);
  // The path keeps one step per basis, the replay one table per table shown:
  // each basis goes with the last of its tables in a row, the one its pivot
  // was made from.
  size_t next = 0;
  // Both lists are walked forward once. With path bases A, B and replay tables A, A, B, step 0
  // first finds table 0, moves on to table 1 and sets next to 2; step 1 then takes table 2.
  for (size_t s = 0; s < path.steps.size(); ++s) {
    size_t k = next;
    while (k < replay_.steps.size() && !same_basis(path.steps[s], replay_.steps[k])) ++k;
    // A step without a match keeps its -1 and leaves next where it was, so the following step
    // searches from the same table and none is lost.
    if (k == replay_.steps.size()) continue;
    while (k + 1 < replay_.steps.size() && same_basis(path.steps[s], replay_.steps[k + 1])) ++k;
    exact_of_[s] = static_cast<int>(k);
    next = k + 1;
  }
}

const ExactStep* ExactPath::exact_step(int step) const {
  if (step < 0 || step >= static_cast<int>(exact_of_.size()) || exact_of_[step] < 0) {
    return nullptr;
  }
  // The pointer leads into replay_, which is filled in the constructor, so it must not outlive
  // this object.
  return &replay_.steps[static_cast<size_t>(exact_of_[step])];
}

std::optional<StepTexts> ExactPath::texts(int step, HandoutNumbers numbers) const {
  const ExactStep* exact = exact_step(step);
  if (exact == nullptr) return std::nullopt;
  const WorkingLp& lp = replay_.layout;
  const StepTable& table = path_.steps[static_cast<size_t>(step)].table;
  std::map<std::string, int> column_of;
  for (int j = 1; j <= lp.column_count; ++j) column_of[lp.var_name[static_cast<size_t>(j)]] = j;
  auto text = [numbers](const mpq_class& value) { return exact_text(value, numbers); };
  // Column 0 of row 0 holds the objective value, so cost(0) gives that and cost(j) from 1 up the
  // reduced cost of column j, both with the display's sign.
  auto cost = [&](int j) { return shown(lp, *exact, exact->table[0][static_cast<size_t>(j)]); };
  StepTexts texts;
  const size_t rows = table.cells.size();
  // The pane's decimal table sets the shape, so each exact text lands in the cell of the number it
  // replaces. Row i of the pane is read from row i of the exact table.
  texts.cells.assign(rows, {});
  if (!revised_) {
    // The tableau: the columns by their heads, the RHS last.
    for (const std::string& head : table.column_heads) {
      const auto found = column_of.find(head);
      const int j = head == "RHS" || found == column_of.end() ? 0 : found->second;
      texts.cells[0].push_back(text(cost(j)));
      for (size_t i = 1; i < rows; ++i) {
        texts.cells[i].push_back(text(exact->table[i][static_cast<size_t>(j)]));
      }
    }
  } else {
    // The basis inverse after the basic solution; row 0 the objective value
    // and the prices; then the entering column.
    const ExactTable inverse = exact_basis_inverse(replay_, *exact);
    // The prices and the inverse are both read with the pane's own column number c, from 1 up,
    // because column 0 is taken by the basic solution.
    const std::vector<mpq_class> prices = exact_prices(replay_, *exact);
    for (size_t c = 0; c < table.column_heads.size(); ++c) {
      const int k = static_cast<int>(c);
      // Two different indices meet here: table.entering_column is a position among the pane's
      // heads, while exact->entering_column counts columns of the full exact table. Swapping them
      // would show another variable's column.
      if (k == table.entering_column) {
        const int e = exact->entering_column;
        texts.cells[0].push_back(text(cost(e)));
        for (size_t i = 1; i < rows; ++i) {
          texts.cells[i].push_back(text(exact->table[i][static_cast<size_t>(e)]));
        }
        continue;
      }
      texts.cells[0].push_back(text(k == 0 ? cost(0) : shown(lp, *exact, prices[c])));
      for (size_t i = 1; i < rows; ++i) {
        texts.cells[i].push_back(text(k == 0 ? exact->table[i][0] : inverse[i][c]));
      }
    }
  }
  for (const std::string& head : table.reduced_heads) {
    const auto found = column_of.find(head);
    // A head without a column gets an empty text instead of being skipped, which keeps the list in
    // step with reduced_heads.
    texts.reduced_costs.push_back(found == column_of.end() ? std::string()
                                                           : text(cost(found->second)));
  }
  texts.notes = exact_note_lines(lp, *exact, numbers);
  return texts;
}

std::optional<std::string> ExactPath::pivot_note(int step, HandoutNumbers numbers) const {
  const ExactStep* exact = exact_step(step);
  if (exact == nullptr || exact->entering_column == 0) return std::nullopt;
  const WorkingLp& lp = replay_.layout;
  const size_t r = static_cast<size_t>(exact->leaving_row);
  const size_t e = static_cast<size_t>(exact->entering_column);
  // The table is the one before the pivot, so basis[r] still names the variable that leaves and
  // table[r][e] is the pivot element itself.
  return lp.var_name[e] + " enters, " + lp.var_name[static_cast<size_t>(exact->basis[r])] +
         " leaves (row " + std::to_string(r) + "), pivot element " +
         exact_text(exact->table[r][e], numbers);
}

std::string ExactPath::handout(HandoutNumbers numbers) const {
  HandoutOptions options;
  options.numbers = numbers;
  options.revised_view = revised_;
  options.method_name = solution_method_name(path_.method);
  return latex_handout(model_, replay_, options);
}

std::string write_document(const std::string& path, const std::string& document) {
  std::string bytes;
  // The extra sixteenth is room for the added carriage returns; a document with shorter lines only
  // costs a reallocation.
  bytes.reserve(document.size() + document.size() / 16);
  for (const char c : document) {
    // The input must end its lines with "\n" alone, as a "\r\n" would become "\r\r\n". For
    // example, the 4 bytes of "a\nb\n" become 6.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return replace_file(path, bytes);
}
