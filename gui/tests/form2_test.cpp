// The result window: loading the results file, drawing, ranges, dragging, the pop-up menu,
// font sizes, Save As, exposed areas and closing with the main window.

#include "form2.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "form1.h"
#include "gui_test_support.h"
#include "module1.h"

using gui_test::answer_file_dialog;
using gui_test::answer_message_box;

namespace {

// The smallest rectangle around everything drawn on the picture.
QRect ink(const QImage& canvas, const QColor& background) {
  const QRgb paper = background.rgba();
  QRect box;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      if (row[x] != paper) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

QByteArray numbered_lines(int count, int width) {
  QByteArray text;
  for (int i = 1; i <= count; ++i) {
    text += QByteArray::number(i).rightJustified(width, '-') + "\r\n";
  }
  return text;
}

}  // namespace

class Form2Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void loads_the_lines_after_two_empty_ones_data();
  void loads_the_lines_after_two_empty_ones();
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

 private:
  // Loads the bytes as the results file and draws them as a run does.
  void show_results(const QByteArray& bytes);
  QColor paper() const { return form2_->picture1()->palette().color(QPalette::Base); }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<Form1> form1_;
  QPointer<Form2> form2_;
  int unanswered_before_ = 0;
};

void Form2Test::init() {
  unanswered_before_ = gui_test::unanswered_modals();
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  form1_ = std::make_unique<Form1>();
  form1_->show();
  form2_ = new Form2(form1_.get());
  form2_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form2_));
}

void Form2Test::cleanup() {
  form1_.reset();
  folder_.reset();
  const int left_waiting = gui_test::forget_waiting();
  QCOMPARE(gui_test::unanswered_modals(), unanswered_before_);
  QCOMPARE(left_waiting, 0);
}

void Form2Test::show_results(const QByteArray& bytes) {
  const QString path = folder_->filePath("answer.lpx");
  gui_test::write_bytes(path, bytes);
  Module1::load_result_lines(path);
  form2_->draw_result_lines(0, 0);
  form2_->lay_out_result_window();
}

