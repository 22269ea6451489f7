#pragma once
// Helpers of the window tests: answering modal windows from timers, finding the controls of the
// main window, scratch files and the fixtures of the build.

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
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

// At the end of a test: drops the handlers that still wait and says what went wrong with the
// modal windows since unanswered_modals() was `unanswered_before`; empty in a sound test.
QString modal_trouble(int unanswered_before);

QByteArray read_bytes(const QString& path);
void write_bytes(const QString& path, const QByteArray& bytes);

// The lines of a file's bytes without their line ends (CR LF or LF), as the result window
// holds them after its two empty lines.
QList<QByteArray> lines_of(const QByteArray& bytes);

// The folder of the shipped programs and the help file, and a sample model of examples/.
QString program_folder();
QString help_file();
QString example(const QString& name);

// The controls of the main window `window`, by their object names.
QLineEdit* title_box(const QWidget* window);
QPlainTextEdit* text_box(const QWidget* window, int index);  // 1 or 2
QToolButton* tool_button(const QWidget* window, const char* key);
QAction* action(const QWidget* window, const char* name);
// Triggers the menu item `source` (a name beginning with "m_") or clicks the toolbar button of
// that key, as a user would.
void trigger(const QWidget* window, const QString& source);

}  // namespace gui_test
