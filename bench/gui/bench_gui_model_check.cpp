// The model text check per keystroke, with the objective box and the constraints box each
// holding 32000 bytes of model text: both boxes are read and counted on every change.
//   QT_QPA_PLATFORM=offscreen bench_gui_model_check

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "file_routines.h"
#include "main_window.h"
#include "model_check.h"

namespace {

constexpr int kBoxBytes = 32000;
constexpr double kTargetMs = 1.0;

// Rows of model text filling `bytes` bytes (blanks make up the rest), CR LF line ends: with a
// relation, constraints such as "3x2 + 5x3 + ... <= 12;"; without, objective rows "max ...;".
QString model_rows(const std::string& relation, int bytes) {
  std::string text;
  for (int row = 1;; ++row) {
    std::string line = relation.empty() ? "max " : "";
    for (int j = 1; j <= 6; ++j) {
      line += (j > 1 ? " + " : "") + std::to_string((row * j) % 97 + 1) + "x" +
              std::to_string((row + j) % 200 + 1);
    }
    if (!relation.empty()) line += " " + relation + " " + std::to_string(row % 50 + 10);
    line += ";\r\n";
    if (text.size() + line.size() > static_cast<size_t>(bytes)) break;
    text += line;
  }
  text.resize(static_cast<size_t>(bytes), ' ');
  return QString::fromStdString(text);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  MainWindow main_window;
  main_window.show();
  (void)QTest::qWaitForWindowExposed(&main_window);

  main_window.set_box_text(1, model_rows("", kBoxBytes));
  main_window.set_box_text(2, model_rows("<=", kBoxBytes));
  std::printf(
      "bench_gui_model_check: objective box %d bytes (%d errors), constraints box %d "
      "bytes (%d errors)\n",
      int(main_window.box_text(1).toUtf8().size()), main_window.objective_errors(),
      int(main_window.box_text(2).toUtf8().size()), main_window.constraint_errors());

  // The check as every change runs it: both boxes read as text and counted.
  auto* objective = main_window.findChild<QPlainTextEdit*>("Text1(1)");
  auto* constraints = main_window.findChild<QPlainTextEdit*>("Text1(2)");
  Timing check;
  int errors = 0;
  check.measure(400, [&](int) {
    errors += count_box_errors(file_routines::check_text_of(objective), CheckMode::kObjective);
    errors += count_box_errors(file_routines::check_text_of(constraints), CheckMode::kConstraint);
  });
  check.report("model text check per keystroke", kTargetMs);

  // Its two halves: reading the boxes' texts, and counting the errors.
  Timing reading;
  std::string texts[2];
  reading.measure(400, [&](int) {
    texts[0] = file_routines::check_text_of(objective);
    texts[1] = file_routines::check_text_of(constraints);
  });
  reading.report("  reading both boxes", 0);
  Timing counting;
  counting.measure(400, [&](int) {
    errors += count_box_errors(texts[0], CheckMode::kObjective);
    errors += count_box_errors(texts[1], CheckMode::kConstraint);
  });
  counting.report("  counting both boxes", 0);

  // A whole keystroke in the constraints box, the box's own editing included (for reference).
  QPlainTextEdit* box = constraints;
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  Timing keystroke;
  keystroke.measure(
      400, [&](int i) { QTest::keyClick(box, i % 2 == 0 ? Qt::Key_Space : Qt::Key_Backspace); });
  keystroke.report("whole keystroke (editing + check)", 0);
  // The counts are used, so no step is left out.
  volatile int sink = errors;
  (void)sink;
  // The figures are the result: a missed target shows in them, not in the exit status.
  return 0;
}
