#include "report_writer.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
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

namespace {

// A format of num() taken apart: text, "%WIDTH.PRECISIONf", text. `simple`
// when it has exactly that shape (no flags, no other conversion), so the
// number can be made by std::to_chars, which rounds the exact binary value
// as printf does and gives the same digits, at a fraction of the cost.
struct NumberFormat {
  bool simple = false;
  std::string before, after;
  int width = 0;
  int precision = 6;
};

NumberFormat parse_format(const char* format) {
  NumberFormat parsed;
  const char* percent = std::strchr(format, '%');
  if (percent == nullptr) return parsed;
  const char* p = percent + 1;
  int width = 0;
  while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
  if (*p != '.') return parsed;
  ++p;
  int precision = 0;
  if (*p < '0' || *p > '9') return parsed;
  while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
  if (*p != 'f' || width > 64 || precision > 20 || std::strchr(p + 1, '%') != nullptr) {
    return parsed;
  }
  parsed.simple = true;
  parsed.before.assign(format, percent);
  parsed.after = p + 1;
  parsed.width = width;
  parsed.precision = precision;
  return parsed;
}

// The parsed formats by their address: they are the program's string literals.
const NumberFormat& format_of(const char* format) {
  thread_local std::unordered_map<const char*, NumberFormat> formats;
  auto found = formats.find(format);
  if (found == formats.end()) found = formats.emplace(format, parse_format(format)).first;
  return found->second;
}

}  // namespace

void Report::num(const char* format, double value) {
  const NumberFormat& parsed = format_of(format);
  value = shown_value(value);
  if (!parsed.simple || !std::isfinite(value)) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    text(buffer);
    return;
  }
  char digits[400];
  const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits, value,
                                                  std::chars_format::fixed, parsed.precision);
  const int length = static_cast<int>(made.ptr - digits);
  std::string line = parsed.before;
  if (length < parsed.width) line.append(static_cast<size_t>(parsed.width - length), ' ');
  line.append(digits, static_cast<size_t>(length));
  line += parsed.after;
  text(line);
}

void Report::wrap(int position, bool break_first) {
  if (position % 10 == 1 && (position != 1 || break_first)) text("\n          ");
}

double shown_value(double value, int decimals) {
  if (std::isnan(value) || !std::signbit(value)) return value;
  if (std::isinf(value)) return value;
  char buffer[400];
  const std::to_chars_result made =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  for (const char* p = buffer; p != made.ptr; ++p) {
    if (*p >= '1' && *p <= '9') return value;
  }
  return 0.0;
}
