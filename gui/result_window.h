#pragma once
// The result window, which shows the lines of the last results file on a picture box
// with scroll bars, scrolls by dragging and by keys, finds a text, and offers four font sizes
// and Save As.

#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;

// Picture1: keeps its drawing in an image of its own size and shows it on every repaint.
class ResultPicture : public QWidget {
  Q_OBJECT

 public:
  explicit ResultPicture(QWidget* parent);

  // The drawing, cleared to the background colour; drawn on by ResultWindow.
  QImage& canvas() { return canvas_; }
  const QImage& canvas() const { return canvas_; }
  void clear_canvas();

 signals:
  void mouse_down(Qt::MouseButton button, QPoint position);
  void mouse_move(QPoint position);
  void mouse_up(Qt::MouseButton button, QPoint position, QPoint global_position);
  void wheel_turned(QPoint steps);
  // The picture's size has changed; its drawing has been cleared to the new size.
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImage canvas_;
  QPoint wheel_remainder_;
};

class ResultWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of the main window's, which closes with it; deleted when closed.
  explicit ResultWindow(QWidget* owner);

  // Clears Picture1 and draws the result lines that meet it, shifted by the offsets (0 or
  // negative); sets widest_line() and text_height().
  void draw_result_lines(int x_offset, int y_offset);
  // Fits Picture1 and the scroll bars to the window and sets both scroll ranges.
  void lay_out_result_window();

  // The labels of the band above the text.
  void set_labels(const QString& time, const QString& method);
  // A note on the run under the labels, such as where the model was refused; empty for none.
  void set_note(const QString& note);
  QString note() const;
  // The model text file of the run, whose folder the Save As dialog starts in.
  void set_model_file(const QString& path) { model_file_ = path; }

  // Places the window, not yet shown, beside `main_window` where its screen has room: to the
  // right, else to the left, else narrower on the wider side; where neither side has room it
  // lies over the right half of the main window, so the left half of the boxes stays free.
  void place_beside(const QWidget* main_window);
  // The frame that place_beside chooses for a frame of `size` beside `main_frame` on a screen
  // whose free area is `screen`.
  static QRect frame_beside(const QRect& main_frame, const QSize& size, const QRect& screen);

  // Finds `text` (ignoring the case of ASCII letters) after the hit shown, or from the first
  // line shown when there is none, going on at the other end; marks the hit and scrolls it
  // into view. False when the text occurs nowhere.
  bool find_text(const QString& text, bool forward = true);
  // The hit shown: its line in the result lines and its byte range; line -1 for none.
  struct Hit {
    int line = -1;
    int start = 0;
    int length = 0;
  };
  Hit hit() const { return hit_; }
  QFrame* find_bar() const { return find_bar_; }
  QLineEdit* find_box() const { return find_box_; }

  int widest_line() const { return widest_line_; }
  int text_height() const { return text_height_; }
  // The height of one line in the current font.
  int line_height() const;
  // Indexes of the first and last result line that the last drawing drew; (-1, -1) for none.
  QPair<int, int> drawn_lines() const { return drawn_lines_; }
  // The point size of the font the lines are drawn in: 9, 10, 12 or 14.
  int font_size() const;

  // Picture1, VScroll1, HScroll1 and the pop-up menu fontookisa.
  ResultPicture* picture() const { return picture_; }
  QScrollBar* vertical_bar() const { return vertical_bar_; }
  QScrollBar* horizontal_bar() const { return horizontal_bar_; }
  QMenu* font_menu() const { return font_menu_; }
  bool dragging() const { return dragging_; }

  static constexpr int kLeftMargin = 50;
  // Room after the widest line at the far end of the horizontal range.
  static constexpr int kRightMargin = 8;
  static constexpr int kTopMargin = 20;
  static constexpr int kLabelBand = 40;
  static constexpr std::array<int, 4> kFontSizes{9, 10, 12, 14};

 signals:
  // The window is closing; `place` is where it stood, for the next result window.
  void closing(const QRect& place);

 public slots:
  // Click of font_sz(index): draws the lines at kFontSizes[index] and lays the window out.
  void choose_font_size(int index);
  // Save As... of the pop-up menu (output): the result lines into a file the user names.
  void save_lines_as();
  // Ctrl+F: shows the find bar with the keyboard in it, in a band of its own above the text.
  void open_find_bar();
  // Esc in the find bar: hides it and the hit.
  void close_find_bar();
  // For the lines of a new run: the find bar closes and forgets its text.
  void forget_find();
  // F3 and Shift+F3: the next and the previous hit of the text in the find bar.
  void find_next();
  void find_previous();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redraw_at_bars();
  void scroll_bar_change();
  // The mouse on Picture1: a drag scrolls the text, a right click opens the pop-up menu.
  void picture_mouse_down(Qt::MouseButton button, QPoint position);
  void picture_mouse_move(QPoint position);
  void picture_mouse_up(Qt::MouseButton button, QPoint position, QPoint global_position);
  void picture_wheel(QPoint steps);
  // The height of the band above the picture: the labels, and the note when there is one.
  int band_height() const;
  void lay_out_band();
  void find_from_bar(bool forward);
  // "n of m": which of the hits of `needle` (folded) in the result lines the hit shown is.
  QString hit_count_text(const QByteArray& needle);
  // Moves the bars so the hit stands in the picture, then draws.
  void show_hit();
  // The width of the widest result line in the current font, measured once per font size
  // for each set of result lines.
  int measure_widest_line();
  // Parts the result lines once per set: the longest of those made only of printable ASCII,
  // and every other line (tabs, control bytes, UTF-8).
  void classify_result_lines();
  // Whether every printable ASCII character has the same advance in `font`, alone and beside
  // every other one, so that a line of them is as wide as its length says.
  bool ascii_fixed_pitch(const QFont& font);

  std::array<QLabel*, 2> run_labels_{};  // Label1(0), Label1(1): the time and the method
  QLabel* note_ = nullptr;
  QFrame* find_bar_ = nullptr;
  QLineEdit* find_box_ = nullptr;
  QLabel* find_status_ = nullptr;
  // The hits of a text in the result lines, counted once per text and set of lines.
  QByteArray counted_needle_;
  quint64 counted_serial_ = 0;
  QList<QPair<int, int>> counted_hits_;  // line and start of each, in order
  Hit hit_;
  quint64 hit_serial_ = 0;  // the result lines that hit_ belongs to
  QString model_file_;
  ResultPicture* picture_ = nullptr;
  QScrollBar* vertical_bar_ = nullptr;
  QScrollBar* horizontal_bar_ = nullptr;
  QMenu* font_menu_ = nullptr;
  std::array<QAction*, 4> font_size_items_{};  // font_sz(0..3)

  int widest_line_ = 0;
  int text_height_ = 0;
  QPair<int, int> drawn_lines_{-1, -1};
  QPoint last_offsets_;
  bool drawn_ = false;
  bool dragging_ = false;
  bool setting_bars_ = false;  // a drag moves the bars and then draws once
  QPoint last_position_;

  quint64 measured_serial_ = 0;  // the result lines that widest_by_font_ belongs to
  QHash<QString, int> widest_by_font_;
  quint64 classified_serial_ = 0;  // the result lines that the two below belong to
  int longest_ascii_line_ = -1;
  QList<int> other_lines_;
  QHash<QString, bool> ascii_fixed_pitch_by_font_;
};
