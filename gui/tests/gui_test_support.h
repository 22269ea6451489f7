#pragma once
// Helpers of the window tests: answering modal windows from timers, and scratch files.

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace gui_test {

// What a message box showed before it was answered.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString informative;  // the box's further text, if any
};

// Runs `handle` on the next modal window that opens, from a timer, so a test never waits for
// a click. Handlers wait in line: each new modal window goes to the oldest one. A modal window
// that nobody answers within a few seconds is closed and counted as unanswered.
void when_modal(std::function<void(QWidget*)> handle);

// Answers the next message box with the given button and notes what it showed.
void answer_message_box(QMessageBox::StandardButton button, SeenBox* seen = nullptr);

// Answers the next file dialog: types the path and presses Enter, or presses Cancel when the
// path is empty. Its title is noted in `title`.
void answer_file_dialog(const QString& path, QString* title = nullptr);

// Makes the window active again, as a window manager does when a dialog over it has closed
// (the offscreen platform leaves no window active then); shortcuts need an active window.
bool activate(QWidget* window);

// Modal windows for which `pass_over` is true are handed to no handler and never closed for
// being open too long: a test drives them itself (a solver's console window, for instance).
void pass_over_modals(std::function<bool(QWidget*)> pass_over);

// Modal windows that were open too long and had to be closed; 0 in a sound test.
int unanswered_modals();

// Drops the handlers that still wait and returns how many there were; 0 in a sound test.
int forget_waiting();

QByteArray read_bytes(const QString& path);
void write_bytes(const QString& path, const QByteArray& bytes);

}  // namespace gui_test
