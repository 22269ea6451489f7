// The run controller: refusals, the model file, the solver's child process, the wait, the
// elapsed time and the hand-over of the results file to the result window.

#include "run_controller.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <csignal>

#include "console_window.h"
#include "file_routines.h"
#include "main_window.h"
#include "model_reader.h"
#include "model_text.h"
#include "result_window.h"
#include "solver_runner.h"
#include "window_basics.h"

namespace {

// While a solver runs, the windows take no input except its console window; they go on
// repainting.
class InputBlocker : public QObject {
 public:
  explicit InputBlocker(QWidget* console) : console_(console) { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!is_input(event->type())) return false;
    if (event->type() == QEvent::Shortcut) return true;
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
      if (in_console(widget)) return false;
    } else if (auto* window = qobject_cast<QWindow*>(watched)) {
      // Windows hand their input on to their widgets, which are judged one by one; a
      // shortcut with no widget to go to stops here.
      if (event->type() != QEvent::ShortcutOverride) return false;
      if (console_ != nullptr && console_->windowHandle() == window) return false;
    } else {
      return false;
    }
    // A shortcut taken by the focus widget is not triggered; a close is refused.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
    } else {
      event->ignore();
    }
    return true;
  }

 private:
  static bool is_input(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::InputMethod:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::Close:
        return true;
      default:
        return false;
    }
  }

  bool in_console(const QWidget* widget) const {
    for (; widget != nullptr; widget = widget->parentWidget()) {
      if (widget == console_) return true;
    }
    return false;
  }

  QPointer<QWidget> console_;
};

}  // namespace

RunController::RunController(MainWindow* main_window)
    : QObject(main_window),
      main_window_(main_window),
      program_folder_(QCoreApplication::applicationDirPath()) {
  setObjectName("RunController");
  connect(main_window_, &MainWindow::run_requested, this, &RunController::run_solver);
  connect(main_window_, &MainWindow::program_start_requested, this, &RunController::start_program);
}

ResultWindow* RunController::result_window() const { return result_window_.data(); }

void RunController::show_error(const QString& text, const QString& place) {
  QMessageBox box(QMessageBox::Information, "Error", text, QMessageBox::Ok, main_window_);
  box.setInformativeText(place);
  box.exec();
}

bool RunController::model_is_complete(const RunRequest& request) {
  // Empty means no characters at all; a box of blanks passes.
  if (request.title.isEmpty()) {
    show_error("Please intput the Title ");
  } else if (request.objective.isEmpty()) {
    show_error("Please input Objective function");
  } else if (request.constraints.isEmpty()) {
    show_error("Please input Constraints ");
  } else if (request.objective_errors != 0) {
    show_error("Please correct Objective function", request.objective_note);
  } else if (request.constraint_errors != 0) {
    show_error("Please correct Constraints ", request.constraint_note);
  } else {
    return true;
  }
  return false;
}

