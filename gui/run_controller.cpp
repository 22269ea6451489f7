// The run controller: refusals, the model file, the solver's child process, the wait, the
// elapsed time and the hand-over of the results file to the result window.

#include "run_controller.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QWindow>
#include <cerrno>

#include "console_window.h"
#include "form2.h"
#include "model_text.h"
#include "module1.h"
#include "solver_runner.h"

namespace {

struct Method {
  const char* program;
  const char* menu_label;     // after a run from the Run menu
  const char* toolbar_label;  // after a run from toolbar buttons 15 and 16
};

// Method 4 runs wendix from the Run menu and duomex from the toolbar.
constexpr char kMenuProgram4[] = "wendix";
constexpr Method kMethods[6] = {
    {"tabmex", "Tableau Simplex method", "Tableau Simplex method"},
    {"tabmex2", "Two Phase Tableau Simplex method", "Two Phase Tableau Simplex method"},
    {"revmex", "Revised Simplex method", "Revised Simplex method"},
    {"revmex2", "Two Phase Revised Simplex method", "Two Phase Revised Simplex method"},
    {"duomex", "Two objective Revised Simplex method", "Two Objective Revised Simplex method"},
    {"goalmex", "Weighted Goal Attainment method", "Weighted Goal Attainment method"},
};

constexpr char kCastrel[] = "Castrel";

// Tells whether a file has been created, written or replaced since the watch began: by the
// changes the kernel reports for its folder, and by its size, times and identity.
class FileWatch {
 public:
  explicit FileWatch(const QString& name) : name_(QFile::encodeName(name)) {
    before_ = stamp();
    notify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_fd_ >= 0 &&
        inotify_add_watch(notify_fd_, ".", IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) <
            0) {
      ::close(notify_fd_);
      notify_fd_ = -1;
    }
  }
  ~FileWatch() {
    if (notify_fd_ >= 0) ::close(notify_fd_);
  }
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  bool written() {
    if (reported_change()) return true;
    const Stamp after = stamp();
    return after.exists && !(after == before_);
  }

 private:
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Stamp& other) const {
      return exists == other.exists && device == other.device && inode == other.inode &&
             size == other.size && modified.tv_sec == other.modified.tv_sec &&
             modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
             changed.tv_nsec == other.changed.tv_nsec;
    }
  };

  Stamp stamp() const {
    Stamp s;
    struct stat info {};
    if (::stat(name_.constData(), &info) != 0) return s;
    s.exists = true;
    s.device = info.st_dev;
    s.inode = info.st_ino;
    s.size = info.st_size;
    s.modified = info.st_mtim;
    s.changed = info.st_ctim;
    return s;
  }

  bool reported_change() {
    if (notify_fd_ < 0) return false;
    alignas(inotify_event) char buffer[4096];
    bool seen = false;
    for (;;) {
      const ssize_t got = ::read(notify_fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name_ == event->name) seen = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return seen;
  }

  QByteArray name_;
  Stamp before_;
  int notify_fd_ = -1;
};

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

RunController::RunController(Form1* form1)
    : QObject(form1), form1_(form1), program_folder_(QCoreApplication::applicationDirPath()) {
  setObjectName("RunController");
  connect(form1_, &Form1::run_requested, this, &RunController::run_solver);
  connect(form1_, &Form1::castrel_requested, this, &RunController::start_castrel);
}

Form2* RunController::result_window() const { return form2_.data(); }

QString RunController::program_for(int method, RunRoute route) {
  if (method < 0 || method > 5) method = 0;
  if (method == 4 && route == RunRoute::run_menu) return kMenuProgram4;
  return kMethods[method].program;
}

QString RunController::label_for(int method, RunRoute route) {
  if (method < 0 || method > 5) method = 0;
  return route == RunRoute::run_menu ? kMethods[method].menu_label : kMethods[method].toolbar_label;
}

void RunController::show_error(const QString& text) {
  QMessageBox box(QMessageBox::Information, "Error", text, QMessageBox::Ok, form1_);
  box.exec();
}

bool RunController::model_is_complete() {
  // Empty means no characters at all; a box of blanks passes.
  if (form1_->box_text(0).isEmpty()) {
    show_error("Please intput the Title ");
  } else if (form1_->box_text(1).isEmpty()) {
    show_error("Please input Objective function");
  } else if (form1_->box_text(2).isEmpty()) {
    show_error("Please input Constraints ");
  } else if (form1_->objective_errors() != 0) {
    show_error("Please correct Objective function");
  } else if (form1_->constraint_errors() != 0) {
    show_error("Please correct Constraints ");
  } else {
    return true;
  }
  return false;
}

