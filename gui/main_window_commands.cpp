// The main window's commands: New, Open, Save, Save As, Import, Export, Exit, drop, the input
// wizard, the graphical method, help and About.

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "about_box.h"
#include "file_routines.h"
#include "help_window.h"
#include "input_wizard.h"
#include "main_window.h"
#include "model_exchange.h"
#include "model_text.h"
#include "window_basics.h"

#ifdef ORDAMEX_PICTURE_WINDOW
#include "graphical_method.h"
#include "picture_window.h"
#include "window_placement.h"
#endif

namespace {

// The first local file of dropped data, or an empty text when the data is no list of files.
QString first_dropped_file(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

// A file type of the Import and Export dialogs and the format it stands for; a type without a
// format leaves the format to the ending of the file's name.
struct ExchangeType {
  file_routines::FileFilter filter;
  bool has_format;
  ModelFormat format;
};

// Import reads CPLEX LP and MPS, free or fixed; by the ending of the name, also a model file
// (.lpx). Fixed MPS is asked for by its file type.
const QList<ExchangeType>& import_types() {
  static const QList<ExchangeType> types{
      {{"LP and MPS Files(*.lp;*.mps)", "*.lp *.mps", ""}, false, ModelFormat::kLpx},
      {{"LP File(*.lp)", "*.lp", ""}, true, ModelFormat::kCplexLp},
      {{"MPS File(*.mps)", "*.mps", ""}, true, ModelFormat::kFreeMps},
      {{"Fixed MPS File(*.mps)", "*.mps", ""}, true, ModelFormat::kFixedMps},
      {{"All Files(*.*)", "*", ""}, false, ModelFormat::kLpx}};
  return types;
}

// Export writes CPLEX LP, free MPS or fixed MPS (as glpsol --mps reads it); a name typed
// without an ending gets the type's.
const QList<ExchangeType>& export_types() {
  static const QList<ExchangeType> types{
      {{"LP File(*.lp)", "*.lp", "lp"}, true, ModelFormat::kCplexLp},
      {{"MPS File(*.mps)", "*.mps", "mps"}, true, ModelFormat::kFreeMps},
      {{"Fixed MPS File(*.mps)", "*.mps", "mps"}, true, ModelFormat::kFixedMps}};
  return types;
}

QList<file_routines::FileFilter> filters_of(const QList<ExchangeType>& types) {
  QList<file_routines::FileFilter> filters;
  for (const ExchangeType& type : types) filters << type.filter;
  return filters;
}

// The format of a file chosen in the dialog with `types`, where type `chosen` was chosen: the
// ending of the name decides among `endings`, except that the Fixed MPS type reads an .mps file
// in its fixed columns; a name with another ending takes the chosen type's format. False when
// neither tells one.
bool chosen_format(const QString& path, const QList<ExchangeType>& types, int chosen,
                   std::initializer_list<ModelFormat> endings, ModelFormat& format) {
  const ExchangeType* type = chosen >= 0 && chosen < types.size() ? &types[chosen] : nullptr;
  ModelFormat by_name;
  if (format_from_path(QFileInfo(path).fileName().toStdString(), by_name) &&
      std::find(endings.begin(), endings.end(), by_name) != endings.end()) {
    const bool fixed =
        type != nullptr && type->has_format && type->format == ModelFormat::kFixedMps;
    format = by_name == ModelFormat::kFreeMps && fixed ? ModelFormat::kFixedMps : by_name;
    return true;
  }
  if (type == nullptr || !type->has_format) return false;
  format = type->format;
  return true;
}

// The largest file that Import reads, in bytes.
constexpr qint64 kMaxImportBytes = 16 * 1024 * 1024;

void show_message(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
                  const QString& informative, const QString& details = QString()) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
  box.setInformativeText(informative);
  box.setDetailedText(details);
  box.exec();
}

// What a conversion says it did, a paragraph each.
QStringList notes_of(const ConversionResult& result) {
  QStringList notes;
  for (const std::string& note : result.notes) notes << QString::fromStdString(note);
  return notes;
}

}  // namespace

void MainWindow::new_model() {
  if (!ask_to_save()) return;
  current_file_.clear();
  for (int index = 0; index < 3; ++index) set_box_text(index, QString());
  modified_ = false;
  set_caption(kApplicationTitle);
}

void MainWindow::open_model() {
  if (!ask_to_save()) return;
  const QString path = file_routines::open_file_dialog(this, "Open", current_file_);
  if (path.isEmpty()) return;
  open_model_file(path);
}

void MainWindow::open_model_file(const QString& path) {
  const std::optional<QString> text = file_routines::load_text_file(this, path);
  if (!text) return;
  split_model_text(*text);
  current_file_ = path;
  modified_ = false;
  set_caption(file_caption());
}

void MainWindow::split_model_text(const QString& text) {
  fill_boxes(split_model_pieces(text.toStdString()));
}

