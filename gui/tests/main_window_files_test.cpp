// Model text files in the main window: the file dialogs, Save, Open, drop, the size limit, line
// ends, failures; Import and Export of CPLEX LP and MPS files.

#include <sys/resource.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <csignal>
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
  void dialog_columns_show_what_they_hold();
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
  void save_on_a_full_disk_keeps_the_model();
  void save_onto_what_is_no_regular_file_is_refused();
  void drop_opens_the_first_file_data();
  void drop_opens_the_first_file();
  void drop_of_text_changes_nothing();
  void drag_over_a_box_takes_files_only();
  void drop_over_unsaved_changes_asks_first();
  void examples_pass_the_check_data();
  void examples_pass_the_check();
  void import_fills_the_boxes_data();
  void import_fills_the_boxes();
  void import_error_names_the_line_data();
  void import_error_names_the_line();
  void import_over_unsaved_changes_asks_first();
  void export_then_import_gives_the_boxes_back_data();
  void export_then_import_gives_the_boxes_back();
  void export_asks_before_replacing_a_file();
  void export_tells_what_it_did_data();
  void export_tells_what_it_did();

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
  void trigger(const QString& source) { gui_test::trigger(form_.get(), source); }
  void fill(const QString& title, const QString& objective, const QString& constraints) {
    form_->set_box_text(0, title);
    form_->set_box_text(1, objective);
    form_->set_box_text(2, constraints);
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

void MainWindowFilesTest::dialog_columns_show_what_they_hold() {
  // A file of 596 bytes in the folder the dialog starts in: "596 bytes" stands whole.
  QFile file(QDir(home_->path()).filePath("model.txt"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(596, 'x'));
  file.close();
  QString cut;
  bool looked = false;
  gui_test::when_modal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    auto* files = dialog->findChild<QTreeView*>("treeView");
    QVERIFY(files != nullptr);
    QVERIFY(
        QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) > 0; }, 5000));
    QTest::qWait(100);
    QHeaderView* header = files->header();
    const QFontMetrics metrics(files->font());
    for (int column = 1; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      int needed = 0;
      for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row) {
        const QString text =
            files->model()->index(row, column, files->rootIndex()).data().toString();
        needed = std::max(needed, metrics.horizontalAdvance(text) + 4);
      }
      if (header->sectionSize(column) < needed) {
        cut +=
            QString(" column %1: %2 < %3").arg(column).arg(header->sectionSize(column)).arg(needed);
      }
    }
    // Every column lies within the view.
    if (header->length() > files->viewport()->width()) {
      cut += QString(" %1 wider than the view of %2:")
                 .arg(header->length())
                 .arg(files->viewport()->width());
      for (int c = 0; c < header->count(); ++c) cut += QString(" %1").arg(header->sectionSize(c));
    }
    looked = true;
    dialog->reject();
  });
  QTest::mouseClick(button("b_o"), Qt::LeftButton);
  QVERIFY(looked);
  QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

void MainWindowFilesTest::dialogs_are_open_and_save_dialogs_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("save");
  QTest::addColumn<QStringList>("filters");  // the first is chosen at start
  const QStringList text_files{"All Files(*.*)", "Text File(*.txt)"};
  QTest::newRow("Open") << "b_o"
                        << "Open" << false << text_files;
  QTest::newRow("Save") << "b_s"
                        << "Save" << true << text_files;
  QTest::newRow("Save As") << "b_sa"
                           << "Save As" << true << text_files;
  QTest::newRow("Import") << "m_import"
                          << "Import" << false
                          << QStringList({"LP and MPS Files(*.lp;*.mps)", "LP File(*.lp)",
                                          "MPS File(*.mps)", "Fixed MPS File(*.mps)",
                                          "All Files(*.*)"});
  QTest::newRow("Export") << "m_export"
                          << "Export" << true
                          << QStringList(
                                 {"LP File(*.lp)", "MPS File(*.mps)", "Fixed MPS File(*.mps)"});
}

