// The console window of a running solver.

#include "console_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "solver_runner.h"
#include "window_placement.h"

// Shows a running solver's output much as a terminal would and feeds it typed answers. Output from
// the runner reaches show_output, which applies carriage returns and backspaces at the end of the
// screen and opens the window. Answers go through send_line into a queue, and send_next_line
// passes them on one at a time: the next one leaves when output after the echo has been followed
// by a pause, or when the wait set at sending runs out. solver_ended drops the queue and hides the
// window.
ConsoleWindow::ConsoleWindow(SolverRunner* runner, const QString& caption, QWidget* owner)
    : QWidget(owner, Qt::Window), runner_(runner) {
  setObjectName("ConsoleWindow");
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);

  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  screen_ = new QPlainTextEdit(this);
  screen_->setObjectName("screen");
  screen_->setReadOnly(true);
  screen_->setFont(fixed);
  screen_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Beyond this many lines the document drops its oldest ones, so a long run cannot grow it
  // without end.
  screen_->setMaximumBlockCount(kMaxLines);
  // Text can be selected and copied on the screen; what is typed there goes to the input line.
  screen_->setFocusPolicy(Qt::ClickFocus);
  screen_->installEventFilter(this);
  QPalette colours = screen_->palette();
  colours.setColor(QPalette::Base, Qt::black);
  colours.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
  screen_->setPalette(colours);

  input_ = new QLineEdit(this);
  input_->setObjectName("input");
  input_->setFont(fixed);
  input_->setPlaceholderText("Type an answer and press Enter (Ctrl+D ends the input)");
  input_->installEventFilter(this);
  connect(input_, &QLineEdit::returnPressed, this, &ConsoleWindow::send_line);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(screen_);
  layout->addWidget(input_);

  // The size of the solver's terminal.
  const QFontMetrics metrics(fixed);
  // Frame and document margin count on both sides; with the scroll bar's width added below, a line
  // of kColumns characters fits without wrapping.
  const int frame =
      2 * screen_->frameWidth() + 2 * static_cast<int>(screen_->document()->documentMargin());
  resize(metrics.horizontalAdvance(QString(SolverRunner::kColumns, '0')) + frame +
             screen_->verticalScrollBar()->sizeHint().width(),
         metrics.lineSpacing() * SolverRunner::kRows + frame + input_->sizeHint().height());

  next_line_timer_ = new QTimer(this);
  next_line_timer_->setSingleShot(true);
  connect(next_line_timer_, &QTimer::timeout, this, &ConsoleWindow::send_next_line);
  open_timer_ = new QTimer(this);
  open_timer_->setSingleShot(true);
  connect(open_timer_, &QTimer::timeout, this, &ConsoleWindow::open_console);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &ConsoleWindow::keep_focus);
  if (runner_ != nullptr) {
    connect(runner_, &SolverRunner::output, this, &ConsoleWindow::show_output);
    connect(runner_, &SolverRunner::finished, this, &ConsoleWindow::solver_ended);
    if (runner_->running()) {
      // A solver that prints nothing still gets its window after this delay; output opens it
      // sooner, and a silent run that ends earlier never shows it.
      open_timer_->start(kOpenAfterMs);
    } else {
      solver_running_ = false;
    }
  }
}

QString ConsoleWindow::text() const { return screen_->toPlainText(); }

// The question may already be on the screen, so the search runs at once; if it fails, the marker
// is kept and show_output tries again after each piece of output.
void ConsoleWindow::explain_question(const QString& marker, const QString& note) {
  question_marker_ = marker;
  question_note_ = note;
  insert_question_note();
}

void ConsoleWindow::insert_question_note() {
  if (question_marker_.isEmpty()) return;
  // The question stands in one of the last lines; earlier ones were looked at before.
  for (QTextBlock block = screen_->document()->lastBlock(); block.isValid();
       block = block.previous()) {
    if (block.text().contains(question_marker_)) {
      // The cursor stands at the start of the block, so the note gets a line of its own above the
      // question. Clearing the marker afterwards keeps the note from being inserted twice.
      QTextCursor cursor(block);
      QTextCharFormat highlighted;
      highlighted.setForeground(QColor(0xFF, 0xFF, 0x80));
      cursor.insertText(question_note_, highlighted);
      cursor.insertText("\n", QTextCharFormat());
      question_marker_.clear();
      return;
    }
    // Ends the search after the last five lines: with 10 blocks, numbers 9 to 6 go on, and at 5
    // the test 9 < 10 returns.
    if (block.blockNumber() + 4 < screen_->document()->blockCount()) return;
  }
}

void ConsoleWindow::keep_focus(QWindow* focus_window) {
  // A null focus window means that no window of this application has the keyboard, so the focus is
  // not pulled back from another program.
  if (!solver_running_ || !isVisible() || focus_window == nullptr) return;
  if (focus_window == windowHandle()) {
    input_->setFocus();
    return;
  }
  // A window opened from the console (the help window) may have the keyboard.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowHandle() != focus_window) continue;
    for (QWidget* owner = window; owner != nullptr; owner = owner->parentWidget()) {
      if (owner == this) return;
    }
  }
  // The focus is taken back from the event loop, after the current change is done; the solver may
  // have ended by then, hence the repeated check.
  QTimer::singleShot(0, this, [this] {
    if (!solver_running_ || !isVisible()) return;
    raise();
    activateWindow();
    input_->setFocus();
  });
}

