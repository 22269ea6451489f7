/*
 * Builds one LaTeX document as a string from a replayed solve. A Handout serves a single call and
 * appends to one buffer: the preamble, the model, then for each chosen step a heading, a table,
 * the pivot sentence, the basic solution, notes and, where a phase ends, the verdict. Values stay
 * exact rationals until latex_number turns them into text. Names go through name_math into math
 * mode, free text through latex_text. In the tables row 0 holds the reduced costs and column 0 the
 * right-hand side, so constraint rows and variables count from 1.
 */
#include "latex_handout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "exact_number.h"

namespace {

// A column's name as LaTeX math: trailing digits as a subscript, a leading
// "-" (a mirror column) as a minus sign: "x1" gives \text{x}_{1}.
std::string name_math(const std::string& name) {
  // The minus stays outside \text, so that math mode sets it as a sign: "-x1" gives -\text{x}_{1}.
  if (!name.empty() && name[0] == '-') return "-" + name_math(name.substr(1));
  // Ends as the index where the trailing digits begin: 1 for "x12", 0 for "12". The cast in the
  // loop is needed because isdigit is undefined for negative char values.
  size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  // An empty name or one of digits alone has no base to carry a subscript.
  if (digits == 0) return name;
  std::string text = "\\text{" + latex_text(name.substr(0, digits)) + "}";
  if (digits < name.size()) text += "_{" + name.substr(digits) + "}";
  return text;
}

std::string math(const std::string& text) { return "$" + text + "$"; }

// A number of the model as its shortest decimal text, the way it was typed: "0.1", "3".
std::string as_typed(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code needs no check.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero; the end pointer gives the length.
  return std::string(text, written.ptr);
}

// Which phase a step belongs to, as its heading says it.
std::string phase_heading(const WorkingLp& lp, const ExactStep& step) {
  std::string heading;
  if (step.phase == SolvePhase::kPhaseOne) heading = "Phase 1, ";
  // Phase 2 is named only when there are artificial columns. For pass 3 the heading is then "Phase
  // 2, tableau 3", otherwise plain "Tableau 3".
  if (step.phase == SolvePhase::kPhaseTwo && lp.artificial_count > 0) heading = "Phase 2, ";
  return heading + (heading.empty() ? "Tableau " : "tableau ") + std::to_string(step.pass);
}

// The columns a step shows: phase 2 of the two-phase method leaves the
// artificial columns out.
std::vector<int> shown_columns(const WorkingLp& lp, const ExactStep& step) {
  std::vector<int> columns;
  // Starts at 1 because the callers print column 0, the right-hand side, themselves.
  for (int j = 1; j <= lp.column_count; ++j) {
    if (step.phase == SolvePhase::kPhaseTwo && lp.is_artificial[j]) continue;
    columns.push_back(j);
  }
  return columns;
}

// Row 0 as the displays show it: negated where the phase minimises.
mpq_class shown_cost(const WorkingLp& lp, const ExactStep& step, int j) {
  // With j = 0 this is the objective value at the right end of row 0.
  return shown_row_zero(lp, step.phase, step.table[0][static_cast<size_t>(j)]);
}

// The reduced cost the entering column was judged by, shown like row 0.
mpq_class shown_judged(const WorkingLp& lp, const ExactStep& step, int j) {
  // Differs from row 0 where the model's costs alone decide under Big-M. Needs a step with an
  // entering column, since judged may be empty otherwise.
  return shown_row_zero(lp, step.phase, step.judged[static_cast<size_t>(j)]);
}

// Keeps references to its arguments, so it must not outlive them. document() appends to out_ and
// is meant to be called once per object.
class Handout {
 public:
  Handout(const LpModel& model, const ExactReplay& replay, const HandoutOptions& options)
      : model_(model), replay_(replay), lp_(replay.layout), options_(options) {}

