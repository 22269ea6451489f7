// Runs a whole solver program on fuzz input: the bytes become the model file,
// the program writes its results file with the display switch on.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline int run_program_on(int (*program)(int, char**), const char* name, const uint8_t* data,
                          size_t size) {
  static const std::string folder = [] {
    char pattern[] = "/tmp/ordamex-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  const std::string model = folder + "/model.lpx";
  const std::string results = folder + "/answer.lpx";
  std::FILE* file = std::fopen(model.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string args[] = {name, model, results, "1"};
  char* argv[] = {&args[0][0], &args[1][0], &args[2][0], &args[3][0], nullptr};
  program(4, argv);
  return 0;
}
