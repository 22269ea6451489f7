// Ordamex, the window program: opens the main window, with the model text file named on the
// command line if there is one, and the run controller that serves its runs.

#include <QApplication>

#include "main_window.h"
#include "run_controller.h"
#include "window_basics.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  MainWindow main_window;
  new RunController(&main_window);
  main_window.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) main_window.open_model_file(arguments.at(1));
  return app.exec();
}
