// Takes the screenshot of Castrel for the documentation from a real window on an X display:
//   xvfb-run -s "-screen 0 800x600x24" take_castrel_screenshot FOLDER
// writes FOLDER/castrel.png: four criteria of a purchase, one judgement at odds with the rest.

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "castrel_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: take_castrel_screenshot FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir scratch;
  const QString matrix = scratch.filePath("purchase.ahp");
  QFile file(matrix);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(
      "Castrel comparison matrix\r\ncriteria 4\r\nprice\r\nquality\r\ndelivery\r\nservice\r\n"
      "3\r\n5\r\n1/3\r\n3\r\n2\r\n1/5\r\n");
  file.close();
  CastrelWindow window;
  QString error;
  if (!window.load_file(matrix, &error)) return 1;
  window.resize(760, 540);
  window.move(20, 20);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  window.findChild<QTableWidget*>("Matrix")->setCurrentCell(0, 3);
  QTest::qWait(300);
  const QRect area = window.frameGeometry();
  QScreen* screen = QGuiApplication::primaryScreen();
  const bool ok = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                      .save(folder.filePath("castrel.png"));
  return ok ? 0 : 1;
}
