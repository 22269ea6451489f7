// The main window as a user meets it: controls, menus, toolbar, caption, error counts and Exit.

#include "form1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "gui_test_support.h"

using gui_test::answer_file_dialog;
using gui_test::answer_message_box;

// Lets a RunRoute travel in a QVariant, which the data column, QFETCH and value<RunRoute>() on a
// spied signal argument all need.
Q_DECLARE_METATYPE(RunRoute)

class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void controls_have_their_places_data();
  void controls_have_their_places();
  void menus_have_their_items_data();
  void menus_have_their_items();
  void toolbar_has_twenty_buttons();
  void method_check_mark_moves();
  void button_13_chooses_method_5();
  void runs_are_handed_on_data();
  void runs_are_handed_on();

  void caption_follows_the_model();
  void caption_shows_a_never_saved_model();
  void error_counts_follow_every_change_data();
  void error_counts_follow_every_change();
  void menu_shortcuts_come_before_the_boxes();
  void exit_with_unsaved_changes_asks_first();
  void exit_saves_when_asked();
  void exit_without_changes_ends_at_once();
  void new_with_unsaved_changes_asks_first();

 private:
  QLineEdit* title_box() const { return form_->findChild<QLineEdit*>("Text1(0)"); }
  // Meant for index 1 and 2. Text1(0) is a QLineEdit, so asking for it here would give null;
  // title_box() fetches that one.
  QPlainTextEdit* text_box(int index) const {
    return form_->findChild<QPlainTextEdit*>(QString("Text1(%1)").arg(index));
  }
  QAction* action(const char* name) const { return form_->findChild<QAction*>(name); }
  QToolButton* button(const char* key) const { return form_->findChild<QToolButton*>(key); }
  // The name must belong to an existing label, since the result of the search is used without a
  // check.
  QString label_text(const char* name) const { return form_->findChild<QLabel*>(name)->text(); }

  std::unique_ptr<Form1> form_;
  // A new folder for each test, so no model file saved by one test can be found by another.
  std::unique_ptr<QTemporaryDir> folder_;
  int unanswered_before_ = 0;
};

void Form1Test::init() {
  unanswered_before_ = gui_test::unanswered_modals();
  folder_ = std::make_unique<QTemporaryDir>();
  form_ = std::make_unique<Form1>();
  form_->show();
  // Many tests press menu shortcuts, and Qt matches those only while their window is active.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void Form1Test::cleanup() {
  // The window goes first, then the folder in which its model file may lie.
  form_.reset();
  folder_.reset();
  // Called before the first comparison and kept in a variable: a QCOMPARE that fails leaves
  // cleanup(), and the call would then be left out.
  const int left_waiting = gui_test::forget_waiting();
  QCOMPARE(gui_test::unanswered_modals(), unanswered_before_);
  QCOMPARE(left_waiting, 0);
}

void Form1Test::controls_have_their_places_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("place");
  // 15 twips are one pixel.
  QTest::newRow("Toolbar1") << "Toolbar1" << QRect(0, 0, 477, 24);
  // Places count from the corner of the parent widget, as geometry() does, not from the window or
  // the screen. The right edges can be checked by adding: Text1(1) ends at 8 + 457 = 465, and
  // Label3(0) above its corner at 320 + 145 = 465.
  QTest::newRow("Shape1(1)") << "Shape1(1)" << QRect(8, 27, 138, 18);
  QTest::newRow("Text1(0)") << "Text1(0)" << QRect(8, 48, 457, 18);
  QTest::newRow("Shape1(2)") << "Shape1(2)" << QRect(8, 68, 138, 18);
  QTest::newRow("Label4") << "Label4" << QRect(16, 30, 33, 17);
  QTest::newRow("Label1(0)") << "Label1(0)" << QRect(16, 72, 182, 17);
  QTest::newRow("Label1(1)") << "Label1(1)" << QRect(16, 192, 86, 17);
  QTest::newRow("Label2") << "Label2" << QRect(16, 384, 25, 17);
  QTest::newRow("Text1(1)") << "Text1(1)" << QRect(8, 88, 457, 89);
  QTest::newRow("Label3(0)") << "Label3(0)" << QRect(320, 184, 145, 17);
  QTest::newRow("Shape1(0)") << "Shape1(0)" << QRect(8, 188, 138, 18);
  QTest::newRow("Text1(2)") << "Text1(2)" << QRect(8, 208, 457, 161);
  QTest::newRow("Label3(1)") << "Label3(1)" << QRect(320, 384, 137, 17);
  // The area below the menu bar, which holds the toolbar and the controls.
  QTest::newRow("client") << "client" << QRect(0, -1, 477, 416);
}

