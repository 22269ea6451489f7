/*
 * Takes a command-line solver from its arguments to a loaded model and an open results file, then
 * gives it the shared texts for echoing the model, timing the run and explaining a stop. The
 * start-up order is fixed: help, argument count, results path, then opening and reading in the
 * order the rules choose. When start-up fails, the exit status is already set and the caller only
 * has to return it. The opened path and any write failure are kept in the state behind
 * run_results(). The stop reports share one routine, so standard error and the results file get
 * the same words.
 */
#include "solver_frame.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "model_reader.h"
#include "results_file.h"

namespace {

const char kUsage[] = "There is no factor\ntabmex [LPdatafile] [outputfile] [v]\n";
const char kNoFile[] = "No file\n";
const char kRelaxationNote[] = "* LP relaxation solved: the integer conditions are ignored *\n\n";

}  // namespace

// Adds the final line end itself, so callers pass a message without one.
void report_bad_model(const std::string& message, Report& results) {
  std::fprintf(stderr, "%s\n", message.c_str());
  results.text(message + "\n");
}

std::string solver_help(const ProgramHelp& help) {
  const std::string name = help.name;
  std::string text = "Usage: " + name + " MODEL RESULTS SWITCH\n";
  text += "       " + name + " --help | --version\n\n";
  text += help.purpose;
  text +=
      "\n"
      "  MODEL      the model file to read\n"
      "  RESULTS    the results file to write (created or replaced; CR LF line ends)\n";
  // An empty display text marks a program whose steps do not depend on the switch. A display text
  // that is present is followed by a semicolon here, so it must come without closing punctuation.
  if (*help.display == '\0') {
    text += "  SWITCH     1 or 0; the steps are written whatever it is\n";
  } else {
    text += "  SWITCH     1 (or anything beginning with 1) writes, before the solution,\n";
    text += std::string("             ") + help.display + ";\n";
    text += "             anything else only the solution\n";
  }
  text +=
      "  --help     shows this text\n"
      "  --version  shows the version\n"
      "Any other number of arguments shows a short usage text.\n"
      "\n"
      "Exit status:\n"
      "  0    the run finished (an infeasible or unbounded model included), or a text above\n"
      "  255  the model file or the results file could not be opened (\"No file\"), or\n"
      "       the results file could not be written completely (a full disk): the\n"
      "       message is on standard error and no partial results file is left; a\n"
      "       RESULTS that is a symbolic link owned by another user is not followed\n"
      "  2    the run was stopped, with a message on standard error and in the results file:\n"
      "       - the model file could not be read as a model (the message names the line)\n"
      "       - the model is too large to hold (a model file over 64 MB, or a matrix\n"
      "         larger than a working table may be), or memory ran out (the results\n"
      "         file then ends with a line saying that the report is incomplete)\n"
      "       - RESULTS is the model file itself (nothing is written, the model is kept)\n"
      "       - a solve stopped making progress (rounding errors held it in place)\n"
      "       - a solve could not certify its result from the model's own data (the\n"
      "         message says what failed): no wrong answer is written as a right one\n";
  text += help.refusals;
  return text;
}

