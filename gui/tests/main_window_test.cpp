// The main window as a user meets it: controls and their layout, menus, toolbar, caption, error
// counts with their marks, a solver's model error in the editor, the graphical method, and Exit.

#include "main_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <optional>
#include <utility>

#include "gui_test_support.h"
#include "model_text.h"
#include "window_placement.h"

#ifdef ORDAMEX_PICTURE_WINDOW
#include "graphical_method.h"
#include "picture_window.h"
#endif

using gui_test::answer_file_dialog;
using gui_test::answer_message_box;

// The table of runs_are_handed_on carries these enums through QTest's data columns, which store
// values by metatype. The declarations have to come before addColumn and QFETCH are used with the
// two types.
Q_DECLARE_METATYPE(RunRoute)
Q_DECLARE_METATYPE(DisplaySwitch)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init before and cleanup after each test function, and again for each data row, so
  // a row begins with a newly built window and cannot lean on what an earlier row typed or chose.
  void init();
  void cleanup();

  // Qt Test finds a table by its name: it calls the slot with the suffix _data first, then runs
  // the test once per row. Renaming one of a pair without the other leaves QFETCH with no data to
  // read.
  void controls_have_their_places_data();
  void controls_have_their_places();
  void captions_are_centred_in_their_shapes();
  void boxes_follow_the_window_size();
  void menus_have_their_items_data();
  void menus_have_their_items();
  void menus_hold_their_items_in_order();
  void toolbar_has_its_buttons();
  void method_check_mark_moves();
  void method_buttons_follow_the_menu_both_ways();
  void button_13_chooses_method_5();
  void runs_are_handed_on_data();
  void runs_are_handed_on();
  void graphical_method_gets_the_model_data();
  void graphical_method_gets_the_model();
  void graphical_method_opens_the_picture_window();
  void picture_window_lies_whole_on_the_screen();
  void frames_are_moved_onto_the_screen_data();
  void frames_are_moved_onto_the_screen();
  void reordered_methods_draw_their_own_paths_data();
  void reordered_methods_draw_their_own_paths();

  void caption_follows_the_model();
  void caption_shows_a_never_saved_model();
  void error_counts_follow_every_change_data();
  void error_counts_follow_every_change();
  void check_marks_show_where_the_points_are_data();
  void check_marks_show_where_the_points_are();
  void model_error_marks_its_line_data();
  void model_error_marks_its_line();
  void menu_shortcuts_come_before_the_boxes();
  void exit_with_unsaved_changes_asks_first();
  void exit_saves_when_asked();
  void exit_without_changes_ends_at_once();
  void new_with_unsaved_changes_asks_first();

 private:
  // These helpers look the object up in the current window at the time of the call. What they
  // return belongs to that window, so a pointer must not be kept past cleanup.
  QLineEdit* title_box() const { return gui_test::title_box(form_.get()); }
  QPlainTextEdit* text_box(int index) const { return gui_test::text_box(form_.get(), index); }
  QAction* action(const char* name) const { return gui_test::action(form_.get(), name); }
  // The key is the object name of the toolbar action. The same key given to action() yields the
  // QAction; this yields the button widget, which is what a mouse click needs.
  QToolButton* button(const char* key) const { return gui_test::tool_button(form_.get(), key); }
  // The lookup result is dereferenced at once, so a mistyped label name crashes the test instead
  // of failing it.
  QString label_text(const char* name) const { return form_->findChild<QLabel*>(name)->text(); }

  // The window owns the boxes, actions and buttons the tests reach through raw pointers; resetting
  // it ends them too.
  std::unique_ptr<MainWindow> form_;
  // Holds the files a test saves. QTemporaryDir removes the directory with its contents when it is
  // destroyed.
  std::unique_ptr<QTemporaryDir> folder_;
  // The count of unanswered modals when the test began. cleanup hands it to modal_trouble, so the
  // test is judged against its own start and not against what earlier tests left behind.
  int unanswered_before_ = 0;
};

