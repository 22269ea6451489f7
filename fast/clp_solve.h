// The fast method: a model solved by COIN-OR CLP (dual simplex with presolve
// and scaling), its optimum recomputed and certified from the model's own
// data, in the terms of the solution report.
#pragma once

#include <string>
#include <vector>

#include "lp_model.h"
#include "working_lp.h"

// One constraint row at the optimum, in the sign of the row as read.
struct FastRow {
  double activity = 0.0;
  double slack = 0.0;  // right-hand side less activity
  double rhs = 0.0;
  double dual_price = 0.0;  // the row's price in maximisation form
};

// How a solve by CLP ended. Lists count from 1; element 0 is unused.
struct FastSolution {
  // kOptimal (certified), kInfeasible, kUnbounded, kStopped (CLP gave up) or
  // kUncertified (the recomputed optimum failed a check: see `uncertified`).
  SolveOutcome outcome = SolveOutcome::kStopped;
  int iterations = 0;
  std::vector<double> x;             // 1..n
  std::vector<char> basic;           // 1..n: the variable is basic at the optimum
  std::vector<double> reduced_cost;  // 1..n: maximisation form, 0 when basic
  double objective = 0.0;            // Z, in the sense of the model
  std::vector<FastRow> rows;         // 1..m
  const char* uncertified = "";      // what failed, for the results file
  std::string log;                   // CLP's messages, when asked for
};

// Solves objective row 1 of `model` over its constraint rows (free variables
// unbounded, every other variable >= 0) with CLP. From CLP's optimal basis
// the basic values are solved afresh from the model's rows and the prices
// from the costs (over the rows' nonzeros; CoinUtils' sparse LU from 100 rows,
// LAPACK below; with refinement); the optimum is certified when
// every row and sign condition holds to 1e-9 relative to the row's terms,
// every reduced cost and row price has the sign of an optimum to 1e-9
// relative, and the dual objective equals Z to 1e-9 relative. With
// `keep_log` CLP's messages are kept in `log`.
FastSolution solve_with_clp(const LpModel& model, bool keep_log);