bool start_solver_run(int argc, char** argv, const FrameRules& rules, const ProgramHelp& help,
                      LpModel& model, Report& results, int& exit_status) {
  // Has to come before the argument count: a lone --help gives argc 2 and would otherwise get only
  // the usage text.
  if (answer_help_or_version(argc, argv, help.name, solver_help(help))) {
    exit_status = kExitFinished;
    return false;
  }
  if (argc != 4) {
    std::fputs(kUsage, stdout);
    exit_status = kExitFinished;
    return false;
  }
  const std::string model_path = argv[1];
  const std::string results_path = argv[2];

  // Nothing is opened for writing when the results path is the model itself.
  const ResultsPathRefusal refusal = check_results_path(model_path, results_path);
  // Only this refusal ends the run here, with the bad-model status. Any other refusal is left to
  // open_results, which reports it as a results file that cannot be opened.
  if (refusal == ResultsPathRefusal::kIsTheModel) {
    std::fprintf(stderr, "%s\n",
                 results_refusal_message(refusal, model_path, results_path).c_str());
    exit_status = kExitBadModel;
    return false;
  }

  // Opens the results file with its writes watched; false when refused or unopenable.
  auto open_watched = [&]() {
    // The refusal is tested first, so open is never called on a refused path. The path is recorded
    // only after a successful open, so run_results() does not name a file this run failed to open.
    if (refusal != ResultsPathRefusal::kNone || !results.open(results_path)) return false;
    run_results().path = results_path;
    results.record_failures_in(&run_results().failure);
    return true;
  };
  auto open_results = [&]() {
    if (open_watched()) return true;
    // A refusal has its own message because open was not attempted then, and errno would say
    // nothing about it.
    const std::string why = refusal != ResultsPathRefusal::kNone
                                ? results_refusal_message(refusal, model_path, results_path)
                                : "The results file " + results_path +
                                      " cannot be opened for writing: " + std::strerror(errno);
    if (rules.console_when_results_fail) std::fputs(kNoFile, stdout);
    std::fprintf(stderr, "%s\n", why.c_str());
    exit_status = kExitNoFile;
    return false;
  };

  // Without model_first, a results file that cannot be opened ends the run before the model is
  // read. With it, the model's own failure is found first.
  if (!rules.model_first && !open_results()) return false;
  ModelError error;
  switch (read_model(model_path, model, error)) {
    case ModelRead::kRead:
      break;
    case ModelRead::kNoFile:
      if (rules.console_when_model_missing) std::fputs(kNoFile, stdout);
      // Uses open_watched, not open_results: the missing model decides the exit status, and a
      // failed open here must not replace it or add a second message.
      if (rules.model_first) open_watched();
      if (rules.results_when_model_missing) results.text(kNoFile);
      results.close();
      exit_status = kExitNoFile;
      return false;
    case ModelRead::kTooLarge:
      if (rules.model_first) open_watched();
      report_bad_model(error.message, results);
      results.close();
      exit_status = kExitBadModel;
      return false;
    case ModelRead::kBad:
      if (rules.model_first) open_watched();
      report_bad_model(describe_model_error(error), results);
      results.close();
      exit_status = kExitBadModel;
      return false;
  }
  if (rules.model_first && !open_results()) return false;
  exit_status = kExitFinished;
  return true;
}

// Only the first character counts: "1" and "10" give the steps, while "0", "v" and an empty
// argument give the solution alone.
DisplaySwitch display_switch(const char* argument) {
  return argument[0] == '1' ? DisplaySwitch::kSteps : DisplaySwitch::kSolution;
}

// Objective rows follow the constraints, so with 3 constraints row 4 is copied to row 0. Column 0
// goes along, and the source row stays as it was for echo_model_objectives.
void set_working_objective(LpModel& model) {
  const int objective_row = model.constraint_count + 1;
  for (int j = 0; j <= model.var_count; ++j) model.matrix[0][j] = model.matrix[objective_row][j];
}

namespace {

// The head, the objective rows given, the constraints and the free variables.
// A model with integer variables lists them after the free ones; `relaxed`
// adds the line that the method solves the LP relaxation.
void write_echo(const LpModel& model, Report& results, const char* heading_lines,
                int first_objective_row, int last_objective_row, bool own_kinds, bool relaxed) {
  const int n = model.var_count;
  const int m = model.constraint_count;
  results.text(heading_lines);
  results.printf("\nTitle of problem : %s \n", model.title.c_str());

  // Cells are numbered across the line: with 3 variables, 1 to 3 are names, 4 is the blank above
  // the relation and 5 is RHS. The constraint rows pass the same n + 1 and n + 2 to wrap, which
  // keeps both in step.
  for (int p = 1; p <= n + 2; ++p) {
    results.wrap(p, true);
    if (p <= n) {
      results.printf("      %-6s", model.var_name[p].c_str());
    } else if (p == n + 1) {
      results.text("      ");
    } else {
      results.text("      RHS\n\n");
    }
  }

  auto coefficients = [&](int row) { results.num_list("%12.4f", model.matrix[row], n); };
  for (int row = first_objective_row; row <= last_objective_row; ++row) {
    // With 3 constraints, row 5 is objective 2. The working objective in row 0 would give a
    // negative index, so it takes kind 1.
    const ObjectiveSense kind = model.objective_kind[own_kinds ? row - m : 1];
    results.text(kind == ObjectiveSense::kMaximise ? "MAX. Z    " : "MIN. Z    ");
    coefficients(row);
    results.text("\n");
  }
  results.text("\nS.T.");
  for (int i = 1; i <= m; ++i) {
    results.printf(" G %2d ", i);
    coefficients(i);
    results.wrap(n + 1, true);
    const char relation = model.relation[i];
    results.text(relation == '<' ? "    <=" : relation == '>' ? "    >=" : "     =");
    results.wrap(n + 2, true);
    // The four spaces after the line end indent the next constraint by the width of "S.T.".
    results.num("%12.4f\n    ", model.matrix[i][0]);
  }
  results.text("\n");
  if (model.unrestricted_count > 0) {
    results.text("* Variables without nonnegative condition *");
    results.text("\n      ");
    for (int f = 1; f <= model.unrestricted_count; ++f) {
      results.printf("%-6s  ", model.var_name[model.unrestricted[f]].c_str());
    }
    results.text("\n\n");
  }
  if (model.integer_count > 0) {
    results.text("* Integer variables *");
    results.text("\n      ");
    for (int f = 1; f <= model.integer_count; ++f) {
      results.printf("%-6s  ", model.var_name[model.integer[f]].c_str());
    }
    results.text("\n\n");
    if (relaxed) results.text(kRelaxationNote);
  }
}

}  // namespace

