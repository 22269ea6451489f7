// The frame every console solver shares: command line, files, model echo, clock.
#pragma once

#include <optional>
#include <string>

#include "lp_model.h"
#include "report_writer.h"
#include "working_lp.h"

// What --help tells of a program besides the command line and exit statuses all solvers share.
struct ProgramHelp {
  const char* name = "";      // the program's name
  const char* purpose = "";   // what it does, in lines ending in "\n"
  const char* display = "";   // what SWITCH 1 adds to the results file; empty: it adds nothing
  const char* refusals = "";  // further causes of exit status 2, lines "       - ...\n"
};

// Whether a program reads its model before or after opening its results file,
// and where its "No file" messages go; and what its --help says.
struct FrameRules {
  bool model_first = false;  // read the model, then open the results file
  bool console_when_results_fail =
      false;  // "No file" on the console for an unopenable results file
  bool console_when_model_missing = false;  // "No file" on the console for a missing model
  bool results_when_model_missing = true;   // "No file" into the results file for a missing model
  ProgramHelp help;
};

// The same rules with another program's help, for a program that keeps another's frame.
constexpr FrameRules with_help(FrameRules rules, const ProgramHelp& help) {
  rules.help = help;
  return rules;
}

constexpr ProgramHelp kTabmexHelp{
    "tabmex",
    "Solves the linear program of the model file by the Big-M simplex method on a\n"
    "full tableau and writes the report into the results file.\n",
    "every tableau"};
constexpr ProgramHelp kTabmex2Help{
    "tabmex2",
    "Solves the linear program of the model file by the two-phase simplex method on a\n"
    "full tableau and writes the report into the results file.\n",
    "every tableau of both phases"};
constexpr ProgramHelp kRevmexHelp{
    "revmex",
    "Solves the linear program of the model file by the Big-M revised simplex method\n"
    "with an explicit basis inverse and writes the report into the results file;\n"
    "prints the computing time.\n",
    "every revised-simplex step"};
constexpr ProgramHelp kRevmex2Help{
    "revmex2",
    "Solves the linear program of the model file by the two-phase revised simplex\n"
    "method and writes the report into the results file.\n",
    "every revised-simplex step of both phases"};
constexpr ProgramHelp kDuomexHelp{
    "duomex",
    "Finds the nondominated extreme solutions of a model with two objective rows and\n"
    "the best compromise among them by the Lp-metric, and writes the report into the\n"
    "results file; prints the computing time.\n",
    "", "       - the model has not exactly two objective rows\n"};
constexpr ProgramHelp kGoalmexHelp{
    "goalmex",
    "Weighted goal attainment for a model with several objective rows: asks on the\n"
    "terminal (/dev/tty) for the pairwise importance of the objectives and for a goal\n"
    "for each, shows the compromise and writes the report into the results file.\n",
    "the comparison tables, the pay-off table and every cycle's steps",
    "       - no terminal can be opened for the dialogue\n"};

constexpr FrameRules kTabmexFrame{true, false, true, true, kTabmexHelp};
constexpr FrameRules kTabmex2Frame{false, false, false, true, kTabmex2Help};
constexpr FrameRules kRevmexFrame{false, false, false, true, kRevmexHelp};
constexpr FrameRules kRevmex2Frame{false, true, false, true, kRevmex2Help};
constexpr FrameRules kDuomexFrame{true, false, true, false, kDuomexHelp};
constexpr FrameRules kGoalmexFrame{false, true, false, true, kGoalmexHelp};

constexpr int kExitFinished = 0;
constexpr int kExitNoFile = -1;   // seen as 255 by the shell
constexpr int kExitBadModel = 2;  // the model file could not be read as a model

// Answers a command line of exactly "--help" or "--version": writes `help` or the version line
// "NAME (Ordamex) VERSION" on standard output and returns true. Any other command line
// returns false and writes nothing.
bool answer_help_or_version(int argc, char** argv, const char* name, const std::string& help);

// The --help text of a solver program.
std::string solver_help(const ProgramHelp& help);

// Checks the command line, then opens the results file and reads the model in
// the program's order. Returns true when the run goes on; otherwise the help, the
// version, the usage text or the failure has been written and `exit_status` holds
// what main returns.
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

// Writes the refusal of a model too large to solve (standard error and results file).
void report_model_too_large(long long rows, long long columns, Report& results);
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
