// Helpers of the window tests: answering modal windows from timers, and scratch files.

#include "gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

QByteArray read_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void write_bytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace gui_test
