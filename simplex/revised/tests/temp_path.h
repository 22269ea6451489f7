// A temporary file name of the running test's own, since CTest runs tests side by side.
#pragma once

#include <gtest/gtest.h>

#include <string>

inline std::string test_temp_path(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = std::string(test->test_suite_name()) + "." + test->name() + ".";
  for (char& c : prefix) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + prefix + name;
}
