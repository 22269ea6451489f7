// The Help menu: the help window on F1, "How to use ?" and toolbar button 20, and the About box;
// the window programs' --help and --version.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "about_box.h"
#include "gui_test_support.h"
#include "help_window.h"
#include "main_window.h"

// Takes the web addresses that the About box asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Keeps each request in order, duplicates too, so a link that opened its page twice would fail
  // against the expected list of one address.
  QList<QUrl> urls;

 public slots:
  // Must be a slot: setUrlHandler() gets its name as text, and Qt calls it through the meta-object
  // with the address.
  void open(const QUrl& url) { urls.append(url); }
};

class AboutHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void about_box_closes_on_data();
  void about_box_closes_on();
  void about_link_opens_the_shipped_help_page();
  void help_opens_on_data();
  void help_opens_on();
  void help_opens_over_a_modal_window();
  void missing_help_file_is_reported();
  void help_window_closes_with_the_main_window();
  void help_and_version_need_no_display_data();
  void help_and_version_need_no_display();

 private:
  HelpWindow* help_window() const { return form_->findChild<HelpWindow*>("HelpWindow"); }

  // Made anew by init() for each test and each data row, so a help file set by one test does not
  // reach the next.
  std::unique_ptr<MainWindow> form_;
  int unanswered_before_ = 0;
};

void AboutHelpTest::init() {
  unanswered_before_ = gui_test::unanswered_modals();
  form_ = std::make_unique<MainWindow>();
  // The help file of the build, beside the shipped programs.
  form_->set_help_file(gui_test::help_file());
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void AboutHelpTest::cleanup() {
  // The window is destroyed before the check below, because a QVERIFY2 that fails leaves cleanup()
  // at once.
  form_.reset();
  const QString trouble = gui_test::modal_trouble(unanswered_before_);
  QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

void AboutHelpTest::about_box_closes_on_data() {
  QTest::addColumn<int>("key");  // 0: a click on OK
  QTest::newRow("Esc") << int(Qt::Key_Escape);
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("OK") << 0;
}

void AboutHelpTest::about_box_closes_on() {
  QFETCH(int, key);
  QString caption;
  QStringList title_lines;
  bool closed = false;
  // Set up before trigger(), since the outcome is checked as soon as trigger() returns. A QVERIFY
  // that fails in here leaves the callback, not the test function; closed then stays false and the
  // check after trigger() fails.
  gui_test::when_modal([&](QWidget* modal) {
    auto* about = qobject_cast<AboutBox*>(modal);
    QVERIFY(about != nullptr);
    caption = about->windowTitle();
    title_lines = about->findChild<QLabel*>("lblTitle")->text().split('\n');
    QCOMPARE(about->size(), QSize(420, 240));
    if (key == 0) {
      QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    } else {
      QTest::keyClick(about, Qt::Key(key));
    }
    closed = !about->isVisible();
  });
  form_->findChild<QAction*>("m_about")->trigger();
  QVERIFY(closed);
  QCOMPARE(caption, QString("About Ordamex"));
  QCOMPARE(title_lines, QStringList({"Demo Ordamex", "Version 1.0", "Release 2003"}));
}

void AboutHelpTest::about_link_opens_the_shipped_help_page() {
  UrlCatcher catcher;
  // The handler holds for the whole process, so catcher has to outlive it.
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  bool stayed_open = false;
  QString shown;
  gui_test::when_modal([&](QWidget* modal) {
    auto* link = modal->findChild<QLabel*>("lblDisclaimer");
    shown = link->text();
    QTest::mouseClick(link, Qt::LeftButton);
    stayed_open = modal->isVisible();
    // The click on the link is expected to leave the box open, so the test has to close it itself.
    modal->close();
  });
  form_->findChild<QAction*>("m_about")->trigger();
  // Comes before the checks: a failed check returns from the function, which destroys catcher, and
  // the handler would stay set for later tests.
  QDesktopServices::unsetUrlHandler("file");
  QVERIFY(stayed_open);
  QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(gui_test::help_file())}));
  // front() needs a list that is not empty; the comparison above has already returned if it was.
  QVERIFY(QFileInfo(catcher.urls.front().toLocalFile()).isFile());
  QVERIFY2(shown.endsWith("Lp.html"), qPrintable(shown));
}

void AboutHelpTest::help_opens_on_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("F1") << "F1";
  QTest::newRow("How to use ?") << "m_how";
  QTest::newRow("toolbar button 20") << "b_h";
}

