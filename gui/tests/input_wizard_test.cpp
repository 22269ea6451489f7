// The input wizard, driven through the main window's Input command and the wizard's buttons.

#include "input_wizard.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "gui_test_support.h"
#include "main_window.h"

class InputWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pages_show_their_prompts_and_buttons();
  void cancel_leaves_the_editor_untouched_data();
  void cancel_leaves_the_editor_untouched();
  void previous_keeps_the_texts();
  void empty_page_is_refused();
  void finish_fills_the_editor();
  void finish_without_edits_changes_nothing();
  void closing_the_window_keeps_the_editor();
  void enter_in_a_box_presses_no_button();

 private:
  // Opens the wizard with toolbar button 6 and runs `steps` on it while it is open.
  void with_wizard(std::function<void(InputWizard*)> steps) {
    bool ran = false;
    gui_test::when_modal([&](QWidget* modal) {
      auto* wizard = qobject_cast<InputWizard*>(modal);
      QVERIFY(wizard != nullptr);
      ran = true;
      steps(wizard);
      if (wizard->isVisible()) wizard->close();
    });
    QTest::mouseClick(form_->findChild<QToolButton*>("b_I"), Qt::LeftButton);
    QVERIFY(ran);
  }
  static QPushButton* command(InputWizard* w, int index) {
    return w->findChild<QPushButton*>(QString("Command1(%1)").arg(index));
  }
  static void click(InputWizard* w, int index) {
    QTest::mouseClick(command(w, index), Qt::LeftButton);
  }
  static QWidget* box(InputWizard* w, int page) {
    return w->findChild<QWidget*>(QString("Text1(%1)").arg(page));
  }
  static void type(InputWizard* w, int page, const QString& text) {
    QTest::keyClicks(box(w, page), text);
  }
  static QString prompt(InputWizard* w) { return w->findChild<QLabel*>("Label1")->text(); }

  std::unique_ptr<MainWindow> form_;
  int unanswered_before_ = 0;
};

