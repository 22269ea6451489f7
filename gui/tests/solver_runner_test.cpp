// The solver runner against small fake solver programs: argument vector, working folder,
// exit, crash, the console on a pseudo-terminal, typed lines, end of input, hang-up and kill.

#include "solver_runner.h"

#include <sys/wait.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

#include "gui_test_support.h"

namespace {

// The folder comes from a macro set at build time, so a role such as "fake_writer" becomes that
// folder's path plus "/fake_writer".
QString fake(const char* role) { return QDir(ORDAMEX_FAKE_DIR).filePath(role); }

// Waits up to `ms` for the runner to finish.
bool wait_finished(SolverRunner& runner, QSignalSpy& finished, int ms = 10000) {
  // The count is looked at first because QSignalSpy::wait waits for a new emission and would time
  // out on one already recorded. The last operand also accepts a runner that stopped without the
  // signal, so a test that needs the signal itself must still compare finished.count().
  return finished.count() > 0 || finished.wait(ms) || !runner.running();
}

// Signal 0 delivers nothing and just checks that the process exists. A zombie still exists, so
// this turns true after the child has been reaped, not merely when it has died. errno is read only
// once kill has failed.
bool gone(pid_t pid) { return ::kill(pid, 0) < 0 && errno == ESRCH; }

}  // namespace

// Qt Test calls the private slots by name, and a slot ending in _data supplies the rows for its
// namesake. One object serves the whole run, so init() and cleanup() must renew the members around
// each test and each data row.
class SolverRunnerTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void starts_with_its_argument_vector_in_its_folder();
  void inherits_only_the_terminal();
  void reports_how_it_ended_data();
  void reports_how_it_ended();
  void waits_for_a_sleeping_child();
  void dialogue_on_the_console();
  void end_of_input_ends_each_answer();
  void refuses_what_cannot_start_data();
  void refuses_what_cannot_start();
  void hang_up_ends_a_waiting_child();
  void kill_reports_the_end();
  void destruction_ends_and_reaps_the_child();

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<SolverRunner> runner_;
  // Console bytes gathered since init(); they grow only while the event loop runs, which is why
  // the tests wait with Qt Test's waiting calls.
  QByteArray output_;
};

void SolverRunnerTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  runner_ = std::make_unique<SolverRunner>();
  output_.clear();
  // Connected before any test calls start(), so the first bytes of a child are caught too.
  connect(runner_.get(), &SolverRunner::output, this,
          [this](const QByteArray& bytes) { output_ += bytes; });
}

void SolverRunnerTest::cleanup() {
  runner_.reset();  // kills and reaps a child left running by a failed test
  // The folder goes after the runner, so that it is not deleted under a child still working in it.
  folder_.reset();
}

void SolverRunnerTest::starts_with_its_argument_vector_in_its_folder() {
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QVERIFY(runner_->start(fake("fake_writer"), {"tabmex", "liner_p.lpx", "answer.lpx", "1"},
                         folder_->path()));
  QVERIFY(runner_->running());
  QVERIFY(wait_finished(*runner_, finished));
  QCOMPARE(finished.count(), 1);
  QVERIFY(!runner_->running());
  QVERIFY(runner_->exited_normally());
  QCOMPARE(runner_->exit_status(), 0);
  // Called by the bare name, in the given folder; its standard output is the terminal.
  QCOMPARE(gui_test::read_bytes(folder_->filePath("tabmex.args")),
           QByteArray("tabmex\nliner_p.lpx\nanswer.lpx\n1\n"));
  QVERIFY(QFile::exists(folder_->filePath("answer.lpx")));
  // The whole output is compared with no further wait, so the runner must have delivered the last
  // bytes by the time it reports the end.
  QCOMPARE(output_, QByteArray("Fake solver at work\r\n"));
}

void SolverRunnerTest::inherits_only_the_terminal() {
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QVERIFY(runner_->start(fake("fake_writer"), {"revmex", "m", "a", "0"}, folder_->path()));
  QVERIFY(wait_finished(*runner_, finished));
  // The child lists its open descriptors. One leaked from the test process would add a number to
  // "0 1 2" and fail the comparison.
  QCOMPARE(gui_test::read_bytes(folder_->filePath("revmex.fds")), QByteArray("0 1 2\n"));
}

