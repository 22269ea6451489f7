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
  // The commands of the File menu and their toolbar buttons: New (m_new, b_n), Open (m_open,
  // b_o), Save (m_owsave, b_s), Save As (m_save, b_sa), Import (m_import), Export (m_export)
  // and Exit (m_end, b_e).
  void new_model();
  void open_model();
  // Save writes to the current file, asking for a name only for a model never saved.
  bool save_model();
  bool save_model_as();
  // File > Import...: a CPLEX LP or MPS file into the boxes, as a model never saved.
  void import_model_file();
  // File > Export...: the model of the boxes into a CPLEX LP or MPS file.
  void export_model_file();
  void exit_program();
  // Click of the Method menu's item at `position` (m_syuhou(position)): chooses its method.
  void choose_method_at(int position);
  // Input (m_input, b_I): the input wizard, whose texts replace the boxes on Finish.
  void open_input_wizard();
  // Click of the Run menu's item `index` (m_run(0), m_run(1), m_range).
  void run_menu_item(int index);
  // Run > Graphical Method (m_graph) and its toolbar button (b_g).
  void open_picture_window();
  // Help > How to use ? (m_how, b_h) and F1 anywhere: the help window.
  void show_help();
  // Help > Update Info. (m_about): the About box.
  void show_about_box();
  // ButtonClick of Toolbar1: presses the button at `index`, counted from 1; a separator does
  // nothing.
  void press_toolbar_button(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls(QWidget* client);
  void build_menus();
  void build_toolbar(QWidget* client);
  // Places the controls for the client area's size: the boxes and the "Err" labels follow it.
  void lay_out_controls();

  // Change of any box (Text1): the caption's modified mark, the error counts and their marks.
  void box_changed();
  // A file dropped on a box (OLEDragDrop of Text1) opens as Open does.
  void open_dropped_file(const QMimeData* data);
  bool is_menu_shortcut(const QEvent* event) const;
  // Click of the method button at `position` (b_t1 .. b_t6): chooses its method and starts the
  // program the button starts beside it.
  void choose_method_button(int position);
  void show_marks(int box);
  bool show_mark_tip(int box, const QPoint& at, const QPoint& global_at);

  void split_model_text(const QString& text);
  // Sets the three boxes, and the transfer texts, to the pieces.
  void fill_boxes(const ModelPieces& pieces);
  // The boxes as they stand.
  ModelPieces boxes() const;
  // save_model(path): the model text file composed from the boxes, written to `path`; a failure
  // is reported in a box titled `title`.
  bool write_model_file(const QString& path, const QString& title);
  void set_caption(const QString& caption);
  QString file_caption() const;
  // The caption of a model with unsaved changes: "Ordamex [*" + current_file + "]".
  QString modified_caption() const;
  // Save / Discard / Cancel when the model has unsaved changes; true when the command may go on.
  bool ask_to_save();

  QPlainTextEdit* text_box(int index) const { return text_boxes_[index - 1]; }

  MethodTable methods_;
  QWidget* client_ = nullptr;
  QToolBar* toolbar_ = nullptr;                  // Toolbar1
  QLineEdit* title_box_ = nullptr;               // box 0
  std::array<QPlainTextEdit*, 2> text_boxes_{};  // boxes 1 and 2
  std::array<QLabel*, 2> error_labels_{};        // Label3(0), Label3(1): error counts of boxes 1, 2
  std::array<QWidget*, 3> caption_shapes_{};     // Shape1(1), Shape1(2), Shape1(0)
  std::array<QLabel*, 3> captions_{};            // Label4, Label1(0), Label1(1), in the shapes
  QLabel* end_label_ = nullptr;                  // Label2
  std::array<QAction*, std::tuple_size_v<MethodTable>> method_items_{};  // m_syuhou(0..5)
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
