// The result window: loading the results file, drawing, ranges, dragging, keys and track
// clicks, Find in a long report, the pop-up menu, font sizes and the widest line at each, Save
// As, exposed areas, its place beside the main window, the note on a run and closing with the
// main window.

#include "result_window.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "file_routines.h"
#include "gui_test_support.h"
#include "main_window.h"

using gui_test::answer_file_dialog;
using gui_test::answer_message_box;

namespace {

// The smallest rectangle around everything drawn on the picture.
QRect ink(const QImage& canvas, const QColor& background) {
  // The loop compares whole 32-bit pixels, so the canvas has to be in a 32-bit format, and the
  // alpha byte of the background counts in the comparison as well.
  const QRgb paper = background.rgba();
  // A null rectangle joined with another gives the other one, so the first differing pixel sets
  // the box. A canvas with nothing drawn returns it still null, which isEmpty() reports as true.
  // QRect's right() and bottom() are inclusive: they name the last inked column and row.
  QRect box;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      if (row[x] != paper) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The width of the widest result line in the picture's font, each line measured.
int widest_measured(const ResultWindow& window) {
  // The font is read at the time of the call, so a call after choose_font_size() measures at the
  // new size and gives a value independent of what the window has kept.
  const QFontMetrics metrics(window.picture()->font());
  int widest = 0;
  // result_count is the index of the last line, not the number of lines, hence "<=". For a file of
  // two lines the list holds four entries and result_count is 3.
  for (int i = 0; i <= file_routines::result_count; ++i) {
    const QByteArray& line = file_routines::result_lines.at(i);
    if (!line.isEmpty())
      widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(line)));
  }
  return widest;
}

QByteArray numbered_lines(int count, int width) {
  QByteArray text;
  for (int i = 1; i <= count; ++i) {
    text += QByteArray::number(i).rightJustified(width, '-') + "\r\n";
  }
  return text;
}

}  // namespace

// Qt Test runs init() and cleanup() around each data row, so a row gets fresh windows and a fresh
// folder. A slot ending in "_data" fills the table that the slot of the same name reads with
// QFETCH. The loaded lines live in file_routines, outside this object, so a test has to load its
// own text before it looks at them.
class ResultWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void loads_the_lines_after_two_empty_ones_data();
  void loads_the_lines_after_two_empty_ones();
  void a_file_beyond_the_limit_is_cut_at_a_line_end_data();
  void a_file_beyond_the_limit_is_cut_at_a_line_end();
  void k_lines_give_their_count_height_and_place_data();
  void k_lines_give_their_count_height_and_place();
  void no_results_show_an_empty_window_data();
  void no_results_show_an_empty_window();
  void fitting_text_keeps_the_bars_still();
  void every_line_can_be_reached();
  void dragging_moves_the_bars_within_their_ranges_data();
  void dragging_moves_the_bars_within_their_ranges();
  void right_click_opens_the_menu_and_never_drags();
  void font_sizes_change_and_restore_the_ranges();
  void save_as_writes_two_empty_lines_first();
  void save_as_that_fails_is_reported();
  void uncovered_area_is_drawn();
  void wheel_scrolls_three_lines();
  void closes_with_the_main_window();
  void keys_and_track_clicks_move_through_a_long_report();
  void find_highlights_and_scrolls_to_the_text();
  void find_bar_keeps_clear_of_the_report_and_counts();
  void widest_line_can_be_read_to_its_end_data();
  void widest_line_can_be_read_to_its_end();
  void widest_line_is_the_widest_measured_data();
  void widest_line_is_the_widest_measured();
  void widest_line_in_a_proportional_font_data();
  void widest_line_in_a_proportional_font();
  void place_beside_the_main_window_data();
  void place_beside_the_main_window();
  void note_takes_room_above_the_text();

 private:
  // Loads the bytes as the results file and draws them as a run does.
  void show_results(const QByteArray& bytes);
  QColor paper() const { return result_window_->picture()->palette().color(QPalette::Base); }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<MainWindow> main_window_;
  // A QPointer, because the result window can be destroyed together with the main window. It then
  // turns null by itself, which closes_with_the_main_window() waits for.
  QPointer<ResultWindow> result_window_;
  int unanswered_before_ = 0;
};

// Runs before every row. A failed QVERIFY here makes Qt Test skip the test function, so the tests
// may rely on the folder and the exposed window.
void ResultWindowTest::init() {
  // Taken before any window opens, so that cleanup() can hand modal_trouble() the count as it
  // stood before this test.
  unanswered_before_ = gui_test::unanswered_modals();
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  main_window_ = std::make_unique<MainWindow>();
  main_window_->show();
  result_window_ = new ResultWindow(main_window_.get());
  result_window_->show();
  // The tests read picture sizes and canvas pixels straight away, so the window has to be on the
  // screen before they start.
  QVERIFY(QTest::qWaitForWindowExposed(result_window_));
}

