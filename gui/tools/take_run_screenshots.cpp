// Takes the screenshots of a run from real windows on an X display:
//   xvfb-run -s "-screen 0 1280x800x24" take_run_screenshots EXAMPLES FOLDER GOALMEX PROGRAMS
// Runs tabmex (from the folder of the shipped programs, PROGRAMS) on EXAMPLES/sample.txt and
// writes FOLDER/result_window.png and FOLDER/result_beside_main_window.png (both windows as the
// run left them); runs it on a model it refuses and writes FOLDER/error_marked_in_editor.png;
// then runs the program GOALMEX (goalmex, or the talking stand-in of the tests) under the name
// goalmex on EXAMPLES/three_goals.txt, answers its console questions and writes
// FOLDER/console_window.png (the console over the main window) during the dialogue.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <vector>

#include "console_window.h"
#include "main_window.h"
#include "result_window.h"
#include "run_controller.h"

namespace {

bool grab(const QRect& area, const QString& path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

void click(MainWindow& main_window, const char* key) {
  QTest::mouseClick(main_window.findChild<QToolButton*>(key), Qt::LeftButton);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: take_run_screenshots EXAMPLES FOLDER GOALMEX PROGRAMS\n");
    return 2;
  }
  const QString programs_folder = QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath();
  const QDir examples(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
  const QDir folder(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
  const QString talker = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;

  MainWindow main_window;
  auto* controller = new RunController(&main_window);
  controller->set_program_folder(programs_folder);
  main_window.move(20, 20);
  main_window.show();
  if (!QTest::qWaitForWindowExposed(&main_window)) return 1;

  // A run of the tableau method showing the process and the solution.
  main_window.open_model_file(examples.filePath("sample.txt"));
  main_window.select_method(SolutionMethod::kTableauBigM);
  click(main_window, "b_r1");
  ResultWindow* result_window = controller->result_window();
  if (result_window == nullptr || !QTest::qWaitForWindowExposed(result_window)) return 1;
  QTest::qWait(500);
  // Where the run put it: beside the main window.
  bool ok = grab(main_window.frameGeometry() | result_window->frameGeometry(),
                 folder.filePath("result_beside_main_window.png"));
  ok = grab(result_window->frameGeometry(), folder.filePath("result_window.png")) && ok;

  // A model that the solver refuses: a constraint without its right-hand side.
  main_window.set_box_text(2, "x1 + x2 <= 4;\r\nx1 + 3x2 <= ;\r\nx1 <= 3;");
  click(main_window, "b_r2");
  QTest::qWait(500);
  ok = grab(main_window.frameGeometry() | result_window->frameGeometry(),
            folder.filePath("error_marked_in_editor.png")) &&
       ok;
  result_window->close();

  // The goal attainment dialogue, held in the console window.
  const bool real = QFileInfo(talker).fileName() == "goalmex";
  if (real) {
    controller->set_program_folder(QFileInfo(talker).absolutePath());
  } else {
    const QString programs = work.filePath("bin");
    if (!QDir().mkdir(programs) || !QFile::link(talker, QDir(programs).filePath("goalmex"))) {
      return 1;
    }
    controller->set_program_folder(programs);
  }
  main_window.open_model_file(examples.filePath("three_goals.txt"));
  main_window.select_method(SolutionMethod::kGoalAttainment);
  // The questions to wait for and the answers to them; the picture is taken while the last
  // goal is typed. goalmex itself asks for three pairwise importances, three goals and the end;
  // the talking stand-in of the tests asks one of each.
  struct Step {
    const char* question_end;
    const char* answer;
    bool picture;
  };
  const std::vector<Step> dialogue =
      real ? std::vector<Step>{{" : ", "3", false},   {" : ", "2", false}, {" : ", "1", false},
                               {"= ", "10", false},   {"= ", "15", false}, {"= ", "-2", true},
                               {"(y/n) ", "y", false}}
           : std::vector<Step>{
                 {"z 2 : ", "3", false}, {"Z1 ? ", "12.5", true}, {"(y/n) ", "y", false}};
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto console = [&] { return main_window.findChild<ConsoleWindow*>(); };
    qsizetype answered_at = 0;
    for (const Step& step : dialogue) {
      const bool asked = QTest::qWaitFor(
          [&] {
            return console() && console()->isVisible() && console()->text().size() > answered_at &&
                   console()->text().endsWith(step.question_end);
          },
          10000);
      // A question that does not come ends the solver, so the run ends too.
      if (!asked) {
        controller->end_run();
        return;
      }
      if (answered_at == 0) {
        console()->move(160, 120);
        QTest::qWait(300);
      }
      QTest::keyClicks(console()->input_line(), step.answer, Qt::NoModifier, 60);
      if (step.picture) {
        QTest::qWait(400);
        // The console over the main window, which waits behind it.
        ok = grab(console()->frameGeometry() | main_window.frameGeometry(),
                  folder.filePath("console_window.png")) &&
             ok;
      }
      QTest::keyClick(console()->input_line(), Qt::Key_Return);
      answered_at = console()->text().size();
    }
    answered = true;
  });
  click(main_window, "b_r1");
  return ok && answered ? 0 : 1;
}
