// The main window's commands: New, Open, Save, Save As, Exit, drop, the input wizard, help and
// About.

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

#include "about_box.h"
#include "file_routines.h"
#include "help_window.h"
#include "input_wizard.h"
#include "main_window.h"
#include "model_text.h"
#include "window_basics.h"

namespace {

// The first local file of dropped data, or an empty text when the data is no list of files.
QString first_dropped_file(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

void MainWindow::m_new_click() {
  if (!ask_to_save()) return;
  current_file_.clear();
  for (int index = 0; index < 3; ++index) set_box_text(index, QString());
  modified_ = false;
  set_caption(kApplicationTitle);
}

void MainWindow::m_open_click() {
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
  const ModelPieces pieces = split_model_pieces(text.toStdString());
  file_routines::model_title = QString::fromStdString(pieces.title);
  file_routines::model_objective = QString::fromStdString(pieces.objective);
  file_routines::model_constraints = QString::fromStdString(pieces.constraints);
  set_box_text(0, file_routines::model_title);
  set_box_text(1, file_routines::model_objective);
  set_box_text(2, file_routines::model_constraints);
}

bool MainWindow::save_model(const QString& path, const QString& title) {
  const ModelPieces boxes{box_text(0).toStdString(), box_text(1).toStdString(),
                          box_text(2).toStdString()};
  return file_routines::save_text_file(this, path,
                                       QString::fromStdString(compose_model_text(boxes)), title);
}

bool MainWindow::m_owsave_click() {
  QString path = current_file_;
  if (path.isEmpty()) {
    path = file_routines::save_file_dialog(this, "Save", current_file_);
    if (path.isEmpty()) return false;
  }
  // A file that cannot be written leaves the editor as it was.
  if (!save_model(path, "Save")) return false;
  current_file_ = path;
  modified_ = false;
  set_caption(file_caption());
  return true;
}

bool MainWindow::m_save_click() {
  const QString path = file_routines::save_file_dialog(this, "Save As", current_file_);
  if (path.isEmpty()) return false;
  if (!save_model(path, "Save As")) return false;
  current_file_ = path;
  modified_ = false;
  set_caption(file_caption());
  return true;
}

void MainWindow::m_end_click() { close(); }

bool MainWindow::ask_to_save() {
  if (!modified_) return true;
  QMessageBox box(QMessageBox::Warning, kApplicationTitle,
                  "The model has been changed.\nDo you want to save your changes?",
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return m_owsave_click();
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

void MainWindow::text1_drop(const QMimeData* data) {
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
    if (event->type() == QEvent::Resize && toolbar1_ != nullptr) lay_out_controls();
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
      text1_drop(drop->mimeData());
      return true;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::m_input_click() {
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

void MainWindow::m_how_click() { show_help(); }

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

void MainWindow::m_about_click() {
  AboutBox about(help_file_, this);
  about.exec();
}
