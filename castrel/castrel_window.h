#pragma once
// Castrel's window: criteria and their names, the comparison matrix with its
// upper triangle entered and its lower triangle shown as reciprocals, and at
// every change goalmex's weights, lambda max, C.I. and C.R. with a bar chart.

#include <QMainWindow>
#include <QString>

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
  QTextBrowser* help_browser_ = nullptr;
};