// A failed check in here makes Qt Test skip the test function itself, so the tests can take a
// shown, active window for granted.
void MainWindowTest::init() {
  // Read before the window is built, so that whatever construction brings up falls after the
  // snapshot.
  unanswered_before_ = gui_test::unanswered_modals();
  folder_ = std::make_unique<QTemporaryDir>();
  form_ = std::make_unique<MainWindow>();
  form_->show();
  // Shortcuts of a window work while it is active. Without this wait, the Ctrl keys sent by the
  // tests could arrive too early and reach no command.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Runs after a failed test as well. The check stands last because QVERIFY2 returns from the
// function on failure, and by then the window and the folder have been released.
void MainWindowTest::cleanup() {
  form_.reset();
  folder_.reset();
  // Asked for after the window is gone, so that trouble raised while it is destroyed counts as
  // well.
  const QString trouble = gui_test::modal_trouble(unanswered_before_);
  QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

void MainWindowTest::controls_have_their_places_data() {
  QTest::addColumn<QString>("name");
  // The geometry relative to the control's parent, as x, y, width and height in pixels.
  QTest::addColumn<QRect>("place");
  // 15 twips are one pixel.
  QTest::newRow("Toolbar1") << "Toolbar1" << QRect(0, 0, 477, 24);
  QTest::newRow("Shape1(1)") << "Shape1(1)" << QRect(8, 27, 138, 18);
  QTest::newRow("Text1(0)") << "Text1(0)" << QRect(8, 48, 457, 18);
  QTest::newRow("Shape1(2)") << "Shape1(2)" << QRect(8, 68, 138, 18);
  QTest::newRow("Label2") << "Label2" << QRect(16, 384, 25, 17);
  QTest::newRow("Text1(1)") << "Text1(1)" << QRect(8, 88, 457, 89);
  QTest::newRow("Label3(0)") << "Label3(0)" << QRect(320, 184, 145, 17);
  QTest::newRow("Shape1(0)") << "Shape1(0)" << QRect(8, 188, 138, 18);
  QTest::newRow("Text1(2)") << "Text1(2)" << QRect(8, 208, 457, 161);
  QTest::newRow("Label3(1)") << "Label3(1)" << QRect(320, 384, 137, 17);
  // The area below the menu bar, which holds the toolbar and the controls.
  QTest::newRow("client") << "client" << QRect(0, -1, 477, 416);
}

void MainWindowTest::controls_have_their_places() {
  QFETCH(QString, name);
  QFETCH(QRect, place);
  auto* control = form_->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  // The height of the menu bar depends on style and font, so the table's -1 is a placeholder that
  // is replaced here. moveTop shifts the whole rectangle; setTop would change its height and break
  // the comparison.
  if (name == "client") place.moveTop(form_->menuBar()->height());
  // The allowance covers width alone: position and height must still match exactly, and a control
  // narrower than its place still fails. Text boxes and the toolbar get no allowance.
  if ((qobject_cast<QLabel*>(control) != nullptr || name.startsWith("Shape1")) &&
      control->width() > place.width()) {
    // A label or a shape wider in this font than the place allows is widened, never cut.
    place.setWidth(control->width());
  }
  QCOMPARE(control->geometry(), place);
  // The laid-out size is where the window starts.
  QCOMPARE(form_->centralWidget()->size(), QSize(477, 416));
}

// The caption is a label laid over a shape. Equal geometry together with centred alignment in both
// directions puts the text in the middle of the shape.
void MainWindowTest::captions_are_centred_in_their_shapes() {
  // The indexes do not run in parallel: Label1(0) belongs to Shape1(2) and Label1(1) to Shape1(0).
  const char* pairs[3][2] = {
      {"Label4", "Shape1(1)"}, {"Label1(0)", "Shape1(2)"}, {"Label1(1)", "Shape1(0)"}};
  for (const auto& [label_name, shape_name] : pairs) {
    auto* label = form_->findChild<QLabel*>(label_name);
    auto* shape = form_->findChild<QWidget*>(shape_name);
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QVERIFY(label->alignment() & Qt::AlignVCenter);
    QCOMPARE(label->geometry(), shape->geometry());
    // The whole caption fits.
    QVERIFY2(label->sizeHint().width() <= label->width(), label_name);
  }
}

void MainWindowTest::boxes_follow_the_window_size() {
  // Reads the geometry at the moment of the call. The rectangles copied below are therefore the
  // state before resizing, and later calls give the state after it.
  auto place = [&](const char* name) { return form_->findChild<QWidget*>(name)->geometry(); };
  const QRect title = place("Text1(0)");
  const QRect objective = place("Text1(1)");
  const QRect constraints = place("Text1(2)");
  const QRect counts[2] = {place("Label3(0)"), place("Label3(1)")};
  const QRect end = place("Label2");
  // Not smaller than the laid-out size.
  QVERIFY(form_->minimumSizeHint().width() >= 477 || form_->minimumWidth() >= 477 ||
          form_->centralWidget()->minimumWidth() == 477);
  // The menu bar keeps its height, so the central widget gains the full amount: 477 + 200 = 677
  // and 416 + 150 = 566. The new size arrives through events, hence the polling compare after it.
  form_->resize(form_->width() + 200, form_->height() + 150);
  QTRY_COMPARE_WITH_TIMEOUT(form_->centralWidget()->size(), QSize(677, 566), 10000);
  // The boxes widen with the window; the two text boxes share the height between them.
  QCOMPARE(place("Text1(0)"), title.adjusted(0, 0, 200, 0));
  QCOMPARE(place("Text1(1)").width(), objective.width() + 200);
  QCOMPARE(place("Text1(2)").width(), constraints.width() + 200);
  // How the height is divided is left open: both boxes must grow, the constraints box more, and
  // the two gains must add up to exactly 150, so rounding may not lose a pixel. Gains of 53 and 97
  // would pass, 75 and 75 would not.
  const int objective_grows = place("Text1(1)").height() - objective.height();
  const int constraints_grows = place("Text1(2)").height() - constraints.height();
  QVERIFY(objective_grows > 0 && constraints_grows > objective_grows);
  QCOMPARE(objective_grows + constraints_grows, 150);
  // The constraints box lies under the objective box, so it is pushed down by what that box
  // gained.
  QCOMPARE(place("Text1(2)").top(), constraints.top() + objective_grows);
  // The counts keep to the right edge under their boxes, "End" to the bottom.
  QCOMPARE(place("Label3(0)").topLeft(), counts[0].topLeft() + QPoint(200, objective_grows));
  // This count lies below both boxes and moves down by the whole 150, while Label3(0) between the
  // boxes moves by the objective's gain alone.
  QCOMPARE(place("Label3(1)").topLeft(), counts[1].topLeft() + QPoint(200, 150));
  QCOMPARE(place("Label2").topLeft(), end.topLeft() + QPoint(0, 150));
  QCOMPARE(place("Toolbar1").width(), 677);
  // Smaller than the laid-out size it does not go.
  form_->resize(300, 200);
  // A request below the minimum is raised to it, so the wait is for a bound and not for the
  // requested 300. The exact size may vary with the window system.
  QTRY_VERIFY_WITH_TIMEOUT(form_->centralWidget()->width() >= 477, 10000);
  QVERIFY(form_->centralWidget()->height() >= 416);
}

void MainWindowTest::menus_have_their_items_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  // An empty QKeySequence demands that the item has no shortcut, so adding one to such an item
  // fails its row.
  QTest::addColumn<QKeySequence>("key");
  QTest::newRow("m_new") << "m_new"
                         << "&New" << QKeySequence("Ctrl+N");
  QTest::newRow("m_open") << "m_open"
                          << "&Open" << QKeySequence("Ctrl+O");
  QTest::newRow("m_owsave") << "m_owsave"
                            << "&Save" << QKeySequence("Ctrl+S");
  QTest::newRow("m_save") << "m_save"
                          << "Save &As..." << QKeySequence("Ctrl+A");
  QTest::newRow("m_import") << "m_import"
                            << "&Import..." << QKeySequence();
  QTest::newRow("m_export") << "m_export"
                            << "&Export..." << QKeySequence();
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
  QTest::newRow("m_range") << "m_range"
                           << "Sensitivity &Report" << QKeySequence();
  QTest::newRow("m_graph") << "m_graph"
                           << "&Graphical Method" << QKeySequence("Ctrl+G");
  QTest::newRow("m_how") << "m_how"
                         << "&How to use ?" << QKeySequence();
  QTest::newRow("m_about") << "m_about"
                           << "&Update Info." << QKeySequence();
}

void MainWindowTest::menus_have_their_items() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QKeySequence, key);
  QAction* item = form_->findChild<QAction*>(name);
  QVERIFY(item != nullptr);
  // The text is compared with its "&" mnemonics, so moving the underlined letter fails the row
  // too.
  QCOMPARE(item->text(), text);
  QCOMPARE(item->shortcut(), key);
  // The captions of the menu bar in their order. They do not depend on the row, so the same
  // comparison is repeated for each item.
  QStringList menus;
  for (QAction* menu : form_->menuBar()->actions()) menus << menu->text();
  QCOMPARE(menus, QStringList({"&File", "&Method", "&Input", "&Run", "&Help"}));
}

