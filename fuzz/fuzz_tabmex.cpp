// libFuzzer target: the whole tabmex program, arbitrary bytes as its model file.
#include "solver_harness.h"
#include "tableau_programs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_tabmex, "tabmex", data, size);
}
