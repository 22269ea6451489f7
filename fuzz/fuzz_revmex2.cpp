// libFuzzer target: the whole revmex2 program, arbitrary bytes as its model file.
#include "revised_programs.h"
#include "solver_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_revmex2, "revmex2", data, size);
}
