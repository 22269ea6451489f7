// The solution methods as a type: what each one is, which engine runs it and
// how it reaches a first feasible basis, with the one table of their names.
#pragma once

#include <array>
#include <optional>

#include "working_lp.h"

// Every method a run or a picture can ask for. A new method is a new
// enumerator and a new row of kSolutionMethods.
enum class SolutionMethod {
  kTableauBigM,
  kTableauTwoPhase,
  kRevisedBigM,
  kRevisedTwoPhase,
  kBicriteria,
  kGoalAttainment,
  kFast,            // COIN-OR CLP, for large models
  kBranchAndBound,  // integer models
  kCuttingPlane,    // integer models, Gomory's cuts in exact arithmetic
};

// The engine that pivots: the full tableau or the revised method's basis inverse.
enum class SimplexEngine { kTableau, kRevised };

// A single-objective simplex method: its engine and its start (Big-M or two phases).
struct SimplexMethod {
  SimplexEngine engine = SimplexEngine::kTableau;
  LpMethod start = LpMethod::kBigM;
};

struct SolutionMethodRow {
  SolutionMethod method;
  const char* name;       // as the picture and the reports name it
  bool has_path;          // a simplex method of the design, whose path the picture draws
  SimplexMethod simplex;  // meaningful when has_path
};

inline constexpr std::array<SolutionMethodRow, 9> kSolutionMethods{{
    {SolutionMethod::kTableauBigM,
     "Tableau Simplex method",
     true,
     {SimplexEngine::kTableau, LpMethod::kBigM}},
    {SolutionMethod::kTableauTwoPhase,
     "Two Phase Tableau Simplex method",
     true,
     {SimplexEngine::kTableau, LpMethod::kTwoPhase}},
    {SolutionMethod::kRevisedBigM,
     "Revised Simplex method",
     true,
     {SimplexEngine::kRevised, LpMethod::kBigM}},
    {SolutionMethod::kRevisedTwoPhase,
     "Two Phase Revised Simplex method",
     true,
     {SimplexEngine::kRevised, LpMethod::kTwoPhase}},
    {SolutionMethod::kBicriteria, "Two Objective Revised Simplex method", false, {}},
    {SolutionMethod::kGoalAttainment, "Weighted Goal Attainment method", false, {}},
    {SolutionMethod::kFast, "Fast method (COIN-OR CLP)", false, {}},
    {SolutionMethod::kBranchAndBound, "Branch and Bound method", false, {}},
    {SolutionMethod::kCuttingPlane, "Gomory Cutting Plane method", false, {}},
}};

// The row of `method` in kSolutionMethods.
constexpr const SolutionMethodRow& solution_method_row(SolutionMethod method) {
  for (const SolutionMethodRow& row : kSolutionMethods) {
    if (row.method == method) return row;
  }
  return kSolutionMethods[0];  // every enumerator has a row
}

// The method's name, e.g. "Two Phase Revised Simplex method".
constexpr const char* solution_method_name(SolutionMethod method) {
  return solution_method_row(method).name;
}

// The engine and start of a single-objective simplex method; none for the
// multi-objective methods.
constexpr std::optional<SimplexMethod> simplex_method(SolutionMethod method) {
  const SolutionMethodRow& row = solution_method_row(method);
  if (!row.has_path) return std::nullopt;
  return row.simplex;
}
