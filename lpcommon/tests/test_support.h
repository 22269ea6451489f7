// What the unit tests of every folder share: reading a file whole, a
// temporary file of the running test's own, the path of a fixture.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// The whole file, bytes as they are; empty when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A temporary file name of the running test's own, since CTest runs tests side by side.
inline std::string test_temp_path(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = std::string(test->test_suite_name()) + "." + test->name() + ".";
  for (char& c : prefix) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + prefix + name;
}

// The model file `name`.lpx of a test-data folder.
inline std::string fixture_model(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".lpx";
}
