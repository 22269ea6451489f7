// The exact tableau displays, the list of cuts and the integer solution report.
#include "cut_report.h"

#include <string>
#include <vector>

#include "solution_report.h"

namespace {

// The columns a display shows: every one in phase 1, all but the artificial
// columns afterwards.
std::vector<int> shown_columns(const CutProblem& problem, const ExactTableau& tableau,
                               bool phase_one) {
  std::vector<int> columns;
  for (int j = 1; j <= tableau.columns; ++j) {
    // Column 0 of a tableau row holds the right-hand side, so listing starts at 1. Columns past
    // lp.column_count are slacks of cuts and are kept; testing j against column_count first keeps
    // them from being looked up in is_artificial.
    if (!phase_one && j <= problem.lp.column_count && problem.lp.is_artificial[j]) continue;
    columns.push_back(j);
  }
  return columns;
}

// "G  2" for a constraint row, "C  1" for the row of cut 1.
std::string row_label(const CutProblem& problem, int i) {
  char label[16];
  if (i <= problem.m) {
    std::snprintf(label, sizeof label, "G %2d", i);
  } else {
    // Cut rows follow the m constraint rows in the order the cuts were made, so with m = 3 tableau
    // row 4 is labelled as cut 1.
    std::snprintf(label, sizeof label, "C %2d", i - problem.m);
  }
  return label;
}

// One entry of a display: its fraction right-aligned in 12 places.
void fraction_cell(Report& out, const mpq_class& value) {
  out.printf(" %11s", fraction_text(value).c_str());
}

// The column names, then row 0 (negated for a min objective, not in phase
// 1) and every constraint and cut row, ten entries to a line.
void print_rows(Report& out, const CutProblem& problem, const ExactTableau& tableau, bool phase_one,
                bool names) {
  const std::vector<int> columns = shown_columns(problem, tableau, phase_one);
  const int count = static_cast<int>(columns.size());
  if (names) {
    for (int p = 1; p <= count; ++p) {
      out.wrap(p, true);
      out.printf("      %-6s", cut_column_name(problem, columns[p - 1]).c_str());
    }
    out.wrap(count + 1, true);
    out.text("      RHS\n\n");
  }
  // The tableau always maximises: load_cut_problem negates the costs of a min objective. Turning
  // row 0 back here shows it in the model's sense, so a minimum of 7, held as -7, is displayed as
  // 7. Phase 1's W has no such reversal.
  const bool negate = !phase_one && problem.lp.objective_kind != ObjectiveSense::kMaximise;
  // The explicit mpq_class turns GMP's expression for -v into a value, so both branches have one
  // type and the lambda returns a copy.
  const auto shown = [&](const mpq_class& v) { return negate ? mpq_class(-v) : v; };
  out.text(phase_one ? "     W    " : "     Z    ");
  for (int p = 1; p <= count; ++p) {
    out.wrap(p);
    fraction_cell(out, shown(tableau.row(0)[columns[p - 1]]));
  }
  out.wrap(count + 1, true);
  fraction_cell(out, shown(tableau.row(0)[0]));
  out.text("\n\n");
  for (int i = 1; i <= tableau.rows; ++i) {
    out.printf("     %s ", row_label(problem, i).c_str());
    for (int p = 1; p <= count; ++p) {
      out.wrap(p);
      fraction_cell(out, tableau.row(i)[columns[p - 1]]);
    }
    out.wrap(count + 1, true);
    fraction_cell(out, tableau.row(i)[0]);
    out.text("\n");
  }
  out.text("\n");
}

// The value of a cut's left-hand side over the model's columns at `x`.
mpq_class cut_activity(const Cut& cut, const std::vector<mpq_class>& x) {
  mpq_class sum = 0;
  // Term 0 is the cut's right-hand side and is left out of the sum. The vector x must reach as far
  // as model_terms does, which is columns 0 to nx.
  for (size_t j = 1; j < cut.model_terms.size(); ++j) sum += cut.model_terms[j] * x[j];
  return sum;
}

}  // namespace

// Column names are printed here and not after pivots, because the set of shown columns changes
// only at these points: phase 2 drops the artificial columns and each cut adds its slack.
// cutting_plane passes phase 0 for a tableau that has just received a cut row, which is the last
// branch.
void CutReport::on_tableau(int phase, int cut, const ExactTableau& tableau) {
  if (display_ != DisplaySwitch::kSteps) return;
  phase_one_ = phase == 1;
  if (phase == 1) {
    out_.text("\n\n   phase 1 : the starting tableau, W the sum of the artificial columns\n");
  } else if (phase == 2) {
    out_.text("\n\n   phase 2 : the starting tableau with the model's objective\n");
  } else {
    out_.printf("\n\n   cut %d added to the optimal tableau as row C %2d\n", cut, cut);
  }
  print_rows(out_, problem_, tableau, phase_one_, true);
}

