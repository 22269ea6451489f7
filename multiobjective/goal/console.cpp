// The console device of goalmex: /dev/tty, opened for every message and every answer.
#include "console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "report_writer.h"

namespace {

const char kConsoleDevice[] = "/dev/tty";
// Longest answer kept; the rest of a longer line is read and dropped.
constexpr size_t kAnswerLength = 4096;

}  // namespace

bool TtyConsole::write(const std::string& text) {
  const int fd = ::open(kConsoleDevice, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  bool written = true;
  while (done < text.size()) {
    const ssize_t got = ::write(fd, text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      written = false;
      break;
    }
    done += static_cast<size_t>(got);
  }
  ::close(fd);
  return written;
}

Answer TtyConsole::read_line(std::string& line) {
  line.clear();
  const int fd = ::open(kConsoleDevice, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Answer::kNoConsole;
  // One byte at a time, so that nothing after the line end is consumed.
  bool any = false;
  for (;;) {
    char c;
    const ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // end of input, or a terminal that has hung up
    any = true;
    if (c == '\n') break;
    if (line.size() < kAnswerLength) line.push_back(c);
  }
  ::close(fd);
  if (!any) return Answer::kEnd;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Answer::kLine;
}

bool ScriptedConsole::write(const std::string& text) {
  shown_ += text;
  return true;
}

Answer ScriptedConsole::read_line(std::string& line) {
  if (next_ >= answers_.size()) {
    line.clear();
    return Answer::kEnd;
  }
  line = answers_[next_++];
  return Answer::kLine;
}

bool parse_number(const std::string& line, double& value) {
  const char* start = line.c_str();
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(start, &end);
  if (end == start || !std::isfinite(read)) return false;
  value = read;
  return true;
}

std::string console_number(const char* format, double value, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, shown_value(value, decimals));
  return buffer;
}