void SolverRunnerTest::reports_how_it_ended_data() {
  QTest::addColumn<QString>("role");
  QTest::addColumn<bool>("normally");
  QTest::addColumn<int>("status");
  QTest::addColumn<int>("signal");
  QTest::addColumn<QString>("told");
  QTest::newRow("silent") << "fake_silent" << true << 0 << 0 << "exit status 0";
  QTest::newRow("no results file") << "fake_writer" << true << 255 << 0 << "exit status 255";
  // A crash has no exit status, so 0 is expected there and the signal carries the result. The text
  // takes its number from the platform: where SIGSEGV is 11, it reads "signal 11 (SIGSEGV)".
  QTest::newRow("crash") << "fake_crasher" << false << 0 << int(SIGSEGV)
                         << QString("signal %1 (SIGSEGV)").arg(SIGSEGV);
}

void SolverRunnerTest::reports_how_it_ended() {
  QFETCH(QString, role);
  QFETCH(bool, normally);
  QFETCH(int, status);
  QFETCH(int, signal);
  QFETCH(QString, told);
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  // Too few arguments make the writer give up with status 255.
  const QStringList arguments = status == 255 ? QStringList{"x"} : QStringList{"x", "m", "a", "1"};
  QVERIFY(runner_->start(fake(qPrintable(role)), arguments, folder_->path()));
  QVERIFY(wait_finished(*runner_, finished));
  QCOMPARE(finished.count(), 1);
  QVERIFY(!runner_->wait_failed());
  QCOMPARE(runner_->exited_normally(), normally);
  QCOMPARE(runner_->exit_status(), status);
  QCOMPARE(runner_->exit_signal(), signal);
  QCOMPARE(runner_->how_it_ended(), told);
  // None of the rows may leave a results file, not even the silent program, which is given the
  // name "a" and exits with 0.
  QVERIFY(!QFile::exists(folder_->filePath("a")));
}

void SolverRunnerTest::waits_for_a_sleeping_child() {
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QElapsedTimer clock;
  // Started before the child, so the lower bound checked at the end covers its whole sleep.
  clock.start();
  QVERIFY(runner_->start(fake("fake_sleeper"), {"tabmex2", "m", "a", "1"}, folder_->path()));
  // qWait keeps the event loop turning, so a premature finished signal would be recorded here.
  QTest::qWait(300);
  QVERIFY(runner_->running());
  QCOMPARE(finished.count(), 0);
  QVERIFY(wait_finished(*runner_, finished));
  QVERIFY(clock.elapsed() >= 1400);
  QVERIFY(QFile::exists(folder_->filePath("a")));
}

void SolverRunnerTest::dialogue_on_the_console() {
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QVERIFY(runner_->start(fake("fake_talker"), {"goalmex", "m", "a", "1"}, folder_->path()));
  const char* prompts[3] = {"   z 1 ==> z 2 : ", "Goal of Z1 ? ", "End of the dialogue ? (y/n) "};
  const char* answers[3] = {"3", "12.5", "y"};
  for (int i = 0; i < 3; ++i) {
    // Waiting for the prompt at the very end of the output shows that the child has come to its
    // question before the answer is typed.
    QTRY_VERIFY_WITH_TIMEOUT(output_.endsWith(prompts[i]), 15000);
    runner_->write_input(QByteArray(answers[i]) + "\n");
    // The terminal echoes each typed line, as a console does.
    QTRY_VERIFY_WITH_TIMEOUT(output_.contains(QByteArray(prompts[i]) + answers[i] + "\r\n"), 15000);
  }
  QVERIFY(wait_finished(*runner_, finished));
  QCOMPARE(runner_->exit_status(), 0);
  QVERIFY(!runner_->ended_early());
  QVERIFY(output_.startsWith("Fake goal attainment solver\r\n"));
  QVERIFY(output_.endsWith("Thank you.\r\n"));
  const QByteArray results = gui_test::read_bytes(folder_->filePath("a"));
  QVERIFY(results.contains("answer: 3\r\nanswer: 12.5\r\nanswer: y\r\n"));
}

