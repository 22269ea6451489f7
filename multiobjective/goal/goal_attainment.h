// Goal attainment: single solves, ideal values and pay-off tables, the goal
// attainment rows and the compromise solution of one cycle of goals.
#pragma once

#include <optional>
#include <vector>

#include "ahp.h"
#include "lp_model.h"
#include "revised.h"
#include "solve_observer.h"
#include "working_columns.h"
#include "working_lp.h"

// One LP at a time by the Big-M revised simplex method: a cost row and R
// constraint rows over V variables, held in working copies that the solve
// may change (a row with a negative right-hand side is turned round there and
// stays so). The revised tables are sized once for the largest problem.
struct SingleSolver {
  RevisedProblem problem;
  std::vector<int> unrestricted;  // 1..f, variable numbers
  WorkingColumns layout;          // the added columns of the latest solve
};

// Sizes `solver` for problems of up to `rows` constraint rows and `variables`
// variables with the model's unrestricted variables. Returns the table that
// would not fit, none when the tables are sized.
std::optional<TooLarge> size_single_solver(int rows, int variables, const LpModel& model,
                                           SingleSolver& solver);

// Solves: working row 0 holds the cost coefficients in columns 1..V, rows 1..R
// the constraints (column 0 the right-hand side), relation[1..R] their
// relations. kind 1 maximises, 2 minimises. The observer, when given, sees
// the ends of the Big-M solve and the note that its penalty was too small;
// value (in the sign of the cost row) and x[1..V] are set whatever the outcome.
SolveOutcome solve_single(SingleSolver& solver, ObjectiveSense kind, int R, int V, Table& working,
                          std::vector<char>& relation, double& value, std::vector<double>& x,
                          SolveObserver* observer);

// Everything goalmex holds for one run. Lists count from 1.
struct GoalRun {
  const LpModel* model = nullptr;
  int m = 0;  // constraints
  int n = 0;  // variables
  int k = 0;  // objectives

  AhpTables ahp;
  std::vector<double> positive_ideal;  // best value of each objective, in the model's sign
  std::vector<double> negative_ideal;  // worst value
  std::vector<double> goal;
  // Row 0: the compromise of the last successful cycle (x, then Z1..Zk in
  // columns n+1..n+k). Rows 1..k: best-value solutions, rows k+1..2k:
  // worst-value solutions (x, then the k objective values).
  Table payoff_table;
  bool compromise_found = false;

  // The goal attainment problem: rows 1..m the constraints, rows m+1..m+k the
  // objective rows with the attainment variable in column n+1, row 0 the cost
  // row (1.0 in column n+1); relations 1..m+k. Goals go into working copies only.
  Table goal_rows;
  std::vector<char> goal_relation;

  Table working;  // working copies of the rows of a solve
  std::vector<char> working_relation;
  std::vector<double> values;  // 1..n+1: the latest solve's variables
  SingleSolver solver;
};

// Sizes every table of the run from the model. Returns the table that would
// not fit, none when the run is sized.
std::optional<TooLarge> size_goal_run(const LpModel& model, GoalRun& run);

// Best and worst value of every objective with their solutions (pay-off rows
// 1..2k), every solve's ends handed to the observer. kOptimal, or the outcome
// of the first solve that failed.
SolveOutcome compute_payoff(GoalRun& run, SolveObserver* observer);

// The goal attainment rows from the objective rows and the weights.
void build_goal_rows(GoalRun& run);

// Minimises the attainment variable for the current goals, the solve's ends
// handed to the observer; on kOptimal the compromise goes into pay-off row 0.
SolveOutcome solve_goal_attainment(GoalRun& run, SolveObserver* observer);
