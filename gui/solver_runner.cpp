// The solver runner: a child process on a pseudo-terminal that is its controlling terminal.

#include "solver_runner.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Where a child that could not start reports the step that failed, before it exits.
enum StartStep : int { kStepTerminal = 1, kStepFolder = 2, kStepExec = 3 };

struct StartFailure {
  int step;
  int error;
};

// Writes the whole buffer to a descriptor; only async-signal-safe calls, for the child.
void write_all(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
}

[[noreturn]] void fail_in_child(int report_fd, int step) {
  const StartFailure failure{step, errno};
  write_all(report_fd, &failure, sizeof failure);
  _exit(127);
}

// Closes every descriptor from `first` on.
void close_from(int first) {
#ifdef SYS_close_range
  if (syscall(SYS_close_range, static_cast<unsigned>(first), ~0U, 0) == 0) return;
#endif
  const long limit = sysconf(_SC_OPEN_MAX);
  for (long fd = first; fd < (limit > 0 ? limit : 1024); ++fd) ::close(static_cast<int>(fd));
}

// The child between fork and exec: only async-signal-safe calls from here on.
[[noreturn]] void run_child(const char* terminal, const char* folder, const char* path,
                            char* const* argv, int report_fd) {
  // Signals that this process ignores or blocks must reach the solver as usual.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &by_default, nullptr);

  // A session of its own, whose controlling terminal is the pseudo-terminal.
  if (setsid() < 0) fail_in_child(report_fd, kStepTerminal);
  const int slave = ::open(terminal, O_RDWR);
  if (slave < 0) fail_in_child(report_fd, kStepTerminal);
  if (ioctl(slave, TIOCSCTTY, 0) < 0) fail_in_child(report_fd, kStepTerminal);
  for (int fd = 0; fd <= 2; ++fd) {
    if (dup2(slave, fd) < 0) fail_in_child(report_fd, kStepTerminal);
  }
  // The report pipe moves to descriptor 3, closed by exec; nothing else is inherited.
  if (report_fd != 3) {
    if (dup2(report_fd, 3) < 0) fail_in_child(report_fd, kStepTerminal);
    report_fd = 3;
  }
  fcntl(report_fd, F_SETFD, FD_CLOEXEC);
  close_from(4);

  if (chdir(folder) < 0) fail_in_child(report_fd, kStepFolder);
  execv(path, argv);
  fail_in_child(report_fd, kStepExec);
}

// A descriptor numbered 3 or more, closed on exec: when this process runs without standard
// streams, a new descriptor may take the number of one, which the child's streams replace.
int above_standard_streams(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

void set_flags(int fd, int status_flags) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  if (status_flags != 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | status_flags);
}

int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