void RunController::run_solver(const QString& display_switch, RunRoute route) {
  if (running()) return;
  if (!model_is_complete()) return;

  const int method = form1_->chosen_method();
  const QString program = program_for(method, route);

  // The model file, replacing any earlier one; a file that cannot be written stops the run.
  const ModelPieces boxes{form1_->box_text(0).toStdString(), form1_->box_text(1).toStdString(),
                          form1_->box_text(2).toStdString()};
  const QByteArray model = QByteArray::fromStdString(compose_model_file(boxes));
  const QString working_folder = QDir::currentPath();
  if (!Module1::save_bytes_file(form1_, QDir(working_folder).filePath(kModelFile), model,
                                "Error")) {
    return;
  }

  FileWatch results(kResultsFile);
  QElapsedTimer clock;
  clock.start();

  const QString path = Module1::find_program(program_folder_, program);
  SolverRunner runner;
  if (path.isEmpty() ||
      !runner.start(path, {program, kModelFile, kResultsFile, display_switch}, working_folder)) {
    QMessageBox box(QMessageBox::NoIcon, Module1::kApplicationTitle, "CreateProcess Error",
                    QMessageBox::Ok, form1_);
    box.setInformativeText(
        path.isEmpty()
            ? QString("%1 was found neither in %2 nor on PATH.")
                  .arg(program, QDir::toNativeSeparators(program_folder_))
            : QString("%1: %2").arg(QDir::toNativeSeparators(path), runner.error_string()));
    box.exec();
    return;
  }

  runner_ = &runner;
  {
    ConsoleWindow console(&runner, QDir::toNativeSeparators(path), form1_);
    InputBlocker blocker(&console);
    if (route == RunRoute::run_menu) QCoreApplication::processEvents();
    // Waits without a time limit, the windows repainting meanwhile.
    QEventLoop wait;
    connect(&runner, &SolverRunner::finished, &wait, &QEventLoop::quit);
    if (runner.running()) wait.exec();
  }
  runner_ = nullptr;
  const qint64 elapsed = clock.elapsed();

  if (runner.wait_failed()) {
    QMessageBox box(QMessageBox::NoIcon, Module1::kApplicationTitle, "WaitForSingleObject Error",
                    QMessageBox::Ok, form1_);
    box.setInformativeText(runner.error_string());
    box.exec();
    return;
  }
  if (!results.written()) {
    // Whatever an earlier run left in the results file is not this run's result.
    QMessageBox box(
        QMessageBox::Warning, Module1::kApplicationTitle,
        QString("%1 wrote no new %2: there is no result to show.").arg(program, kResultsFile),
        QMessageBox::Ok, form1_);
    box.setInformativeText(QString("It ended with %1.").arg(runner.how_it_ended()));
    box.exec();
    return;
  }

  Module1::load_result_lines(QDir(working_folder).filePath(kResultsFile));
  show_results(elapsed, label_for(method, route));
}

void RunController::show_results(qint64 elapsed, const QString& label) {
  if (form2_ == nullptr) form2_ = new Form2(form1_);
  form2_->setWindowTitle("Execution Result");
  form2_->set_labels(QString("-Execution Time : %1 ms  ").arg(elapsed),
                     "-Execution Method : " + label);
  form2_->show();
  form2_->raise();
  // The text is drawn from the top left, so the bars start there too.
  form2_->hscroll1()->setValue(0);
  form2_->vscroll1()->setValue(0);
  form2_->draw_result_lines(0, 0);
  form2_->lay_out_result_window();
}

void RunController::start_castrel() {
  const QString path = Module1::find_program(program_folder_, kCastrel);
  QString failure;
  if (path.isEmpty()) {
    failure = QString("%1 was found neither in %2 nor on PATH.")
                  .arg(kCastrel, QDir::toNativeSeparators(program_folder_));
  } else if (!QProcess::startDetached(path, {}, QDir::currentPath())) {
    failure = QString("%1 could not be started.").arg(QDir::toNativeSeparators(path));
  }
  if (failure.isEmpty()) return;
  QMessageBox box(QMessageBox::Warning, Module1::kApplicationTitle,
                  QString("%1 cannot be started.").arg(kCastrel), QMessageBox::Ok, form1_);
  box.setInformativeText(failure);
  box.exec();
}

void RunController::end_run() {
  if (runner_ != nullptr) runner_->kill();
}
