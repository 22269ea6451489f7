// Takes the screenshots of the documentation from real windows on an X display:
//   xvfb-run -s "-screen 0 1280x800x24" take_screenshots MODEL.txt FOLDER
// writes FOLDER/main_window.png (the main window with the model open), FOLDER/wizard.png (the
// input wizard on its objective page over the main window), FOLDER/main_window_larger.png (the
// main window resized larger, a faulty constraint underlined by the check) and
// FOLDER/find_in_long_report.png (Find in a result window of 200,000 lines).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <cstdio>

#include "file_routines.h"
#include "input_wizard.h"
#include "main_window.h"
#include "result_window.h"

namespace {

bool grab(const QRect& area, const QString& path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: take_screenshots MODEL.txt FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[2]));
  MainWindow main_window;
  main_window.move(40, 40);
  main_window.show();
  main_window.open_model_file(QString::fromLocal8Bit(argv[1]));
  if (!QTest::qWaitForWindowExposed(&main_window)) return 1;
  QTest::qWait(300);
  const QRect main_area = main_window.frameGeometry();
  bool ok = grab(main_area, folder.filePath("main_window.png"));

  QTimer::singleShot(200, [&] {
    auto* wizard = qobject_cast<InputWizard*>(QApplication::activeModalWidget());
    if (wizard == nullptr) {
      ok = false;
      return;
    }
    wizard->next_page();  // on to the objective page
    QTest::qWait(300);
    ok = grab(main_area, folder.filePath("wizard.png")) && ok;
    wizard->cancel();
  });
  main_window.open_input_wizard();

  // The main window resized larger, with a constraint that the check marks; the mouse rests on
  // the mark, so its reason shows.
  main_window.resize(720, 600);
  auto* constraints = main_window.findChild<QPlainTextEdit*>("Text1(2)");
  constraints->setFocus();
  constraints->moveCursor(QTextCursor::End);
  QTest::keyClick(constraints, Qt::Key_Return);
  QTest::keyClicks(constraints, "x1 + 2x2 <= x3;");
  QTest::qWait(300);
  if (!main_window.check_marks(2).empty()) {
    const auto& mark = main_window.check_marks(2).back();
    QTextCursor at(constraints->document());
    at.setPosition(static_cast<int>(mark.begin));
    const QPoint over = constraints->cursorRect(at).center() + QPoint(3, 0);
    QTest::mouseMove(constraints->viewport(), over);
    QHelpEvent tip(QEvent::ToolTip, over, constraints->viewport()->mapToGlobal(over));
    QApplication::sendEvent(constraints->viewport(), &tip);
  }
  QTest::qWait(600);
  ok = grab(main_window.frameGeometry(), folder.filePath("main_window_larger.png")) && ok;

  // Find in a long report: 200,000 lines of row information in the result window.
  QTemporaryDir work;
  const QString report = work.filePath("answer.lpx");
  {
    QFile file(report);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    for (int i = 1; i <= 200000; ++i) {
      file.write(QString(" G%1 %2 %3\r\n")
                     .arg(i, -7)
                     .arg(i * 1.25, 14, 'f', 4)
                     .arg(1000.0 / i, 14, 'f', 4)
                     .toLatin1());
    }
  }
  file_routines::load_result_lines(report);
  auto* results = new ResultWindow(&main_window);
  results->setWindowTitle("Execution Result");
  results->set_labels("-Execution Time : 842 ms  ", "-Execution Method : Revised Simplex method");
  results->place_beside(&main_window);
  results->show();
  if (!QTest::qWaitForWindowExposed(results)) return 1;
  results->draw_result_lines(0, 0);
  results->lay_out_result_window();
  results->activateWindow();
  QTest::qWait(200);
  QTest::keyClick(results, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(results->find_box(), "G150000 ", Qt::NoModifier, 40);
  QTest::keyClick(results->find_box(), Qt::Key_Return);
  QTest::qWait(500);
  ok = grab(results->frameGeometry(), folder.filePath("find_in_long_report.png")) && ok;
  return ok ? 0 : 1;
}
