// The basis matrix of a working problem factorised afresh from the model's
// own data (LAPACK's LU factorisation with partial pivoting), and what the
// simplex methods check and recompute with it: the basic solution, the
// pricing vectors, the columns in basis terms and the basis inverse.
#pragma once

#include <vector>

#include "working_lp.h"

// The normalised constraint rows 1..m of a working problem over columns
// 0..N (column 0 the right-hand side), as the method reads them from the
// model: entry(i, j).
class WorkingColumnsView {
 public:
  virtual ~WorkingColumnsView() = default;
  virtual double entry(int i, int j) const = 0;
};

// How a recomputation of a method's working table from the model went.
enum class Refresh {
  kAgrees,    // the table held agrees with the recomputed one, and is kept
  kReplaced,  // it did not: the recomputed one replaces it
  kFailed,    // the basis matrix is singular: nothing can be recomputed
};

class BasisFactor {
 public:
  // Factorises the basis matrix of the columns basis[1..m] of `columns`.
  // False when it is singular to working precision.
  bool factorise(const WorkingLp& lp, const WorkingColumnsView& columns);

  // B x = right-hand sides, in place: `values` 1..m (entry 0 untouched).
  void solve(std::vector<double>& values) const;
  // B^T y = c: `values` 1..m in place.
  void solve_transposed(std::vector<double>& values) const;
  // B X = C for `count` columns of m entries each, stored one after another.
  void solve_columns(double* columns, int count) const;
  // The inverse of the basis matrix into rows and columns 1..m of `inverse`.
  void invert(Table& inverse) const;

  int size() const { return m_; }

 private:
  int m_ = 0;
  std::vector<double> lu_;     // column-major m x m
  std::vector<int> pivots_;    // LAPACK's row interchanges
  mutable std::vector<double> scratch_;
};

// A fresh look at a basis: the basic solution and the pricing of the
// nonbasic columns from the model's data, with what they show.
struct BasisCheck {
  bool factorised = false;
  std::vector<double> x;        // 1..m by basis position
  std::vector<double> pi_cost;  // 1..m, the pricing vector of the cost part
  std::vector<double> pi_penalty;  // 1..m, of the penalty part (empty without one)
  double largest_residual = 0.0;   // of the rows, relative to their terms
  double worst_infeasibility = 0.0;  // largest shortfall of a basic value below 0, relative
  double artificial_sum = 0.0;       // of the artificial columns' values
};

// Tolerances, relative to the size of the data they apply to.
constexpr double kFeasibilityTolerance = 1e-9;  // a basic value, a row's residual
constexpr double kOptimalityTolerance = 1e-9;   // a reduced cost
constexpr double kResidualTolerance = 1e-9;     // the rows at the basic solution

// Factorises the basis of `lp` and computes x = B^-1 b and the pricing
// vectors of `cost` (and of `penalty` when given), each by column 0..N.
bool check_basis(const WorkingLp& lp, const WorkingColumnsView& columns, const double* cost,
                 const double* penalty, BasisFactor& factor, BasisCheck& check);

// The reduced cost of column j for the pricing vector pi and costs `cost`:
// pi x a(j) - cost[j], with its terms' size in `magnitude`.
double priced_column(const WorkingLp& lp, const WorkingColumnsView& columns,
                     const std::vector<double>& pi, const double* cost, int j, double& magnitude);

// The largest value of a data row, at least 1: the scale the tolerances
// relative to the data use.
double data_scale(const double* values, int first, int last);

// Two computations of the same row agree when their entries differ by no
// more than kAgreement times the row's largest entry (at least 1).
constexpr double kAgreement = 1e-9;
bool values_agree(const double* held, const double* fresh, int count);
