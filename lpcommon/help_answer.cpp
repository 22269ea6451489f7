// The answer of every program of the package to a command line of "--help" or "--version".

#include "help_answer.h"

#include <cstdio>
#include <cstring>

#include "package_info.h"

bool answer_help_or_version(int argc, char** argv, const char* name, const std::string& help) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(help.c_str(), stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s (Ordamex) %s\n", name, kPackageVersion);
    return true;
  }
  return false;
}