void Form1Test::controls_have_their_places() {
  QFETCH(QString, name);
  QFETCH(QRect, place);
  auto* control = form_->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  // The height of the menu bar depends on style and font, so the data cannot hold it. The -1 of
  // the "client" row is replaced here; the other rows keep their y.
  if (name == "client") place.moveTop(form_->menuBar()->height());
  if (qobject_cast<QLabel*>(control) != nullptr && control->width() > place.width()) {
    // A caption wider in this font than the place allows is widened, never cut.
    QCOMPARE(control->width(), control->sizeHint().width());
    // Takes over the width just checked, so that the comparison below still tests x, y and height.
    // If the caption of Label2, given 25 pixels, needed 31, its width would have to equal the size
    // hint of 31 and the expected place would become 31 wide.
    place.setWidth(control->width());
  }
  QCOMPARE(control->geometry(), place);
}

void Form1Test::menus_have_their_items_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QKeySequence>("key");
  // The texts are compared character by character, with the ampersands that mark the access keys.
  // An empty QKeySequence demands that the item has no shortcut.
  QTest::newRow("m_new") << "m_new"
                         << "&New" << QKeySequence("Ctrl+N");
  QTest::newRow("m_open") << "m_open"
                          << "&Open" << QKeySequence("Ctrl+O");
  QTest::newRow("m_owsave") << "m_owsave"
                            << "&Save" << QKeySequence("Ctrl+S");
  QTest::newRow("m_save") << "m_save"
                          << "Save &As..." << QKeySequence("Ctrl+A");
  QTest::newRow("m_end") << "m_end"
                         << "E&xit" << QKeySequence("Ctrl+X");
  QTest::newRow("m_syuhou(0)") << "m_syuhou(0)"
                               << "Tableau Simplex method" << QKeySequence();
  QTest::newRow("m_syuhou(1)") << "m_syuhou(1)"
                               << "Two Phase Tableau Simplex method" << QKeySequence();
  QTest::newRow("m_syuhou(2)") << "m_syuhou(2)"
                               << "Revised Simplex method" << QKeySequence();
  QTest::newRow("m_syuhou(3)") << "m_syuhou(3)"
                               << "Two Phase Revised Simplex method" << QKeySequence();
  QTest::newRow("m_syuhou(4)") << "m_syuhou(4)"
                               << "Two ObjectRevised Simplex method" << QKeySequence();
  QTest::newRow("m_syuhou(5)") << "m_syuhou(5)"
                               << "Weighted Goal Attainment method" << QKeySequence();
  QTest::newRow("m_input") << "m_input"
                           << "&Input" << QKeySequence();
  QTest::newRow("m_run(0)") << "m_run(0)"
                            << "Display of Process and Solution" << QKeySequence();
  QTest::newRow("m_run(1)") << "m_run(1)"
                            << "Display of Solution" << QKeySequence();
  QTest::newRow("m_how") << "m_how"
                         << "&How to use ?" << QKeySequence();
  QTest::newRow("m_about") << "m_about"
                           << "&Update Info." << QKeySequence();
}

void Form1Test::menus_have_their_items() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QKeySequence, key);
  QAction* item = form_->findChild<QAction*>(name);
  QVERIFY(item != nullptr);
  QCOMPARE(item->text(), text);
  QCOMPARE(item->shortcut(), key);
  QStringList menus;
  // Collects the titles in the order of the bar, so a menu that is added, missing or moved fails
  // every row.
  for (QAction* menu : form_->menuBar()->actions()) menus << menu->text();
  QCOMPARE(menus, QStringList({"&File", "&Method", "&Input", "&Run", "&Help"}));
}

