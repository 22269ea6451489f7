// Takes the picture window's screenshots for docs/screenshots from real
// windows (run under Xvfb by the picture_screenshots target):
//   take_picture_screenshots FOLDER
// picture_path.png: a textbook model with its simplex path, the rows' equations
// and the corner points; picture_degenerate.png: a degenerate pivot;
// picture_unbounded.png: an unbounded model; picture_objective_space.png: the
// objective space of two objectives; picture_pdf_export.png: the textbook
// picture exported as PDF and rendered by pdftoppm (Debian poppler-utils);
// picture_solid.png: the polytope of three variables with its simplex path;
// picture_solid_unbounded.png: an unbounded polytope cut to its box.
// picture_integer_tree.png: branch and bound on a textbook integer model, a
// node of its tree shown; picture_integer_cuts.png: Gomory's cut on the same model.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "graphical_method.h"
#include "integer_page.h"
#include "picture_window.h"

namespace {

void settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

const char* const kWyndor =
    "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n";

// Exports the picture of `window` as PDF and renders its page to `path` with pdftoppm.
bool take_pdf(const PictureWindow& window, const QString& path) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  QTemporaryDir folder;
  if (pdftoppm.isEmpty() || !folder.isValid()) {
    std::fprintf(stderr, "pdftoppm (poppler-utils) is needed for %s\n", qPrintable(path));
    return false;
  }
  const QString pdf = folder.filePath("picture.pdf");
  if (!window.export_picture(pdf)) return false;
  QString base = path;
  base.chop(4);  // pdftoppm adds ".png"
  return QProcess::execute(pdftoppm, {"-png", "-r", "100", "-singlefile", pdf, base}) == 0;
}

// Shows `window`, lets it settle, fits the view and saves its grab at `path`
// (printed); false with a message when it cannot be written.
bool show_and_grab(PictureWindow& window, const QString& path) {
  window.show();
  settle(600);
  window.fit_to_view();
  settle(200);
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool take(const QString& folder, const QString& name, const char* text, SolutionMethod method,
          int tab, int step, const QString& pdf_name = QString()) {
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
  if (!show_and_grab(*window, folder + "/" + name)) return false;
  if (pdf_name.isEmpty()) return true;
  const QString pdf_path = folder + "/" + pdf_name;
  if (!take_pdf(*window, pdf_path)) return false;
  std::printf("%s\n", qPrintable(pdf_path));
  return true;
}

// The integer picture of `text` by `method` at step `step` of its page.
bool take_integer(const QString& folder, const QString& name, const char* text,
                  SolutionMethod method, int step) {
  QString message;
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, text, method, nullptr, message));
  if (!window || window->integer_page() == nullptr) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(message));
    return false;
  }
  window->resize(1180, 700);
  window->tabs()->setCurrentIndex(0);
  window->integer_page()->show_step(step);
  return show_and_grab(*window, folder + "/" + name);
}

const char* const kTaha =
    "Taha\nmax 8x1 + 5x2;\ns.t.\nx1 + x2 < 6;\n9x1 + 5x2 < 45;\nint x1 x2 end\n";

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: take_picture_screenshots FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool done = take(folder, "picture_path.png", kWyndor, SolutionMethod::kTableauBigM, 0, 1,
                   "picture_pdf_export.png");
  done &= take(folder, "picture_degenerate.png",
               "Degenerate\nmax 3x1 + 9x2;\ns.t.\nx1 + 4x2 < 8;\nx1 + 2x2 < 4;\nend\n",
               SolutionMethod::kTableauBigM, 0, 2);
  done &= take(folder, "picture_unbounded.png",
               "Open\nmax x1 + x2;\ns.t.\nx1 - x2 < 2;\nx1 + 2x2 > 2;\n- x1 + x2 < 3;\nend\n",
               SolutionMethod::kRevisedBigM, 0, -1);
  done &= take(folder, "picture_objective_space.png",
               "Trade-off\nmax x1;\nmax x2;\ns.t.\n10x1 + x2 < 100;\n2x1 + 3x2 < 34;\n6x1 + 13x2 < "
               "130;\nend\n",
               SolutionMethod::kRevisedBigM, 1, -1);
  done &= take(folder, "picture_solid.png",
               "Three products\nmax 5x1 + 4x2 + 3x3;\ns.t.\n2x1 + 3x2 + x3 < 5;\n"
               "4x1 + x2 + 2x3 < 11;\n3x1 + 4x2 + 2x3 < 8;\nend\n",
               SolutionMethod::kTableauBigM, 0, 1);
  done &= take(folder, "picture_solid_unbounded.png",
               "Open\nmax x1 + x2 + x3;\ns.t.\nx1 - x2 < 1;\nx3 < 2;\nend\n",
               SolutionMethod::kRevisedBigM, 0, -1);
  done &=
      take_integer(folder, "picture_integer_tree.png", kTaha, SolutionMethod::kBranchAndBound, 3);
  done &= take_integer(folder, "picture_integer_cuts.png", kTaha, SolutionMethod::kCuttingPlane, 1);
  return done ? 0 : 1;
}
