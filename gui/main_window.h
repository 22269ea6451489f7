#pragma once
// The main window, an editor for one model in three boxes, with its menus and toolbar.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "method_table.h"
#include "model_check.h"
#include "model_text.h"
#include "run_request.h"

class QAction;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QToolBar;
class HelpWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The Method menu and the method buttons show the rows of `methods` in their order.
  explicit MainWindow(const MethodTable& methods = kMethods, QWidget* parent = nullptr);

  // The text of box 0 (title), 1 (objective) or 2 (constraints), with CR LF line ends.
  QString box_text(int index) const;
  // Sets a box; an assignment that alters the box raises its change handling.
  void set_box_text(int index, const QString& text);

  QString caption() const { return caption_; }
  bool modified() const { return modified_; }
  QString current_file() const { return current_file_; }
  int objective_errors() const { return objective_errors_; }
  int constraint_errors() const { return constraint_errors_; }

  // Puts the check mark of the Method menu and of the toolbar on `method`'s row.
  void select_method(SolutionMethod method);
  // The method of the last Method item that carries the check mark; the first item's when
  // none does.
  SolutionMethod chosen_method() const;

  // What a run started by `item` needs of the editor: the chosen method, the item's route,
  // display switch and own method, the boxes and their error counts.
  RunRequest run_request(const RunItem& item) const;

  // The picture window of the graphical method, as Run > Graphical Method opens it: over
  // `parent`, for the model file composed from the boxes, with the simplex path of `method`
  // (the chosen one), and `where` naming the box and line of a line of that model file.
  using GraphicalMethod =
      std::function<void(QWidget* parent, const std::string& model_text, SolutionMethod method,
                         std::function<QString(int line)> where)>;
  // Replaces the picture window that Run > Graphical Method opens (tests put a stand-in here).
  void set_graphical_method(GraphicalMethod show) { graphical_method_ = std::move(show); }

  // Reads a model text file into the boxes and names it in the caption, as Open and a drop do
  // after their question about unsaved changes; also used for a file named on the command line.
  void open_model_file(const QString& path);

  // Marks line `line` (from 1) of box `box` (0..2) as the place of a model error that a solver
  // found, with `reason` as its tool tip, and puts the box's cursor there. The mark goes with
  // the next change of any box.
  void mark_model_error(int box, int line, const QString& reason);
  // The line of box 1 or 2 that mark_model_error marked, or 0.
  int marked_error_line(int box) const;
  // The pieces of box 1 or 2 that carry error points of the model text check.
  const std::vector<CheckMark>& check_marks(int box) const { return check_marks_[box - 1]; }
  // The tool tip that the box shows at a text position, empty where nothing is marked.
  QString mark_tip(int box, int position) const;

  QString help_file() const { return help_file_; }
  void set_help_file(const QString& path) { help_file_ = path; }

 signals:
  // A run of the chosen method.
  void run_requested(const RunRequest& request);
  // A method button that starts a program beside its method (toolbar button 13: Castrel).
  void program_start_requested(const QString& program);

 public slots:
  void m_new_click();
  void m_open_click();
  bool m_owsave_click();
  bool m_save_click();
  // File > Import...: a CPLEX LP or MPS file into the boxes, as a model never saved.
  void m_import_click();
  // File > Export...: the model of the boxes into a CPLEX LP or MPS file.
  void m_export_click();
  void m_end_click();
  void m_syuhou_click(int index);
  void m_input_click();
  void m_run_click(int index);
  // Run > Graphical Method and its toolbar button.
  void m_graph_click();
  void m_how_click();
  void m_about_click();
  // ButtonClick of Toolbar1, by the button's index from 1.
  void toolbar_button_click(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls(QWidget* client);
  void build_menus();
  void build_toolbar(QWidget* client);
  // Places the controls for the client area's size: the boxes and the "Err" labels follow it.
  void lay_out_controls();

  void text1_change();
  void text1_drop(const QMimeData* data);
  bool is_menu_shortcut(const QEvent* event) const;
  void method_button_click(int method);
  void show_marks(int box);
  bool show_mark_tip(int box, const QPoint& at, const QPoint& global_at);

  void split_model_text(const QString& text);
  // Sets the three boxes, and the transfer texts, to the pieces.
  void fill_boxes(const ModelPieces& pieces);
  // The boxes as they stand.
  ModelPieces boxes() const;
  bool save_model(const QString& path, const QString& title);
  void set_caption(const QString& caption);
  QString file_caption() const;
  // The caption of a model with unsaved changes: "Ordamex [*" + current_file + "]".
  QString modified_caption() const;
  // Save / Discard / Cancel when the model has unsaved changes; true when the command may go on.
  bool ask_to_save();
  void show_help();

  QPlainTextEdit* text_box(int index) const { return text_boxes_[index - 1]; }

  MethodTable methods_;
  QWidget* client_ = nullptr;
  QToolBar* toolbar1_ = nullptr;
  QLineEdit* title_box_ = nullptr;               // box 0
  std::array<QPlainTextEdit*, 2> text_boxes_{};  // boxes 1 and 2
  std::array<QLabel*, 2> label3_{};              // error counts of boxes 1 and 2
  std::array<QWidget*, 3> shapes_{};             // Shape1(1), Shape1(2), Shape1(0)
  std::array<QLabel*, 3> captions_{};            // Label4, Label1(0), Label1(1), in the shapes
  QLabel* label2_ = nullptr;
  std::array<QAction*, std::tuple_size_v<MethodTable>> m_syuhou_{};
  std::array<QAction*, std::tuple_size_v<MethodTable>> method_buttons_{};
  QList<QAction*> shortcut_actions_;
  QPointer<HelpWindow> help_window_;
  // The picture window of the picture library, or a message where it is not built.
  static GraphicalMethod built_in_graphical_method();
  GraphicalMethod graphical_method_ = built_in_graphical_method();

  std::array<std::vector<CheckMark>, 2> check_marks_;
  int error_box_ = -1;  // the box of a solver's model error, or -1
  int error_line_ = 0;
  QString error_reason_;

  QString caption_;
  QString current_file_;
  QString help_file_;
  bool modified_ = false;
  int objective_errors_ = 0;
  int constraint_errors_ = 0;
};
