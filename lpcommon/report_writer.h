// The one writer of results files: CR LF line ends and the fixed number formats.
#pragma once

#include <cstdio>
#include <string>

// Where a report that failed to reach its file says so when it closes: the
// first error (errno) of its writes, flush or close, and the file's path.
struct WriteFailure {
  bool failed = false;
  int error = 0;
  std::string path;
};

// Writes a results file. Every '\n' in the text becomes CR LF. Numbers go
// through num(), which prints a value that would show as negative zero with
// its format as positive zero in the same width. The text is gathered in a
// buffer of its own and handed to the file in blocks of kBlockBytes. Every
// write is checked: the first that fails (a full disk, an unwritable device)
// is kept, and close() reports it.
class Report {
 public:
  Report() = default;
  ~Report() { close(); }
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Opens (creates or empties) the results file; false when it cannot.
  bool open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  // Closes the file; false when a write, the flush or the close failed since
  // open. The failure also goes to the record given to record_failures_in.
  bool close();
  // Hands everything written so far to the file, e.g. before waiting for the user.
  void flush();
  // From now on a close that finds a failed write copies it into `record`
  // (which must outlive the report); the frame reports it when the run ends.
  void record_failures_in(WriteFailure* record) { record_ = record; }

  // Plain text; '\n' is one line end.
  void text(const char* s);
  void text(const std::string& s) { text(s.c_str()); }
  // printf-style text for strings and integers only; doubles go through num().
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // One double with a printf format holding exactly one floating conversion.
  void num(const char* format, double value);
  // Lists of values and names run ten entries to a line: before entry
  // `position` (counted from 1) with position mod 10 = 1 this writes a line end
  // and ten blanks, before the first entry only when `break_first` is set.
  void wrap(int position, bool break_first = false);
  // values[1..count] with one format, each after wrap(j): what wrap(j) and
  // num(format, values[j]) for j = 1..count write, made in one pass (a row of
  // the model's echo).
  void num_list(const char* format, const double* values, int count);

  // A format of num() taken apart (in report_writer.cpp).
  struct NumberFormat;

 private:
  // The size of the blocks handed to the file.
  static constexpr size_t kBlockBytes = 1 << 16;

  // Keeps the first failure: the error number of a write that fell short.
  void check(bool written);
  // Room for `length` more bytes at the end of the buffer: the buffer is
  // handed to the file first when they would not fit. Returns where they go.
  char* room(size_t length);
  // The parts of `format`, parsed once per format.
  const NumberFormat& parsed_format(const char* format);
  // Adds `length` bytes to the buffer as they are (their line ends already CR LF).
  void put(const char* bytes, size_t length);
  // Adds text with every '\n' made CR LF.
  void put_text(const char* s, size_t length);
  // Hands the buffer to the file and empties it.
  void drain();

  std::FILE* file_ = nullptr;
  std::string buffer_;  // kBlockBytes, its first `used_` written and not yet handed to the file
  size_t used_ = 0;
  const char* last_format_ = nullptr;  // the format num() was given last, and its parts
  const NumberFormat* last_parsed_ = nullptr;
  std::string path_;
  int error_ = 0;  // errno of the first failed write since open, 0 when none
  WriteFailure* record_ = nullptr;
};

// The value as it should be handed to a fixed format with `decimals` places:
// anything that would print as "-0.000..." becomes +0.
double shown_value(double value, int decimals = 4);
