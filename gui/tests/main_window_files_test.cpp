// Model text files in the main window: the file dialogs, Save, Open, drop, the size limit, line
// ends, failures.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <memory>

#include "file_routines.h"
#include "gui_test_support.h"
#include "main_window.h"

using gui_test::answer_file_dialog;
using gui_test::answer_message_box;

class MainWindowFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void dialogs_start_at_home_then_where_the_model_is();
  void dialogs_are_open_and_save_dialogs_data();
  void dialogs_are_open_and_save_dialogs();
  void save_asks_before_replacing_a_file();
  void save_then_open_gives_the_texts_back();
  void open_splits_at_the_keyword_data();
  void open_splits_at_the_keyword();
  void size_limit_data();
  void size_limit();
  void every_character_survives_open_and_save();
  void open_cancelled_does_nothing();
  void open_dialog_takes_existing_files_only();
  void open_of_a_missing_file_is_reported();
  void save_that_cannot_write_leaves_the_editor();
  void drop_opens_the_first_file_data();
  void drop_opens_the_first_file();
  void drop_of_text_changes_nothing();
  void drag_over_a_box_takes_files_only();
  void drop_over_unsaved_changes_asks_first();
  void examples_pass_the_check_data();
  void examples_pass_the_check();

 private:
  QLineEdit* title_box() const { return gui_test::title_box(form_.get()); }
  QPlainTextEdit* text_box(int index) const { return gui_test::text_box(form_.get(), index); }
  QToolButton* button(const char* key) const { return gui_test::tool_button(form_.get(), key); }
  QString write_file(const QString& name, const QByteArray& bytes) const {
    const QString path = folder_->filePath(name);
    gui_test::write_bytes(path, bytes);
    return path;
  }
  void open_with_toolbar(const QString& path) {
    answer_file_dialog(path);
    QTest::mouseClick(button("b_o"), Qt::LeftButton);
  }
  void drop_on(int index, QMimeData* data) {
    QWidget* target = index == 0 ? static_cast<QWidget*>(title_box()) : text_box(index)->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The dropped file is opened once the drop is over.
    QTest::qWait(20);
  }
  void expect_boxes(const QString& title, const QString& objective, const QString& constraints) {
    QCOMPARE(form_->box_text(0), title);
    QCOMPARE(form_->box_text(1), objective);
    QCOMPARE(form_->box_text(2), constraints);
  }

  std::unique_ptr<MainWindow> form_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<QTemporaryDir> home_;  // the user's home folder of these tests
  int unanswered_before_ = 0;
};

void MainWindowFilesTest::initTestCase() {
  home_ = std::make_unique<QTemporaryDir>();
  qputenv("HOME", QFile::encodeName(home_->path()));
}