void MainWindowFilesTest::dialogs_are_open_and_save_dialogs() {
  QFETCH(QString, key);
  QFETCH(QString, title);
  QFETCH(bool, save);
  QFETCH(QStringList, filters);
  // Export asks for a file once the model can be read.
  if (title == "Export") fill("T", "max x", "x < 1;");
  SeenDialog seen;
  look_at_file_dialog(&seen);
  trigger(key);
  QCOMPARE(seen.title, title);
  // Qt's own dialog, so it can be driven; the filters (for model text files, the standard two).
  QVERIFY(!seen.native);
  QCOMPARE(seen.filters, filters);
  QCOMPARE(seen.filter, filters.first());
  QCOMPARE(seen.mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  QCOMPARE(seen.file_mode, save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QCOMPARE(QString(seen.button).remove('&'), QString(save ? "Save" : "Open"));
  if (save) QVERIFY(seen.asks_before_replacing);
  // The names can be read.
  QVERIFY2(seen.name_column >= file_routines::kDialogNameColumn,
           qPrintable(QString::number(seen.name_column)));
}

// Gives the next file dialog `path`, which names a file that is there, and answers the question
// about replacing it with `answer`; after "No", notes whether the dialog stayed open and gives up.
void replace_in_dialog(const QString& path, QMessageBox::StandardButton answer,
                       gui_test::SeenBox* question, bool* still_open) {
  gui_test::when_modal([=](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    answer_message_box(answer, question);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    if (answer == QMessageBox::Yes) return;
    *still_open = dialog->isVisible();
    dialog->reject();
  });
}

void MainWindowFilesTest::save_asks_before_replacing_a_file() {
  const QString path = write_file("kept.txt", "an older model\r\n");
  QTest::keyClicks(title_box(), "New");
  gui_test::SeenBox question;
  bool still_open = false;
  // "No" keeps the old file and the dialog; then the user gives up.
  replace_in_dialog(path, QMessageBox::No, &question, &still_open);
  QTest::mouseClick(button("b_sa"), Qt::LeftButton);
  QVERIFY(question.text.contains("kept.txt"));
  QVERIFY2(question.text.contains("replace"), qPrintable(question.text));
  QVERIFY(still_open);
  QCOMPARE(gui_test::read_bytes(path), QByteArray("an older model\r\n"));
  QCOMPARE(form_->current_file(), QString());

  // "Yes" replaces it.
  replace_in_dialog(path, QMessageBox::Yes, nullptr, nullptr);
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

// A write that fails half-way, as on a full disk: a file-size limit stands in
// for it (a write past the limit fails with EFBIG instead of ending the process).
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit small{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

void MainWindowFilesTest::save_on_a_full_disk_keeps_the_model() {
  const QByteArray model = "Kept\r\nmax x\r\ns.t.x<1;\r\nend\r\n";
  const QString path = write_file("model.txt", model);
  open_with_toolbar(path);
  QCOMPARE(form_->current_file(), path);
  QTest::keyClicks(title_box(), " with a longer title");
  gui_test::SeenBox seen;
  answer_message_box(QMessageBox::Ok, &seen);
  {
    const FullDisk full(8);
    QTest::mouseClick(button("b_s"), Qt::LeftButton);
  }
  QCOMPARE(seen.icon, QMessageBox::Warning);
  QVERIFY2(seen.text.contains("cannot be written"), qPrintable(seen.text));
  QCOMPARE(gui_test::read_bytes(path), model);
  QVERIFY(form_->modified());
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"model.txt"});
}

void MainWindowFilesTest::save_onto_what_is_no_regular_file_is_refused() {
  const QString pipe = folder_->filePath("pipe");
  QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  gui_test::SeenBox seen;
  answer_message_box(QMessageBox::Ok, &seen);
  QVERIFY(!file_routines::save_bytes_file(form_.get(), pipe, "bytes", "Save As"));
  QCOMPARE(seen.icon, QMessageBox::Warning);
  QVERIFY2(seen.text.contains("not a regular file"), qPrintable(seen.text));
  struct stat info;
  QCOMPARE(lstat(QFile::encodeName(pipe).constData(), &info), 0);
  QVERIFY(S_ISFIFO(info.st_mode));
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

namespace {

QString testdata(const QString& name) { return QDir(ORDAMEX_GUI_TESTDATA).filePath(name); }

// What a message box showed, its details included.
struct SeenNotes {
  gui_test::SeenBox box;
  QString details;
};

// Answers the next message box with OK and notes what it showed.
void read_message_box(SeenNotes* seen) {
  gui_test::when_modal([seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box != nullptr);
    seen->box = {box->windowTitle(), box->text(), box->icon(), box->informativeText()};
    seen->details = box->detailedText();
    box->accept();
  });
}

// Answers the next file dialog as a user would: chooses the file type `type` in its list (by
// the keyboard), when one is given, then types the path and presses Enter.
void answer_typed_file_dialog(const QString& path, const QString& type) {
  gui_test::when_modal([path, type](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    if (!type.isEmpty()) {
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      const int wanted = types->findText(type);
      QVERIFY2(wanted >= 0, qPrintable(type));
      while (types->currentIndex() < wanted) QTest::keyClick(types, Qt::Key_Down);
    }
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
}

}  // namespace

void MainWindowFilesTest::import_fills_the_boxes_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("type");  // the file type chosen in the dialog, or none
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("objective");
  QTest::addColumn<QString>("constraints");
  QTest::addColumn<QString>("note");  // a part of what the message box says
  // Bounds become rows, a negative lower bound makes the variable free, "General" becomes the
  // list of integer variables.
  QTest::newRow("CPLEX LP") << "bounded.lp" << QString() << "bounded"
                            << "max 3chairs + 2tables"
                            << "chairs + tables < 4;\r\nchairs + 3tables < 6;\r\nchairs < 3;\r\n"
                               "tables > -1;\r\ntables < 5;\r\nint tables end\r\nunrst tables"
                            << "are not put into the editor";
  QTest::newRow("free MPS") << "mixing.mps" << QString() << "MIXING"
                            << "min 2OATS + 3CORN"
                            << "4OATS + 3CORN > 12;\r\nOATS + 2CORN > 6;"
                            << "are not put into the editor";
  // Names with blanks in them: fixed MPS, asked for by its file type, and names changed.
  QTest::newRow("fixed MPS") << "spaced.mps"
                             << "Fixed MPS File(*.mps)"
                             << "SPACED"
                             << "min -X.ONE - 2X.TWO"
                             << "X.ONE + X.TWO < 8;\r\nX.ONE < 5;\r\nX.TWO < 3;"
                             << "2 names were changed";
}

void MainWindowFilesTest::import_fills_the_boxes() {
  QFETCH(QString, file);
  QFETCH(QString, type);
  QFETCH(QString, title);
  QFETCH(QString, objective);
  QFETCH(QString, constraints);
  QFETCH(QString, note);
  // A saved model is in the editor.
  form_->open_model_file(write_file("before.txt", "Before\r\nmax x\r\ns.t.x<1;\r\nend\r\n"));
  QString dialog_title;
  if (type.isEmpty()) {
    answer_file_dialog(testdata(file), &dialog_title);
  } else {
    answer_typed_file_dialog(testdata(file), type);
  }
  SeenNotes notes;
  read_message_box(&notes);
  trigger("m_import");
  if (type.isEmpty()) QCOMPARE(dialog_title, QString("Import"));
  expect_boxes(title, objective, constraints);
  // The model has never been saved: no file, changes unsaved.
  QCOMPARE(form_->current_file(), QString());
  QVERIFY(form_->modified());
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
  QCOMPARE(form_->objective_errors(), 0);
  QCOMPARE(form_->constraint_errors(), 0);
  // The notes, and the lines after "end" as the details, never in the boxes.
  QCOMPARE(notes.box.title, QString("Import"));
  QCOMPARE(notes.box.icon, QMessageBox::Information);
  QVERIFY2(notes.box.informative.contains(note), qPrintable(notes.box.informative));
  QVERIFY2(notes.details.contains("  G 1  "), qPrintable(notes.details));
  QVERIFY(!form_->box_text(2).contains("G 1"));

  // So Save asks for a name.
  QString save_title;
  answer_file_dialog(QString(), &save_title);
  QTest::mouseClick(button("b_s"), Qt::LeftButton);
  QCOMPARE(save_title, QString("Save"));
}

void MainWindowFilesTest::import_error_names_the_line_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("error");
  QTest::newRow("LP") << "broken.lp"
                      << "Error in LP file, line 7: a number was expected as the right-hand side";
  // Names with blanks in them, read as free MPS.
  QTest::newRow("MPS") << "spaced.mps"
                       << "Error in MPS file, line 4: ";
}

void MainWindowFilesTest::import_error_names_the_line() {
  QFETCH(QString, file);
  QFETCH(QString, error);
  const QString before = write_file("before.txt", "Before\r\nmax x\r\ns.t.x<1;\r\nend\r\n");
  form_->open_model_file(before);
  gui_test::SeenBox seen;
  answer_file_dialog(testdata(file));
  answer_message_box(QMessageBox::Ok, &seen);
  trigger("m_import");
  QCOMPARE(seen.title, QString("Import"));
  QCOMPARE(seen.icon, QMessageBox::Warning);
  QVERIFY(seen.text.contains(file));
  QVERIFY2(seen.informative.startsWith(error), qPrintable(seen.informative));
  // The editor is as it was.
  expect_boxes("Before", "max x", "x<1;");
  QCOMPARE(form_->current_file(), before);
  QVERIFY(!form_->modified());
}

void MainWindowFilesTest::import_over_unsaved_changes_asks_first() {
  QTest::keyClicks(title_box(), "Mine");
  gui_test::SeenBox seen;
  answer_message_box(QMessageBox::Cancel, &seen);
  trigger("m_import");
  QCOMPARE(seen.title, QString("Ordamex"));
  QCOMPARE(form_->box_text(0), QString("Mine"));

  // Discarded, but the dialog is cancelled: the boxes stay.
  answer_message_box(QMessageBox::Discard);
  answer_file_dialog(QString());
  trigger("m_import");
  QCOMPARE(form_->box_text(0), QString("Mine"));

  // Saved first, then imported.
  const QString saved = folder_->filePath("mine.txt");
  answer_message_box(QMessageBox::Save);
  answer_file_dialog(saved);
  answer_file_dialog(testdata("mixing.mps"));
  answer_message_box(QMessageBox::Ok);
  trigger("m_import");
  QCOMPARE(gui_test::read_bytes(saved), QByteArray("Mine\r\n\r\ns.t.\r\nend\r\n"));
  QCOMPARE(form_->box_text(0), QString("MIXING"));
  QCOMPARE(form_->current_file(), QString());
}

void MainWindowFilesTest::export_then_import_gives_the_boxes_back_data() {
  QTest::addColumn<QString>("name");    // typed in the dialog
  QTest::addColumn<QString>("type");    // the file type chosen, or none
  QTest::addColumn<QString>("file");    // the file written
  QTest::addColumn<QString>("format");  // a line of that format
  QTest::addColumn<QStringList>("boxes");
  const QStringList blend{"Blend", "max 5x1 + 4x2 + 3x3",
                          "2x1 + 3x2 + x3 < 5;\r\n4x1 + x2 + 2x3 < 11;\r\n3x1 + 4x2 + 2x3 = 8;"};
  const QStringList diet{"Diet", "min 2x + 3y",
                         "x + y > 4;\r\nx + 3y > 6;\r\nx - y = 1;\r\nunrst y"};
  QTest::newRow("LP") << "blend.lp" << QString() << "blend.lp"
                      << "Subject To" << blend;
  QTest::newRow("LP, ending added") << "blend" << QString() << "blend.lp"
                                    << "Subject To" << diet;
  QTest::newRow("MPS by its type") << "diet"
                                   << "MPS File(*.mps)"
                                   << "diet.mps"
                                   << "ROWS" << diet;
  QTest::newRow("MPS by the ending") << "diet.mps" << QString() << "diet.mps"
                                     << "ROWS" << diet;
  // The first line says which MPS a file is in; the fixed one has its fields at their columns.
  QTest::newRow("free MPS says so") << "diet.mps" << QString() << "diet.mps"
                                    << "* Problem: Diet (free MPS: fields between blanks)" << diet;
  QTest::newRow("fixed MPS by its type")
      << "diet"
      << "Fixed MPS File(*.mps)"
      << "diet.mps"
      << "* Problem: Diet (fixed MPS: fields in columns 2-3, 5-12, 15-22, 25-36, 40-47 and 50-61)"
      << diet;
  QTest::newRow("fixed MPS, its columns")
      << "diet.mps"
      << "Fixed MPS File(*.mps)"
      << "diet.mps"
      << "    y         c2        3              c3        -1" << diet;
}

void MainWindowFilesTest::export_then_import_gives_the_boxes_back() {
  QFETCH(QString, name);
  QFETCH(QString, type);
  QFETCH(QString, file);
  QFETCH(QString, format);
  QFETCH(QStringList, boxes);
  fill(boxes[0], boxes[1], boxes[2]);
  answer_typed_file_dialog(folder_->filePath(name), type);
  trigger("m_export");
  const QByteArray written = gui_test::read_bytes(folder_->filePath(file));
  QVERIFY2(gui_test::lines_of(written).contains(format.toUtf8()), written.constData());
  // Exporting changes nothing in the editor.
  QCOMPARE(form_->caption(), QString("Ordamex [*]"));
  QCOMPARE(form_->current_file(), QString());

  fill("Other", "max z", "z < 1;");
  answer_message_box(QMessageBox::Discard);
  answer_file_dialog(folder_->filePath(file));
  answer_message_box(QMessageBox::Ok);  // the rows' origins
  trigger("m_import");
  expect_boxes(boxes[0], boxes[1], boxes[2]);
}

void MainWindowFilesTest::export_asks_before_replacing_a_file() {
  const QString path = write_file("kept.lp", "an older model\n");
  fill("Blend", "max 5x1 + 4x2", "2x1 + 3x2 < 5;");
  gui_test::SeenBox question;
  bool still_open = false;
  replace_in_dialog(path, QMessageBox::No, &question, &still_open);
  trigger("m_export");
  QVERIFY(question.text.contains("kept.lp"));
  QVERIFY(still_open);
  QCOMPARE(gui_test::read_bytes(path), QByteArray("an older model\n"));

  replace_in_dialog(path, QMessageBox::Yes, nullptr, nullptr);
  trigger("m_export");
  QVERIFY(gui_test::read_bytes(path).contains("c1: 2 x1 + 3 x2 <= 5"));
}

void MainWindowFilesTest::export_tells_what_it_did_data() {
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<bool>("written");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("informative");  // its beginning
  QTest::addColumn<int>("marked_line");      // of the constraints box, 0 for none
  QTest::newRow("two objectives") << QStringList(
                                         {"Two", "max 3x1 + x2;\r\nmax x1 + 3x2", "x1 + x2 < 4;"})
                                  << true << "Exported to "
                                  << "The model has 2 objective rows" << 0;
  QTest::newRow("refused by the reader")
      << QStringList({"Bad", "max 3x1 + x2", "x1 + x2 < 4;\r\nx1 4;"}) << false
      << "The model cannot be exported."
      << "constraints, line 2: " << 2;
  QTest::newRow("s.t. at the start of the constraints")
      << QStringList({"Bad", "max 3x1 + x2", "s.t. x1 + x2 < 4;"}) << false
      << "The model cannot be exported."
      << "constraints, line 1: " << 1;
}

void MainWindowFilesTest::export_tells_what_it_did() {
  QFETCH(QStringList, boxes);
  QFETCH(bool, written);
  QFETCH(QString, text);
  QFETCH(QString, informative);
  QFETCH(int, marked_line);
  fill(boxes[0], boxes[1], boxes[2]);
  const QString path = folder_->filePath("model.lp");
  // A refused model asks for no file.
  if (written) answer_file_dialog(path);
  SeenNotes seen;
  read_message_box(&seen);
  trigger("m_export");
  QCOMPARE(seen.box.title, QString("Export"));
  QVERIFY2(seen.box.text.startsWith(text), qPrintable(seen.box.text));
  QVERIFY2(seen.box.informative.startsWith(informative), qPrintable(seen.box.informative));
  QCOMPARE(QFile::exists(path), written);
  QCOMPARE(form_->marked_error_line(2), marked_line);
}

QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
