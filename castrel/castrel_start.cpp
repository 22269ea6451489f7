// What Castrel's command line asks of its start.

#include "castrel_start.h"

#include <cstdlib>

namespace {

// A whole decimal number, with an optional "-"; false for anything else.
bool read_int(const std::string& text, int& value) {
  // Nine characters at most keep the number within an int: the largest is 999999999, and a sign
  // takes one of the nine.
  if (text.empty() || text.size() > 9) return false;
  char* end = nullptr;
  const long read = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "12px" leaves end at "p". It would skip
  // a leading blank and take a "+", hence their own tests.
  if (end == nullptr || *end != '\0' || text[0] == '+' || text[0] == ' ') return false;
  value = static_cast<int>(read);
  return true;
}

}  // namespace

bool read_castrel_start(const std::vector<std::string>& arguments, CastrelStart& start,
                        std::string& error) {
  // Filled apart from start, which stays as it was when an argument is refused.
  CastrelStart read;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    const bool has_value = k + 1 < arguments.size();
    if (argument == "--criterion" || argument == "--beside" || argument == "--clear-top") {
      if (!has_value) {
        error = argument + " needs a value";
        return false;
      }
      // The value is taken whatever it begins with, so "--beside -5,0,800,600" works.
      const std::string& value = arguments[++k];
      if (argument == "--criterion") {
        read.criteria.push_back(value);
      } else if (argument == "--clear-top") {
        if (!read_int(value, read.clear_top) || read.clear_top < 0) {
          error = "--clear-top takes a number of pixels, not \"" + value + "\"";
          return false;
        }
      } else {
        std::size_t from = 0;
        for (int i = 0; i < 4; ++i) {
          // The first three numbers end at a comma and the fourth takes the rest. In "1,2,3,4,5"
          // the fourth is "4,5", which read_int() refuses.
          const std::size_t comma = i < 3 ? value.find(',', from) : value.size();
          if (comma == std::string::npos ||
              !read_int(value.substr(from, comma - from), read.frame[i]) ||
              (i >= 2 && read.frame[i] <= 0)) {
            error = "--beside takes LEFT,TOP,WIDTH,HEIGHT, not \"" + value + "\"";
            return false;
          }
          from = comma + 1;
        }
        read.beside = true;
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      error = "\"" + argument + "\" is not an option of Castrel";
      return false;
    } else if (read.file.empty()) {
      // A lone "-" gets here too, as a file name.
      read.file = argument;
    } else {
      error = "one file at most";
      return false;
    }
  }
  start = read;
  return true;
}