void MainWindow::fill_boxes(const ModelPieces& pieces) {
  file_routines::model_title = QString::fromStdString(pieces.title);
  file_routines::model_objective = QString::fromStdString(pieces.objective);
  file_routines::model_constraints = QString::fromStdString(pieces.constraints);
  set_box_text(0, file_routines::model_title);
  set_box_text(1, file_routines::model_objective);
  set_box_text(2, file_routines::model_constraints);
}

ModelPieces MainWindow::boxes() const {
  return {box_text(0).toStdString(), box_text(1).toStdString(), box_text(2).toStdString()};
}

bool MainWindow::write_model_file(const QString& path, const QString& title) {
  return file_routines::save_text_file(this, path,
                                       QString::fromStdString(compose_model_text(boxes())), title);
}

bool MainWindow::save_model() {
  QString path = current_file_;
  if (path.isEmpty()) {
    path = file_routines::save_file_dialog(this, "Save", current_file_);
    if (path.isEmpty()) return false;
  }
  // A file that cannot be written leaves the editor as it was.
  if (!write_model_file(path, "Save")) return false;
  current_file_ = path;
  modified_ = false;
  set_caption(file_caption());
  return true;
}

bool MainWindow::save_model_as() {
  const QString path = file_routines::save_file_dialog(this, "Save As", current_file_);
  if (path.isEmpty()) return false;
  if (!write_model_file(path, "Save As")) return false;
  current_file_ = path;
  modified_ = false;
  set_caption(file_caption());
  return true;
}

void MainWindow::import_model_file() {
  if (!ask_to_save()) return;
  const QList<ExchangeType>& types = import_types();
  int chosen = -1;
  const QString path =
      file_routines::open_file_dialog(this, "Import", current_file_, filters_of(types), &chosen);
  if (path.isEmpty()) return;
  ModelFormat from;
  if (!chosen_format(path, types, chosen,
                     {ModelFormat::kCplexLp, ModelFormat::kFreeMps, ModelFormat::kLpx}, from)) {
    show_message(this, QMessageBox::Warning, "Import",
                 "The format of the file cannot be told from its name:\n" + path,
                 "Name a CPLEX LP file .lp and an MPS file .mps, or choose its file type in the "
                 "dialog.");
    return;
  }
  const std::optional<QByteArray> bytes = file_routines::load_bytes_file(
      this, path, kMaxImportBytes, "Import",
      "File size is too big\n16 MB is the maximum size of a file to import");
  if (!bytes) return;
  const ConversionResult result =
      import_model(bytes->toStdString(), from, QFileInfo(path).completeBaseName().toStdString());
  if (!result.ok) {
    // The boxes stay as they were.
    show_message(this, QMessageBox::Warning, "Import", "The file cannot be imported:\n" + path,
                 QString::fromStdString(describe_exchange_error(from, result.error)));
    return;
  }

  // The model goes into the boxes; what the converter lists after "end" does not.
  const std::string model = result.text.substr(0, result.comment_start);
  const QString comments =
      file_routines::to_box_lines(QString::fromStdString(result.text.substr(result.comment_start)));
  const ModelPieces pieces = model_file_pieces(model);
  fill_boxes(pieces);
  // A model never saved: Save asks for a name.
  current_file_.clear();
  modified_ = true;
  set_caption(modified_caption());

  QStringList notes = notes_of(result);
  if (compose_model_text(pieces).size() + 2 > file_routines::kMaxTextFileBytes) {
    notes << "The model is larger than a model text file that Open reads (32000 bytes): import "
             "the file again to edit it later.";
  }
  if (!comments.isEmpty()) {
    notes << "The lines after \"end\", which say what the rows come from and which names were "
             "changed, are not put into the editor; they are shown under the details.";
  }
  if (!notes.isEmpty()) {
    show_message(this, QMessageBox::Information, "Import", "Imported from " + path,
                 notes.join("\n\n"), comments);
  }
}

void MainWindow::export_model_file() {
  // A model the solvers' reader refuses is not exported; the place is marked in the editor.
  const ModelPieces pieces = boxes();
  if (leading_keyword_mark(pieces.constraints)) {
    mark_model_error(2, 1, "the run writes \"s.t.\" before the constraints itself");
    show_message(this, QMessageBox::Warning, "Export", "The model cannot be exported.",
                 "constraints, line 1: the box begins with \"s.t.\", which is written before "
                 "it anyway; remove it.");
    return;
  }
  const std::string model = compose_model_file(pieces);
  ConversionResult result = export_model_text(model, ModelFormat::kCplexLp);
  if (!result.ok) {
    const BoxLine place = box_line_of(pieces, result.error.line);
    const QString message = QString::fromStdString(result.error.message);
    QString where;
    if (place.box >= 0) {
      where = QString::fromStdString(describe_box_line(place)) + ": ";
      mark_model_error(place.box, place.line, message);
    }
    show_message(this, QMessageBox::Warning, "Export", "The model cannot be exported.",
                 where + message);
    return;
  }

  const QList<ExchangeType>& types = export_types();
  int chosen = -1;
  const QString path =
      file_routines::save_file_dialog(this, "Export", current_file_, filters_of(types), &chosen);
  if (path.isEmpty()) return;
  ModelFormat to = ModelFormat::kCplexLp;
  chosen_format(path, types, chosen, {ModelFormat::kCplexLp, ModelFormat::kFreeMps}, to);
  if (to != ModelFormat::kCplexLp) result = export_model_text(model, to);
  if (!result.ok) {
    show_message(this, QMessageBox::Warning, "Export", "The model cannot be exported.",
                 QString::fromStdString(result.error.message));
    return;
  }
  if (!file_routines::save_bytes_file(this, path, QByteArray::fromStdString(result.text),
                                      "Export")) {
    return;
  }
  if (!result.notes.empty()) {
    show_message(this, QMessageBox::Information, "Export", "Exported to " + path,
                 notes_of(result).join("\n\n"));
  }
}

