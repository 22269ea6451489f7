// The answer of every program of the package to a command line of "--help" or "--version".
#pragma once

#include <string>

// Answers a command line of exactly "--help" or "--version": writes `help` or the version line
// "NAME (Ordamex) VERSION" on standard output and returns true. Any other command line
// returns false and writes nothing. Needs nothing but the standard output, so a window program
// answers before it opens a display.
bool answer_help_or_version(int argc, char** argv, const char* name, const std::string& help);
