// lpxconv: converts a model between the model file format, CPLEX LP and MPS.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_replace.h"
#include "model_exchange.h"
#include "model_reader.h"
#include "results_file.h"
#include "solver_frame.h"

namespace {

// Goes to standard output when read_arguments refuses the command line, and the run still ends
// with kExitFinished.
const char kUsage[] =
    "There is no factor\n"
    "lpxconv [--from FORMAT] [--to FORMAT] [infile] [outfile]\n"
    "  FORMAT: lpx, lp, mps or fixed-mps; by default the ending of the file name\n";

// The exit statuses listed here describe the returns of run_lpxconv; a change to either needs the
// other changed too.
const char kHelp[] =
    "Usage: lpxconv [--from FORMAT] [--to FORMAT] INFILE OUTFILE\n"
    "       lpxconv --help | --version\n"
    "\n"
    "Converts a model between the model file format of the solvers, CPLEX LP and MPS.\n"
    "What the target format cannot hold as it is goes to standard error, one line each.\n"
    "\n"
    "  INFILE         the model to read\n"
    "  OUTFILE        the model to write (created or replaced; never the file read)\n"
    "  --from FORMAT  the format of INFILE, by default the ending of its name\n"
    "  --to FORMAT    the format of OUTFILE, by default the ending of its name\n"
    "                 FORMAT: lpx (.lpx), lp (.lp), mps (.mps: free MPS), or fixed-mps:\n"
    "                 fixed MPS, the fields at their columns; read, it takes names with\n"
    "                 blanks; written, names of at most 8 characters (glpsol --mps reads\n"
    "                 it). A written MPS file says which of the two it is in its first line\n"
    "  --help         shows this text\n"
    "  --version      shows the version\n"
    "Any other command line shows a short usage text.\n"
    "\n"
    "Exit status:\n"
    "  0    the model was converted, or a text above\n"
    "  255  INFILE could not be opened or OUTFILE could not be written (\"No file\")\n"
    "  2    the model could not be read (the message names the line), a format is not\n"
    "       known, INFILE and OUTFILE are one file, or INFILE is larger than 64 MB\n";

// Writes the whole text. A regular file (or a new one) is replaced through
// replace_file, so a failed write leaves the file that was there; what is no
// regular file (a pipe, a device: /dev/stdout) is written as it stands.
bool write_whole_file(const std::string& path, const std::string& text) {
  struct stat info;
  // A path that stat cannot find counts as a new file. stat follows symbolic links, so a link to a
  // device is judged by the device.
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
    // An empty string from replace_file means success.
    return replace_file(path, text).empty();
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fflush and fclose stand to the left of && so that they run even after a failed write. Their
  // results count because buffered text may meet a full disk only when it is flushed.
  written = std::fflush(file) == 0 && written;
  return std::fclose(file) == 0 && written;
}

// A format given by option wins over the ending, and an unknown one is refused instead of falling
// back to the ending. The message is printed here, so the caller only has to return.
bool pick_format(const char* given, const std::string& path, ModelFormat& format) {
  if (given != nullptr) {
    if (format_from_name(given, format)) return true;
    std::fprintf(stderr, "lpxconv: \"%s\" is not a format: lpx, lp, mps or fixed-mps\n", given);
    return false;
  }
  if (format_from_path(path, format)) return true;
  std::fprintf(stderr,
               "lpxconv: the format of \"%s\" is not known by its ending (.lpx, .lp, .mps); "
               "name it with --from or --to\n",
               path.c_str());
  return false;
}

// The command line: at most one --from and one --to, and two file names.
struct Arguments {
  // Null means the option was not given; otherwise it points into argv.
  const char* from = nullptr;
  const char* to = nullptr;
  std::string in_path, out_path;
};

// Options and file names may come in any order. Returns false without a message, and the caller
// prints the usage text.
bool read_arguments(int argc, char** argv, Arguments& arguments) {
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const bool from = std::strcmp(argv[i], "--from") == 0;
    if (from || std::strcmp(argv[i], "--to") == 0) {
      // An option that is the last word has no value. Otherwise the value is stepped over, so that
      // it is not taken for a file name.
      if (i + 1 == argc) return false;
      (from ? arguments.from : arguments.to) = argv[++i];
    } else if (std::strncmp(argv[i], "--", 2) == 0) {
      // Only a leading "--" marks an option; a word such as "-x" is a file name.
      return false;  // no other option
    } else {
      paths.push_back(argv[i]);
    }
  }
  if (paths.size() != 2) return false;
  arguments.in_path = paths[0];
  arguments.out_path = paths[1];
  return true;
}

}  // namespace

