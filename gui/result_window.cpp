// The result window.

#include "result_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <utility>

#include "file_routines.h"
#include "window_basics.h"

namespace {

// The dot width of a result line in the picture's font.
int line_width(const QFontMetrics& metrics, const QByteArray& line) {
  // Stored lines are UTF-8 bytes, and the width is measured on the decoded text. Callers that pass
  // part of a line must cut it between characters, or the broken sequence is measured as
  // replacement characters.
  if (line.isEmpty()) return 0;
  return metrics.horizontalAdvance(QString::fromUtf8(line));
}

// Heights are computed in 64 bits because line count times line height can exceed an int, while
// scroll bars take int values. Too large a value becomes the largest int instead of wrapping to a
// negative one.
int clamp_to_int(qint64 value) {
  return static_cast<int>(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ResultPicture::ResultPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("Picture1");
  // Qt no longer clears the background before painting, so paintEvent has to cover the whole
  // exposed rectangle itself, also while no canvas exists.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setBackgroundRole(QPalette::Base);
  setForegroundRole(QPalette::Text);
}

// Leaves an empty canvas of the widget's present size. The image is counted in device pixels, so
// 600 by 400 at a ratio of 2 becomes 1200 by 800, while painters on it keep using widget
// coordinates. It is allocated anew when the pixel size changes and otherwise just refilled.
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
  // Copies the exposed part without drawing text again. The source rectangle is in device pixels:
  // at a ratio of 2, an exposed area at (10, 20) of 30 by 40 is read from (20, 40) with 60 by 80.
  painter.drawImage(event->rect(), canvas_,
                    QRectF(QPointF(event->rect().topLeft()) * canvas_.devicePixelRatio(),
                           QSizeF(event->rect().size()) * canvas_.devicePixelRatio()));
}

void ResultPicture::resizeEvent(QResizeEvent*) {
  // Clearing comes first, so the canvas already has the new size when the window answers the
  // signal by drawing its lines again.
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
  // The division truncates toward zero and the rest is carried in both directions. Three turns of
  // 50 add up to 150, which emits one step and keeps 30.
  const QPoint steps(wheel_remainder_.x() / 120, wheel_remainder_.y() / 120);
  wheel_remainder_ -= steps * 120;
  if (!steps.isNull()) emit wheel_turned(steps);
  // Accepting the event keeps it from also reaching the parent window, even when no full notch has
  // been gathered.
  event->accept();
}

ResultWindow::ResultWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("ResultWindow");
  // Closing destroys the window, so a pointer to it must not be used afterwards. The closing
  // signal is emitted while the object still exists.
  setAttribute(Qt::WA_DeleteOnClose);
  // The keys move through the text when the window has the keyboard.
  setFocusPolicy(Qt::StrongFocus);
  resize(twips(9825), twips(7695));
  if (QScreen* screen = owner != nullptr ? owner->screen() : this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  QFont label_font = font();
  label_font.setPointSize(9);
  // Starting texts, which set_labels replaces. The places below are twips: 240 gives 16 pixels and
  // 3105 gives 207.
  const char* label_texts[2] = {"-Execution Time :", "-Execution Method :"};
  const int label_lefts[2] = {240, 3105};
  for (int i = 0; i < 2; ++i) {
    run_labels_[i] = new QLabel(label_texts[i], this);
    run_labels_[i]->setObjectName(QString("Label1(%1)").arg(i));
    run_labels_[i]->setFont(label_font);
    run_labels_[i]->move(twips(label_lefts[i]), twips(180));
    run_labels_[i]->adjustSize();
  }
  note_ = new QLabel(this);
  note_->setObjectName("runNote");
  QFont note_font = label_font;
  note_font.setBold(true);
  note_->setFont(note_font);
  QPalette note_colours = note_->palette();
  note_colours.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
  note_->setPalette(note_colours);
  note_->hide();

  picture_ = new ResultPicture(this);
  // A starting geometry; lay_out_result_window later fits the picture and both bars to the window.
  picture_->setGeometry(twips_rect(0, 600, 9495, 6735));
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The picture's own font holds the current size: drawing, measuring and scroll steps all read it
  // from there, so no second record of it has to be kept in step.
  fixed.setPointSize(kFontSizes[0]);
  picture_->setFont(fixed);

  vertical_bar_ = new QScrollBar(Qt::Vertical, this);
  vertical_bar_->setObjectName("VScroll1");
  vertical_bar_->setGeometry(twips_rect(9480, 600, 255, 6855));
  horizontal_bar_ = new QScrollBar(Qt::Horizontal, this);
  horizontal_bar_->setObjectName("HScroll1");
  horizontal_bar_->setGeometry(twips_rect(0, 7440, 9495, 255));
  for (QScrollBar* bar : {vertical_bar_, horizontal_bar_}) {
    // Both bars stay at 0 until the lines have been measured and lay_out_result_window sets the
    // real ranges.
    bar->setRange(0, 0);
    // The steps follow the font and the picture's size (lay_out_result_window); the keys
    // belong to the window.
    bar->setFocusPolicy(Qt::NoFocus);
    // Change and Scroll (moving the thumb) both redraw.
    connect(bar, &QScrollBar::valueChanged, this, &ResultWindow::scroll_bar_change);
  }

  font_menu_ = new QMenu(QString::fromUtf8("フォントサイズ"), this);
  font_menu_->setObjectName("fontookisa");
  // An action group is exclusive by default, so checking one size clears the others.
  auto* sizes = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    font_size_items_[i] = font_menu_->addAction(QString::number(kFontSizes[i]));
    font_size_items_[i]->setObjectName(QString("font_sz(%1)").arg(i));
    font_size_items_[i]->setCheckable(true);
    sizes->addAction(font_size_items_[i]);
    // The index is captured by value, because the loop variable is gone when the action is
    // triggered.
    connect(font_size_items_[i], &QAction::triggered, this, [this, i] { choose_font_size(i); });
  }
  // Must name the same entry as the font set on the picture above, or the menu would show a wrong
  // size at first.
  font_size_items_[0]->setChecked(true);
  font_menu_->addSeparator()->setObjectName("line0");
  QAction* output = font_menu_->addAction("Save &As...");
  output->setObjectName("output");
  connect(output, &QAction::triggered, this, &ResultWindow::save_lines_as);

