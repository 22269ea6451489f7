// Set-up plus solve (no report) of each simplex method on generated models.
#include <benchmark/benchmark.h>

#include "bench_models.h"
#include "report_writer.h"
#include "revised.h"
#include "tableau.h"

namespace {

struct Size {
  int rows;
  int columns;
};
const Size kSizes[] = {{10, 10}, {50, 50}, {50, 100}, {100, 200}, {200, 400}, {400, 800}};

// Times solve(model), which returns its number of pivots, on the model of the
// benchmark's size and density.
template <class Solve>
void time_solves(benchmark::State& state, Solve solve) {
  const Size size = kSizes[state.range(0)];
  const double density = state.range(1) == 0 ? 1.0 : 0.1;
  const LpModel model = bench_model(size.rows, size.columns, density, 17);
  long pivots = 0;
  for (auto _ : state) pivots += solve(model);
  state.counters["pivots/s"] =
      benchmark::Counter(static_cast<double>(pivots), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(size.rows) + "x" + std::to_string(size.columns) +
                 (density < 1.0 ? " 10%" : " dense"));
}

void solve_tableau(benchmark::State& state, LpMethod method) {
  time_solves(state, [method](const LpModel& model) {
    Report silent;
    TableauProblem problem;
    load_tableau(model, method, silent, problem);
    const MethodEnd end = solve_by_tableau(problem, nullptr);
    benchmark::DoNotOptimize(problem.tableau[0][0]);
    return end.passes();
  });
}

void solve_revised(benchmark::State& state, LpMethod method) {
  time_solves(state, [method](const LpModel& model) {
    Report silent;
    RevisedProblem problem;
    load_revised_model(model, method, silent, problem);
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
}

BENCHMARK(tabmex)->Apply(sizes);
BENCHMARK(tabmex2)->Apply(sizes);
BENCHMARK(revmex)->Apply(sizes);
BENCHMARK(revmex2)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
