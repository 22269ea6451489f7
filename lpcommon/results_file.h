// The results file of a console run: the checks before it is opened, and what
// the run's end does when it could not be written completely.
#pragma once

#include <string>

#include "report_writer.h"

// Why a results path may not be opened for writing.
enum class ResultsPathRefusal {
  kNone,
  kIsTheModel,      // the same file as the model (its name, a symbolic or a hard link)
  kForeignSymlink,  // a symbolic link owned by another user (it is not followed)
};

// Checks the results path against the model path before anything is opened:
// kIsTheModel when both name one existing file (same device and inode),
// kForeignSymlink when the results path is a symbolic link whose owner is not
// the user running the program.
ResultsPathRefusal check_results_path(const std::string& model_path,
                                      const std::string& results_path);

// The message of a refusal, naming the paths, without a line end.
std::string results_refusal_message(ResultsPathRefusal refusal, const std::string& model_path,
                                    const std::string& results_path);

// The results file of the run in progress: its path once the frame has
// opened it, and the record of a failed write, which the frame hands to the
// results report.
struct RunResults {
  std::string path;
  WriteFailure failure;
};
RunResults& run_results();

// What every console solver's main does: runs the program sequence `run` and
// turns what would otherwise end the process or go unnoticed into a message on
// standard error and an exit status:
//   - a results file that could not be written completely (a full disk, a
//     device that refuses writes): exit status 255 (-1), and a results file
//     that is a regular file is removed, so no partial report is left;
//   - memory running out: exit status 2, and a note at the end of the
//     results file that the report is incomplete;
//   - a failed stream (a read error): exit status 2.
int run_console_program(int argc, char** argv, int (*run)(int, char**));