void MainWindowTest::menus_hold_their_items_in_order() {
  // The items of File and Run by name; "" for a separator.
  auto names = [this](const char* menu) {
    QStringList items;
    for (QAction* item : form_->findChild<QMenu*>(menu)->actions()) {
      items << (item->isSeparator() ? QString() : item->objectName());
    }
    return items;
  };
  QCOMPARE(names("m_file"), QStringList({"m_new", "m_open", "m_owsave", "m_save", "", "m_import",
                                         "m_export", "", "m_end"}));
  // Separators lose their name in the list above, so the named one is checked by position.
  // Counting from 0, the first separator is entry 4 and this one entry 7, just before m_end.
  QCOMPARE(form_->findChild<QAction*>("sepa"), form_->findChild<QMenu*>("m_file")->actions()[7]);
  QCOMPARE(names("run"), QStringList({"m_run(0)", "m_run(1)", "", "m_range", "m_graph"}));
}

void MainWindowTest::toolbar_has_its_buttons() {
  auto* toolbar = form_->findChild<QToolBar*>("Toolbar1");
  const QList<QAction*> buttons = toolbar->actions();
  // The twenty standard buttons, then the graphical method's, set apart.
  QCOMPARE(buttons.size(), 22);
  // The object names in toolbar order, with "" for a separator. The tips below run parallel to it,
  // so a new button needs an entry at the same index in both lists and a new total above.
  const QStringList keys = {"b_n",  "b_o",  "b_s",  "b_sa", "",     "b_I", "",     "b_t1",
                            "b_t2", "b_t3", "b_t4", "b_t5", "b_t6", "",    "b_r1", "b_r2",
                            "",     "b_e",  "",     "b_h",  "",     "b_g"};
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
                            "Run(Display of process and Solution)",
                            "Run(Display of Solution)",
                            "",
                            "Exit",
                            "",
                            "How to use",
                            "",
                            "Graphical Method"};
  for (int i = 0; i < buttons.size(); ++i) {
    QAction* b = buttons[i];
    QCOMPARE(b->isSeparator(), keys[i].isEmpty());
    // A separator has no key, tip or icon to compare.
    if (b->isSeparator()) continue;
    QCOMPARE(b->objectName(), keys[i]);
    QCOMPARE(b->toolTip(), tips[i]);
    // QIcon gives a null pixmap when it has no image, so this catches a button whose picture
    // failed to load.
    QVERIFY2(!b->icon().pixmap(16, 16).isNull(), qPrintable(keys[i]));
  }
  // The image list holds sixteen icons; "lt" is the window's own.
  QVERIFY(!form_->windowIcon().pixmap(16, 16).isNull());
}

void MainWindowTest::method_check_mark_moves() {
  // A new window starts with the first method marked and chosen.
  QVERIFY(action("m_syuhou(0)")->isChecked());
  QCOMPARE(form_->chosen_method(), SolutionMethod::kTableauBigM);
  action("m_syuhou(3)")->trigger();
  QCOMPARE(form_->chosen_method(), SolutionMethod::kRevisedTwoPhase);
  QVERIFY(!action("m_syuhou(0)")->isChecked());
  // A checked item that is chosen again keeps its mark.
  action("m_syuhou(3)")->trigger();
  QVERIFY(action("m_syuhou(3)")->isChecked());
  // The sixth button is left out here because a click on it also asks for a program start, which
  // button_13_chooses_method_5 covers.
  const std::pair<const char*, SolutionMethod> buttons[5] = {
      {"b_t1", SolutionMethod::kTableauBigM},
      {"b_t2", SolutionMethod::kTableauTwoPhase},
      {"b_t3", SolutionMethod::kRevisedBigM},
      {"b_t4", SolutionMethod::kRevisedTwoPhase},
      {"b_t5", SolutionMethod::kBicriteria}};
  for (const auto& [key, method] : buttons) {
    QTest::mouseClick(button(key), Qt::LeftButton);
    QCOMPARE(form_->chosen_method(), method);
    // Adding up the checked states shows that the choice is exclusive: a mark left behind on the
    // previous item would make the sum 2.
    int marks = 0;
    for (int k = 0; k < 6; ++k)
      marks += action(qPrintable(QString("m_syuhou(%1)").arg(k)))->isChecked();
    QCOMPARE(marks, 1);
  }
}

void MainWindowTest::method_buttons_follow_the_menu_both_ways() {
  const char* keys[6] = {"b_t1", "b_t2", "b_t3", "b_t4", "b_t5", "b_t6"};
  // A button that is not checkable could not stay pressed to show the chosen method.
  for (const char* key : keys) QVERIFY2(action(key)->isCheckable(), key);
  // Returns the indexes of the pressed buttons as a list, so that no button, a wrong one and two
  // at once all show up as a difference.
  auto checked_buttons = [&] {
    QList<int> checked;
    for (int k = 0; k < 6; ++k) {
      if (button(keys[k])->isChecked()) checked << k;
    }
    return checked;
  };
  QCOMPARE(checked_buttons(), QList<int>{0});
  // The menu moves the buttons' mark, the buttons the menu's.
  action("m_syuhou(3)")->trigger();
  QCOMPARE(checked_buttons(), QList<int>{3});
  QTest::mouseClick(button("b_t2"), Qt::LeftButton);
  // The two sets are linked by index: button b_t2 stands for item m_syuhou(1).
  QVERIFY(action("m_syuhou(1)")->isChecked());
  QCOMPARE(checked_buttons(), QList<int>{1});
  // A click on the chosen button keeps it chosen.
  QTest::mouseClick(button("b_t2"), Qt::LeftButton);
  QCOMPARE(checked_buttons(), QList<int>{1});
  // A choice made from code has to move the pressed button just as the menu and the mouse do.
  form_->select_method(SolutionMethod::kBicriteria);
  QCOMPARE(checked_buttons(), QList<int>{4});
}