void MainWindowFilesTest::init() {
  unanswered_before_ = gui_test::unanswered_modals();
  folder_ = std::make_unique<QTemporaryDir>();
  form_ = std::make_unique<MainWindow>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowFilesTest::cleanup() {
  form_.reset();
  folder_.reset();
  const QString trouble = gui_test::modal_trouble(unanswered_before_);
  QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

// What a file dialog showed before it was answered.
struct SeenDialog {
  QString title;
  QString folder;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode file_mode = QFileDialog::AnyFile;
  QString button;  // the text of the accepting button
  bool native = true;
  bool asks_before_replacing = false;
  QStringList filters;
  QString filter;
  int name_column = 0;  // the width of the file name column in the detail view
};

// Notes what the next file dialog shows, then cancels it.
void look_at_file_dialog(SeenDialog* seen) {
  gui_test::when_modal([seen](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    seen->title = dialog->windowTitle();
    seen->folder = dialog->directory().absolutePath();
    seen->mode = dialog->acceptMode();
    seen->file_mode = dialog->fileMode();
    seen->native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
    seen->asks_before_replacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    const QList<QAbstractButton*> all = buttons->buttons();
    for (QAbstractButton* button : all) {
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
        seen->button = button->text();
      }
    }
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    for (int i = 0; i < types->count(); ++i) seen->filters << types->itemText(i);
    seen->filter = types->currentText();
    auto* files = dialog->findChild<QTreeView*>("treeView");
    seen->name_column = files != nullptr && files->isVisible() ? files->columnWidth(0) : 0;
    dialog->reject();
  });
}

void MainWindowFilesTest::dialogs_start_at_home_then_where_the_model_is() {
  // Before any file: the home folder, never the program's own.
  SeenDialog seen;
  look_at_file_dialog(&seen);
  QTest::mouseClick(button("b_o"), Qt::LeftButton);
  QCOMPARE(seen.title, QString("Open"));
  QCOMPARE(seen.folder, QDir(home_->path()).absolutePath());
  QCOMPARE(form_->caption(), QString("Ordamex"));

  // Once a model is open, its folder.
  QVERIFY(QDir(folder_->path()).mkdir("models"));
  const QString model = write_file("models/model.txt", "T\r\nmax x\r\ns.t.x<1;\r\nend\r\n");
  form_->open_model_file(model);
  look_at_file_dialog(&seen);
  QTest::mouseClick(button("b_sa"), Qt::LeftButton);
  QCOMPARE(seen.folder, QFileInfo(model).absolutePath());

  // After New, the folder where the last dialog chose a file.
  const QString chosen = folder_->filePath("chosen.txt");
  answer_file_dialog(chosen);
  QTest::mouseClick(button("b_sa"), Qt::LeftButton);
  QCOMPARE(form_->current_file(), chosen);
  QTest::mouseClick(button("b_n"), Qt::LeftButton);
  look_at_file_dialog(&seen);
  QTest::mouseClick(button("b_o"), Qt::LeftButton);
  QCOMPARE(seen.folder, QDir(folder_->path()).absolutePath());
}

void MainWindowFilesTest::dialogs_are_open_and_save_dialogs_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("save");
  QTest::newRow("Open") << "b_o"
                        << "Open" << false;
  QTest::newRow("Save") << "b_s"
                        << "Save" << true;
  QTest::newRow("Save As") << "b_sa"
                           << "Save As" << true;
}