  std::string document() {
    preamble();
    model_echo();
    for (const ExactStep& step : replay_.steps) {
      // A phase's last table is the one with ended set, so this test alone picks the short form of
      // the handout.
      if (options_.every_step || step.ended) one_step(step);
    }
    if (!replay_.complete) {
      out_ +=
          "\\paragraph{Replay incomplete.} A basis the method took is singular in exact\n"
          "arithmetic; the tables stop there.\n\n";
    }
    out_ += "\\end{document}\n";
    return out_;
  }

 private:
  // The one place where the chosen number style is applied; every value of a table or sentence
  // passes here.
  std::string num(const mpq_class& value) const { return latex_number(value, options_.numbers); }

  void preamble() {
    out_ += "\\documentclass[a4paper]{article}\n";
    out_ += "\\usepackage{amsmath}\n";
    // amsmath's matrices allow 10 columns unless this counter is raised, and the basis inverse has
    // m of them. With m = 14 it becomes 15; with m = 4 it stays at 10.
    out_ += "\\setcounter{MaxMatrixCols}{" + std::to_string(std::max(10, lp_.m + 1)) + "}\n";
    out_ += "\\setlength{\\parindent}{0pt}\n";
    out_ += "\\begin{document}\n\n";
    out_ += "\\section*{" + latex_text(model_.title) + "}\n\n";
    out_ += latex_text(options_.method_name) + ", every step in exact arithmetic; numbers as ";
    out_ += options_.numbers == HandoutNumbers::kFractions ? "fractions"
                                                           : "decimals (rounded to four places)";
    out_ += ".\n";
    // The legend has to match the view, because the symbols it explains appear in that view's
    // tables.
    if (!options_.revised_view) {
      out_ +=
          "The row $Z$ holds the reduced costs in the sense of the objective of its phase\n"
          "(phase 1 minimises the sum of the artificial columns); $\\downarrow$ marks the\n"
          "entering column, $\\leftarrow$ the leaving row, a box the pivot element.\n";
    } else {
      out_ +=
          "$B^{-1}$ is the basis inverse, $\\pi$ the pricing vector (maximisation form),\n"
          "$y = B^{-1}a$ the entering column with the pivot element boxed.\n";
    }
    out_ += "\n";
  }

  // The model as the method reads it.
  void model_echo() {
    const int m = lp_.m;
    // Writes the coefficients 1..n of a matrix row as a sum. The values 2, -1, 0 for x1, x2, x3
    // give 2 x1 - x2: zero terms vanish, a factor 1 is left out, and a leading plus is dropped.
    auto terms = [&](const double* row) {
      std::string text;
      for (int j = 1; j <= lp_.n; ++j) {
        const mpq_class c = decimal_rational(row[j]);
        if (c == 0) continue;
        const mpq_class size = abs(c);
        text += c < 0 ? " - " : (text.empty() ? "" : " + ");
        // The sign is already written, so the absolute value is printed; it comes from the double
        // itself to keep the typed digits.
        if (size != 1) text += as_typed(std::fabs(row[j])) + "\\,";
        text += name_math(lp_.var_name[static_cast<size_t>(j)]);
      }
      // A row of zeros still needs a left-hand side.
      return text.empty() ? std::string("0") : text;
    };
    out_ += "\\subsection*{Model}\n\\begin{align*}\n";
    out_ += lp_.objective_kind == ObjectiveSense::kMaximise ? "\\max\\quad" : "\\min\\quad";
    // The objective's coefficients sit in row m + 1, after the constraints; index 0 of a
    // constraint row is its right-hand side.
    out_ += " & Z = " + terms(model_.matrix[m + 1]) + " \\\\\n";
    for (int i = 1; i <= m; ++i) {
      const char relation = lp_.relation[static_cast<size_t>(i)];
      // Any relation other than '<' and '>' is printed as an equation.
      const char* sign = relation == '<' ? " \\le " : relation == '>' ? " \\ge " : " = ";
      out_ += i == 1 ? "\\text{s.t.}\\quad" : "";
      out_ += " & " + terms(model_.matrix[i]) + sign + as_typed(model_.matrix[i][0]) + " \\\\\n";
    }
    std::string free_list;
    // unrestricted[1..u] holds column numbers, not flags.
    for (int f = 1; f <= lp_.u; ++f) {
      if (!free_list.empty()) free_list += ", ";
      free_list += name_math(lp_.var_name[static_cast<size_t>(lp_.unrestricted[f])]);
    }
    // The last line carries no line break, since a trailing one would add an empty row to the
    // align environment.
    out_ += free_list.empty() ? " & \\text{all variables} \\ge 0\n"
                              : " & " + free_list + " \\text{ free, the others} \\ge 0\n";
    out_ += "\\end{align*}\n\n";
  }

