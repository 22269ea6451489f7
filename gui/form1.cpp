// Form1: the main window, an editor for one model in three boxes, with its menus and toolbar.

#include "form1.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolBar>
#include <functional>

#include "model_check.h"
#include "module1.h"

using Module1::twips;
using Module1::twips_rect;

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
  // Installed on the application object, this sees an event before the widget it is meant for.
  // Plain F1 is consumed by returning true; F1 with Shift, Ctrl or another modifier, and other
  // events, go on to their receiver.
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

// The place of an entry in kToolbarButtons is the button's number, which toolbar_button_click
// switches on, so inserting or removing an entry shifts the case labels there.
struct ToolbarButton {
  const char* key;   // empty for a separator
  const char* icon;  // key of the icon in the image list
  const char* tool_tip;
};

// Toolbar1, buttons 1..20; the image list also holds the unused icon "lt".
constexpr ToolbarButton kToolbarButtons[21] = {
    {"", "", ""},
    {"b_n", "tb_New", "New"},
    {"b_o", "tb_Open", "Open"},
    {"b_s", "tb_Save", "Save"},
    {"b_sa", "tb_Saveas", "Save As"},
    {"", "", ""},
    {"b_I", "tb_Input", "Input"},
    {"", "", ""},
    {"b_t1", "tb_meth1", "Tableau Simplex method"},
    {"b_t2", "tb_meth2", "Two Phase Tableau Simplex method"},
    {"b_t3", "tb_meth3", "Revised Simplex method"},
    {"b_t4", "tb_meth4", "Two Phase Revised Simplex method"},
    {"b_t5", "tb_meth5", "Two Object Revised Simplex method"},
    {"b_t6", "tb_meth6", "Weighted Goal Attainment method"},
    {"", "", ""},
    {"b_r1", "tb_Run1", "Run(Display of process and Solution"},
    {"b_r2", "tb_Run2", "Run(Display of Solution)"},
    {"", "", ""},
    {"b_e", "tb_Exit", "Exit"},
    {"", "", ""},
    {"b_h", "tb_Help", "How to use"},
};

// Indexed by method number 0 to 5, the same number that m_syuhou_ and chosen_method use.
constexpr const char* kMethodCaptions[6] = {
    "Tableau Simplex method",           "Two Phase Tableau Simplex method",
    "Revised Simplex method",           "Two Phase Revised Simplex method",
    "Two ObjectRevised Simplex method", "Weighted Goal Attainment method",
};

QIcon image_list(const char* key) { return QIcon(QString(":/icons/%1.png").arg(key)); }

QLabel* add_label(QWidget* client, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, client);
  label->setObjectName(name);
  label->setGeometry(place);
  // A font wider than the one the places were made for must not cut the caption short.
  if (label->sizeHint().width() > place.width()) {
    // Only the width grows, to the right; the left edge and the height stay as placed, so a long
    // caption can reach over what lies beside it.
    label->resize(label->sizeHint().width(), place.height());
  }
  return label;
}

void add_shape(QWidget* client, const char* name, const QRect& place) {
  auto* shape = new RoundedShape(client);
  shape->setObjectName(name);
  shape->setGeometry(place);
}

// Without wrapping, a row on the screen is one line of the model. Scroll bars that are always
// shown keep the visible area the same size while text is typed.
QPlainTextEdit* add_text_box(QWidget* client, const char* name, const QRect& place) {
  auto* box = new QPlainTextEdit(client);
  box->setObjectName(name);
  box->setGeometry(place);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return box;
}

}  // namespace

// The build order matters: the controls need the client widget, and the window's height can be
// worked out only when the menu bar has its menus.
Form1::Form1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(image_list("lt"));

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFixedSize(twips(7155), twips(6240));
  setCentralWidget(client);
  build_controls(client);
  build_toolbar(client);
  build_menus();
  // The central widget lies below the menu bar, so the bar's height is added to keep the bottom of
  // the client visible. The toolbar adds nothing, as it lies inside the client.
  setFixedSize(client->width(), client->height() + menuBar()->sizeHint().height());
  if (QScreen* screen = this->screen()) {
    // Subtracting half the window from the centre of the screen gives the top left corner: on a
    // screen 1000 pixels wide starting at 0, a window 400 wide has 499 - 199 = 300 as its left
    // edge.
    move(screen->availableGeometry().center() - rect().center());
  }

  // Load: the help file lies in the application's folder.
  modified_ = false;
  help_file_ = QDir(QCoreApplication::applicationDirPath()).filePath("Lp.html");
  set_caption(Module1::kApplicationTitle);

  // The form is the filter's parent, so the filter is deleted with it and the captured pointer
  // does not outlive the form.
  qApp->installEventFilter(new HelpKeyFilter(this, [this] { show_help(); }));
}

