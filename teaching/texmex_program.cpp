/*
 * Takes one command line through to a LaTeX document. The optional arguments are read first, since
 * the method they choose decides which frame start_solver_run gets. The model is then solved while
 * its pivots are recorded, and the recording is replayed in fractions and rendered. The outcome of
 * the solve is looked at only after the document is written.
 */
#include "texmex_program.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "latex_handout.h"
#include "recorded_solve.h"
#include "solution_method.h"
#include "solver_frame.h"
#include "texmex_help.h"

namespace {

const char kTexmexUsage[] =
    "There is no factor\ntexmex [LPdatafile] [outputfile] [v] [method] [--fractions|--decimals]\n";

// A method texmex shows: its name on the command line, its method and frame.
struct TexmexMethod {
  const char* argument;
  SolutionMethod method;
  const FrameRules* frame;
};

// The first row is the default method, because TexmexChoice points at it.
constexpr TexmexMethod kTexmexMethods[] = {
    {"tabmex", SolutionMethod::kTableauBigM, &kTabmexFrame},
    {"tabmex2", SolutionMethod::kTableauTwoPhase, &kTabmex2Frame},
    {"revmex", SolutionMethod::kRevisedBigM, &kRevmexFrame},
    {"revmex2", SolutionMethod::kRevisedTwoPhase, &kRevmex2Frame},
};

// What the arguments after SWITCH chose.
struct TexmexChoice {
  const TexmexMethod* method = &kTexmexMethods[0];
  HandoutNumbers numbers = HandoutNumbers::kFractions;
};

// Reads the optional arguments (a method name and a number option, in
// either order, each at most once); false when one is not understood.
bool read_choice(int count, char** arguments, TexmexChoice& choice) {
  bool method_seen = false;
  bool numbers_seen = false;
  for (int k = 0; k < count; ++k) {
    const char* argument = arguments[k];
    if (std::strcmp(argument, "--fractions") == 0 || std::strcmp(argument, "--decimals") == 0) {
      if (numbers_seen) return false;
      numbers_seen = true;
      // Both accepted spellings start with two dashes, so index 2 is the first letter that tells
      // them apart.
      choice.numbers = argument[2] == 'f' ? HandoutNumbers::kFractions : HandoutNumbers::kDecimals;
      continue;
    }
    const TexmexMethod* found = nullptr;
    for (const TexmexMethod& method : kTexmexMethods) {
      if (std::strcmp(argument, method.argument) == 0) found = &method;
    }
    if (found == nullptr || method_seen) return false;
    method_seen = true;
    choice.method = found;
  }
  return true;
}

// The --help text: the solvers' own, with the optional arguments.
std::string texmex_help() {
  std::string text = solver_help(kTexmexHelp);
  const std::string usage = "Usage: texmex MODEL RESULTS SWITCH";
  text.replace(0, usage.size(), usage + " [METHOD] [--fractions|--decimals]");
  const std::string only = "anything else only the solution";
  text.replace(text.find(only), only.size(), "anything else only the last table of each phase");
  const size_t options = text.find("  --help ");
  text.insert(options, kTexmexOptions);
  return text;
}

}  // namespace

int run_texmex(int argc, char** argv) {
  if (answer_help_or_version(argc, argv, kTexmexHelp.name, texmex_help())) return kExitFinished;
  TexmexChoice choice;
  int frame_arguments = argc;
  // With argc 6, argv + 4 holds two optional arguments, and the frame is told of 4: the program
  // name, MODEL, RESULTS and SWITCH. Other counts go to start_solver_run unchanged.
  if (argc == 5 || argc == 6) {
    if (!read_choice(argc - 4, argv + 4, choice)) {
      std::fputs(kTexmexUsage, stdout);
      return kExitFinished;
    }
    frame_arguments = 4;
  }
  LpModel model;
  Report results;
  int exit_status = kExitFinished;
  if (!start_solver_run(frame_arguments, argv, *choice.method->frame, kTexmexHelp, model, results,
                        exit_status)) {
    return exit_status;
  }
  // Read without a check below, so every row of kTexmexMethods must name a method that
  // simplex_method supplies.
  const std::optional<SimplexMethod> method = simplex_method(choice.method->method);
  RecordedSolve recorded;
  MethodEnd end;
  if (const auto refusal = record_solve(model, *method, recorded, end)) {
    report_bad_model(*refusal, results);
    return kExitBadModel;
  }
  const ExactReplay replay = replay_exactly(model, recorded);
  HandoutOptions options;
  options.numbers = choice.numbers;
  options.every_step = display_switch(argv[3]) == DisplaySwitch::kSteps;
  options.revised_view = method->engine == SimplexEngine::kRevised;
  options.method_name = solution_method_name(choice.method->method);
  // Written before the outcome is tested, so a stopped or uncertified run still leaves its handout
  // ahead of the message.
  results.text(latex_handout(model, replay, options));
  // The solvers' messages follow the document, where LaTeX reads no further.
  if (end.outcome == SolveOutcome::kStopped) {
    report_pass_limit(end.passes(), results);
    return kExitBadModel;
  }
  if (end.outcome == SolveOutcome::kUncertified) {
    report_uncertified(end.passes(), recorded.uncertified.c_str(), results);
    return kExitBadModel;
  }
  results.close();
  return kExitFinished;
}