  // Find: Ctrl+F opens the bar over the top right of the picture, F3 and Shift+F3 go on.
  const std::pair<QKeySequence, void (ResultWindow::*)()> find_keys[3] = {
      {QKeySequence::Find, &ResultWindow::open_find_bar},
      {QKeySequence(Qt::Key_F3), &ResultWindow::find_next},
      {QKeySequence(Qt::SHIFT | Qt::Key_F3), &ResultWindow::find_previous}};
  for (const auto& [key, slot] : find_keys) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    // The window context keeps these keys working while the find box, a child of this window, has
    // the keyboard.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    // A shortcut takes effect only once its action belongs to a widget; these actions appear in no
    // menu.
    addAction(action);
  }
  find_bar_ = new QFrame(this);
  find_bar_->setObjectName("findBar");
  find_bar_->setFrameShape(QFrame::StyledPanel);
  find_bar_->setAutoFillBackground(true);
  auto* find_layout = new QHBoxLayout(find_bar_);
  find_layout->setContentsMargins(4, 2, 4, 2);
  find_layout->addWidget(new QLabel("Find:", find_bar_));
  find_box_ = new QLineEdit(find_bar_);
  find_box_->setObjectName("findText");
  find_box_->setClearButtonEnabled(true);
  // Lets eventFilter see the keys before the line edit does, so Escape and the vertical movement
  // keys can act on the window.
  find_box_->installEventFilter(this);
  find_layout->addWidget(find_box_);
  find_status_ = new QLabel(find_bar_);
  find_status_->setObjectName("findStatus");
  find_layout->addWidget(find_status_);
  connect(find_box_, &QLineEdit::returnPressed, this, &ResultWindow::find_next);
  find_bar_->hide();

  connect(picture_, &ResultPicture::mouse_down, this, &ResultWindow::picture_mouse_down);
  connect(picture_, &ResultPicture::mouse_move, this, &ResultWindow::picture_mouse_move);
  connect(picture_, &ResultPicture::mouse_up, this, &ResultWindow::picture_mouse_up);
  connect(picture_, &ResultPicture::wheel_turned, this, &ResultWindow::picture_wheel);
  // Uncovered or newly exposed parts of the picture are drawn at once.
  connect(picture_, &ResultPicture::resized, this, [this] {
    // Before the first draw there are no offsets to repeat, so a resize then leaves the picture
    // blank.
    if (drawn_) draw_result_lines(last_offsets_.x(), last_offsets_.y());
  });
}

void ResultWindow::set_labels(const QString& time, const QString& method) {
  run_labels_[0]->setText(time);
  run_labels_[0]->adjustSize();
  run_labels_[1]->setText(method);
  run_labels_[1]->adjustSize();
  lay_out_band();
}