void RunController::report_start_failure(const QString& program, const QString& standard_text,
                                         const QString& reason) {
  const OutsideProgram* outside = outside_program(program.toStdString());
  QMessageBox box(
      outside != nullptr ? QMessageBox::Warning : QMessageBox::NoIcon, kApplicationTitle,
      outside != nullptr ? QString("%1 cannot be started.").arg(program) : standard_text,
      QMessageBox::Ok, main_window_);
  box.setInformativeText(outside != nullptr ? reason + "\n\n" + outside->advice : reason);
  // Wide enough for the folder the program was looked for in, within the screen.
  const QFontMetrics metrics(box.font());
  int widest = 0;
  for (const QString& line : box.informativeText().split('\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  int room = 900;
  if (QScreen* screen = main_window_->screen()) room = screen->availableGeometry().width() * 3 / 4;
  box.setStyleSheet(QString("QLabel#qt_msgbox_informativelabel { min-width: %1px; }")
                        .arg(std::clamp(widest, 360, room)));
  box.exec();
}

QString RunController::locate_model_error(const RunRequest& request, const QByteArray& model) {
  // The solvers' own reader tells where the model file breaks the grammar; the solver refused
  // the model when its results file holds that very message.
  LpModel parsed;
  ModelError error;
  if (read_model_text(model.toStdString(), parsed, error) != ModelRead::kBad) return {};
  const QByteArray message = QByteArray::fromStdString(describe_model_error(error));
  const qsizetype at = file_routines::result_lines.indexOf(message);
  if (at < 0) return {};
  const ModelPieces boxes{request.title.toStdString(), request.objective.toStdString(),
                          request.constraints.toStdString()};
  const BoxLine place = box_line_of(boxes, error.line);
  if (place.box < 0) return {};
  main_window_->mark_model_error(place.box, place.line, QString::fromStdString(error.message));
  // The solver's message names the line of the model file the run composed; shown, it names
  // the line of the box as the note above it does.
  const QString where = QString::fromStdString(describe_box_line(place));
  file_routines::result_lines[at] = QString("Error in %1 (line %2 of the model file): %3")
                                        .arg(where)
                                        .arg(error.line)
                                        .arg(QString::fromStdString(error.message))
                                        .toUtf8();
  return where;
}

void RunController::run_solver(const RunRequest& request) {
  if (running()) return;
  if (!model_is_complete(request)) return;

  const Method& method = method_of(request);
  const QString program = program_for(method, request.route);

  // The model file, replacing any earlier one; a file that cannot be written stops the run.
  const ModelPieces boxes{request.title.toStdString(), request.objective.toStdString(),
                          request.constraints.toStdString()};
  const QByteArray model = QByteArray::fromStdString(compose_model_file(boxes));
  // Every run works in a folder of its own, readable by its owner only and removed afterwards:
  // two windows never mix their files, nothing is left in the user's folders, and no name in a
  // shared folder can lead the files elsewhere.
  QTemporaryDir run_folder(QDir(QDir::tempPath()).filePath("ordamex-run-XXXXXX"));
  if (!run_folder.isValid()) {
    QMessageBox box(QMessageBox::Warning, "Error",
                    "A folder for the run cannot be made in " +
                        QDir::toNativeSeparators(QDir::tempPath()) + ":\n" +
                        run_folder.errorString(),
                    QMessageBox::Ok, main_window_);
    box.exec();
    return;
  }
  const QString working_folder = run_folder.path();
  if (!file_routines::save_bytes_file(main_window_, QDir(working_folder).filePath(kModelFile),
                                      model, "Error")) {
    return;
  }
  const QString results_path = QDir(working_folder).filePath(kResultsFile);
  QElapsedTimer clock;
  clock.start();

  const QString path = file_routines::find_program(program_folder_, program);
  SolverRunner runner;
  if (path.isEmpty() ||
      !runner.start(path, {program, kModelFile, kResultsFile, display_argument(request.display)},
                    working_folder)) {
    report_start_failure(
        program, "CreateProcess Error",
        path.isEmpty()
            ? QString("%1 was found neither in %2 nor on PATH.")
                  .arg(program, QDir::toNativeSeparators(program_folder_))
            : QString("%1: %2").arg(QDir::toNativeSeparators(path), runner.error_string()));
    return;
  }

  runner_ = &runner;
  {
    ConsoleWindow console(&runner, QDir::toNativeSeparators(path), main_window_);
    if (method.question_marker != nullptr) {
      console.explain_question(method.question_marker, method.question_note);
    }
    InputBlocker blocker(&console);
    if (request.route == RunRoute::kRunMenu) QCoreApplication::processEvents();
    // Waits without a time limit, the windows repainting meanwhile.
    QEventLoop wait;
    connect(&runner, &SolverRunner::finished, &wait, &QEventLoop::quit);
    if (runner.running()) wait.exec();
  }
  runner_ = nullptr;
  const qint64 elapsed = clock.elapsed();

  if (runner.wait_failed()) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, "WaitForSingleObject Error",
                    QMessageBox::Ok, main_window_);
    box.setInformativeText(runner.error_string());
    box.exec();
    return;
  }
  const bool ended_early = runner.ended_early();
  if (!QFileInfo::exists(results_path)) {
    // Whatever an earlier run left in the results file is not this run's result.
    QMessageBox box(
        QMessageBox::Warning, kApplicationTitle,
        ended_early
            ? QString("%1 was ended before it finished: there is no result "
                      "to show.")
                  .arg(program)
            : QString("%1 wrote no new %2: there is no result to show.").arg(program, kResultsFile),
        QMessageBox::Ok, main_window_);
    box.setInformativeText(QString("It ended with %1.").arg(runner.how_it_ended()));
    box.exec();
    return;
  }

  const bool whole = file_routines::load_result_lines(results_path);
  QString note;
  if (ended_early) {
    note = "The run was ended before it finished: the report below is cut off.";
  } else if (const QString place = locate_model_error(request, model); !place.isEmpty()) {
    note = "The model was refused at " + place + " (marked in the editor).";
  }
  if (!whole) {
    const QString cut = QString("The report is %1 MB, more than the window holds: its first %2 MB "
                                "are shown, the rest is not kept.")
                            .arg(QFileInfo(results_path).size() >> 20)
                            .arg(file_routines::kMostResultBytes >> 20);
    note = note.isEmpty() ? cut : note + " " + cut;
  }
  show_results(request, elapsed, note);
}

