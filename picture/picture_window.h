// The picture window of the graphical method: the decision space with the
// simplex path and a pane for the table of each step, the objective space of
// two objectives, and zoom, fit, export and print.
#pragma once

#include <QWidget>
#include <memory>

#include "decision_scene.h"
#include "lp_model.h"
#include "objective_scene.h"
#include "solution_method.h"

class QLabel;
class QPushButton;
class QSlider;
class QTableView;
class StepTableModel;
class QTabWidget;

class PictureWindow : public QWidget {
  Q_OBJECT

 public:
  // The pictures of `model` (as read) that it has: the decision space for two
  // variables, with the path of `method` when it is a simplex method; the
  // objective space for two objective rows. has_picture() is false when it
  // has neither.
  PictureWindow(const LpModel& model, SolutionMethod method, QWidget* parent = nullptr);
  ~PictureWindow() override;

  bool has_picture() const { return decision_ != nullptr || objective_ != nullptr; }
  // Why the model has no picture, or no path.
  const QString& notes() const { return notes_; }

  const DecisionScene* decision_scene() const { return decision_.get(); }
  const ObjectiveScene* objective_scene() const { return objective_.get(); }
  PictureCanvas* decision_canvas() const { return decision_canvas_; }
  PictureCanvas* objective_canvas() const { return objective_canvas_; }
  QTableView* step_table() const { return step_table_; }
  QTabWidget* tabs() const { return tabs_; }
  PictureCanvas* current_canvas() const;

  // Writes the picture shown to `path`: PNG, SVG or PDF by its ending. False
  // when the ending is none of these or the file cannot be written.
  bool export_picture(const QString& path) const;

 public slots:
  void show_step(int step);
  void next_step();
  void previous_step();
  void fit_to_view();
  void export_dialog();
  void print_dialog();

 private:
  QWidget* build_decision_page();
  void fill_step_pane(const PathStep& step);

  std::unique_ptr<DecisionScene> decision_;
  std::unique_ptr<ObjectiveScene> objective_;
  QString notes_;
  QTabWidget* tabs_ = nullptr;
  PictureCanvas* decision_canvas_ = nullptr;
  PictureCanvas* objective_canvas_ = nullptr;
  QSlider* step_slider_ = nullptr;
  QPushButton* previous_button_ = nullptr;
  QPushButton* next_button_ = nullptr;
  QLabel* step_label_ = nullptr;
  QLabel* table_caption_ = nullptr;
  QTableView* step_table_ = nullptr;
  StepTableModel* step_model_ = nullptr;
  QLabel* reduced_caption_ = nullptr;
  QTableView* reduced_table_ = nullptr;
  StepTableModel* reduced_model_ = nullptr;
  QLabel* pivot_label_ = nullptr;
};
