/*
 * Guards the results file at both ends of a console run. Before opening, the two paths are
 * compared and a refusal is put into words. At the end, run_console_program reads the record
 * shared through run_results(), which a Report fills only when it closes, so reports must be
 * closed by the time `run` returns or throws.
 */
#include "results_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ios>
#include <new>

ResultsPathRefusal check_results_path(const std::string& model_path,
                                      const std::string& results_path) {
  struct stat link;
  // lstat sees a link itself, not its target; a path that does not exist yet has nothing to
  // refuse.
  if (lstat(results_path.c_str(), &link) != 0) return ResultsPathRefusal::kNone;
  if (S_ISLNK(link.st_mode) && link.st_uid != geteuid()) {
    return ResultsPathRefusal::kForeignSymlink;
  }
  struct stat results;
  struct stat model;
  if (stat(results_path.c_str(), &results) != 0 || stat(model_path.c_str(), &model) != 0) {
    return ResultsPathRefusal::kNone;
  }
  // Inode numbers repeat across file systems, so the device must match too.
  if (results.st_dev == model.st_dev && results.st_ino == model.st_ino) {
    return ResultsPathRefusal::kIsTheModel;
  }
  return ResultsPathRefusal::kNone;
}

std::string results_refusal_message(ResultsPathRefusal refusal, const std::string& model_path,
                                    const std::string& results_path) {
  switch (refusal) {
    case ResultsPathRefusal::kIsTheModel:
      return "The results file " + results_path + " is the model file " + model_path +
             ": nothing was written, the model is as it was";
    case ResultsPathRefusal::kForeignSymlink:
      return "The results file " + results_path +
             " is a symbolic link owned by another user: it is not followed";
    case ResultsPathRefusal::kNone:
      break;
  }
  return "";
}

RunResults& run_results() {
  // Built on the first call and kept until exit, so pointers to its failure record outlive `run`.
  static RunResults results;
  return results;
}

namespace {

bool is_regular_file(const std::string& path) {
  struct stat info;
  // With lstat a symbolic link does not count as regular, so a link is neither appended to nor
  // removed.
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// After memory ran out: the report so far stays, marked as incomplete.
void mark_incomplete(const std::string& path) {
  if (path.empty() || !is_regular_file(path)) return;
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return;
  std::fputs("\r\n   * out of memory: the report above is incomplete *\r\n", file);
  std::fclose(file);
}

}  // namespace

int run_console_program(int argc, char** argv, int (*run)(int, char**)) {
  int status = 0;
  try {
    status = run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("The run ran out of memory: the model is too large for this machine\n", stderr);
    mark_incomplete(run_results().path);
    status = 2;
  } catch (const std::ios_base::failure& failure) {
    std::fprintf(stderr, "A file could not be read or written: %s\n", failure.what());
    status = 2;
  }
  // Tested after the handlers, so a failed write overrides their status: out of memory on a full
  // disk returns -1, not 2.
  const WriteFailure& failure = run_results().failure;
  if (!failure.failed) return status;
  std::fprintf(stderr, "The results file %s could not be written completely: %s\n",
               failure.path.c_str(), std::strerror(failure.error));
  if (is_regular_file(failure.path)) std::remove(failure.path.c_str());
  return -1;
}
