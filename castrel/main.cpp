// Castrel, a calculator for the pairwise comparisons of the analytic hierarchy
// process: opens its window, with the saved matrix named on the command line
// if there is one.

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "castrel_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Castrel");
  CastrelWindow window;
  window.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    QString error;
    if (!window.load_file(arguments.at(1), &error)) {
      QMessageBox::warning(
          &window, "Castrel",
          QString("%1 cannot be read: %2").arg(QDir::toNativeSeparators(arguments.at(1)), error));
    }
  }
  return app.exec();
}
