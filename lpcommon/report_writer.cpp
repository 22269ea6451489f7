#include "report_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "lp_model.h"

bool Report::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  path_ = path;
  error_ = 0;
  used_ = 0;
  if (file_ == nullptr) return false;
  // The blocks go to the file as they are: stdio would only copy them again.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  buffer_.resize(kBlockBytes);
  return true;
}

void Report::check(bool written) {
  if (!written && error_ == 0) error_ = errno != 0 ? errno : EIO;
}

void Report::drain() {
  if (used_ == 0) return;
  errno = 0;
  check(std::fwrite(buffer_.data(), 1, used_, file_) == used_);
  used_ = 0;
}

char* Report::room(size_t length) {
  if (used_ + length > buffer_.size()) {
    drain();
    if (length > buffer_.size()) buffer_.resize(length);
  }
  char* at = &buffer_[used_];
  used_ += length;
  return at;
}

void Report::put(const char* bytes, size_t length) {
  if (length > 0) std::memcpy(room(length), bytes, length);
}

void Report::put_text(const char* s, size_t length) {
  const char* end = s + length;
  while (s != end) {
    const char* line_end = static_cast<const char*>(std::memchr(s, '\n', end - s));
    if (line_end == nullptr) {
      put(s, static_cast<size_t>(end - s));
      return;
    }
    put(s, static_cast<size_t>(line_end - s));
    put("\r\n", 2);
    s = line_end + 1;
  }
}

bool Report::close() {
  if (file_ == nullptr) return true;
  drain();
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
  drain();
  errno = 0;
  check(std::fflush(file_) == 0);
}

void Report::text(const char* s) {
  if (file_ == nullptr) return;
  put_text(s, std::strlen(s));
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

// A format of num() taken apart: text, "%WIDTH.PRECISIONf", text. `simple`
// when it has exactly that shape (no flags, no other conversion), so the
// number can be made by std::to_chars, which rounds the exact binary value
// as printf does and gives the same digits, at a fraction of the cost. The
// texts around the number are kept with their line ends made CR LF.
struct Report::NumberFormat {
  bool simple = false;
  std::string before, after;
  std::string zero;   // the whole text for 0 (or -0), which most entries of a sparse model are
  std::string zeros;  // `zero` kListLine times: a run of zeros in a list is copied at once
  int width = 0;
  int precision = 6;
};

namespace {

// The entries of a list on one line of the results file (Report::wrap).
constexpr int kListLine = 10;
// What wrap() writes before an entry that opens a line: a line end and ten blanks.
constexpr char kListBreak[] = "\r\n          ";

// `text` with every '\n' made CR LF.
std::string with_crlf(const char* begin, const char* end) {
  std::string made;
  for (const char* p = begin; p != end; ++p) {
    if (*p == '\n') made += '\r';
    made += *p;
  }
  return made;
}

Report::NumberFormat parse_format(const char* format) {
  Report::NumberFormat parsed;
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
  parsed.before = with_crlf(format, percent);
  parsed.after = with_crlf(p + 1, p + 1 + std::strlen(p + 1));
  parsed.width = width;
  parsed.precision = precision;
  std::string digits =
      precision > 0 ? "0." + std::string(static_cast<size_t>(precision), '0') : "0";
  if (digits.size() < static_cast<size_t>(width)) digits.insert(0, width - digits.size(), ' ');
  parsed.zero = parsed.before + digits + parsed.after;
  for (int k = 0; k < kListLine; ++k) parsed.zeros += parsed.zero;
  return parsed;
}

// The parsed formats by their address: they are the program's string literals.
const Report::NumberFormat& format_of(const char* format) {
  thread_local std::unordered_map<const char*, Report::NumberFormat> formats;
  auto found = formats.find(format);
  if (found == formats.end()) found = formats.emplace(format, parse_format(format)).first;
  return found->second;
}

// The digits printf's "%.{precision}f" makes of a whole number below 2^53 in
// magnitude (a model's coefficients mostly are): its integer digits, then
// `precision` zeros. Returns the end of the digits, nullptr for any other value.
char* whole_number_digits(char* out, double value, int precision) {
  constexpr double kExactWholeNumbers = 9007199254740992.0;  // 2^53
  if (!(std::fabs(value) < kExactWholeNumbers) || value != std::trunc(value)) return nullptr;
  if (std::signbit(value)) *out++ = '-';
  auto whole = static_cast<unsigned long long>(std::fabs(value));
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count > 0) *out++ = reversed[--count];
  if (precision > 0) {
    *out++ = '.';
    for (int p = 0; p < precision; ++p) *out++ = '0';
  }
  return out;
}

// The fixed-format places shown_value() rounds to by default.
constexpr int kShownDecimals = 4;

}  // namespace