void ResultWindow::set_note(const QString& note) {
  note_->setText(note);
  // Visibility has to be settled before the layout calls, since band_height counts the note when
  // it is not hidden. An empty note thus gives its space back to the picture.
  note_->setVisible(!note.isEmpty());
  note_->adjustSize();
  lay_out_band();
  lay_out_result_window();
}

QString ResultWindow::note() const { return note_->text(); }

int ResultWindow::band_height() const {
  int band = kLabelBand;
  // isHidden tells whether the label itself was hidden, so a note set before the window is shown
  // already counts; isVisible would be false until then.
  if (!note_->isHidden()) band += note_->sizeHint().height();
  // The find bar takes a band of its own, so it covers none of the report.
  if (find_bar_ != nullptr && !find_bar_->isHidden()) band += find_bar_->sizeHint().height();
  return band;
}

void ResultWindow::lay_out_band() {
  // A long time label pushes the method label on, so neither is cut.
  const int method_left = std::max(twips(3105), run_labels_[0]->geometry().right() + twips(240));
  run_labels_[1]->move(method_left, run_labels_[1]->y());
  note_->move(run_labels_[0]->x(), run_labels_[0]->geometry().bottom() + 4);
}

// Tries four places in turn: right of the main window, left of it, squeezed into the wider side,
// and at last over the main window. On a screen 1366 wide with the main frame at 100 to 899, the
// right side has 1365 - 899 - 8 = 458 pixels; a window of 663 is cut to 458 and starts at 908.
QRect ResultWindow::frame_beside(const QRect& main_frame, const QSize& size, const QRect& screen) {
  constexpr int kGap = 8;
  constexpr int kNarrowest = 400;
  // QRect::right() is the last pixel inside the rectangle, hence the + 1 wherever a left edge is
  // derived from it. A room can be negative when the main window reaches beyond the screen.
  const int right_room = screen.right() - main_frame.right() - kGap;
  const int left_room = main_frame.left() - kGap - screen.left();
  int width = std::min(size.width(), screen.width());
  int left;
  if (right_room >= width) {
    left = main_frame.right() + 1 + kGap;
  } else if (left_room >= width) {
    left = main_frame.left() - kGap - width;
  } else if (std::max(right_room, left_room) >= kNarrowest) {
    // Narrower, on the side with more room.
    width = std::max(right_room, left_room);
    left = right_room >= left_room ? main_frame.right() + 1 + kGap : screen.left();
  } else {
    // Over the right half of the main window, narrower if need be, so the left half of its
    // boxes can still be reached.
    left = std::max(main_frame.left() + main_frame.width() / 2, screen.left());
    const int room = screen.right() + 1 - left;
    if (room >= kNarrowest) {
      width = std::min(width, room);
    } else {
      // Fewer than 400 pixels remain, so the window keeps its width and is pushed back until it
      // ends at the screen's right edge.
      left = std::max(screen.left(), screen.right() + 1 - width);
    }
  }
  const int height = std::min(size.height(), screen.height());
  // The height was limited to the screen's just above, so the upper bound is not below the lower
  // one, as std::clamp requires.
  const int top = std::clamp(main_frame.top(), screen.top(), screen.bottom() + 1 - height);
  return QRect(left, top, width, height);
}

void ResultWindow::place_beside(const QWidget* main_window) {
  if (main_window == nullptr) return;
  QScreen* screen = main_window->screen();
  if (screen == nullptr) return;
  // This window's frame is taken to be as wide as the main window's.
  const QRect main_frame = main_window->frameGeometry();
  const QRect main_inner = main_window->geometry();
  const QMargins frame(main_inner.left() - main_frame.left(), main_inner.top() - main_frame.top(),
                       main_frame.right() - main_inner.right(),
                       main_frame.bottom() - main_inner.bottom());
  // frame_beside works with outer frames while setGeometry takes the inner area, so the margins
  // are added before the choice and removed after it.
  const QSize outer = size().grownBy(frame);
  const QRect chosen = frame_beside(main_frame, outer, screen->availableGeometry());
  setGeometry(chosen.marginsRemoved(frame));
}

int ResultWindow::line_height() const { return QFontMetrics(picture_->font()).height(); }

int ResultWindow::font_size() const { return picture_->font().pointSize(); }

