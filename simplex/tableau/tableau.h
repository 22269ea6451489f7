// The full-tableau simplex method: set-up, pivoting, refresh and the
// solution's values, shared by the Big-M program and the two-phase program.
#pragma once

#include <memory>
#include <vector>

#include "basis_factor.h"
#include "lp_model.h"
#include "solve_observer.h"
#include "working_lp.h"

// The working problem with its tableau. Row 0 holds every column 0..N. The
// constraint rows hold only column 0 and the nonbasic columns: entry p
// (1..N-m) of row i is column nonbasic[p]; a basic column is the unit column
// of its basis row, 1 there and 0 in the other rows, and is not stored.
struct TableauProblem : WorkingLp {
  Table tableau;                       // rows 0..m; row 0 columns 0..N, rows 1..m positions 0..N-m
  const Table* model_rows = nullptr;   // the model's rows 0..m as read (see as_read)
  std::vector<double> cost_at;         // scratch: row-0 entry per nonbasic position
  std::vector<int> pivot_columns;      // scratch: nonzero columns of the pivot row
  std::vector<double> column_scratch;  // scratch: the entering column, rows 1..m
  // The objective of the solve in progress before it was priced out (row 0
  // of set-up, of phase 2, of a check's phase 1), over columns 0..N: row 0
  // is recomputed from it when the tableau is recomputed from the model.
  std::vector<double> unpriced;
  // Big-M with artificial columns: row 0's two parts apart, priced out with
  // it, each before pricing too: the penalty part (1 on the artificial
  // columns) and the cost part. Row 0 is cost + 9999 x penalty.
  bool split = false;
  std::vector<double> penalty_row, cost_row;
  std::vector<double> unpriced_penalty, unpriced_cost;
  std::vector<double> penalty_at, cost_part_at;  // scratch: by nonbasic position
  double cost_tolerance = 0.0;  // a reduced cost of the cost part this small counts as 0
  int refreshes = 0;            // recomputations of the tableau in this solve
  // Big-M only: the room for a silent phase-1 solve that decides whether a
  // model whose penalised problem ends with an artificial column still
  // positive has a feasible solution at all. Its size is checked at load time;
  // it is made only when such a check runs, as large as the tableau.
  std::unique_ptr<TableauProblem> feasibility;
};

// Entry (i, j) of the rows as read, i in 0..m, j in 0..nx: a mirror column
// is minus the column of its free variable.
inline double as_read(const TableauProblem& problem, int i, int j) {
  const double* row = (*problem.model_rows)[i];
  return j <= problem.n ? row[j] : -row[problem.unrestricted[j - problem.n]];
}

// Makes problem.feasibility, when it is not made yet, with tables the size of
// problem's tableau.
void make_feasibility_copy(TableauProblem& problem);

// Sizes every table from the model and copies rows 0..m (row 0 holding
// objective row 1) into the tableau; the problem reads the rows as read from
// the model, which must outlive it. Returns the table that would not fit
// when the model is too large to solve, else none.
std::optional<TooLarge> load_tableau(const LpModel& model, LpMethod method,
                                     TableauProblem& problem);

// Builds the working columns, the starting basis and the canonical row 0
// (the Big-M row, or the phase-1 row of the two-phase method, when the
// model has artificial columns), with the steps of set-up for the observer.
void prepare_tableau(TableauProblem& problem, SolveObserver* observer);

// Replaces row 0 by the model's objective and prices out the current basis.
void prepare_phase_two_tableau(TableauProblem& problem, SolveObserver* observer);

// Pivots until no column improves row 0, every step handed to the observer.
// The Big-M method checks an end with an artificial column still positive
// by a silent phase 1 (see solve_with_penalty_check). iteration_count
// receives the number of pivots.
SolveOutcome solve_tableau(TableauProblem& problem, SolvePhase phase, SolveObserver* observer,
                           int& iteration_count);

// The whole solve as tabmex or tabmex2 makes it, on a problem from
// load_tableau: set-up, then the Big-M solve, or phase 1 (for a model with
// artificial columns) and phase 2 of the two-phase method.
MethodEnd solve_by_tableau(TableauProblem& problem, SolveObserver* observer);

// Recomputes rows 1..m for the current basis from the model's own data (the
// basis matrix factorised afresh) and row 0 (with its parts) from the
// objective before pricing; replaces the tableau held when `force` is set or
// when any entry differs beyond rounding.
Refresh refresh_tableau(TableauProblem& problem, bool force);

// The normalised constraint rows as the tableau method reads them from the
// model: its rows as read, multiplied by -1 where set-up did, and the added
// columns as set-up placed them. What the certificates and the accuracy
// checks (SparseColumns) read.
class TableauColumns : public WorkingColumnsView {
 public:
  explicit TableauColumns(const TableauProblem& problem) : problem_(problem) {}
  double entry(int i, int j) const override;

 private:
  const TableauProblem& problem_;
};

// objective -= factor x constraint row i of `rows` over columns 0..N, the
// basic columns' unit entries included; a difference that is cancellation
// noise becomes exactly 0, so that no column looks improving by a rounding
// error.
void subtract_from_objective(double* objective, const TableauProblem& rows, int i, double factor);

// Puts `objective` (a row 0 in canonical form for some basis of the model)
// in canonical form for the basis of `rows`, eliminating the basic columns
// with the constraint rows of `rows`.
void price_out_basis(double* objective, const TableauProblem& rows);

// price_out_basis on row 0 and, under the Big-M penalty, on its two parts.
void price_out_tableau(TableauProblem& problem);

// Row i of the tableau over every column 0..N, the basic columns' unit
// entries filled in.
void full_tableau_row(const TableauProblem& problem, int i, std::vector<double>& row);

// Row 0 afresh from the costs and the optimal rows, in maximisation form:
// the row the pivots carried holds the rounding of every pivot, magnified by
// the penalty in the Big-M method; priced anew it holds only that of the
// final rows. Afterwards tableau[0][0] is the objective value and
// tableau[0][j] the reduced cost of column j.
void price_optimal_tableau(TableauProblem& problem);

// The row information of constraint row i at the current basis, in the sign
// of the row as read: activity (the model's columns as read), slack (SK or
// SP), right-hand side and dual price (the shadow price of the row, from a
// row 0 priced by price_optimal_tableau).
void tableau_row_information(const TableauProblem& problem, int i, double& activity, double& slack,
                             double& rhs, double& dual_price);