// Counting separators, b_t6 is the thirteenth entry of the toolbar, and it chooses the method with
// index 5, the sixth item of the menu.
void MainWindowTest::button_13_chooses_method_5() {
  // A spy records from its construction on, so it must exist before the click.
  QSignalSpy starts(form_.get(), &MainWindow::program_start_requested);
  QTest::mouseClick(button("b_t6"), Qt::LeftButton);
  QCOMPARE(form_->chosen_method(), SolutionMethod::kGoalAttainment);
  QVERIFY(action("m_syuhou(5)")->isChecked());
  // One click, one request: choosing the method and asking for the start must not lead to a second
  // signal.
  QCOMPARE(starts.count(), 1);
  QCOMPARE(starts[0][0].toString(), QString("Castrel"));
}

void MainWindowTest::runs_are_handed_on_data() {
  // The object name of a menu item or of a toolbar button; gui_test::trigger is given either.
  QTest::addColumn<QString>("source");
  QTest::addColumn<DisplaySwitch>("display");
  QTest::addColumn<RunRoute>("route");
  QTest::addColumn<bool>("report");  // the sensitivity report, whatever method is chosen
  // The menu items m_run(0) and m_run(1) have twins in b_r1 and b_r2. A pair asks for the same
  // display and differs in the route, which tells the receiver where the run came from.
  QTest::newRow("m_run(0)") << "m_run(0)" << DisplaySwitch::kSteps << RunRoute::kRunMenu << false;
  QTest::newRow("m_run(1)") << "m_run(1)" << DisplaySwitch::kSolution << RunRoute::kRunMenu
                            << false;
  // The one row with the report: it goes the way of the Run menu and shows the solution without
  // the steps.
  QTest::newRow("m_range") << "m_range" << DisplaySwitch::kSolution << RunRoute::kRunMenu << true;
  QTest::newRow("b_r1") << "b_r1" << DisplaySwitch::kSteps << RunRoute::kToolbar << false;
  QTest::newRow("b_r2") << "b_r2" << DisplaySwitch::kSolution << RunRoute::kToolbar << false;
}

void MainWindowTest::runs_are_handed_on() {
  QFETCH(QString, source);
  QFETCH(DisplaySwitch, display);
  QFETCH(RunRoute, route);
  QFETCH(bool, report);
  // The spy keeps signal arguments as QVariant, so the type is registered before the spy is built.
  qRegisterMetaType<RunRequest>();
  form_->set_box_text(0, "T");
  // Each box holds one countable error on purpose: the "*" here, and the missing relation in "x1
  // 4" below. The run has to be handed on all the same, with the two counts in the request.
  form_->set_box_text(1, "max 3*x1");
  form_->set_box_text(2, "x1 < 4;\r\nx1 4");
  // Chosen away from the starting method, so that a request that ignored the choice would be
  // noticed.
  form_->select_method(SolutionMethod::kRevisedBigM);
  QSignalSpy runs(form_.get(), &MainWindow::run_requested);
  gui_test::trigger(form_.get(), source);
  QCOMPARE(runs.count(), 1);
  // The run takes everything it needs in one value.
  const auto request = runs[0][0].value<RunRequest>();
  QCOMPARE(request.display, display);
  QCOMPARE(request.route, route);
  QCOMPARE(request.method, SolutionMethod::kRevisedBigM);
  // A comparison of pointers: the report row must refer to kSensitivityReport itself, and the
  // other rows must leave the field null so that the chosen method counts.
  QCOMPARE(request.own_method, report ? &kSensitivityReport : nullptr);
  // method_of settles which of the two applies. With the report it gives rangemex although
  // kRevisedBigM is chosen; without it, the chosen method's own program.
  QCOMPARE(QString(method_of(request).menu_program), QString(report ? "rangemex" : "revmex"));
  QCOMPARE(request.title, QString("T"));
  QCOMPARE(request.objective, QString("max 3*x1"));
  QCOMPARE(request.constraints, QString("x1 < 4;\r\nx1 4"));
  QCOMPARE(request.objective_errors, 1);
  QCOMPARE(request.constraint_errors, 1);
  // The request carries the window's current file. No file has been opened or saved in this test.
  QCOMPARE(request.model_file, form_->current_file());
}

void MainWindowTest::graphical_method_gets_the_model_data() {
  QTest::addColumn<QString>("source");
  QTest::newRow("Run menu") << "m_graph";
  QTest::newRow("toolbar button") << "b_g";
  QTest::newRow("Ctrl+G in a box") << "Ctrl+G";
}