// Tells whether text of printable ASCII is as wide as its length times one advance, judged by
// measuring rather than by the font's own claim. The answer is kept for each font key, as the pair
// test measures 18050 characters.
bool ResultWindow::ascii_fixed_pitch(const QFont& font) {
  const QString key = font.key();
  const auto known = ascii_fixed_pitch_by_font_.constFind(key);
  if (known != ascii_fixed_pitch_by_font_.constEnd()) return *known;
  const QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(QChar(' '));
  // A font without a usable blank width is treated as not fixed, which sends measure_widest_line
  // to the line by line way.
  bool fixed = advance > 0;
  for (char c = '!'; fixed && c <= '~'; ++c) fixed = metrics.horizontalAdvance(QChar(c)) == advance;
  if (fixed) {
    // Every ordered pair side by side, so that kerning or a ligature that changes a width
    // shows in the sum (the advances are exact binary fractions, and so is their sum).
    QString pairs;
    pairs.reserve(2 * 95 * 95);
    for (char a = ' '; a <= '~'; ++a) {
      for (char b = ' '; b <= '~'; ++b) {
        pairs += QChar(a);
        pairs += QChar(b);
      }
    }
    fixed = metrics.horizontalAdvance(pairs) == advance * pairs.size();
  }
  ascii_fixed_pitch_by_font_.insert(key, fixed);
  return fixed;
}

void ResultWindow::classify_result_lines() {
  // Runs once for each set of result lines. The outcome does not depend on the font, so changing
  // the size reuses it.
  if (classified_serial_ == file_routines::result_lines_serial) return;
  classified_serial_ = file_routines::result_lines_serial;
  longest_ascii_line_ = -1;
  other_lines_.clear();
  qsizetype longest = -1;
  const int last =
      std::min<int>(file_routines::result_count, file_routines::result_lines.size() - 1);
  for (int i = 0; i <= last; ++i) {
    const QByteArray& line = file_routines::result_lines.at(i);
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.constData());
    const qsizetype size = line.size();
    bool ascii = true;
    for (qsizetype k = 0; k < size; ++k) {
      // Tabs and other control characters, and the bytes of UTF-8 characters outside ASCII, may
      // have other widths, so one such byte puts the line among those measured singly.
      if (bytes[k] < 0x20 || bytes[k] > 0x7E) {
        ascii = false;
        break;
      }
    }
    if (!ascii) {
      other_lines_.append(i);
    } else if (size > longest) {
      longest = size;
      longest_ascii_line_ = i;
    }
  }
}

int ResultWindow::measure_widest_line() {
  // Widths are kept by font key for the present lines, so going back to an earlier size costs
  // nothing. A new serial number makes all of them void.
  if (measured_serial_ != file_routines::result_lines_serial) {
    widest_by_font_.clear();
    measured_serial_ = file_routines::result_lines_serial;
  }
  const QFont& font = picture_->font();
  const QString font_key = font.key();
  const auto known = widest_by_font_.constFind(font_key);
  if (known != widest_by_font_.constEnd()) return *known;
  const QFontMetrics metrics(font);
  int widest = 0;
  const int last =
      std::min<int>(file_routines::result_count, file_routines::result_lines.size() - 1);
  if (ascii_fixed_pitch(font)) {
    // Lines of printable ASCII are as wide as their length says, so the longest of them is
    // the widest; the others are measured one by one.
    classify_result_lines();
    if (longest_ascii_line_ >= 0) {
      widest = line_width(metrics, file_routines::result_lines.at(longest_ascii_line_));
    }
    for (int i : std::as_const(other_lines_)) {
      widest = std::max(widest, line_width(metrics, file_routines::result_lines.at(i)));
    }
  } else {
    for (int i = 0; i <= last; ++i) {
      widest = std::max(widest, line_width(metrics, file_routines::result_lines.at(i)));
    }
  }
  widest_by_font_.insert(font_key, widest);
  return widest;
}

