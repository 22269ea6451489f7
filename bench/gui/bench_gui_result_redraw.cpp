// The result window on a results file of 200,000 lines: the time from loading the file to the
// first completed paint, from a change of font size to the next completed paint, and one redraw
// per scroll step (the drawing of the visible lines and the repaint of the picture).
//   QT_QPA_PLATFORM=offscreen bench_gui_result_redraw [lines]

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "bench_timing.h"
#include "file_routines.h"
#include "paint_counter.h"
#include "result_window.h"

namespace {

constexpr int kLines = 200000;
constexpr double kTargetMs = 16.0;
// A freeze the user notices: loading a report or changing the font size.
constexpr double kFreezeTargetMs = 100.0;
constexpr int kFreezeRuns = 7;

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

// What the run controller does with a new results file: load it, draw from the top left and
// lay out the window.
void show_new_results(ResultWindow& result_window, const QString& path) {
  file_routines::load_result_lines(path);
  result_window.horizontal_bar()->setValue(0);
  result_window.vertical_bar()->setValue(0);
  result_window.draw_result_lines(0, 0);
  result_window.lay_out_result_window();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : kLines;
  QTemporaryDir folder;
  const QString path = folder.filePath("answer.lpx");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(report_lines(lines));
  }

  const double load_ms = milliseconds_of([&] { file_routines::load_result_lines(path); });
  ResultWindow result_window(nullptr);
  result_window.show();
  (void)QTest::qWaitForWindowExposed(&result_window);
  PaintCounter painted(result_window.picture());
  // A run's drawing: from the top left, then the layout and its ranges.
  const double first_ms = milliseconds_of([&] {
    result_window.draw_result_lines(0, 0);
    result_window.lay_out_result_window();
  });
  if (!painted.wait_for_paint()) return 3;
  std::printf(
      "bench_gui_result_redraw: %d lines (result_count %d), vertical range %d, "
      "horizontal range %d\n",
      lines, file_routines::result_count, result_window.vertical_bar()->maximum(),
      result_window.horizontal_bar()->maximum());
  std::printf("%-44s %8.3f ms\n", "loading the results file", load_ms);
  std::printf("%-44s %8.3f ms\n", "first drawing and layout", first_ms);

  // Each run loads the file afresh, so nothing measured of the last one is reused. The font
  // changes go 9 -> 14 -> 10 -> 12 -> 9 points, each the first at its size for that file.
  Timing to_first_paint;
  Timing font_to_paint;
  const int font_cycle[4] = {3, 1, 2, 0};
  for (int run = 0; run < kFreezeRuns; ++run) {
    to_first_paint.measure(1, [&](int) {
      show_new_results(result_window, path);
      if (!painted.wait_for_paint()) std::exit(3);
    });
    for (int size : font_cycle) {
      font_to_paint.measure(1, [&](int) {
        result_window.choose_font_size(size);
        if (!painted.wait_for_paint()) std::exit(3);
      });
    }
  }
  to_first_paint.report("loading to the first completed paint", kFreezeTargetMs);
  font_to_paint.report("font size change to the next paint", kFreezeTargetMs);

  QScrollBar* bar = result_window.vertical_bar();
  auto redraw = [&] { result_window.picture()->repaint(); };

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

  // A change of font size on the loaded file, then steps at the new size.
  const double font_ms = milliseconds_of([&] { result_window.choose_font_size(3); });
  std::printf("%-44s %8.3f ms\n", "change to 14 points (drawing and layout)", font_ms);
  Timing big_steps;
  big_steps.measure(500, [&](int) {
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    redraw();
  });
  big_steps.report("scroll step at 14 points", kTargetMs);
  // The figures are the result: a missed target shows in them, not in the exit status.
  return 0;
}
