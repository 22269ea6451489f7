// Gomory's fractional cuts on an exact tableau: set-up, the two phases, the
// cuts and the dual simplex method.
#include "cutting_plane.h"

#include <charconv>
#include <cstdlib>
#include <new>

#include "working_columns.h"

namespace {

// frac(v) = v - floor(v), in [0, 1).
mpq_class fractional_part(const mpq_class& value) {
  mpz_class floor_value;
  mpz_fdiv_q(floor_value.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  return value - mpq_class(floor_value);
}

// Whether a fraction in lowest terms is an integer.
bool is_integral(const mpq_class& value) { return value.get_den() == 1; }

// Whether column j may enter the basis: every column in phase 1, every one
// but the artificial columns afterwards.
bool may_enter(const CutProblem& problem, int j, bool artificial_allowed) {
  return artificial_allowed || j > problem.lp.column_count || !problem.lp.is_artificial[j];
}

// Divides row r by its entry in column e and eliminates column e from every
// other row; column e becomes basic in row r.
void pivot(ExactTableau& tableau, int r, int e) {
  const int width = tableau.columns + 1;
  mpq_class* pivot_row = tableau.row(r);
  const mpq_class divisor = pivot_row[e];
  for (int j = 0; j < width; ++j) pivot_row[j] /= divisor;
  for (int i = 0; i <= tableau.rows; ++i) {
    if (i == r) continue;
    mpq_class* row = tableau.row(i);
    if (row[e] == 0) continue;
    const mpq_class factor = row[e];
    for (int j = 0; j < width; ++j) {
      if (pivot_row[j] != 0) row[j] -= factor * pivot_row[j];
    }
  }
  tableau.basis[r] = e;
}

// Puts row 0 in canonical form for the basis.
void price_out(ExactTableau& tableau) {
  mpq_class* objective = tableau.row(0);
  for (int i = 1; i <= tableau.rows; ++i) {
    const int b = tableau.basis[i];
    if (objective[b] == 0) continue;
    const mpq_class factor = objective[b];
    const mpq_class* row = tableau.row(i);
    for (int j = 0; j <= tableau.columns; ++j) objective[j] -= factor * row[j];
  }
}

// Primal pivots by Bland's rule until no column improves row 0. Returns
// false when the problem is unbounded.
bool primal_simplex(const CutProblem& problem, ExactTableau& tableau, int phase,
                    CutObserver* observer, int& pivots) {
  for (;;) {
    int entering = 0;
    for (int j = 1; j <= tableau.columns && entering == 0; ++j) {
      if (may_enter(problem, j, phase == 1) && tableau.row(0)[j] < 0) entering = j;
    }
    if (entering == 0) return true;
    int leaving = 0;
    mpq_class best;
    for (int i = 1; i <= tableau.rows; ++i) {
      const mpq_class& a = tableau.row(i)[entering];
      if (a <= 0) continue;
      const mpq_class ratio = tableau.row(i)[0] / a;
      if (leaving == 0 || ratio < best ||
          (ratio == best && tableau.basis[i] < tableau.basis[leaving])) {
        leaving = i;
        best = ratio;
      }
    }
    if (leaving == 0) return false;
    const int leaving_column = tableau.basis[leaving];
    pivot(tableau, leaving, entering);
    ++pivots;
    if (observer != nullptr) {
      observer->on_pivot(phase, pivots, leaving, leaving_column, entering, tableau);
    }
  }
}

// Dual pivots until every right-hand side is at least 0. Returns false when
// a row with a negative right-hand side has no negative entry to pivot on
// (no feasible point).
bool dual_simplex(const CutProblem& problem, ExactTableau& tableau, int cut, CutObserver* observer,
                  int& pivots) {
  for (;;) {
    int leaving = 0;
    for (int i = 1; i <= tableau.rows; ++i) {
      if (tableau.row(i)[0] < 0 && (leaving == 0 || tableau.basis[i] < tableau.basis[leaving])) {
        leaving = i;
      }
    }
    if (leaving == 0) return true;
    int entering = 0;
    mpq_class best;
    for (int j = 1; j <= tableau.columns; ++j) {
      const mpq_class& a = tableau.row(leaving)[j];
      if (a >= 0 || !may_enter(problem, j, false)) continue;
      const mpq_class ratio = tableau.row(0)[j] / -a;
      if (entering == 0 || ratio < best) {
        entering = j;
        best = ratio;
      }
    }
    if (entering == 0) return false;
    const int leaving_column = tableau.basis[leaving];
    pivot(tableau, leaving, entering);
    ++pivots;
    if (observer != nullptr) {
      observer->on_dual_pivot(cut, pivots, leaving, leaving_column, entering, tableau);
    }
  }
}

// The tableau with one row and one column more: the cut over the model's
// columns, g.x - s = g0 with its slack s basic, in the form of the tableau's
// basis (the basic columns eliminated with their rows). Over the columns
// that may enter this is minus the cut's fractional parts; the artificial
// columns get the entries that keep row 0's reading of the dual prices.
ExactTableau add_cut_row(const ExactTableau& tableau, const std::vector<mpq_class>& model_terms) {
  ExactTableau grown;
  grown.rows = tableau.rows + 1;
  grown.columns = tableau.columns + 1;
  grown.cells.assign(static_cast<size_t>(grown.rows + 1) * (grown.columns + 1), mpq_class(0));
  grown.basis = tableau.basis;
  grown.basis.push_back(grown.columns);
  for (int i = 0; i <= tableau.rows; ++i) {
    for (int j = 0; j <= tableau.columns; ++j) grown.row(i)[j] = tableau.row(i)[j];
  }
  mpq_class* row = grown.row(grown.rows);
  for (size_t j = 0; j < model_terms.size(); ++j) row[j] = -model_terms[j];
  row[grown.columns] = 1;
  for (int i = 1; i <= tableau.rows; ++i) {
    const int b = tableau.basis[i];
    if (row[b] == 0) continue;
    const mpq_class factor = row[b];
    const mpq_class* basic_row = tableau.row(i);
    for (int j = 0; j <= tableau.columns; ++j) row[j] -= factor * basic_row[j];
  }
  return grown;
}

// The cut's terms over the model's columns 1..nx: each slack or surplus
// column replaced by its row (set-up's row r: sum a_rk x_k + e s = b_r), each
// earlier cut's slack by that cut (s = g.x - g0).
std::vector<mpq_class> model_terms(const CutProblem& problem, const std::vector<mpq_class>& terms,
                                   const std::vector<Cut>& cuts) {
  const WorkingLp& lp = problem.lp;
  std::vector<mpq_class> g(lp.nx + 1, mpq_class(0));
  g[0] = terms[0];
  for (int j = 1; j < static_cast<int>(terms.size()); ++j) {
    const mpq_class& t = terms[j];
    if (t == 0) continue;
    if (j <= lp.nx) {
      g[j] += t;
    } else if (j <= lp.column_count) {
      for (int r = 1; r <= problem.m; ++r) {
        const mpq_class& e = problem.rows[r][j];
        if (e == 0) continue;
        const mpq_class factor = t / e;
        for (int k = 1; k <= lp.nx; ++k) g[k] -= factor * problem.rows[r][k];
        g[0] -= factor * problem.rows[r][0];
      }
    } else {
      const std::vector<mpq_class>& earlier = cuts[j - lp.column_count - 1].model_terms;
      for (int k = 0; k <= lp.nx; ++k) g[k] += t * earlier[k];
    }
  }
  return g;
}

// The objective value of row 0 in the model's sense.
mpq_class model_value(const CutProblem& problem, const ExactTableau& tableau) {
  const mpq_class& z = tableau.row(0)[0];
  return problem.lp.objective_kind == ObjectiveSense::kMaximise ? z : mpq_class(-z);
}

// GMP's allocation, reallocation and release through malloc, realloc and
// free, a failed one thrown as std::bad_alloc.
void* gmp_allocate(size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* gmp_reallocate(void* block, size_t, size_t size) {
  void* moved = std::realloc(block, size);
  if (moved == nullptr) throw std::bad_alloc();
  return moved;
}

void gmp_free(void* block, size_t) { std::free(block); }

}  // namespace

void throw_bad_alloc_from_gmp() { mp_set_memory_functions(gmp_allocate, gmp_reallocate, gmp_free); }

mpq_class exact_value(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  const char* p = text;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  std::string digits;
  int exponent = 0;
  for (bool after_point = false; *p != '\0' && *p != 'e'; ++p) {
    if (*p == '.') {
      after_point = true;
      continue;
    }
    digits += *p;
    if (after_point) --exponent;
  }
  if (*p == 'e') exponent += std::atoi(p + 1);
  mpq_class result{mpz_class(digits.empty() ? std::string("0") : digits, 10)};
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
  if (exponent >= 0) {
    result *= power;
  } else {
    result /= power;
  }
  result.canonicalize();
  return negative ? mpq_class(-result) : result;
}

std::string fraction_text(const mpq_class& value) { return value.get_str(); }

std::optional<std::string> cut_refusal(const LpModel& model) {
  for (int j = 1; j <= model.var_count; ++j) {
    if (!is_integer_variable(model, j)) {
      return "\n   * Gomory's fractional cuts need every variable integer: " + model.var_name[j] +
             " is not in the int section *";
    }
  }
  for (int i = 1; i <= model.constraint_count; ++i) {
    if (model.relation[i] == '=') continue;
    for (int j = 0; j <= model.var_count; ++j) {
      if (!is_integral(exact_value(model.matrix[i][j]))) {
        return "\n   * Gomory's fractional cuts need integer coefficients and right-hand sides"
               "\n     in every <= and >= row: row " +
               std::to_string(i) + " has " + fraction_text(exact_value(model.matrix[i][j])) + " *";
      }
    }
  }
  return std::nullopt;
}

CutProblem load_cut_problem(const LpModel& model) {
  CutProblem problem;
  const int m = model.constraint_count;
  const int n = model.var_count;
  problem.m = m;
  problem.n = n;
  size_working_lp(model, LpMethod::kTwoPhase, problem.lp);
  WorkingLp& lp = problem.lp;
  const long long capacity = working_column_capacity(n, model.unrestricted_count, m);
  Table rows(m + 1, static_cast<int>(capacity) + 1);
  for (int r = 0; r <= m; ++r) {
    for (int j = 0; j <= n; ++j) rows[r][j] = model.matrix[r][j];
  }
  build_working_lp(lp, rows);
  problem.rows.assign(m + 1, {});
  for (int i = 1; i <= m; ++i) {
    problem.rows[i].resize(lp.column_count + 1);
    for (int j = 0; j <= lp.column_count; ++j) problem.rows[i][j] = exact_value(rows[i][j]);
  }
  problem.cost.assign(lp.column_count + 1, mpq_class(0));
  const bool maximise = lp.objective_kind == ObjectiveSense::kMaximise;
  for (int j = 1; j <= lp.nx; ++j) {
    const mpq_class c = exact_value(rows[0][j]);
    problem.cost[j] = maximise ? c : mpq_class(-c);
  }
  problem.as_read.resize(static_cast<size_t>(m + 1) * (n + 1));
  for (int i = 0; i <= m; ++i) {
    for (int j = 0; j <= n; ++j) {
      problem.as_read[static_cast<size_t>(i) * (n + 1) + j] = exact_value(model.matrix[i][j]);
    }
  }
  return problem;
}

CutResult cutting_plane(const CutProblem& problem, CutObserver* observer, int cut_limit) {
  const WorkingLp& lp = problem.lp;
  CutResult result;
  ExactTableau& tableau = result.final;
  tableau.rows = problem.m;
  tableau.columns = lp.column_count;
  tableau.cells.assign(static_cast<size_t>(tableau.rows + 1) * (tableau.columns + 1), mpq_class(0));
  tableau.basis.assign(tableau.rows + 1, 0);
  for (int i = 1; i <= problem.m; ++i) {
    tableau.basis[i] = lp.initial_basis[i];
    for (int j = 0; j <= lp.column_count; ++j) tableau.row(i)[j] = problem.rows[i][j];
  }

  // Phase 1 maximises minus the sum of the artificial columns.
  if (lp.artificial_count > 0) {
    for (int a = 1; a <= lp.artificial_count; ++a) tableau.row(0)[lp.artificial_columns[a]] = 1;
    price_out(tableau);
    if (observer != nullptr) observer->on_tableau(1, 0, tableau);
    primal_simplex(problem, tableau, 1, observer, result.phase_one);
    if (tableau.row(0)[0] < 0) {
      result.outcome = CutOutcome::kRelaxationInfeasible;
      return result;
    }
    // An artificial column still basic (at 0) leaves for the first other
    // column with a nonzero entry in its row; a row without one is redundant.
    for (int i = 1; i <= tableau.rows; ++i) {
      if (!lp.is_artificial[tableau.basis[i]]) continue;
      for (int j = 1; j <= tableau.columns; ++j) {
        if (lp.is_artificial[j] || tableau.row(i)[j] == 0) continue;
        const int leaving_column = tableau.basis[i];
        pivot(tableau, i, j);
        ++result.phase_one;
        if (observer != nullptr) {
          observer->on_pivot(1, result.phase_one, i, leaving_column, j, tableau);
        }
        break;
      }
    }
  }

  // Phase 2 on the model's objective.
  for (int j = 0; j <= tableau.columns; ++j) tableau.row(0)[j] = -problem.cost[j];
  tableau.row(0)[0] = 0;
  price_out(tableau);
  if (observer != nullptr) observer->on_tableau(2, 0, tableau);
  if (!primal_simplex(problem, tableau, 2, observer, result.phase_two)) {
    result.outcome = CutOutcome::kRelaxationUnbounded;
    return result;
  }

  for (;;) {
    int source = 0;
    mpq_class largest = 0;
    for (int i = 1; i <= tableau.rows; ++i) {
      const mpq_class f = fractional_part(tableau.row(i)[0]);
      if (f > largest) {
        largest = f;
        source = i;
      }
    }
    if (source == 0) {
      result.outcome = CutOutcome::kOptimal;
      return result;
    }
    if (static_cast<int>(result.cuts.size()) >= cut_limit) {
      result.outcome = CutOutcome::kCutLimit;
      return result;
    }
    Cut cut;
    cut.number = static_cast<int>(result.cuts.size()) + 1;
    cut.source_row = source;
    cut.source_column = tableau.basis[source];
    cut.source_value = tableau.row(source)[0];
    cut.tableau_terms.assign(tableau.columns + 1, mpq_class(0));
    cut.tableau_terms[0] = largest;
    for (int j = 1; j <= tableau.columns; ++j) {
      if (may_enter(problem, j, false))
        cut.tableau_terms[j] = fractional_part(tableau.row(source)[j]);
    }
    cut.model_terms = model_terms(problem, cut.tableau_terms, result.cuts);
    cut.point.assign(lp.nx + 1, mpq_class(0));
    for (int i = 1; i <= tableau.rows; ++i) {
      if (tableau.basis[i] <= lp.nx) cut.point[tableau.basis[i]] = tableau.row(i)[0];
    }
    if (observer != nullptr) observer->on_cut(cut);
    tableau = add_cut_row(tableau, cut.model_terms);
    if (observer != nullptr) observer->on_tableau(0, cut.number, tableau);
    cut.feasible = dual_simplex(problem, tableau, cut.number, observer, cut.pivots);
    result.dual_pivots += cut.pivots;
    if (cut.feasible) cut.value = model_value(problem, tableau);
    if (observer != nullptr) observer->on_cut_solved(cut);
    result.cuts.push_back(cut);
    if (!cut.feasible) {
      result.outcome = CutOutcome::kIntegerInfeasible;
      return result;
    }
  }
}

mpq_class exact_variable_value(const CutProblem& problem, const ExactTableau& tableau, int j) {
  const WorkingLp& lp = problem.lp;
  mpq_class value = 0;
  for (int i = 1; i <= tableau.rows; ++i) {
    const int b = tableau.basis[i];
    if (b == j) value += tableau.row(i)[0];
    if (b > lp.n && b <= lp.nx && lp.unrestricted[b - lp.n] == j) value -= tableau.row(i)[0];
  }
  return value;
}

bool exact_variable_basic(const CutProblem& problem, const ExactTableau& tableau, int j) {
  const WorkingLp& lp = problem.lp;
  for (int i = 1; i <= tableau.rows; ++i) {
    const int b = tableau.basis[i];
    if (b == j) return true;
    if (b > lp.n && b <= lp.nx && lp.unrestricted[b - lp.n] == j) return true;
  }
  return false;
}

std::string cut_column_name(const CutProblem& problem, int j) {
  if (j <= problem.lp.column_count) return problem.lp.var_name[j];
  return "SC" + std::to_string(j - problem.lp.column_count);
}

void exact_row_information(const CutProblem& problem, const ExactTableau& tableau, int i,
                           mpq_class& activity, mpq_class& slack, mpq_class& rhs,
                           mpq_class& dual_price) {
  const WorkingLp& lp = problem.lp;
  activity = 0;
  slack = 0;
  for (int r = 1; r <= tableau.rows; ++r) {
    const int column = tableau.basis[r];
    if (column > lp.column_count) continue;  // a cut's slack
    const mpq_class& value = tableau.row(r)[0];
    if (column <= lp.nx) {
      const int j = column <= lp.n ? column : lp.unrestricted[column - lp.n];
      const mpq_class a = problem.read(i, j);
      activity += column <= lp.n ? mpq_class(a * value) : mpq_class(-a * value);
    } else {
      slack += mpq_class(added_entry(lp, i, column)) * value;
    }
  }
  rhs = problem.read(i, 0);
  // The row-0 entry of the row's starting column plus that column's cost, on
  // the row as read.
  const int c = lp.initial_basis[i];
  dual_price = tableau.row(0)[c] + problem.cost[c];
  if (lp.row_negated[i]) dual_price = -dual_price;
}

namespace {

// The terms over columns 1..nx with each free variable's pair rewritten:
// a y + b (mirror of y) = a y + (a + b) y-, y- the negative part of y.
std::vector<mpq_class> written_terms(const CutProblem& problem,
                                     const std::vector<mpq_class>& terms) {
  const WorkingLp& lp = problem.lp;
  std::vector<mpq_class> g = terms;
  for (int f = 1; f <= lp.u; ++f) g[lp.n + f] += g[lp.unrestricted[f]];
  return g;
}

// The first nonzero coefficient of written terms is negative.
bool first_negative(const std::vector<mpq_class>& g) {
  for (size_t j = 1; j < g.size(); ++j) {
    if (g[j] != 0) return g[j] < 0;
  }
  return false;
}

}  // namespace

bool written_at_most(const CutProblem& problem, const std::vector<mpq_class>& terms) {
  return first_negative(written_terms(problem, terms));
}

std::string inequality_text(const CutProblem& problem, const std::vector<mpq_class>& terms) {
  const WorkingLp& lp = problem.lp;
  std::vector<mpq_class> g = written_terms(problem, terms);
  std::vector<std::string> names(lp.nx + 1);
  for (int j = 1; j <= lp.n; ++j) names[j] = lp.var_name[j];
  for (int f = 1; f <= lp.u; ++f) names[lp.n + f] = lp.var_name[lp.unrestricted[f]] + "-";
  const bool flip = first_negative(g);
  if (flip) {
    for (mpq_class& v : g) v = -v;
  }
  std::string text;
  for (int j = 1; j <= lp.nx; ++j) {
    if (g[j] == 0) continue;
    const bool negative = g[j] < 0;
    const mpq_class size = abs(g[j]);
    if (text.empty()) {
      if (negative) text += "-";
    } else {
      text += negative ? " - " : " + ";
    }
    if (size != 1) text += fraction_text(size) + " ";
    text += names[j];
  }
  if (text.empty()) text = "0";
  text += flip ? " <= " : " >= ";
  text += fraction_text(g[0]);
  return text;
}