void Form1Test::toolbar_has_twenty_buttons() {
  auto* toolbar = form_->findChild<QToolBar*>("Toolbar1");
  const QList<QAction*> buttons = toolbar->actions();
  // Has to come before the loop, which reads buttons[0] to buttons[19] without a further check.
  QCOMPARE(buttons.size(), 20);
  // An empty key stands for a separator. Separators count as buttons, so button 13 is index 12,
  // "b_t6", and button 20 is index 19, "b_h". The list holds five separators and fifteen real
  // buttons.
  const QStringList keys = {"b_n",  "b_o",  "b_s",  "b_sa", "",     "b_I",  "",
                            "b_t1", "b_t2", "b_t3", "b_t4", "b_t5", "b_t6", "",
                            "b_r1", "b_r2", "",     "b_e",  "",     "b_h"};
  const QStringList tips = {"New",
                            "Open",
                            "Save",
                            "Save As",
                            "",
                            "Input",
                            "",
                            "Tableau Simplex method",
                            "Two Phase Tableau Simplex method",
                            "Revised Simplex method",
                            "Two Phase Revised Simplex method",
                            "Two Object Revised Simplex method",
                            "Weighted Goal Attainment method",
                            "",
                            "Run(Display of process and Solution",
                            "Run(Display of Solution)",
                            "",
                            "Exit",
                            "",
                            "How to use"};
  for (int i = 0; i < 20; ++i) {
    QAction* b = buttons[i];
    // Checked in both directions: a separator where a key is listed fails as much as a button
    // where none is. The tips of separators are not compared, as the loop goes on before it
    // reaches them.
    QCOMPARE(b->isSeparator(), keys[i].isEmpty());
    if (b->isSeparator()) continue;
    QCOMPARE(b->objectName(), keys[i]);
    QCOMPARE(b->toolTip(), tips[i]);
    QVERIFY2(!b->icon().pixmap(16, 16).isNull(), qPrintable(keys[i]));
  }
  // The image list holds sixteen icons; "lt" is the window's own.
  QVERIFY(!form_->windowIcon().pixmap(16, 16).isNull());
}

void Form1Test::method_check_mark_moves() {
  // A new window starts with method 0; the first data-free steps below build on that.
  QVERIFY(action("m_syuhou(0)")->isChecked());
  QCOMPARE(form_->chosen_method(), 0);
  action("m_syuhou(3)")->trigger();
  QCOMPARE(form_->chosen_method(), 3);
  QVERIFY(!action("m_syuhou(0)")->isChecked());
  // A checked item that is chosen again keeps its mark.
  action("m_syuhou(3)")->trigger();
  QVERIFY(action("m_syuhou(3)")->isChecked());
  // The sixth method button is left out, because it also emits castrel_requested;
  // button_13_chooses_method_5() covers it.
  const char* keys[5] = {"b_t1", "b_t2", "b_t3", "b_t4", "b_t5"};
  for (int i = 0; i < 5; ++i) {
    QTest::mouseClick(button(keys[i]), Qt::LeftButton);
    QCOMPARE(form_->chosen_method(), i);
    // Counts the check marks over all six items, each checked one adding 1. A sum of 1 shows that
    // the old mark went away when the new one came, and that method 5 is unmarked too.
    int marks = 0;
    for (int k = 0; k < 6; ++k)
      marks += action(qPrintable(QString("m_syuhou(%1)").arg(k)))->isChecked();
    QCOMPARE(marks, 1);
  }
}

void Form1Test::button_13_chooses_method_5() {
  // The spy records from its construction on, so it has to exist before the click.
  QSignalSpy castrel(form_.get(), &Form1::castrel_requested);
  QTest::mouseClick(button("b_t6"), Qt::LeftButton);
  QCOMPARE(form_->chosen_method(), 5);
  QVERIFY(action("m_syuhou(5)")->isChecked());
  QCOMPARE(castrel.count(), 1);
}

void Form1Test::runs_are_handed_on_data() {
  QTest::addColumn<QString>("source");
  // "1" goes with the display of process and solution, "0" with the solution alone; menu item and
  // toolbar button of the same kind must hand on the same value and differ only in the route.
  QTest::addColumn<QString>("display_switch");
  QTest::addColumn<RunRoute>("route");
  QTest::newRow("m_run(0)") << "m_run(0)"
                            << "1" << RunRoute::run_menu;
  QTest::newRow("m_run(1)") << "m_run(1)"
                            << "0" << RunRoute::run_menu;
  QTest::newRow("b_r1") << "b_r1"
                        << "1" << RunRoute::toolbar;
  QTest::newRow("b_r2") << "b_r2"
                        << "0" << RunRoute::toolbar;
}

void Form1Test::runs_are_handed_on() {
  QFETCH(QString, source);
  QFETCH(QString, display_switch);
  QFETCH(RunRoute, route);
  QSignalSpy runs(form_.get(), &Form1::run_requested);
  // The prefix tells the two kinds of source apart: "m_" names a menu action, the others are
  // toolbar buttons that are clicked.
  if (source.startsWith("m_")) {
    action(qPrintable(source))->trigger();
  } else {
    QTest::mouseClick(button(qPrintable(source)), Qt::LeftButton);
  }
  QCOMPARE(runs.count(), 1);
  // The first index is the emission, the second the argument, so this is the first argument of the
  // one signal just counted.
  QCOMPARE(runs[0][0].toString(), display_switch);
  QCOMPARE(runs[0][1].value<RunRoute>(), route);
}

