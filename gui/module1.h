#pragma once
// Shared routines and state of the window program: the file dialog, model text files and the
// transfer texts between the editor and the input wizard.

#include <QRect>
#include <QString>
#include <optional>

class QPlainTextEdit;
class QWidget;

namespace Module1 {

// The application's title: the main window's first caption and the About box's subject.
inline constexpr char kApplicationTitle[] = "Ordamex";

// Places and sizes of controls are given in twips; 15 twips are one pixel.
constexpr int twips(int value) { return value / 15; }
constexpr QRect twips_rect(int left, int top, int width, int height) {
  return QRect(twips(left), twips(top), twips(width), twips(height));
}

// The largest model text file that Open and drop accept, in bytes.
inline constexpr qint64 kMaxTextFileBytes = 32000;

// Transfer texts (CR LF line ends): Open and drop leave the pieces of a split file here before
// they fill the boxes; the input wizard receives and returns the boxes' texts through them.
extern QString model_title;
extern QString model_objective;
extern QString model_constraints;

// Qt's own file dialog, owned and blocked by `owner`, titled `title`, starting in the
// application's folder, with the filters "All Files(*.*)" and "Text File(*.txt)". It demands no
// existing file and never asks before overwriting, so it serves Open and Save alike. Returns
// the chosen path, or an empty text when the user cancels.
QString file_dialog(QWidget* owner, const QString& title);

// The text of a model text file with CR LF line ends and no final line end; a line ends at
// CR LF, a bare CR or a bare LF. An empty path gives an empty text. A file larger than
// kMaxTextFileBytes, or one that cannot be read, is refused with a message box over `owner`.
std::optional<QString> load_text_file(QWidget* owner, const QString& path);

// Creates or replaces the file and writes the text followed by CR LF. A file that cannot be
// written is reported in a message box titled `title` over `owner`; the old file then stays.
bool save_text_file(QWidget* owner, const QString& path, const QString& text, const QString& title);

// A text with CR LF line ends as a text box holds it (LF line ends), and back.
QString to_box_lines(const QString& text);
QString to_crlf_lines(const QString& text);

// The text of a multi-line box with CR LF line ends, every character as it stands.
QString text_of(const QPlainTextEdit* box);

}  // namespace Module1
