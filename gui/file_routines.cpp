// Shared routines and state of the window program: the file dialogs, model text files, the
// transfer texts between the editor and the input wizard, and the result lines.

#include "file_routines.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>

#include "file_replace.h"
#include "model_text.h"

namespace file_routines {

QString model_title;
QString model_objective;
QString model_constraints;

QList<QByteArray> result_lines{QByteArray(), QByteArray(), QByteArray()};
int result_count = 2;
quint64 result_lines_serial = 0;

namespace {
// The folder of the file last chosen in a file dialog.
QString last_dialog_folder;
}  // namespace

namespace {

void refuse_too_big(QWidget* owner, const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::Information, title, message, QMessageBox::Ok, owner);
  box.exec();
}

void show_file_error(QWidget* owner, const QString& title, const QString& what, const QString& path,
                     const QString& reason) {
  QMessageBox box(QMessageBox::Warning, title, what + "\n" + path + "\n" + reason, QMessageBox::Ok,
                  owner);
  box.exec();
}

}  // namespace

QString dialog_folder(const QString& current_file) {
  if (!current_file.isEmpty()) {
    const QFileInfo file(current_file);
    if (file.absoluteDir().exists()) return file.absolutePath();
  }
  if (!last_dialog_folder.isEmpty() && QDir(last_dialog_folder).exists()) {
    return last_dialog_folder;
  }
  return QDir::homePath();
}

namespace {

QString run_file_dialog(QWidget* owner, const QString& title, const QString& current_file,
                        QFileDialog::AcceptMode mode, const QList<FileFilter>& filters,
                        int* chosen_filter) {
  QFileDialog dialog(owner, title, dialog_folder(current_file));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(mode);
  // An open dialog takes an existing file; a save dialog asks before it replaces one.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // The text before the last bracket is what the dialog shows; the bracket holds the patterns.
  QStringList names;
  for (const FileFilter& filter : filters) names << filter.caption + " (" + filter.patterns + ")";
  dialog.setNameFilters(names);
  // The chosen filter, whether the dialog names it in full or by what it shows.
  auto chosen_index = [&dialog, &names, &filters]() -> int {
    const QString name = dialog.selectedNameFilter();
    for (int i = 0; i < static_cast<int>(filters.size()); ++i) {
      if (name == names[i] || name == filters[i].caption) return i;
    }
    return -1;
  };
  if (!names.isEmpty()) dialog.selectNameFilter(names.first());
  if (mode == QFileDialog::AcceptSave) {
    auto follow_filter = [&dialog, &filters, chosen_index] {
      const int index = chosen_index();
      dialog.setDefaultSuffix(index >= 0 ? filters[index].suffix : QString());
    };
    follow_filter();
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow_filter);
  }
  dialog.setViewMode(QFileDialog::Detail);
  // The size and date columns as wide as what they show ("596 bytes" whole), the name column
  // as wide as set, and the dialog wide enough for them.
  int other_columns = 340;
  if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = files->header();
    header->setMinimumSectionSize(60);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->resizeSection(0, kDialogNameColumn);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The type column only repeats the ending of the name; without it the others fit on a
    // small screen.
    constexpr int kTypeColumn = 2;
    if (header->count() > kTypeColumn) header->hideSection(kTypeColumn);
    const QFontMetrics metrics(files->font());
    other_columns = metrics.horizontalAdvance("  999.9 KiB  ") +
                    metrics.horizontalAdvance("  12/31/2026 11:59 PM  ") + 80;
    // Once the columns have their widths, the dialog grows, within its screen, until the view
    // holds them all.
    QObject::connect(header, &QHeaderView::sectionResized, &dialog, [&dialog, files, header] {
      const int missing = header->length() - files->viewport()->width();
      if (missing <= 0) return;
      int room = dialog.width() + missing;
      if (const QScreen* screen = dialog.screen()) {
        room = std::min(room, screen->availableGeometry().width() - 40);
      }
      if (room > dialog.width()) dialog.resize(room, dialog.height());
    });
  }
  dialog.resize(std::max(dialog.sizeHint().width(), kDialogNameColumn + other_columns),
                std::max(dialog.sizeHint().height(), 420));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  last_dialog_folder = QFileInfo(chosen.first()).absolutePath();
  if (chosen_filter != nullptr) *chosen_filter = chosen_index();
  return chosen.first();
}

}  // namespace

const QList<FileFilter>& model_text_filters() {
  static const QList<FileFilter> filters{{"All Files(*.*)", "*", ""},
                                         {"Text File(*.txt)", "*.txt", ""}};
  return filters;
}