// Paints the visible lines into the canvas and refreshes the sizes that the scroll ranges are made
// from. The offsets are where the text's origin lies in the picture, so scrolled text has negative
// ones. lay_out_result_window reads widest_line_ and text_height_, so a change of lines or font
// needs this call before it.
void ResultWindow::draw_result_lines(int x_offset, int y_offset) {
  drawn_ = true;
  last_offsets_ = QPoint(x_offset, y_offset);
  const QFontMetrics metrics(picture_->font());
  const qint64 line_height = metrics.height();
  const qint64 box_height = picture_->height();
  const int left = x_offset + kLeftMargin;
  const qint64 top_0 = qint64(y_offset) + kTopMargin;
  const int last =
      std::min<int>(file_routines::result_count, file_routines::result_lines.size() - 1);

  picture_->clear_canvas();
  drawn_lines_ = {-1, -1};
  // A hit of Find belongs to the result lines it was found in.
  if (hit_serial_ != file_routines::result_lines_serial) hit_ = Hit();
  // A height of 0 would divide by zero in the search for the first line.
  if (line_height > 0) {
    QPainter painter(&picture_->canvas());
    painter.setFont(picture_->font());
    painter.setPen(picture_->palette().color(QPalette::Text));
    // Only the lines that meet the picture: top < box_height and top + line_height > 0.
    const qint64 first = std::max<qint64>(0, (-top_0 - line_height) / line_height);
    for (qint64 i = first; i <= last; ++i) {
      const qint64 top = top_0 + line_height * i;
      if (top >= box_height) break;
      if (top + line_height <= 0) continue;
      if (drawn_lines_.first < 0) drawn_lines_.first = static_cast<int>(i);
      drawn_lines_.second = static_cast<int>(i);
      const QByteArray& line = file_routines::result_lines.at(i);
      if (i == hit_.line) {
        // The hit of Find, behind its text.
        const int hit_left = left + line_width(metrics, line.left(hit_.start));
        const int hit_width = line_width(metrics, line.mid(hit_.start, hit_.length));
        // Filled before the text is drawn, or it would cover the letters. At least 2 pixels wide,
        // so a hit without any width still shows.
        painter.fillRect(hit_left, static_cast<int>(top), std::max(hit_width, 2),
                         static_cast<int>(line_height), QColor(0xFF, 0xE0, 0x40));
      }
      if (!line.isEmpty()) {
        // drawText takes the baseline, which lies the font's ascent below the line's top.
        painter.drawText(left, static_cast<int>(top) + metrics.ascent(), QString::fromUtf8(line));
      }
    }
  }
  // The canvas is only memory until the widget is repainted; this asks for a paintEvent.
  picture_->update();

  // Every line counts for the width, drawn or not.
  widest_line_ = measure_widest_line();
  // result_count is the last index, so result_count + 1 lines exist and one blank line is left
  // under them. For an index of 2 and a height of 16 that is 64 plus the top margin.
  text_height_ = clamp_to_int((qint64(file_routines::result_count) + 2) * line_height + kTopMargin);
}

// Fits picture, bars and find bar to the window. It only moves things and sets ranges: when a
// range shrinks below a bar's value, Qt lowers the value and scroll_bar_change redraws, and a
// picture of new size is redrawn through its resized signal.
void ResultWindow::lay_out_result_window() {
  const int sw = width();
  const int sh = height();
  const int vw = vertical_bar_->width();
  const int hh = horizontal_bar_->height();
  const int band = band_height();
  picture_->move(0, band);
  vertical_bar_->move(vertical_bar_->x(), band);
  // Each size is set only when it comes out positive; in a window too small for the bars, the
  // parts keep their last size.
  if (sw - vw > 0) picture_->resize(sw - vw, picture_->height());
  if (sh - hh - band > 0) picture_->resize(picture_->width(), sh - hh - band);
  if (sh - hh > 0) horizontal_bar_->move(horizontal_bar_->x(), sh - hh);
  if (sw - vw > 0) horizontal_bar_->resize(sw - vw, horizontal_bar_->height());
  if (sw - vw > 0) vertical_bar_->move(sw - vw, vertical_bar_->y());
  if (sh - hh - band > 0) vertical_bar_->resize(vertical_bar_->width(), sh - hh - band);
  // No cap on the ranges: every line can be reached, and the widest one up to its end with
  // its left margin scrolled away.
  horizontal_bar_->setRange(
      0, std::max(0, widest_line_ + kLeftMargin + kRightMargin - picture_->width()));
  vertical_bar_->setRange(0, std::max(0, text_height_ - picture_->height()));
  // The arrows move a line (or a character), a click in the track a page.
  const QFontMetrics metrics(picture_->font());
  const int line = std::max(1, metrics.height());
  const int character = std::max(1, metrics.horizontalAdvance('0'));
  vertical_bar_->setSingleStep(line);
  // A page leaves one line of the previous view in sight: 449 high with lines of 16 moves by 433.
  vertical_bar_->setPageStep(std::max(line, picture_->height() - line));
  horizontal_bar_->setSingleStep(character);
  horizontal_bar_->setPageStep(std::max(character, picture_->width() - 4 * character));
  if (find_bar_ != nullptr) {
    const QSize bar = find_bar_->sizeHint();
    const int bar_width = std::min(sw, std::max(bar.width(), 360));
    // The bar's lower edge meets the picture's top. Its height is part of the band only while it
    // is shown, so opening or closing it calls for a new layout.
    find_bar_->setGeometry(sw - bar_width, band - bar.height(), bar_width, bar.height());
    find_bar_->raise();
  }
}

