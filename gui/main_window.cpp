// The main window, an editor for one model in three boxes, with its menus and toolbar.

#include "main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QToolBar>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <optional>

#include "file_routines.h"
#include "package_files.h"
#include "window_basics.h"

namespace {

// A rounded rectangle in light grey without a border, drawn behind a label.
class RoundedShape : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    painter.drawRoundedRect(rect(), 6, 6);
  }
};

// Catches F1 on its way to any window of the program, modal ones included.
class HelpKeyFilter : public QObject {
 public:
  HelpKeyFilter(QObject* parent, std::function<void()> show_help)
      : QObject(parent), show_help_(std::move(show_help)) {}

 protected:
  // Installed on the application, the filter sees a key before the window it is meant for.
  // Returning true ends the delivery, so the key is not handled a second time by a widget or its
  // parents. F1 with a modifier such as Shift passes through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        key->accept();
        show_help_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> show_help_;
};

// The buttons of Toolbar1 that are not method or run buttons, by key; a null key is a separator.
struct ToolbarButton {
  const char* key;
  const char* icon;
  const char* tool_tip;
};
// The order must match file_commands in build_toolbar, which pairs each button with its command by
// index.
constexpr ToolbarButton kFileButtons[4] = {{"b_n", "tb_New", "New"},
                                           {"b_o", "tb_Open", "Open"},
                                           {"b_s", "tb_Save", "Save"},
                                           {"b_sa", "tb_Saveas", "Save As"}};
constexpr ToolbarButton kInputButton{"b_I", "tb_Input", "Input"};
constexpr ToolbarButton kExitButton{"b_e", "tb_Exit", "Exit"};
constexpr ToolbarButton kHelpButton{"b_h", "tb_Help", "How to use"};
// After the twenty standard buttons, set apart.
constexpr ToolbarButton kGraphButton{"b_g", "tb_Graph", "Graphical Method"};

// The laid-out places, in twips, for the starting size of the client area; the boxes grow
// with the window, the objective box by this share of the added height.
constexpr int kClientWidth = 7155;
constexpr int kClientHeight = 6240;
// The two numbers are the starting heights of the objective and constraints boxes in
// lay_out_controls, so the boxes keep their proportion as the window grows. A change of either
// height there needs the same change here.
constexpr double kObjectiveShare = 1335.0 / (1335.0 + 2415.0);

// The tint behind a line where a solver found the model wrong, and the underline of the check.
const QColor kErrorLineTint(0xFF, 0xD8, 0xD8);
const QColor kCheckUnderline(0xD0, 0x00, 0x00);

QIcon image_list(const char* key) { return QIcon(QString(":/icons/%1.png").arg(key)); }

QLabel* add_label(QWidget* client, const char* name, const QString& text) {
  auto* label = new QLabel(text, client);
  label->setObjectName(name);
  return label;
}

QPlainTextEdit* add_text_box(QWidget* client, const char* name) {
  auto* box = new QPlainTextEdit(client);
  box->setObjectName(name);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return box;
}

// A label at its place, widened when its text needs more room than the place gives.
void place_label(QLabel* label, const QRect& place) {
  // A widened label keeps its left edge and grows to the right.
  const int needed = label->sizeHint().width();
  label->setGeometry(place.x(), place.y(), std::max(place.width(), needed), place.height());
}

}  // namespace

