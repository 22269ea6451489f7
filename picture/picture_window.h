// The picture window of the graphical method: the decision space (the plane
// of two variables or the turning solid of three) with the simplex path of
// the method chosen in it, a pane for the table of each step and the corner
// points, the objective space of two objectives, and zoom, fit, export and
// print.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "decision_scene.h"
#include "integer_scene.h"
#include "objective_scene.h"
#include "picture_data.h"
#include "solid_scene.h"

class CornerTableModel;
class ExactStepBar;
class IntegerPage;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSlider;
class QTableView;
class StepTableModel;
class QTabWidget;
class SolidCanvas;
class SolidCornerModel;

class PictureWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows `picture`, which has_picture(): a page for each space it holds, the
  // path controls and the step pane when it holds a path, its notes below.
  explicit PictureWindow(PictureData picture, QWidget* parent = nullptr);
  ~PictureWindow() override;

  // Shows `picture` in place of the one shown (a model edited since), on the
  // same page; the method choice follows picture.method.
  void show_picture(PictureData picture);
  // The simplex method whose path is drawn, or the integer method whose
  // nodes or cuts are; none while a multi-objective method was asked for and
  // no method has been chosen here.
  std::optional<SolutionMethod> path_method() const;

  // Why the model has no path, or no picture of one of its spaces.
  const QString& notes() const { return notes_; }

  const DecisionScene* decision_scene() const { return decision_.get(); }
  // The polytope of a three-variable model and its view; decision_canvas() is that view too.
  const SolidScene* solid_scene() const { return solid_.get(); }
  SolidCanvas* solid_canvas() const { return solid_canvas_; }
  const IntegerScene* integer_scene() const { return integer_.get(); }
  IntegerPage* integer_page() const { return integer_page_; }
  PictureCanvas* decision_canvas() const { return decision_canvas_; }
  // The objective space; a page held back (PictureData::objective_later) is
  // computed and filled here on first use, as when its tab is first shown.
  const ObjectiveScene* objective_scene() const;
  PictureCanvas* objective_canvas() const;
  QTableView* step_table() const { return step_table_; }
  QTableView* corner_table() const { return corner_table_; }
  QComboBox* method_choice() const { return method_choice_; }
  QTabWidget* tabs() const { return tabs_; }
  // The step pane's decimals or fractions, Export steps... and practice; nullptr without a path.
  ExactStepBar* exact_bar() const { return exact_bar_; }
  PictureCanvas* current_canvas() const;

  // Writes the picture shown to `path`: PNG, SVG or PDF by its ending. False
  // when the ending is none of these or the file cannot be written.
  bool export_picture(const QString& path) const;
  // Prints the picture shown on one page of `printer`, fitted to the page;
  // false when the printer cannot be started.
  bool print_picture(QPrinter& printer) const;

 public slots:
  void show_step(int step);
  // Draws the path of `method` (one of the four simplex methods), or the
  // nodes or cuts of an integer method.
  void choose_method(SolutionMethod method);
  void next_step();
  void previous_step();
  void fit_to_view();
  void export_dialog();
  void print_dialog();

 private:
  QWidget* build_decision_page();
  // The method choice offers the two integer methods for a model with integer variables.
  void offer_integer_methods();
  void fill_step_pane(const PathStep& step);
  // The path drawn and its step shown, in the plane or the solid.
  const SimplexPath& drawn_path() const;
  int drawn_step() const;
  // Fills the objective page, when it is still empty, computing the objective space first when
  // it was held back.
  void fill_objective_page();
  // The width the step pane needs to show every column of the widest table of the path.
  int step_pane_width() const;

  LpModel model_;
  SolutionMethod method_ = SolutionMethod::kTableauBigM;
  std::unique_ptr<DecisionScene> decision_;
  std::unique_ptr<ObjectiveScene> objective_;
  std::unique_ptr<SolidScene> solid_;
  std::unique_ptr<IntegerScene> integer_;
  QString notes_;
  QComboBox* method_choice_ = nullptr;
  QWidget* content_ = nullptr;  // the pages and the notes, rebuilt for each picture
  QTabWidget* tabs_ = nullptr;
  PictureCanvas* decision_canvas_ = nullptr;
  PictureCanvas* objective_canvas_ = nullptr;
  IntegerPage* integer_page_ = nullptr;  // the page of the integer picture, when there is one
  QWidget* objective_page_ = nullptr;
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
  ExactStepBar* exact_bar_ = nullptr;
  QTableView* corner_table_ = nullptr;
  CornerTableModel* corner_model_ = nullptr;
  SolidCanvas* solid_canvas_ = nullptr;
  SolidCornerModel* solid_corner_model_ = nullptr;
};
