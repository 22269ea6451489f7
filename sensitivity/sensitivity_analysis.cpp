// Cost ranging and right-hand-side ranging on the optimal basis of a revised solve.
#include <cmath>

#include "sensitivity.h"
#include "simplex_constants.h"

namespace {

// What the analysis needs to know of the working columns at the optimum.
class OptimalBasis {
 public:
  explicit OptimalBasis(const RevisedProblem& problem)
      : problem_(problem),
        position_(problem.column_count + 1, 0),
        reduced_cost_(problem.column_count + 1, 0.0),
        free_(problem.column_count + 1, 0),
        own_columns_(problem.n + 1) {
    for (int p = 1; p <= problem.m; ++p) position_[problem.basis[p]] = p;
    for (int k = 1; k <= problem.nonbasic_count; ++k) {
      reduced_cost_[problem.nonbasic[k]] = problem.reduced_cost[k];
    }
    for (int f = 1; f <= problem.u; ++f) {
      free_[problem.unrestricted[f]] = 1;
      free_[problem.n + f] = 1;
      own_columns_[problem.unrestricted[f]].push_back(problem.n + f);
    }
  }

  // The mirror columns of model variable j: one for each time it is listed
  // as free, none when it is not free.
  const std::vector<int>& mirror_columns(int j) const { return own_columns_[j]; }

  // The basis position of `column`, 0 when it is nonbasic.
  int position(int column) const { return position_[column]; }
  // The reduced cost of a nonbasic column (maximisation form).
  double reduced_cost(int column) const { return reduced_cost_[column]; }
  // A free variable's column or one of its mirror columns: no sign to keep.
  bool is_free(int column) const { return free_[column] != 0; }

  // The model variable a column 1..nx stands for; 0 for an added column.
  int variable_of(int column) const {
    if (column <= problem_.n) return column;
    if (column <= problem_.nx) return problem_.unrestricted[column - problem_.n];
    return 0;
  }

  // Entry (p, column) of B^-1 A: row p of the basis inverse times the
  // column of the normalised constraint rows.
  double tableau_entry(int p, int column) const {
    const double* inverse_row = problem_.basis_inverse[p];
    double sum = 0.0;
    double magnitude = 0.0;
    for (int i = 1; i <= problem_.m; ++i) {
      const double term = inverse_row[i] * problem_.matrix[i][column];
      sum += term;
      magnitude += std::fabs(term);
    }
    return cancel_sum(sum, magnitude);
  }

 private:
  const RevisedProblem& problem_;
  std::vector<int> position_;
  std::vector<double> reduced_cost_;
  std::vector<char> free_;
  std::vector<std::vector<int>> own_columns_;  // 1..n: the mirror columns
};

// Cost ranging of model variable j. A unit rise of its cost moves the cost
// row (maximisation form, sign s) by s on column j and by -s on each of its
// mirror columns; the reduced cost of every nonbasic column c then moves by
// rate(c) = s_p x (B^-1 A)(p, c) - delta(c), where p is the basis position of
// whichever of j's columns is basic (s_p its cost change). Each reduced cost
// must stay >= 0. The other columns of a basic variable are left out: their
// reduced costs stay 0 whatever the cost, as the variable is one. For a
// nonbasic variable only its own columns have a rate, so only they are looked
// at: the ranging of all costs takes time linear in the columns.
void range_cost(const RevisedProblem& problem, const OptimalBasis& basis, int j,
                VariableSensitivity& variable) {
  const double s = problem.objective_kind == ObjectiveSense::kMaximise ? 1.0 : -1.0;
  auto delta = [&](int column) {
    if (column > problem.nx || basis.variable_of(column) != j) return 0.0;
    return column == j ? s : -s;
  };
  std::vector<int> own_columns = basis.mirror_columns(j);
  own_columns.insert(own_columns.begin(), j);
  int p = 0;
  double basic_delta = 0.0;
  for (int column : own_columns) {
    if (basis.position(column) != 0) {
      p = basis.position(column);
      basic_delta = delta(column);
    }
  }
  RangeLimits limits;
  if (p == 0) {
    for (int column : own_columns)
      limits.keep_nonnegative(basis.reduced_cost(column), -delta(column));
    variable.cost_increase = limits.increase();
    variable.cost_decrease = limits.decrease();
    return;
  }
  for (int k = 1; k <= problem.nonbasic_count; ++k) {
    const int column = problem.nonbasic[k];
    if (problem.is_artificial[column]) continue;
    if (column <= problem.nx && basis.variable_of(column) == j) continue;
    limits.keep_nonnegative(problem.reduced_cost[k], basic_delta * basis.tableau_entry(p, column));
  }
  variable.cost_increase = limits.increase();
  variable.cost_decrease = limits.decrease();
}

// Right-hand-side ranging of row i. A unit rise of its right-hand side as
// read moves the normalised one by sigma (-1 for a row negated at set-up), so
// the basic solution moves by sigma x column i of the basis inverse. Every
// sign-restricted basic variable must stay >= 0, an artificial column basic
// at 0 must stay 0, a free variable may take any value.
void range_rhs(const RevisedProblem& problem, const OptimalBasis& basis, int i,
               RowSensitivity& row) {
  const Table& inverse = problem.basis_inverse;
  const double sigma = problem.row_negated[i] ? -1.0 : 1.0;
  RangeLimits limits;
  for (int p = 1; p <= problem.m; ++p) {
    const int column = problem.basis[p];
    const double rate = sigma * inverse[p][i];
    if (problem.is_artificial[column]) {
      limits.keep_zero(rate);
    } else if (!basis.is_free(column)) {
      limits.keep_nonnegative(inverse[p][0], rate);
    }
  }
  row.rhs_increase = limits.increase();
  row.rhs_decrease = limits.decrease();
}

// The value, reduced cost and cost of variable j, as the solution report has them.
void describe_variable(const RevisedProblem& problem, const OptimalBasis& basis,
                       const ModelPoint& point, int j, VariableSensitivity& variable) {
  variable.name = problem.var_name[j];
  variable.value = point.x[j];
  variable.reduced_cost = point.basic[j] ? 0.0 : basis.reduced_cost(j);
  variable.cost = problem.matrix[problem.m + 1][j];
}

}  // namespace

void analyse_sensitivity(RevisedProblem& problem, SensitivityAnalysis& analysis) {
  // The same fresh start from the optimal basis as the solution report.
  price_optimal_basis(problem);
  const OptimalBasis basis(problem);
  const ModelPoint point = model_point(problem, problem.basis_inverse);
  const double z = problem.basis_inverse[0][0];
  analysis.objective = problem.objective_kind == ObjectiveSense::kMaximise ? z : -z;

  analysis.variables.assign(problem.n + 1, VariableSensitivity());
  for (int j = 1; j <= problem.n; ++j) {
    describe_variable(problem, basis, point, j, analysis.variables[j]);
    range_cost(problem, basis, j, analysis.variables[j]);
  }
  analysis.rows.assign(problem.m + 1, RowSensitivity());
  for (int i = 1; i <= problem.m; ++i) {
    RowSensitivity& row = analysis.rows[i];
    revised_row_information(problem, i, row.activity, row.slack, row.rhs, row.dual_price);
    range_rhs(problem, basis, i, analysis.rows[i]);
  }
  analysis.degenerate = false;
  for (int p = 1; p <= problem.m; ++p) {
    const int column = problem.basis[p];
    if (!basis.is_free(column) && round_to_zero(problem.basis_inverse[p][0]) == 0.0) {
      analysis.degenerate = true;
    }
  }
}