  void one_step(const ExactStep& step) {
    out_ += "\\subsection*{" + phase_heading(lp_, step) + "}\n\n";
    if (options_.revised_view) {
      revised_step(step);
    } else {
      tableau(step);
    }
    pivot_line(step);
    solution_line(step);
    notes(step);
    if (step.ended) end_line(step);
    out_ += "\n";
  }

  void tableau(const ExactStep& step) {
    const std::vector<int> columns = shown_columns(lp_, step);
    // A table without a pivot, such as the last of a phase, gets no ratio column. The column
    // specification, header and each row must all follow this flag.
    const bool ratios = step.entering_column != 0;
    // Wide tables in a smaller type, so that they fit the page.
    out_ += columns.size() > 9 ? "\\begin{center}\n\\scriptsize\n" : "\\begin{center}\n\\small\n";
    out_ += "\\begin{tabular}{l|";
    // The specification has to match the cells of a row: 5 columns with a pivot give l|rrrrr|r|r,
    // 8 cells.
    out_ += std::string(columns.size(), 'r') + "|r" + (ratios ? "|r" : "") + "}\n\\hline\n";
    out_ += "Basis";
    for (int j : columns) {
      out_ += " & " + math(name_math(lp_.var_name[static_cast<size_t>(j)]) +
                           (j == step.entering_column ? "\\downarrow" : ""));
    }
    out_ += " & RHS";
    if (ratios) out_ += " & Ratio";
    out_ += " \\\\\n\\hline\n$Z$";
    for (int j : columns) out_ += " & " + math(num(shown_cost(lp_, step, j)));
    out_ += " & " + math(num(shown_cost(lp_, step, 0)));
    // Row 0 has no ratio; the empty cell keeps its cell count equal to the other rows.
    if (ratios) out_ += " & ";
    out_ += " \\\\\n\\hline\n";
    for (int i = 1; i <= lp_.m; ++i) {
      const size_t row = static_cast<size_t>(i);
      out_ += math(name_math(lp_.var_name[static_cast<size_t>(step.basis[row])]) +
                   (i == step.leaving_row ? "\\leftarrow" : ""));
      for (int j : columns) {
        std::string cell = num(step.table[row][static_cast<size_t>(j)]);
        // The box goes around the finished number text, inside the math delimiters added next.
        if (i == step.leaving_row && j == step.entering_column) cell = "\\boxed{" + cell + "}";
        out_ += " & " + math(cell);
      }
      out_ += " & " + math(num(step.table[row][0]));
      // A row that does not limit the entering column keeps an empty ratio cell.
      if (ratios) out_ += " & " + (step.has_ratio[row] ? math(num(step.ratio[row])) : "");
      out_ += " \\\\\n";
    }
    out_ += "\\hline\n\\end{tabular}\n\\end{center}\n\n";
  }

