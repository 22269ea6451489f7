// The console device of goalmex's dialogue, and reading numbers from its answers.
#pragma once

#include <string>
#include <vector>

// What reading one answer gave.
enum class Answer {
  kLine,       // one line, its line end removed
  kEnd,        // the console input has ended
  kNoConsole,  // the console cannot be opened
};

// Where goalmex holds its dialogue: one message or one answer line at a time.
class Console {
 public:
  virtual ~Console() = default;
  // Shows one message; false when the console cannot be opened.
  virtual bool write(const std::string& text) = 0;
  // Reads one answer line.
  virtual Answer read_line(std::string& line) = 0;
};

// The terminal of the process, /dev/tty, apart from the standard streams. It
// is opened for every message and for every answer and closed again, so an
// answer is exactly one line and nothing typed after it is taken early.
class TtyConsole final : public Console {
 public:
  bool write(const std::string& text) override;
  Answer read_line(std::string& line) override;
};

// A console that answers from a fixed list of lines and keeps what is shown;
// after the last line its input has ended. Drives the dialogue from code.
class ScriptedConsole final : public Console {
 public:
  explicit ScriptedConsole(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  bool write(const std::string& text) override;
  Answer read_line(std::string& line) override;
  const std::string& shown() const { return shown_; }

 private:
  std::vector<std::string> answers_;
  size_t next_ = 0;
  std::string shown_;
};

// Reads a real number at the start of an answer line as "%lf" would (leading
// blanks skipped, the rest of the line dropped). False when the line does not
// begin with a number or the number is not finite.
bool parse_number(const std::string& line, double& value);

// Console text of one double with a fixed printf format: a value that would
// show as negative zero with `decimals` places shows as positive zero.
std::string console_number(const char* format, double value, int decimals);