void MainWindowTest::graphical_method_gets_the_model() {
  QFETCH(QString, source);
  // One record per call of the handler. The places are asked for inside the call and kept as text,
  // so the checks below need neither the handler nor its function again.
  struct Call {
    QWidget* parent = nullptr;
    std::string model;
    std::optional<SolutionMethod> method;
    QStringList places;  // where lines 1 to 5 of the model file were typed
  };
  QList<Call> calls;
  // Puts a recorder in the place of the real graphical method, so this test runs whether or not
  // the picture window is built.
  form_->set_graphical_method([&calls](QWidget* parent, const std::string& model,
                                       SolutionMethod method, std::function<QString(int)> where) {
    Call call{parent, model, method, {}};
    // Lines of the model file are counted from 1.
    for (int line = 1; line <= 5; ++line) call.places << where(line);
    calls << call;
  });
  form_->set_box_text(0, "Two");
  form_->set_box_text(1, "max 3x1\r\n + 2x2");
  form_->set_box_text(2, "x1 + x2 < 4;");
  form_->select_method(SolutionMethod::kRevisedTwoPhase);
  // The shortcut row sends the key to a box that has the focus, where a plain text edit could take
  // it for itself; the other rows name a command.
  if (source.startsWith("Ctrl")) {
    text_box(2)->setFocus();
    QTest::keyClick(text_box(2), Qt::Key_G, Qt::ControlModifier);
  } else {
    gui_test::trigger(form_.get(), source);
  }
  QCOMPARE(calls.size(), 1);
  QCOMPARE(calls[0].parent, form_.get());
  // The model file a run would hand to a solver, the chosen method, the boxes' places.
  QCOMPARE(calls[0].model, compose_model_file({"Two", "max 3x1\r\n + 2x2", "x1 + x2 < 4;"}));
  QVERIFY(calls[0].method == SolutionMethod::kRevisedTwoPhase);
  QCOMPARE(calls[0].places, QStringList({"title, line 1", "objective function(s), line 1",
                                         "objective function(s), line 2", "constraints, line 1",
                                         "constraints, after line 1"}));
  // The key went to the command, not into the box.
  QCOMPARE(form_->box_text(2), QString("x1 + x2 < 4;"));
}

void MainWindowTest::graphical_method_opens_the_picture_window() {
#ifndef ORDAMEX_PICTURE_WINDOW
  QSKIP("the picture window is not built");
#else
  // A model the reader refuses names the box and line where it was typed, and opens nothing.
  form_->set_box_text(0, "T");
  form_->set_box_text(1, "max 3x1 + 2x2");
  // The second constraint has no relation between "3x2" and "6", which is what the reader refuses.
  form_->set_box_text(2, "x1 + x2 < 4;\r\nx1 + 3x2 6;");
  gui_test::SeenBox seen;
  // The answer must be arranged first: the message box is modal, and trigger() does not return
  // until it has been closed.
  answer_message_box(QMessageBox::Ok, &seen);
  action("m_graph")->trigger();
  // Text and informative text are joined, so it does not matter in which of the two the place is
  // named.
  const QString shown = seen.text + "\n" + seen.informative;
  QVERIFY2(shown.contains("constraints, line 2"), qPrintable(shown));
  // Counts the visible top-level windows of the class among the main window's children, at any
  // depth. The class is compared by its meta-object name. A picture that was closed or hidden does
  // not count.
  auto pictures = [this] {
    int open = 0;
    for (QWidget* window : form_->findChildren<QWidget*>()) {
      open += window->isWindow() && window->isVisible() &&
              QString(window->metaObject()->className()) == "PictureWindow";
    }
    return open;
  };
  QCOMPARE(pictures(), 0);

  // The same model with its relation put in: this time a picture has to open.
  form_->set_box_text(2, "x1 + x2 < 4;\r\nx1 + 3x2 < 6;");
  action("m_graph")->trigger();
  QTRY_COMPARE(pictures(), 1);
  // Again, after an edit: the open window shows the edited model, no second one opens.
  form_->set_box_text(0, "Edited");
  action("m_graph")->trigger();
  // One window could also mean that the edit was ignored, so the title is examined next.
  QCOMPARE(pictures(), 1);
  bool refreshed = false;
  for (QWidget* window : form_->findChildren<QWidget*>()) {
    refreshed = refreshed || (window->isVisible() && window->windowTitle().endsWith("- Edited"));
  }
  QVERIFY(refreshed);
#endif
}