void Form2Test::loads_the_lines_after_two_empty_ones_data() {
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

void Form2Test::loads_the_lines_after_two_empty_ones() {
  QFETCH(QByteArray, contents);
  QFETCH(QList<QByteArray>, lines);
  const QString path = folder_->filePath("answer.lpx");
  gui_test::write_bytes(path, contents);
  Module1::load_result_lines(path);
  QCOMPARE(Module1::result_lines, QList<QByteArray>({"", ""}) + lines);
  QCOMPARE(Module1::result_count, int(lines.size()) + 1);
}

void Form2Test::k_lines_give_their_count_height_and_place_data() {
  QTest::addColumn<int>("k");
  QTest::newRow("1") << 1;
  QTest::newRow("7") << 7;
  QTest::newRow("300") << 300;
}

void Form2Test::k_lines_give_their_count_height_and_place() {
  QFETCH(int, k);
  // The first line is long; the others are drawn below it.
  show_results("MMMMMMMM\r\n" + QByteArray("\r\n").repeated(k - 1));
  const int line_height = form2_->line_height();
  QVERIFY(line_height > 0);
  QCOMPARE(Module1::result_count, k + 1);
  QCOMPARE(form2_->text_height(), (k + 3) * line_height + 20);
  const QRect drawn = ink(form2_->picture1()->canvas(), paper());
  QVERIFY(!drawn.isEmpty());
  QVERIFY2(drawn.left() >= 50 && drawn.left() <= 53, qPrintable(QString::number(drawn.left())));
  QVERIFY(drawn.top() >= 20 + 2 * line_height);
  QVERIFY(drawn.bottom() < 20 + 3 * line_height);
  QCOMPARE(form2_->drawn_lines().first, 0);
}

void Form2Test::no_results_show_an_empty_window_data() {
  QTest::addColumn<bool>("missing");
  QTest::newRow("missing file") << true;
  QTest::newRow("empty file") << false;
}

void Form2Test::no_results_show_an_empty_window() {
  QFETCH(bool, missing);
  if (missing) {
    Module1::load_result_lines(folder_->filePath("no such file"));
    form2_->draw_result_lines(0, 0);
    form2_->lay_out_result_window();
  } else {
    show_results(QByteArray());
  }
  QCOMPARE(Module1::result_count, 2);
  QVERIFY(ink(form2_->picture1()->canvas(), paper()).isEmpty());
  QCOMPARE(form2_->hscroll1()->maximum(), 0);
  QCOMPARE(form2_->vscroll1()->maximum(), 0);
}

void Form2Test::fitting_text_keeps_the_bars_still() {
  show_results("Execution\r\nof a small\r\nmodel\r\n");
  QVERIFY(form2_->widest_line() > 0);
  QVERIFY(form2_->widest_line() < form2_->picture1()->width());
  QVERIFY(form2_->text_height() < form2_->picture1()->height());
  for (QScrollBar* bar : {form2_->hscroll1(), form2_->vscroll1()}) {
    QCOMPARE(bar->maximum(), 0);
    bar->setValue(5);
    QCOMPARE(bar->value(), 0);
  }
}

void Form2Test::every_line_can_be_reached() {
  show_results(numbered_lines(5000, 8) + "the last line\r\n");
  const int picture_height = form2_->picture1()->height();
  QCOMPARE(form2_->vscroll1()->maximum(), form2_->text_height() - picture_height);
  QVERIFY(form2_->vscroll1()->maximum() > 32767);
  form2_->vscroll1()->setValue(form2_->vscroll1()->maximum());
  QCOMPARE(form2_->drawn_lines().second, Module1::result_count);
  QCOMPARE(Module1::result_lines.at(Module1::result_count), QByteArray("the last line"));
  // The last line stands in the picture, above the room of one line.
  const QRect drawn = ink(form2_->picture1()->canvas(), paper());
  QVERIFY(drawn.bottom() < picture_height - form2_->line_height());
}

void Form2Test::dragging_moves_the_bars_within_their_ranges_data() {
  QTest::addColumn<QPoint>("start");
  QTest::addColumn<QPoint>("move");
  QTest::addColumn<QPoint>("expected");
  QTest::newRow("right by 30 at 20 stays") << QPoint(20, 0) << QPoint(30, 0) << QPoint(20, 0);
  QTest::newRow("left by 30 at 20") << QPoint(20, 0) << QPoint(-30, 0) << QPoint(50, 0);
  QTest::newRow("down by 10 at 5 stays") << QPoint(0, 5) << QPoint(0, 10) << QPoint(0, 5);
  QTest::newRow("up by 10 at 5") << QPoint(0, 5) << QPoint(0, -10) << QPoint(0, 15);
  QTest::newRow("both at once") << QPoint(40, 40) << QPoint(-7, 9) << QPoint(47, 31);
  QTest::newRow("past the far end stays") << QPoint(-5, -5) << QPoint(-10, -10) << QPoint(-5, -5);
}

void Form2Test::dragging_moves_the_bars_within_their_ranges() {
  QFETCH(QPoint, start);
  QFETCH(QPoint, move);
  QFETCH(QPoint, expected);
  show_results(numbered_lines(300, 200));
  QScrollBar* h = form2_->hscroll1();
  QScrollBar* v = form2_->vscroll1();
  QVERIFY(h->maximum() > 100 && v->maximum() > 100);
  // Negative positions count back from the end of the range.
  auto place = [&](QPoint p) {
    return QPoint(p.x() < 0 ? h->maximum() + p.x() : p.x(),
                  p.y() < 0 ? v->maximum() + p.y() : p.y());
  };
  h->setValue(place(start).x());
  v->setValue(place(start).y());
  ResultPicture* picture = form2_->picture1();
  const QPoint from(200, 150);
  QTest::mousePress(picture, Qt::LeftButton, {}, from);
  QVERIFY(form2_->dragging());
  QTest::mouseMove(picture, from + move);
  QTest::mouseRelease(picture, Qt::LeftButton, {}, from + move);
  QVERIFY(!form2_->dragging());
  QCOMPARE(QPoint(h->value(), v->value()), place(expected));
}

void Form2Test::right_click_opens_the_menu_and_never_drags() {
  show_results(numbered_lines(300, 200));
  form2_->hscroll1()->setValue(20);
  form2_->vscroll1()->setValue(20);
  ResultPicture* picture = form2_->picture1();
  const QPoint from(200, 150);
  QTest::mousePress(picture, Qt::RightButton, {}, from);
  QVERIFY(!form2_->dragging());
  QTest::mouseMove(picture, from + QPoint(-30, -30));
  QTest::mouseRelease(picture, Qt::RightButton, {}, from + QPoint(-30, -30));
  QCOMPARE(form2_->hscroll1()->value(), 20);
  QCOMPARE(form2_->vscroll1()->value(), 20);
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(),
                            static_cast<QWidget*>(form2_->fontookisa()), 2000);
  QStringList items;
  for (QAction* action : form2_->fontookisa()->actions()) {
    items << (action->isSeparator() ? "-" : action->text() + (action->isChecked() ? "*" : ""));
  }
  QCOMPARE(items, QStringList({"9*", "10", "12", "14", "-", "Save &As..."}));
  QCOMPARE(form2_->fontookisa()->title(), QString::fromUtf8("フォントサイズ"));
  form2_->fontookisa()->close();
}

