// The frame every console solver shares: command line, files, model echo, clock.
#pragma once

#include <optional>
#include <string>

#include "display_switch.h"
#include "help_answer.h"
#include "lp_model.h"
#include "report_writer.h"
#include "table_size.h"

// What --help tells of a program besides the command line and exit statuses all
// solvers share; each program's folder holds its own.
struct ProgramHelp {
  const char* name = "";      // the program's name
  const char* purpose = "";   // what it does, in lines ending in "\n"
  const char* display = "";   // what SWITCH 1 adds to the results file; empty: it adds nothing
  const char* refusals = "";  // further causes of exit status 2, lines "       - ...\n"
};

// Whether a program reads its model before or after opening its results file,
// and where its "No file" messages go.
struct FrameRules {
  // Read the model, then open the results file; otherwise the other way round.
  bool model_first = false;
  // "No file" on the console when the results file cannot be opened.
  bool console_when_results_fail = false;
  // "No file" on the console when the model file is missing.
  bool console_when_model_missing = false;
  // "No file" into the results file when the model file is missing.
  bool results_when_model_missing = true;
};

// The frame of each program that has one of its own; wendix keeps duomex's,
// rangemex revmex2's.
constexpr FrameRules kTabmexFrame = [] {
  FrameRules rules;
  rules.model_first = true;
  rules.console_when_results_fail = false;
  rules.console_when_model_missing = true;
  rules.results_when_model_missing = true;
  return rules;
}();

constexpr FrameRules kTabmex2Frame = [] {
  FrameRules rules;
  rules.model_first = false;
  rules.console_when_results_fail = false;
  rules.console_when_model_missing = false;
  rules.results_when_model_missing = true;
  return rules;
}();

// revmex's files and messages are tabmex2's.
constexpr FrameRules kRevmexFrame = kTabmex2Frame;

constexpr FrameRules kRevmex2Frame = [] {
  FrameRules rules;
  rules.model_first = false;
  rules.console_when_results_fail = true;
  rules.console_when_model_missing = false;
  rules.results_when_model_missing = true;
  return rules;
}();

constexpr FrameRules kDuomexFrame = [] {
  FrameRules rules;
  rules.model_first = true;
  rules.console_when_results_fail = false;
  rules.console_when_model_missing = true;
  rules.results_when_model_missing = false;
  return rules;
}();

// goalmex's files and messages are revmex2's.
constexpr FrameRules kGoalmexFrame = kRevmex2Frame;

constexpr int kExitFinished = 0;
constexpr int kExitNoFile = -1;   // seen as 255 by the shell
constexpr int kExitBadModel = 2;  // the model file could not be read as a model

// The --help text of a solver program.
std::string solver_help(const ProgramHelp& help);

// Checks the command line (answering --help with `help`), then opens the
// results file and reads the model in the order of `rules`. Returns true when the run goes on;
// otherwise the help, the version, the usage text or the failure has been written and `exit_status`
// holds what main returns.
bool start_solver_run(int argc, char** argv, const FrameRules& rules, const ProgramHelp& help,
                      LpModel& model, Report& results, int& exit_status);

// DisplaySwitch::kSteps when the display switch begins with "1", otherwise
// DisplaySwitch::kSolution.
DisplaySwitch display_switch(const char* argument);

// Copies objective row 1 into row 0, the working objective.
void set_working_objective(LpModel& model);

// Writes the report head and the echo of the model; `method_line` names the method.
// The objective echoed is the working objective in row 0. A model with integer
// variables gets their list and a line saying that the LP relaxation is solved.
void echo_model(const LpModel& model, Report& results, const char* method_line);

// The same echo for a method that imposes the integer conditions: the list of
// integer variables without the relaxation line.
void echo_integer_model(const LpModel& model, Report& results, const char* method_line);

// The same for the multi-objective methods: `heading_lines` replaces both
// heading lines, and every objective row m+1..m+k is echoed, in file order
// and in the sign of the model, each with its own kind; integer variables as
// in echo_model.
void echo_model_objectives(const LpModel& model, Report& results, const char* heading_lines);

// A reading of the processor clock in milliseconds.
long clock_milliseconds();

// The computing-time line on the console.
void print_computing_time(long start, long end);

// Writes a reader failure to standard error and into the results file.
void report_bad_model(const std::string& message, Report& results);

// Writes the refusal of a model too large to solve (standard error and results file).
void report_model_too_large(const TooLarge& table, Report& results);

// "The model is too large to solve: ..." for a table that would not fit.
std::string too_large_message(const TooLarge& table);

// A refusal to load a model as its message, none when the model was loaded:
// the message of a table too large, or a message as it stands.
std::optional<std::string> refusal_message(const std::optional<TooLarge>& refusal);
inline std::optional<std::string> refusal_message(std::optional<std::string> refusal) {
  return refusal;
}

// Writes that a solve stopped making progress (standard error and results file).
void report_pass_limit(long passes, Report& results);

// Writes that a solve could not confirm its result from the model's own
// data, and why (standard error and results file).
void report_uncertified(long passes, const char* reason, Report& results);