// The windows go before the folder whose file they showed. The check for dialogs comes last
// because a failing QVERIFY2 returns at once, and the teardown must have happened by then.
void ResultWindowTest::cleanup() {
  main_window_.reset();
  folder_.reset();
  const QString trouble = gui_test::modal_trouble(unanswered_before_);
  QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

// Loading comes first, as it fills the line list and result_count that the drawing works from. The
// ranges of the bars are right after the layout call, so tests read them after this returns.
// Whether the file was cut is not looked at here.
void ResultWindowTest::show_results(const QByteArray& bytes) {
  const QString path = folder_->filePath("answer.lpx");
  gui_test::write_bytes(path, bytes);
  file_routines::load_result_lines(path);
  result_window_->draw_result_lines(0, 0);
  result_window_->lay_out_result_window();
}

// CR LF counts as one line end, a bare CR or a bare LF as one too, and a line end at the close of
// the file opens no further line. An empty file still gives one empty line, the same as a file
// holding a lone CR LF.
void ResultWindowTest::loads_the_lines_after_two_empty_ones_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<QList<QByteArray>>("lines");
  QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
  QTest::newRow("no final line end") << QByteArray("a\r\nb") << QList<QByteArray>{"a", "b"};
  QTest::newRow("bare CR and LF") << QByteArray("a\rb\nc") << QList<QByteArray>{"a", "b", "c"};
  QTest::newRow("empty line inside")
      << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
  QTest::newRow("one empty line") << QByteArray("\r\n") << QList<QByteArray>{""};
  QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{""};
  QTest::newRow("bytes as they are")
      << QByteArray("x \xff\xfe y\r\n") << QList<QByteArray>{"x \xff\xfe y"};
}

void ResultWindowTest::loads_the_lines_after_two_empty_ones() {
  QFETCH(QByteArray, contents);
  QFETCH(QList<QByteArray>, lines);
  const QString path = folder_->filePath("answer.lpx");
  gui_test::write_bytes(path, contents);
  file_routines::load_result_lines(path);
  // The two empty lines come from the loader and not from the file, so line n of the file has
  // index n + 1 in result_lines. Other tests here use that offset.
  QCOMPARE(file_routines::result_lines, QList<QByteArray>({"", ""}) + lines);
  QCOMPARE(file_routines::result_count, int(lines.size()) + 1);
}

void ResultWindowTest::a_file_beyond_the_limit_is_cut_at_a_line_end_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<int>("most");
  QTest::addColumn<QList<QByteArray>>("lines");
  QTest::addColumn<bool>("whole");
  // Three groups of five bytes. The limits in the rows below count from the start, so byte 4 is
  // the first CR, byte 5 its LF, and byte 14 the last CR.
  const QByteArray three("aaa\r\nbbb\r\nccc\r\n");  // 15 bytes
  QTest::newRow("at the limit") << three << 15 << QList<QByteArray>{"aaa", "bbb", "ccc"} << true;
  // The 14 bytes end in a CR, which is a line end in itself, so "ccc" is complete and stays. The
  // result is still reported as not whole, since one byte was left out.
  QTest::newRow("between CR and LF")
      << three << 14 << QList<QByteArray>{"aaa", "bbb", "ccc"} << false;
  // Here the 13 bytes end in "ccc" with no line end after it, so that line may be incomplete and
  // is dropped although its text happens to be all there.
  QTest::newRow("inside the last line") << three << 13 << QList<QByteArray>{"aaa", "bbb"} << false;
  QTest::newRow("inside a line") << three << 7 << QList<QByteArray>{"aaa"} << false;
  QTest::newRow("after a CR") << three << 4 << QList<QByteArray>{"aaa"} << false;
  QTest::newRow("bare LF ends") << QByteArray("ab\ncd\nef") << 7 << QList<QByteArray>{"ab", "cd"}
                                << false;
  // With no line end to cut at, dropping the unfinished line would leave nothing, so the first
  // five bytes are kept as a line.
  QTest::newRow("no line end within")
      << QByteArray("abcdefgh\r\n") << 5 << QList<QByteArray>{"abcde"} << false;
}

void ResultWindowTest::a_file_beyond_the_limit_is_cut_at_a_line_end() {
  QFETCH(QByteArray, contents);
  QFETCH(int, most);
  QFETCH(QList<QByteArray>, lines);
  QFETCH(bool, whole);
  const QString path = folder_->filePath("answer.lpx");
  gui_test::write_bytes(path, contents);
  // The return value tells whether the file was taken in full. It is true at exactly the limit and
  // false as soon as one byte is left over.
  QCOMPARE(file_routines::load_result_lines(path, most), whole);
  QCOMPARE(file_routines::result_lines, QList<QByteArray>({"", ""}) + lines);
  QCOMPARE(file_routines::result_count, int(lines.size()) + 1);
}

void ResultWindowTest::k_lines_give_their_count_height_and_place_data() {
  QTest::addColumn<int>("k");
  QTest::newRow("1") << 1;
  QTest::newRow("7") << 7;
  QTest::newRow("300") << 300;
}

void ResultWindowTest::k_lines_give_their_count_height_and_place() {
  QFETCH(int, k);
  // The first line is long; the others are drawn below it.
  show_results("MMMMMMMM\r\n" + QByteArray("\r\n").repeated(k - 1));
  const int line_height = result_window_->line_height();
  QVERIFY(line_height > 0);
  // k lines from the file follow the two empty ones, so the last index is k + 1. For k = 1 the
  // repeated part is empty and the text is the long line alone.
  QCOMPARE(file_routines::result_count, k + 1);
  // The height is a top margin of 20, the k + 2 lines of the list, and room for one more line
  // below them. For k = 7 that is 10 line heights plus 20.
  QCOMPARE(result_window_->text_height(), (k + 3) * line_height + 20);
  const QRect drawn = ink(result_window_->picture()->canvas(), paper());
  QVERIFY(!drawn.isEmpty());
  // The left edge is allowed a few pixels of play because a glyph may start a little to the right
  // of the position it is drawn at.
  QVERIFY2(drawn.left() >= 50 && drawn.left() <= 53, qPrintable(QString::number(drawn.left())));
  // The long line has index 2, so its ink has to lie in the band from 20 + 2 to 20 + 3 line
  // heights. Ink higher up would mean that one of the two leading lines is missing.
  QVERIFY(drawn.top() >= 20 + 2 * line_height);
  QVERIFY(drawn.bottom() < 20 + 3 * line_height);
  QCOMPARE(result_window_->drawn_lines().first, 0);
}

