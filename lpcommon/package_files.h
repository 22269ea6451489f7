// Where a program of the package finds a file the package ships, in a build tree and installed.
#pragma once

#include <string>

// The path of the shipped file `name` for a program in `program_folder`: beside the program
// when it lies there (a build tree), else in the installed shared folder of the package
// (share/ordamex beside bin). When it is in neither, the path it would have when installed.
std::string package_file(const std::string& program_folder, const std::string& name);