  // Shows the same step as the revised method sees it. The inverse and the prices come from the
  // replay and the step together; the basic values and y are read from the step's full table.
  void revised_step(const ExactStep& step) {
    const int m = lp_.m;
    const ExactTable inverse = exact_basis_inverse(replay_, step);
    const std::vector<mpq_class> prices = exact_prices(replay_, step);
    out_ += "\\[\nB^{-1} = \\begin{pmatrix}\n";
    for (int i = 1; i <= m; ++i) {
      for (int k = 1; k <= m; ++k) out_ += (k > 1 ? " & " : "") + num(inverse[i][k]);
      out_ += i < m ? " \\\\\n" : "\n";
    }
    out_ += "\\end{pmatrix},\\qquad \\pi = \\begin{pmatrix}";
    for (int k = 1; k <= m; ++k) out_ += (k > 1 ? " & " : "") + num(prices[k]);
    out_ += "\\end{pmatrix}\n\\]\n";
    const int e = step.entering_column;
    out_ += "\\begin{center}\n\\small\n\\begin{tabular}{l|r";
    // Adds the columns for y and the ratio, which exist only with an entering column; header and
    // rows repeat this test.
    out_ += e != 0 ? "|r|r" : "";
    out_ += "}\n\\hline\nBasis & $x_B$";
    if (e != 0) {
      out_ += " & " +
              math("y = B^{-1}a_{" + name_math(lp_.var_name[static_cast<size_t>(e)]) + "}") +
              " & Ratio";
    }
    out_ += " \\\\\n\\hline\n";
    for (int i = 1; i <= m; ++i) {
      const size_t row = static_cast<size_t>(i);
      out_ += math(name_math(lp_.var_name[static_cast<size_t>(step.basis[row])]) +
                   (i == step.leaving_row ? "\\leftarrow" : ""));
      out_ += " & " + math(num(step.table[row][0]));
      if (e != 0) {
        // The table's column e is already the basis inverse times the original column, so no
        // product is needed here.
        std::string cell = num(step.table[row][static_cast<size_t>(e)]);
        if (i == step.leaving_row) cell = "\\boxed{" + cell + "}";
        out_ +=
            " & " + math(cell) + " & " + (step.has_ratio[row] ? math(num(step.ratio[row])) : "");
      }
      out_ += " \\\\\n";
    }
    out_ += "\\hline\n\\end{tabular}\n\\end{center}\n\n";
  }

  void pivot_line(const ExactStep& step) {
    const int e = step.entering_column;
    if (e == 0) return;
    // The step still holds the basis before the pivot, so this position names the leaving column.
    // A step with an entering column must have its leaving row set as well.
    const size_t r = static_cast<size_t>(step.leaving_row);
    out_ += "Entering " + math(name_math(lp_.var_name[static_cast<size_t>(e)])) +
            " (reduced cost " + math(num(shown_judged(lp_, step, e))) + "), leaving " +
            math(name_math(lp_.var_name[static_cast<size_t>(step.basis[r])])) + " (row " +
            std::to_string(step.leaving_row) + "), pivot element " +
            math(num(step.table[r][static_cast<size_t>(e)])) + ".\n\n";
  }

  // Lists x1..xn first, then the other basic columns. With n = nx = 2, basis columns 2 and 4 and
  // right-hand sides 3 and 5, column 2 appears once, among the variables, and column 4 is added as
  // 5.
  void solution_line(const ExactStep& step) {
    const std::vector<mpq_class> x = exact_point(replay_, step);
    std::string text = "Basic solution: ";
    for (int j = 1; j <= lp_.n; ++j) {
      text += math(name_math(lp_.var_name[static_cast<size_t>(j)]) + " = " + num(x[j])) + ", ";
    }
    for (int k = 1; k <= lp_.m; ++k) {
      const int column = step.basis[static_cast<size_t>(k)];
      // These columns are not listed from the basis, as the loop above reports the variables from
      // exact_point.
      if (column <= lp_.nx) continue;
      text += math(name_math(lp_.var_name[static_cast<size_t>(column)]) + " = " +
                   num(step.table[static_cast<size_t>(k)][0])) +
              ", ";
    }
    text += "the other columns 0; " + math("Z = " + num(exact_objective(replay_, step)));
    out_ += text + ".\n\n";
  }

