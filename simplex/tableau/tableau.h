// The full-tableau simplex method: set-up, pivoting, displays and report,
// shared by the Big-M program and the two-phase program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lp_model.h"
#include "report_writer.h"

enum class TableauMethod { kBigM, kTwoPhase };

// Everything a tableau solve works on. Lists count from 1.
struct TableauProblem {
  TableauMethod method = TableauMethod::kBigM;
  int objective_kind = kMaximise;  // 1 max, anything else min
  int m = 0;                       // constraint rows
  int n = 0;                       // model variables
  int u = 0;                       // unrestricted variables (negative-part columns)
  int nx = 0;                      // n + u
  int p = 0;                       // surplus columns
  int column_count = 0;            // N
  int artificial_count = 0;
  std::vector<int> unrestricted;        // 1..u
  std::vector<char> relation;           // 1..m, as read
  Table tableau;                        // rows 0..m, columns 0..N
  Table model_copy;                     // the rows as read, with the added columns
  std::vector<std::string> var_name;    // 1..N
  std::vector<int> basis;               // 1..m
  std::vector<int> initial_basis;       // 1..m
  std::vector<int> nonbasic;            // 1..N-m
  std::vector<int> artificial_columns;  // 1..artificial_count
  std::vector<int> artificial_row;      // 1..m
  std::vector<int> row_negated;         // 1..m: row multiplied by -1 at set-up
  std::vector<char> is_artificial;      // by column number
  std::vector<double> cost_at;          // scratch: row-0 entry per nonbasic position
  std::vector<int> pivot_columns;       // scratch: nonzero columns of the pivot row
  char display_flag = 'N';
  Report* results = nullptr;
  long pass_limit = 0;  // pivots a solve may take; set from the model's size
  // Big-M only, sized at load time: the room for a silent phase-1 solve that
  // decides whether a model whose penalised problem is unbounded while an
  // artificial column is still positive has a feasible solution at all.
  std::unique_ptr<TableauProblem> feasibility;
};

// Sizes every table from the model and copies rows 0..m (row 0 holding
// objective row 1) into the tableau and into model_copy. Returns false,
// with the refusal written, when the model is too large to solve.
bool load_tableau(const LpModel& model, TableauMethod method, char display_flag, Report& results,
                  TableauProblem& problem);

// Builds the working columns, the starting basis and the canonical row 0
// (the Big-M row, or the phase-1 row of the two-phase method).
void prepare_tableau(TableauProblem& problem);

// Replaces row 0 by the model's objective and prices out the current basis.
void prepare_phase_two_tableau(TableauProblem& problem);

// Pivots until no column improves row 0. `phase` is 0 for the Big-M method,
// 1 or 2 for the two-phase method; `shown_kind` is the objective kind the
// displays use. Returns 0 at an optimum, 1 after the unbounded or infeasible
// message, kSolveStopped when the pass limit was reached (nothing written);
// iteration_count receives the number of pivots.
int run_tableau_simplex(TableauProblem& problem, int phase, int shown_kind, int& iteration_count);

// objective -= factor x row over columns 0..column_count; a difference that
// is cancellation noise becomes exactly 0, so that no column looks improving
// by a rounding error.
void subtract_from_objective(double* objective, const double* row, double factor, int column_count);

// Puts `objective` (a row 0 in canonical form for some basis of the model)
// in canonical form for the basis of `rows`, eliminating the basic columns
// with the constraint rows of `rows`.
void price_out_basis(double* objective, const TableauProblem& rows);

// The column heads followed by the tableau.
void print_tableau_form(const TableauProblem& problem, int phase, int shown_kind);
// "tableau : number" followed by row 0 and the constraint rows.
void print_tableau(const TableauProblem& problem, int number, int phase, int shown_kind);

// The solution report after an optimum. phase_one_count is ignored by the Big-M method.
void write_tableau_report(TableauProblem& problem, int phase_one_count, int phase_two_count);