void ResultWindowTest::no_results_show_an_empty_window_data() {
  QTest::addColumn<bool>("missing");
  QTest::newRow("missing file") << true;
  QTest::newRow("empty file") << false;
}

void ResultWindowTest::no_results_show_an_empty_window() {
  QFETCH(bool, missing);
  // The missing file has to be loaded by hand, because show_results() would create it first. The
  // two calls after the load are the same as there.
  if (missing) {
    file_routines::load_result_lines(folder_->filePath("no such file"));
    result_window_->draw_result_lines(0, 0);
    result_window_->lay_out_result_window();
  } else {
    show_results(QByteArray());
  }
  // Both cases end with the two leading lines and one empty line, so the last index is 2. A
  // missing file therefore looks the same to the drawing as an empty one.
  QCOMPARE(file_routines::result_count, 2);
  QVERIFY(ink(result_window_->picture()->canvas(), paper()).isEmpty());
  QCOMPARE(result_window_->horizontal_bar()->maximum(), 0);
  QCOMPARE(result_window_->vertical_bar()->maximum(), 0);
}

void ResultWindowTest::fitting_text_keeps_the_bars_still() {
  show_results("Execution\r\nof a small\r\nmodel\r\n");
  QVERIFY(result_window_->widest_line() > 0);
  QVERIFY(result_window_->widest_line() < result_window_->picture()->width());
  QVERIFY(result_window_->text_height() < result_window_->picture()->height());
  for (QScrollBar* bar : {result_window_->horizontal_bar(), result_window_->vertical_bar()}) {
    QCOMPARE(bar->maximum(), 0);
    // QScrollBar holds its value within its range, so with a maximum of 0 the 5 has to come back
    // as 0 and the text cannot be moved.
    bar->setValue(5);
    QCOMPARE(bar->value(), 0);
  }
}

void ResultWindowTest::every_line_can_be_reached() {
  show_results(numbered_lines(5000, 8) + "the last line\r\n");
  const int picture_height = result_window_->picture()->height();
  QCOMPARE(result_window_->vertical_bar()->maximum(),
           result_window_->text_height() - picture_height);
  // The text is long enough to need positions beyond the range of a signed 16-bit number. With a
  // line height of 14, say, it is (5001 + 3) * 14 + 20 = 70076 pixels high.
  QVERIFY(result_window_->vertical_bar()->maximum() > 32767);
  result_window_->vertical_bar()->setValue(result_window_->vertical_bar()->maximum());
  // The second value of drawn_lines() is the index of the last drawn line itself, not one past it,
  // so it can be compared directly with result_count.
  QCOMPARE(result_window_->drawn_lines().second, file_routines::result_count);
  QCOMPARE(file_routines::result_lines.at(file_routines::result_count),
           QByteArray("the last line"));
  // The last line stands in the picture, above the room of one line.
  const QRect drawn = ink(result_window_->picture()->canvas(), paper());
  // The text height has room for one line more than there are. At the end of the range that spare
  // line fills the bottom of the picture, and the last real line stands wholly above it.
  QVERIFY(drawn.bottom() < picture_height - result_window_->line_height());
}

void ResultWindowTest::dragging_moves_the_bars_within_their_ranges_data() {
  QTest::addColumn<QPoint>("start");
  QTest::addColumn<QPoint>("move");
  QTest::addColumn<QPoint>("expected");
  // The text follows the mouse, so a bar moves against it: 20 - 30 = -10. That lies outside the
  // range, and the move is refused; the bar stays at 20 and does not go to 0.
  QTest::newRow("right by 30 at 20 stays") << QPoint(20, 0) << QPoint(30, 0) << QPoint(20, 0);
  QTest::newRow("left by 30 at 20") << QPoint(20, 0) << QPoint(-30, 0) << QPoint(50, 0);
  QTest::newRow("down by 10 at 5 stays") << QPoint(0, 5) << QPoint(0, 10) << QPoint(0, 5);
  QTest::newRow("up by 10 at 5") << QPoint(0, 5) << QPoint(0, -10) << QPoint(0, 15);
  // Both directions are worked out from the same drag: 40 - (-7) = 47 across and 40 - 9 = 31 down.
  QTest::newRow("both at once") << QPoint(40, 40) << QPoint(-7, 9) << QPoint(47, 31);
  // Counted from the far end, the bars would go from 5 before it to 5 past it, so they stay where
  // they were, as they do at the near end.
  QTest::newRow("past the far end stays") << QPoint(-5, -5) << QPoint(-10, -10) << QPoint(-5, -5);
}