void MainWindowFilesTest::dialogs_are_open_and_save_dialogs() {
  QFETCH(QString, key);
  QFETCH(QString, title);
  QFETCH(bool, save);
  SeenDialog seen;
  look_at_file_dialog(&seen);
  QTest::mouseClick(button(qPrintable(key)), Qt::LeftButton);
  QCOMPARE(seen.title, title);
  // Qt's own dialog, so it can be driven; the two filters of the design.
  QVERIFY(!seen.native);
  QCOMPARE(seen.filters, QStringList({"All Files(*.*)", "Text File(*.txt)"}));
  QCOMPARE(seen.filter, QString("All Files(*.*)"));
  QCOMPARE(seen.mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  QCOMPARE(seen.file_mode, save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QCOMPARE(QString(seen.button).remove('&'), QString(save ? "Save" : "Open"));
  if (save) QVERIFY(seen.asks_before_replacing);
  // The names can be read.
  QVERIFY2(seen.name_column >= file_routines::kDialogNameColumn,
           qPrintable(QString::number(seen.name_column)));
}

void MainWindowFilesTest::save_asks_before_replacing_a_file() {
  const QString path = write_file("kept.txt", "an older model\r\n");
  QTest::keyClicks(title_box(), "New");
  gui_test::SeenBox question;
  bool still_open = false;
  gui_test::when_modal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    // "No" keeps the old file and the dialog; then the user gives up.
    answer_message_box(QMessageBox::No, &question);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    still_open = dialog->isVisible();
    dialog->reject();
  });
  QTest::mouseClick(button("b_sa"), Qt::LeftButton);
  QVERIFY(question.text.contains("kept.txt"));
  QVERIFY2(question.text.contains("replace"), qPrintable(question.text));
  QVERIFY(still_open);
  QCOMPARE(gui_test::read_bytes(path), QByteArray("an older model\r\n"));
  QCOMPARE(form_->current_file(), QString());

  // "Yes" replaces it.
  gui_test::when_modal([&](QWidget* modal) {
    auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
    answer_message_box(QMessageBox::Yes);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::mouseClick(button("b_sa"), Qt::LeftButton);
  QCOMPARE(gui_test::read_bytes(path), QByteArray("New\r\n\r\ns.t.\r\nend\r\n"));
  QCOMPARE(form_->current_file(), path);
}

void MainWindowFilesTest::save_then_open_gives_the_texts_back() {
  const QString path = folder_->filePath("model.txt");
  QTest::keyClicks(title_box(), "T");
  QTest::keyClicks(text_box(1), "max 3x1+2x2");
  QTest::keyClicks(text_box(2), "x1+x2<4;");
  QString title;
  answer_file_dialog(path, &title);
  QTest::mouseClick(button("b_s"), Qt::LeftButton);  // the first Save asks for a name
  QCOMPARE(title, QString("Save"));
  const QByteArray saved("T\r\nmax 3x1+2x2\r\ns.t.x1+x2<4;\r\nend\r\n");
  QCOMPARE(gui_test::read_bytes(path), saved);

  // Saved, so New asks nothing.
  QTest::mouseClick(button("b_n"), Qt::LeftButton);
  expect_boxes("", "", "");

  answer_file_dialog(path, &title);
  QTest::mouseClick(button("b_o"), Qt::LeftButton);
  QCOMPARE(title, QString("Open"));
  expect_boxes("T", "max 3x1+2x2", "x1+x2<4;");

  // Saving again (Save As over the file, then Save) changes nothing.
  answer_file_dialog(path, &title);
  answer_message_box(QMessageBox::Yes);
  QTest::mouseClick(button("b_sa"), Qt::LeftButton);
  QCOMPARE(title, QString("Save As"));
  QCOMPARE(gui_test::read_bytes(path), saved);
  QTest::mouseClick(button("b_s"), Qt::LeftButton);
  QCOMPARE(gui_test::read_bytes(path), saved);
  open_with_toolbar(path);
  expect_boxes("T", "max 3x1+2x2", "x1+x2<4;");
}

void MainWindowFilesTest::open_splits_at_the_keyword_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("objective");
  QTest::addColumn<QString>("constraints");
  QTest::newRow("S.T.") << QByteArray("T\r\nmax x1\r\nmin x2\r\nS.T.x1+x2<4;\r\nend\r\n") << "T"
                        << "max x1\r\nmin x2"
                        << "x1+x2<4;";
  QTest::newRow("s.T.") << QByteArray("T\r\nmax x1\r\ns.T.\r\nx1<4;\r\nx2<3;\r\nEND\r\n") << "T"
                        << "max x1"
                        << "\r\nx1<4;\r\nx2<3;";
  QTest::newRow("one line") << QByteArray("Only a title\r\n") << "Only a title"
                            << ""
                            << "";
  QTest::newRow("one line, no line end") << QByteArray("Only a title") << "Only a title"
                                         << ""
                                         << "";
  QTest::newRow("LF line ends") << QByteArray("T\nmax x1\ns.t.x1<4;\nx2<3;\nend\n") << "T"
                                << "max x1"
                                << "x1<4;\r\nx2<3;";
  QTest::newRow("CR line ends") << QByteArray("T\rmax x1\rs.t.x1<4;\rend\r") << "T"
                                << "max x1"
                                << "x1<4;";
  QTest::newRow("no s.t.") << QByteArray("T\r\nmax x1\r\nx1<4;\r\n") << "T"
                           << "max x1\r\nx1<4;"
                           << "";
  QTest::newRow("empty file") << QByteArray() << ""
                              << ""
                              << "";
}

void MainWindowFilesTest::open_splits_at_the_keyword() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, title);
  QFETCH(QString, objective);
  QFETCH(QString, constraints);
  const QString path = write_file("model.txt", bytes);
  open_with_toolbar(path);
  expect_boxes(title, objective, constraints);
  QCOMPARE(form_->caption(), "Ordamex [" + path + "]");
  QVERIFY(!form_->modified());
  // What the box shows has plain line ends.
  QVERIFY(!text_box(1)->toPlainText().contains('\r'));
}