// Writing comes last, so a model that cannot be read or converted leaves OUTFILE untouched.
static int run_lpxconv(int argc, char** argv) {
  // Must come before read_arguments, which would refuse "--help" as an unknown option.
  if (answer_help_or_version(argc, argv, "lpxconv", kHelp)) return kExitFinished;
  Arguments arguments;
  if (!read_arguments(argc, argv, arguments)) {
    std::fputs(kUsage, stdout);
    return kExitFinished;
  }
  const std::string& in_path = arguments.in_path;
  const std::string& out_path = arguments.out_path;
  ModelFormat from, to;
  // INFILE is judged first; if its format is refused, OUTFILE is not looked at and only one
  // message appears.
  if (!pick_format(arguments.from, in_path, from) || !pick_format(arguments.to, out_path, to)) {
    return kExitBadModel;
  }
  // Only the case of one file for both is acted on here. The refusal is kept, and kForeignSymlink
  // is answered after the conversion, so errors in the model are reported ahead of it.
  const ResultsPathRefusal refusal = check_results_path(in_path, out_path);
  if (in_path == out_path || refusal == ResultsPathRefusal::kIsTheModel) {
    std::fprintf(stderr,
                 "lpxconv: \"%s\" is both the file read and the file written; "
                 "nothing was written\n",
                 in_path.c_str());
    return kExitBadModel;
  }
  std::string text;
  ModelError read_error;
  switch (read_model_file(in_path, text, read_error)) {
    case ModelRead::kRead:
      break;
    case ModelRead::kTooLarge:
      // The shift by 20 turns bytes into MB of 1048576 bytes: 67108864 gives 64.
      std::fprintf(stderr, "lpxconv: %s is larger than %lld MB, more than a model may have\n",
                   in_path.c_str(), kMaxModelFileBytes >> 20);
      return kExitBadModel;
    case ModelRead::kNoFile:
    // The text has not been parsed yet, so kBad here is a failure to get the file's contents and
    // is reported like a missing file.
    case ModelRead::kBad:
      std::fprintf(stderr, "No file: %s\n", in_path.c_str());
      return kExitNoFile;
  }
  // A file that names no model is named after its file.
  std::string stem = in_path.substr(in_path.find_last_of('/') + 1);
  // "dir/a.b.lp" gives "a.b", and a name without a dot stays whole. ".lp" gives an empty stem, for
  // which convert_model has its own fallback.
  stem = stem.substr(0, stem.find_last_of('.'));
  const ConversionResult result = convert_model(text, from, to, stem);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", describe_exchange_error(from, result.error).c_str());
    return kExitBadModel;
  }
  // Notes go to standard error, so they do not mix with a model written to /dev/stdout.
  for (const std::string& note : result.notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (refusal == ResultsPathRefusal::kForeignSymlink) {
    std::fprintf(
        stderr, "No file: %s\n",
        results_refusal_message(ResultsPathRefusal::kForeignSymlink, in_path, out_path).c_str());
    return kExitNoFile;
  }
  if (!write_whole_file(out_path, result.text)) {
    std::fprintf(stderr, "No file: %s could not be written\n", out_path.c_str());
    return kExitNoFile;
  }
  return kExitFinished;
}

int main(int argc, char** argv) { return run_console_program(argc, argv, run_lpxconv); }