void ResultWindowTest::dragging_moves_the_bars_within_their_ranges() {
  QFETCH(QPoint, start);
  QFETCH(QPoint, move);
  QFETCH(QPoint, expected);
  show_results(numbered_lines(300, 200));
  QScrollBar* h = result_window_->horizontal_bar();
  QScrollBar* v = result_window_->vertical_bar();
  // The rows use positions up to 50 from either end. Without ranges well above that, a position
  // could be clamped by the bar and a row would pass or fail for the wrong reason.
  QVERIFY(h->maximum() > 100 && v->maximum() > 100);
  // Negative positions count back from the end of the range.
  auto place = [&](QPoint p) {
    return QPoint(p.x() < 0 ? h->maximum() + p.x() : p.x(),
                  p.y() < 0 ? v->maximum() + p.y() : p.y());
  };
  h->setValue(place(start).x());
  v->setValue(place(start).y());
  ResultPicture* picture = result_window_->picture();
  const QPoint from(200, 150);
  QTest::mousePress(picture, Qt::LeftButton, {}, from);
  // Dragging begins with the press itself, before any movement, and ends with the release.
  QVERIFY(result_window_->dragging());
  QTest::mouseMove(picture, from + move);
  QTest::mouseRelease(picture, Qt::LeftButton, {}, from + move);
  QVERIFY(!result_window_->dragging());
  QCOMPARE(QPoint(h->value(), v->value()), place(expected));
}

void ResultWindowTest::right_click_opens_the_menu_and_never_drags() {
  show_results(numbered_lines(300, 200));
  result_window_->horizontal_bar()->setValue(20);
  result_window_->vertical_bar()->setValue(20);
  ResultPicture* picture = result_window_->picture();
  const QPoint from(200, 150);
  QTest::mousePress(picture, Qt::RightButton, {}, from);
  QVERIFY(!result_window_->dragging());
  QTest::mouseMove(picture, from + QPoint(-30, -30));
  QTest::mouseRelease(picture, Qt::RightButton, {}, from + QPoint(-30, -30));
  // The same movement with the left button would have taken both bars from 20 to 50, so unchanged
  // values show that the right button moved nothing.
  QCOMPARE(result_window_->horizontal_bar()->value(), 20);
  QCOMPARE(result_window_->vertical_bar()->value(), 20);
  // The popup may appear a little after the release, so the test waits for it. The wait is reached
  // only if opening the menu does not block until it is closed.
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(),
                            static_cast<QWidget*>(result_window_->font_menu()), 2000);
  QStringList items;
  for (QAction* action : result_window_->font_menu()->actions()) {
    // A "*" after the text stands for a checked entry, so the one comparison below covers the
    // texts, their order, the separator and which size is chosen at the start.
    items << (action->isSeparator() ? "-" : action->text() + (action->isChecked() ? "*" : ""));
  }
  QCOMPARE(items, QStringList({"9*", "10", "12", "14", "-", "Save &As..."}));
  QCOMPARE(result_window_->font_menu()->title(), QString::fromUtf8("フォントサイズ"));
  // An open popup takes the mouse and the keyboard, so it is closed before the windows are torn
  // down.
  result_window_->font_menu()->close();
}

void ResultWindowTest::font_sizes_change_and_restore_the_ranges() {
  show_results(numbered_lines(300, 120));
  auto ranges = [&] {
    return QList<int>{result_window_->horizontal_bar()->maximum(),
                      result_window_->vertical_bar()->maximum(), result_window_->line_height()};
  };
  const QList<int> at_9 = ranges();
  QCOMPARE(result_window_->font_size(), 9);
  // The number in the action's name is an index into the sizes and not a size: 0 is 9 points and 3
  // is 14.
  result_window_->findChild<QAction*>("font_sz(3)")->trigger();
  QCOMPARE(result_window_->font_size(), 14);
  QVERIFY(result_window_->findChild<QAction*>("font_sz(3)")->isChecked());
  QVERIFY(!result_window_->findChild<QAction*>("font_sz(0)")->isChecked());
  const QList<int> at_14 = ranges();
  QVERIFY(at_14[0] > at_9[0]);
  QVERIFY(at_14[1] > at_9[1]);
  QVERIFY(at_14[2] > at_9[2]);
  result_window_->findChild<QAction*>("font_sz(0)")->trigger();
  QCOMPARE(result_window_->font_size(), 9);
  // Going back has to give exactly the first values, so nothing may be carried over from the
  // larger size, such as a widest line measured at 14.
  QCOMPARE(ranges(), at_9);
}

void ResultWindowTest::save_as_writes_two_empty_lines_first() {
  // The text mixes CR LF, a bare CR, a byte that is not UTF-8 and a last line without an end. The
  // saved copy must keep that byte as it is and end every line with CR LF.
  show_results("first line\r\nsecond \xff line\rthird");
  const QString path = folder_->filePath("copy.txt");
  gui_test::write_bytes(path, "an older copy\r\n");
  QString title;
  // The answers are set up before the action is triggered, because the dialogs open during
  // trigger() and have to be closed for it to return. Title and question are filled by then.
  answer_file_dialog(path, &title);
  // Replacing the older copy is asked first.
  gui_test::SeenBox question;
  answer_message_box(QMessageBox::Yes, &question);
  result_window_->findChild<QAction*>("output")->trigger();
  QCOMPARE(title, QString("Save As"));
  QVERIFY(question.text.contains("copy.txt"));
  QCOMPARE(gui_test::read_bytes(path),
           QByteArray("\r\n\r\nfirst line\r\nsecond \xff line\r\nthird\r\n"));
}

void ResultWindowTest::save_as_that_fails_is_reported() {
  show_results("a line\r\n");
  // A file in a folder that does not exist cannot be written.
  const QString path = folder_->filePath("no folder/copy.txt");
  gui_test::SeenBox seen;
  // Here too the answers have to be in place before save_lines_as() opens its dialogs.
  answer_file_dialog(path);
  answer_message_box(QMessageBox::Ok, &seen);
  result_window_->save_lines_as();
  QCOMPARE(seen.title, QString("Save As"));
  QVERIFY(seen.text.contains("cannot be written"));
  QVERIFY(!QFileInfo::exists(path));
  QVERIFY(result_window_->isVisible());
}

