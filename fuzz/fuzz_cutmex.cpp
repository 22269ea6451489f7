// libFuzzer target: the whole cutmex program, arbitrary bytes as its model file.
#include "cutmex_program.h"
#include "solver_harness.h"

namespace {

// A hundred exact cuts with their tableaux take seconds under the fuzzer's
// instrumentation as the fractions grow; a small limit runs the same code,
// the limit's message included.
constexpr int kFuzzCutLimit = 6;

int run_bounded_cutmex(int argc, char** argv) {
  return run_cutmex_with_cut_limit(argc, argv, kFuzzCutLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_bounded_cutmex, "cutmex", data, size);
}