// The pivot is already done when this is called, so basis[leaving_row] holds the entering column
// and the leaving one has to be passed in. Pivots that drive zero-valued artificial columns out
// after phase 1 also arrive here as phase 1 and continue its count.
void CutReport::on_pivot(int phase, int pivot, int leaving_row, int leaving_column,
                         int entering_column, const ExactTableau& tableau) {
  if (display_ != DisplaySwitch::kSteps) return;
  out_.printf("\n   phase %d tableau : %d   (row %s: %s leaves, %s enters)\n\n", phase, pivot,
              row_label(problem_, leaving_row).c_str(),
              cut_column_name(problem_, leaving_column).c_str(),
              cut_column_name(problem_, entering_column).c_str());
  print_rows(out_, problem_, tableau, phase == 1, false);
}

// As in on_pivot, the tableau is the one after the pivot. Artificial columns stay hidden and row 0
// is shown in the model's sense, as in phase 2.
void CutReport::on_dual_pivot(int cut, int pivot, int leaving_row, int leaving_column,
                              int entering_column, const ExactTableau& tableau) {
  if (display_ != DisplaySwitch::kSteps) return;
  out_.printf("\n   cut %d, dual simplex tableau : %d   (row %s: %s leaves, %s enters)\n\n", cut,
              pivot, row_label(problem_, leaving_row).c_str(),
              cut_column_name(problem_, leaving_column).c_str(),
              cut_column_name(problem_, entering_column).c_str());
  print_rows(out_, problem_, tableau, false, false);
}

// Called before the cut's row joins the tableau and before the dual simplex runs, so only the
// source and the terms can be printed; cut.feasible and cut.value are assigned later.
void CutReport::on_cut(const Cut& cut) {
  if (display_ != DisplaySwitch::kSteps) return;
  out_.printf("\n\n   cut %d : from row %s (%s basic)\n", cut.number,
              row_label(problem_, cut.source_row).c_str(),
              cut_column_name(problem_, cut.source_column).c_str());
  out_.printf("      in the tableau's columns : %s\n", tableau_cut_text(problem_, cut).c_str());
  out_.printf("      in the model's variables : %s\n",
              inequality_text(problem_, cut.model_terms).c_str());
}

// A feasible cut prints nothing here; write_cut_list gives its LP value.
void CutReport::on_cut_solved(const Cut& cut) {
  if (display_ != DisplaySwitch::kSteps || cut.feasible) return;
  out_.printf("   cut %d : no dual simplex pivot is possible, so no point is left\n", cut.number);
}

std::string tableau_cut_text(const CutProblem& problem, const Cut& cut) {
  std::string text;
  for (size_t j = 1; j < cut.tableau_terms.size(); ++j) {
    const mpq_class& t = cut.tableau_terms[j];
    if (t == 0) continue;
    // The terms are fractional parts in [0, 1), so no minus sign has to be handled.
    if (!text.empty()) text += " + ";
    if (t != 1) text += fraction_text(t) + " ";
    text += cut_column_name(problem, static_cast<int>(j));
  }
  // With only integer entries in the source row and a right-hand side of fraction 3/4, the text
  // becomes "0 >= 3/4", an inequality that no point satisfies.
  if (text.empty()) text = "0";
  return text + " >= " + fraction_text(cut.tableau_terms[0]);
}

void write_cut_list(Report& out, const CutProblem& problem, const CutResult& result) {
  out.text("\n\n   * Gomory's fractional cuts *\n");
  out.text(
      "\n   each cut comes from the optimal tableau's row with the largest fractional"
      "\n   right-hand side (the lowest row on ties): the sum over the nonbasic columns j"
      "\n   of frac(a_ij) x_j >= frac(b_i), frac(v) = v - floor(v); its slack SCk is added"
      "\n   as row C k and the dual simplex method re-optimises. In the model's variables"
      "\n   each slack and surplus column is replaced by its row; y- is the negative part"
      "\n   of a free variable y\n");
  // When the relaxation is already integer there are no cuts, and the rule above stands alone.
  for (const Cut& cut : result.cuts) {
    out.printf("\n   cut %d : from row %s, %s = %s\n", cut.number,
               row_label(problem, cut.source_row).c_str(),
               cut_column_name(problem, cut.source_column).c_str(),
               fraction_text(cut.source_value).c_str());
    out.printf("      in the tableau's columns : %s\n", tableau_cut_text(problem, cut).c_str());
    out.printf("      in the model's variables : %s\n",
               inequality_text(problem, cut.model_terms).c_str());
    // cut.value is set only for a feasible cut. An infeasible one can only be the last in the
    // list, since cutting_plane returns right after storing it.
    if (cut.feasible) {
      out.printf("      LP value after the cut   : %s", fraction_text(cut.value).c_str());
      out.num(" (%.4f)\n", cut.value.get_d());
    } else {
      out.text("      after the cut no point is feasible\n");
    }
  }
}

