// revmex and revmex2 as programs: the console line after a report, refused models.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "test_support.h"

// Runs the two solver programs as child processes and checks what a caller sees: exit status,
// standard output, standard error and the results file. Each test passes a model path, a results
// path and a display switch to run_program, which returns a ProgramRun to compare. The
// parameterised test uses stored models, while the size test writes its own model first. Results
// files go to temporary paths and are removed at the end.
extern char** environ;

namespace {

struct ProgramRun {
  // Stays -1 when the program could not be started or did not exit normally; a real exit status is
  // 0 to 255, so the two cannot be confused.
  int exit_status = -1;
  std::string console;  // standard output
  std::string errors;   // standard error
};

// Reads until end of file or a read error, then closes `fd`, so the caller must not close it
// again.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  close(fd);
  return text;
}

// Runs a program with an argument vector (no shell); standard input is /dev/null.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args) {
  ProgramRun run;
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child in the order they are added.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawn finds the end of the argument list by this null pointer.
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends before draining: while one stays open, read never reports
  // end of file and drain would block.
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }
  // Small outputs: the two pipes never fill, so reading one after the other is safe.
  run.console = drain(out[0]);
  run.errors = drain(err[0]);
  int status = 0;
  // Reaps the child, and comes after both drains so that a child still writing is not waited for
  // with nobody reading.
  waitpid(pid, &status, 0);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string model_path(const std::string& name) {
  return std::string(REVISED_TESTDATA) + "/" + name + ".lpx";
}

std::string results_path(const std::string& name) { return test_temp_path(name); }

struct ConsoleCase {
  const char* program;
  const char* model;
  const char* display_switch;
  bool time_line;  // the computing-time line, and nothing else, on the console
};

class RevisedConsole : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(RevisedConsole, ComputingTimeOnlyAfterARevmexReport) {
  const ConsoleCase& c = GetParam();
  const std::string results = results_path("revised_console.lpx");
  // Clears any leftover, so that the report read below comes from this run.
  std::remove(results.c_str());
  const ProgramRun run = run_program(c.program, {model_path(c.model), results, c.display_switch});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.errors, "");
  const std::string report = read_file(results);
  if (c.time_line) {
    // regex_match must cover the whole output, so extra text fails; "00:00:01.250" fits the time
    // pattern.
    EXPECT_TRUE(std::regex_match(
        run.console, std::regex("\n computing time:  [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}\n")))
        << run.console;
  } else {
    EXPECT_EQ(run.console, "");
  }
  EXPECT_EQ(report.find("computing time"), std::string::npos);
  std::remove(results.c_str());
}

// All eight cases expect exit status 0, including the unbounded and infeasible models.
INSTANTIATE_TEST_SUITE_P(Programs, RevisedConsole,
                         ::testing::Values(ConsoleCase{REVMEX_PATH, "max_example", "0", true},
                                           ConsoleCase{REVMEX_PATH, "min_artificial", "1", true},
                                           ConsoleCase{REVMEX_PATH, "unbounded", "1", false},
                                           ConsoleCase{REVMEX_PATH, "infeasible", "0", false},
                                           ConsoleCase{REVMEX2_PATH, "max_example", "0", false},
                                           ConsoleCase{REVMEX2_PATH, "min_artificial", "1", false},
                                           ConsoleCase{REVMEX2_PATH, "unbounded", "0", false},
                                           ConsoleCase{REVMEX2_PATH, "infeasible", "1", false}));

TEST(RevisedProgram, ModelTooLargeEndsWithStatusTwo) {
  const std::string model = results_path("revised_large_model.lpx");
  {
    // The inner block closes the file, flushing the model to disk before a program reads it.
    std::ofstream out(model, std::ios::binary);
    out << "Large\r\nmax x1;\r\ns.t.\r\n";
    // One variable with 6000 rows, x1 < 1 to x1 < 6000: the row count alone makes the model big.
    for (int i = 1; i <= 6000; ++i) out << "x1 < " << i << ";\r\n";
    out << "end\r\n";
  }
  const std::string results = results_path("revised_large.lpx");
  for (const char* program : {REVMEX_PATH, REVMEX2_PATH}) {
    const ProgramRun run = run_program(program, {model, results, "0"});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.console, "");
    EXPECT_NE(run.errors.find("too large"), std::string::npos);
    EXPECT_NE(read_file(results).find("too large"), std::string::npos);
  }
  std::remove(model.c_str());
  std::remove(results.c_str());
}

}  // namespace
