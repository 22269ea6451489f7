// Runs from the main window: refusals, the model file, the program and switch of each route,
// failures to start, results that were not written, runs ended before they finished, the
// console window with its dialogue and its keyboard, the windows while a solver runs, the
// result window's place, and full runs of the real solvers, also on models they refuse.

#include "run_controller.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <memory>

#include "console_window.h"
#include "file_routines.h"
#include "gui_test_support.h"
#include "main_window.h"
#include "model_text.h"
#include "result_window.h"
#include "solver_runner.h"

using gui_test::answer_message_box;
using gui_test::SeenBox;

namespace {

// Counts the console windows that were shown.
class ConsoleSpy : public QObject {
 public:
  // Grows over the whole test program unless it is set back: init() does so for each test, and
  // no_new_results_are_reported() once more between its two runs.
  int shown = 0;

 protected:
  // The filter sits on the application object, so it sees the events of many kinds of widgets and
  // has to pick out the consoles by their class.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<ConsoleWindow*>(watched) != nullptr) {
      ++shown;
    }
    // False lets the event go on to its receiver; true would swallow it, and the windows under
    // test would no longer get their events.
    return false;
  }
};

// Counts the paint events of one widget.
class PaintSpy : public QObject {
 public:
  // The absolute value says little, since a widget may be painted several times for one reason. A
  // test notes the count, asks for a repaint and waits for a larger one.
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

// The tests share one pattern: install() puts a fake solver under a program's name, fill() sets
// the three boxes, and trigger() fires an action and comes back when the run is over. Whatever has
// to happen during a run, such as an answer, a click or an early end, must therefore be arranged
// before trigger(), mostly with a timer that fires in the event loop the run keeps turning.
class RunControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void refusals_come_in_their_order_data();
  void refusals_come_in_their_order();
  void model_file_is_composed_from_the_boxes_data();
  void model_file_is_composed_from_the_boxes();
  void routes_start_their_programs_data();
  void routes_start_their_programs();
  void missing_programs_are_reported_data();
  void missing_programs_are_reported();
  void button_13_starts_castrel_and_then_goalmex_runs();
  void button_13_brings_the_running_castrel_to_the_front();
  void no_new_results_are_reported_data();
  void no_new_results_are_reported();
  void run_folder_that_cannot_be_made_stops_the_run();
  void later_runs_reuse_the_result_window();
  void each_run_has_a_folder_of_its_own();
  void result_window_opens_beside_the_main_window();
  void windows_repaint_but_take_no_input_while_a_solver_runs();
  void goalmex_dialogue_through_the_console_window();
  void pasted_answers_go_one_by_one_data();
  void pasted_answers_go_one_by_one();
  void console_lies_whole_on_the_screen();
  void real_goalmex_dialogue_through_the_console_window();
  void closing_the_console_hangs_up_the_solver();
  void console_keeps_the_keyboard();
  void ending_a_run_before_it_wrote_anything_data();
  void ending_a_run_before_it_wrote_anything();
  void refused_model_is_marked_in_the_editor_data();
  void refused_model_is_marked_in_the_editor();
  void full_run_of_a_real_program_data();
  void full_run_of_a_real_program();