void Form1Test::caption_follows_the_model() {
  const QString path = folder_->filePath("model.txt");
  QCOMPARE(form_->caption(), QString("Ordamex"));
  QCOMPARE(form_->windowTitle(), QString("Ordamex"));
  QVERIFY(!form_->modified());

  // Save As (Ctrl+A) names the file and takes the marker away.
  QTest::keyClicks(title_box(), "T");
  // The answer has to be set up before the key press, which brings up the dialog and is followed
  // at once by the checks.
  answer_file_dialog(path);
  QTest::keyClick(title_box(), Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());

  // The first change shows the marker once; further changes leave the caption alone.
  QTest::keyClicks(text_box(1), "max x");
  // The star stands inside the brackets, directly before the path.
  QCOMPARE(form_->caption(), "Ordamex [*" + path + "]");
  QVERIFY(form_->modified());
  QTest::keyClicks(text_box(2), "x<1;");
  QTest::keyClicks(title_box(), "2");
  QCOMPARE(form_->caption(), "Ordamex [*" + path + "]");

  // Save (Ctrl+S) writes to the same file without a dialog.
  QVERIFY(gui_test::activate(form_.get()));
  // Ctrl+S works through the window's shortcuts, hence the activation before it. No file answer is
  // prepared, since the path is known from Save As.
  QTest::keyClick(text_box(2), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());
  // The title is "T" plus the "2" typed later. Lines end in CR LF, and the constraints follow
  // "s.t." on the same line without a space, so "x<1;" becomes "s.t.x<1;".
  QCOMPARE(gui_test::read_bytes(path), QByteArray("T2\r\nmax x\r\ns.t.x<1;\r\nend\r\n"));

  // New (toolbar button 1) empties the boxes and forgets the file.
  QTest::mouseClick(button("b_n"), Qt::LeftButton);
  // Save has just cleared the modified state, so New asks nothing here and no message box answer
  // is needed.
  QCOMPARE(form_->caption(), QString("Ordamex"));
  QVERIFY(!form_->modified());
  QCOMPARE(form_->current_file(), QString());
  for (int i = 0; i < 3; ++i) QCOMPARE(form_->box_text(i), QString());

  // Open (Ctrl+O) names the file again, unmarked.
  QVERIFY(gui_test::activate(form_.get()));
  answer_file_dialog(path);
  QTest::keyClick(title_box(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());
}

void Form1Test::caption_shows_a_never_saved_model() {
  QTest::keyClicks(text_box(2), "x");
  // Without a file name the brackets hold the star alone, which is exactly Qt's placeholder "[*]".
  // Qt shows a doubled placeholder as one literal "[*]", while a single one would be taken out of
  // the title bar as long as the window is not flagged as modified. A caption with a path,
  // "[*path]", does not match the placeholder.
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
  // The title bar shows the caption as it is, not as Qt's modified placeholder.
  QCOMPARE(form_->windowTitle(), QString("Ordamex [*][*]"));
}

void Form1Test::error_counts_follow_every_change_data() {
  QTest::addColumn<QString>("objective");
  QTest::addColumn<QString>("constraints");
  QTest::addColumn<QString>("objective_label");
  QTest::addColumn<QString>("constraint_label");
  QTest::newRow("sound") << "max 3x1 + 2x2"
                         << "x1 + x2 <= 4;"
                         << "Err : 0"
                         << "Err : 0";
  QTest::newRow("product") << "max 3*x1"
                           << "x1 + x2 <= 4;"
                           << "Err : 1"
                           << "Err : 0";
  // Errors in both boxes at once, with different counts: labels that were swapped, or that showed
  // the sum of 5, would fail here.
  QTest::newRow("both") << "max (x1)"
                        << "x1 <= x2;\n< 5"
                        << "Err : 2"
                        << "Err : 3";
  // A missing relation counts against the constraints alone; the objective stays at 0.
  QTest::newRow("no relation") << "max x1"
                               << "x1 + x2 4"
                               << "Err : 0"
                               << "Err : 1";
  QTest::newRow("free variables") << "max x1 - x2"
                                  << "x1 + x2 <= 4;\nunrst x1 x2"
                                  << "Err : 0"
                                  << "Err : 0";
  // A line break within an expression is no error in either box.
  QTest::newRow("over two lines") << "max x1\n+ x2"
                                  << "x1 + x2\n<= 4;"
                                  << "Err : 0"
                                  << "Err : 0";
}

void Form1Test::error_counts_follow_every_change() {
  QFETCH(QString, objective);
  QFETCH(QString, constraints);
  QFETCH(QString, objective_label);
  QFETCH(QString, constraint_label);
  // Both labels are empty until the first change, so "Err : 0" is the result of a count and not a
  // starting text.
  QCOMPARE(label_text("Label3(0)"), QString());
  QCOMPARE(label_text("Label3(1)"), QString());
  // Line breaks are sent as Return keys between the lines, none before the first: "x1 <= x2;\n< 5"
  // gives two lines and one Return. Every key press is a change of its own, so the expected counts
  // must come out whatever the half-typed text counted.
  auto type = [](QPlainTextEdit* box, const QString& text) {
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(box, Qt::Key_Return);
      QTest::keyClicks(box, lines[i]);
    }
  };
  type(text_box(1), objective);
  type(text_box(2), constraints);
  QCOMPARE(label_text("Label3(0)"), objective_label);
  QCOMPARE(label_text("Label3(1)"), constraint_label);
  // The numbers kept by the window have to agree with its labels, not just the labels with the
  // data.
  QCOMPARE(QString("Err : %1").arg(form_->objective_errors()), objective_label);
  QCOMPARE(QString("Err : %1").arg(form_->constraint_errors()), constraint_label);
  // A change of the title recounts too, with the same result.
  QTest::keyClicks(title_box(), "T");
  QCOMPARE(label_text("Label3(1)"), constraint_label);
}

