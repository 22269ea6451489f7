// Takes the screenshot of Castrel beside the main window from real windows on an X display:
//   xvfb-run -s "-screen 0 1280x800x24" take_castrel_beside_screenshot MODEL.txt FOLDER
// writes FOLDER/castrel_beside_main_window.png: the main window with a model of three objective
// rows, and Castrel as toolbar button 13 opens it, beside the main window with a criterion for
// each row.

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <cstdio>

#include "castrel_window.h"
#include "main_window.h"
#include "model_text.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: take_castrel_beside_screenshot MODEL.txt FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[2]));
  MainWindow main_window;
  main_window.move(40, 40);
  main_window.show();
  main_window.open_model_file(QString::fromLocal8Bit(argv[1]));
  if (!QTest::qWaitForWindowExposed(&main_window)) return 1;
  main_window.select_method(SolutionMethod::kGoalAttainment);
  QTest::qWait(200);

  // What the run controller tells Castrel: the rows' names, the frame and its menus and toolbar.
  const QRect main_frame = main_window.frameGeometry();
  const auto* toolbar = main_window.findChild<QToolBar*>("Toolbar1");
  const int clear_top = toolbar->mapToGlobal(QPoint(0, toolbar->height())).y() - main_frame.top();
  CastrelWindow castrel;
  castrel.start_with_criteria(objective_row_names(main_window.box_text(1).toStdString()));
  castrel.resize(760, 540);
  castrel.place_beside(main_frame, clear_top);
  castrel.show();
  if (!QTest::qWaitForWindowExposed(&castrel)) return 1;
  QTest::qWait(400);
  const QRect area = main_frame.united(castrel.frameGeometry());
  QScreen* screen = QGuiApplication::primaryScreen();
  const bool ok = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                      .save(folder.filePath("castrel_beside_main_window.png"));
  return ok ? 0 : 1;
}
