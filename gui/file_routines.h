#pragma once
// Shared routines and state of the window program: the file dialogs, model text files, the
// transfer texts between the editor and the input wizard, the result lines of the last run and
// the search for the programs it starts.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace file_routines {

// The largest model text file that Open and drop accept, in bytes.
inline constexpr qint64 kMaxTextFileBytes = 32000;

// Transfer texts (CR LF line ends): Open and drop leave the pieces of a split file here before
// they fill the boxes; the input wizard receives and returns the boxes' texts through them.
extern QString model_title;
extern QString model_objective;
extern QString model_constraints;

// A filter of the file dialogs: what the dialog shows ("LP File(*.lp)"), the patterns it
// stands for ("*.lp"), and the ending that a save dialog gives a name typed without one while
// the filter is chosen ("lp"; empty: none).
struct FileFilter {
  QString caption;
  QString patterns;
  QString suffix;
};

// The filters of the model text files: "All Files(*.*)" (chosen at start) and
// "Text File(*.txt)", neither adding an ending.
const QList<FileFilter>& model_text_filters();

// The file dialogs: Qt's own, owned and blocked by `owner`, titled `title`, with the filters
// given (the first chosen at start), the files in columns wide enough to read. They start in
// dialog_folder(current_file) and return the chosen path, or an empty text when the user
// cancels; `chosen_filter`, when given, gets the index of the filter chosen at the end. The
// open dialog takes an existing file; the save dialog's button says Save, and it asks before
// it replaces a file.
QString open_file_dialog(QWidget* owner, const QString& title, const QString& current_file,
                         const QList<FileFilter>& filters = model_text_filters(),
                         int* chosen_filter = nullptr);
QString save_file_dialog(QWidget* owner, const QString& title, const QString& current_file,
                         const QList<FileFilter>& filters = model_text_filters(),
                         int* chosen_filter = nullptr);

// The folder a file dialog starts in: the folder of `current_file` when there is one, else the
// folder of the file last chosen in a dialog, else the user's home folder.
QString dialog_folder(const QString& current_file);

// The width of the file name column of the dialogs, in pixels.
inline constexpr int kDialogNameColumn = 320;

// The text of a model text file with CR LF line ends and no final line end; a line ends at
// CR LF, a bare CR or a bare LF. An empty path gives an empty text. A file larger than
// kMaxTextFileBytes, or one that cannot be read, is refused with a message box over `owner`.
std::optional<QString> load_text_file(QWidget* owner, const QString& path);

// The bytes of a file of at most `limit` bytes, for `title` (the command that reads it). A
// missing file, one that is no file or cannot be read is refused with a message box over
// `owner`; a larger one with `too_big` as its message.
std::optional<QByteArray> load_bytes_file(QWidget* owner, const QString& path, qint64 limit,
                                          const QString& title, const QString& too_big);

// Creates or replaces the file and writes the text followed by CR LF. A file that cannot be
// written is reported in a message box titled `title` over `owner`; the old file then stays.
bool save_text_file(QWidget* owner, const QString& path, const QString& text, const QString& title);

// Creates or replaces the file with exactly these bytes, by writing a new file and putting it
// in the old one's place, so a failed write (a full disk) leaves the old file as it was. A
// path that is no regular file (a device, a pipe) is refused and left as it is. Reported like
// save_text_file.
bool save_bytes_file(QWidget* owner, const QString& path, const QByteArray& bytes,
                     const QString& title);

// The lines of the last results file as the result window shows them: entries 0 and 1 are
// empty, the lines of the file follow from index 2, each as its bytes without the line end.
extern QList<QByteArray> result_lines;
// The last index of result_lines: the number of lines of the file + 1, at least 2.
extern int result_count;
// Changes with every load_result_lines, so that what was measured of the lines can be renewed.
extern quint64 result_lines_serial;

// The most of a results file the result window holds: a run that shows every step of a large
// model or of a long branch and bound writes gigabytes (every node's tableaux of a search to its
// node limit came to 3.85 GB), and the lines of the whole file would not fit in memory.
constexpr qint64 kMostResultBytes = qint64{512} << 20;

// Fills result_lines and result_count from the file; a line ends at CR LF, at a bare CR or at a
// bare LF. A missing, unreadable or empty file gives one empty line at index 2. Of a file larger
// than `most_bytes` only the lines that end within its first `most_bytes` bytes are taken (the
// cut bytes as one line when none ends there); false then, true when the whole file was taken.
bool load_result_lines(const QString& path, qint64 most_bytes = kMostResultBytes);

// The path of the program `name` (a bare name): in `folder` when it lies there, otherwise the
// first one on PATH; empty when there is none.
QString find_program(const QString& folder, const QString& name);

// A text with CR LF line ends as a text box holds it (LF line ends), and back.
QString to_box_lines(const QString& text);
QString to_crlf_lines(const QString& text);

// The text of a multi-line box with CR LF line ends, every character as it stands.
QString text_of(const QPlainTextEdit* box);

// The text of a multi-line box as the model check reads it: line ends as blanks and every
// character outside ASCII (a separator to the check) as one byte outside ASCII. The check counts
// the same on it as on text_of, and it is read faster, for every keystroke.
std::string check_text_of(const QPlainTextEdit* box);

}  // namespace file_routines