void MainWindow::open_picture_window() {
  const ModelPieces pieces = boxes();
  graphical_method_(this, compose_model_file(pieces), chosen_method(), [pieces](int line) {
    return QString::fromStdString(describe_box_line(box_line_of(pieces, line)));
  });
}

MainWindow::GraphicalMethod MainWindow::built_in_graphical_method() {
#ifdef ORDAMEX_PICTURE_WINDOW
  return [](QWidget* parent, const std::string& model_text, SolutionMethod method,
            std::function<QString(int line)> where) {
    // The picture window lies whole on the main window's screen.
    keep_on_screen(show_graphical_method(parent, model_text, method, std::move(where)), parent,
                   false);
  };
#else
  return [](QWidget* parent, const std::string&, SolutionMethod, std::function<QString(int line)>) {
    show_message(parent, QMessageBox::Information, "Graphical Method",
                 "The picture window of the graphical method is not part of this build of "
                 "Ordamex.",
                 QString());
  };
#endif
}

void MainWindow::exit_program() { close(); }

bool MainWindow::ask_to_save() {
  if (!modified_) return true;
  QMessageBox box(QMessageBox::Warning, kApplicationTitle,
                  "The model has been changed.\nDo you want to save your changes?",
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return save_model();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!ask_to_save()) {
    event->ignore();
    return;
  }
  // The windows this one owns (help, results) close with it.
  for (QWidget* window : findChildren<QWidget*>()) {
    if (window->isWindow() && window->isVisible()) window->close();
  }
  event->accept();
}

void MainWindow::open_dropped_file(const QMimeData* data) {
  const QString path = first_dropped_file(data);
  if (path.isEmpty()) return;
  // Opened once the drop is over, so the program that the file came from is not kept waiting
  // while the question about unsaved changes is open.
  QMetaObject::invokeMethod(
      this,
      [this, path] {
        if (ask_to_save()) open_model_file(path);
      },
      Qt::QueuedConnection);
}

bool MainWindow::is_menu_shortcut(const QEvent* event) const {
  const auto* key = static_cast<const QKeyEvent*>(event);
  const QKeySequence pressed(key->keyCombination());
  for (const QAction* action : shortcut_actions_) {
    if (action->shortcut() == pressed) return true;
  }
  return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_) {
    if (event->type() == QEvent::Resize && toolbar_ != nullptr) lay_out_controls();
    return QMainWindow::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::ToolTip:
      // The reasons of the marks in the boxes.
      for (int box = 1; box <= 2; ++box) {
        if (watched == text_box(box)->viewport()) {
          auto* help = static_cast<QHelpEvent*>(event);
          show_mark_tip(box, help->pos(), help->globalPos());
          return true;
        }
      }
      break;
    case QEvent::ShortcutOverride:
      // The menu's shortcuts come before the boxes' own keys (Ctrl+X, Ctrl+A).
      if (is_menu_shortcut(event)) {
        event->ignore();
        return true;
      }
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // The boxes take files only and never insert dropped text.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (first_dropped_file(drag->mimeData()).isEmpty()) {
        drag->ignore();
      } else {
        drag->acceptProposedAction();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      drop->acceptProposedAction();
      open_dropped_file(drop->mimeData());
      return true;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::open_input_wizard() {
  file_routines::model_title = box_text(0);
  file_routines::model_objective = box_text(1);
  file_routines::model_constraints = box_text(2);
  {
    InputWizard wizard(this);
    wizard.exec();
  }
  if (file_routines::model_title.isEmpty() || file_routines::model_objective.isEmpty() ||
      file_routines::model_constraints.isEmpty()) {
    return;
  }
  set_box_text(0, file_routines::model_title);
  set_box_text(1, file_routines::model_objective);
  set_box_text(2, file_routines::model_constraints);
}

void MainWindow::show_help() {
  // Opened from a modal window, the help window belongs to it, so it can be read there too.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = this;
  if (!QFileInfo(help_file_).isFile()) {
    QMessageBox box(QMessageBox::Information, "Help",
                    "The help file cannot be found:\n" + help_file_, QMessageBox::Ok, owner);
    box.exec();
    return;
  }
  if (help_window_ == nullptr || help_window_->parentWidget() != owner) {
    delete help_window_;
    help_window_ = new HelpWindow(owner);
  }
  help_window_->show_file(help_file_);
}

void MainWindow::show_about_box() {
  AboutBox about(help_file_, this);
  about.exec();
}