void ResultWindowTest::uncovered_area_is_drawn() {
  show_results(numbered_lines(400, 10));
  const int last_before = result_window_->drawn_lines().second;
  const int height_before = result_window_->picture()->height();
  // The 400 lines are more than the enlarged picture can show, so there is text for the newly
  // uncovered part and ink can be expected there.
  result_window_->resize(result_window_->width() + 100, result_window_->height() + 150);
  QTRY_COMPARE_WITH_TIMEOUT(result_window_->picture()->height(), height_before + 150, 2000);
  // The canvas has to grow with the picture. A canvas of the old size would leave the new strip
  // without anything drawn on it.
  QCOMPARE(result_window_->picture()->canvas().height(), result_window_->picture()->height());
  QVERIFY(result_window_->drawn_lines().second > last_before);
  const QRect drawn = ink(result_window_->picture()->canvas(), paper());
  QVERIFY(drawn.bottom() > height_before);
}

void ResultWindowTest::wheel_scrolls_three_lines() {
  show_results(numbered_lines(300, 10));
  ResultPicture* picture = result_window_->picture();
  // An angle delta of -120 is one notch of an ordinary wheel towards the user. The event is sent
  // directly to the picture and handled before sendEvent() returns, so the bar can be read at
  // once.
  QWheelEvent down(QPointF(100, 100), picture->mapToGlobal(QPointF(100, 100)), QPoint(),
                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(picture, &down);
  QCOMPARE(result_window_->vertical_bar()->value(), 3 * result_window_->line_height());
}

void ResultWindowTest::closes_with_the_main_window() {
  QVERIFY(result_window_->isVisible());
  QVERIFY(main_window_->close());
  // The wait runs the event loop, so a window that is deleted later rather than inside close()
  // also passes. The QPointer then reads as null.
  QTRY_VERIFY_WITH_TIMEOUT(result_window_ == nullptr, 2000);
}

// A long report like the redraw benchmark's: 200,000 lines of row information, wider than the
// window.
QByteArray long_report() {
  // Seven fields of 14 characters make 98 bytes, the same in every line, so they are built once.
  const QByteArray columns = QByteArray::number(3.25, 'f', 4).rightJustified(14).repeated(7);
  QByteArray text;
  // A line takes 27 bytes besides the columns: 2 + 7 + 2 + 14 and the CR LF. The 30 allowed for
  // them are enough to append all the lines without growing the buffer on the way.
  text.reserve(200000 * (columns.size() + 30));
  for (int i = 1; i <= 200000; ++i) {
    text += " G" + QByteArray::number(i).leftJustified(7) + "  " +
            QByteArray::number(i * 1.25, 'f', 4).rightJustified(14) + columns + "\r\n";
  }
  return text;
}

void ResultWindowTest::keys_and_track_clicks_move_through_a_long_report() {
  show_results(long_report());
  QScrollBar* v = result_window_->vertical_bar();
  QScrollBar* h = result_window_->horizontal_bar();
  const int line = result_window_->line_height();
  const int page = v->pageStep();
  QCOMPARE(v->singleStep(), line);
  // A page may fall short of the picture's height by at most one line, so paging through a report
  // skips no text.
  QVERIFY(page >= result_window_->picture()->height() - line && page > line);
  QVERIFY(h->maximum() > 0);
  // The keys work when the window has the keyboard; each starts at line 10, halfway across.
  result_window_->activateWindow();
  result_window_->setFocus();
  QVERIFY(QTest::qWaitForWindowActive(result_window_));
  struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int vertical;    // where the bars then stand; -1 for the end of the range,
    int horizontal;  // -2 for where it was
  };
  const int half = h->maximum() / 2;
  const KeyCase cases[] = {
      {Qt::Key_Down, Qt::NoModifier, 11 * line, -2},
      {Qt::Key_Up, Qt::NoModifier, 9 * line, -2},
      {Qt::Key_PageDown, Qt::NoModifier, 10 * line + page, -2},
      {Qt::Key_PageUp, Qt::NoModifier, 0, -2},
      {Qt::Key_Right, Qt::NoModifier, 10 * line, half + h->singleStep()},
      {Qt::Key_Left, Qt::NoModifier, 10 * line, half - h->singleStep()},
      {Qt::Key_Home, Qt::NoModifier, 10 * line, 0},
      {Qt::Key_End, Qt::NoModifier, 10 * line, -1},
      {Qt::Key_Home, Qt::ControlModifier, 0, 0},
      {Qt::Key_End, Qt::ControlModifier, -1, -2},
  };
  for (const KeyCase& c : cases) {
    // Both bars are put back for every case, so a case does not depend on where the one before it
    // ended.
    v->setValue(10 * line);
    h->setValue(half);
    QTest::keyClick(result_window_, c.key, c.modifiers);
    // The loop has no data rows to name a failure, so the key's own name, such as "Ctrl+End",
    // serves as the message.
    const QString which = QKeySequence(c.key | c.modifiers).toString();
    QVERIFY2(v->value() == (c.vertical == -1 ? v->maximum() : c.vertical), qPrintable(which));
    const int across = c.horizontal == -2 ? half : c.horizontal == -1 ? h->maximum() : c.horizontal;
    QVERIFY2(h->value() == across, qPrintable(which));
  }
  // At the end the last line is drawn.
  QCOMPARE(result_window_->drawn_lines().second, file_routines::result_count);

  // A click in the track below the thumb moves a page, a click on the arrow a line.
  v->setValue(0);
  // With so long a report the thumb is short and stands at the top while the value is 0, so a
  // point three quarters down lies in the free track. The later click, 3 pixels above the bottom,
  // is meant for the arrow.
  QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() * 3 / 4));
  QTRY_COMPARE_WITH_TIMEOUT(v->value(), page, 2000);
  QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 3));
  QTRY_COMPARE_WITH_TIMEOUT(v->value(), page + line, 2000);
  QVERIFY(result_window_->drawn_lines().first > 0);
}