 private:
  using Dialogue = QList<QPair<QString, QString>>;
  // Answers the console's questions in turn from a timer once the run has started; each answer
  // waits for the end of the console's text to show its question. A question that does not
  // come ends the solver. `transcript` gets what the console showed.
  void answer_on_the_console(const Dialogue& dialogue, bool* answered, QString* transcript);
  void fill(const QString& title, const QString& objective, const QString& constraints);
  void install(const char* role, const QString& name);
  // The lines of the last run's report as the result window holds them (the run's own
  // folder is gone once the run has ended).
  QList<QByteArray> shown_lines() const { return file_routines::result_lines.mid(2); }
  // Nothing of a run is left behind: neither in the folder Ordamex was started from nor in
  // the temporary folder where the run had its own.
  void expect_nothing_left() const {
    // These are the names of the model file and of the results file, which belong in the run's own
    // folder. A test that puts files of these names here itself must remove them before it calls
    // this check.
    QVERIFY(!QFile::exists(work_->filePath("liner_p.lpx")));
    QVERIFY(!QFile::exists(work_->filePath("answer.lpx")));
    // Hidden entries are listed too, so a leftover whose name begins with a dot would also be
    // noticed. The folder is new for each test, so anything in it comes from the test's own runs.
    QCOMPARE(QDir(work_->filePath("tmp"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
  }
  // The fakes note their arguments one to a line, the program first: tabmex started with switch 1
  // gives "tabmex", "liner_p.lpx", "answer.lpx", "1". A later run under the same name replaces the
  // note. The tests take an empty result as the sign that the program did not start.
  QByteArray arguments_of(const QString& name) const {
    return gui_test::read_bytes(work_->filePath(name + ".args"));
  }
  void trigger(const QString& source);
  QToolButton* button(const char* key) const {
    return gui_test::tool_button(main_window_.get(), key);
  }
  // Label 0 holds the execution time and label 1 the execution method. A result window with these
  // labels must exist, since neither pointer is checked.
  QString label(int i) const {
    return controller_->result_window()->findChild<QLabel*>(QString("Label1(%1)").arg(i))->text();
  }
  // Looked up afresh at each call, because the console lives no longer than its run. During a run
  // it can exist and still be hidden, so tests that need it on the screen ask isVisible() as well.
  ConsoleWindow* console() const { return main_window_->findChild<ConsoleWindow*>(); }

  QString saved_path_;
  QString saved_folder_;
  // Held as a member so that the folder PATH points to exists until the last test is done; the
  // object deletes its folder when it goes.
  std::unique_ptr<QTemporaryDir> empty_path_;
  // The folder of the current test, new for each data row. It is also the current directory while
  // the test runs, so plain names such as "liner_p.lpx" mean files in it.
  std::unique_ptr<QTemporaryDir> work_;
  QString programs_;
  std::unique_ptr<MainWindow> main_window_;
  // Made with the main window as its argument and not deleted by the tests. cleanup() sets it to
  // null before the main window goes, and the watchdog checks for null before it uses it.
  RunController* controller_ = nullptr;
  ConsoleSpy console_spy_;
  QTimer watchdog_;
  // Set by the watchdog in the middle of a test and judged at the end of cleanup(). init() clears
  // it, so a timeout counts against one test and not against the next.
  bool timed_out_ = false;
  // The count of unanswered modal windows when the test began; cleanup() passes it on so that it
  // can judge what this test added.
  int unanswered_before_ = 0;
};

void RunControllerTest::initTestCase() {
  qRegisterMetaType<RunRequest>();
  // Programs are found beside the tests' own programs or in the folder a test names; PATH
  // holds nothing, so a program that is not there is missing.
  saved_path_ = qEnvironmentVariable("PATH");
  empty_path_ = std::make_unique<QTemporaryDir>();
  qputenv("PATH", QFile::encodeName(empty_path_->path()));
  // Must be noted before the first init(), which moves the current directory into a test's folder.
  saved_folder_ = QDir::currentPath();
  // The tests answer the console themselves.
  gui_test::pass_over_modals([](QWidget* modal) { return qobject_cast<ConsoleWindow*>(modal); });
  qApp->installEventFilter(&console_spy_);
  // A solver that a failed test leaves waiting is ended, so the test goes on and fails.
  watchdog_.setSingleShot(true);
  // Counted from init(), which Qt Test calls before each data row, so every row has 30 seconds of
  // its own. The single waits in the tests give up after 10 or 15 seconds, so one that fails
  // usually reports itself first.
  watchdog_.setInterval(30000);
  // The timeout arrives while trigger() is still waiting for the solver, since the run keeps the
  // event loop turning. Ending the run lets trigger() return, and the flag makes cleanup() fail
  // the test.
  connect(&watchdog_, &QTimer::timeout, this, [this] {
    timed_out_ = true;
    if (controller_ != nullptr) controller_->end_run();
  });
}

void RunControllerTest::cleanupTestCase() {
  qApp->removeEventFilter(&console_spy_);
  // Takes back the exception made for the console in initTestCase().
  gui_test::pass_over_modals(nullptr);
  qputenv("PATH", QFile::encodeName(saved_path_));
}

// The order matters: the folders and the environment must be in place before the main window and
// its controller exist, and the watchdog starts last, when there is a controller whose run it can
// end.
void RunControllerTest::init() {
  // Taken first, so that a modal window that comes up during the preparation is counted against
  // this test too.
  unanswered_before_ = gui_test::unanswered_modals();
  work_ = std::make_unique<QTemporaryDir>();
  QVERIFY(work_->isValid());
  QVERIFY(QDir::setCurrent(work_->path()));
  programs_ = work_->filePath("programs");
  QVERIFY(QDir().mkdir(programs_));
  // The runs make their folders in a temporary folder of the test's own, and the fake solvers
  // leave their notes in the test's folder, since a run's folder goes when the run ends.
  QVERIFY(QDir().mkdir(work_->filePath("tmp")));
  // Qt takes its temporary folder from TMPDIR on Unix, so the runs' folders appear here, where
  // expect_nothing_left() can look for them.
  qputenv("TMPDIR", QFile::encodeName(work_->filePath("tmp")));
  qputenv("FAKE_SOLVER_NOTES", QFile::encodeName(work_->path()));
  main_window_ = std::make_unique<MainWindow>();
  controller_ = new RunController(main_window_.get());
  // Points the controller at a folder that is still empty. A test installs the programs it needs
  // there, and the others count as missing.
  controller_->set_program_folder(programs_);
  main_window_->show();
  // Several tests send keys and ask for the focus widget, which is meaningful only when the window
  // is active.
  QVERIFY(QTest::qWaitForWindowActive(main_window_.get()));
  console_spy_.shown = 0;
  timed_out_ = false;
  watchdog_.start();
}

// Takes down in the reverse order of init(): the watchdog first, so that it cannot fire into a
// half-dismantled test, then the windows, then the current directory, and the folder itself when
// nothing stands in it any more.
void RunControllerTest::cleanup() {
  watchdog_.stop();
  QVERIFY(!controller_->running());
  controller_ = nullptr;
  main_window_.reset();
  QDir::setCurrent(saved_folder_);
  qunsetenv("TMPDIR");
  qunsetenv("FAKE_SOLVER_NOTES");
  work_.reset();
  // This verdict and the one on modal windows come last because a failing QVERIFY returns at once.
  // Placed earlier, it would leave this test's folder and environment variables to the next one.
  QVERIFY(!timed_out_);
  const QString trouble = gui_test::modal_trouble(unanswered_before_);
  QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

// Box 0 is the title, box 1 the objective functions and box 2 the constraints. Texts of several
// lines are given with CR LF line ends.
void RunControllerTest::fill(const QString& title, const QString& objective,
                             const QString& constraints) {
  main_window_->set_box_text(0, title);
  main_window_->set_box_text(1, objective);
  main_window_->set_box_text(2, constraints);
}

// The role is the fake's file in the folder fixed at build time, and the name is the one under
// which the controller looks for it. Being a link, one fake can stand for several programs at
// once. QFile::link() refuses a name that exists, so a name can be installed once per test.
void RunControllerTest::install(const char* role, const QString& name) {
  const QString fake = QDir(ORDAMEX_FAKE_DIR).filePath(role);
  QVERIFY(QFile::link(fake, QDir(programs_).filePath(name)));
}

// The source is the name of a button or a menu entry, such as "b_r1" or "m_run(0)". For a solver
// the call blocks until the run has ended or was refused, so the lines after it can look at the
// outcome at once.
void RunControllerTest::trigger(const QString& source) {
  gui_test::trigger(main_window_.get(), source);
}

// The rows fix which complaint wins when several would fit: the title comes before the objective
// functions, and these before the constraints.
void RunControllerTest::refusals_come_in_their_order_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("objective");
  QTest::addColumn<QString>("constraints");
  QTest::addColumn<QString>("message");  // empty: the run goes on
  QTest::addColumn<QString>("place");    // the beginning of the further text
  QTest::newRow("all empty") << ""
                             << ""
                             << ""
                             << "Please intput the Title "
                             << "";
  // The objective is faulty here as well, but the missing title must be reported first.
  QTest::newRow("no title, faulty objective") << ""
                                              << "max 3*x1"
                                              << "x1 < 4;"
                                              << "Please intput the Title "
                                              << "";
  QTest::newRow("no objective") << "T"
                                << ""
                                << "x1 < 4;"
                                << "Please input Objective function"
                                << "";
  QTest::newRow("no constraints") << "T"
                                  << "max 3x1"
                                  << ""
                                  << "Please input Constraints "
                                  << "";
  // Both boxes hold an error, "3*x1" in the one and a row without a relation in the other. One
  // message appears, and it is for the objective.
  QTest::newRow("errors in both boxes") << "T"
                                        << "max 3*x1"
                                        << "x1 + x2 4;"
                                        << "Please correct Objective function"
                                        << "objective function(s), line 1: ";
  // Lines are counted from 1 within the box and not within the composed model file: the faulty row
  // is the second line of the constraints.
  QTest::newRow("errors in the constraints") << "T"
                                             << "max 3x1"
                                             << "x1 <= 4;\r\nx1 <= x2;"
                                             << "Please correct Constraints "
                                             << "constraints, line 2: ";
  // The composed file puts "s.t. " before the constraints itself, so the user's own would stand
  // there twice. The check ignores leading blanks and the case of the letters.
  QTest::newRow("s.t. at the start of the constraints") << "T"
                                                        << "max 3x1"
                                                        << "  S.T. x1 <= 4;"
                                                        << "Please correct Constraints "
                                                        << "constraints, line 1: the run writes";
  QTest::newRow("s.t. on a later line is a name") << "T"
                                                  << "max 3x1"
                                                  << "x1 <= 4;\r\ns.t.x1 <= 2;"
                                                  << ""
                                                  << "";
  // A box counts as missing when it is empty. A single blank is a text, so this model is passed on
  // to the solver.
  QTest::newRow("blanks pass") << " "
                               << "max 3x1"
                               << " "
                               << ""
                               << "";
}

void RunControllerTest::refusals_come_in_their_order() {
  QFETCH(QString, title);
  QFETCH(QString, objective);
  QFETCH(QString, constraints);
  QFETCH(QString, message);
  QFETCH(QString, place);
  // Installed for the refused rows too. Otherwise an empty note at the end would prove nothing,
  // since the program could not have started anyway.
  install("fake_writer", "tabmex");
  fill(title, objective, constraints);
  SeenBox seen;
  // Must be arranged before trigger(): the box is modal, so trigger() does not return until
  // somebody has answered it.
  if (!message.isEmpty()) answer_message_box(QMessageBox::Ok, &seen);
  trigger("b_r1");
  if (message.isEmpty()) {
    // With no method chosen by the test, the new main window runs tabmex, and b_r1 gives it the
    // switch 1.
    QCOMPARE(arguments_of("tabmex"), QByteArray("tabmex\nliner_p.lpx\nanswer.lpx\n1\n"));
    QVERIFY(controller_->result_window() != nullptr);
    return;
  }
  QCOMPARE(seen.text, message);
  QCOMPARE(seen.title, QString("Error"));
  QCOMPARE(seen.icon, QMessageBox::Information);
  // A faulty box is named with its line.
  QVERIFY2(place.isEmpty() ? seen.informative.isEmpty() : seen.informative.startsWith(place),
           qPrintable(seen.informative));
  // The current directory is the test's folder, so this shows that no model file was written there
  // for the refused run.
  QVERIFY(!QFile::exists("liner_p.lpx"));
  QVERIFY(arguments_of("tabmex").isEmpty());
  QVERIFY(controller_->result_window() == nullptr);
}

void RunControllerTest::model_file_is_composed_from_the_boxes_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("objective");
  QTest::addColumn<QString>("constraints");
  QTest::addColumn<QByteArray>("file");
  // The pieces are joined with fixed text: "T" and a line end, the objective and ";", then "s.t. "
  // and the constraints, a line end and " end". The objective needs no semicolon in the box,
  // because one is added.
  QTest::newRow("the example") << "T"
                               << "max 3x1+2x2"
                               << "x1+x2<4;"
                               << QByteArray("T\r\nmax 3x1+2x2;\r\ns.t. x1+x2<4;\r\n end\r\n");
  QTest::newRow("boxes of several lines")
      << "Sample problem 1"
      << "max 3x1\r\n + 2x2"
      << "x1 + x2 < 4;\r\nx1 + 3x2 < 6;"
      << QByteArray(
             "Sample problem 1\r\nmax 3x1\r\n + 2x2;\r\ns.t. x1 + x2 < 4;\r\nx1 + 3x2 < 6;\r\n"
             " end\r\n");
  // The semicolon after the first objective is the user's and the one after the second is added.
  // The constraints end with a line end of their own, to which another is added, so an empty line
  // stands before " end".
  QTest::newRow("two objectives, written as they stand")
      << "Two"
      << "max x1 + x2;\r\nmin x1"
      << "x1 < 4;\r\n"
      << QByteArray("Two\r\nmax x1 + x2;\r\nmin x1;\r\ns.t. x1 < 4;\r\n\r\n end\r\n");
}

void RunControllerTest::model_file_is_composed_from_the_boxes() {
  QFETCH(QString, title);
  QFETCH(QString, objective);
  QFETCH(QString, constraints);
  QFETCH(QByteArray, file);
  install("fake_writer", "tabmex");
  // A model file of an earlier version, left where Ordamex starts, is not touched.
  const QByteArray earlier = "an earlier model file, somewhat longer than the new one";
  // The earlier file is made longer than the composed one, so even a write that replaced just its
  // beginning would show in the comparison below.
  gui_test::write_bytes("liner_p.lpx", earlier);
  fill(title, objective, constraints);
  trigger("b_r1");
  // The solver read the file composed from the boxes, in a folder of the run's own.
  const QList<QByteArray> tail = gui_test::lines_of("model file:\r\n" + file);
  // The report of the fake ends with a copy of the model file it read, so the expected lines are
  // compared with the end of the report. The size is checked first, because the start of mid()
  // would otherwise be negative.
  QVERIFY(shown_lines().size() >= tail.size());
  QCOMPARE(shown_lines().mid(shown_lines().size() - tail.size()), tail);
  // The fake notes the directory it ran in. That note is all that remains of the run's folder,
  // which is gone by now.
  const QByteArray folder = gui_test::read_bytes(work_->filePath("tabmex.cwd"));
  QVERIFY2(folder.startsWith(QFile::encodeName(work_->filePath("tmp/ordamex-run-"))), folder);
  QCOMPARE(gui_test::read_bytes("liner_p.lpx"), earlier);
  // This file was put here by the test, and expect_nothing_left() would take it for a leftover of
  // the run.
  QVERIFY(QFile::remove("liner_p.lpx"));
  expect_nothing_left();
}

// The switch follows from the source: b_r1 and m_run(0) give 1, b_r2, m_run(1) and m_range give 0.
// The program follows from the method, except for method 4, where the source matters too.
void RunControllerTest::routes_start_their_programs_data() {
  QTest::addColumn<SolutionMethod>("method");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("display_switch");
  QTest::addColumn<QString>("method_label");
  QTest::newRow("0 from m_run(0)") << SolutionMethod::kTableauBigM << "m_run(0)"
                                   << "tabmex"
                                   << "1"
                                   << "Tableau Simplex method";
  QTest::newRow("1 from m_run(1)") << SolutionMethod::kTableauTwoPhase << "m_run(1)"
                                   << "tabmex2"
                                   << "0"
                                   << "Two Phase Tableau Simplex method";
  QTest::newRow("2 from b_r1") << SolutionMethod::kRevisedBigM << "b_r1"
                               << "revmex"
                               << "1"
                               << "Revised Simplex method";
  QTest::newRow("3 from b_r2") << SolutionMethod::kRevisedTwoPhase << "b_r2"
                               << "revmex2"
                               << "0"
                               << "Two Phase Revised Simplex method";
  // For method 4 the toolbar buttons start duomex and the menu entries start wendix. The labels
  // differ as well, though only in one letter: "Two Objective" against "Two objective".
  QTest::newRow("4 from b_r1") << SolutionMethod::kBicriteria << "b_r1"
                               << "duomex"
                               << "1"
                               << "Two Objective Revised Simplex method";
  QTest::newRow("4 from b_r2") << SolutionMethod::kBicriteria << "b_r2"
                               << "duomex"
                               << "0"
                               << "Two Objective Revised Simplex method";
  QTest::newRow("4 from m_run(0)") << SolutionMethod::kBicriteria << "m_run(0)"
                                   << "wendix"
                                   << "1"
                                   << "Two objective Revised Simplex method";
  QTest::newRow("4 from m_run(1)") << SolutionMethod::kBicriteria << "m_run(1)"
                                   << "wendix"
                                   << "0"
                                   << "Two objective Revised Simplex method";
  QTest::newRow("5 from m_run(0)") << SolutionMethod::kGoalAttainment << "m_run(0)"
                                   << "goalmex"
                                   << "1"
                                   << "Weighted Goal Attainment method";
  // The sensitivity report is rangemex's, whatever method is chosen.
  QTest::newRow("sensitivity report, 2 chosen") << SolutionMethod::kRevisedBigM << "m_range"
                                                << "rangemex"
                                                << "0"
                                                << "Sensitivity Report";
  QTest::newRow("sensitivity report, 5 chosen") << SolutionMethod::kGoalAttainment << "m_range"
                                                << "rangemex"
                                                << "0"
                                                << "Sensitivity Report";
}

void RunControllerTest::routes_start_their_programs() {
  QFETCH(SolutionMethod, method);
  QFETCH(QString, source);
  QFETCH(QString, program);
  QFETCH(QString, display_switch);
  QFETCH(QString, method_label);
  // All eight names are installed, so a wrong choice would start a program and show up in the
  // notes instead of ending in a box about a missing program.
  for (const char* name :
       {"tabmex", "tabmex2", "revmex", "revmex2", "duomex", "wendix", "goalmex", "rangemex"}) {
    install("fake_writer", name);
  }
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  main_window_->select_method(method);
  trigger(source);
  // For the first row the expected note is "tabmex", "liner_p.lpx", "answer.lpx" and "1", each
  // ended by a line feed.
  QCOMPARE(arguments_of(program),
           (program + "\nliner_p.lpx\nanswer.lpx\n" + display_switch + "\n").toUtf8());
  ResultWindow* result_window = controller_->result_window();
  QVERIFY(result_window != nullptr);
  QVERIFY(result_window->isVisible());
  QVERIFY(!result_window->isModal());
  QCOMPARE(result_window->windowTitle(), QString("Execution Result"));
  QCOMPARE(label(1), "-Execution Method : " + method_label);
  // A method with a dialogue at the console says that the time includes it.
  const QString time = program == "goalmex"
                           ? "^-Execution Time : \\d+ ms  \\(including the dialogue\\)$"
                           : "^-Execution Time : \\d+ ms  $";
  QVERIFY2(QRegularExpression(time).match(label(0)).hasMatch(), qPrintable(label(0)));
  // The result window's lines begin with two empty ones, so the report's first line has the index
  // 2.
  QCOMPARE(file_routines::result_lines.at(2), ("Fake solver " + program).toUtf8());
  QCOMPARE(file_routines::result_lines.at(3),
           ("arguments: liner_p.lpx answer.lpx " + display_switch).toUtf8());
  // The writer wrote a line to its console, which opened for it.
  QCOMPARE(console_spy_.shown, 1);
  // The console does not outlive its run, and the main window has no such child left.
  QVERIFY(console() == nullptr);
}

// Two forms of the box are covered: a warning with advice for wendix and Castrel, and the plain
// box with the text "CreateProcess Error" for a solver such as tabmex.
void RunControllerTest::missing_programs_are_reported_data() {
  QTest::addColumn<SolutionMethod>("method");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("advice");  // a part of the further text; empty: the standard box
  QTest::newRow("wendix from m_run(1)") << SolutionMethod::kBicriteria << "m_run(1)"
                                        << "wendix cannot be started."
                                        << "toolbar button 15 or 16";
  QTest::newRow("Castrel from b_t6") << SolutionMethod::kGoalAttainment << "b_t6"
                                     << "Castrel cannot be started."
                                     << "runs without it";
  QTest::newRow("tabmex, one of ours") << SolutionMethod::kTableauBigM << "b_r1"
                                       << "CreateProcess Error" << QString();
}

void RunControllerTest::missing_programs_are_reported() {
  QFETCH(SolutionMethod, method);
  QFETCH(QString, source);
  QFETCH(QString, text);
  QFETCH(QString, advice);
  // duomex serves the same method 4 as wendix and is there to be started. Its empty note at the
  // end shows that it does not quietly take the place of the missing program.
  install("fake_writer", "duomex");
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  main_window_->select_method(method);
  SeenBox seen;
  int label_width = 0;
  int path_width = 0;
  const QString folder = QDir::toNativeSeparators(programs_);
  // The box can be measured only while it is open, so the handler copies its texts and widths into
  // local variables and then accepts it, which lets trigger() return.
  gui_test::when_modal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box != nullptr);
    seen = SeenBox{box->windowTitle(), box->text(), box->icon(), box->informativeText()};
    // This is the name Qt itself gives to the label with the informative text; QMessageBox has no
    // accessor for the widget.
    auto* further = box->findChild<QLabel*>("qt_msgbox_informativelabel");
    QVERIFY(further != nullptr);
    label_width = further->width();
    // The width of the sentence with an empty program name, so slightly less than what the box
    // really shows. It serves as a lower bound for the label.
    path_width = further->fontMetrics().horizontalAdvance(
        QString("%1 was found neither in %2 nor on PATH.").arg(QString(), folder));
    box->accept();
  });
  trigger(source);
  QCOMPARE(seen.text, text);
  QCOMPARE(seen.title, QString("Ordamex"));
  // The box names the program and where it was looked for, with room for the folder.
  QVERIFY2(seen.informative.contains(folder), qPrintable(seen.informative));
  // A wide label is asked for up to 600 pixels and no further: a sentence of 420 pixels needs a
  // label of at least 420, one of 850 needs only 600 and may wrap.
  QVERIFY2(label_width >= std::min(path_width, 600), qPrintable(QString::number(label_width)));
  if (advice.isEmpty()) {
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
  } else {
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.informative.contains(advice), qPrintable(seen.informative));
    QVERIFY(!seen.informative.contains("CreateProcess"));
  }
  QCOMPARE(main_window_->chosen_method(), method);
  QVERIFY(main_window_->isVisible());
  QVERIFY(controller_->result_window() == nullptr);
  expect_nothing_left();
  // No note from duomex means that no other program was run instead.
  QVERIFY(arguments_of("duomex").isEmpty());
}

