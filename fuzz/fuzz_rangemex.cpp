// libFuzzer target: the whole rangemex program, arbitrary bytes as its model file.
#include "rangemex_program.h"
#include "solver_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_rangemex, "rangemex", data, size);
}
