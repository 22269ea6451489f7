// The step pane's exact controls: decimals or exact fractions, the exact
// replay's findings at the step shown, Export steps... as a LaTeX document,
// and the practice mode.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "exact_path.h"
#include "simplex_path.h"

class PracticeDialog;
class QComboBox;
class QLabel;

class ExactStepBar : public QWidget {
  Q_OBJECT

 public:
  // The controls for `path`, traced from `model` (as read). The exact
  // replay is made the first time fractions, an export or practice need it.
  ExactStepBar(const LpModel& model, const SimplexPath& path, QWidget* parent = nullptr);
  ~ExactStepBar() override;

  // Whether the pane shows exact fractions; decimals are the default.
  bool fractions() const;
  void set_fractions(bool fractions);
  HandoutNumbers numbers() const;

  // The exact texts of path step `step` while fractions are shown, valid
  // until the next call; nullptr with decimals, or when the replay has no
  // table for that basis.
  const StepTexts* texts(int step);
  // The pivot that leaves path step `step`, its pivot element exact, while
  // fractions are shown; empty otherwise.
  QString pivot_note(int step);
  // The line under the table for the replay's findings at `step`: filled by
  // show_notes, hidden when there is nothing to say. Its owner is the layout it is put in.
  QLabel* notes_label() const { return notes_; }
  void show_notes(int step);

  // Writes the steps of the run shown as a LaTeX document to `path` (CR LF
  // line ends), numbers as the pane shows them: every table, the revised
  // methods' basis inverse and prices. False with `error` set when the file
  // cannot be written.
  bool export_steps(const QString& path, QString* error = nullptr);
  // Opens the practice mode on the path's method (non-modal) and returns it;
  // a second call raises the open one.
  PracticeDialog* open_practice();

 signals:
  // Decimals or fractions were chosen.
  void numbers_changed();

 public slots:
  void export_steps_dialog();

 private:
  // The exact replay of the path, made on first use.
  const ExactPath& exact();

  LpModel model_;
  SimplexPath path_;
  std::unique_ptr<ExactPath> exact_;
  std::optional<StepTexts> texts_;
  QComboBox* number_choice_ = nullptr;
  QLabel* notes_ = nullptr;
  QPointer<PracticeDialog> practice_;
};