void ResultWindowTest::find_highlights_and_scrolls_to_the_text() {
  show_results(long_report());
  result_window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(result_window_));
  // Ctrl+F opens the bar with the keyboard in it.
  QTest::keyClick(result_window_, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(result_window_->find_bar()->isVisible());
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(result_window_->find_box()));
  // "G150000 " is on line 150,000 of the file, index 150,001 of the result lines.
  QTest::keyClicks(result_window_->find_box(), "g150000 ");
  QTest::keyClick(result_window_->find_box(), Qt::Key_Return);
  // The search was typed with a small "g" and still finds "G150000", so case is ignored. The start
  // is 1 because a line begins with a blank before the "G".
  QCOMPARE(result_window_->hit().line, 150001);
  QCOMPARE(result_window_->hit().start, 1);
  const QPair<int, int> drawn = result_window_->drawn_lines();
  QVERIFY(drawn.first <= 150001 && 150001 <= drawn.second);
  // The hit is highlighted where it is drawn.
  const QImage& canvas = result_window_->picture()->canvas();
  // The top of a line in the canvas is its place in the whole text, with the margin of 20, less
  // the distance scrolled.
  const int top =
      20 + 150001 * result_window_->line_height() - result_window_->vertical_bar()->value();
  // One matching pixel is enough, as letters cover part of the highlight. The strip from 40 to 120
  // reaches across the left margin into the first characters.
  bool highlighted = false;
  for (int x = 40; x < 120 && !highlighted; ++x) {
    highlighted =
        canvas.pixelColor(x, top + result_window_->line_height() / 2) == QColor(0xFF, 0xE0, 0x40);
  }
  QVERIFY(highlighted);
  // F3 goes on to the next hit and past the end to the first; Shift+F3 goes back.
  result_window_->find_box()->setText("G19999");
  QTest::keyClick(result_window_, Qt::Key_F3);
  QCOMPARE(result_window_->hit().line, 199990 + 1);
  QTest::keyClick(result_window_, Qt::Key_F3);
  QCOMPARE(result_window_->hit().line, 199991 + 1);
  result_window_->find_box()->setText("G1999 ");
  QTest::keyClick(result_window_, Qt::Key_F3);
  QCOMPARE(result_window_->hit().line, 1999 + 1);
  QTest::keyClick(result_window_, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(result_window_->hit().line, 1999 + 1);
  // A text that is nowhere says so; Esc closes the bar and the highlight.
  QVERIFY(!result_window_->find_text("no such text"));
  QCOMPARE(result_window_->findChild<QLabel*>("findStatus")->text(), QString("Not found"));
  // The failed search is followed by one that succeeds, so that Esc has a hit to clear. A line of
  // -1 means that there is none.
  QVERIFY(result_window_->find_text("g2 "));
  QTest::keyClick(result_window_->find_box(), Qt::Key_Escape);
  QVERIFY(!result_window_->find_bar()->isVisible());
  QCOMPARE(result_window_->hit().line, -1);
}

void ResultWindowTest::find_bar_keeps_clear_of_the_report_and_counts() {
  // Every line is as wide as the picture, so no column of it is free for the bar.
  show_results(numbered_lines(300, 120));
  const int top = result_window_->picture()->y();
  result_window_->open_find_bar();
  QFrame* bar = result_window_->find_bar();
  QVERIFY(bar->isVisible());
  // The bar takes a band of its own above the text, at the right.
  QVERIFY(bar->geometry().bottom() < result_window_->picture()->y());
  QCOMPARE(result_window_->picture()->y(), top + bar->height());
  QCOMPARE(bar->geometry().right(), result_window_->width() - 1);
  // The lower edge of the picture still meets the horizontal bar, so the picture has become
  // shorter by the height of the find bar and was not pushed down over the bar below.
  QCOMPARE(result_window_->picture()->y() + result_window_->picture()->height(),
           result_window_->horizontal_bar()->y());
  auto* status = result_window_->findChild<QLabel*>("findStatus");
  // "--5" stands in lines 5 and 50 to 59: 11 hits; each find goes on to the next, past the last to
  // the first.
  QVERIFY(result_window_->find_text("--5"));
  // The number of the first hit is read from the label and not assumed. It can be any of the 11,
  // and what follows counts from it.
  const QString first = status->text();
  QVERIFY2(first.endsWith(" of 11"), qPrintable(first));
  const int at = first.section(' ', 0, 0).toInt();
  QVERIFY(result_window_->find_text("--5"));
  // After hit 11 comes hit 1: 11 % 11 + 1 = 1, while 3 % 11 + 1 = 4. The backward find after it
  // must undo exactly this step.
  QCOMPARE(status->text(), QString("%1 of 11").arg(at % 11 + 1));
  QVERIFY(result_window_->find_text("--5", false));
  QCOMPARE(status->text(), first);
  QVERIFY(!result_window_->find_text("no such text"));
  QCOMPARE(status->text(), QString("Not found"));
  // Closed, it gives the text its room back.
  QTest::keyClick(result_window_->find_box(), Qt::Key_Escape);
  QVERIFY(!bar->isVisible());
  QCOMPARE(result_window_->picture()->y(), top);
  // For a new result the bar closes and forgets its text.
  result_window_->open_find_bar();
  result_window_->find_box()->setText("--5");
  QVERIFY(result_window_->find_text("--5"));
  // Unlike Esc, this also empties the box, so F3 cannot go on with a text that was meant for the
  // result before.
  result_window_->forget_find();
  QVERIFY(!bar->isVisible());
  QCOMPARE(result_window_->find_box()->text(), QString());
  QCOMPARE(result_window_->hit().line, -1);
  QCOMPARE(result_window_->picture()->y(), top);
}

