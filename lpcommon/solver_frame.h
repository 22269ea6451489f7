// The frame every console solver shares: command line, files, model echo, clock.
#pragma once

#include <string>

#include "lp_model.h"
#include "report_writer.h"
#include "working_lp.h"

// Whether a program reads its model before or after opening its results file,
// and where its "No file" messages go.
struct FrameRules {
  bool model_first = false;  // read the model, then open the results file
  bool console_when_results_fail =
      false;  // "No file" on the console for an unopenable results file
  bool console_when_model_missing = false;  // "No file" on the console for a missing model
  bool results_when_model_missing = true;   // "No file" into the results file for a missing model
};

constexpr FrameRules kTabmexFrame{true, false, true, true};
constexpr FrameRules kTabmex2Frame{false, false, false, true};
constexpr FrameRules kRevmexFrame{false, false, false, true};
constexpr FrameRules kRevmex2Frame{false, true, false, true};
constexpr FrameRules kDuomexFrame{true, false, true, false};
constexpr FrameRules kGoalmexFrame{false, true, false, true};

constexpr int kExitFinished = 0;
constexpr int kExitNoFile = -1;   // seen as 255 by the shell
constexpr int kExitBadModel = 2;  // the model file could not be read as a model

// Checks the command line, then opens the results file and reads the model in
// the program's order. Returns true when the run goes on; otherwise the usage
// text or the failure has been written and `exit_status` holds what main returns.
bool start_solver_run(int argc, char** argv, const FrameRules& rules, LpModel& model,
                      Report& results, int& exit_status);

// DisplaySwitch::kSteps when the display switch begins with "1", otherwise
// DisplaySwitch::kSolution.
DisplaySwitch display_switch(const char* argument);

// Copies objective row 1 into row 0, the working objective.
void set_working_objective(LpModel& model);

// Writes the report head and the echo of the model; `method_line` names the method.
// The objective echoed is the working objective in row 0.
void echo_model(const LpModel& model, Report& results, const char* method_line);

// The same for the multi-objective methods: `heading_lines` replaces both
// heading lines, and every objective row m+1..m+k is echoed, in file order
// and in the sign of the model, each with its own kind.
void echo_model_objectives(const LpModel& model, Report& results, const char* heading_lines);

// A reading of the processor clock in milliseconds.
long clock_milliseconds();

// The computing-time line on the console.
void print_computing_time(long start, long end);

// Writes a reader failure to standard error and into the results file.
void report_bad_model(const std::string& message, Report& results);

// Largest working table the solvers build (cells of 8 bytes).
constexpr long long kMaxTableCells = 1LL << 26;

// True when a working table of rows x columns stays within kMaxTableCells.
bool table_fits(long long rows, long long columns);

// Writes the refusal of a model too large to solve (standard error and results file).
void report_model_too_large(long long rows, long long columns, Report& results);

// Writes that a solve stopped at its pass limit (standard error and results file).
void report_pass_limit(long passes, Report& results);
