// libFuzzer target: the whole intmex program, arbitrary bytes as its model file.
#include "intmex_program.h"
#include "solver_harness.h"

namespace {

// A search to the program's own node limit writes every node's tableaux and
// can take minutes under the fuzzer's instrumentation (the 25-variable parity
// model does); a small limit runs the same code, the limit's message included.
constexpr int kFuzzNodeLimit = 12;

int run_bounded_intmex(int argc, char** argv) {
  return run_intmex_with_node_limit(argc, argv, kFuzzNodeLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_bounded_intmex, "intmex", data, size);
}
