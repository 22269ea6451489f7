#pragma once
// The console window of a running solver: shows what the solver writes to its terminal and
// sends each line the user types there. It opens as soon as the solver writes or after half a
// second, is modal while open, keeps the keyboard on its input line, and closes when the solver
// ends.

#include <QPointer>
#include <QStringDecoder>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QWindow;
class SolverRunner;

class ConsoleWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of `owner`'s, captioned with the solver's path, for the solver that `runner` has
  // just started. It stays hidden until the solver writes or kOpenAfterMs have passed.
  ConsoleWindow(SolverRunner* runner, const QString& caption, QWidget* owner);

  // What the console shows, one line per line of the terminal.
  QString text() const;

  // Once, before the first line of the solver's that holds `marker`, the console shows `note`:
  // what the question there asks for.
  void explain_question(const QString& marker, const QString& note);
  QLineEdit* input_line() const { return input_; }

  static constexpr int kOpenAfterMs = 500;
  // A waiting line goes this long after the solver last wrote, once it has written after the
  // echo of the line before; or kNextLineAfterMs after that line when it writes nothing more.
  static constexpr int kQuietMs = 60;
  static constexpr int kNextLineAfterMs = 1500;
  // Lines kept in the window; older ones scroll away.
  static constexpr int kMaxLines = 10000;

 public slots:
  // Enter in the input line: sends the line and a line end to the solver. Text of several
  // lines (pasted) goes one line at a time, each once the solver has taken the one before and
  // written again (its next question), so every answer is echoed after its question; a line
  // end at the end of the text is no line of its own.
  void send_line();
  // Ctrl+D in the input line: sends what has been typed as a line, then the end of input
  // (after the lines still waiting to be sent).
  void send_end_of_input();

 protected:
  // Closed by the user while the solver runs, the console hangs up the solver's terminal.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void open_console();
  void show_output(const QByteArray& bytes);
  void solver_ended();
  void insert_question_note();
  // Sends the first waiting line, or the end of input when it was asked for after them.
  void send_next_line();
  // What the solver wrote while lines wait: its echo of the line sent, then its next question.
  void watch_for_next_question(const QByteArray& bytes);
  // Brings the keyboard back to the input line when another window of the program took it
  // while the solver runs.
  void keep_focus(QWindow* focus_window);

  QPointer<SolverRunner> runner_;
  QPlainTextEdit* screen_ = nullptr;
  QLineEdit* input_ = nullptr;
  QTimer* open_timer_ = nullptr;
  QTimer* next_line_timer_ = nullptr;
  QStringList waiting_lines_;     // typed or pasted lines not yet sent
  bool end_after_lines_ = false;  // the end of input goes once they have been sent
  bool line_pending_ = false;     // a line was sent and the solver has not asked again
  bool echo_seen_ = false;        // the terminal's echo of that line has come
  QStringDecoder decoder_{QStringDecoder::Utf8};
  bool carriage_return_ = false;  // a CR that may be followed by LF
  bool solver_running_ = true;
  QString question_marker_;
  QString question_note_;
};
