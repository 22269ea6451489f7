// Where a program of the package finds a file the package ships, in a build tree and installed.
#include "package_files.h"

#include <filesystem>
#include <system_error>

#include "package_info.h"

std::string package_file(const std::string& program_folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path beside = fs::path(program_folder) / name;
  if (fs::is_regular_file(beside, error)) return beside.string();
  return (fs::path(program_folder) / kSharedFolderFromPrograms / name).lexically_normal().string();
}
