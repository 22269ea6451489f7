#pragma once
// The model text file of the editor: line ends, text fields and the split into the three boxes.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model_check.h"
#include "text_lines.h"

// The line end written into every model text file.
inline constexpr char kLineEnd[] = "\r\n";

// The text split at every occurrence of the delimiter, compared without regard to upper and
// lower case, from left to right; the delimiter belongs to no piece. A text with n occurrences
// gives n + 1 pieces; an empty text gives one empty piece.
std::vector<std::string> split_fields(const std::string& text, const std::string& delimiter);

// Piece k of split_fields, counting from 0; a piece that does not exist is an empty text.
std::string text_field(const std::string& text, int k, const std::string& delimiter);

// The lines of a text joined again, each followed by CR LF, without the final CR LF: what the
// editor makes of a file's contents when it reads it.
std::string join_lines_crlf(const std::string& text);

// The three texts of the editor: title box, objective box and constraints box.
struct ModelPieces {
  std::string title;
  std::string objective;
  std::string constraints;
};

// Splits the contents of a model text file (CR LF line ends) into the three boxes: the first
// line is the title, the text up to the first "s.t." (any case) the objective, the rest after
// it the constraints, without the line ends around the objective and the closing "end".
ModelPieces split_model_pieces(const std::string& text);

// The contents of a model text file for the three boxes, without the final line end:
// title, CR LF, objective, CR LF, "s.t." and the constraints, CR LF, "end".
std::string compose_model_text(const ModelPieces& boxes);

// The three boxes for a model file as the solvers read it (any line ends), such as an import
// gives: the model text file of its lines split as Open splits it, then without the ";" that
// closes the last objective row, the line end or blank that follows "s.t.", and the blanks
// before the closing "end". Composing the boxes with compose_model_file gives the model back.
ModelPieces model_file_pieces(const std::string& model_file);

// The model file that a run hands to a solver: the title, CR LF, the objective rows and the ";"
// that closes the last one, CR LF, "s.t. " and the constraints, CR LF, " end", CR LF.
std::string compose_model_file(const ModelPieces& boxes);

// Where a line of the model file of compose_model_file comes from: box 0 (title), 1 (objective)
// or 2 (constraints) and the line of that box, counted from 1. The closing " end" that the run
// adds stands for the last line of the constraints box, marked `after_last`; a line beyond it
// has box -1.
struct BoxLine {
  int box = -1;
  int line = 0;
  bool after_last = false;
};
BoxLine box_line_of(const ModelPieces& boxes, int model_line);

// "title, line 1", "objective function(s), line 2", "constraints, line 3", or for the closing
// line "constraints, after line 3"; empty for box -1.
std::string describe_box_line(const BoxLine& place);

// The objective rows of an objective box: its pieces between ";", each with its line ends and
// runs of blanks made one blank, without blanks around it; blank pieces are left out.
std::vector<std::string> objective_rows(const std::string& objective_box);

// Names for the objective rows of a box as goalmex numbers them: "z 1: max 3x1 + 2x2", the
// row cut after kMostNameRowCharacters characters with "...".
std::vector<std::string> objective_row_names(const std::string& objective_box);
inline constexpr std::size_t kMostNameRowCharacters = 24;

// A constraints box whose first word begins with "s.t" (any case), as the constraint keyword
// does: the run writes the keyword before the box itself, so the solvers would read the box's
// own as a variable. The mark of that word (1 point), or none. The text is the box's as the
// check reads it, one character for each of the box.
std::optional<CheckMark> leading_keyword_mark(const std::string& constraints_box);
