// Ordamex, the window program: opens the main window, with the model text file named on the
// command line if there is one, and the run controller that serves its runs.

#include <QApplication>

#include "form1.h"
#include "module1.h"
#include "run_controller.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(Module1::kApplicationTitle);
  Form1 form1;
  new RunController(&form1);
  form1.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form1.open_model_file(arguments.at(1));
  return app.exec();
}
