// libFuzzer target: the whole intmex program, arbitrary bytes as its model file.
#include "intmex_program.h"
#include "solver_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_intmex, "intmex", data, size);
}
