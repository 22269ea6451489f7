// Takes the screenshots of the documentation from real windows on an X display:
//   xvfb-run -s "-screen 0 800x600x24" take_screenshots MODEL.txt FOLDER
// writes FOLDER/main_window.png (the main window with the model open) and FOLDER/wizard.png
// (the input wizard on its objective page over the main window).

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "form1.h"
#include "form3.h"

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
  Form1 form1;
  form1.move(40, 40);
  form1.show();
  form1.open_model_file(QString::fromLocal8Bit(argv[1]));
  if (!QTest::qWaitForWindowExposed(&form1)) return 1;
  QTest::qWait(300);
  const QRect main_area = form1.frameGeometry();
  bool ok = grab(main_area, folder.filePath("main_window.png"));

  QTimer::singleShot(200, [&] {
    auto* wizard = qobject_cast<Form3*>(QApplication::activeModalWidget());
    if (wizard == nullptr) {
      ok = false;
      return;
    }
    wizard->command1_click(2);  // on to the objective page
    QTest::qWait(300);
    ok = grab(main_area, folder.filePath("wizard.png")) && ok;
    wizard->command1_click(0);
  });
  form1.m_input_click();
  return ok ? 0 : 1;
}