void Form1::build_controls(QWidget* client) {
  // Sibling widgets are stacked in the order they are created, so each shape is made before its
  // label; the other way round the grey would cover the caption.
  add_shape(client, "Shape1(1)", twips_rect(120, 405, 2070, 270));
  add_label(client, "Label4", "Title", twips_rect(240, 450, 495, 255));
  title_box_ = new QLineEdit(client);
  title_box_->setObjectName("Text1(0)");
  title_box_->setGeometry(twips_rect(120, 720, 6855, 270));

  add_shape(client, "Shape1(2)", twips_rect(120, 1020, 2070, 270));
  add_label(client, "Label1(0)", "Objective function(s)", twips_rect(240, 1080, 2730, 255));
  text_boxes_[0] = add_text_box(client, "Text1(1)", twips_rect(120, 1320, 6855, 1335));
  label3_[0] = add_label(client, "Label3(0)", QString(), twips_rect(4800, 2760, 2175, 255));

  add_shape(client, "Shape1(0)", twips_rect(120, 2820, 2070, 270));
  add_label(client, "Label1(1)", "s.t.(Constraints)", twips_rect(240, 2880, 1290, 255));
  text_boxes_[1] = add_text_box(client, "Text1(2)", twips_rect(120, 3120, 6855, 2415));
  add_label(client, "Label2", "End", twips_rect(240, 5760, 375, 255));
  label3_[1] = add_label(client, "Label3(1)", QString(), twips_rect(4800, 5760, 2055, 255));

  // Connected last, because text1_change reads both multi-line boxes and writes to both error
  // labels whichever box has changed.
  connect(title_box_, &QLineEdit::textChanged, this, &Form1::text1_change);
  title_box_->installEventFilter(this);
  for (QPlainTextEdit* box : text_boxes_) {
    connect(box, &QPlainTextEdit::textChanged, this, &Form1::text1_change);
    box->installEventFilter(this);
    // In a scrolling text box the mouse and drop events arrive at the viewport while the keys
    // arrive at the box itself, so the filter is installed on both.
    box->viewport()->installEventFilter(this);
  }
}

void Form1::build_menus() {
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
    // Collects the five File commands. Two of their keys, Ctrl+A and Ctrl+X, are also select all
    // and cut in Qt's text boxes, so a change of keys here touches editing too.
    shortcut_actions_.append(item);
  };

  QMenu* m_file = menuBar()->addMenu("&File");
  m_file->setObjectName("m_file");
  add_command(m_file, "m_new", "&New", Qt::CTRL | Qt::Key_N, [this] { m_new_click(); });
  add_command(m_file, "m_open", "&Open", Qt::CTRL | Qt::Key_O, [this] { m_open_click(); });
  add_command(m_file, "m_owsave", "&Save", Qt::CTRL | Qt::Key_S, [this] { m_owsave_click(); });
  add_command(m_file, "m_save", "Save &As...", Qt::CTRL | Qt::Key_A, [this] { m_save_click(); });
  m_file->addSeparator()->setObjectName("sepa");
  add_command(m_file, "m_end", "E&xit", Qt::CTRL | Qt::Key_X, [this] { m_end_click(); });

  QMenu* syuhou = menuBar()->addMenu("&Method");
  syuhou->setObjectName("syuhou");
  // An action group is exclusive by default: checking one method unchecks the one checked before.
  auto* methods = new QActionGroup(this);
  for (int i = 0; i < 6; ++i) {
    m_syuhou_[i] = add_item(syuhou, QString("m_syuhou(%1)").arg(i), kMethodCaptions[i]);
    m_syuhou_[i]->setCheckable(true);
    methods->addAction(m_syuhou_[i]);
    connect(m_syuhou_[i], &QAction::triggered, this, [this, i] { m_syuhou_click(i); });
  }
  // setChecked does not emit triggered, so the start choice is made without running
  // m_syuhou_click.
  m_syuhou_[0]->setChecked(true);

  QAction* m_input = menuBar()->addAction("&Input");
  m_input->setObjectName("m_input");
  connect(m_input, &QAction::triggered, this, &Form1::m_input_click);

  QMenu* run = menuBar()->addMenu("&Run");
  run->setObjectName("run");
  const char* run_captions[2] = {"Display of Process and Solution", "Display of Solution"};
  for (int i = 0; i < 2; ++i) {
    QAction* m_run = add_item(run, QString("m_run(%1)").arg(i), run_captions[i]);
    connect(m_run, &QAction::triggered, this, [this, i] { m_run_click(i); });
  }

  QMenu* m_help = menuBar()->addMenu("&Help");
  m_help->setObjectName("m_help");
  connect(add_item(m_help, "m_how", "&How to use ?"), &QAction::triggered, this,
          &Form1::m_how_click);
  connect(add_item(m_help, "m_about", "&Update Info."), &QAction::triggered, this,
          &Form1::m_about_click);
}