const Report::NumberFormat& Report::parsed_format(const char* format) {
  // A list of numbers asks for one format many times over: the last one is
  // answered without a look-up.
  if (format != last_format_) {
    last_parsed_ = &format_of(format);
    last_format_ = format;
  }
  return *last_parsed_;
}

void Report::num(const char* format, double value) {
  if (file_ == nullptr) return;
  const NumberFormat& parsed = parsed_format(format);
  if (!parsed.simple || !std::isfinite(value)) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, shown_value(value));
    text(buffer);
    return;
  }
  if (value == 0.0) {
    put(parsed.zero.data(), parsed.zero.size());
    return;
  }
  // With four places the digits made for the value itself tell whether it
  // shows as negative zero; other places go through shown_value() first.
  if (parsed.precision != kShownDecimals) value = shown_value(value);
  char digits[400];
  char* end = whole_number_digits(digits, value, parsed.precision);
  if (end == nullptr) {
    end = std::to_chars(digits, digits + sizeof digits - 1, value, std::chars_format::fixed,
                        parsed.precision)
              .ptr;
  }
  *end = '\0';
  const char* first = digits;
  if (parsed.precision == kShownDecimals && *first == '-' &&
      std::strpbrk(digits, "123456789") == nullptr) {
    ++first;  // what shown_value() would have made +0
  }
  const size_t length = static_cast<size_t>(end - first);
  const size_t blanks =
      length < static_cast<size_t>(parsed.width) ? static_cast<size_t>(parsed.width) - length : 0;
  char* out = room(parsed.before.size() + blanks + length + parsed.after.size());
  out = std::copy(parsed.before.begin(), parsed.before.end(), out);
  out = std::fill_n(out, blanks, ' ');
  out = std::copy(first, first + length, out);
  std::copy(parsed.after.begin(), parsed.after.end(), out);
}

void Report::num_list(const char* format, const double* values, int count) {
  if (file_ == nullptr) return;
  const NumberFormat& parsed = parsed_format(format);
  const size_t zero_size = parsed.zero.size();
  for (int first = 1; first <= count; first += kListLine) {
    const int last = std::min(count, first + kListLine - 1);
    wrap(first);
    if (parsed.simple && last - first + 1 == kListLine && all_zero(values + first, kListLine)) {
      std::memcpy(room(parsed.zeros.size()), parsed.zeros.data(), parsed.zeros.size());
      continue;
    }
    int j = first;
    while (j <= last) {
      int run_end = j;  // the zeros from j, copied as one run
      if (parsed.simple) {
        while (run_end <= last && values[run_end] == 0.0) ++run_end;
      }
      if (run_end > j) {
        const size_t length = static_cast<size_t>(run_end - j) * zero_size;
        std::memcpy(room(length), parsed.zeros.data(), length);
        j = run_end;
      } else {
        num(format, values[j++]);
      }
    }
  }
}

void Report::wrap(int position, bool break_first) {
  if (position % kListLine == 1 && (position != 1 || break_first) && file_ != nullptr) {
    put(kListBreak, sizeof kListBreak - 1);
  }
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