void AboutHelpTest::help_opens_on() {
  QFETCH(QString, way);
  QVERIFY(help_window() == nullptr);
  if (way == "F1") {
    // The key goes to a text box rather than to the window, so this row also shows that the box
    // does not swallow F1.
    QTest::keyClick(form_->findChild<QWidget*>("Text1(2)"), Qt::Key_F1);
  } else if (way == "m_how") {
    form_->findChild<QAction*>("m_how")->trigger();
  } else {
    QTest::mouseClick(form_->findChild<QToolButton*>("b_h"), Qt::LeftButton);
  }
  HelpWindow* help = help_window();
  QVERIFY(help != nullptr);
  QVERIFY(help->isVisible());
  QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(form_->help_file()));
  QVERIFY(help->browser()->toPlainText().contains("How to type a model"));
  // A second request shows the same window.
  form_->findChild<QAction*>("m_how")->trigger();
  QCOMPARE(form_->findChildren<HelpWindow*>().size(), 1);
}

void AboutHelpTest::help_opens_over_a_modal_window() {
  bool shown = false;
  gui_test::when_modal([&](QWidget* modal) {
    QVERIFY(gui_test::activate(modal));
    QTest::keyClick(modal, Qt::Key_F1);
    // Looked for below the modal window: Qt blocks input to windows outside a modal one but not to
    // its own children, so a help window that can be used has to hang there.
    auto* help = modal->findChild<HelpWindow*>("HelpWindow");
    shown = help != nullptr && help->isVisible();
    modal->close();
  });
  form_->findChild<QAction*>("m_about")->trigger();
  QVERIFY(shown);
}

void AboutHelpTest::missing_help_file_is_reported() {
  QTemporaryDir folder;
  // The folder is new and empty, so this path names a file that does not exist.
  form_->set_help_file(folder.filePath("Lp.html"));
  gui_test::SeenBox seen;
  gui_test::answer_message_box(QMessageBox::Ok, &seen);
  QTest::keyClick(form_.get(), Qt::Key_F1);
  QVERIFY(seen.text.contains("Lp.html"));
  QVERIFY(help_window() == nullptr);
  QVERIFY(form_->isVisible());
}

void AboutHelpTest::help_window_closes_with_the_main_window() {
  form_->findChild<QAction*>("m_how")->trigger();
  // A QPointer turns null if closing deletes the window, where a plain pointer would dangle. Both
  // outcomes, deleted or hidden, pass the last check.
  QPointer<HelpWindow> help = help_window();
  QVERIFY(help != nullptr && help->isVisible());
  form_->close();
  QVERIFY(help == nullptr || !help->isVisible());
}

void AboutHelpTest::help_and_version_need_no_display_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QString>("argument");
  QTest::addColumn<QString>("begins");
  for (const char* program : {"Ordamex", "Castrel"}) {
    // Both the row name and the expected opening are built from program: "Castrel" gives the row
    // "Castrel --version" and the opening "Castrel (Ordamex) ".
    QTest::addRow("%s --version", program)
        << program << "--version" << QString("%1 (Ordamex) ").arg(program);
    QTest::addRow("%s --help", program)
        << program << "--help" << QString("Usage: %1 ").arg(program);
  }
}

void AboutHelpTest::help_and_version_need_no_display() {
  QFETCH(QString, program);
  QFETCH(QString, argument);
  QFETCH(QString, begins);
  const QString path = QDir(gui_test::program_folder()).filePath(program);
  if (!QFileInfo(path).isExecutable()) QSKIP(qPrintable(program + " is not built"));
  // Neither a display nor a platform to draw on: the answer comes before either is needed.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(path, {argument});
  // False if the program could not start or still runs after 20 s; the test then ends here.
  QVERIFY(process.waitForFinished(20000));
  const QString output = QString::fromUtf8(process.readAllStandardOutput());
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  QCOMPARE(process.exitCode(), 0);
  QVERIFY2(output.startsWith(begins), qPrintable(output));
  QVERIFY(output.endsWith('\n'));
  QCOMPARE(process.readAllStandardError(), QByteArray());
  // Together with the line end checked above, a single '\n' means that the version answer is
  // exactly one line; the help text may have more.
  if (argument == "--version") QCOMPARE(output.count('\n'), 1);
}

QTEST_MAIN(AboutHelpTest)
#include "about_help_test.moc"
