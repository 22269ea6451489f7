// The practice mode of the picture window: the student's own pivots on the
// exact tableau of the model, chosen by clicking the pivot's cell, each
// judged in one line, with a hint, undo, restart and the run as LaTeX.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "latex_handout.h"
#include "practice_pivot.h"
#include "solution_method.h"

class PracticeTableModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// Export steps: asks for a LaTeX file (`suggested` offered, ".tex" added to
// a name without a suffix) and writes it with `write`, which returns false
// with the reason in its second argument; a warning over `parent` when it fails.
void export_steps_with_dialog(QWidget* parent, const QString& suggested,
                              const std::function<bool(const QString&, QString*)>& write);

class PracticeDialog : public QDialog {
  Q_OBJECT

 public:
  // A practice run of `method` (one of the four simplex methods) on `model`
  // (as read), from the first table of `replay`, its exact replay; numbers
  // as `numbers` says until changed here.
  PracticeDialog(const LpModel& model, const ExactReplay& replay, SolutionMethod method,
                 HandoutNumbers numbers, QWidget* parent = nullptr);
  ~PracticeDialog() override;

  const PracticeRun& run() const { return *run_; }
  QTableView* table() const { return table_; }
  // The message line: what came of the last cell chosen, the hint, or an undo.
  QString message() const;
  // Where the run stands: the table and what to do, or how it ended.
  QString status() const;
  HandoutNumbers numbers() const;
  void set_numbers(HandoutNumbers numbers);

  // Chooses the pivot at cell (row, column) of the table shown (row 0 the
  // reduced costs, the last column the right-hand side): made when valid,
  // explained on the message line when not.
  PivotJudgement choose_cell(int row, int column);
  // The working column (1..N) of column `column` of the table shown; 0 for the right-hand side.
  int working_column(int column) const;

  // Writes the student's run as a LaTeX handout to `path` (CR LF line ends),
  // numbers as shown; false with `error` set when it cannot be written.
  bool export_steps(const QString& path, QString* error = nullptr) const;

 public slots:
  void show_hint();
  void undo();
  void restart();
  void export_dialog();

 private:
  // Shows the run's current table and status afresh.
  void refresh();
  // Puts `text` on the message line.
  void say(const QString& text);

  LpModel model_;
  SolutionMethod method_;
  std::unique_ptr<PracticeRun> run_;
  PracticeTableModel* table_model_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* message_ = nullptr;
  QComboBox* number_choice_ = nullptr;
  QPushButton* undo_button_ = nullptr;
};