void Form1Test::menu_shortcuts_come_before_the_boxes() {
  // Ctrl+A is Save As even in a box, not "select all".
  text_box(1)->setFocus();
  QTest::keyClicks(text_box(1), "max x");
  QString title;
  // The empty path stands for a cancelled dialog; title receives the caption of the dialog that
  // came up.
  answer_file_dialog(QString(), &title);
  QTest::keyClick(text_box(1), Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(title, QString("Save As"));
  // Select all would have marked "max x", so an empty selection shows that the box did not act on
  // the key as well.
  QCOMPARE(text_box(1)->textCursor().selectedText(), QString());
  QCOMPARE(form_->box_text(1), QString("max x"));
  // Cancelling the dialog did nothing.
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
}

void Form1Test::exit_with_unsaved_changes_asks_first() {
  QTest::keyClicks(text_box(2), "x1 + x2 <= 4;");
  gui_test::SeenBox seen;
  // Cancel must keep both the window and the typed text. The second attempt below goes through the
  // toolbar with Discard, so the shortcut and the button are both covered.
  answer_message_box(QMessageBox::Cancel, &seen);
  QTest::keyClick(text_box(2), Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(seen.title, QString("Ordamex"));
  QVERIFY(form_->isVisible());
  QCOMPARE(form_->box_text(2), QString("x1 + x2 <= 4;"));

  answer_message_box(QMessageBox::Discard);
  QTest::mouseClick(button("b_e"), Qt::LeftButton);
  QVERIFY(!form_->isVisible());
}

void Form1Test::exit_saves_when_asked() {
  const QString path = folder_->filePath("kept.txt");
  QTest::keyClicks(title_box(), "Kept");
  // Two answers are prepared, as closing asks two things in turn: whether to save, then where,
  // because this model has no file yet.
  answer_message_box(QMessageBox::Save);
  answer_file_dialog(path);
  form_->close();
  QVERIFY(!form_->isVisible());
  // Empty boxes keep their places in the file: the objective leaves a blank line after the title,
  // and "s.t." stands alone before "end".
  QCOMPARE(gui_test::read_bytes(path), QByteArray("Kept\r\n\r\ns.t.\r\nend\r\n"));
}

void Form1Test::exit_without_changes_ends_at_once() {
  // No answer is prepared, because an unchanged window must not ask; cleanup() compares the count
  // of unanswered modal windows.
  action("m_end")->trigger();
  QVERIFY(!form_->isVisible());
}

void Form1Test::new_with_unsaved_changes_asks_first() {
  QTest::keyClicks(title_box(), "T");
  // Cancel has to leave the title and the modified state as they were, so the second request finds
  // changes to ask about again.
  answer_message_box(QMessageBox::Cancel);
  QTest::keyClick(title_box(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(form_->box_text(0), QString("T"));
  QVERIFY(form_->modified());

  answer_message_box(QMessageBox::Discard);
  action("m_new")->trigger();
  // After Discard the typed title is gone, and the caption loses its brackets because there is
  // neither a file nor a change.
  QCOMPARE(form_->box_text(0), QString());
  QCOMPARE(form_->caption(), QString("Ordamex"));
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
