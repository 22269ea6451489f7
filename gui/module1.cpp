// Shared routines and state of the window program: the file dialog, model text files and the
// transfer texts between the editor and the input wizard.

#include "module1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>

#include "model_text.h"

namespace Module1 {

QString model_title;
QString model_objective;
QString model_constraints;

// Three empty entries are also what load_result_lines leaves for an empty or unreadable file, so
// index 2 exists before the first load.
QList<QByteArray> result_lines{QByteArray(), QByteArray(), QByteArray()};
// The index of the last entry, not the number of entries: three entries give 2. Loops over the
// lines therefore include this index.
int result_count = 2;
// Raised at each load, so that whatever is derived from the lines can be cached with this number
// and recognised as stale when the two differ. Code that changes result_lines must raise it as
// well.
quint64 result_lines_serial = 0;

namespace {

void refuse_too_big(QWidget* owner) {
  QMessageBox box(QMessageBox::Information, "Open",
                  "File size is too big\n32000Byte(32K) is maximum size", QMessageBox::Ok, owner);
  box.exec();
}

void show_file_error(QWidget* owner, const QString& title, const QString& what, const QString& path,
                     const QString& reason) {
  QMessageBox box(QMessageBox::Warning, title, what + "\n" + path + "\n" + reason, QMessageBox::Ok,
                  owner);
  box.exec();
}

}  // namespace

QString file_dialog(QWidget* owner, const QString& title) {
  QFileDialog dialog(owner, title, QCoreApplication::applicationDirPath());
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                    QFileDialog::HideNameFilterDetails);
  // AnyFile lets the user type a name that does not exist yet, which saving needs; load_text_file
  // makes its own test for existence.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The text before the last bracket is what the dialog shows; the bracket holds the pattern.
  dialog.setNameFilters({"All Files(*.*) (*)", "Text File(*.txt) (*.txt)"});
  dialog.selectNameFilter("All Files(*.*) (*)");
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

std::optional<QString> load_text_file(QWidget* owner, const QString& path) {
  if (path.isEmpty()) return QString();
  const QFileInfo info(path);
  if (info.exists() && info.isFile() && info.size() > kMaxTextFileBytes) {
    refuse_too_big(owner);
    return std::nullopt;
  }
  if (!info.exists()) {
    show_file_error(owner, "Open", "The file cannot be opened:", path, "It does not exist.");
    return std::nullopt;
  }
  if (!info.isFile()) {
    show_file_error(owner, "Open", "The file cannot be opened:", path, "It is not a file.");
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    show_file_error(owner, "Open", "The file cannot be opened:", path, file.errorString());
    return std::nullopt;
  }
  // Read one byte beyond the limit, so a file that grew after the size test is refused too.
  const QByteArray bytes = file.read(kMaxTextFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    show_file_error(owner, "Open", "The file cannot be read:", path, file.errorString());
    return std::nullopt;
  }
  // Exactly 32000 bytes pass, 32001 are refused. The limit counts bytes of the file: the returned
  // text can be longer, since a bare LF grows to CR LF.
  if (bytes.size() > kMaxTextFileBytes) {
    refuse_too_big(owner);
    return std::nullopt;
  }
  return QString::fromStdString(join_lines_crlf(bytes.toStdString()));
}

bool save_text_file(QWidget* owner, const QString& path, const QString& text,
                    const QString& title) {
  // The text should come without a final line end, as load_text_file returns it; otherwise the
  // file gains a blank line.
  return save_bytes_file(owner, path, (text + kLineEnd).toUtf8(), title);
}

bool save_bytes_file(QWidget* owner, const QString& path, const QByteArray& bytes,
                     const QString& title) {
  QSaveFile file(path);
  // QSaveFile writes a temporary file that commit puts in place of the old one. Where the folder
  // permits no new file, this fallback writes into the target directly.
  file.setDirectWriteFallback(true);
  // The order matters: a short write stops the chain before commit, so an incomplete temporary
  // file does not replace the old one.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    show_file_error(owner, title, "The file cannot be written:", path, file.errorString());
    return false;
  }
  return true;
}

// The file's lines begin at index 2, after two empty entries: "a", LF, "b" gives entries "", "",
// "a", "b" and result_count 3. A file that cannot be opened counts as empty and is not reported
// here.
void load_result_lines(const QString& path) {
  result_lines = {QByteArray(), QByteArray()};
  ++result_lines_serial;
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  const char* const data = bytes.constData();
  const qsizetype size = bytes.size();
  qsizetype start = 0;
  while (start < size) {
    qsizetype end = start;
    while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
    result_lines.append(QByteArray(data + start, end - start));
    // CR LF is one line end, so its LF is skipped here; otherwise it would add an empty line. A
    // line end at the very end of the file starts no further line.
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    start = end + 1;
  }
  if (result_lines.size() == 2) result_lines.append(QByteArray());
  result_count = static_cast<int>(result_lines.size()) - 1;
}

QString find_program(const QString& folder, const QString& name) {
  // A name with a slash would be a path and could lead out of the folder, so it finds nothing.
  if (name.isEmpty() || name.contains('/')) return {};
  if (!folder.isEmpty()) {
    const QFileInfo beside(QDir(folder).filePath(name));
    if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
  }
  return QStandardPaths::findExecutable(name);
}

QString to_box_lines(const QString& text) {
  QString lines = text;
  // The pairs must go first: replacing a bare CR before them would turn CR LF into two line ends.
  lines.replace("\r\n", "\n");
  lines.replace('\r', '\n');
  return lines;
}

QString to_crlf_lines(const QString& text) {
  // Reducing to LF first keeps an existing CR LF from becoming CR CR LF.
  QString lines = to_box_lines(text);
  lines.replace("\n", "\r\n");
  return lines;
}

QString text_of(const QPlainTextEdit* box) {
  // The raw text keeps no-break spaces, which the plain text would turn into blanks.
  QString text = box->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, '\n');
  text.replace(QChar::LineSeparator, '\n');
  return to_crlf_lines(text);
}

std::string check_text_of(const QPlainTextEdit* box) {
  const QString text = box->document()->toRawText();
  // One byte for each UTF-16 unit keeps the places in a CheckMark equal to positions in the
  // document. A character stored as a surrogate pair therefore gives two bytes, where UTF-8 would
  // give four and shift later marks.
  std::string check(static_cast<std::size_t>(text.size()), ' ');
  const char16_t* unit = reinterpret_cast<const char16_t*>(text.utf16());
  const char16_t* const end = unit + text.size();
  char* out = check.data();
  // Line ends become blanks; any other character outside ASCII is a separator to the check,
  // whatever its code, so one byte outside ASCII stands for it.
  for (; unit != end; ++unit, ++out) {
    const char16_t c = *unit;
    if (c < 0x80) {
      *out = (c == u'\r' || c == u'\n') ? ' ' : static_cast<char>(c);
    } else {
      *out = (c == u'\u2028' || c == u'\u2029') ? ' ' : '\x80';
    }
  }
  return check;
}

}  // namespace Module1
