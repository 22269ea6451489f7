#include "report_writer.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <vector>

bool Report::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  path_ = path;
  error_ = 0;
  return file_ != nullptr;
}

void Report::check(bool written) {
  if (!written && error_ == 0) error_ = errno != 0 ? errno : EIO;
}

bool Report::close() {
  if (file_ == nullptr) return true;
  errno = 0;
  check(std::fflush(file_) == 0);
  check(std::ferror(file_) == 0);
  check(std::fclose(file_) == 0);
  file_ = nullptr;
  if (error_ == 0) return true;
  if (record_ != nullptr && !record_->failed) *record_ = WriteFailure{true, error_, path_};
  return false;
}

void Report::flush() {
  if (file_ == nullptr) return;
  errno = 0;
  check(std::fflush(file_) == 0);
}

void Report::text(const char* s) {
  if (file_ == nullptr) return;
  errno = 0;
  const char* run = s;
  for (const char* p = s; *p != '\0'; ++p) {
    if (*p == '\n') {
      const size_t length = static_cast<size_t>(p - run);
      check(std::fwrite(run, 1, length, file_) == length);
      check(std::fwrite("\r\n", 1, 2, file_) == 2);
      run = p + 1;
    }
  }
  check(std::fputs(run, file_) != EOF);
}

void Report::printf(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  if (static_cast<size_t>(length) < sizeof small) {
    va_end(again);
    text(small);
    return;
  }
  std::vector<char> large(static_cast<size_t>(length) + 1);
  std::vsnprintf(large.data(), large.size(), format, again);
  va_end(again);
  text(large.data());
}

void Report::num(const char* format, double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, shown_value(value));
  text(buffer);
}

void Report::wrap(int position, bool break_first) {
  if (position % 10 == 1 && (position != 1 || break_first)) text("\n          ");
}

double shown_value(double value, int decimals) {
  if (std::isnan(value) || !std::signbit(value)) return value;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  for (const char* p = buffer; *p != '\0'; ++p) {
    if (*p >= '1' && *p <= '9') return value;
  }
  return 0.0;
}