void ResultWindowTest::widest_line_can_be_read_to_its_end_data() {
  QTest::addColumn<int>("size");
  for (int i = 0; i < 4; ++i) {
    // The row carries the index that choose_font_size() takes, while its name shows the size in
    // points.
    QTest::newRow(qPrintable(QString::number(ResultWindow::kFontSizes[i]))) << i;
  }
}

void ResultWindowTest::widest_line_can_be_read_to_its_end() {
  QFETCH(int, size);
  // The "#" closes the widest line, 121 characters long, so ink at the far right can only come
  // from the end of that line.
  show_results("short\r\n" + QByteArray("0123456789").repeated(12) + "#\r\nshort\r\n");
  result_window_->choose_font_size(size);
  QScrollBar* h = result_window_->horizontal_bar();
  h->setValue(h->maximum());
  // At the far end the last character of the widest line stands inside the picture.
  const QRect drawn = ink(result_window_->picture()->canvas(), paper());
  // The ink has to stop before the last column, or the character might be cut off. The check below
  // it limits the gap to about 20 pixels. In a picture 600 wide, the last ink has to lie between
  // columns 580 and 598.
  QVERIFY2(
      drawn.right() < result_window_->picture()->width() - 1,
      qPrintable(QString("%1 of %2").arg(drawn.right()).arg(result_window_->picture()->width())));
  QVERIFY(drawn.right() >= result_window_->picture()->width() - 20);
  // The labels above it are whole.
  for (int i = 0; i < 2; ++i) {
    auto* label = result_window_->findChild<QLabel*>(QString("Label1(%1)").arg(i));
    QVERIFY(label->width() >= label->sizeHint().width());
  }
}

// The rows hold texts for which a shortcut could pick the wrong line. In a fixed font, 60 accented
// letters take 120 bytes and are still narrower than 100 plain ones, so counting bytes is not
// enough. Blanks count towards the width although they leave no ink.
void ResultWindowTest::widest_line_is_the_widest_measured_data() {
  QTest::addColumn<QByteArray>("text");
  const QByteArray x = "x";
  QTest::newRow("a plain line in the middle") << "short\r\n" + x.repeated(30) + "\r\n" +
                                                     QByteArray("0123456789").repeated(14) +
                                                     "\r\n  " + x.repeated(60) + "\r\nend";
  QTest::newRow("a line of spaces")
      << "a\r\n" + QByteArray(" ").repeated(150) + "\r\n" + x.repeated(20) + "\r\n";
  QTest::newRow("accented letters, fewer than their bytes")
      << x.repeated(80) + "\r\n" + QByteArray("\xc3\xa9").repeated(90) + "\r\nb\r\n";
  QTest::newRow("more bytes than letters, yet narrower")
      << QByteArray("\xc3\xa9").repeated(60) + "\r\n" + x.repeated(100) + "\r\nb\r\n";
  QTest::newRow("characters the font lacks")
      << x.repeated(50) + "\r\n" + QByteArray("\xe6\x9c\x80\xe9\x81\xa9").repeated(30) + "\r\n" +
             x.repeated(40) + "\r\n";
  QTest::newRow("tabs") << x.repeated(40) + "\r\n" + QByteArray("a\tb\t\tc").repeated(12) + "\r\n" +
                               x.repeated(45) + "\r\n";
  // QString::fromUtf8 turns invalid bytes into replacement characters, so the width to match is
  // that of those characters and not of the bytes.
  QTest::newRow("bytes that are not UTF-8")
      << x.repeated(60) + "\r\n" + QByteArray("\xff\xfe").repeated(40) + "\r\n";
  QTest::newRow("control bytes") << x.repeated(30) + "\r\n" +
                                        QByteArray("\x01\x02\x1b").repeated(30) + "\r\nz\r\n";
}

void ResultWindowTest::widest_line_is_the_widest_measured() {
  QFETCH(QByteArray, text);
  show_results(text);
  // The same loaded text is checked at all four sizes, so the widest line has to be found anew
  // when the font changes. Which line is widest may differ from size to size.
  for (int size = 0; size < 4; ++size) {
    result_window_->choose_font_size(size);
    const int widest = widest_measured(*result_window_);
    const QString which = QString::number(ResultWindow::kFontSizes[size]);
    QVERIFY2(
        result_window_->widest_line() == widest,
        qPrintable(
            QString("%1 of %2 at %3").arg(result_window_->widest_line()).arg(widest).arg(which)));
    // The range covers the widest line with both margins, less what the picture shows already, and
    // stops at 0 when everything fits.
    QCOMPARE(result_window_->horizontal_bar()->maximum(),
             std::max(0, widest + ResultWindow::kLeftMargin + ResultWindow::kRightMargin -
                             result_window_->picture()->width()));
  }
  // A new file is measured afresh, at the size chosen last.
  show_results("narrow\r\n");
  // The loop left the largest size chosen, and widest_measured() uses that font too. A width kept
  // from the file before would show up here and as a range above 0.
  QCOMPARE(result_window_->widest_line(), widest_measured(*result_window_));
  QCOMPARE(result_window_->horizontal_bar()->maximum(), 0);
}

