#pragma once
// The solver runner: a child process on a pseudo-terminal that is its controlling terminal, so
// that whatever it writes to its standard streams or to /dev/tty arrives here, and every line
// typed for it reaches its console. No widgets: the console window shows what this reports.

#include <sys/types.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;

class SolverRunner : public QObject {
  Q_OBJECT

 public:
  explicit SolverRunner(QObject* parent = nullptr);
  // A child that still runs is ended at once and reaped.
  ~SolverRunner() override;

  // Starts the program at `path` with the argument vector `arguments` (argument 0, the name
  // the program is called by, first) in `working_folder`, with the environment of this
  // process. No shell is involved. False when it cannot be started; error_string() says why.
  bool start(const QString& path, const QStringList& arguments, const QString& working_folder);

  bool running() const { return pid_ > 0; }
  // The child's process id while it runs; it leads a session and a process group of its own.
  pid_t pid() const { return pid_; }
  QString error_string() const { return error_; }

  // Sends bytes to the child's console as if typed there; a line ends with "\n".
  void write_input(const QByteArray& bytes);
  // Sends the terminal's end-of-file character: a read of the console at the start of a line
  // then ends without data.
  void send_end_of_input();
  // Hangs up the terminal, as closing a console window does: the child's process group gets
  // SIGHUP, and SIGKILL when it has not ended after kHangUpGraceMs.
  void hang_up();
  // Ends the child's process group at once with SIGKILL, reaps the child and reports it
  // finished.
  void kill();

  // How the child ended, once finished() has been emitted.
  bool wait_failed() const { return wait_failed_; }
  // The child was hung up or killed from here before it had ended by itself.
  bool ended_early() const { return ended_early_; }
  bool exited_normally() const { return exited_; }
  int exit_status() const { return exit_status_; }
  int exit_signal() const { return exit_signal_; }
  // "exit status N" or "signal N (name)".
  QString how_it_ended() const;

  static constexpr int kHangUpGraceMs = 2000;
  // The size of the terminal the child sees.
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

 signals:
  // Bytes the child wrote to its console, in order.
  void output(const QByteArray& bytes);
  // The child has ended (or waiting for it failed) and all of its output has been delivered.
  void finished();

 private:
  void read_output();
  void flush_input();
  void check_child();
  void finish_after_wait(int status);
  void close_terminal();
  // Kills and reaps a running child without a word; returns its wait status.
  int end_now();

  pid_t pid_ = -1;
  int master_ = -1;
  int pidfd_ = -1;
  QSocketNotifier* output_notifier_ = nullptr;
  QSocketNotifier* input_notifier_ = nullptr;
  QSocketNotifier* exit_notifier_ = nullptr;
  QTimer* exit_poll_ = nullptr;
  QTimer* hang_up_timer_ = nullptr;
  QByteArray pending_input_;
  QString error_;
  bool wait_failed_ = false;
  bool ended_early_ = false;
  bool exited_ = false;
  int exit_status_ = 0;
  int exit_signal_ = 0;
};