MainWindow::MainWindow(const MethodTable& methods, QWidget* parent)
    : QMainWindow(parent), methods_(methods) {
  setObjectName("MainWindow");
  setWindowIcon(image_list("lt"));

  client_ = new QWidget(this);
  client_->setObjectName("client");
  // The laid-out size is the starting size and the smallest one.
  client_->setMinimumSize(twips(kClientWidth), twips(kClientHeight));
  client_->installEventFilter(this);
  setCentralWidget(client_);
  build_controls(client_);
  // The toolbar comes before the menus because build_menus ends by selecting the first method,
  // which also checks that method's toolbar button. In the other order no button would be checked
  // at the start.
  build_toolbar(client_);
  build_menus();
  // The height of the menu bar is added so that the client area still gets its full laid-out
  // height below it.
  resize(twips(kClientWidth), twips(kClientHeight) + menuBar()->sizeHint().height());
  lay_out_controls();
  if (QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  // Load: the help file lies in the application's folder, or installed in the shared folder.
  modified_ = false;
  help_file_ = QString::fromStdString(
      package_file(QCoreApplication::applicationDirPath().toStdString(), "Lp.html"));
  set_caption(kApplicationTitle);

  // The filter is a child of the window and is deleted with it, and Qt then drops it from the
  // application, so show_help is not called on a window that is gone.
  qApp->installEventFilter(new HelpKeyFilter(this, [this] { show_help(); }));
}

void MainWindow::build_controls(QWidget* client) {
  // The three arrays share one index, 0 for the title, 1 for the objective and 2 for the
  // constraints. lay_out_controls uses the same order for the places of the shapes.
  const char* shape_names[3] = {"Shape1(1)", "Shape1(2)", "Shape1(0)"};
  const char* caption_names[3] = {"Label4", "Label1(0)", "Label1(1)"};
  const char* caption_texts[3] = {"Title", "Objective function(s)", "s.t.(Constraints)"};
  for (int i = 0; i < 3; ++i) {
    auto* shape = new RoundedShape(client);
    shape->setObjectName(shape_names[i]);
    caption_shapes_[i] = shape;
    // Transparent, centred in its shape.
    captions_[i] = add_label(client, caption_names[i], caption_texts[i]);
    captions_[i]->setAlignment(Qt::AlignCenter);
  }
  title_box_ = new QLineEdit(client);
  title_box_->setObjectName("Text1(0)");
  text_boxes_[0] = add_text_box(client, "Text1(1)");
  error_labels_[0] = add_label(client, "Label3(0)", QString());
  text_boxes_[1] = add_text_box(client, "Text1(2)");
  end_label_ = add_label(client, "Label2", "End");
  error_labels_[1] = add_label(client, "Label3(1)", QString());
  // The captions lie over their shapes.
  for (QLabel* caption : captions_) caption->raise();

  // textChanged is also raised by assignments from the program, so a text put in by set_box_text
  // goes through box_changed just like typing.
  connect(title_box_, &QLineEdit::textChanged, this, &MainWindow::box_changed);
  title_box_->installEventFilter(this);
  for (QPlainTextEdit* box : text_boxes_) {
    connect(box, &QPlainTextEdit::textChanged, this, &MainWindow::box_changed);
    box->installEventFilter(this);
    // In a QPlainTextEdit mouse events arrive at the viewport and keys at the box itself, so the
    // filter has to sit on both.
    box->viewport()->installEventFilter(this);
  }
}

void MainWindow::lay_out_controls() {
  // The laid-out places, in pixels, with what the client area has grown by.
  const int dx = std::max(0, client_->width() - twips(kClientWidth));
  // Growth below the laid-out size counts as 0, so the controls never shrink or move up from their
  // starting places.
  const int dy = std::max(0, client_->height() - twips(kClientHeight));
  const int dy_objective = static_cast<int>(dy * kObjectiveShare);
  // The constraints box takes the remainder, so that the two shares always add up to dy in spite
  // of the rounding: a dy of 100 splits into 35 and 65.
  const int dy_constraints = dy - dy_objective;
  const QRect laid_out_shapes[3] = {twips_rect(120, 405, 2070, 270),
                                    twips_rect(120, 1020, 2070, 270),
                                    twips_rect(120, 2820, 2070, 270)};
  // Only the constraints caption moves, as it alone lies below the objective box that grows.
  const int shape_shift[3] = {0, 0, dy_objective};
  for (int i = 0; i < 3; ++i) {
    QRect shape = laid_out_shapes[i].translated(0, shape_shift[i]);
    // A caption wider in this font than its shape widens the shape, so it is never cut.
    shape.setWidth(std::max(shape.width(), captions_[i]->sizeHint().width() + twips(240)));
    caption_shapes_[i]->setGeometry(shape);
    captions_[i]->setGeometry(shape);
  }
  toolbar_->setGeometry(0, 0, client_->width(), twips(360));
  title_box_->setGeometry(twips_rect(120, 720, 6855, 270).adjusted(0, 0, dx, 0));
  text_boxes_[0]->setGeometry(twips_rect(120, 1320, 6855, 1335).adjusted(0, 0, dx, dy_objective));
  place_label(error_labels_[0], twips_rect(4800, 2760, 2175, 255).translated(dx, dy_objective));
  // The box moves down by what the objective box gained and then grows by its own share. Its lower
  // edge so moves by the full dy, as the label End below it does.
  text_boxes_[1]->setGeometry(twips_rect(120, 3120, 6855, 2415)
                                  .translated(0, dy_objective)
                                  .adjusted(0, 0, dx, dy_constraints));
  place_label(end_label_, twips_rect(240, 5760, 375, 255).translated(0, dy));
  place_label(error_labels_[1], twips_rect(4800, 5760, 2055, 255).translated(dx, dy));
}

void MainWindow::build_menus() {
  auto add_item = [this](QMenu* menu, const QString& name, const QString& text) {
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    return item;
  };
  auto add_command = [&](QMenu* menu, const char* name, const char* text, QKeyCombination key,
                         auto slot) {
    QAction* item = add_item(menu, name, text);
    item->setShortcut(QKeySequence(key));
    connect(item, &QAction::triggered, this, slot);
    // The list holds each item made with a shortcut; Import and Export go through add_item alone
    // and stay out of it. Ctrl+A and Ctrl+X among these keys also commonly mean Select All and Cut
    // in a text box.
    shortcut_actions_.append(item);
  };

  QMenu* file_menu = menuBar()->addMenu("&File");
  file_menu->setObjectName("m_file");
  add_command(file_menu, "m_new", "&New", Qt::CTRL | Qt::Key_N, [this] { new_model(); });
  add_command(file_menu, "m_open", "&Open", Qt::CTRL | Qt::Key_O, [this] { open_model(); });
  add_command(file_menu, "m_owsave", "&Save", Qt::CTRL | Qt::Key_S, [this] { save_model(); });
  add_command(file_menu, "m_save", "Save &As...", Qt::CTRL | Qt::Key_A,
              [this] { save_model_as(); });
  file_menu->addSeparator()->setObjectName("sepa_exchange");
  connect(add_item(file_menu, "m_import", "&Import..."), &QAction::triggered, this,
          &MainWindow::import_model_file);
  connect(add_item(file_menu, "m_export", "&Export..."), &QAction::triggered, this,
          &MainWindow::export_model_file);
  file_menu->addSeparator()->setObjectName("sepa");
  add_command(file_menu, "m_end", "E&xit", Qt::CTRL | Qt::Key_X, [this] { exit_program(); });

  QMenu* method_menu = menuBar()->addMenu("&Method");
  method_menu->setObjectName("syuhou");
  auto* method_group = new QActionGroup(this);
  // One index i stands for the same method in methods_, method_items_ and method_buttons_, and
  // select_method depends on that.
  for (int i = 0; i < static_cast<int>(methods_.size()); ++i) {
    method_items_[i] =
        add_item(method_menu, QString("m_syuhou(%1)").arg(i), methods_[i].menu_caption);
    method_items_[i]->setCheckable(true);
    method_group->addAction(method_items_[i]);
    // triggered comes from a choice of the item and not from setChecked, so select_method can set
    // the check marks without being called again through this connection.
    connect(method_items_[i], &QAction::triggered, this, [this, i] { choose_method_at(i); });
  }
  // Needs all the items to exist, since select_method goes through the whole table.
  select_method(method_at(methods_, 0));

  QAction* input_item = menuBar()->addAction("&Input");
  input_item->setObjectName("m_input");
  connect(input_item, &QAction::triggered, this, &MainWindow::open_input_wizard);

  QMenu* run_menu = menuBar()->addMenu("&Run");
  run_menu->setObjectName("run");
  for (int i = 0; i < static_cast<int>(kRunMenuItems.size()); ++i) {
    // The items with a program of their own stand apart from the runs of the chosen method.
    if (i > 0 && kRunMenuItems[i].own_method != nullptr &&
        kRunMenuItems[i - 1].own_method == nullptr) {
      run_menu->addSeparator();
    }
    QAction* run_item = add_item(run_menu, kRunMenuItems[i].name, kRunMenuItems[i].caption);
    connect(run_item, &QAction::triggered, this, [this, i] { run_menu_item(i); });
  }
  add_command(run_menu, "m_graph", "&Graphical Method", Qt::CTRL | Qt::Key_G,
              [this] { open_picture_window(); });

  QMenu* help_menu = menuBar()->addMenu("&Help");
  help_menu->setObjectName("m_help");
  connect(add_item(help_menu, "m_how", "&How to use ?"), &QAction::triggered, this,
          &MainWindow::show_help);
  connect(add_item(help_menu, "m_about", "&Update Info."), &QAction::triggered, this,
          &MainWindow::show_about_box);
}

void MainWindow::build_toolbar(QWidget* client) {
  // The toolbar is a plain child of the client area and not docked in the main window, so
  // lay_out_controls has to give it its place and width.
  toolbar_ = new QToolBar(client);
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setIconSize(QSize(16, 16));
  auto add_button = [this](const char* key, const char* icon, const char* tool_tip,
                           std::function<void()> click) {
    QAction* action = toolbar_->addAction(image_list(icon), tool_tip);
    action->setObjectName(key);
    action->setToolTip(tool_tip);
    // The action and the button widget made for it carry the same name, so either can be found by
    // the key.
    toolbar_->widgetForAction(action)->setObjectName(key);
    connect(action, &QAction::triggered, this, std::move(click));
    return action;
  };
  const std::function<void()> file_commands[4] = {[this] { new_model(); }, [this] { open_model(); },
                                                  [this] { save_model(); },
                                                  [this] { save_model_as(); }};
  for (int i = 0; i < 4; ++i) {
    add_button(kFileButtons[i].key, kFileButtons[i].icon, kFileButtons[i].tool_tip,
               file_commands[i]);
  }
  toolbar_->addSeparator();
  add_button(kInputButton.key, kInputButton.icon, kInputButton.tool_tip,
             [this] { open_input_wizard(); });
  toolbar_->addSeparator();
  // The method buttons show the chosen method, as the Method menu's check mark does.
  auto* group = new QActionGroup(this);
  for (int i = 0; i < static_cast<int>(methods_.size()); ++i) {
    const Method& method = methods_[i];
    // Such a method has no entry in method_buttons_, which is why select_method tests for null
    // before it checks a button.
    if (method.button_key == nullptr) continue;  // a menu item only
    method_buttons_[i] = add_button(method.button_key, method.button_icon, method.button_tip,
                                    [this, i] { choose_method_button(i); });
    method_buttons_[i]->setCheckable(true);
    group->addAction(method_buttons_[i]);
  }
  toolbar_->addSeparator();
  // The loop variable must stay a reference: the lambda then refers to the entry of kRunButtons
  // itself, while a copy would be gone after the loop. The request is built at the click, so it
  // carries the texts as they are at that moment.
  for (const RunItem& item : kRunButtons) {
    add_button(item.name, item.icon, item.caption,
               [this, &item] { emit run_requested(run_request(item)); });
  }
  toolbar_->addSeparator();
  add_button(kExitButton.key, kExitButton.icon, kExitButton.tool_tip, [this] { exit_program(); });
  toolbar_->addSeparator();
  add_button(kHelpButton.key, kHelpButton.icon, kHelpButton.tool_tip, [this] { show_help(); });
  toolbar_->addSeparator();
  add_button(kGraphButton.key, kGraphButton.icon, kGraphButton.tool_tip,
             [this] { open_picture_window(); });
}

QString MainWindow::box_text(int index) const {
  if (index == 0) return title_box_->text();
  return file_routines::text_of(text_box(index));
}

// Both sides are compared with CR LF line ends, so the form in which the caller passes its line
// ends does not count as a difference. Without the early return, assigning the same text again
// would raise textChanged and mark the model as modified.
void MainWindow::set_box_text(int index, const QString& text) {
  // Like a text box, an assignment of the text it already holds changes nothing.
  if (box_text(index) == file_routines::to_crlf_lines(text)) return;
  if (index == 0) {
    title_box_->setText(text);
  } else {
    text_box(index)->setPlainText(file_routines::to_box_lines(text));
  }
}

void MainWindow::set_caption(const QString& caption) {
  caption_ = caption;
  // "[*]" is the window title's placeholder for the modified mark; doubled, it shows as itself.
  QString shown = caption;
  // With no file named, modified_caption ends in exactly this placeholder, which Qt would leave
  // out of the title if it were not doubled. caption_ keeps the text as it was given.
  shown.replace("[*]", "[*][*]");
  setWindowTitle(shown);
}

QString MainWindow::file_caption() const {
  // The form of arg with two arguments fills both places in one pass, so a %1 inside a file name
  // is left as it is.
  return QString("%1 [%2]").arg(kApplicationTitle, current_file_);
}

QString MainWindow::modified_caption() const {
  return QString("%1 [*%2]").arg(kApplicationTitle, current_file_);
}

// Serves all three boxes and does not ask which one changed: both text boxes are checked again
// each time. Only the first change after an unmodified state alters the caption.
void MainWindow::box_changed() {
  if (!modified_) {
    set_caption(modified_caption());
    modified_ = true;
  }
  // A solver's model error no longer stands where it was found.
  error_box_ = -1;
  // The title box shows a solver's error by its own style and tip, which are removed here. In
  // boxes 1 and 2 the tint goes when show_marks runs below and finds error_box_ at -1.
  title_box_->setToolTip(QString());
  title_box_->setStyleSheet(QString());
  const CheckMode modes[2] = {CheckMode::kObjective, CheckMode::kConstraint};
  int* counts[2] = {&objective_errors_, &constraint_errors_};
  for (int box = 1; box <= 2; ++box) {
    const std::string text = file_routines::check_text_of(text_box(box));
    *counts[box - 1] = count_box_errors(text, modes[box - 1]);
    error_labels_[box - 1]->setText(QString("Err : %1").arg(*counts[box - 1]));
    // The pieces that carry the points are looked for only where there are points.
    std::vector<CheckMark>& marks = check_marks_[box - 1];
    if (*counts[box - 1] == 0) {
      marks.clear();
    } else {
      marks = ::check_marks(text, modes[box - 1]);
    }
    // The constraint keyword typed at the start of the constraints box counts too.
    if (box == 2) {
      if (const std::optional<CheckMark> keyword = leading_keyword_mark(text)) {
        *counts[box - 1] += keyword->points;
        marks.insert(marks.begin(), *keyword);
      }
    }
    show_marks(box);
  }
}

// setExtraSelections replaces the whole list, so the solver's tinted line and the underlines of
// the check are gathered anew on each call; setting one kind alone would wipe out the other.
void MainWindow::show_marks(int box) {
  QPlainTextEdit* edit = text_box(box);
  QList<QTextEdit::ExtraSelection> selections;
  if (error_box_ == box) {
    const QTextBlock block = edit->document()->findBlockByNumber(error_line_ - 1);
    if (block.isValid()) {
      QTextEdit::ExtraSelection line;
      line.cursor = QTextCursor(block);
      line.format.setBackground(kErrorLineTint);
      // The cursor selects no text; this property is what spreads the tint over the whole width,
      // on an empty line as well.
      line.format.setProperty(QTextFormat::FullWidthSelection, true);
      selections.append(line);
    }
  }
  for (const CheckMark& mark : check_marks_[box - 1]) {
    QTextEdit::ExtraSelection piece;
    piece.cursor = QTextCursor(edit->document());
    // The offsets of a mark are taken as document positions without conversion. That requires
    // check_text_of to give one char for each position in the document, a line break counting as
    // one.
    piece.cursor.setPosition(static_cast<int>(mark.begin));
    piece.cursor.setPosition(static_cast<int>(mark.end), QTextCursor::KeepAnchor);
    piece.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    piece.format.setUnderlineColor(kCheckUnderline);
    selections.append(piece);
  }
  // With nothing to show and nothing shown, the box is left alone. If old selections remain, the
  // empty list must still be set to remove them.
  if (selections.isEmpty() && edit->extraSelections().isEmpty()) return;
  edit->setExtraSelections(selections);
}

QString MainWindow::mark_tip(int box, int position) const {
  if (box < 1 || box > 2) return {};
  QStringList tips;
  if (error_box_ == box &&
      text_box(box)->document()->findBlock(position).blockNumber() == error_line_ - 1) {
    tips << error_reason_;
  }
  for (const CheckMark& mark : check_marks_[box - 1]) {
    // The end counts as inside because cursorForPosition gives a gap between characters: over the
    // right half of the last one it gives the gap behind it. A mark from 3 to 5 so answers at 3, 4
    // and 5.
    if (static_cast<std::size_t>(position) >= mark.begin &&
        static_cast<std::size_t>(position) <= mark.end) {
      tips << QString::fromStdString(mark.reason);
    }
  }
  // A reason that several marks at this position share is shown once.
  tips.removeDuplicates();
  return tips.join('\n');
}

// The point must be in viewport coordinates, as cursorForPosition expects, and the box must be 1
// or 2, since text_box is used before mark_tip tests the index. A position without a mark also
// hides a tip still on screen.
bool MainWindow::show_mark_tip(int box, const QPoint& at, const QPoint& global_at) {
  const QString tip = mark_tip(box, text_box(box)->cursorForPosition(at).position());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    return false;
  }
  QToolTip::showText(global_at, tip, text_box(box)->viewport());
  return true;
}

