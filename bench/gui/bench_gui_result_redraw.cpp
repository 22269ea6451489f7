// One redraw of the result window per scroll step on a results file of 200,000 lines: the
// drawing of the visible lines, the measures of all lines and the repaint of the picture.
//   QT_QPA_PLATFORM=offscreen bench_gui_result_redraw

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <random>

#include "bench_timing.h"
#include "file_routines.h"
#include "result_window.h"

namespace {

constexpr int kLines = 200000;
constexpr double kTargetMs = 16.0;

// A results file like a long report: row information lines of fixed-width numbers.
QByteArray report_lines(int count) {
  QByteArray text;
  text.reserve(count * 72);
  char line[160];
  for (int i = 1; i <= count; ++i) {
    const int length = std::snprintf(line, sizeof line, " G%-6d %14.4f %14.4f %14.4f %13.4f\r\n", i,
                                     i * 1.25, i * 0.5 - 3, 1000.0 / i, (i % 97) * 0.01);
    text.append(line, length);
  }
  return text;
}

double milliseconds_of(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  const QString path = folder.filePath("answer.lpx");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(report_lines(kLines));
  }

  const double load_ms = milliseconds_of([&] { file_routines::load_result_lines(path); });
  ResultWindow result_window(nullptr);
  result_window.show();
  (void)QTest::qWaitForWindowExposed(&result_window);
  // A run's drawing: from the top left, then the layout and its ranges.
  const double first_ms = milliseconds_of([&] {
    result_window.draw_result_lines(0, 0);
    result_window.lay_out_result_window();
  });
  std::printf(
      "bench_gui_result_redraw: %d lines (result_count %d), vertical range %d, "
      "horizontal range %d\n",
      kLines, file_routines::result_count, result_window.vscroll1()->maximum(),
      result_window.hscroll1()->maximum());
  std::printf("%-44s %8.3f ms\n", "loading the results file", load_ms);
  std::printf("%-44s %8.3f ms\n", "first drawing and layout (measures all)", first_ms);

  QScrollBar* bar = result_window.vscroll1();
  auto redraw = [&] { result_window.picture1()->repaint(); };

  // Small steps of the bar, each redrawing the picture.
  Timing small_steps;
  small_steps.measure(1000, [&](int) {
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    redraw();
  });
  small_steps.report("scroll step (one pixel)", kTargetMs);

  // Steps of one line, as a drag moves the text.
  Timing line_steps;
  const int line = result_window.line_height();
  line_steps.measure(1000, [&](int) {
    bar->setValue(bar->value() + line);
    redraw();
  });
  line_steps.report("scroll step (one line)", kTargetMs);

  // Jumps anywhere in the text, as moving the thumb does.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anywhere(0, bar->maximum());
  Timing jumps;
  jumps.measure(1000, [&](int) {
    bar->setValue(anywhere(random));
    redraw();
  });
  jumps.report("scroll jump (anywhere)", kTargetMs);

  // A change of font size redraws and lays out once, measuring every line in the new size.
  const double font_ms = milliseconds_of([&] { result_window.font_sz_click(3); });
  std::printf("%-44s %8.3f ms\n", "first change to 14 points (measures all)", font_ms);
  Timing big_steps;
  big_steps.measure(500, [&](int) {
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    redraw();
  });
  big_steps.report("scroll step at 14 points", kTargetMs);
  // The figures are the result: a missed target shows in them, not in the exit status.
  return 0;
}
