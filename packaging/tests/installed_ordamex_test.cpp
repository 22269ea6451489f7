// The installed Ordamex: this program is copied into the bin folder of an installed tree and
// run from there, where it opens the main window as Ordamex does. It must find its help page in
// the tree's shared folder and its solvers beside itself, and write nothing beside them.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "about_box.h"
#include "file_routines.h"
#include "help_window.h"
#include "main_window.h"
#include "result_window.h"
#include "run_controller.h"
#include "window_basics.h"

class InstalledOrdamexTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void help_page_is_found_in_the_shared_folder();
  void about_link_leads_to_the_installed_help_page();
  void a_run_finds_the_solver_beside_the_program();

 private:
  QStringList program_folder_entries() const {
    return QDir(programs_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  }

  QString programs_;  // the installed bin folder, where this program runs
  QString tree_;      // the installed prefix, its parent
  QString saved_path_;
  QString saved_folder_;
  std::unique_ptr<QTemporaryDir> empty_path_;
  std::unique_ptr<QTemporaryDir> work_;
  std::unique_ptr<MainWindow> main_window_;
  RunController* controller_ = nullptr;
};

void InstalledOrdamexTest::initTestCase() {
  programs_ = QCoreApplication::applicationDirPath();
  tree_ = QDir::cleanPath(programs_ + "/..");
  QVERIFY2(QFileInfo(programs_ + "/Ordamex").isExecutable(),
           qPrintable("not run from an installed bin folder: " + programs_));
  QVERIFY2(!QFileInfo::exists(programs_ + "/Lp.html"), "a help page lies beside the programs");
  // Solvers come from beside the program: PATH holds none.
  saved_path_ = qEnvironmentVariable("PATH");
  empty_path_ = std::make_unique<QTemporaryDir>();
  qputenv("PATH", QFile::encodeName(empty_path_->path()));
  saved_folder_ = QDir::currentPath();
}

void InstalledOrdamexTest::cleanupTestCase() { qputenv("PATH", QFile::encodeName(saved_path_)); }

void InstalledOrdamexTest::init() {
  work_ = std::make_unique<QTemporaryDir>();
  QVERIFY(work_->isValid());
  QVERIFY(QDir::setCurrent(work_->path()));
  // As main() of Ordamex builds its windows.
  QApplication::setApplicationName(kApplicationTitle);
  main_window_ = std::make_unique<MainWindow>();
  controller_ = new RunController(main_window_.get());
  main_window_->show();
  QVERIFY(QTest::qWaitForWindowActive(main_window_.get()));
}

void InstalledOrdamexTest::cleanup() {
  controller_ = nullptr;
  main_window_.reset();
  QDir::setCurrent(saved_folder_);
  work_.reset();
}

void InstalledOrdamexTest::help_page_is_found_in_the_shared_folder() {
  const QString installed = tree_ + "/share/ordamex/Lp.html";
  QVERIFY(QFileInfo(installed).isFile());
  QCOMPARE(main_window_->help_file(), installed);

  QTest::keyClick(main_window_.get(), Qt::Key_F1);
  auto* help = main_window_->findChild<HelpWindow*>("HelpWindow");
  QVERIFY(help != nullptr);
  QVERIFY(help->isVisible());
  QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(installed));
  QCOMPARE(help->browser()->documentTitle(), QString("Ordamex Help"));
}

void InstalledOrdamexTest::about_link_leads_to_the_installed_help_page() {
  QUrl link;
  QTimer::singleShot(0, this, [&link] {
    auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
    if (about == nullptr) return;
    link = about->link_address();
    about->accept();
  });
  main_window_->findChild<QAction*>("m_about")->trigger();
  QCOMPARE(link, QUrl::fromLocalFile(tree_ + "/share/ordamex/Lp.html"));
}

void InstalledOrdamexTest::a_run_finds_the_solver_beside_the_program() {
  const QStringList before = program_folder_entries();
  QCOMPARE(controller_->program_folder(), programs_);
  main_window_->open_model_file(tree_ + "/share/doc/ordamex/examples/sample.txt");
  QCOMPARE(main_window_->box_text(0), QString("Sample problem 1"));
  main_window_->select_method(SolutionMethod::kTableauBigM);
  // A message box (a solver not found, say) is noted and closed, so the test goes on and fails.
  QString message;
  QTimer closer;
  connect(&closer, &QTimer::timeout, this, [&message] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      message += box->text() + " " + box->informativeText();
      box->reject();
    }
  });
  closer.start(100);
  main_window_->findChild<QAction*>("m_run(0)")->trigger();
  closer.stop();
  QVERIFY2(message.isEmpty(), qPrintable(message));

  ResultWindow* result_window = controller_->result_window();
  QVERIFY2(result_window != nullptr, "no result window: the solver did not run");
  QVERIFY(result_window->isVisible());
  const QList<QByteArray>& lines = file_routines::result_lines;
  QVERIFY(lines.contains("* Big-M Tableau Simplex Method *"));
  QVERIFY(lines.contains("    Z            12.0000"));
  // The run had a folder of its own: nothing is left in the working folder, nothing beside
  // the programs.
  QVERIFY(!QFileInfo::exists(work_->filePath(RunController::kModelFile)));
  QVERIFY(!QFileInfo::exists(work_->filePath(RunController::kResultsFile)));
  QCOMPARE(program_folder_entries(), before);
}

QTEST_MAIN(InstalledOrdamexTest)
#include "installed_ordamex_test.moc"
