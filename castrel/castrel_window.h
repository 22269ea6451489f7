#pragma once
// Castrel's window: criteria and their names, the comparison matrix with its
// upper triangle entered and its lower triangle shown as reciprocals, and at
// every change goalmex's weights, lambda max, C.I. and C.R. with a bar chart.

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

#include "comparison_matrix.h"

class QLabel;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTextBrowser;
class WeightChart;

class CastrelWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit CastrelWindow(QWidget* parent = nullptr);
  ~CastrelWindow() override;

  const ComparisonMatrix& matrix() const { return matrix_; }
  const Consistency& consistency() const { return consistency_; }
  QString file_name() const { return file_name_; }

  // Reads a saved matrix; false, with the reason in `error`, when it cannot
  // (the window then stays as it was).
  bool load_file(const QString& path, QString* error);
  // Writes the matrix; false, with the reason in `error`, when it cannot.
  bool save_file(const QString& path, QString* error);

  // A new matrix of as many criteria as `names` (within 2..15), named by them, unmodified.
  void start_with_criteria(const std::vector<std::string>& names);

  // Places the window, beside the window whose frame is `main_frame` (screen pixels), on the
  // side with room; where there is none, it leaves the top `clear_top` pixels of that window
  // uncovered. Before the window is shown its own frame is taken as its size; once shown, it
  // is placed again with its real frame.
  void place_beside(const QRect& main_frame, int clear_top);
  // The frame that place_beside chooses for a frame of `size` (at least `smallest`) on a
  // screen whose free area is `screen`: to the right, else to the left, else narrower on the
  // wider side; without room for the smallest size beside it, as little over the window as
  // can be, and below its top `clear_top` pixels.
  static QRect frame_beside(const QRect& main_frame, int clear_top, const QSize& size,
                            const QSize& smallest, const QRect& screen);

  // Shows the window in front, out of its minimised state.
  void come_to_front();
  // Calls come_to_front whenever the process receives SIGUSR1 (Ordamex asking again for the
  // Castrel it started). Once per process.
  void come_to_front_on_signal();

  // Where F1 finds the package's help page (by default Lp.html beside Castrel, or installed in
  // the shared folder).
  void set_help_file(const QString& path) { help_file_ = path; }

 public slots:
  void new_matrix();
  void open_matrix();
  bool save_matrix();
  bool save_matrix_as();
  // Puts goalmex's answers on the clipboard, one a line, in the order it asks.
  void copy_answers();
  void show_help();
  void show_about();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build_menus();
  void criteria_changed(int criteria);
  void name_edited(QTableWidgetItem* item);
  void entry_edited(QTableWidgetItem* item);
  // Fills both tables from the matrix, then the results.
  void fill_tables();
  void show_heads();
  void show_cell(int i, int j);
  void show_results();
  void show_note(const QString& note);
  void set_modified(bool modified);
  // Asks Save / Discard / Cancel when the matrix has unsaved changes; false on Cancel.
  bool may_discard();

  ComparisonMatrix matrix_;
  Consistency consistency_;
  QString file_name_;
  QString help_file_;
  bool filling_ = false;  // the tables are being filled by the program, not edited

  QSpinBox* criteria_ = nullptr;
  QTableWidget* names_ = nullptr;
  QTableWidget* cells_ = nullptr;
  QLabel* note_ = nullptr;
  QTableWidget* weights_ = nullptr;
  WeightChart* chart_ = nullptr;
  QLabel* lambda_max_ = nullptr;
  QLabel* ci_ = nullptr;
  QLabel* cr_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* suggestion_ = nullptr;
  QWidget* help_window_ = nullptr;
  bool place_when_shown_ = false;  // placed beside a window before its own frame was known
  QRect main_frame_;
  int clear_top_ = 0;
  QTextBrowser* help_browser_ = nullptr;
};