void RunControllerTest::button_13_starts_castrel_and_then_goalmex_runs() {
  install("fake_silent", "Castrel");
  install("fake_writer", "goalmex");
  // The spacing is uneven on purpose. Objectives are split at the semicolons, and runs of blanks
  // and line ends become one blank, so "  min   x1 +", line end, " x2 " turns into "min x1 + x2".
  // The long third one is cut and ends in three dots.
  fill("T", "max 3x1+2x2;\r\n  min   x1 +\r\n x2 ;\r\nmax 4x1 + 3x2 + 2x3 + x4 + x5 + x6 + x7",
       "x1+x2<4;");
  // A click instead of trigger(): the button chooses method 5 and starts Castrel, and the call
  // returns while Castrel is still coming up.
  QTest::mouseClick(button("b_t6"), Qt::LeftButton);
  QCOMPARE(main_window_->chosen_method(), SolutionMethod::kGoalAttainment);
  QVERIFY(main_window_->findChild<QAction*>("m_syuhou(5)")->isChecked());
  // Castrel runs on its own, without waiting, told the objective rows as its criteria (named
  // as goalmex numbers them) and the main window's frame to open beside, with the height of
  // its menus and toolbar, which stay in sight.
  QTRY_VERIFY_WITH_TIMEOUT(!arguments_of("Castrel").isEmpty(), 15000);
  const QRect frame = main_window_->frameGeometry();
  const QWidget* toolbar = main_window_->findChild<QWidget*>("Toolbar1");
  // The lower edge of the toolbar in screen coordinates, less the top of the frame. With the frame
  // at 40 and the toolbar's lower edge at 150, the height to keep clear is 110.
  const int clear_top = toolbar->mapToGlobal(QPoint(0, toolbar->height())).y() - frame.top();
  QVERIFY(clear_top > 0);
  // The note holds one argument to a line, here with the full path of the program first. The empty
  // last element of the list makes join() end the text with a line feed, as the note does.
  QCOMPARE(QString::fromUtf8(arguments_of("Castrel")),
           QStringList({QDir(programs_).filePath("Castrel"), "--criterion", "z 1: max 3x1+2x2",
                        "--criterion", "z 2: min x1 + x2", "--criterion",
                        "z 3: max 4x1 + 3x2 + 2x3 + x4...", "--beside",
                        QString("%1,%2,%3,%4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height()),
                        "--clear-top", QString::number(clear_top), ""})
               .join('\n'));
  // Back to a single short objective for the solver run. The method chosen by the button is still
  // in force, so b_r2 starts goalmex.
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  trigger("b_r2");
  QCOMPARE(arguments_of("goalmex"), QByteArray("goalmex\nliner_p.lpx\nanswer.lpx\n0\n"));
  QCOMPARE(label(1), QString("-Execution Method : Weighted Goal Attainment method"));
}

void RunControllerTest::button_13_brings_the_running_castrel_to_the_front() {
  // This fake stays alive until a file "Castrel.stop" appears. It notes "start" and "end" in one
  // file and each request to come to the front in another, so the two can be counted apart.
  install("fake_waiter", "Castrel");
  fill("T", "max 3x1+2x2; max x1", "x1+x2<4;");
  const QString starts = work_->filePath("Castrel.starts");
  const QString fronts = work_->filePath("Castrel.fronts");
  QTest::mouseClick(button("b_t6"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(gui_test::read_bytes(starts), QByteArray("start\n"), 15000);
  // While it runs, the button asks it to come to the front and starts no other.
  QTest::mouseClick(button("b_t6"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(gui_test::read_bytes(fronts), QByteArray("front\n"), 15000);
  QTest::mouseClick(button("b_t6"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(gui_test::read_bytes(fronts), QByteArray("front\nfront\n"), 15000);
  // A wrongly started second program would need a moment to write its note, so the test waits
  // before it checks that there is still one start.
  QTest::qWait(300);
  QCOMPARE(gui_test::read_bytes(starts), QByteArray("start\n"));
  // Once it has ended, the button starts a new one.
  QFile stop(work_->filePath("Castrel.stop"));
  QVERIFY(stop.open(QIODevice::WriteOnly));
  stop.close();
  QTRY_COMPARE_WITH_TIMEOUT(gui_test::read_bytes(starts), QByteArray("start\nend\n"), 15000);
  // Without this the next Castrel would find the stop file at once and end before the test could
  // see it running.
  QVERIFY(QFile::remove(stop.fileName()));
  QTest::qWait(300);  // it has noted its end; now it ends
  QTest::mouseClick(button("b_t6"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(gui_test::read_bytes(starts).startsWith("start\nend\nstart\n"), 15000);
  // The second Castrel must be ended by the test too, since it runs on its own and would outlast
  // the folder that cleanup() removes.
  QVERIFY(stop.open(QIODevice::WriteOnly));
  stop.close();
  // The text ended with "start" after the third click, so a last line of "end" can only come from
  // the second program.
  QTRY_VERIFY_WITH_TIMEOUT(gui_test::read_bytes(starts).endsWith("end\n"), 15000);
}

void RunControllerTest::no_new_results_are_reported_data() {
  QTest::addColumn<QString>("role");
  QTest::addColumn<QString>("ending");
  // The expected text is built from the platform's own constant. Where SIGSEGV is 11 it reads
  // "signal 11 (SIGSEGV)".
  QTest::newRow("crash") << "fake_crasher" << QString("signal %1 (SIGSEGV)").arg(SIGSEGV);
  QTest::newRow("nothing written") << "fake_silent"
                                   << "exit status 0";
}

void RunControllerTest::no_new_results_are_reported() {
  QFETCH(QString, role);
  QFETCH(QString, ending);
  // Two programs are needed: tabmex2 writes a proper result first, and tabmex then fails while
  // that result is on display.
  install("fake_writer", "tabmex2");
  install(qPrintable(role), "tabmex");
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  // An earlier run's results are shown.
  main_window_->select_method(SolutionMethod::kTableauTwoPhase);
  trigger("b_r1");
  QVERIFY(controller_->result_window() != nullptr);
  // A copy of the lines, since the global list is what the second run could change.
  const QList<QByteArray> earlier_lines = file_routines::result_lines;
  const QString earlier_label = label(1);
  // The first run opened a console for the line its solver wrote. Counting starts again so that
  // only the failing run is judged.
  console_spy_.shown = 0;

  main_window_->select_method(SolutionMethod::kTableauBigM);
  SeenBox seen;
  answer_message_box(QMessageBox::Ok, &seen);
  trigger("b_r1");
  QCOMPARE(seen.text, QString("tabmex wrote no new answer.lpx: there is no result to show."));
  QCOMPARE(seen.title, QString("Ordamex"));
  // The program did start, so the message is about a run without a result and not about a missing
  // program.
  QVERIFY(!arguments_of("tabmex").isEmpty());
  // They stay as they were and are not passed off as this run's.
  QCOMPARE(file_routines::result_lines, earlier_lines);
  expect_nothing_left();
  QCOMPARE(label(1), earlier_label);
  // A solver that ends at once without a word opens no console.
  QCOMPARE(console_spy_.shown, 0);
  // The same box serves a crash and an ordinary end: the row's text fills the gap, as in "It ended
  // with exit status 0."
  QCOMPARE(seen.informative, "It ended with " + ending + ".");
}

void RunControllerTest::run_folder_that_cannot_be_made_stops_the_run() {
  install("fake_writer", "tabmex");
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  // No folder for the run can be made where the temporary folder should be: a plain file.
  gui_test::write_bytes(work_->filePath("not_a_folder"), "a file");
  // Replaces the folder set by init(). cleanup() removes the variable in any case, so the next
  // test is not affected.
  qputenv("TMPDIR", QFile::encodeName(work_->filePath("not_a_folder")));
  SeenBox seen;
  answer_message_box(QMessageBox::Ok, &seen);
  trigger("b_r2");
  QCOMPARE(seen.title, QString("Error"));
  QVERIFY2(seen.text.contains("A folder for the run cannot be made"), qPrintable(seen.text));
  QVERIFY(arguments_of("tabmex").isEmpty());
  QVERIFY(controller_->result_window() == nullptr);
  // The user's model is still in the editor after the failure.
  QCOMPARE(main_window_->box_text(1), QString("max 3x1+2x2"));
}

// Two runs never share their files (nor do two windows started in one folder), and names
// planted in the folder Ordamex was started from lead nowhere.
void RunControllerTest::each_run_has_a_folder_of_its_own() {
  install("fake_writer", "tabmex");
  // Both links have the names the run uses for its files and lead to this one. Anything written to
  // those names in the starting folder would change its content.
  gui_test::write_bytes(work_->filePath("target"), "precious");
  QVERIFY(QFile::link(work_->filePath("target"), "liner_p.lpx"));
  QVERIFY(QFile::link(work_->filePath("target"), "answer.lpx"));
  fill("First", "max 3x1+2x2", "x1+x2<4;");
  trigger("b_r2");
  // Read before the second run, which writes its own folder into the same note.
  const QByteArray first = gui_test::read_bytes(work_->filePath("tabmex.cwd"));
  QVERIFY(file_routines::result_lines.contains("First"));
  main_window_->set_box_text(0, "Second");
  trigger("b_r2");
  const QByteArray second = gui_test::read_bytes(work_->filePath("tabmex.cwd"));
  QVERIFY(file_routines::result_lines.contains("Second"));
  // The second report replaces the first; the lines of the two runs do not pile up.
  QVERIFY(!file_routines::result_lines.contains("First"));
  QVERIFY(!first.isEmpty());
  QVERIFY(first != second);
  // The first run's folder has been deleted, not merely left unused.
  QVERIFY(!QFileInfo::exists(QFile::decodeName(first)));
  QCOMPARE(gui_test::read_bytes(work_->filePath("target")), QByteArray("precious"));
  // Removing a link leaves its target alone. The links must go before expect_nothing_left(),
  // because a link to an existing file counts as existing.
  QVERIFY(QFile::remove("liner_p.lpx"));
  QVERIFY(QFile::remove("answer.lpx"));
  expect_nothing_left();
}

void RunControllerTest::later_runs_reuse_the_result_window() {
  install("fake_writer", "tabmex");
  fill("First", "max 3x1+2x2", "x1+x2<4;");
  trigger("b_r1");
  // A guarded pointer, which becomes null when the window is deleted. The end of the test relies
  // on that to see that the closed window is really gone.
  QPointer<ResultWindow> result_window = controller_->result_window();
  QVERIFY(result_window != nullptr);
  // The argument is an index into the sizes on offer and not a size: index 2 gives 12 points, as
  // checked below, while a new window starts with 9.
  result_window->choose_font_size(2);
  // Scrolled away from the start on purpose. The bars stand at 0 after the next run only if that
  // run sets them back.
  result_window->vertical_bar()->setValue(result_window->vertical_bar()->maximum());
  result_window->open_find_bar();
  result_window->find_box()->setText("First");
  QVERIFY(result_window->find_text("First"));
  // At once again, with another model: the results file is new again, and the text looked for
  // in the last one is gone with its bar.
  main_window_->set_box_text(0, "Second");
  trigger("m_run(1)");
  QCOMPARE(controller_->result_window(), result_window.data());
  QVERIFY(result_window->find_bar()->isHidden());
  QCOMPARE(result_window->find_box()->text(), QString());
  // A line of -1 means that there is no hit. An old hit would point into a text that has been
  // replaced.
  QCOMPARE(result_window->hit().line, -1);
  QCOMPARE(arguments_of("tabmex"), QByteArray("tabmex\nliner_p.lpx\nanswer.lpx\n0\n"));
  QCOMPARE(file_routines::result_lines.last(), QByteArray(" end"));
  QVERIFY(file_routines::result_lines.contains("Second"));
  // The font size is the user's choice and outlives the run, while the scroll position belongs to
  // the old report and does not.
  QCOMPARE(result_window->font_size(), 12);
  QCOMPARE(result_window->vertical_bar()->value(), 0);
  QCOMPARE(result_window->horizontal_bar()->value(), 0);
  // Moved, it stays where the user put it.
  const QRect moved = result_window->geometry().translated(-30, 20);
  result_window->setGeometry(moved);
  trigger("b_r2");
  QCOMPARE(result_window->geometry(), moved);
  // Closed, it is made anew by the next run, with the first font size, where the last one was.
  result_window->close();
  // The window is not deleted within close() itself, so the test keeps the event loop turning
  // until the guarded pointer is null.
  QTRY_VERIFY_WITH_TIMEOUT(result_window == nullptr, 10000);
  trigger("b_r1");
  QVERIFY(controller_->result_window() != nullptr);
  // The new window remembers the place of the closed one but not its font size, which is back at
  // 9.
  QCOMPARE(controller_->result_window()->font_size(), 9);
  QCOMPARE(controller_->result_window()->geometry(), moved);
}

void RunControllerTest::result_window_opens_beside_the_main_window() {
  install("fake_writer", "tabmex");
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  const QRect screen = main_window_->screen()->availableGeometry();
  // Room on the right of the main window.
  main_window_->move(screen.topLeft() + QPoint(10, 10));
  // Moving a window is a request to the window system and takes effect later. The run must not
  // start before, since the result window is placed by the main window's frame.
  QTRY_COMPARE_WITH_TIMEOUT(main_window_->frameGeometry().topLeft(),
                            screen.topLeft() + QPoint(10, 10), 10000);
  trigger("b_r1");
  ResultWindow* result_window = controller_->result_window();
  QVERIFY(result_window != nullptr);
  const QRect main_frame = main_window_->frameGeometry();
  const QRect result_frame = result_window->frameGeometry();
  // The expected place comes from the same function that can be asked for any frame, size and
  // screen, so the test does not depend on the size of this screen.
  QCOMPARE(result_frame, ResultWindow::frame_beside(main_frame, result_frame.size(), screen));
  // The editor's boxes stay free.
  const QRect boxes(main_window_->mapToGlobal(gui_test::text_box(main_window_.get(), 1)->pos()),
                    gui_test::text_box(main_window_.get(), 1)->size());
  // Two outcomes are accepted: the result window begins at or right of the middle of the main
  // window, or it does not touch the objective box. The message lists all rectangles, since a
  // failure depends on the screen it ran on.
  QVERIFY2(result_frame.left() >= main_frame.center().x() || !result_frame.intersects(boxes),
           qPrintable(QString("screen %1,%2 %3x%4, main %5,%6 %7x%8, result %9,%10 %11x%12")
                          .arg(screen.x())
                          .arg(screen.y())
                          .arg(screen.width())
                          .arg(screen.height())
                          .arg(main_frame.x())
                          .arg(main_frame.y())
                          .arg(main_frame.width())
                          .arg(main_frame.height())
                          .arg(result_frame.x())
                          .arg(result_frame.y())
                          .arg(result_frame.width())
                          .arg(result_frame.height())));
  // Only the upper left corner has to be on the screen; a small screen may cut off the rest.
  QVERIFY(screen.contains(result_frame.topLeft()));
}

void RunControllerTest::windows_repaint_but_take_no_input_while_a_solver_runs() {
  install("fake_sleeper", "tabmex");
  // An unmodified model, so that nothing asks about saving if a command got through.
  gui_test::write_bytes("model.txt", "T\r\nmax 3x1+2x2\r\ns.t.x1+x2<4;\r\nend\r\n");
  main_window_->open_model_file("model.txt");
  QVERIFY(!main_window_->modified());
  auto* title_box = main_window_->findChild<QLineEdit*>("Text1(0)");
  PaintSpy paint_spy;
  title_box->installEventFilter(&paint_spy);
  bool early = false;
  bool late = false;
  // Each kind of input in turn; the first one that gets through ends the check.
  auto poke = [&] {
    QTest::keyClicks(title_box, "X");
    QCOMPARE(main_window_->box_text(0), QString("T"));
    QTest::mouseClick(button("b_t3"), Qt::LeftButton);  // another method
    QCOMPARE(main_window_->chosen_method(), SolutionMethod::kTableauBigM);
    QTest::keyClick(title_box, Qt::Key_N, Qt::ControlModifier);  // New
    QCOMPARE(main_window_->box_text(1), QString("max 3x1+2x2"));
    QTest::mouseClick(button("b_n"), Qt::LeftButton);  // New
    QCOMPARE(main_window_->box_text(1), QString("max 3x1+2x2"));
    // close() returns false when the window refuses, which it must do as long as the solver runs.
    QVERIFY(!main_window_->close());
    QVERIFY(main_window_->isVisible());
    QVERIFY(!main_window_->modified());
    const int paints = paint_spy.paints;
    // update() merely asks for a repaint. The paint event comes later and only if the event loop
    // is turning, which is what the wait below proves.
    title_box->update();
    QTRY_VERIFY_WITH_TIMEOUT(paint_spy.paints > paints, 10000);
  };
  // Early enough to fall into the first half second of the run, before the console opens. The main
  // window must be blocked already at this point.
  QTimer::singleShot(150, this, [&] {
    QVERIFY(controller_->running());
    // The console has not opened yet.
    QVERIFY(console() != nullptr && !console()->isVisible());
    poke();
    early = true;
  });
  // Chosen between two limits: after the half second at which the console opens and before the
  // fake ends, which takes at least 1.4 seconds.
  QTimer::singleShot(900, this, [&] {
    QVERIFY(controller_->running());
    // Still running after half a second: the console is open, modal, captioned with the path.
    QVERIFY(console() != nullptr && console()->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(console()));
    QCOMPARE(console()->windowTitle(), QDir(programs_).filePath("tabmex"));
    poke();
    late = true;
  });
  trigger("b_r1");
  // Without these two checks the test would also pass if the timers had never fired during the
  // run.
  QVERIFY(early);
  QVERIFY(late);
  QVERIFY(controller_->result_window() != nullptr);
  QCOMPARE(console_spy_.shown, 1);
  QVERIFY(console() == nullptr);
  const int elapsed = QRegularExpression("(\\d+) ms").match(label(0)).captured(1).toInt();
  QVERIFY2(elapsed >= 1400, qPrintable(label(0)));
  // Input goes to the windows again.
  QTest::keyClicks(title_box, "X");
  // Exactly one X: the letters typed during the run were dropped and not saved up for later.
  QCOMPARE(main_window_->box_text(0), QString("TX"));
}

void RunControllerTest::answer_on_the_console(const Dialogue& dialogue, bool* answered,
                                              QString* transcript) {
  *answered = false;
  // The dialogue is captured by value because the callers pass a temporary list that is gone when
  // the timer fires. The two pointers lead to locals of the caller, which stays inside trigger()
  // until the run is over.
  QTimer::singleShot(0, this, [this, dialogue, answered, transcript] {
    qsizetype answered_at = 0;  // what the console showed when the last answer went
    for (const auto& [prompt, answer] : dialogue) {
      const bool asked = QTest::qWaitFor(
          [&] {
            // The text must have grown since the last answer and also end with the prompt. Without
            // the first part, a short prompt such as " : " could be matched by the old text when
            // the same ending comes several times in a row.
            return console() != nullptr && console()->isVisible() &&
                   console()->text().size() > answered_at && console()->text().endsWith(prompt);
          },
          10000);
      if (!asked) {
        *transcript = console() != nullptr ? console()->text() : QString("no console");
        // Lets trigger() return in the waiting test, which then fails with the transcript as its
        // message instead of hanging until the watchdog fires.
        controller_->end_run();
        return;
      }
      QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(console()));
      QTest::qWait(100);  // the user takes a moment
      QTest::keyClicks(console()->input_line(), answer);
      QTest::keyClick(console()->input_line(), Qt::Key_Return);
      QVERIFY(console()->input_line()->text().isEmpty());
      // Measured after Enter, so that what the console shows by then does not count as the next
      // question.
      answered_at = console()->text().size();
      *transcript = console()->text();
    }
    *answered = true;
  });
}

void RunControllerTest::goalmex_dialogue_through_the_console_window() {
  install("fake_talker", "goalmex");
  fill("Goals", "max x1 + x2;\r\nmax x1", "x1 + x2 < 4;");
  main_window_->select_method(SolutionMethod::kGoalAttainment);
  bool answered = false;
  QString transcript;
  // The prompts are matched at their ends, and they must come in this order. Each answer is typed
  // without a line end, because Enter is pressed separately.
  answer_on_the_console({{"   z 1 ==> z 2 : ", "3"},
                         {"Goal of Z1 ? ", "12.5"},
                         {"End of the dialogue ? (y/n) ", "y"}},
                        &answered, &transcript);
  trigger("m_run(0)");
  QVERIFY2(answered, qPrintable(transcript));
  // The console showed the solver's own line, each question and each typed answer.
  QVERIFY2(
      transcript.startsWith("Fake goal attainment solver\n" +
                            QString(method_row(SolutionMethod::kGoalAttainment).question_note) +
                            "\n   z 1 ==> z 2 : 3\n"
                            "Goal of Z1 ? 12.5\nEnd of the dialogue ? (y/n) "),
      qPrintable(transcript));
  QVERIFY(console() == nullptr);
  QCOMPARE(arguments_of("goalmex"), QByteArray("goalmex\nliner_p.lpx\nanswer.lpx\n1\n"));
  // The fake writes each answer it received into its report, so these lines show what reached the
  // solver and not just what the console displayed.
  QVERIFY(file_routines::result_lines.contains("answer: 3"));
  QVERIFY(file_routines::result_lines.contains("answer: 12.5"));
  QVERIFY(file_routines::result_lines.contains("answer: y"));
  QCOMPARE(label(1), QString("-Execution Method : Weighted Goal Attainment method"));
  // The time includes the dialogue, and says so.
  QVERIFY(QRegularExpression("(\\d+) ms").match(label(0)).captured(1).toInt() >= 300);
  QVERIFY2(QRegularExpression("^-Execution Time : \\d+ ms  \\(including the dialogue\\)$")
               .match(label(0))
               .hasMatch(),
           qPrintable(label(0)));
}

// In the first and third row Enter follows a complete last line, and no empty fourth answer may
// come of it. In the second row the "y" is still unfinished, and in the third no CR may stay on an
// answer.
void RunControllerTest::pasted_answers_go_one_by_one_data() {
  QTest::addColumn<QString>("pasted");
  QTest::newRow("a line end after the last") << "3\n12.5\ny\n";
  QTest::newRow("no line end after the last") << "3\n12.5\ny";
  QTest::newRow("CR LF line ends") << "3\r\n12.5\r\ny\r\n";
}

void RunControllerTest::pasted_answers_go_one_by_one() {
  QFETCH(QString, pasted);
  install("fake_talker", "goalmex");
  fill("Goals", "max x1 + x2;\r\nmax x1", "x1 + x2 < 4;");
  main_window_->select_method(SolutionMethod::kGoalAttainment);
  QString transcript;
  QTimer::singleShot(0, this, [&] {
    QVERIFY(QTest::qWaitFor(
        [&] { return console() != nullptr && console()->text().endsWith("z 1 ==> z 2 : "); },
        15000));
    // The three answers pasted at once into the input line, then Enter.
    QApplication::clipboard()->setText(pasted);
    console()->input_line()->paste();
    QTest::keyClick(console()->input_line(), Qt::Key_Return);
    QVERIFY(console()->input_line()->text().isEmpty());
    // The solver ends soon after the last answer and takes the console with it, so the window may
    // vanish while the test is still waiting.
    QPointer<ConsoleWindow> shown = console();
    QVERIFY(QTest::qWaitFor(
        [&] {
          // Copied at each look, so that the last text seen is still there when the window is
          // gone.
          if (shown != nullptr) transcript = shown->text();
          return shown == nullptr || transcript.contains("(y/n) y");
        },
        15000));
  });
  trigger("b_r1");
  // Each answer stands after its question, in order; none is empty.
  QVERIFY2(
      transcript.contains("   z 1 ==> z 2 : 3\nGoal of Z1 ? 12.5\nEnd of the dialogue ? (y/n) y"),
      qPrintable(transcript));
  QVERIFY(console() == nullptr);
  QVERIFY(file_routines::result_lines.contains("answer: 3"));
  QVERIFY(file_routines::result_lines.contains("answer: 12.5"));
  QVERIFY(file_routines::result_lines.contains("answer: y"));
  // contains() compares whole lines, so this finds an empty answer and does not stumble over
  // "answer: 3".
  QVERIFY(!file_routines::result_lines.contains("answer: "));
}

void RunControllerTest::console_lies_whole_on_the_screen() {
  install("fake_sleeper", "tabmex");
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  const QRect screen = main_window_->screen()->availableGeometry();
  // The main window in the bottom right corner, partly off the screen.
  main_window_->move(screen.bottomRight() - QPoint(200, 150));
  QTRY_COMPARE_WITH_TIMEOUT(main_window_->pos(), screen.bottomRight() - QPoint(200, 150), 10000);
  QRect console_frame;
  QTimer::singleShot(0, this, [&] {
    QVERIFY(QTest::qWaitFor([&] { return console() != nullptr && console()->isVisible(); }, 15000));
    // Must be taken during the run, since the console is gone afterwards. Were it never taken, the
    // rectangle would stay null, and the check below fails for a null rectangle.
    console_frame = console()->frameGeometry();
  });
  trigger("b_r1");
  QVERIFY2(screen.contains(console_frame), qPrintable(QString("%1,%2 %3x%4")
                                                          .arg(console_frame.x())
                                                          .arg(console_frame.y())
                                                          .arg(console_frame.width())
                                                          .arg(console_frame.height())));
}

void RunControllerTest::real_goalmex_dialogue_through_the_console_window() {
  const QString bin = gui_test::program_folder();
  // Without goalmex this test is skipped, while the tests with other real programs fail when
  // theirs is missing.
  if (!QFileInfo(QDir(bin).filePath("goalmex")).isExecutable()) QSKIP("goalmex is not built");
  controller_->set_program_folder(bin);
  main_window_->open_model_file(gui_test::example("three_goals.txt"));
  main_window_->select_method(SolutionMethod::kGoalAttainment);
  bool answered = false;
  QString transcript;
  // Pairwise importance of the three objectives, a goal for each, then the end.
  answer_on_the_console({{" : ", "3"},
                         {" : ", "2"},
                         {" : ", "1"},
                         {"= ", "10"},
                         {"= ", "15"},
                         {"= ", "-2"},
                         {"(y/n) ", "y"}},
                        &answered, &transcript);
  trigger("b_r1");
  QVERIFY2(answered, qPrintable(transcript));
  QVERIFY2(transcript.contains("z 1 ==> z 2 : 3\n"), qPrintable(transcript));
  QVERIFY2(transcript.contains("GL  3  = -2\n"), qPrintable(transcript));
  QVERIFY(console() == nullptr);
  QCOMPARE(label(1), QString("-Execution Method : Weighted Goal Attainment method"));
  // The report holds the goals as answered, and the result window every line of it.
  const QByteArray report = shown_lines().join("\n");
  QVERIFY(report.contains("* goals by Decision Maker *"));
  // The goals 10, 15 and -2 as the solver prints them, with four decimals.
  QVERIFY(report.contains("10.0000     15.0000     -2.0000"));
  expect_nothing_left();
}

void RunControllerTest::closing_the_console_hangs_up_the_solver() {
  install("fake_talker", "goalmex");
  fill("Goals", "max x1 + x2;\r\nmax x1", "x1 + x2 < 4;");
  main_window_->select_method(SolutionMethod::kGoalAttainment);
  bool closed = false;
  QTimer::singleShot(0, this, [&] {
    QVERIFY(QTest::qWaitFor([&] { return console() != nullptr && console()->isVisible(); }, 15000));
    // close() asks for the end of the run and returns false. The window leaves only when the
    // solver has gone.
    QVERIFY(!console()->close());  // stays until the solver has ended
    closed = true;
  });
  trigger("b_r1");
  QVERIFY(closed);
  QVERIFY(console() == nullptr);
  // The report it had begun is shown as what it is: cut off.
  ResultWindow* result_window = controller_->result_window();
  QVERIFY(result_window != nullptr);
  // The fake had written its first line before it stopped at a question, so there is a partial
  // report to show and no message about a missing result.
  QCOMPARE(file_routines::result_lines.at(2), QByteArray("Fake solver goalmex"));
  QVERIFY2(result_window->note().contains("ended before it finished"),
           qPrintable(result_window->note()));
  QVERIFY(result_window->findChild<QLabel*>("runNote")->isVisible());
  // A run that goes to its end has no such note.
  install("fake_writer", "tabmex");
  main_window_->select_method(SolutionMethod::kTableauBigM);
  trigger("b_r1");
  // The same window serves this run, so the note of the run that was cut off has to be cleared.
  QCOMPARE(result_window->note(), QString());
}

void RunControllerTest::console_keeps_the_keyboard() {
  install("fake_talker", "goalmex");
  fill("Goals", "max x1 + x2;\r\nmax x1", "x1 + x2 < 4;");
  main_window_->select_method(SolutionMethod::kGoalAttainment);
  bool kept = false;
  QString transcript;
  QTimer::singleShot(0, this, [&] {
    QVERIFY(QTest::qWaitFor([&] { return console() != nullptr && console()->isVisible(); }, 15000));
    // The focus moves a little after the window appears, so the test waits for it before it tries
    // to take it away.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                              static_cast<QWidget*>(console()->input_line()), 10000);
    // A click on the blocked main window takes the window system's focus there; the console
    // takes it back to its input line.
    main_window_->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                              static_cast<QWidget*>(console()->input_line()), 10000);
    // Typing on the console's screen goes to the input line too.
    console()->findChild<QWidget*>("screen")->setFocus();
    // The keys are sent to the screen widget itself, yet the text must arrive in the input line,
    // and the focus must follow it there.
    QTest::keyClicks(console()->findChild<QWidget*>("screen"), "3");
    QCOMPARE(console()->input_line()->text(), QString("3"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(console()->input_line()));
    kept = true;
    // Taken before the run is ended, because the console and its text go with the run.
    transcript = console()->text();
    controller_->end_run();
  });
  trigger("b_r1");
  QVERIFY(kept);
  // Before its first question of pairwise importance the console says what the numbers mean.
  const qsizetype note = transcript.indexOf("how many times more important");
  QVERIFY2(note >= 0, qPrintable(transcript));
  QVERIFY(transcript.contains("below 1"));
  QVERIFY(note < transcript.indexOf("z 1 ==> z 2 : "));
  // The explanation comes once and is not repeated before later questions.
  QCOMPARE(transcript.count("how many times more important"), 1);
}

void RunControllerTest::ending_a_run_before_it_wrote_anything_data() {
  QTest::addColumn<QString>("source");
  QTest::newRow("toolbar") << "b_r1";
  QTest::newRow("Run menu") << "m_run(0)";
}

void RunControllerTest::ending_a_run_before_it_wrote_anything() {
  QFETCH(QString, source);
  install("fake_sleeper", "tabmex");
  fill("T", "max 3x1+2x2", "x1+x2<4;");
  // Before the fake writes its results and before the half second at which the console opens, so
  // there is neither a report nor a console window to close.
  QTimer::singleShot(200, this, [&] { controller_->end_run(); });
  SeenBox seen;
  answer_message_box(QMessageBox::Ok, &seen);
  trigger(source);
  QCOMPARE(seen.text, QString("tabmex was ended before it finished: there is no result to show."));
  // The text shows how end_run() ends a solver that does not stop by itself. Where SIGKILL is 9 it
  // reads "It ended with signal 9 (SIGKILL)."
  QCOMPARE(seen.informative, QString("It ended with signal %1 (SIGKILL).").arg(SIGKILL));
  QVERIFY(controller_->result_window() == nullptr);
}

// Box 1 holds the objective functions and box 2 the constraints; lines count from 1 within the
// box.
void RunControllerTest::refused_model_is_marked_in_the_editor_data() {
  QTest::addColumn<QString>("objective");
  QTest::addColumn<QString>("constraints");
  QTest::addColumn<int>("box");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("place");
  QTest::newRow("a constant in the objective")
      << "max 3x1 + 2x2 + 5"
      << "x1 + x2 < 4;" << 1 << 1 << "objective function(s), line 1";
  QTest::newRow("no max on the second objective line")
      << "max x1;\r\nfoo x2"
      << "x1 + x2 < 4;" << 1 << 2 << "objective function(s), line 2";
  QTest::newRow("no right-hand side on constraints line 2")
      << "max 3x1 + 2x2"
      << "x1 + x2 < 4;\r\nx1 < ;\r\nx2 < 3;" << 2 << 2 << "constraints, line 2";
}

void RunControllerTest::refused_model_is_marked_in_the_editor() {
  QFETCH(QString, objective);
  QFETCH(QString, constraints);
  QFETCH(int, box);
  QFETCH(int, line);
  QFETCH(QString, place);
  const QString bin = gui_test::program_folder();
  QVERIFY2(QFileInfo(QDir(bin).filePath("tabmex")).isExecutable(), qPrintable(bin));
  controller_->set_program_folder(bin);
  fill("T", objective, constraints);
  // The check of the editor passes it; the solver refuses it.
  QCOMPARE(main_window_->objective_errors() + main_window_->constraint_errors(), 0);
  trigger("b_r2");
  ResultWindow* result_window = controller_->result_window();
  QVERIFY(result_window != nullptr);
  // The solver's message under the note names the same line of the same box.
  const QByteArray shown = shown_lines().join("\n");
  QVERIFY2(shown.contains(("Error in " + place + " (line ").toUtf8()), shown.constData());
  QVERIFY(!shown.contains("Error in model file, line"));
  QVERIFY2(result_window->note().contains(place), qPrintable(result_window->note()));
  QCOMPARE(main_window_->marked_error_line(box), line);
}

void RunControllerTest::full_run_of_a_real_program_data() {
  QTest::addColumn<SolutionMethod>("method");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("display_switch");
  QTest::addColumn<QString>("method_label");
  QTest::newRow("tabmex, process and solution") << SolutionMethod::kTableauBigM << "b_r1"
                                                << "tabmex"
                                                << "1"
                                                << "Tableau Simplex method";
  QTest::newRow("tabmex2, solution") << SolutionMethod::kTableauTwoPhase << "m_run(1)"
                                     << "tabmex2"
                                     << "0"
                                     << "Two Phase Tableau Simplex method";
  QTest::newRow("fastmex, solution") << SolutionMethod::kFast << "m_run(1)"
                                     << "fastmex"
                                     << "0"
                                     << "Fast method (COIN-OR CLP)";
  QTest::newRow("intmex, process and solution") << SolutionMethod::kBranchAndBound << "b_r1"
                                                << "intmex"
                                                << "1"
                                                << "Branch and Bound method";
  // Method 4 is chosen here, yet the sensitivity report must still come from rangemex.
  QTest::newRow("rangemex, sensitivity report") << SolutionMethod::kBicriteria << "m_range"
                                                << "rangemex"
                                                << "0"
                                                << "Sensitivity Report";
}

void RunControllerTest::full_run_of_a_real_program() {
  QFETCH(SolutionMethod, method);
  QFETCH(QString, source);
  QFETCH(QString, program);
  QFETCH(QString, display_switch);
  QFETCH(QString, method_label);
  // The real solvers beside this test program.
  const QString bin = gui_test::program_folder();
  QVERIFY2(QFileInfo(QDir(bin).filePath(program)).isExecutable(), qPrintable(bin));
  controller_->set_program_folder(bin);
  main_window_->open_model_file(gui_test::example("sample.txt"));
  QCOMPARE(main_window_->box_text(0), QString("Sample problem 1"));
  main_window_->select_method(method);
  trigger(source);

  ResultWindow* result_window = controller_->result_window();
  QVERIFY(result_window != nullptr);
  QVERIFY(result_window->isVisible());
  QCOMPARE(result_window->windowTitle(), QString("Execution Result"));
  QCOMPARE(label(1), "-Execution Method : " + method_label);
  QVERIFY(QRegularExpression("^-Execution Time : \\d+ ms  $").match(label(0)).hasMatch());

  // The results file is what the solver writes for the model file by hand.
  QVERIFY(QDir().mkdir("by_hand"));
  // The pieces are made from the boxes as they stand, with CR LF line ends, since the comparison
  // is only fair if both solvers read the same bytes.
  const ModelPieces boxes{main_window_->box_text(0).toStdString(),
                          file_routines::to_crlf_lines(main_window_->box_text(1)).toStdString(),
                          file_routines::to_crlf_lines(main_window_->box_text(2)).toStdString()};
  gui_test::write_bytes("by_hand/liner_p.lpx",
                        QByteArray::fromStdString(compose_model_file(boxes)));
  QProcess by_hand;
  // The file names are given without a folder, so the solver looks for them in its working
  // directory, as it does in a run's own folder.
  by_hand.setWorkingDirectory(QDir("by_hand").absolutePath());
  by_hand.start(QDir(bin).filePath(program), {"liner_p.lpx", "answer.lpx", display_switch});
  QVERIFY(by_hand.waitForFinished(10000));
  const QByteArray expected = gui_test::read_bytes("by_hand/answer.lpx");
  // Guards the comparison below, which two empty reports would also pass.
  QVERIFY(expected.contains("Sample"));

  // The result window holds every line of it after the two empty ones.
  QCOMPARE(file_routines::result_lines, QList<QByteArray>({"", ""}) + gui_test::lines_of(expected));
  QCOMPARE(result_window->drawn_lines().first, 0);
  // With switch 1 the report includes the steps of the solution and must be longer than the
  // window. With switch 0 it may fit, so no scroll range is asked for.
  QVERIFY(result_window->vertical_bar()->maximum() > 0 || display_switch == "0");
}

// Supplies main() with a QApplication and runs the private slots in the order of their
// declaration. The moc file must be included below because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(RunControllerTest)
#include "run_controller_test.moc"