// Meant for CutOutcome::kOptimal, where result.final is the optimal tableau with its cut rows. All
// values are computed as fractions and become doubles only when handed to the report.
void write_cut_solution(Report& out, const CutProblem& problem, const CutResult& result) {
  const ExactTableau& last = result.final;
  const WorkingLp& lp = problem.lp;
  out.text("\n\n   no. of iterations :\n");
  out.printf("             phase 1 : %d\n", result.phase_one);
  out.printf("             phase 2 : %d\n", result.phase_two);
  out.printf("        dual simplex : %d\n", result.dual_pivots);
  out.printf("   no. of cuts : %d\n", static_cast<int>(result.cuts.size()));
  out.text("\n   * integer optimum *\n");
  const mpq_class& z = last.row(0)[0];
  write_optimal_solution(
      out, problem.n,
      [&](int j, double& value, double& reduced_cost) -> const std::string& {
        // A free variable is held as a column and its mirror, so y = -3 can be the mirror basic at
        // 3; the helpers combine the pair under index j. The reduced cost is row 0's entry as it
        // stands, and only Z is turned back for a min objective.
        value = exact_variable_value(problem, last, j).get_d();
        reduced_cost = exact_variable_basic(problem, last, j) ? 0.0 : last.row(0)[j].get_d();
        return lp.var_name[j];
      },
      (lp.objective_kind == ObjectiveSense::kMaximise ? z : mpq_class(-z)).get_d());
  write_row_information(
      out, problem.m, [&](int i, double& activity, double& slack, double& rhs, double& dual_price) {
        mpq_class a, s, r, d;
        exact_row_information(problem, last, i, a, s, r, d);
        activity = a.get_d();
        slack = s.get_d();
        rhs = r.get_d();
        dual_price = d.get_d();
      });
  // The cut rows over the model's columns: the left-hand side, its surplus
  // over the right-hand side, the right-hand side and the cut's shadow price.
  std::vector<mpq_class> x(lp.nx + 1, mpq_class(0));
  // Every row is scanned, cut rows too, because a model column can become basic in one of them.
  // Nonbasic columns keep the value 0, and basic slacks lie beyond nx and are skipped.
  for (int i = 1; i <= last.rows; ++i) {
    if (last.basis[i] <= lp.nx) x[last.basis[i]] = last.row(i)[0];
  }
  for (const Cut& cut : result.cuts) {
    // In the sense the inequality is written: a <= cut's sides times -1.
    const int sign = written_at_most(problem, cut.model_terms) ? -1 : 1;
    // The sign must match the direction inequality_text prints. The cut -2x - y >= -7 is written
    // 2x + y <= 7; at x = 3, y = 0 the activity is 6 and the right-hand side 7.
    const mpq_class activity = sign * cut_activity(cut, x);
    const mpq_class rhs = sign * cut.model_terms[0];
    // Each cut appended one column, so cut k's slack is column column_count + k. A row 0 entry of
    // 1/2 there gives the price 1/2 for a cut written with <= and -1/2 for one written with >=.
    const mpq_class shadow = -sign * last.row(0)[lp.column_count + cut.number];
    out.printf("    C %2d   ", cut.number);
    out.num("%13.4f", activity.get_d());
    // Multiplying by sign again undoes the reversal, so the distance is at least 0 in either
    // direction: -(6 - 7) = 1 in the example above.
    out.num(" %13.4f", mpq_class(sign * (activity - rhs)).get_d());
    out.num(" %13.4f", rhs.get_d());
    out.num(" %13.4f", shadow.get_d());
    out.printf("   %s\n", inequality_text(problem, cut.model_terms).c_str());
  }
  out.text(
      "\n   reduced costs and dual prices are those of the last LP, its cut rows (C)\n"
      "   included\n");
}

void write_cut_failure(Report& out, const CutResult& result) {
  switch (result.outcome) {
    case CutOutcome::kIntegerInfeasible:
      out.text("\n   * infeasible integer problem : after the last cut no point is feasible *\n");
      return;
    case CutOutcome::kRelaxationInfeasible:
      out.text("\n\n   * infeasible LP problem *\n");
      return;
    case CutOutcome::kRelaxationUnbounded:
      out.text("\n\n   * unbounded LP problem *\n");
      out.text("\n   the LP relaxation is unbounded, so no cut is made\n");
      return;
    // These outcomes print nothing here: the optimum has write_cut_solution, and
    // run_cutmex_with_cut_limit words the cut limit's message itself because it needs the number.
    case CutOutcome::kOptimal:
    case CutOutcome::kCutLimit:
      return;
  }
}