// Prints row 0, so the working objective must be in place before the call.
void echo_model(const LpModel& model, Report& results, const char* method_line) {
  const std::string heading = std::string("\n* Linear Programming *\n") + method_line;
  write_echo(model, results, heading.c_str(), 0, 0, false, true);
}

void echo_integer_model(const LpModel& model, Report& results, const char* method_line) {
  const std::string heading = std::string("\n* Linear Programming *\n") + method_line;
  write_echo(model, results, heading.c_str(), 0, 0, false, false);
}

// Each objective is shown with its own kind: 3 constraints and 2 objectives print rows 4 and 5.
void echo_model_objectives(const LpModel& model, Report& results, const char* heading_lines) {
  const int m = model.constraint_count;
  write_echo(model, results, heading_lines, m + 1, m + model.objective_count, true, true);
}

// The steady clock does not jump when the system time is changed, but its zero is arbitrary, so
// only the difference of two readings has a meaning.
long clock_milliseconds() {
  using namespace std::chrono;
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Takes milliseconds and writes to standard output: a difference of 3725250 is 3725.25 s, which
// leaves 125.25 after 1 hour and 5.25 after 2 minutes, shown as 01:02:05.250.
void print_computing_time(long start, long end) {
  double t = (end - start) / 1000.0;
  const int hours = static_cast<int>(t / 3600);
  t -= hours * 3600;
  const int minutes = static_cast<int>(t / 60);
  const double seconds = t - minutes * 60;
  std::printf("\n computing time:  %02d:%02d:%06.3f\n", hours, minutes, seconds);
}

std::string too_large_message(const TooLarge& table) {
  char message[200];
  std::snprintf(message, sizeof message,
                "The model is too large to solve: its working table would have %lld rows and "
                "%lld columns",
                table.rows, table.columns);
  return message;
}

// Passes "no refusal" through as no message, so the result of a size check can be handed over
// directly.
std::optional<std::string> refusal_message(const std::optional<TooLarge>& refusal) {
  if (!refusal) return std::nullopt;
  return too_large_message(*refusal);
}

void report_model_too_large(const TooLarge& table, Report& results) {
  report_bad_model(too_large_message(table), results);
}

void report_pass_limit(long passes, Report& results) {
  char message[200];
  std::snprintf(message, sizeof message,
                "\n   * the method stopped after %ld iterations: rounding errors keep it from "
                "making progress *",
                passes);
  report_bad_model(message, results);
}

// The reason must not be null; an empty one is replaced by the singular basis text. The message is
// cut to fit the buffer when the reason is very long.
void report_uncertified(long passes, const char* reason, Report& results) {
  char message[300];
  std::snprintf(message, sizeof message, "\n   * no certified solution after %ld iterations: %s *",
                passes,
                *reason != '\0' ? reason : "the basis matrix is singular to working precision");
  report_bad_model(message, results);
}