// The toolbar is a plain child of the client, not docked in the main window, so it takes its place
// from setGeometry and must fit above the first shape, which starts at 405 twips.
void Form1::build_toolbar(QWidget* client) {
  auto* toolbar1 = new QToolBar(client);
  toolbar1->setObjectName("Toolbar1");
  toolbar1->setGeometry(0, 0, client->width(), twips(360));
  toolbar1->setMovable(false);
  toolbar1->setFloatable(false);
  toolbar1->setIconSize(QSize(16, 16));
  // Entry 0 only fills the place before button 1. Separators use up a number as well, which is why
  // Input is button 6 and not 5.
  for (int index = 1; index <= 20; ++index) {
    const ToolbarButton& button = kToolbarButtons[index];
    if (button.key[0] == '\0') {
      toolbar1->addSeparator();
      continue;
    }
    QAction* action = toolbar1->addAction(image_list(button.icon), button.tool_tip);
    action->setObjectName(button.key);
    action->setToolTip(button.tool_tip);
    // The button widget exists only once the action has been added; it gets the action's name so
    // that either can be found by it.
    toolbar1->widgetForAction(action)->setObjectName(button.key);
    connect(action, &QAction::triggered, this, [this, index] { toolbar_button_click(index); });
  }
}

// Index 0 is the title, 1 the objective and 2 the constraints. The multi-line boxes give CR LF
// line ends, the title its text as it stands.
QString Form1::box_text(int index) const {
  if (index == 0) return title_box_->text();
  return Module1::text_of(text_box(index));
}

// The comparison is made with CR LF on both sides, so "a\nb" equals a box holding those two lines.
// Returning early then avoids textChanged, which would mark the model as modified, and keeps the
// box's undo history.
void Form1::set_box_text(int index, const QString& text) {
  // Like a text box, an assignment of the text it already holds changes nothing.
  if (box_text(index) == Module1::to_crlf_lines(text)) return;
  if (index == 0) {
    title_box_->setText(text);
  } else {
    text_box(index)->setPlainText(Module1::to_box_lines(text));
  }
}

void Form1::set_caption(const QString& caption) {
  caption_ = caption;
  // "[*]" is the window title's placeholder for the modified mark; doubled, it shows as itself.
  QString shown = caption;
  // This matters for a model without a file name: text1_change then builds a caption ending in
  // "[*]", exactly the placeholder, and Qt would hide the star. caption_ keeps the text undoubled.
  shown.replace("[*]", "[*][*]");
  setWindowTitle(shown);
}

QString Form1::file_caption() const {
  // Both values go in with one call, so a "%1" inside a file name is not taken for a place to
  // fill.
  return QString("%1 [%2]").arg(Module1::kApplicationTitle, current_file_);
}

// The starred caption is set on the first change only, while modified_ is false. The error counts
// are renewed on each change, even one of the title.
void Form1::text1_change() {
  if (!modified_) {
    set_caption(QString("%1 [*%2]").arg(Module1::kApplicationTitle, current_file_));
    modified_ = true;
  }
  objective_errors_ = count_box_errors(Module1::check_text_of(text_box(1)), CheckMode::objective);
  label3_[0]->setText(QString("Err : %1").arg(objective_errors_));
  constraint_errors_ = count_box_errors(Module1::check_text_of(text_box(2)), CheckMode::constraint);
  label3_[1]->setText(QString("Err : %1").arg(constraint_errors_));
}

// Exactly one item ends up checked for i from 0 to 5. No triggered signal comes of it, so
// m_syuhou_click can call this without being called again.
void Form1::select_method(int i) {
  for (int k = 0; k < 6; ++k) m_syuhou_[k]->setChecked(k == i);
}

int Form1::chosen_method() const {
  for (int i = 5; i >= 0; --i) {
    if (m_syuhou_[i]->isChecked()) return i;
  }
  // Reached when no item is checked; the first method then counts as chosen.
  return 0;
}

void Form1::m_syuhou_click(int index) { select_method(index); }

void Form1::m_run_click(int index) {
  // The text is the reverse of the index: item 0, process and solution, sends "1", and item 1, the
  // solution alone, sends "0".
  emit run_requested(index == 0 ? "1" : "0", RunRoute::run_menu);
}

// Numbers follow kToolbarButtons; the separators 5, 7, 14, 17 and 19 have no case.
void Form1::toolbar_button_click(int index) {
  switch (index) {
    case 1:
      m_new_click();
      break;
    case 2:
      m_open_click();
      break;
    case 3:
      m_owsave_click();
      break;
    case 4:
      m_save_click();
      break;
    case 6:
      m_input_click();
      break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
      // Buttons 8 to 12 stand for methods 0 to 4, so button 10 selects method 2, the revised
      // simplex method.
      select_method(index - 8);
      break;
    case 13:
      // The method is selected before the signal goes out, so a directly connected slot that asks
      // chosen_method gets 5. The menu item for this method selects it without sending the signal.
      select_method(5);
      emit castrel_requested();
      break;
    case 15:
      emit run_requested("1", RunRoute::toolbar);
      break;
    case 16:
      emit run_requested("0", RunRoute::toolbar);
      break;
    case 18:
      m_end_click();
      break;
    case 20:
      m_how_click();
      break;
    default:
      break;
  }
}