void ResultWindow::resizeEvent(QResizeEvent*) {
  // The test covers a resize that arrives before the picture has been created.
  if (picture_ != nullptr) lay_out_result_window();
}

void ResultWindow::redraw_at_bars() {
  // A bar value of 100 means that the text starts 100 pixels above or left of the picture, hence
  // the minus signs.
  draw_result_lines(-horizontal_bar_->value(), -vertical_bar_->value());
}

void ResultWindow::scroll_bar_change() {
  // Code that sets both bars raises setting_bars_ to avoid a draw after each, and must then lower
  // it and redraw itself.
  if (!setting_bars_) redraw_at_bars();
}

void ResultWindow::picture_mouse_down(Qt::MouseButton button, QPoint position) {
  // The right button is kept for the font menu, which opens on its release.
  if (button == Qt::RightButton) return;
  dragging_ = true;
  last_position_ = position;
}

void ResultWindow::picture_mouse_move(QPoint position) {
  if (!dragging_) return;
  const QPoint delta = position - last_position_;
  // Stored even when a bar refuses the move, so the refused distance is not added to the next one.
  last_position_ = position;
  setting_bars_ = true;
  // A move that would carry a bar past either end of its range leaves that bar.
  const int x = horizontal_bar_->value() - delta.x();
  if (x >= 0 && x <= horizontal_bar_->maximum()) horizontal_bar_->setValue(x);
  const int y = vertical_bar_->value() - delta.y();
  if (y >= 0 && y <= vertical_bar_->maximum()) vertical_bar_->setValue(y);
  setting_bars_ = false;
  redraw_at_bars();
}

void ResultWindow::picture_mouse_up(Qt::MouseButton button, QPoint, QPoint global_position) {
  dragging_ = false;
  if (button == Qt::RightButton) font_menu_->popup(global_position);
}

void ResultWindow::picture_wheel(QPoint steps) {
  // Three lines a notch, within the ranges.
  const int lines = 3 * line_height();
  // Qt reports a turn away from the user as positive, which moves toward the first line. With
  // lines of 16, one notch is 48 pixels. setValue keeps the value in range, and scroll_bar_change
  // draws if it changed.
  vertical_bar_->setValue(vertical_bar_->value() - steps.y() * lines);
  horizontal_bar_->setValue(horizontal_bar_->value() - steps.x() * lines);
}

void ResultWindow::choose_font_size(int index) {
  // setChecked does not emit triggered, so this does not call the method again. The index must be
  // from 0 to 3.
  for (int i = 0; i < 4; ++i) font_size_items_[i]->setChecked(i == index);
  QFont font = picture_->font();
  font.setPointSize(kFontSizes[index]);
  picture_->setFont(font);
  // Drawing comes first because it measures the lines in the new font; the layout then builds the
  // ranges and steps from those sizes.
  redraw_at_bars();
  lay_out_result_window();
}

void ResultWindow::save_lines_as() {
  const QString path = file_routines::save_file_dialog(this, "Save As", model_file_);
  if (path.isEmpty()) return;
  QByteArray bytes;
  const int last =
      std::min<int>(file_routines::result_count, file_routines::result_lines.size() - 1);
  // Writes the stored bytes unchanged, empty lines at the beginning included, and closes each
  // line, the last one too, with CR LF.
  for (int i = 0; i <= last; ++i) {
    bytes += file_routines::result_lines.at(i);
    bytes += "\r\n";
  }
  file_routines::save_bytes_file(this, path, bytes, "Save As");
}

