// libFuzzer target: the whole tabmex2 program, arbitrary bytes as its model file.
#include "solver_harness.h"
#include "tableau_programs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_tabmex2, "tabmex2", data, size);
}
