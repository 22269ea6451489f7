// Form2: the result window.

#include "form2.h"

#include <QActionGroup>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

#include "module1.h"

using Module1::twips;
using Module1::twips_rect;

namespace {

// The dot width of a result line in the picture's font.
int line_width(const QFontMetrics& metrics, const QByteArray& line) {
  if (line.isEmpty()) return 0;
  return metrics.horizontalAdvance(QString::fromUtf8(line));
}

// Pins a 64-bit height to the range of int, the type the scroll bar ranges take. A plain cast of a
// larger value would come out as some unrelated number, possibly negative.
int clamp_to_int(qint64 value) {
  return static_cast<int>(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ResultPicture::ResultPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("Picture1");
  // Qt no longer clears the background before a paint, so paintEvent must cover the whole exposed
  // rectangle itself, and both of its branches do.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setBackgroundRole(QPalette::Base);
  setForegroundRole(QPalette::Text);
}

// The canvas is held in device pixels and allocated again only when that size changes. At a ratio
// of 2, a 400 by 300 picture gets an 800 by 600 image. Setting the ratio on the image lets
// draw_result_lines go on working in the widget's own coordinates.
void ResultPicture::clear_canvas() {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (canvas_.size() != pixels) {
    canvas_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas_.setDevicePixelRatio(ratio);
  }
  canvas_.fill(palette().color(QPalette::Base));
}

void ResultPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (canvas_.isNull()) {
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    return;
  }
  // The target rectangle is in widget coordinates and the source in image pixels, hence the
  // factor. At a ratio of 2, an exposed corner at (10, 20) is read from (20, 40).
  painter.drawImage(event->rect(), canvas_,
                    QRectF(QPointF(event->rect().topLeft()) * canvas_.devicePixelRatio(),
                           QSizeF(event->rect().size()) * canvas_.devicePixelRatio()));
}

void ResultPicture::resizeEvent(QResizeEvent*) {
  // The canvas takes its new size before the signal goes out, because Form2 answers by drawing the
  // lines onto it.
  clear_canvas();
  emit resized();
}

void ResultPicture::mousePressEvent(QMouseEvent* event) {
  emit mouse_down(event->button(), event->position().toPoint());
}

void ResultPicture::mouseMoveEvent(QMouseEvent* event) {
  emit mouse_move(event->position().toPoint());
}

void ResultPicture::mouseReleaseEvent(QMouseEvent* event) {
  emit mouse_up(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void ResultPicture::wheelEvent(QWheelEvent* event) {
  // Whole notches of 120 eighths of a degree; finer wheels add up to them.
  wheel_remainder_ += event->angleDelta();
  // The division cuts towards zero and the rest is kept. Two turns of 80 give no step, then one
  // step with 40 left over.
  const QPoint steps(wheel_remainder_.x() / 120, wheel_remainder_.y() / 120);
  wheel_remainder_ -= steps * 120;
  if (!steps.isNull()) emit wheel_turned(steps);
  event->accept();
}

Form2::Form2(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("Form2");
  // The window deletes itself when it closes, so a plain pointer to it must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(twips(9825), twips(7695));
  if (QScreen* screen = owner != nullptr ? owner->screen() : this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  QFont label_font = font();
  label_font.setPointSize(9);
  const char* label_texts[2] = {"-Execution Time :", "-Execution Method :"};
  const int label_lefts[2] = {240, 3105};
  for (int i = 0; i < 2; ++i) {
    label1_[i] = new QLabel(label_texts[i], this);
    label1_[i]->setObjectName(QString("Label1(%1)").arg(i));
    label1_[i]->setFont(label_font);
    label1_[i]->move(twips(label_lefts[i]), twips(180));
    label1_[i]->adjustSize();
  }

  picture1_ = new ResultPicture(this);
  picture1_->setGeometry(twips_rect(0, 600, 9495, 6735));
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(kFontSizes[0]);
  picture1_->setFont(fixed);

  vscroll1_ = new QScrollBar(Qt::Vertical, this);
  vscroll1_->setObjectName("VScroll1");
  vscroll1_->setGeometry(twips_rect(9480, 600, 255, 6855));
  hscroll1_ = new QScrollBar(Qt::Horizontal, this);
  hscroll1_->setObjectName("HScroll1");
  hscroll1_->setGeometry(twips_rect(0, 7440, 9495, 255));
  // Both bars stay fixed at 0 until lay_out_result_window derives their ranges from the measured
  // text.
  for (QScrollBar* bar : {vscroll1_, hscroll1_}) {
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // Change and Scroll (moving the thumb) both redraw.
    connect(bar, &QScrollBar::valueChanged, this, &Form2::scroll_bar_change);
  }

  fontookisa_ = new QMenu(QString::fromUtf8("フォントサイズ"), this);
  fontookisa_->setObjectName("fontookisa");
  auto* sizes = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    font_sz_[i] = fontookisa_->addAction(QString::number(kFontSizes[i]));
    font_sz_[i]->setObjectName(QString("font_sz(%1)").arg(i));
    font_sz_[i]->setCheckable(true);
    sizes->addAction(font_sz_[i]);
    connect(font_sz_[i], &QAction::triggered, this, [this, i] { font_sz_click(i); });
  }
  font_sz_[0]->setChecked(true);
  fontookisa_->addSeparator()->setObjectName("line0");
  QAction* output = fontookisa_->addAction("Save &As...");
  output->setObjectName("output");
  connect(output, &QAction::triggered, this, &Form2::output_click);

  connect(picture1_, &ResultPicture::mouse_down, this, &Form2::picture1_mouse_down);
  connect(picture1_, &ResultPicture::mouse_move, this, &Form2::picture1_mouse_move);
  connect(picture1_, &ResultPicture::mouse_up, this, &Form2::picture1_mouse_up);
  connect(picture1_, &ResultPicture::wheel_turned, this, &Form2::picture1_wheel);
  // Uncovered or newly exposed parts of the picture are drawn at once.
  connect(picture1_, &ResultPicture::resized, this, [this] {
    // Before the first drawing there are no offsets to repeat and the picture stays blank.
    // Afterwards the last offsets are used again, so a resize does not move the text.
    if (drawn_) draw_result_lines(last_offsets_.x(), last_offsets_.y());
  });
}

// The labels are in no layout, so each must be fitted to its new text by adjustSize or a longer
// text would be cut.
void Form2::set_labels(const QString& time, const QString& method) {
  label1_[0]->setText(time);
  label1_[0]->adjustSize();
  label1_[1]->setText(method);
  label1_[1]->adjustSize();
}

int Form2::line_height() const { return QFontMetrics(picture1_->font()).height(); }

int Form2::font_size() const { return picture1_->font().pointSize(); }

// Measures each line once per font and keeps the result under the font's key, since a redraw on
// every scroll step would otherwise measure the whole result again. A new result_lines_serial
// drops all the widths, so whatever changes the lines must change the serial too.
int Form2::measure_widest_line() {
  if (measured_serial_ != Module1::result_lines_serial) {
    widest_by_font_.clear();
    measured_serial_ = Module1::result_lines_serial;
  }
  const QString font_key = picture1_->font().key();
  const auto known = widest_by_font_.constFind(font_key);
  if (known != widest_by_font_.constEnd()) return *known;
  const QFontMetrics metrics(picture1_->font());
  int widest = 0;
  // result_count serves as the index of the last line, not as a number of lines, and is held
  // within the list. With a count of 5 but only 4 lines, last is 3; with an empty list it is -1
  // and the loop does not run.
  const int last = std::min<int>(Module1::result_count, Module1::result_lines.size() - 1);
  for (int i = 0; i <= last; ++i) {
    widest = std::max(widest, line_width(metrics, Module1::result_lines.at(i)));
  }
  widest_by_font_.insert(font_key, widest);
  return widest;
}

// Draws the lines in view and refreshes widest_line_ and text_height_, from which
// lay_out_result_window sets the bars. After a change of font or text it therefore has to run
// before the layout. The tops are computed in 64 bits so that a long result cannot overflow them.
void Form2::draw_result_lines(int x_offset, int y_offset) {
  drawn_ = true;
  last_offsets_ = QPoint(x_offset, y_offset);
  const QFontMetrics metrics(picture1_->font());
  const qint64 line_height = metrics.height();
  const qint64 box_height = picture1_->height();
  const int left = x_offset + kLeftMargin;
  const qint64 top_0 = qint64(y_offset) + kTopMargin;
  const int last = std::min<int>(Module1::result_count, Module1::result_lines.size() - 1);

  picture1_->clear_canvas();
  drawn_lines_ = {-1, -1};
  if (line_height > 0) {
    QPainter painter(&picture1_->canvas());
    painter.setFont(picture1_->font());
    painter.setPen(picture1_->palette().color(QPalette::Text));
    // Only the lines that meet the picture: top < box_height and top + line_height > 0.
    const qint64 first = std::max<qint64>(0, (-top_0 - line_height) / line_height);
    for (qint64 i = first; i <= last; ++i) {
      const qint64 top = top_0 + line_height * i;
      // The tops grow with i, so the first line below the picture ends the loop, and the drawing
      // costs no more for a long result than for a short one.
      if (top >= box_height) break;
      if (top + line_height <= 0) continue;
      if (drawn_lines_.first < 0) drawn_lines_.first = static_cast<int>(i);
      drawn_lines_.second = static_cast<int>(i);
      const QByteArray& line = Module1::result_lines.at(i);
      if (!line.isEmpty()) {
        // drawText takes the baseline, so the ascent is added to the top of the line.
        painter.drawText(left, static_cast<int>(top) + metrics.ascent(), QString::fromUtf8(line));
      }
    }
  }
  picture1_->update();

  // Every line counts for the width, drawn or not.
  widest_line_ = measure_widest_line();
  text_height_ = clamp_to_int((qint64(Module1::result_count) + 2) * line_height + kTopMargin);
}

// Each test leaves a part as it is when the window is too small to give it a positive size.
// Resizing the picture also redraws it, through its resized signal.
void Form2::lay_out_result_window() {
  const int sw = width();
  const int sh = height();
  const int vw = vscroll1_->width();
  const int hh = hscroll1_->height();
  if (sw - vw > 0) picture1_->resize(sw - vw, picture1_->height());
  if (sh - hh - kLabelBand > 0) picture1_->resize(picture1_->width(), sh - hh - kLabelBand);
  if (sh - hh > 0) hscroll1_->move(hscroll1_->x(), sh - hh);
  if (sw - vw > 0) hscroll1_->resize(sw - vw, hscroll1_->height());
  if (sw - vw > 0) vscroll1_->move(sw - vw, vscroll1_->y());
  if (sh - hh - kLabelBand > 0) vscroll1_->resize(vscroll1_->width(), sh - hh - kLabelBand);
  // No cap on the ranges: every line can be reached.
  hscroll1_->setRange(0, std::max(0, widest_line_ - picture1_->width()));
  // With a text of 1000 dots in a picture of 400, the bar runs to 600, where the last 400 dots
  // show. If the new maximum lies below the present value, Qt lowers the value, and that change
  // redraws the picture.
  vscroll1_->setRange(0, std::max(0, text_height_ - picture1_->height()));
}

void Form2::resizeEvent(QResizeEvent*) {
  if (picture1_ != nullptr) lay_out_result_window();
}

// A bar's value is the distance scrolled, so it is negated: a value of 60 draws the text 60 dots
// higher.
void Form2::redraw_at_bars() { draw_result_lines(-hscroll1_->value(), -vscroll1_->value()); }

void Form2::scroll_bar_change() {
  if (!setting_bars_) redraw_at_bars();
}

void Form2::picture1_mouse_down(Qt::MouseButton button, QPoint position) {
  if (button == Qt::RightButton) return;
  dragging_ = true;
  last_position_ = position;
}

void Form2::picture1_mouse_move(QPoint position) {
  if (!dragging_) return;
  const QPoint delta = position - last_position_;
  last_position_ = position;
  // Without this flag each bar that moves would redraw the picture by itself; the drag redraws
  // once, after both are set.
  setting_bars_ = true;
  // A move that would carry a bar past either end of its range leaves that bar.
  const int x = hscroll1_->value() - delta.x();
  if (x >= 0 && x <= hscroll1_->maximum()) hscroll1_->setValue(x);
  const int y = vscroll1_->value() - delta.y();
  if (y >= 0 && y <= vscroll1_->maximum()) vscroll1_->setValue(y);
  setting_bars_ = false;
  redraw_at_bars();
}

void Form2::picture1_mouse_up(Qt::MouseButton button, QPoint, QPoint global_position) {
  // The release of whichever button ends the drag, the right one included.
  dragging_ = false;
  if (button == Qt::RightButton) fontookisa_->popup(global_position);
}

void Form2::picture1_wheel(QPoint steps) {
  // Three lines a notch, within the ranges.
  const int lines = 3 * line_height();
  // setValue keeps the value within the range. A step of -1 with a line height of 20 moves the bar
  // on by 60, and the redraw follows from valueChanged, so a notch at the end of the range draws
  // nothing.
  vscroll1_->setValue(vscroll1_->value() - steps.y() * lines);
  hscroll1_->setValue(hscroll1_->value() - steps.x() * lines);
}

void Form2::font_sz_click(int index) {
  for (int i = 0; i < 4; ++i) font_sz_[i]->setChecked(i == index);
  QFont font = picture1_->font();
  font.setPointSize(kFontSizes[index]);
  picture1_->setFont(font);
  // The redraw measures the text in the new font, and only then can the layout set the right
  // ranges.
  redraw_at_bars();
  lay_out_result_window();
}

void Form2::output_click() {
  const QString path = Module1::file_dialog(this, "Save As");
  if (path.isEmpty()) return;
  QByteArray bytes;
  const int last = std::min<int>(Module1::result_count, Module1::result_lines.size() - 1);
  for (int i = 0; i <= last; ++i) {
    bytes += Module1::result_lines.at(i);
    // The stored bytes go out unchanged, with a line end after the last line too.
    bytes += "\r\n";
  }
  Module1::save_bytes_file(this, path, bytes, "Save As");
}