void MainWindowFilesTest::size_limit_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<bool>("opens");
  QTest::newRow("32000 bytes") << 32000 << true;
  QTest::newRow("32001 bytes") << 32001 << false;
}

void MainWindowFilesTest::size_limit() {
  QFETCH(int, size);
  QFETCH(bool, opens);
  const QString before = folder_->filePath("before.txt");
  gui_test::write_bytes(before, "Before\r\nmax x\r\ns.t.x<1;\r\nend\r\n");
  open_with_toolbar(before);

  QByteArray bytes = "Big\r\nmax x\r\ns.t.";
  const QByteArray tail = "\r\nend\r\n";
  bytes += QByteArray(size - bytes.size() - tail.size(), ' ') + tail;
  QCOMPARE(bytes.size(), size);
  const QString path = write_file("big.txt", bytes);
  gui_test::SeenBox seen;
  answer_file_dialog(path);
  if (!opens) answer_message_box(QMessageBox::Ok, &seen);
  QTest::mouseClick(button("b_o"), Qt::LeftButton);
  if (opens) {
    QCOMPARE(form_->box_text(0), QString("Big"));
    QCOMPARE(form_->current_file(), path);
    return;
  }
  QCOMPARE(seen.title, QString("Open"));
  QCOMPARE(seen.text, QString("File size is too big\n32000Byte(32K) is maximum size"));
  QCOMPARE(seen.icon, QMessageBox::Information);
  expect_boxes("Before", "max x", "x<1;");
  QCOMPARE(form_->caption(), "Ordamex [" + before + "]");
  QCOMPARE(form_->current_file(), before);
}

void MainWindowFilesTest::every_character_survives_open_and_save() {
  // Tabs, no-break spaces, characters outside ASCII and blank lines come back byte for byte.
  const QByteArray bytes =
      "Modell \xc3\xbc\r\n\r\nmax\t3x1\xc2\xa0+ 2x2\r\n\r\ns.t.\r\nx1 + x2 < 4;   \r\n\r\nend\r\n";
  const QString path = write_file("model.txt", bytes);
  open_with_toolbar(path);
  QCOMPARE(form_->box_text(0), QString::fromUtf8("Modell \xc3\xbc"));
  QTest::mouseClick(button("b_s"), Qt::LeftButton);
  QCOMPARE(gui_test::read_bytes(path), bytes);
}

void MainWindowFilesTest::open_cancelled_does_nothing() {
  QTest::keyClicks(title_box(), "T");
  answer_message_box(QMessageBox::Discard);
  answer_file_dialog(QString());
  QTest::mouseClick(button("b_o"), Qt::LeftButton);
  QCOMPARE(form_->box_text(0), QString("T"));
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
}

void MainWindowFilesTest::open_dialog_takes_existing_files_only() {
  gui_test::SeenBox refusal;
  bool still_open = false;
  gui_test::when_modal([&](QWidget* modal) {
    auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
    answer_message_box(QMessageBox::Ok, &refusal);
    name->setText(folder_->filePath("missing.txt"));
    QTest::keyClick(name, Qt::Key_Return);
    still_open = modal->isVisible();
    static_cast<QDialog*>(modal)->reject();
  });
  QTest::mouseClick(button("b_o"), Qt::LeftButton);
  QVERIFY(refusal.text.contains("missing.txt"));
  QVERIFY(still_open);
  QCOMPARE(form_->caption(), QString("Ordamex"));
}

void MainWindowFilesTest::open_of_a_missing_file_is_reported() {
  // A file named on the command line that is not there.
  gui_test::SeenBox seen;
  answer_message_box(QMessageBox::Ok, &seen);
  form_->open_model_file(folder_->filePath("missing.txt"));
  QCOMPARE(seen.title, QString("Open"));
  QVERIFY(seen.text.contains("missing.txt"));
  QCOMPARE(form_->caption(), QString("Ordamex"));
  QCOMPARE(form_->current_file(), QString());
}

