// Takes the screenshots of a run from real windows on an X display:
//   xvfb-run -s "-screen 0 800x600x24" take_run_screenshots EXAMPLES FOLDER GOALMEX
// Runs tabmex (beside this program) on EXAMPLES/sample.txt and writes FOLDER/result_window.png;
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
#include "form1.h"
#include "form2.h"
#include "run_controller.h"

namespace {

bool grab(const QRect& area, const QString& path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

void click(Form1& form1, const char* key) {
  QTest::mouseClick(form1.findChild<QToolButton*>(key), Qt::LeftButton);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: take_run_screenshots EXAMPLES FOLDER GOALMEX\n");
    return 2;
  }
  const QDir examples(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
  const QDir folder(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
  const QString talker = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;

  Form1 form1;
  auto* controller = new RunController(&form1);
  form1.move(20, 20);
  form1.show();
  if (!QTest::qWaitForWindowExposed(&form1)) return 1;

  // A run of the tableau method showing the process and the solution.
  form1.open_model_file(examples.filePath("sample.txt"));
  form1.select_method(0);
  click(form1, "b_r1");
  Form2* form2 = controller->result_window();
  if (form2 == nullptr || !QTest::qWaitForWindowExposed(form2)) return 1;
  form2->move(120, 60);
  QTest::qWait(500);
  bool ok = grab(form2->frameGeometry(), folder.filePath("result_window.png"));
  form2->close();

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
  form1.open_model_file(examples.filePath("three_goals.txt"));
  form1.select_method(5);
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
                 {"Z2 ? ", "3", false}, {"Z1 ? ", "12.5", true}, {"(y/n) ", "y", false}};
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto console = [&] { return form1.findChild<ConsoleWindow*>(); };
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
        ok = grab(console()->frameGeometry() | form1.frameGeometry(),
                  folder.filePath("console_window.png")) &&
             ok;
      }
      QTest::keyClick(console()->input_line(), Qt::Key_Return);
      answered_at = console()->text().size();
    }
    answered = true;
  });
  click(form1, "b_r1");
  return ok && answered ? 0 : 1;
}
