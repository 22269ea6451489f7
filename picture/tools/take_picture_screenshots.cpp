// Takes the picture window's screenshots for docs/screenshots from real
// windows (run under Xvfb by the picture_screenshots target):
//   take_picture_screenshots FOLDER
// picture_path.png: a textbook model with its simplex path; picture_unbounded.png:
// an unbounded model; picture_objective_space.png: the objective space of two objectives.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTabWidget>
#include <cstdio>
#include <memory>

#include "graphical_method.h"
#include "picture_window.h"

namespace {

void settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool take(const QString& folder, const QString& name, const char* text, SolutionMethod method,
          int tab, int step) {
  QString message;
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, text, method, nullptr, message));
  if (!window) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(message));
    return false;
  }
  window->resize(1180, 700);
  window->tabs()->setCurrentIndex(tab);
  if (step >= 0) window->show_step(step);
  window->show();
  settle(600);
  window->fit_to_view();
  settle(200);
  const QString path = folder + "/" + name;
  if (!window->grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: take_picture_screenshots FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool done = take(folder, "picture_path.png",
                   "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n",
                   SolutionMethod::kTableauBigM, 0, 1);
  done &= take(folder, "picture_unbounded.png",
               "Open\nmax x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 + 2x2 > 2;\n- x1 + x2 < 3;\nend\n",
               SolutionMethod::kRevisedBigM, 0, -1);
  done &= take(folder, "picture_objective_space.png",
               "Trade-off\nmax x1;\nmax x2;\ns.t.\n10x1 + x2 < 100;\n2x1 + 3x2 < 34;\n6x1 + 13x2 < "
               "130;\nend\n",
               SolutionMethod::kRevisedBigM, 1, -1);
  return done ? 0 : 1;
}