void MainWindow::mark_model_error(int box, int line, const QString& reason) {
  // Lines count from 1, so a line of 0, or a box outside 0 to 2, marks nothing.
  if (box < 0 || box > 2 || line < 1) return;
  error_reason_ = reason;
  if (box == 0) {
    error_box_ = 0;
    error_line_ = line;
    title_box_->setToolTip(reason);
    title_box_->setStyleSheet(QString("QLineEdit { background: %1; }").arg(kErrorLineTint.name()));
    return;
  }
  QPlainTextEdit* edit = text_box(box);
  const QTextBlock block = edit->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  error_box_ = box;
  error_line_ = line;
  // Moving the cursor to the start of the line lets ensureCursorVisible scroll it into view. It
  // does not change the text, so box_changed does not run and take the new mark away.
  edit->setTextCursor(QTextCursor(block));
  edit->ensureCursorVisible();
  show_marks(box);
}

// 0 can stand for no mark because real lines count from 1.
int MainWindow::marked_error_line(int box) const { return error_box_ == box ? error_line_ : 0; }

// The one place that sets the check marks of the menu and the toolbar together, which keeps the
// two in step. It compares the method itself and not a position, so the order of the table does
// not matter.
void MainWindow::select_method(SolutionMethod method) {
  for (std::size_t k = 0; k < methods_.size(); ++k) {
    const bool chosen = methods_[k].method == method;
    method_items_[k]->setChecked(chosen);
    if (method_buttons_[k] != nullptr) method_buttons_[k]->setChecked(chosen);
  }
}