void MainWindowFilesTest::save_that_cannot_write_leaves_the_editor() {
  const QString path = folder_->filePath("no/such/folder/model.txt");
  QTest::keyClicks(title_box(), "T");
  gui_test::SeenBox seen;
  answer_file_dialog(path);
  answer_message_box(QMessageBox::Ok, &seen);
  QTest::mouseClick(button("b_sa"), Qt::LeftButton);
  QCOMPARE(seen.title, QString("Save As"));
  QCOMPARE(seen.icon, QMessageBox::Warning);
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
  QCOMPARE(form_->current_file(), QString());
  QVERIFY(form_->modified());
  QVERIFY(!QFile::exists(path));
}

void MainWindowFilesTest::drop_opens_the_first_file_data() {
  QTest::addColumn<int>("box");
  QTest::newRow("title box") << 0;
  QTest::newRow("objective box") << 1;
  QTest::newRow("constraints box") << 2;
}

void MainWindowFilesTest::drop_opens_the_first_file() {
  QFETCH(int, box);
  const QString first = write_file("first.txt", "First\r\nmax x\r\ns.t.x<1;\r\nend\r\n");
  const QString second = write_file("second.txt", "Second\r\nmax y\r\ns.t.y<1;\r\nend\r\n");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
  drop_on(box, &data);
  QTRY_COMPARE(form_->box_text(0), QString("First"));
  expect_boxes("First", "max x", "x<1;");
  QCOMPARE(form_->current_file(), first);
  QCOMPARE(form_->caption(), "Ordamex [" + first + "]");
  QVERIFY(!form_->modified());
}

void MainWindowFilesTest::drop_of_text_changes_nothing() {
  QTest::keyClicks(title_box(), "T");
  for (int box = 0; box < 3; ++box) {
    QMimeData text;
    text.setText("dropped text");
    drop_on(box, &text);
    QMimeData web;
    web.setUrls({QUrl("https://example.org/model.txt")});
    drop_on(box, &web);
  }
  expect_boxes("T", "", "");
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
}

void MainWindowFilesTest::drag_over_a_box_takes_files_only() {
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(folder_->filePath("model.txt"))});
  QMimeData text;
  text.setText("x1 + x2 <= 4;");
  for (QWidget* target :
       {static_cast<QWidget*>(title_box()), text_box(1)->viewport(), text_box(2)->viewport()}) {
    QDragEnterEvent file_drag(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
    QApplication::sendEvent(target, &file_drag);
    QVERIFY(file_drag.isAccepted());
    QDragEnterEvent text_drag(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(target, &text_drag);
    QVERIFY(!text_drag.isAccepted());
  }
}

void MainWindowFilesTest::drop_over_unsaved_changes_asks_first() {
  const QString path = write_file("dropped.txt", "Dropped\r\nmax x\r\ns.t.x<1;\r\nend\r\n");
  QTest::keyClicks(title_box(), "Mine");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  gui_test::SeenBox seen;
  answer_message_box(QMessageBox::Cancel, &seen);
  drop_on(2, &data);
  QTRY_COMPARE(seen.title, QString("Ordamex"));
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(form_->box_text(0), QString("Mine"));

  answer_message_box(QMessageBox::Discard);
  drop_on(2, &data);
  QTRY_COMPARE(form_->box_text(0), QString("Dropped"));
  QCOMPARE(form_->current_file(), path);
}

void MainWindowFilesTest::examples_pass_the_check_data() {
  QTest::addColumn<QString>("path");
  const QDir examples(gui_test::example(QString()));
  for (const QString& name : examples.entryList({"*.txt"}, QDir::Files)) {
    QTest::newRow(qPrintable(name)) << examples.filePath(name);
  }
}

void MainWindowFilesTest::examples_pass_the_check() {
  QFETCH(QString, path);
  // The examples are written as the editor writes: CR LF line ends, "end" closing the file.
  const QByteArray bytes = gui_test::read_bytes(path);
  QVERIFY(bytes.endsWith("\r\nend\r\n"));
  QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
  QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
  form_->open_model_file(path);
  QVERIFY(!form_->box_text(0).isEmpty());
  QCOMPARE(form_->objective_errors(), 0);
  QCOMPARE(form_->constraint_errors(), 0);
}

QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