void RunController::show_results(const RunRequest& request, qint64 elapsed, const QString& note) {
  const bool fresh = result_window_ == nullptr;
  if (fresh) {
    result_window_ = new ResultWindow(main_window_);
    connect(result_window_, &ResultWindow::closing, this,
            [this](const QRect& place) { result_place_ = place; });
  }
  const Method& method = method_of(request);
  result_window_->setWindowTitle("Execution Result");
  result_window_->set_labels(QString("-Execution Time : %1 ms  ").arg(elapsed) +
                                 (method.dialogue ? "(including the dialogue)" : ""),
                             QString("-Execution Method : ") + label_for(method, request.route));
  result_window_->set_note(note);
  // A text looked for in the last report is no question to the new one.
  result_window_->forget_find();
  result_window_->set_model_file(request.model_file);
  if (fresh) {
    // Beside the main window the first time, later where the user left the last one.
    if (result_place_.isNull()) {
      result_window_->place_beside(main_window_);
    } else {
      result_window_->setGeometry(result_place_);
    }
  }
  result_window_->show();
  result_window_->raise();
  // The text is drawn from the top left, so the bars start there too.
  result_window_->horizontal_bar()->setValue(0);
  result_window_->vertical_bar()->setValue(0);
  result_window_->draw_result_lines(0, 0);
  result_window_->lay_out_result_window();
}

namespace {

// The time the system started process `pid` (field 22 of /proc/PID/stat), or empty when there
// is no such process or it has ended and waits to be reaped.
QByteArray process_start_time(qint64 pid) {
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = stat.readAll();
  // The fields after the name in brackets, which may itself hold blanks and brackets.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 1).simplified().split(' ');
  if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return {};
  return fields[19];
}

}  // namespace

QStringList RunController::beside_arguments() const {
  QStringList arguments;
  for (const std::string& name : objective_row_names(main_window_->box_text(1).toStdString())) {
    arguments << "--criterion" << QString::fromStdString(name);
  }
  const QRect frame = main_window_->frameGeometry();
  arguments << "--beside"
            << QString("%1,%2,%3,%4")
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height());
  // The menus and the toolbar, whose method and run buttons stay in sight.
  int clear_bottom = main_window_->geometry().top();
  if (const auto* toolbar = main_window_->findChild<QWidget*>("Toolbar1")) {
    clear_bottom = toolbar->mapToGlobal(QPoint(0, toolbar->height())).y();
  }
  arguments << "--clear-top" << QString::number(std::max(0, clear_bottom - frame.top()));
  return arguments;
}

void RunController::start_program(const QString& name) {
  const auto started = started_programs_.constFind(name);
  if (started != started_programs_.constEnd() && !started->started.isEmpty() &&
      process_start_time(started->pid) == started->started) {
    ::kill(static_cast<pid_t>(started->pid), SIGUSR1);
    return;
  }
  started_programs_.remove(name);
  const QString path = file_routines::find_program(program_folder_, name);
  QString failure;
  qint64 pid = 0;
  if (path.isEmpty()) {
    failure = QString("%1 was found neither in %2 nor on PATH.")
                  .arg(name, QDir::toNativeSeparators(program_folder_));
  } else if (!QProcess::startDetached(path, beside_arguments(), QDir::currentPath(), &pid)) {
    failure = QString("%1 could not be started.").arg(QDir::toNativeSeparators(path));
  }
  if (!failure.isEmpty()) {
    report_start_failure(name, QString("%1 cannot be started.").arg(name), failure);
    return;
  }
  started_programs_.insert(name, {pid, process_start_time(pid)});
}

void RunController::end_run() {
  if (runner_ != nullptr) runner_->kill();
}