void ConsoleWindow::open_console() {
  if (!solver_running_ || isVisible()) return;
  open_timer_->stop();
  // Over the main window, whole on its screen.
  keep_on_screen(this, parentWidget(), true);
  show();
  raise();
  activateWindow();
  input_->setFocus();
}

void ConsoleWindow::show_output(const QByteArray& bytes) {
  // This works on the raw bytes, before decoding and before control characters are dropped.
  watch_for_next_question(bytes);
  const QString decoded = decoder_.decode(bytes);
  QTextCursor cursor(screen_->document());
  cursor.movePosition(QTextCursor::End);
  QString run;  // characters still to be inserted at the end
  auto flush = [&] {
    if (!run.isEmpty()) cursor.insertText(run);
    run.clear();
  };
  for (const QChar c : decoded) {
    // The flag outlives the call, so a "\r" ending one piece and a "\n" starting the next still
    // make one line end. In "10%\r20%" the "2" finds the flag set, the line is erased and "20%"
    // remains.
    if (carriage_return_ && c != '\n') {
      // A bare carriage return: what follows writes the line anew.
      flush();
      cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
    carriage_return_ = false;
    if (c == '\r') {
      carriage_return_ = true;
    } else if (c == '\n') {
      run += '\n';
    } else if (c == '\b') {
      flush();
      if (!cursor.atBlockStart()) cursor.deletePreviousChar();
    } else if (c == '\t' || c.category() != QChar::Other_Control) {
      run += c;
    }
    // Other control characters (the bell, for instance) show nothing.
  }
  flush();
  insert_question_note();
  screen_->verticalScrollBar()->setValue(screen_->verticalScrollBar()->maximum());
  open_console();
}

void ConsoleWindow::send_line() {
  if (runner_ == nullptr) return;
  // "\r\n" comes first in the pattern so that it counts as one break. "3\r\n4\n" gives "3", "4"
  // and an empty last part, which is dropped; an empty field gives one empty line, which is sent
  // as an answer.
  QStringList lines = input_->text().split(QRegularExpression("\r\n|\r|\n"));
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  input_->clear();
  waiting_lines_ += lines;
  if (!line_pending_) send_next_line();
}

void ConsoleWindow::send_end_of_input() {
  if (runner_ == nullptr) return;
  if (!input_->text().isEmpty()) send_line();
  // The flag is acted on when the queue is empty, so lines already typed reach the solver before
  // the end of input.
  end_after_lines_ = true;
  if (!line_pending_) send_next_line();
}

void ConsoleWindow::send_next_line() {
  next_line_timer_->stop();
  line_pending_ = false;
  if (runner_ == nullptr) return;
  if (waiting_lines_.isEmpty()) {
    if (end_after_lines_) runner_->send_end_of_input();
    end_after_lines_ = false;
    return;
  }
  runner_->write_input(waiting_lines_.takeFirst().toUtf8() + '\n');
  // With nothing left to follow, no timing is needed, and the next typed line can go out at once.
  if (waiting_lines_.isEmpty() && !end_after_lines_) return;
  line_pending_ = true;
  echo_seen_ = false;
  next_line_timer_->start(kNextLineAfterMs);
}

void ConsoleWindow::watch_for_next_question(const QByteArray& bytes) {
  if (!line_pending_) return;
  qsizetype after_echo = 0;
  if (!echo_seen_) {
    // The terminal echoes the line and its line end before the solver has read it.
    const qsizetype line_end = bytes.indexOf('\n');
    if (line_end < 0) return;
    echo_seen_ = true;
    after_echo = line_end + 1;
  }
  // Each further piece of output restarts the timer, so the next line waits for a pause.
  // "5\r\nNext? " has its line end at 2, and 3 < 9 starts the timer; "5\r\n" alone gives 3 < 3 and
  // leaves the earlier wait running.
  if (after_echo < bytes.size()) next_line_timer_->start(kQuietMs);
}

void ConsoleWindow::solver_ended() {
  // Cleared before hiding, so that keep_focus no longer pulls the keyboard back and closeEvent
  // lets the window close.
  solver_running_ = false;
  next_line_timer_->stop();
  waiting_lines_.clear();
  line_pending_ = false;
  open_timer_->stop();
  hide();
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
  if (solver_running_ && runner_ != nullptr) {
    // Like a closed terminal: the solver is hung up and the window closes when it has ended.
    runner_->hang_up();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == screen_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) return false;
    input_->setFocus();
    // The key that moved the focus is passed on, so the first character typed is not lost. It also
    // runs through the input line's own filter, so Ctrl+D works from the screen too.
    QApplication::sendEvent(input_, event);
    return true;
  }
  if (watched == input_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
      send_end_of_input();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
