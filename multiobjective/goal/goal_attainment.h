// Goal attainment: ideal values and pay-off tables, the goal attainment rows,
// the goals and compromise solutions of the dialogue, and the final report.
#pragma once

#include <vector>

#include "ahp.h"
#include "console.h"
#include "lp_model.h"
#include "report_writer.h"
#include "revised.h"
#include "revised_report.h"
#include "working_columns.h"

// The messages of every solve of goalmex.
extern const BigMMessages kMolpMessages;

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
// variables with the model's unrestricted variables. False, with the refusal
// written, when the tables would be too large.
bool size_single_solver(int rows, int variables, const LpModel& model, Report& results,
                        SingleSolver& solver);

// Solves: working row 0 holds the cost coefficients in columns 1..V, rows 1..R
// the constraints (column 0 the right-hand side), relation[1..R] their
// relations. kind 1 maximises, 2 minimises. An unbounded or infeasible end
// writes its message to `results`; value (in the sign of the cost row) and
// x[1..V] are set whatever the outcome.
SolveOutcome solve_single(SingleSolver& solver, Report& results, int kind, int R, int V,
                          Table& working, std::vector<char>& relation, double& value,
                          std::vector<double>& x);

// Everything goalmex holds for one run. Lists count from 1.
struct GoalRun {
  const LpModel* model = nullptr;
  int m = 0;  // constraints
  int n = 0;  // variables
  int k = 0;  // objectives
  DisplaySwitch display = DisplaySwitch::kSolution;
  Report* results = nullptr;
  Console* console = nullptr;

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

// Sizes every table of the run from the model. False, with the refusal
// written, when the model is too large.
bool size_goal_run(const LpModel& model, DisplaySwitch display, Report& results, Console& console,
                   GoalRun& run);

// Best and worst value of every objective with their solutions (pay-off rows
// 1..2k). kOptimal, or the outcome of the first solve that failed.
SolveOutcome compute_payoff(GoalRun& run);

// The two pay-off tables and the ideal values, into the results file.
void print_payoff(const GoalRun& run);

// The goal attainment rows from the objective rows and the weights.
void build_goal_rows(GoalRun& run);

// Asks a goal for every objective, within the range the ideal values give.
Dialogue input_goals(GoalRun& run);

// What a goal attainment cycle gave.
struct CycleEnd {
  SolveOutcome outcome = SolveOutcome::kOptimal;  // of the solve
  bool console_lost = false;
};

// Minimises the attainment variable for the current goals; on success the
// compromise goes into pay-off row 0, on the console and (when displaying)
// into the results file.
CycleEnd solve_goal_attainment(GoalRun& run);

// "end ? (y/n)": kAnswered with end = true for an answer beginning with y or Y.
Dialogue ask_end(GoalRun& run, bool& end);

// The best compromised solution with its objective values and row information.
void print_final_report(const GoalRun& run);
