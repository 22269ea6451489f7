#pragma once
// Form1: the main window, an editor for one model in three boxes, with its menus and toolbar.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class HelpWindow;

// Where a run was started from: the Run menu or toolbar buttons 15 and 16.
enum class RunRoute { run_menu, toolbar };

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // The text of box 0 (title), 1 (objective) or 2 (constraints), with CR LF line ends.
  QString box_text(int index) const;
  // Sets a box; an assignment that alters the box raises its change handling.
  void set_box_text(int index, const QString& text);

  QString caption() const { return caption_; }
  bool modified() const { return modified_; }
  QString current_file() const { return current_file_; }
  int objective_errors() const { return objective_errors_; }
  int constraint_errors() const { return constraint_errors_; }

  // Puts the Method menu's check mark on item i (0..5).
  void select_method(int i);
  // The highest index whose Method item carries the check mark; 0 when none does.
  int chosen_method() const;

  // Reads a model text file into the boxes and names it in the caption, as Open and a drop do
  // after their question about unsaved changes; also used for a file named on the command line.
  void open_model_file(const QString& path);

  QString help_file() const { return help_file_; }
  void set_help_file(const QString& path) { help_file_ = path; }

 signals:
  // A run of the chosen method with display switch "1" or "0".
  void run_requested(const QString& display_switch, RunRoute route);
  // Toolbar button 13, after the check mark has moved to method 5.
  void castrel_requested();

 public slots:
  void m_new_click();
  void m_open_click();
  bool m_owsave_click();
  bool m_save_click();
  void m_end_click();
  void m_syuhou_click(int index);
  void m_input_click();
  void m_run_click(int index);
  void m_how_click();
  void m_about_click();
  // ButtonClick of Toolbar1, by the button's index 1..20.
  void toolbar_button_click(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls(QWidget* client);
  void build_menus();
  void build_toolbar(QWidget* client);

  void text1_change();
  void text1_drop(const QMimeData* data);
  bool is_menu_shortcut(const QEvent* event) const;

  void split_model_text(const QString& text);
  bool save_model(const QString& path, const QString& title);
  void set_caption(const QString& caption);
  QString file_caption() const;
  // Save / Discard / Cancel when the model has unsaved changes; true when the command may go on.
  bool ask_to_save();
  void show_help();

  QPlainTextEdit* text_box(int index) const { return text_boxes_[index - 1]; }

  QLineEdit* title_box_ = nullptr;               // box 0
  std::array<QPlainTextEdit*, 2> text_boxes_{};  // boxes 1 and 2
  std::array<QLabel*, 2> label3_{};              // error counts of boxes 1 and 2
  std::array<QAction*, 6> m_syuhou_{};
  QList<QAction*> shortcut_actions_;
  QPointer<HelpWindow> help_window_;

  QString caption_;
  QString current_file_;
  QString help_file_;
  bool modified_ = false;
  int objective_errors_ = 0;
  int constraint_errors_ = 0;
};