  void notes(const ExactStep& step) {
    if (step.entering_column != 0 && step.cost_part_decides) {
      out_ +=
          "Every artificial column still basic is 0: the method judges the columns by the\n"
          "model's costs alone (without the penalty) and holds those columns at 0.\n\n";
    }
    // exact_note_sentence words the notes; these callbacks supply names and numbers ready for math
    // mode. The members are given by position, so their order must follow ExactNoteWording.
    const ExactNoteWording wording{
        [](const std::string& name) { return math(name_math(name)); },
        [this](const mpq_class& value) { return math(num(value)); }, "$Z$",
        "the method went on from this basis without a pivot shown here; the table is computed "
        "from the model for it."};
    for (const ExactNote& note : step.notes) {
      out_ += "\\textbf{Exact check:} " + exact_note_sentence(lp_, step, note, wording) + "\n\n";
    }
  }

  void end_line(const ExactStep& step) {
    out_ += "\\textbf{";
    switch (step.outcome) {
      case SolveOutcome::kOptimal:
        // The same outcome has two meanings: in phase 1 it says that the artificial columns
        // reached 0, not that the model is solved.
        out_ += step.phase == SolvePhase::kPhaseOne
                    ? "Phase 1 ends: every artificial column is 0; phase 2 follows."
                    : "Optimal: no column improves $Z$.";
        break;
      case SolveOutcome::kUnbounded:
        out_ += "Unbounded: an improving column has no positive entry.";
        break;
      case SolveOutcome::kInfeasible:
        out_ += "Infeasible: an artificial column stays positive.";
        break;
      default:
        out_ += std::string("The method ended ") + outcome_name(step.outcome) + ".";
        break;
    }
    // Closes the brace opened before the switch, so each branch must leave it open.
    out_ += "}\n\n";
  }

  const LpModel& model_;
  const ExactReplay& replay_;
  const WorkingLp& lp_;
  const HandoutOptions& options_;
  std::string out_;
};

}  // namespace

std::string latex_handout(const LpModel& model, const ExactReplay& replay,
                          const HandoutOptions& options) {
  // The temporary lives until the full expression ends, long enough for the string to be returned
  // by value.
  return Handout(model, replay, options).document();
}

std::string latex_number(const mpq_class& value, HandoutNumbers numbers) {
  if (numbers == HandoutNumbers::kDecimals) {
    char text[64];
    double shown = value.get_d();
    std::snprintf(text, sizeof text, "%.4f", shown);
    std::string result = text;
    // A tiny negative value such as -1/100000 rounds to "-0.0000"; the sign is dropped so that it
    // reads as zero.
    if (result == "-0.0000") result = "0.0000";
    return result;
  }
  // Relies on the canonical form of GMP rationals, where an integer has denominator 1 and the
  // denominator is positive.
  if (value.get_den() == 1) return value.get_num().get_str();
  // The sign goes in front of the fraction: -7/3 gives -\frac{7}{3}.
  const mpz_class numerator = abs(value.get_num());
  return std::string(value < 0 ? "-" : "") + "\\frac{" + numerator.get_str() + "}{" +
         value.get_den().get_str() + "}";
}

// Escapes in one pass over the input, so backslashes it adds are not escaped again.
std::string latex_text(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\':
        // The empty braces end the command name, so that letters or a space after it are kept
        // apart: "a<b" gives a\textless{}b.
        escaped += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '#':
      case '$':
      case '%':
      case '&':
      case '_':
        escaped += '\\';
        escaped += c;
        break;
      case '<':
        // In LaTeX's default text encoding '<', '>' and '|' print as other glyphs, so they need
        // commands although they are not special characters.
        escaped += "\\textless{}";
        break;
      case '>':
        escaped += "\\textgreater{}";
        break;
      case '|':
        escaped += "\\textbar{}";
        break;
      case '~':
        escaped += "\\textasciitilde{}";
        break;
      case '^':
        escaped += "\\textasciicircum{}";
        break;
      case '\r':
      case '\n':
        // A blank line inside a heading's argument would be a paragraph break, which LaTeX rejects
        // there.
        escaped += ' ';
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}