void ResultWindowTest::widest_line_in_a_proportional_font_data() {
  // With letters of different widths, 70 times "W" is wider than 160 times "i" even though it has
  // fewer letters. In the second row the longest line is the widest as well.
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("fewer but wider letters")
      << "a\r\n" + QByteArray("i").repeated(160) + "\r\n" + QByteArray("W").repeated(70) + "\r\n";
  QTest::newRow("the longest line is the widest")
      << QByteArray("W").repeated(10) + "\r\n" + QByteArray("m").repeated(120) + "\r\n";
}

void ResultWindowTest::widest_line_in_a_proportional_font() {
  // Where the fixed font is missing, a proportional one can stand in for it.
  QFont font("DejaVu Sans");
  // QFontInfo describes the font really found, which may be a substitute when the named one is not
  // installed. With a fixed one the test would say nothing new, so it is skipped.
  if (QFontInfo(font).fixedPitch()) QSKIP("no proportional font here");
  font.setPointSize(ResultWindow::kFontSizes[0]);
  // The font goes straight to the picture, and before show_results(), so that the text is loaded
  // and laid out with it. The expected width comes from the picture's font at each step, whatever
  // that is then.
  result_window_->picture()->setFont(font);
  QFETCH(QByteArray, text);
  show_results(text);
  for (int size = 0; size < 4; ++size) {
    result_window_->choose_font_size(size);
    QCOMPARE(result_window_->widest_line(), widest_measured(*result_window_));
  }
}

void ResultWindowTest::place_beside_the_main_window_data() {
  QTest::addColumn<QRect>("main");
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QRect>("expected");
  // A frame of 660 x 520 beside a main window's frame.
  QTest::newRow("room on the right")
      << QRect(10, 10, 480, 440) << QRect(0, 0, 1280, 800) << QRect(498, 10, 660, 520);
  // On the right, 1188 + 660 would pass the screen's edge at 1280. On the left there is room: 700
  // - 8 - 660 = 32, with the same gap of 8 as on the right.
  QTest::newRow("room on the left")
      << QRect(700, 50, 480, 440) << QRect(0, 0, 1280, 800) << QRect(32, 50, 660, 520);
  // The main window stands at the left edge, and 488 + 660 does not fit into 1024. The window
  // keeps its place on the right and gives up width instead: 1024 - 488 = 536.
  QTest::newRow("narrower on the right")
      << QRect(0, 0, 480, 440) << QRect(0, 0, 1024, 768) << QRect(488, 0, 536, 520);
  // Neither side has enough room, so the window starts at the middle of the main one, 100 + 240 =
  // 340, and takes the 460 pixels left. It also moves up from 100 to 80, as 80 + 520 = 600 is the
  // lower edge of the screen.
  QTest::newRow("over the right half")
      << QRect(100, 100, 480, 440) << QRect(0, 0, 800, 600) << QRect(340, 80, 460, 520);
  // The screen starts at 1280, so its right edge is 2560 and 1778 + 660 = 2438 fits. Comparing
  // with the screen's width alone would wrongly find no room.
  QTest::newRow("screen not at 0")
      << QRect(1290, 10, 480, 440) << QRect(1280, 0, 1280, 1024) << QRect(1778, 10, 660, 520);
}

void ResultWindowTest::place_beside_the_main_window() {
  QFETCH(QRect, main);
  QFETCH(QRect, screen);
  QFETCH(QRect, expected);
  const QRect chosen = ResultWindow::frame_beside(main, QSize(660, 520), screen);
  QCOMPARE(chosen, expected);
  QVERIFY(screen.contains(chosen));
  // The left half of the main window stays free.
  QVERIFY(!chosen.intersects(QRect(main.topLeft(), QSize(main.width() / 2, main.height()))));
}

void ResultWindowTest::note_takes_room_above_the_text() {
  show_results(numbered_lines(300, 10));
  const int top = result_window_->picture()->y();
  QCOMPARE(top, 40);
  result_window_->set_note("The model was refused at constraints, line 2 (marked in the editor).");
  auto* note = result_window_->findChild<QLabel*>("runNote");
  QVERIFY(note->isVisible());
  QVERIFY(note->geometry().bottom() < result_window_->picture()->y());
  QVERIFY(note->geometry().top() >
          result_window_->findChild<QLabel*>("Label1(0)")->geometry().bottom());
  // As with the find bar, the picture gives up height for the note and its lower edge stays at the
  // horizontal bar.
  QCOMPARE(result_window_->picture()->y() + result_window_->picture()->height(),
           result_window_->horizontal_bar()->y());
  // An empty text stands for no note: the label is hidden and the picture gets its old place back.
  result_window_->set_note(QString());
  QVERIFY(!note->isVisible());
  QCOMPARE(result_window_->picture()->y(), top);
}

// QTEST_MAIN supplies main() with an application object and runs the private slots. The test class
// has Q_OBJECT in a .cpp file, so the output of moc has to be included below, where the class is
// already known; without it the class would not link.
QTEST_MAIN(ResultWindowTest)
#include "result_window_test.moc"