void MainWindowTest::picture_window_lies_whole_on_the_screen() {
#ifndef ORDAMEX_PICTURE_WINDOW
  QSKIP("the picture window is not built");
#else
  form_->show();
  // The available geometry leaves out what the desktop reserves, such as a task bar, so the
  // picture must not lie under that either.
  const QRect screen = form_->screen()->availableGeometry();
  // The main window near the bottom right corner, partly off the screen.
  form_->move(screen.bottomRight() - QPoint(150, 120));
  // The window system may carry out the move later, and the picture must be opened from the final
  // position. On a screen of 1000 by 700 at the origin, bottomRight is (999, 699) and the window
  // lands at (849, 579).
  QTRY_COMPARE(form_->pos(), screen.bottomRight() - QPoint(150, 120));
  form_->set_box_text(0, "T");
  form_->set_box_text(1, "max 3x1 + 2x2");
  form_->set_box_text(2, "x1 + x2 < 4;\r\nx1 + 3x2 < 6;");
  action("m_graph")->trigger();
  // Set by the search below and used after it; null means that no picture has been seen yet.
  QWidget* picture = nullptr;
  // The lambda is called on the spot, and the macro evaluates the whole expression again at each
  // poll, so the search is repeated until a picture window is visible or the time runs out.
  QTRY_VERIFY([&] {
    for (QWidget* window : form_->findChildren<QWidget*>()) {
      if (window->isWindow() && window->isVisible() &&
          QString(window->metaObject()->className()) == "PictureWindow") {
        picture = window;
      }
    }
    return picture != nullptr;
  }());
  // The frame includes the title bar and borders, which geometry() leaves out. A title bar beyond
  // the edge would otherwise go unnoticed.
  const QRect frame = picture->frameGeometry();
  QVERIFY2(screen.contains(frame), qPrintable(QString("%1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
  picture->close();
#endif
}

void MainWindowTest::frames_are_moved_onto_the_screen_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QRect>("within");
  // A frame that fits already must come back unchanged.
  QTest::newRow("on the screen already") << QRect(10, 10, 300, 200) << QRect(10, 10, 300, 200);
  // 900 + 300 = 1200 passes the right edge at 1000, so x becomes 1000 - 300 = 700; 700 + 200 = 900
  // passes the bottom at 700, so y becomes 700 - 200 = 500. The size stays.
  QTest::newRow("past the right and bottom edges")
      << QRect(900, 700, 300, 200) << QRect(700, 500, 300, 200);
  QTest::newRow("past the left and top edges")
      << QRect(-50, -20, 300, 200) << QRect(0, 0, 300, 200);
  // Moving cannot help here, so the frame is cut to the screen's size and put at its corner.
  QTest::newRow("larger than the screen") << QRect(100, 100, 1200, 900) << QRect(0, 0, 1000, 700);
}

void MainWindowTest::frames_are_moved_onto_the_screen() {
  QFETCH(QRect, frame);
  QFETCH(QRect, within);
  // The screen is a fixed rectangle of 1000 by 700, so the result does not depend on the display
  // the test runs on.
  QCOMPARE(frame_within(frame, QRect(0, 0, 1000, 700)), within);
}

void MainWindowTest::reordered_methods_draw_their_own_paths_data() {
  // Entry k names the row of kMethods that goes to place k of the menu.
  QTest::addColumn<QList<int>>("order");  // the rows of kMethods, in the order of the menu
  QTest::newRow("reversed") << QList<int>{5, 4, 3, 2, 1, 0};
  QTest::newRow("shuffled") << QList<int>{3, 5, 0, 4, 2, 1};
}

void MainWindowTest::reordered_methods_draw_their_own_paths() {
#ifndef ORDAMEX_PICTURE_WINDOW
  QSKIP("the picture window is not built");
#else
  QFETCH(QList<int>, order);
  MethodTable methods = kMethods;
  // With the reversed order, place 0 gets row 5 and place 5 gets row 0. A path picked by menu
  // position instead of by the method's own row then shows up as the wrong engine or phase.
  for (int k = 0; k < order.size(); ++k) methods[k] = kMethods[order[k]];
  // How each program solves: its engine and its start.
  struct ProgramPath {
    const char* program;
    bool tableau;
    bool two_phase;
  };
  // A program that is missing from this table is expected to draw no path; the loop below relies
  // on that.
  const ProgramPath kProgramPaths[] = {{"tabmex", true, false},
                                       {"tabmex2", true, true},
                                       {"revmex", false, false},
                                       {"revmex2", false, true}};

  // A window of its own, because the one from init was built without the reordered table. It is
  // declared before the picture and the handler, and the picture is destroyed before it.
  MainWindow window(methods);
  std::unique_ptr<PictureWindow> picture;
  window.set_graphical_method([&picture](QWidget*, const std::string& model, SolutionMethod method,
                                         std::function<QString(int)> where) {
    QString message;
    // The result is created without a parent, so the smart pointer is its owner, and the reset
    // also releases the picture of the previous method. A refused model would leave a null
    // pointer, which the check after the trigger catches.
    picture.reset(make_graphical_method(nullptr, model, method, where, message));
  });
  // The origin breaks the ">" rows: Big-M starts with artificials, two phases with phase 1.
  window.set_box_text(0, "Diet");
  window.set_box_text(1, "min 2x1 + 3x2");
  window.set_box_text(2, "x1 + x2 > 4;\r\nx1 + 3x2 > 6;\r\nx1 < 5;");
  for (int k = 0; k < static_cast<int>(methods.size()); ++k) {
    const Method& row = methods[k];
    QAction* item = gui_test::action(&window, qPrintable(QString("m_syuhou(%1)").arg(k)));
    // Confirms that the menu was built from the reordered table, without which the rest would
    // prove nothing.
    QCOMPARE(item->text(), QString(row.menu_caption));
    item->trigger();
    gui_test::trigger(&window, "m_graph");
    QVERIFY(picture != nullptr);
    // Stays null for a method outside the four listed programs.
    const ProgramPath* expected = nullptr;
    for (const ProgramPath& path : kProgramPaths) {
      if (QString(path.program) == row.menu_program) expected = &path;
    }
    const SimplexPath& path = picture->decision_scene()->path();
    if (expected == nullptr) {
      // duomex and goalmex draw no path.
      QVERIFY2(path.steps.empty(), row.menu_program);
      // The picture still opens for these methods, and its notes say why no path is drawn.
      QVERIFY2(picture->notes().contains("drawn for the four simplex methods only"),
               qPrintable(picture->notes()));
      continue;
    }
    QVERIFY2(!path.steps.empty(), row.menu_program);
    // The path names its method, and the name must match the caption of the item that was chosen.
    QCOMPARE(QString(method_name(path.method)), QString(row.menu_caption));
    // The caption of a step's table begins with the engine that made it, which tells a tableau
    // path from a revised one even when both visit the same points.
    const QString engine = expected->tableau ? "tableau, " : "basis inverse, ";
    for (const PathStep& step : path.steps) {
      QVERIFY2(QString::fromStdString(step.table.caption).startsWith(engine), row.menu_program);
      // Two truth values are compared: a step is marked kBigM exactly when the program does not
      // work in two phases.
      QVERIFY2((step.phase == SolvePhase::kBigM) == !expected->two_phase, row.menu_program);
    }
    if (expected->two_phase) {
      // Both phases must appear, in this order. A path that started in phase two would mean that
      // the infeasible origin had been overlooked.
      QCOMPARE(path.steps.front().phase, SolvePhase::kPhaseOne);
      QCOMPARE(path.steps.back().phase, SolvePhase::kPhaseTwo);
    }
    // The model has an optimum that the four simplex methods must reach: reading ">" as "at
    // least", x1 = 3 and x2 = 1 meet both ">" rows exactly and cost 2*3 + 3*1 = 9.
    QCOMPARE(path.outcome, SolveOutcome::kOptimal);
  }
#endif
}

void MainWindowTest::caption_follows_the_model() {
  const QString path = folder_->filePath("model.txt");
  QCOMPARE(form_->caption(), QString("Ordamex"));
  QCOMPARE(form_->windowTitle(), QString("Ordamex"));
  QVERIFY(!form_->modified());

  // Save As (Ctrl+A) names the file and takes the marker away.
  QTest::keyClicks(title_box(), "T");
  // Arranged before the key is sent, because the file dialog holds up the key click until it is
  // answered.
  answer_file_dialog(path);
  QTest::keyClick(title_box(), Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());

  // The first change shows the marker once; further changes leave the caption alone.
  QTest::keyClicks(text_box(1), "max x");
  QCOMPARE(form_->caption(), "Ordamex [*" + path + "]");
  QVERIFY(form_->modified());
  // Changes in the other two boxes: the caption must not gather a second marker.
  QTest::keyClicks(text_box(2), "x<1;");
  QTest::keyClicks(title_box(), "2");
  QCOMPARE(form_->caption(), "Ordamex [*" + path + "]");

  // Save (Ctrl+S) writes to the same file without a dialog.
  QVERIFY(gui_test::activate(form_.get()));
  QTest::keyClick(text_box(2), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());
  // The exact bytes: lines end in CR LF, "s.t." runs straight into the first constraint without a
  // break, and "end" closes the file.
  QCOMPARE(gui_test::read_bytes(path), QByteArray("T2\r\nmax x\r\ns.t.x<1;\r\nend\r\n"));

  // New (toolbar button 1) empties the boxes and forgets the file.
  QTest::mouseClick(button("b_n"), Qt::LeftButton);
  QCOMPARE(form_->caption(), QString("Ordamex"));
  QVERIFY(!form_->modified());
  // With the name kept, the next Save would write the new model over the old file.
  QCOMPARE(form_->current_file(), QString());
  for (int i = 0; i < 3; ++i) QCOMPARE(form_->box_text(i), QString());

  // Open (Ctrl+O) names the file again, unmarked.
  QVERIFY(gui_test::activate(form_.get()));
  answer_file_dialog(path);
  QTest::keyClick(title_box(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());
}

void MainWindowTest::caption_shows_a_never_saved_model() {
  QTest::keyClicks(text_box(2), "x");
  // Without a file there is no path to show, so the brackets hold the marker alone.
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
  // The title bar shows the caption as it is, not as Qt's modified placeholder.
  QCOMPARE(form_->windowTitle(), QString("Ordamex [*][*]"));
}

void MainWindowTest::error_counts_follow_every_change_data() {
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
  // The pair of brackets in the objective counts as two errors, one for each bracket.
  QTest::newRow("both") << "max (x1)"
                        << "x1 <= x2;\n< 5"
                        << "Err : 2"
                        << "Err : 3";
  // The missing relation counts once; the missing semicolon at the end adds nothing.
  QTest::newRow("no relation") << "max x1"
                               << "x1 + x2 4"
                               << "Err : 0"
                               << "Err : 1";
  // The "unrst" line lists variables and has no relation, yet it must not count as a faulty
  // constraint.
  QTest::newRow("free variables") << "max x1 - x2"
                                  << "x1 + x2 <= 4;\nunrst x1 x2"
                                  << "Err : 0"
                                  << "Err : 0";
  // A line break inside an expression does not end it, so neither half is counted as a statement
  // of its own.
  QTest::newRow("over two lines") << "max x1\n+ x2"
                                  << "x1 + x2\n<= 4;"
                                  << "Err : 0"
                                  << "Err : 0";
}

void MainWindowTest::error_counts_follow_every_change() {
  QFETCH(QString, objective);
  QFETCH(QString, constraints);
  QFETCH(QString, objective_label);
  QFETCH(QString, constraint_label);
  // Before the first change the labels are empty and do not yet say "Err : 0".
  QCOMPARE(label_text("Label3(0)"), QString());
  QCOMPARE(label_text("Label3(1)"), QString());
  // Types the text key by key, with Return between the lines, so the counts are worked out again
  // along the way. Passing errors of half-typed text must be gone at the end.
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
  // The accessors and the labels must tell the same number, since a run request carries the counts
  // and the user reads the labels.
  QCOMPARE(QString("Err : %1").arg(form_->objective_errors()), objective_label);
  QCOMPARE(QString("Err : %1").arg(form_->constraint_errors()), constraint_label);
  // A change of the title recounts too, with the same result.
  QTest::keyClicks(title_box(), "T");
  QCOMPARE(label_text("Label3(1)"), constraint_label);
}

void MainWindowTest::check_marks_show_where_the_points_are_data() {
  // 1 is the objective box and 2 the constraints box, as in text_box().
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("marked");  // the underlined pieces
  QTest::addColumn<QString>("tip");         // a part of the first piece's tool tip
  QTest::newRow("product") << 1 << "max 3*x1 + 2x2" << QStringList{"*"} << "coefficient";
  // Brackets are marked one by one, so one pair gives two pieces; the tip is compared for the
  // first.
  QTest::newRow("second row") << 1 << "max x1;\nmin (x2)" << QStringList{"(", ")"} << "brackets";
  QTest::newRow("right-hand name")
      << 2 << "x1 + x2 <= 4;\nx1 <= x2;" << QStringList{"x2"} << "right-hand side";
  // Something missing has no character of its own to underline, so the whole statement is marked,
  // and the sound first row stays plain.
  QTest::newRow("no relation") << 2 << "x1 <= 4;\nx1 + x2 4" << QStringList{"x1 + x2 4"}
                               << "needs a relation";
  QTest::newRow("sound") << 2 << "x1 + x2 <= 4;" << QStringList{} << "";
}

void MainWindowTest::check_marks_show_where_the_points_are() {
  QFETCH(int, box);
  QFETCH(QString, text);
  QFETCH(QStringList, marked);
  QFETCH(QString, tip);
  form_->set_box_text(box, text);
  QStringList underlined;
  int points = 0;
  // Reads what the editor really paints, in order, and not just the window's own list of marks,
  // which is added up below.
  for (const QTextEdit::ExtraSelection& piece : text_box(box)->extraSelections()) {
    QCOMPARE(piece.format.underlineStyle(), QTextCharFormat::WaveUnderline);
    underlined << piece.cursor.selectedText();
  }
  for (const CheckMark& mark : form_->check_marks(box)) points += mark.points;
  QCOMPARE(underlined, marked);
  // The marks carry the count, which stays as it is.
  QCOMPARE(points, box == 1 ? form_->objective_errors() : form_->constraint_errors());
  // The sound row ends here, since front() on an empty list is undefined.
  if (marked.isEmpty()) return;
  const CheckMark& first = form_->check_marks(box).front();
  // begin is an offset into the text of the box. In "max 3*x1 + 2x2" the "*" stands at offset 5,
  // and the tip belongs to that place.
  QVERIFY(form_->mark_tip(box, static_cast<int>(first.begin)).contains(tip));
  // The start of the text has no tip unless the first mark begins there, so a tip does not spread
  // over the whole box.
  QVERIFY(form_->mark_tip(box, 0).isEmpty() || first.begin == 0);
  // Mended, the marks go.
  form_->set_box_text(box, box == 1 ? "max 3x1" : "x1 <= 4;");
  // The replacement text is sound, and its new check must clear the old underlines.
  QVERIFY(text_box(box)->extraSelections().isEmpty());
}

void MainWindowTest::model_error_marks_its_line_data() {
  QTest::addColumn<int>("box");
  // Lines are counted from 1 within the box, not within the model file.
  QTest::addColumn<int>("line");
  QTest::newRow("title") << 0 << 1;
  QTest::newRow("objective, line 2") << 1 << 2;
  QTest::newRow("constraints, line 3") << 2 << 3;
}

void MainWindowTest::model_error_marks_its_line() {
  QFETCH(int, box);
  QFETCH(int, line);
  form_->set_box_text(0, "T");
  form_->set_box_text(1, "max 3x1\n+ 2x2 + 5");
  form_->set_box_text(2, "x1 < 4;\nx2 < 3;\nx1 + 5 < 6;");
  // Takes the place where the line was typed, as box and line, and the solver's message, which
  // becomes the tip.
  form_->mark_model_error(box, line, "a number without a variable name");
  // The title is a one-line edit without text blocks to highlight, so its error shows as a tool
  // tip on the whole box.
  if (box == 0) {
    QCOMPARE(title_box()->toolTip(), QString("a number without a variable name"));
  } else {
    QCOMPARE(form_->marked_error_line(box), line);
    // The cursor is moved to the faulty line. Blocks are numbered from 0, hence line - 1.
    QCOMPARE(text_box(box)->textCursor().blockNumber(), line - 1);
    const QList<QTextEdit::ExtraSelection> marks = text_box(box)->extraSelections();
    QVERIFY(!marks.isEmpty());
    // The solver's mark has to come first in the list, ahead of underlines the window's own check
    // may add.
    QCOMPARE(marks.front().cursor.blockNumber(), line - 1);
    // The full-width property colours the line to the edge of the box, which sets this mark apart
    // from the wavy underlines.
    QVERIFY(marks.front().format.property(QTextFormat::FullWidthSelection).toBool());
    const int in_line = text_box(box)->document()->findBlockByNumber(line - 1).position() + 1;
    QVERIFY(form_->mark_tip(box, in_line).contains("without a variable name"));
  }
  // The next change takes the mark away: the line may have moved.
  QTest::keyClicks(title_box(), "2");
  // 0 means that no line is marked. The change was made in the title, so a change in one box
  // clears the mark in another.
  QCOMPARE(form_->marked_error_line(box), 0);
  QVERIFY(title_box()->toolTip().isEmpty());
}

void MainWindowTest::menu_shortcuts_come_before_the_boxes() {
  // Ctrl+A is Save As even in a box, not "select all".
  text_box(1)->setFocus();
  QTest::keyClicks(text_box(1), "max x");
  QString title;
  // An empty path stands for cancelling the dialog. Its title is kept to prove which command the
  // key reached.
  answer_file_dialog(QString(), &title);
  QTest::keyClick(text_box(1), Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(title, QString("Save As"));
  // Nothing may be selected, otherwise the box would have handled the key as well.
  QCOMPARE(text_box(1)->textCursor().selectedText(), QString());
  QCOMPARE(form_->box_text(1), QString("max x"));
  // Cancelling the dialog did nothing.
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
}

void MainWindowTest::exit_with_unsaved_changes_asks_first() {
  QTest::keyClicks(text_box(2), "x1 + x2 <= 4;");
  gui_test::SeenBox seen;
  answer_message_box(QMessageBox::Cancel, &seen);
  // In a text box Ctrl+X would normally cut; here it has to reach Exit, and the text is compared
  // afterwards.
  QTest::keyClick(text_box(2), Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(seen.title, QString("Ordamex"));
  QVERIFY(form_->isVisible());
  QCOMPARE(form_->box_text(2), QString("x1 + x2 <= 4;"));

  // The second attempt goes through the toolbar button and gives up the changes, so the window
  // closes.
  answer_message_box(QMessageBox::Discard);
  QTest::mouseClick(button("b_e"), Qt::LeftButton);
  QVERIFY(!form_->isVisible());
}

void MainWindowTest::exit_saves_when_asked() {
  const QString path = folder_->filePath("kept.txt");
  QTest::keyClicks(title_box(), "Kept");
  // The two answers are used in turn: Save in the question, then a path in the file dialog, which
  // appears because the model has no file yet. Both are arranged before close(), which waits for
  // them.
  answer_message_box(QMessageBox::Save);
  answer_file_dialog(path);
  form_->close();
  QVERIFY(!form_->isVisible());
  // Empty boxes keep their place in the file: a blank line for the objective and nothing behind
  // "s.t.".
  QCOMPARE(gui_test::read_bytes(path), QByteArray("Kept\r\n\r\ns.t.\r\nend\r\n"));
}

void MainWindowTest::exit_without_changes_ends_at_once() {
  // No answer is arranged, because an unchanged model must end without a question.
  action("m_end")->trigger();
  QVERIFY(!form_->isVisible());
}

void MainWindowTest::new_with_unsaved_changes_asks_first() {
  QTest::keyClicks(title_box(), "T");
  // Cancel must leave both the text and the modified state as they were.
  answer_message_box(QMessageBox::Cancel);
  QTest::keyClick(title_box(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(form_->box_text(0), QString("T"));
  QVERIFY(form_->modified());

  // The same command from the menu, this time with the changes given up: the boxes are emptied and
  // the caption loses its marker.
  answer_message_box(QMessageBox::Discard);
  action("m_new")->trigger();
  QCOMPARE(form_->box_text(0), QString());
  QCOMPARE(form_->caption(), QString("Ordamex"));
}

// Supplies main() with a QApplication, which the widgets need. The class is defined in a source
// file, so its moc output is included at the end, after the definition.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