void ResultWindow::keyPressEvent(QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  QScrollBar* bar = vertical_bar_;
  QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Up:
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Down:
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = QAbstractSlider::SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = QAbstractSlider::SliderPageStepAdd;
      break;
    case Qt::Key_Left:
      bar = horizontal_bar_;
      action = QAbstractSlider::SliderSingleStepSub;
      break;
    case Qt::Key_Right:
      bar = horizontal_bar_;
      action = QAbstractSlider::SliderSingleStepAdd;
      break;
    case Qt::Key_Home:
      // Home goes to the start of the lines, Ctrl+Home to the first line as well.
      if (control) vertical_bar_->triggerAction(QAbstractSlider::SliderToMinimum);
      bar = horizontal_bar_;
      action = QAbstractSlider::SliderToMinimum;
      break;
    case Qt::Key_End:
      if (control) {
        action = QAbstractSlider::SliderToMaximum;
      } else {
        bar = horizontal_bar_;
        action = QAbstractSlider::SliderToMaximum;
      }
      break;
    case Qt::Key_Escape:
      if (find_bar_->isVisible()) {
        close_find_bar();
        return;
      }
      break;
    default:
      break;
  }
  if (action == QAbstractSlider::SliderNoAction) {
    // Keys without a meaning here go to the base class, which ignores them so that Qt can offer
    // them to a parent.
    QWidget::keyPressEvent(event);
    return;
  }
  bar->triggerAction(action);
  event->accept();
}

bool ResultWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == find_box_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Escape:
        close_find_bar();
        // Returning true ends the key's journey, so the line edit does not handle it as well.
        return true;
      // The keys that move through the text work while the find bar has the keyboard.
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        keyPressEvent(key);
        return true;
      default:
        // Left, Right, Home and End are not taken over, since they move the cursor within the
        // search text.
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ResultWindow::closeEvent(QCloseEvent* event) {
  // Emitted before the base class handles the event, so a receiver gets the geometry of a window
  // that still exists.
  emit closing(geometry());
  QWidget::closeEvent(event);
}

void ResultWindow::open_find_bar() {
  // Shown before the layout, because band_height adds the bar's height only when it is not hidden.
  find_bar_->show();
  lay_out_result_window();
  find_bar_->raise();
  find_box_->setFocus();
  // With the old text selected, typing replaces it and Return searches for it again.
  find_box_->selectAll();
}

void ResultWindow::close_find_bar() {
  // Asked before hiding, since afterwards the answer would always be no and the picture would not
  // get the band back.
  const bool shown = !find_bar_->isHidden();
  find_bar_->hide();
  setFocus();
  if (shown) lay_out_result_window();
  // The highlight goes with the bar. Without a hit the picture is already right and needs no
  // redraw from here.
  if (hit_.line >= 0) {
    hit_ = Hit();
    redraw_at_bars();
  }
}

void ResultWindow::forget_find() {
  // Comes first, so the old highlight is taken off the picture before the texts are emptied.
  close_find_bar();
  find_box_->clear();
  find_status_->clear();
  hit_ = Hit();
}

void ResultWindow::find_next() { find_from_bar(true); }

void ResultWindow::find_previous() { find_from_bar(false); }

void ResultWindow::find_from_bar(bool forward) {
  // Without a text to look for, the keys open the bar to type one.
  if (find_bar_->isHidden() || find_box_->text().isEmpty()) {
    open_find_bar();
    return;
  }
  find_text(find_box_->text(), forward);
}

namespace {

// Changes only ASCII capitals, so bytes of other UTF-8 characters stay as they are and offsets in
// a folded text equal those in the line.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Where `needle` (folded already) begins in `line` at or after `from` (forward) or at or
// before it (backward), comparing ASCII letters without their case; -1 for nowhere.
int find_in_line(const QByteArray& line, const QByteArray& needle, int from, bool forward) {
  // The last place where the needle still fits: 1 for "bc" in "abc". It is negative when the
  // needle is longer than the line.
  const int last = static_cast<int>(line.size() - needle.size());
  if (last < 0) return -1;
  auto matches_at = [&](int at) {
    for (int k = 0; k < needle.size(); ++k) {
      if (fold(line[at + k]) != needle[k]) return false;
    }
    return true;
  };
  if (forward) {
    for (int at = std::max(0, from); at <= last; ++at) {
      if (matches_at(at)) return at;
    }
  } else {
    // The start may be the largest int, meaning from the end of the line, or -1, in which case the
    // loop does not run and nothing is found.
    for (int at = std::min(last, from); at >= 0; --at) {
      if (matches_at(at)) return at;
    }
  }
  return -1;
}

}  // namespace

