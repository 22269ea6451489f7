// Set-up plus solve (no report) of each simplex method on generated models.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_models.h"
#include "revised.h"
#include "tableau.h"

namespace {

struct Size {
  int rows;
  int columns;
};
const Size kSizes[] = {{10, 10}, {50, 50}, {50, 100}, {100, 200}, {200, 400}, {400, 800}};
// One model per size can mislead by a factor of two (a model that happens to
// need few pivots), so every size is timed on several seeded models.
constexpr int kModelsPerSize = 5;
// Each figure is the median of this many repetitions of the whole set.
constexpr int kRepetitions = 5;

// Times solve(model), which returns its number of pivots, on every model of the
// benchmark's size and density; one iteration solves them all.
template <class Solve>
void time_solves(benchmark::State& state, Solve solve) {
  const Size size = kSizes[state.range(0)];
  const double density = state.range(1) == 0 ? 1.0 : 0.1;
  std::vector<LpModel> models;
  for (int k = 0; k < kModelsPerSize; ++k) {
    models.push_back(bench_model(size.rows, size.columns, density, 17 + k));
  }
  long pivots = 0;
  for (auto _ : state) {
    for (const LpModel& model : models) pivots += solve(model);
  }
  state.counters["pivots/s"] =
      benchmark::Counter(static_cast<double>(pivots), benchmark::Counter::kIsRate);
  // The time of one iteration over the number of models, in seconds.
  state.counters["time/model"] = benchmark::Counter(
      kModelsPerSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(size.rows) + "x" + std::to_string(size.columns) +
                 (density < 1.0 ? " 10%" : " dense") + ", " + std::to_string(kModelsPerSize) +
                 " models, median of " + std::to_string(kRepetitions) + " runs");
}

void solve_tableau(benchmark::State& state, LpMethod method) {
  time_solves(state, [method](const LpModel& model) {
    TableauProblem problem;
    load_tableau(model, method, problem);
    const MethodEnd end = solve_by_tableau(problem, nullptr);
    benchmark::DoNotOptimize(problem.tableau[0][0]);
    return end.passes();
  });
}

void solve_revised(benchmark::State& state, LpMethod method) {
  time_solves(state, [method](const LpModel& model) {
    RevisedProblem problem;
    load_revised_model(model, method, problem);
    const MethodEnd end = solve_by_revised(problem, nullptr);
    benchmark::DoNotOptimize(problem.basis_inverse[0][0]);
    return end.passes();
  });
}

void revmex(benchmark::State& state) { solve_revised(state, LpMethod::kBigM); }
void revmex2(benchmark::State& state) { solve_revised(state, LpMethod::kTwoPhase); }

void tabmex(benchmark::State& state) { solve_tableau(state, LpMethod::kBigM); }
void tabmex2(benchmark::State& state) { solve_tableau(state, LpMethod::kTwoPhase); }

void sizes(benchmark::internal::Benchmark* bench) {
  for (int size = 0; size < 6; ++size) {
    for (int density = 0; density < 2; ++density) bench->Args({size, density});
  }
  bench->Unit(benchmark::kMillisecond);
  bench->Repetitions(kRepetitions);
  // Mean, median and spread of the repetitions; on a shared machine read the median.
  bench->ReportAggregatesOnly(true);
}

BENCHMARK(tabmex)->Apply(sizes);
BENCHMARK(tabmex2)->Apply(sizes);
BENCHMARK(revmex)->Apply(sizes);
BENCHMARK(revmex2)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
