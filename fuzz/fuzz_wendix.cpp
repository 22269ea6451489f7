// libFuzzer target: the whole wendix program, arbitrary bytes as its model file.
#include "solver_harness.h"
#include "wendix_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_wendix, "wendix", data, size);
}