void SolverRunnerTest::end_of_input_ends_each_answer() {
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QVERIFY(runner_->start(fake("fake_talker"), {"goalmex", "m", "a", "1"}, folder_->path()));
  // The three endings differ, so a pass cannot be satisfied by the previous prompt still standing
  // at the end of the output. Each end of input closes one answer, and the child goes on to ask
  // the next.
  for (const char* prompt : {"z 2 : ", "Z1 ? ", "(y/n) "}) {
    QTRY_VERIFY_WITH_TIMEOUT(output_.endsWith(prompt), 15000);
    runner_->send_end_of_input();
  }
  QVERIFY(wait_finished(*runner_, finished));
  QVERIFY(gui_test::read_bytes(folder_->filePath("a"))
              .contains("answer: <end>\r\nanswer: <end>\r\nanswer: <end>\r\n"));
}

// Qt Test calls this before init(), when folder_ does not yet exist. An empty folder in a row
// therefore stands for the temporary folder, which the test fills in.
void SolverRunnerTest::refuses_what_cannot_start_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("reason");
  QTest::newRow("missing program") << "/nonexistent/wendix"
                                   << ""
                                   << "cannot be started";
  QTest::newRow("not a program") << ORDAMEX_FAKE_DIR << ""
                                 << "cannot be started";
  QTest::newRow("missing folder") << fake("fake_writer") << "/nonexistent"
                                  << "working folder";
}

void SolverRunnerTest::refuses_what_cannot_start() {
  QFETCH(QString, program);
  QFETCH(QString, folder);
  QFETCH(QString, reason);
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QVERIFY(
      !runner_->start(program, {"x", "m", "a", "1"}, folder.isEmpty() ? folder_->path() : folder));
  QVERIFY(!runner_->running());
  QVERIFY2(runner_->error_string().contains(reason), qPrintable(runner_->error_string()));
  // A refused start is told by the return value and error_string(); the finished signal belongs to
  // children that ran.
  QCOMPARE(finished.count(), 0);
}

void SolverRunnerTest::hang_up_ends_a_waiting_child() {
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QVERIFY(runner_->start(fake("fake_talker"), {"goalmex", "m", "a", "1"}, folder_->path()));
  // Hanging up at the first prompt catches the child while it waits for input.
  QTRY_VERIFY_WITH_TIMEOUT(output_.endsWith("z 2 : "), 15000);
  QVERIFY(!runner_->ended_early());
  runner_->hang_up();
  QVERIFY(wait_finished(*runner_, finished, 5000));
  QCOMPARE(runner_->exit_signal(), int(SIGHUP));
  QVERIFY(runner_->ended_early());
}

void SolverRunnerTest::kill_reports_the_end() {
  QSignalSpy finished(runner_.get(), &SolverRunner::finished);
  QVERIFY(runner_->start(fake("fake_sleeper"), {"duomex", "m", "a", "1"}, folder_->path()));
  const pid_t pid = runner_->pid();
  runner_->kill();
  // No event loop runs between kill() and this check, so kill() must emit finished before it
  // returns.
  QCOMPARE(finished.count(), 1);
  QVERIFY(!runner_->running());
  QCOMPARE(runner_->exit_signal(), int(SIGKILL));
  QVERIFY(runner_->ended_early());
  QVERIFY(gone(pid));
}

void SolverRunnerTest::destruction_ends_and_reaps_the_child() {
  QVERIFY(runner_->start(fake("fake_sleeper"), {"duomex", "m", "a", "1"}, folder_->path()));
  const pid_t pid = runner_->pid();
  QVERIFY(pid > 0);
  // Shows that the process exists beforehand, so its absence after the reset means something.
  QVERIFY(!gone(pid));
  runner_.reset();
  // Killed and reaped: no such process, not even a zombie.
  QVERIFY(gone(pid));
  // With WNOHANG, 0 would mean a child still running and its pid a zombie just collected; -1 means
  // there is no such child left to wait for.
  QCOMPARE(waitpid(pid, nullptr, WNOHANG), -1);
}

QTEST_GUILESS_MAIN(SolverRunnerTest)
#include "solver_runner_test.moc"