bool ResultWindow::find_text(const QString& text, bool forward) {
  QByteArray needle = text.toUtf8();
  for (char& c : needle) c = fold(c);
  const int last = std::min<int>(file_routines::result_count,
                                 static_cast<int>(file_routines::result_lines.size()) - 1);
  bool found = false;
  if (!needle.isEmpty() && last >= 0) {
    // From just after (or before) the hit shown, else from the first line shown.
    int line = hit_.line;
    // Moving by one byte, not by the needle's length, also finds overlapping hits: "aa" occurs in
    // "aaa" at 0 and at 1.
    int from = forward ? hit_.start + 1 : hit_.start - 1;
    if (line < 0 || line > last) {
      line = std::clamp(drawn_lines_.first, 0, last);
      from = forward ? 0 : std::numeric_limits<int>::max();
    }
    // Every line once, and the start line a second time for what lies before `from`.
    for (int step = 0; step <= last + 1 && !found; ++step) {
      const QByteArray& bytes = file_routines::result_lines.at(line);
      const int at = find_in_line(bytes, needle, from, forward);
      if (at >= 0) {
        hit_ = Hit{line, at, static_cast<int>(needle.size())};
        hit_serial_ = file_routines::result_lines_serial;
        found = true;
        break;
      }
      line = forward ? (line == last ? 0 : line + 1) : (line == 0 ? last : line - 1);
      from = forward ? 0 : std::numeric_limits<int>::max();
    }
  }
  // hit_count_text reads hit_, so the hit has to be stored before this point.
  find_status_->setText(found              ? hit_count_text(needle)
                        : needle.isEmpty() ? QString()
                                           : QString("Not found"));
  if (!found) {
    // A failed search also removes the earlier highlight, which belonged to a different text.
    if (hit_.line >= 0) {
      hit_ = Hit();
      redraw_at_bars();
    }
    return false;
  }
  show_hit();
  return true;
}

QString ResultWindow::hit_count_text(const QByteArray& needle) {
  // The hits are gathered once for a needle and a set of lines, so stepping with F3 does not scan
  // the whole text again for the count.
  if (needle != counted_needle_ || counted_serial_ != file_routines::result_lines_serial) {
    counted_needle_ = needle;
    counted_serial_ = file_routines::result_lines_serial;
    counted_hits_.clear();
    const int last = std::min<int>(file_routines::result_count,
                                   static_cast<int>(file_routines::result_lines.size()) - 1);
    for (int line = 0; line <= last; ++line) {
      const QByteArray& bytes = file_routines::result_lines.at(line);
      // Advances by one byte as find_text does, so both agree on overlapping hits and the current
      // one is in the list.
      for (int at = find_in_line(bytes, needle, 0, true); at >= 0;
           at = find_in_line(bytes, needle, at + 1, true)) {
        counted_hits_.append({line, at});
      }
    }
  }
  // The list is sorted by line and then by place because it was gathered in that order, as
  // lower_bound needs. For hits (2,0), (2,7), (5,3) and the current one at (2,7) the text is "2 of
  // 3".
  const auto place = std::lower_bound(counted_hits_.cbegin(), counted_hits_.cend(),
                                      QPair<int, int>(hit_.line, hit_.start));
  return QString("%1 of %2").arg(place - counted_hits_.cbegin() + 1).arg(counted_hits_.size());
}

void ResultWindow::show_hit() {
  const QFontMetrics metrics(picture_->font());
  const QByteArray& line = file_routines::result_lines.at(hit_.line);
  // Measured from the top of the whole text, the same scale as the bar's value, so the two can be
  // compared directly.
  const qint64 top = kTopMargin + qint64(metrics.height()) * hit_.line;
  const int height = picture_->height();
  setting_bars_ = true;
  // A hit above or below the picture comes to its upper third.
  if (top < vertical_bar_->value() || top + metrics.height() > vertical_bar_->value() + height) {
    // A line at 1000 with a picture 450 high gives 850, which shows it 150 pixels down. Near the
    // first line the result is negative and setValue raises it to 0.
    vertical_bar_->setValue(clamp_to_int(top - height / 3));
  }
  const int hit_left = kLeftMargin + line_width(metrics, line.left(hit_.start));
  const int hit_right = hit_left + line_width(metrics, line.mid(hit_.start, hit_.length));
  const int width = picture_->width();
  if (hit_left < horizontal_bar_->value() || hit_right > horizontal_bar_->value() + width) {
    // Puts the start of the hit one left margin inside the picture. A hit wider than the picture
    // therefore shows its beginning.
    horizontal_bar_->setValue(std::max(0, hit_left - kLeftMargin));
  }
  setting_bars_ = false;
  // Needed even if neither bar moved, since the new highlight has not been drawn yet.
  redraw_at_bars();
}
