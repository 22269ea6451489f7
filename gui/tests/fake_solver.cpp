// Stand-ins for the solver programs in the window tests, one role per executable:
//   fake_writer   writes a results file that names its arguments and copies the model file,
//                 and notes the descriptors it was started with in NAME.fds
//   fake_sleeper  does the same after sleeping 1.5 s
//   fake_crasher  ends by a segmentation fault without writing a results file
//   fake_silent   ends at once without writing a results file
//   fake_talker   writes the head of its results file, asks three questions on its console
//                 (/dev/tty), the first as goalmex asks for pairwise importance, and writes
//                 the answers
//   fake_waiter   stays until NAME.stop appears in the notes folder (20 s at most), noting
//                 in NAME.fronts one line "front" for each SIGUSR1, as a program started
//                 beside a method that is asked to come to the front; NAME.starts gets a line
//                 "start" when it starts and "end" when it ends
// Every role first notes its argument vector, one argument a line, in NAME.args in the working
// folder (NAME: the name it was called by), and writes one line to its standard output except
// fake_crasher, fake_silent and fake_sleeper, which write nothing there.

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// Where the notes of a run go: the folder FAKE_SOLVER_NOTES names (the test's own, since
// the run's folder is removed when the run ends), else the folder the program runs in.
std::string note_path(const char* argv0, const char* ending) {
  const char* folder = std::getenv("FAKE_SOLVER_NOTES");
  const std::string name = base_name(argv0) + ending;
  return folder != nullptr ? std::string(folder) + "/" + name : name;
}

// The arguments, one a line, and the folder the program was started in.
void note_arguments(int argc, char** argv) {
  if (std::FILE* file = std::fopen(note_path(argv[0], ".args").c_str(), "wb")) {
    for (int i = 0; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
  }
  char folder[4096];
  if (getcwd(folder, sizeof folder) == nullptr) return;
  if (std::FILE* file = std::fopen(note_path(argv[0], ".cwd").c_str(), "wb")) {
    std::fprintf(file, "%s", folder);
    std::fclose(file);
  }
}

// The numbers of the open descriptors, apart from the one that lists them.
[[maybe_unused]] void note_descriptors(const char* argv0) {
  std::string list;
  if (DIR* folder = opendir("/proc/self/fd")) {
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
      if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
      list += std::string(list.empty() ? "" : " ") + entry->d_name;
    }
    closedir(folder);
  }
  if (std::FILE* file = std::fopen(note_path(argv0, ".fds").c_str(), "wb")) {
    std::fprintf(file, "%s\n", list.c_str());
    std::fclose(file);
  }
}

std::string read_file(const char* path) {
  std::string text;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

void write_head(std::FILE* file, char** argv) {
  std::fprintf(file, "Fake solver %s\r\n", base_name(argv[0]).c_str());
}

int write_results(int argc, char** argv, const std::string& extra) {
  if (argc < 3) return 255;
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) return 255;
  write_head(file, argv);
  std::fprintf(file, "arguments:");
  for (int i = 1; i < argc; ++i) std::fprintf(file, " %s", argv[i]);
  std::fprintf(file, "\r\n%s", extra.c_str());
  std::fprintf(file, "model file:\r\n%s", read_file(argv[1]).c_str());
  std::fclose(file);
  return 0;
}

// Writes a prompt on the console and reads one answer line from it, opening the console for
// each, as the goal attainment solver does. "<end>" when the input has ended.
bool ask(const char* prompt, std::string& answer) {
  std::FILE* out = std::fopen("/dev/tty", "w");
  if (out == nullptr) return false;
  std::fputs(prompt, out);
  std::fclose(out);
  std::FILE* in = std::fopen("/dev/tty", "r");
  if (in == nullptr) return false;
  answer.clear();
  int c;
  while ((c = std::fgetc(in)) != EOF && c != '\n') answer += static_cast<char>(c);
  if (c == EOF && answer.empty()) answer = "<end>";
  std::fclose(in);
  return true;
}

[[maybe_unused]] int talk(int argc, char** argv) {
  // Like a solver, it has begun its report when it asks; ended meanwhile, it leaves it cut off.
  if (argc >= 3) {
    if (std::FILE* file = std::fopen(argv[2], "wb")) {
      write_head(file, argv);
      std::fclose(file);
    }
  }
  std::printf("Fake goal attainment solver\n");
  std::fflush(stdout);
  const char* questions[3] = {"   z 1 ==> z 2 : ", "Goal of Z1 ? ", "End of the dialogue ? (y/n) "};
  std::string answers;
  for (const char* question : questions) {
    std::string answer;
    if (!ask(question, answer)) {
      std::fprintf(stderr, "The console cannot be opened.\n");
      return 2;
    }
    answers += std::string("answer: ") + answer + "\r\n";
  }
  std::printf("Thank you.\n");
  return write_results(argc, argv, answers);
}

volatile std::sig_atomic_t fronts_asked = 0;

void append_note(char** argv, const char* ending, const char* line) {
  if (std::FILE* file = std::fopen(note_path(argv[0], ending).c_str(), "ab")) {
    std::fputs(line, file);
    std::fclose(file);
  }
}

[[maybe_unused]] int wait_for_stop(char** argv) {
  std::signal(SIGUSR1, [](int) { fronts_asked = fronts_asked + 1; });
  append_note(argv, ".starts", "start\n");
  int fronts_noted = 0;
  const std::string stop = note_path(argv[0], ".stop");
  for (int step = 0; step < 2000; ++step) {
    for (; fronts_noted < fronts_asked; ++fronts_noted) append_note(argv, ".fronts", "front\n");
    if (access(stop.c_str(), F_OK) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  append_note(argv, ".starts", "end\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  note_arguments(argc, argv);
#if defined(FAKE_WRITER)
  note_descriptors(argv[0]);
  std::printf("Fake solver at work\n");
  return write_results(argc, argv, "");
#elif defined(FAKE_SLEEPER)
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  return write_results(argc, argv, "");
#elif defined(FAKE_CRASHER)
  const struct rlimit no_core { 0, 0 };
  setrlimit(RLIMIT_CORE, &no_core);
  std::signal(SIGSEGV, SIG_DFL);
  std::raise(SIGSEGV);
  return 0;
#elif defined(FAKE_SILENT)
  (void)argc;
  return 0;
#elif defined(FAKE_TALKER)
  return talk(argc, argv);
#elif defined(FAKE_WAITER)
  return wait_for_stop(argv);
#else
#error \
    "Build with one of FAKE_WRITER, FAKE_SLEEPER, FAKE_CRASHER, FAKE_SILENT, FAKE_TALKER, FAKE_WAITER"
#endif
}
