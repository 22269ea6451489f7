// The page of the integer picture: the canvas with its step controls, and
// beside it the tree of branch and bound (or the list of cuts), whose current
// row and the picture's step go together.
#pragma once

#include <QWidget>
#include <vector>

class IntegerScene;
class PictureCanvas;
class QLabel;
class QPushButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

class IntegerPage : public QWidget {
  Q_OBJECT

 public:
  // The page for `scene` (not owned; it outlives the page).
  explicit IntegerPage(IntegerScene* scene, QWidget* parent = nullptr);

  PictureCanvas* canvas() const { return canvas_; }
  QTreeWidget* tree() const { return tree_; }
  QSlider* slider() const { return slider_; }
  QLabel* step_label() const { return step_label_; }
  // The step shown (from 0): the node in the order solved, or the cuts made so far.
  int step() const;
  // The tree's row of step k.
  QTreeWidgetItem* item_of(int step) const;

 public slots:
  // Shows step `step` (kept within the steps): the picture, the slider, the tree's current row.
  void show_step(int step);
  void next_step();
  void previous_step();

 private:
  void fill_tree();
  // The width the tree needs for every column.
  int tree_width() const;

  IntegerScene* scene_;
  PictureCanvas* canvas_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QSlider* slider_ = nullptr;
  QPushButton* previous_button_ = nullptr;
  QPushButton* next_button_ = nullptr;
  QLabel* step_label_ = nullptr;
  std::vector<QTreeWidgetItem*> items_;  // by step
};