QString system_error(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

SolverRunner::SolverRunner(QObject* parent) : QObject(parent) {}

SolverRunner::~SolverRunner() {
  end_now();
  close_terminal();
}

bool SolverRunner::start(const QString& path, const QStringList& arguments,
                         const QString& working_folder) {
  error_.clear();
  wait_failed_ = false;
  ended_early_ = false;
  exited_ = false;
  exit_status_ = 0;
  exit_signal_ = 0;
  if (running()) {
    error_ = "A program is already running.";
    return false;
  }
  if (arguments.isEmpty()) {
    error_ = "No argument vector.";
    return false;
  }

  // Everything the child needs is prepared here: after fork it may not allocate.
  const QByteArray path_bytes = QFile::encodeName(path);
  const QByteArray folder_bytes = QFile::encodeName(working_folder);
  std::vector<QByteArray> argument_bytes;
  for (const QString& argument : arguments) argument_bytes.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& argument : argument_bytes) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const int master = above_standard_streams(posix_openpt(O_RDWR | O_NOCTTY));
  if (master < 0) {
    error_ = "No pseudo-terminal: " + system_error(errno);
    return false;
  }
  set_flags(master, O_NONBLOCK);
  char terminal[128];
  if (grantpt(master) < 0 || unlockpt(master) < 0 ||
      ptsname_r(master, terminal, sizeof terminal) != 0) {
    error_ = "No pseudo-terminal: " + system_error(errno);
    ::close(master);
    return false;
  }
  struct winsize size {};
  size.ws_col = kColumns;
  size.ws_row = kRows;
  ioctl(master, TIOCSWINSZ, &size);

  int report[2];
  if (pipe2(report, O_CLOEXEC) < 0) {
    error_ = "No pipe: " + system_error(errno);
    ::close(master);
    return false;
  }
  report[0] = above_standard_streams(report[0]);
  report[1] = above_standard_streams(report[1]);
  if (report[0] < 0 || report[1] < 0) {
    error_ = "No pipe: " + system_error(errno);
    ::close(master);
    if (report[0] >= 0) ::close(report[0]);
    if (report[1] >= 0) ::close(report[1]);
    return false;
  }

  const pid_t pid = fork();
  if (pid < 0) {
    error_ = "The process cannot be created: " + system_error(errno);
    ::close(master);
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (pid == 0) {
    ::close(report[0]);
    run_child(terminal, folder_bytes.constData(), path_bytes.constData(), argv.data(), report[1]);
  }

  // The report pipe ends without data once exec has succeeded.
  ::close(report[1]);
  StartFailure failure{};
  ssize_t got;
  do {
    got = ::read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(master);
    const QString reason = system_error(failure.error);
    switch (failure.step) {
      case kStepFolder:
        error_ = "The working folder cannot be entered: " + reason;
        break;
      case kStepExec:
        error_ = "The program cannot be started: " + reason;
        break;
      default:
        error_ = "The terminal cannot be set up: " + reason;
        break;
    }
    return false;
  }

  pid_ = pid;
  master_ = master;
  output_notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
  connect(output_notifier_, &QSocketNotifier::activated, this, &SolverRunner::read_output);
  pidfd_ = open_pidfd(pid_);
  if (pidfd_ >= 0) {
    set_flags(pidfd_, 0);
    exit_notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
    connect(exit_notifier_, &QSocketNotifier::activated, this, &SolverRunner::check_child);
  } else {
    // Without process descriptors the child is looked at every few milliseconds.
    exit_poll_ = new QTimer(this);
    connect(exit_poll_, &QTimer::timeout, this, &SolverRunner::check_child);
    exit_poll_->start(5);
  }
  return true;
}

void SolverRunner::read_output() {
  if (master_ < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got > 0) {
      emit output(QByteArray(buffer, static_cast<int>(got)));
      if (master_ < 0) return;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;
    // EIO: no process holds the terminal open any more; nothing more will come.
    if (output_notifier_ != nullptr) output_notifier_->setEnabled(false);
    return;
  }
}

void SolverRunner::write_input(const QByteArray& bytes) {
  if (master_ < 0) return;
  pending_input_ += bytes;
  flush_input();
}

void SolverRunner::send_end_of_input() {
  if (master_ < 0) return;
  struct termios settings {};
  char end_of_file = 4;  // Ctrl+D, the usual setting
  if (tcgetattr(master_, &settings) == 0 && settings.c_cc[VEOF] != 0) {
    end_of_file = static_cast<char>(settings.c_cc[VEOF]);
  }
  write_input(QByteArray(1, end_of_file));
}

void SolverRunner::flush_input() {
  while (master_ >= 0 && !pending_input_.isEmpty()) {
    const ssize_t written =
        ::write(master_, pending_input_.constData(), static_cast<size_t>(pending_input_.size()));
    if (written > 0) {
      pending_input_.remove(0, static_cast<int>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // The terminal's input queue is full: go on once the child has read some of it.
      if (input_notifier_ == nullptr) {
        input_notifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
        connect(input_notifier_, &QSocketNotifier::activated, this, &SolverRunner::flush_input);
      }
      input_notifier_->setEnabled(true);
      return;
    }
    pending_input_.clear();
  }
  if (input_notifier_ != nullptr) input_notifier_->setEnabled(false);
}

void SolverRunner::check_child() {
  if (!running()) return;
  int status = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &status, WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got == 0) return;  // still running
  if (got < 0) {
    wait_failed_ = true;
    error_ = "Waiting for the program failed: " + system_error(errno);
  }
  finish_after_wait(status);
}

void SolverRunner::finish_after_wait(int status) {
  pid_ = -1;
  if (!wait_failed_) {
    exited_ = WIFEXITED(status);
    exit_status_ = exited_ ? WEXITSTATUS(status) : 0;
    exit_signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  // What the child wrote just before it ended still waits in the terminal.
  read_output();
  close_terminal();
  emit finished();
}

void SolverRunner::close_terminal() {
  // Called from the notifiers' and timers' own signals, so they go later.
  for (QSocketNotifier** notifier : {&output_notifier_, &input_notifier_, &exit_notifier_}) {
    if (*notifier != nullptr) {
      (*notifier)->setEnabled(false);
      (*notifier)->disconnect(this);
      (*notifier)->deleteLater();
      *notifier = nullptr;
    }
  }
  for (QTimer** timer : {&exit_poll_, &hang_up_timer_}) {
    if (*timer != nullptr) {
      (*timer)->stop();
      (*timer)->disconnect(this);
      (*timer)->deleteLater();
      *timer = nullptr;
    }
  }
  if (pidfd_ >= 0) ::close(pidfd_);
  pidfd_ = -1;
  if (master_ >= 0) ::close(master_);
  master_ = -1;
  pending_input_.clear();
}

void SolverRunner::hang_up() {
  if (!running()) return;
  ended_early_ = true;
  ::kill(-pid_, SIGHUP);
  ::kill(-pid_, SIGCONT);
  if (hang_up_timer_ == nullptr) {
    hang_up_timer_ = new QTimer(this);
    hang_up_timer_->setSingleShot(true);
    connect(hang_up_timer_, &QTimer::timeout, this, [this] {
      if (running()) ::kill(-pid_, SIGKILL);
    });
    hang_up_timer_->start(kHangUpGraceMs);
  }
}

void SolverRunner::kill() {
  if (!running()) return;
  ended_early_ = true;
  const int status = end_now();
  finish_after_wait(status);
}

int SolverRunner::end_now() {
  int status = 0;
  if (running()) {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    pid_t got;
    do {
      got = waitpid(pid_, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      wait_failed_ = true;
      error_ = "Waiting for the program failed: " + system_error(errno);
    }
    pid_ = -1;
  }
  return status;
}

QString SolverRunner::how_it_ended() const {
  if (wait_failed_) return error_;
  if (exited_) return QString("exit status %1").arg(exit_status_);
  const char* name = sigabbrev_np(exit_signal_);
  return QString("signal %1 (SIG%2)").arg(exit_signal_).arg(name != nullptr ? name : "?");
}