QString open_file_dialog(QWidget* owner, const QString& title, const QString& current_file,
                         const QList<FileFilter>& filters, int* chosen_filter) {
  return run_file_dialog(owner, title, current_file, QFileDialog::AcceptOpen, filters,
                         chosen_filter);
}

QString save_file_dialog(QWidget* owner, const QString& title, const QString& current_file,
                         const QList<FileFilter>& filters, int* chosen_filter) {
  return run_file_dialog(owner, title, current_file, QFileDialog::AcceptSave, filters,
                         chosen_filter);
}

std::optional<QByteArray> load_bytes_file(QWidget* owner, const QString& path, qint64 limit,
                                          const QString& title, const QString& too_big) {
  const QFileInfo info(path);
  if (info.exists() && info.isFile() && info.size() > limit) {
    refuse_too_big(owner, title, too_big);
    return std::nullopt;
  }
  if (!info.exists()) {
    show_file_error(owner, title, "The file cannot be opened:", path, "It does not exist.");
    return std::nullopt;
  }
  if (!info.isFile()) {
    show_file_error(owner, title, "The file cannot be opened:", path, "It is not a file.");
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    show_file_error(owner, title, "The file cannot be opened:", path, file.errorString());
    return std::nullopt;
  }
  // Read one byte beyond the limit, so a file that grew after the size test is refused too.
  const QByteArray bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError) {
    show_file_error(owner, title, "The file cannot be read:", path, file.errorString());
    return std::nullopt;
  }
  if (bytes.size() > limit) {
    refuse_too_big(owner, title, too_big);
    return std::nullopt;
  }
  return bytes;
}

std::optional<QString> load_text_file(QWidget* owner, const QString& path) {
  if (path.isEmpty()) return QString();
  const std::optional<QByteArray> bytes =
      load_bytes_file(owner, path, kMaxTextFileBytes, "Open",
                      "File size is too big\n32000Byte(32K) is maximum size");
  if (!bytes) return std::nullopt;
  return QString::fromStdString(join_lines_crlf(bytes->toStdString()));
}

bool save_text_file(QWidget* owner, const QString& path, const QString& text,
                    const QString& title) {
  return save_bytes_file(owner, path, (text + kLineEnd).toUtf8(), title);
}

bool save_bytes_file(QWidget* owner, const QString& path, const QByteArray& bytes,
                     const QString& title) {
  // Qt's QSaveFile (6.4) renames its new file over the old one even when the
  // buffered write failed at commit on a full disk, and replaces a device node
  // by a plain file: replace_file checks every write and refuses what is no
  // regular file.
  const std::string failure = replace_file(QFile::encodeName(path).toStdString(),
                                           std::string(bytes.constData(), bytes.size()));
  if (!failure.empty()) {
    show_file_error(owner, title, "The file cannot be written:", path,
                    QString::fromLocal8Bit(failure.c_str()));
    return false;
  }
  return true;
}

bool load_result_lines(const QString& path, qint64 most_bytes) {
  result_lines = {QByteArray(), QByteArray()};
  ++result_lines_serial;
  QFile file(path);
  QByteArray bytes;
  bool whole = true;
  if (file.open(QIODevice::ReadOnly)) {
    // One byte beyond the limit tells a file that is larger.
    bytes = file.size() <= most_bytes ? file.readAll() : file.read(most_bytes + 1);
    if (bytes.size() > most_bytes) {
      whole = false;
      bytes.truncate(most_bytes);
      const qsizetype last_end = std::max(bytes.lastIndexOf('\r'), bytes.lastIndexOf('\n'));
      if (last_end >= 0) bytes.truncate(last_end + 1);
    }
  }
  const char* const data = bytes.constData();
  const qsizetype size = bytes.size();
  qsizetype start = 0;
  while (start < size) {
    qsizetype end = start;
    while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
    result_lines.append(QByteArray(data + start, end - start));
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    start = end + 1;
  }
  if (result_lines.size() == 2) result_lines.append(QByteArray());
  result_count = static_cast<int>(result_lines.size()) - 1;
  return whole;
}

QString find_program(const QString& folder, const QString& name) {
  if (name.isEmpty() || name.contains('/')) return {};
  if (!folder.isEmpty()) {
    const QFileInfo beside(QDir(folder).filePath(name));
    if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
  }
  return QStandardPaths::findExecutable(name);
}

QString to_box_lines(const QString& text) {
  QString lines = text;
  lines.replace("\r\n", "\n");
  lines.replace('\r', '\n');
  return lines;
}

QString to_crlf_lines(const QString& text) {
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

}  // namespace file_routines