void Form2Test::font_sizes_change_and_restore_the_ranges() {
  show_results(numbered_lines(300, 120));
  auto ranges = [&] {
    return QList<int>{form2_->hscroll1()->maximum(), form2_->vscroll1()->maximum(),
                      form2_->line_height()};
  };
  const QList<int> at_9 = ranges();
  QCOMPARE(form2_->font_size(), 9);
  form2_->findChild<QAction*>("font_sz(3)")->trigger();
  QCOMPARE(form2_->font_size(), 14);
  QVERIFY(form2_->findChild<QAction*>("font_sz(3)")->isChecked());
  QVERIFY(!form2_->findChild<QAction*>("font_sz(0)")->isChecked());
  const QList<int> at_14 = ranges();
  QVERIFY(at_14[0] > at_9[0]);
  QVERIFY(at_14[1] > at_9[1]);
  QVERIFY(at_14[2] > at_9[2]);
  form2_->findChild<QAction*>("font_sz(0)")->trigger();
  QCOMPARE(form2_->font_size(), 9);
  QCOMPARE(ranges(), at_9);
}

void Form2Test::save_as_writes_two_empty_lines_first() {
  show_results("first line\r\nsecond \xff line\rthird");
  const QString path = folder_->filePath("copy.txt");
  gui_test::write_bytes(path, "an older copy\r\n");
  QString title;
  answer_file_dialog(path, &title);
  form2_->findChild<QAction*>("output")->trigger();
  QCOMPARE(title, QString("Save As"));
  QCOMPARE(gui_test::read_bytes(path),
           QByteArray("\r\n\r\nfirst line\r\nsecond \xff line\r\nthird\r\n"));
}

void Form2Test::save_as_that_fails_is_reported() {
  show_results("a line\r\n");
  // A file in a folder that does not exist cannot be written.
  const QString path = folder_->filePath("no folder/copy.txt");
  gui_test::SeenBox seen;
  answer_file_dialog(path);
  answer_message_box(QMessageBox::Ok, &seen);
  form2_->output_click();
  QCOMPARE(seen.title, QString("Save As"));
  QVERIFY(seen.text.contains("cannot be written"));
  QVERIFY(!QFileInfo::exists(path));
  QVERIFY(form2_->isVisible());
}

void Form2Test::uncovered_area_is_drawn() {
  show_results(numbered_lines(400, 10));
  const int last_before = form2_->drawn_lines().second;
  const int height_before = form2_->picture1()->height();
  form2_->resize(form2_->width() + 100, form2_->height() + 150);
  QTRY_COMPARE_WITH_TIMEOUT(form2_->picture1()->height(), height_before + 150, 2000);
  QCOMPARE(form2_->picture1()->canvas().height(), form2_->picture1()->height());
  QVERIFY(form2_->drawn_lines().second > last_before);
  const QRect drawn = ink(form2_->picture1()->canvas(), paper());
  QVERIFY(drawn.bottom() > height_before);
}

void Form2Test::wheel_scrolls_three_lines() {
  show_results(numbered_lines(300, 10));
  ResultPicture* picture = form2_->picture1();
  QWheelEvent down(QPointF(100, 100), picture->mapToGlobal(QPointF(100, 100)), QPoint(),
                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(picture, &down);
  QCOMPARE(form2_->vscroll1()->value(), 3 * form2_->line_height());
}

void Form2Test::closes_with_the_main_window() {
  QVERIFY(form2_->isVisible());
  QVERIFY(form1_->close());
  QTRY_VERIFY_WITH_TIMEOUT(form2_ == nullptr, 2000);
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