SolutionMethod MainWindow::chosen_method() const {
  // Searches from the last item backwards and falls back to the first method of the table, so the
  // caller gets a method even when nothing is checked.
  for (int i = static_cast<int>(methods_.size()) - 1; i >= 0; --i) {
    if (method_items_[i]->isChecked()) return method_at(methods_, i);
  }
  return method_at(methods_, 0);
}

// Gathers the texts, error counts and chosen method as they stand at the call, so the request
// describes the model at the moment of the run.
RunRequest MainWindow::run_request(const RunItem& item) const {
  RunRequest request;
  request.method = chosen_method();
  request.own_method = item.own_method;
  request.route = item.route;
  request.display = item.display;
  request.title = box_text(0);
  request.objective = box_text(1);
  request.constraints = box_text(2);
  request.objective_errors = objective_errors_;
  request.constraint_errors = constraint_errors_;
  // Where the check found each box's first error, for the refusal of the run.
  QString* notes[2] = {&request.objective_note, &request.constraint_note};
  for (int box = 1; box <= 2; ++box) {
    const std::vector<CheckMark>& marks = check_marks_[box - 1];
    // A box without marks leaves its note empty.
    if (marks.empty()) continue;
    const CheckMark& first =
        *std::min_element(marks.begin(), marks.end(),
                          [](const CheckMark& a, const CheckMark& b) { return a.begin < b.begin; });
    const BoxLine place{
        box, text_box(box)->document()->findBlock(static_cast<int>(first.begin)).blockNumber() + 1};
    *notes[box - 1] = QString("%1: %2").arg(QString::fromStdString(describe_box_line(place)),
                                            QString::fromStdString(first.reason));
  }
  request.model_file = current_file_;
  return request;
}

void MainWindow::choose_method_at(int position) { select_method(method_at(methods_, position)); }

void MainWindow::choose_method_button(int position) {
  select_method(method_at(methods_, position));
  // Only the toolbar button can also start a program; the menu item of the same method just
  // selects it. The selection comes first, so a receiver that asks for chosen_method gets the new
  // one.
  if (methods_[position].button_starts != nullptr) {
    emit program_start_requested(methods_[position].button_starts);
  }
}

void MainWindow::run_menu_item(int index) { emit run_requested(run_request(kRunMenuItems[index])); }

// The index starts at 1 and counts separators: 1 to 4 are the file buttons, 5 a separator, 6
// Input, 7 a separator, and the method buttons begin at 8. A separator or an index out of range
// does nothing.
void MainWindow::press_toolbar_button(int index) {
  const QList<QAction*> buttons = toolbar_->actions();
  if (index < 1 || index > buttons.size()) return;
  QAction* button = buttons.at(index - 1);
  if (!button->isSeparator()) button->trigger();
}