void InputWizardTest::init() {
  unanswered_before_ = gui_test::unanswered_modals();
  form_ = std::make_unique<MainWindow>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void InputWizardTest::cleanup() {
  form_.reset();
  const QString trouble = gui_test::modal_trouble(unanswered_before_);
  QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

void InputWizardTest::pages_show_their_prompts_and_buttons() {
  with_wizard([](InputWizard* w) {
    QCOMPARE(w->windowTitle(), QString("Input Data"));
    QCOMPARE(w->size(), QSize(304, 215));
    QCOMPARE(box(w, 0)->geometry(), QRect(8, 72, 289, 25));
    QCOMPARE(box(w, 1)->geometry(), QRect(8, 72, 289, 97));
    QCOMPARE(command(w, 2)->geometry(), QRect(224, 184, 73, 25));

    QCOMPARE(w->page(), 0);
    QCOMPARE(prompt(w), QString("Input the Title"));
    QVERIFY(box(w, 0)->isVisible() && !box(w, 1)->isVisible() && !box(w, 2)->isVisible());
    QVERIFY(!command(w, 1)->isVisible());
    QCOMPARE(command(w, 2)->text(), QString("Next"));

    type(w, 0, "T");
    click(w, 2);
    QCOMPARE(prompt(w), QString("Input the Objective Function"));
    QVERIFY(!box(w, 0)->isVisible() && box(w, 1)->isVisible());
    QVERIFY(command(w, 1)->isVisible());
    QCOMPARE(command(w, 2)->text(), QString("Next"));

    type(w, 1, "max x");
    click(w, 2);
    QCOMPARE(prompt(w), QString("Input Constraints"));
    QVERIFY(box(w, 2)->isVisible() && command(w, 1)->isVisible());
    QCOMPARE(command(w, 2)->text(), QString("Finish"));
  });
}

void InputWizardTest::cancel_leaves_the_editor_untouched_data() {
  QTest::addColumn<int>("page");
  QTest::newRow("page 0") << 0;
  QTest::newRow("page 1") << 1;
  QTest::newRow("page 2") << 2;
}

void InputWizardTest::cancel_leaves_the_editor_untouched() {
  QFETCH(int, page);
  with_wizard([page](InputWizard* w) {
    const char* texts[3] = {"T", "max x", "x<1;"};
    for (int p = 0; p < page; ++p) {
      type(w, p, texts[p]);
      click(w, 2);
    }
    type(w, page, texts[page]);
    click(w, 0);
    QVERIFY(!w->isVisible());
  });
  for (int i = 0; i < 3; ++i) QCOMPARE(form_->box_text(i), QString());
  QCOMPARE(form_->caption(), QString("Ordamex"));
  QVERIFY(!form_->modified());
}

void InputWizardTest::previous_keeps_the_texts() {
  with_wizard([](InputWizard* w) {
    type(w, 0, "My title");
    click(w, 2);
    type(w, 1, "max x");
    click(w, 1);
    QCOMPARE(w->page(), 0);
    QCOMPARE(w->page_text(0), QString("My title"));
    QVERIFY(!command(w, 1)->isVisible());
    click(w, 2);
    QCOMPARE(w->page_text(1), QString("max x"));
    click(w, 0);
  });
}

void InputWizardTest::empty_page_is_refused() {
  with_wizard([](InputWizard* w) {
    gui_test::SeenBox seen;
    gui_test::answer_message_box(QMessageBox::Ok, &seen);
    click(w, 2);  // an empty title
    QCOMPARE(seen.title, QString("Error"));
    QCOMPARE(seen.text, QString("Please intput the Data!!"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(w->page(), 0);

    type(w, 0, "  ");  // blanks count as filled
    click(w, 2);
    QCOMPARE(w->page(), 1);
    seen = {};
    gui_test::answer_message_box(QMessageBox::Ok, &seen);
    click(w, 2);  // an empty objective
    QCOMPARE(seen.text, QString("Please intput the Data!!"));
    QCOMPARE(w->page(), 1);
    QCOMPARE(prompt(w), QString("Input the Objective Function"));
    click(w, 0);
  });
}

void InputWizardTest::finish_fills_the_editor() {
  with_wizard([](InputWizard* w) {
    type(w, 0, "T");
    click(w, 2);
    type(w, 1, "max 3*x1");
    QTest::keyClick(box(w, 1), Qt::Key_Return);
    type(w, 1, "min x2");
    click(w, 2);
    type(w, 2, "x1 + x2 <= 4;");
    click(w, 2);
    QVERIFY(!w->isVisible());
  });
  QCOMPARE(form_->box_text(0), QString("T"));
  QCOMPARE(form_->box_text(1), QString("max 3*x1\r\nmin x2"));
  QCOMPARE(form_->box_text(2), QString("x1 + x2 <= 4;"));
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
  QVERIFY(form_->modified());
  QCOMPARE(form_->objective_errors(), 1);
  QCOMPARE(form_->constraint_errors(), 0);
}

void InputWizardTest::finish_without_edits_changes_nothing() {
  QTemporaryDir folder;
  const QString path = folder.filePath("model.txt");
  gui_test::write_bytes(path, "T\r\nmax x1\r\nmin x2\r\ns.t.\r\nx1 + x2 <= 4;\r\nend\r\n");
  form_->open_model_file(path);
  with_wizard([](InputWizard* w) {
    QCOMPARE(w->page_text(1), QString("max x1\r\nmin x2"));
    click(w, 2);
    click(w, 2);
    click(w, 2);
    QVERIFY(!w->isVisible());
  });
  QCOMPARE(form_->box_text(0), QString("T"));
  QCOMPARE(form_->box_text(1), QString("max x1\r\nmin x2"));
  QCOMPARE(form_->box_text(2), QString("\r\nx1 + x2 <= 4;"));
  // The same texts again are no change.
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());
}

void InputWizardTest::closing_the_window_keeps_the_editor() {
  form_->set_box_text(0, "T");
  form_->set_box_text(1, "max x");
  form_->set_box_text(2, "x<1;");
  with_wizard([](InputWizard* w) {
    type(w, 0, " changed");
    click(w, 2);
    QTest::keyClick(box(w, 1), Qt::Key_Escape);  // Esc closes like the window's close button
    QVERIFY(!w->isVisible());
  });
  QCOMPARE(form_->box_text(0), QString("T"));
  QCOMPARE(form_->box_text(1), QString("max x"));
}

void InputWizardTest::enter_in_a_box_presses_no_button() {
  with_wizard([](InputWizard* w) {
    type(w, 0, "T");
    QTest::keyClick(box(w, 0), Qt::Key_Return);
    QVERIFY(w->isVisible());
    QCOMPARE(w->page(), 0);
    click(w, 0);
  });
  QCOMPARE(form_->box_text(0), QString());
}

QTEST_MAIN(InputWizardTest)
#include "input_wizard_test.moc"
