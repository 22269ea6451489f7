// Ordamex, the window program: opens the main window, with the model text file named on the
// command line if there is one, and the run controller that serves its runs.

#include <QApplication>

#include "help_answer.h"
#include "main_window.h"
#include "ordamex_help.h"
#include "run_controller.h"
#include "window_basics.h"

int main(int argc, char* argv[]) {
  // Answered before a display is needed.
  if (answer_help_or_version(argc, argv, kApplicationTitle, kOrdamexHelp)) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  MainWindow main_window;
  new RunController(&main_window);
  main_window.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) main_window.open_model_file(arguments.at(1));
  return app.exec();
}
