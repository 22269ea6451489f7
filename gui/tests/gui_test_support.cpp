// Helpers of the window tests: answering modal windows from timers, finding the controls of the
// main window, scratch files and the fixtures of the build.

#include "gui_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>

namespace gui_test {

namespace {

// One timer answers every modal window in turn: each new modal window goes to the oldest
// handler that waits.
struct ModalDriver {
  QTimer timer;
  std::deque<std::function<void(QWidget*)>> waiting;
  QList<QPointer<QWidget>> answered;
  QElapsedTimer since_progress;
  std::function<bool(QWidget*)> pass_over;
  int unanswered = 0;

  ModalDriver() {
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
    timer.setInterval(10);
  }

  void tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && pass_over && pass_over(modal)) {
      // Not ours to answer; the time without progress starts once it has gone.
      since_progress.restart();
      return;
    }
    const bool fresh = modal != nullptr && modal->isVisible() && !answered.contains(modal);
    if (fresh && !waiting.empty()) {
      answered.append(modal);
      std::function<void(QWidget*)> handle = std::move(waiting.front());
      waiting.pop_front();
      since_progress.restart();
      // From a timer of its own, so this one goes on answering while the handler waits in a
      // modal window that it opened.
      QTimer::singleShot(0, modal, [handle, modal] { handle(modal); });
      return;
    }
    if (since_progress.elapsed() < 5000) return;
    // Nothing has moved for a while: close what is open, so the test goes on and fails.
    since_progress.restart();
    waiting.clear();
    if (modal != nullptr) {
      ++unanswered;
      modal->close();
    }
  }
};

ModalDriver& driver() {
  static ModalDriver* the_driver = new ModalDriver;
  return *the_driver;
}

void give_up(QWidget* modal) {
  ++driver().unanswered;
  modal->close();
}

}  // namespace

void when_modal(std::function<void(QWidget*)> handle) {
  ModalDriver& d = driver();
  d.waiting.push_back(std::move(handle));
  d.since_progress.restart();
  if (!d.timer.isActive()) d.timer.start();
}

void answer_message_box(QMessageBox::StandardButton button, SeenBox* seen) {
  when_modal([button, seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      give_up(modal);
      return;
    }
    if (seen != nullptr)
      *seen = SeenBox{box->windowTitle(), box->text(), box->icon(), box->informativeText()};
    QAbstractButton* answer = box->button(button);
    if (answer == nullptr) {
      give_up(box);
      return;
    }
    QTest::mouseClick(answer, Qt::LeftButton);
  });
}

void answer_file_dialog(const QString& path, QString* title) {
  when_modal([path, title](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      give_up(modal);
      return;
    }
    if (title != nullptr) *title = dialog->windowTitle();
    if (path.isEmpty()) {
      auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
      return;
    }
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
}

bool activate(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

void pass_over_modals(std::function<bool(QWidget*)> pass_over) {
  driver().pass_over = std::move(pass_over);
}

int unanswered_modals() { return driver().unanswered; }

int forget_waiting() {
  const int count = static_cast<int>(driver().waiting.size());
  driver().waiting.clear();
  return count;
}

QString modal_trouble(int unanswered_before) {
  const int left_waiting = forget_waiting();
  const int unanswered = unanswered_modals() - unanswered_before;
  if (left_waiting == 0 && unanswered == 0) return {};
  return QString("%1 modal windows unanswered, %2 handlers left waiting")
      .arg(unanswered)
      .arg(left_waiting);
}

QByteArray read_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void write_bytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QList<QByteArray> lines_of(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return lines;
}

QString program_folder() { return QString(ORDAMEX_PROGRAM_DIR); }
QString help_file() { return QDir(program_folder()).filePath("Lp.html"); }
QString example(const QString& name) { return QDir(ORDAMEX_EXAMPLES_DIR).filePath(name); }

QLineEdit* title_box(const QWidget* window) { return window->findChild<QLineEdit*>("Text1(0)"); }

QPlainTextEdit* text_box(const QWidget* window, int index) {
  return window->findChild<QPlainTextEdit*>(QString("Text1(%1)").arg(index));
}

QToolButton* tool_button(const QWidget* window, const char* key) {
  return window->findChild<QToolButton*>(key);
}

QAction* action(const QWidget* window, const char* name) {
  return window->findChild<QAction*>(name);
}

void trigger(const QWidget* window, const QString& source) {
  if (source.startsWith("m_")) {
    action(window, qPrintable(source))->trigger();
  } else {
    QTest::mouseClick(tool_button(window, qPrintable(source)), Qt::LeftButton);
  }
}

}  // namespace gui_test
