// duomex as a program: the console line, the ignored switch, refused models.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "duomex_program.h"
#include "test_support.h"

namespace {

// What one run leaves behind; the -1 holds only until the program's return value replaces it.
struct ProgramRun {
  int exit_status = -1;
  std::string console;  // standard output
  std::string errors;   // standard error
};

// Runs duomex in this process with the given arguments after the program name.
ProgramRun run_duomex_with(std::vector<std::string> args) {
  // Taken by value because argv needs writable characters that live through the call. The pointers
  // aim into these strings, so args must not change once argv is filled. Three arguments give a
  // count of 4 and five argv entries, the last being the customary null that the count leaves out.
  args.insert(args.begin(), "duomex");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  ProgramRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.exit_status = run_duomex(static_cast<int>(args.size()), argv.data());
  // Text still in the stdio buffer has to reach the captured stream before the capture is ended
  // and read.
  std::fflush(stdout);
  run.console = ::testing::internal::GetCapturedStdout();
  run.errors = ::testing::internal::GetCapturedStderr();
  return run;
}

std::string model_path(const std::string& name) {
  return std::string(BICRITERIA_TESTDATA) + "/" + name + ".lpx";
}

struct ConsoleCase {
  const char* model;
  bool time_line;  // a report was written: the computing-time line, and nothing else
};

class DuomexConsole : public ::testing::TestWithParam<ConsoleCase> {};

}  // namespace

TEST_P(DuomexConsole, ComputingTimeOnlyAfterTheReport) {
  const ConsoleCase& c = GetParam();
  const std::string results = test_temp_path("answer.lpx");
  const ProgramRun run = run_duomex_with({model_path(c.model), results, "0"});
  // Status 0 is expected for every model in the table, including those that give no time line.
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.errors, "");
  // The whole console text must match, so any extra message fails; "00:00:00.012" would fit the
  // time pattern.
  if (c.time_line) {
    EXPECT_TRUE(std::regex_match(
        run.console, std::regex("\n computing time:  [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}\n")))
        << run.console;
  } else {
    EXPECT_EQ(run.console, "");
  }
  EXPECT_EQ(read_file(results).find("computing time"), std::string::npos);
  std::remove(results.c_str());
}

INSTANTIATE_TEST_SUITE_P(Models, DuomexConsole,
                         ::testing::Values(ConsoleCase{"several_points", true},
                                           ConsoleCase{"worst_unbounded", true},
                                           ConsoleCase{"infeasible", false},
                                           ConsoleCase{"unbounded", false},
                                           ConsoleCase{"walk_unbounded", false}));

TEST(DuomexProgram, DisplaySwitchIsNotLookedAt) {
  const std::string results = test_temp_path("answer.lpx");
  std::string first;
  // The first pass, with "0", sets the reference report; the other four, down to the empty
  // argument, must equal it byte for byte.
  for (const char* display_switch : {"0", "1", "Y", "10", ""}) {
    // A failed run ends the test here, before a report left by the previous pass could be read as
    // its own.
    ASSERT_EQ(run_duomex_with({model_path("ties"), results, display_switch}).exit_status, 0);
    const std::string report = read_file(results);
    EXPECT_NE(report.find("* nondominated solutions *"), std::string::npos);
    if (first.empty()) first = report;
    EXPECT_EQ(report, first) << display_switch;
  }
  std::remove(results.c_str());
}

TEST(DuomexProgram, ModelWithoutTwoObjectiveRowsIsRefused) {
  const std::string results = test_temp_path("answer.lpx");
  for (const char* name : {"one_objective", "three_objectives"}) {
    const ProgramRun run = run_duomex_with({model_path(name), results, "1"});
    // The first letter tells the two models apart: 'o' expects a count of 1, the other 3.
    const std::string count = name[0] == 'o' ? "1" : "3";
    const std::string message =
        "duomex needs exactly two objective rows (max or min); the model has " + count;
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.console, "");
    EXPECT_EQ(run.errors, message + "\n");
    // Both passes use one path, so exact equality also shows that the second message replaces the
    // first instead of following it.
    EXPECT_EQ(read_file(results), message + "\r\n");
  }
  std::remove(results.c_str());
}

TEST(DuomexProgram, ModelTooLargeEndsWithStatusTwo) {
  const std::string model = test_temp_path("large.lpx");
  {
    // The inner block closes the stream, so the model is completely on disk before the run reads
    // it.
    std::ofstream out(model, std::ios::binary);
    out << "Large\r\nmax x1;\r\nmin x1;\r\ns.t.\r\n";
    // Only the row count is large: one variable and two objective rows, so the refusal cannot come
    // from the objective count.
    for (int i = 1; i <= 6000; ++i) out << "x1 < " << i << ";\r\n";
    out << "end\r\n";
  }
  const std::string results = test_temp_path("answer.lpx");
  const ProgramRun run = run_duomex_with({model, results, "0"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.console, "");
  EXPECT_NE(run.errors.find("too large"), std::string::npos);
  EXPECT_NE(read_file(results).find("too large"), std::string::npos);
  std::remove(model.c_str());
  std::remove(results.c_str());
}
