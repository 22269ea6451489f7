// libFuzzer target: the whole cutmex program, arbitrary bytes as its model file.
#include "cutmex_program.h"
#include "solver_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_cutmex, "cutmex", data, size);
}
