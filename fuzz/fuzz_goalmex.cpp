// libFuzzer target: the whole goalmex program, arbitrary bytes as its model
// file, its console answered from a fixed script that ends in the end of input.
#include <iterator>
#include <string>
#include <vector>

#include "goalmex_program.h"
#include "solver_harness.h"

namespace {

// Good, refused and extreme answers; they fall on whatever prompts the model brings.
const char* const kScript[] = {"3",  "0", "abc", "-2", "",     "5", "1e301", "2",  "10", "x",
                               "-3", "n", "4",   "7",  "1e20", "0", "11",    "no", "6",  "y"};

int run_scripted(int argc, char** argv) {
  ScriptedConsole console(std::vector<std::string>(std::begin(kScript), std::end(kScript)));
  return run_goalmex(argc, argv, console);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return run_program_on(run_scripted, "goalmex", data, size);
}
