// Castrel, a calculator for the pairwise comparisons of the analytic hierarchy
// process: opens its window, with the saved matrix or the criteria named on the
// command line, beside the window it was asked to open beside.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>

#include "castrel_start.h"
#include "castrel_window.h"
#include "help_answer.h"

int main(int argc, char* argv[]) {
  // Answered before a display is needed.
  if (answer_help_or_version(argc, argv, "Castrel", kCastrelHelp)) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Castrel");
  std::vector<std::string> arguments;
  for (const QString& argument : QApplication::arguments().mid(1)) {
    arguments.push_back(argument.toStdString());
  }
  CastrelStart start;
  std::string error;
  if (!read_castrel_start(arguments, start, error)) {
    std::fprintf(stderr, "Castrel: %s\n%s", error.c_str(), kCastrelHelp);
    return 2;
  }
  CastrelWindow window;
  if (!start.criteria.empty()) window.start_with_criteria(start.criteria);
  if (start.beside) {
    window.place_beside(QRect(start.frame[0], start.frame[1], start.frame[2], start.frame[3]),
                        start.clear_top);
  }
  window.come_to_front_on_signal();
  window.show();
  if (!start.file.empty()) {
    const QString path = QString::fromStdString(start.file);
    QString why;
    if (!window.load_file(path, &why)) {
      QMessageBox::warning(
          &window, "Castrel",
          QString("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), why));
    }
  }
  return app.exec();
}
