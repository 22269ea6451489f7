// The model text file of the editor: line ends, text fields and the split into the three boxes.

#include "model_text.h"

#include <cstddef>
#include <cstdio>

namespace {

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the delimiter stands in the text at position pos, compared without case.
bool delimiter_at(const std::string& text, std::size_t pos, const std::string& delimiter) {
  if (pos + delimiter.size() > text.size()) return false;
  for (std::size_t i = 0; i < delimiter.size(); ++i) {
    if (lower_ascii(text[pos + i]) != lower_ascii(delimiter[i])) return false;
  }
  return true;
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool ends_with_word_end(const std::string& text) {
  return text.size() >= 3 && delimiter_at(text, text.size() - 3, "end");
}

}  // namespace

std::vector<std::string> split_fields(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  if (delimiter.empty()) return {text};
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (delimiter_at(text, pos, delimiter)) {
      pieces.push_back(text.substr(start, pos - start));
      pos += delimiter.size();
      start = pos;
    } else {
      ++pos;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string text_field(const std::string& text, int k, const std::string& delimiter) {
  if (text.empty() || k < 0) return {};
  std::vector<std::string> pieces = split_fields(text, delimiter);
  if (static_cast<std::size_t>(k) >= pieces.size()) return {};
  return pieces[static_cast<std::size_t>(k)];
}

std::string join_lines_crlf(const std::string& text) {
  std::string joined;
  joined.reserve(text.size() + text.size() / 8);
  const std::vector<std::string> lines = split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += kLineEnd;
    joined += lines[i];
  }
  return joined;
}

ModelPieces split_model_pieces(const std::string& text) {
  ModelPieces boxes;
  boxes.title = text_field(text, 0, kLineEnd);
  // The rest begins with the line end that closed the title line, or is empty.
  const std::string rest = text.substr(boxes.title.size());

  // The objective runs up to the first "s.t."; everything after it belongs to the constraints,
  // so a box that itself holds "s.t." loses nothing when the file is read back.
  const std::vector<std::string> pieces = split_fields(rest, "s.t.");
  boxes.objective = pieces[0];
  if (pieces.size() > 1) boxes.constraints = rest.substr(pieces[0].size() + 4);

  if (boxes.objective.rfind(kLineEnd, 0) == 0) boxes.objective.erase(0, 2);
  if (ends_with(boxes.objective, kLineEnd)) boxes.objective.erase(boxes.objective.size() - 2);

  if (ends_with_word_end(boxes.constraints)) {
    boxes.constraints.erase(boxes.constraints.size() - 3);
    if (ends_with(boxes.constraints, kLineEnd)) {
      boxes.constraints.erase(boxes.constraints.size() - 2);
    }
  }
  return boxes;
}

ModelPieces model_file_pieces(const std::string& model_file) {
  ModelPieces boxes = split_model_pieces(join_lines_crlf(model_file));
  // True when blanks were taken off the end of the text.
  auto drop_blanks = [](std::string& text) {
    const std::size_t size = text.size();
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text.size() != size;
  };
  drop_blanks(boxes.objective);
  if (ends_with(boxes.objective, ";")) boxes.objective.pop_back();
  std::string& constraints = boxes.constraints;
  if (constraints.rfind(kLineEnd, 0) == 0) {
    constraints.erase(0, 2);
  } else if (constraints.rfind(' ', 0) == 0) {
    constraints.erase(0, 1);
  }
  // Blanks before "end": "unrst x end", or " end" on a line of its own.
  if (drop_blanks(constraints) && ends_with(constraints, kLineEnd)) {
    constraints.erase(constraints.size() - 2);
  }
  return boxes;
}

std::string compose_model_text(const ModelPieces& boxes) {
  return boxes.title + kLineEnd + boxes.objective + kLineEnd + "s.t." + boxes.constraints +
         kLineEnd + "end";
}

std::string compose_model_file(const ModelPieces& boxes) {
  return boxes.title + kLineEnd + boxes.objective + ";" + kLineEnd + "s.t. " + boxes.constraints +
         kLineEnd + " end" + kLineEnd;
}

namespace {

// The lines of a box as the solvers' reader counts them: one more than its line ends (CR LF,
// a bare CR or a bare LF).
int box_line_count(const std::string& text) {
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

}  // namespace

BoxLine box_line_of(const ModelPieces& boxes, int model_line) {
  if (model_line < 1) return {};
  int line = model_line;
  const std::string* texts[3] = {&boxes.title, &boxes.objective, &boxes.constraints};
  for (int box = 0; box < 3; ++box) {
    const int count = box_line_count(*texts[box]);
    if (line <= count) return {box, line};
    line -= count;
  }
  // The closing line that the run adds.
  if (line == 1) return {2, box_line_count(boxes.constraints), true};
  return {};
}

std::string describe_box_line(const BoxLine& place) {
  static const char* const kBoxNames[3] = {"title", "objective function(s)", "constraints"};
  if (place.box < 0 || place.box > 2) return {};
  return std::string(kBoxNames[place.box]) + (place.after_last ? ", after line " : ", line ") +
         std::to_string(place.line);
}

std::vector<std::string> objective_rows(const std::string& objective_box) {
  std::vector<std::string> rows;
  for (const std::string& piece : split_fields(objective_box, ";")) {
    std::string row;
    for (const char c : piece) {
      const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
      if (!blank) {
        row += c;
      } else if (!row.empty() && row.back() != ' ') {
        row += ' ';
      }
    }
    if (!row.empty() && row.back() == ' ') row.pop_back();
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> objective_row_names(const std::string& objective_box) {
  std::vector<std::string> names;
  for (const std::string& row : objective_rows(objective_box)) {
    char number[16];
    std::snprintf(number, sizeof number, "z%2d: ", static_cast<int>(names.size() + 1));
    names.push_back(number + (row.size() > kMostNameRowCharacters
                                  ? row.substr(0, kMostNameRowCharacters) + "..."
                                  : row));
  }
  return names;
}

std::optional<CheckMark> leading_keyword_mark(const std::string& constraints_box) {
  std::size_t begin = 0;
  while (begin < constraints_box.size() &&
         static_cast<unsigned char>(constraints_box[begin]) <= ' ') {
    ++begin;
  }
  // A word as the solvers' reader reads one: letters, digits, "." and ",".
  std::size_t end = begin;
  while (end < constraints_box.size()) {
    const char c = constraints_box[end];
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == ',';
    if (!word) break;
    ++end;
  }
  if (end - begin < 3 || !delimiter_at(constraints_box, begin, "s.t")) return std::nullopt;
  return CheckMark{begin, end, 1,
                   "the run writes \"s.t.\" before the constraints itself: remove this one"};
}
