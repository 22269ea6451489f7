// Castrel: entries and their reciprocals, refused entries, consistency on
// published examples, the saved file, goalmex's order, the window as a
// user drives it from the keyboard, its command line, where it opens and how
// it comes to the front.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <cmath>
#include <csignal>

#include "castrel_start.h"
#include "castrel_window.h"
#include "comparison_matrix.h"

namespace {

// Lets QCOMPARE print both sides when a check fails: Qt Test can show a QString, while a
// std::string that differs is only reported as different.
QString q(const std::string& text) { return QString::fromStdString(text); }

// Sets the upper triangle in goalmex's order (1,2), (1,3), ..., (n-1,n).
ComparisonMatrix matrix_of(int n, const QStringList& entries) {
  // Takes n(n-1)/2 entries, so 3 for n = 3 and 6 for n = 4. k walks the flat list while i and j
  // walk the cells, and a list that is too short runs past its end in at().
  ComparisonMatrix matrix(n);
  int k = 0;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const std::string entry = entries.at(k++).toStdString();
      // A refused entry here is a mistake in the test itself, so it ends the run. QVERIFY cannot
      // be used instead, because it leaves with a bare return and this function returns a value.
      if (matrix.set_entry(i, j, entry) != EntryError::kNone)
        qFatal("bad fixture %s", entry.c_str());
    }
  }
  return matrix;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot
// without that ending, which then runs once per row. The helpers below are not slots, so they are
// not run as tests by themselves.
class CastrelTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void entries_data();
  void entries();
  void refused_entries_data();
  void refused_entries();
  void consistency_data();
  void consistency();
  void judgement_most_at_odds();
  void file_round_trip();
  void broken_files_data();
  void broken_files();
  void typed_entries_and_reciprocals();
  void refused_entry_changes_nothing_data();
  void refused_entry_changes_nothing();
  void criteria_and_names();
  void window_save_and_load();
  void copy_in_goalmex_order();
  void help_on_f1();
  void no_negative_zero();
  void command_line_data();
  void command_line();
  void starts_with_the_criteria_it_is_given();
  void opens_beside_the_main_window_data();
  void opens_beside_the_main_window();
  void comes_to_front_on_sigusr1();
  void file_dialog_shows_sizes_whole();

 private:
  // Types `text` into the current cell of the matrix and presses Enter.
  void type_entry(const QString& text);
  // Sets n criteria and types the upper triangle in goalmex's order.
  void type_matrix(int n, const QStringList& entries);
  // The window's widgets are reached by object name, so renaming one in the window breaks these
  // lookups. findChild returns null for an unknown name, and label() dereferences the result at
  // once.
  QTableWidget* cells() const { return window_->findChild<QTableWidget*>("Matrix"); }
  QString label(const char* name) const { return window_->findChild<QLabel*>(name)->text(); }

  std::unique_ptr<CastrelWindow> window_;
  std::unique_ptr<QTemporaryDir> folder_;
};

// Runs before each test and again before each data row, so no row sees the judgements, names or
// files of another. The window has to be active before a test types: type_entry finds the cell
// editor through the application's focus widget, which is set only while a window of the
// application is active.
void CastrelTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  window_ = std::make_unique<CastrelWindow>();
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// The window goes before the folder, so it is gone when QTemporaryDir deletes the directory its
// files were saved in.
void CastrelTest::cleanup() {
  window_->setWindowModified(false);
  window_.reset();
  folder_.reset();
}

// The column names and types have to match the QFETCH lines of entries() exactly, as Qt Test looks
// them up by name at run time.
void CastrelTest::entries_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("reciprocal");
  QTest::addColumn<QString>("answer");  // what goalmex is given for it
  struct Row {
    const char* name;
    const char* entry;
    double value;
    const char* shown;
    const char* reciprocal;
    const char* answer;
  };
  // The answer follows the way an entry is written and not its size: 0.5 is answered as 0.5, but
  // 1/3 as -3. The reciprocal text also prefers a plain number where there is one, so 0.5 is
  // mirrored as 2 and 1/2.5 as 2.5, while 2.5 becomes 1/2.5.
  const Row rows[] = {
      {"3", "3", 3.0, "3", "1/3", "3"},
      {"1/3", "1/3", 1.0 / 3, "1/3", "3", "-3"},
      {"blanks", "  1 / 5 ", 0.2, "1/5", "5", "-5"},
      {"decimal", "2.5", 2.5, "2.5", "1/2.5", "2.5"},
      {"reciprocal decimal", "1/2.5", 0.4, "1/2.5", "2.5", "-2.5"},
      {"below 1", "0.5", 0.5, "0.5", "2", "0.5"},
      {"equal", "1", 1.0, "1", "1", "1"},
      {"top of the scale", "9", 9.0, "9", "1/9", "9"},
      {"bottom of the scale", "1/9", 1.0 / 9, "1/9", "9", "-9"},
  };
  for (const Row& r : rows) {
    QTest::newRow(r.name) << QString(r.entry) << r.value << QString(r.shown)
                          << QString(r.reciprocal) << QString(r.answer);
  }
}

void CastrelTest::entries() {
  QFETCH(QString, entry);
  QFETCH(double, value);
  QFETCH(QString, shown);
  QFETCH(QString, reciprocal);
  QFETCH(QString, answer);
  // Two criteria have a single judgement, so the whole of goalmex_answers() is one line, the
  // answer and its line end.
  ComparisonMatrix matrix(2);
  QCOMPARE(matrix.set_entry(1, 2, entry.toStdString()), EntryError::kNone);
  // QCOMPARE compares doubles with a small relative tolerance, so 1/3 or 1/2.5 need not match to
  // the last bit.
  QCOMPARE(matrix.value(1, 2), value);
  QCOMPARE(matrix.value(2, 1), 1.0 / value);
  QCOMPARE(q(matrix.shown(1, 2)), shown);
  QCOMPARE(q(matrix.shown(2, 1)), reciprocal);
  QCOMPARE(q(matrix.goalmex_answers()), answer + "\n");
}

void CastrelTest::refused_entries_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("error");
  // The errors travel through the table as int, a type Qt Test can store and print without
  // EntryError being registered as a metatype.
  const int not_a_number = static_cast<int>(EntryError::kNotANumber);
  const int not_positive = static_cast<int>(EntryError::kNotPositive);
  const int off_scale = static_cast<int>(EntryError::kOffScale);
  QTest::newRow("empty") << "  " << static_cast<int>(EntryError::kEmpty);
  QTest::newRow("0") << "0" << not_positive;
  // -2 is how goalmex is told 1/2, but it is not accepted as an entry: the minus form belongs to
  // the answers only.
  QTest::newRow("negative") << "-2" << not_positive;
  QTest::newRow("1/0") << "1/0" << not_positive;
  QTest::newRow("text") << "abc" << not_a_number;
  QTest::newRow("number and text") << "3x" << not_a_number;
  QTest::newRow("other fraction") << "2/3" << not_a_number;
  // The C and C++ number parsers accept the words nan and inf, so these two rows make sure they
  // are refused as text and do not end up as a judgement.
  QTest::newRow("nan") << "nan" << not_a_number;
  QTest::newRow("inf") << "inf" << not_a_number;
  // The scale is closed at both ends: 9 and 1/9 are accepted in entries_data(), and 10 and 1/10
  // lie just outside it.
  QTest::newRow("above 9") << "10" << off_scale;
  QTest::newRow("below 1/9") << "1/10" << off_scale;
}

void CastrelTest::refused_entries() {
  QFETCH(QString, entry);
  QFETCH(int, error);
  ComparisonMatrix matrix(2);
  // Starts from 4 and not from the default 1, so a refusal that reset the cell would show up as
  // well as one that overwrote it.
  QCOMPARE(matrix.set_entry(1, 2, "4"), EntryError::kNone);
  QCOMPARE(static_cast<int>(matrix.set_entry(1, 2, entry.toStdString())), error);
  QCOMPARE(q(matrix.shown(1, 2)), QString("4"));
  QVERIFY(!entry_note(static_cast<EntryError>(error), entry.toStdString()).empty());
}

// The expected C.R. follows from lambda max. For the first row, C.I. = (3.038511 - 3) / 2 =
// 0.019256, and divided by RI(3) = 0.58 that gives 0.033199. The cyclic row is the opposite
// extreme, with a C.R. of about 6.13.
void CastrelTest::consistency_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QList<double>>("weights");
  QTest::addColumn<double>("lambda");
  QTest::addColumn<double>("cr");  // -1: not defined
  // The three-criteria example of the AHP literature: weights 0.637, 0.258, 0.105, C.R. 0.033.
  QTest::newRow("published 3") << 3 << QStringList{"3", "5", "3"}
                               << QList<double>{0.636986, 0.258285, 0.104729} << 3.038511
                               << 0.033199;
  // A circulant matrix: lambda max is its row sum 1 + 9 + 1/9, the weights are equal.
  QTest::newRow("cyclic") << 3 << QStringList{"9", "1/9", "9"}
                          << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3} << 10.0 + 1.0 / 9
                          << (7.0 + 1.0 / 9) / 2 / 0.58;
  // Consistent because every indirect path agrees with the direct judgement, for example a[1][3] =
  // a[1][2] * a[2][3] = 2 * 2 = 4. The weights are then in the ratio 8 : 4 : 2 : 1, which sums to
  // 15, and lambda max equals n.
  QTest::newRow("consistent 4") << 4 << QStringList{"2", "4", "8", "2", "4", "2"}
                                << QList<double>{8.0 / 15, 4.0 / 15, 2.0 / 15, 1.0 / 15} << 4.0
                                << 0.0;
  // With two criteria the weights follow from the one judgement: 1/3 means 1 : 3, so 0.25 and
  // 0.75. Lambda max is 2 whatever the judgement is.
  QTest::newRow("two criteria") << 2 << QStringList{"1/3"} << QList<double>{0.25, 0.75} << 2.0
                                << -1.0;
}

void CastrelTest::consistency() {
  QFETCH(int, n);
  QFETCH(QStringList, entries);
  QFETCH(QList<double>, weights);
  QFETCH(double, lambda);
  QFETCH(double, cr);
  const Consistency c = evaluate(matrix_of(n, entries));
  // c.weight counts from 1 like the criteria, the expected list from 0. The tolerance of 1e-6 fits
  // the expected values, which are written with six decimals.
  for (int i = 1; i <= n; ++i) QVERIFY2(std::fabs(c.weight[i] - weights[i - 1]) < 1e-6, "weight");
  QVERIFY(std::fabs(c.lambda_max - lambda) < 1e-6);
  // The -1 in the table stands for a ratio that is not defined, so the sign of cr tells which
  // branch applies and what has_cr must be.
  QCOMPARE(c.has_cr, cr >= 0);
  if (cr >= 0) {
    QVERIFY(std::fabs(c.ci - (lambda - n) / (n - 1)) < 1e-6);
    QVERIFY(std::fabs(c.cr - cr) < 1e-6);
    QCOMPARE(c.acceptable, cr <= 0.10);
  } else {
    // Against 0.0 the relative tolerance of QCOMPARE shrinks to nothing, so C.I. has to be exactly
    // 0 here and not just a small rounding remainder.
    QCOMPARE(c.ci, 0.0);
    QVERIFY(c.acceptable);
  }
}

void CastrelTest::judgement_most_at_odds() {
  // The consistent 4 x 4 matrix with z 1 ==> z 4 turned round: that judgement is flagged,
  // and putting 8 back makes the matrix consistent again.
  const Consistency c = evaluate(matrix_of(4, {"2", "4", "1/8", "2", "4", "2"}));
  // The other five judgements put z 1 at 8 times z 4, for example by way of z 2: 2 * 4 = 8. The
  // entry 1/8 contradicts them, so the flagged cell is (1,4) and the suggestion is 8. With it in
  // place only rounding keeps C.R. from 0, hence the limit of 1e-9.
  QVERIFY(!c.acceptable);
  QCOMPARE(c.worst_i, 1);
  QCOMPARE(c.worst_j, 4);
  QCOMPARE(q(c.suggestion.text), QString("8"));
  QVERIFY(c.cr_after < 1e-9);

  // The same matrix is now typed into the window, to check that the finding also reaches the
  // labels and the cell colours.
  type_matrix(4, {"2", "4", "1/8", "2", "4", "2"});
  QVERIFY(label("Verdict").startsWith("Not consistent enough"));
  QVERIFY(label("Suggestion").contains("z 1 ==> z 4 = 1/8. With 8 there"));
  // Cell (0,1) serves as the reference for an unflagged cell. The table counts from 0, so
  // judgement (1,4) is cell (0,3), and its mirror (3,0) has to carry the same colour.
  const QBrush normal = cells()->item(0, 1)->background();
  QVERIFY(cells()->item(0, 3)->background() != normal);
  QCOMPARE(cells()->item(3, 0)->background(), cells()->item(0, 3)->background());
}

void CastrelTest::file_round_trip() {
  // The entries mix whole numbers, reciprocals and a decimal, so that each way of writing has to
  // survive saving. The blanks around " Cost " are dropped, and z 2 keeps its default name in the
  // file.
  ComparisonMatrix matrix = matrix_of(4, {"2", "1/3", "4.5", "1", "1/9", "7"});
  matrix.set_name(1, " Cost ");
  matrix.set_name(3, "Time to market");
  const std::string text = matrix.save_text();
  QVERIFY(q(text).startsWith("Castrel comparison matrix\r\ncriteria 4\r\nCost\r\nz 2\r\n"));
  // Starts with two criteria, so loading also has to change the size of the matrix.
  ComparisonMatrix read(2);
  std::string error;
  // Any line ends read alike.
  for (const QString& ends : {QString("\r\n"), QString("\n"), QString("\r")}) {
    const std::string variant = q(text).replace("\r\n", ends).toStdString();
    QVERIFY2(ComparisonMatrix::load_text(variant, read, error), error.c_str());
    // Comparing the text saved again covers size, names and the wording of the entries at once,
    // and shows that CR LF is written whatever line ends were read.
    QCOMPARE(read.save_text(), text);
  }
  QCOMPARE(q(read.name(3)), QString("Time to market"));
  // (2,4) is the fifth entry in goalmex's order, after (1,2), (1,3), (1,4) and (2,3), so a loader
  // that filled the cells in another order would fail here.
  QCOMPARE(read.value(2, 4), 1.0 / 9);
}

void CastrelTest::broken_files_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("error");
  const QString head = "Castrel comparison matrix\ncriteria 3\na\nb\nc\n";
  QTest::newRow("not ours") << "max x1;\n"
                            << "line 1: ";
  QTest::newRow("one criterion") << "Castrel comparison matrix\ncriteria 1\na\n"
                                 << "line 2: ";
  QTest::newRow("sixteen") << "Castrel comparison matrix\ncriteria 16\n"
                           << "line 2: ";
  QTest::newRow("names missing") << "Castrel comparison matrix\ncriteria 3\na\n"
                                 << "line 4: ";
  QTest::newRow("judgement 0") << head + "3\n0\n2\n"
                               << "line 7: \"0\" is not a judgement";
  QTest::newRow("too few") << head + "3\n5\n"
                           << "line 8: ";
  QTest::newRow("too many") << head + "3\n5\n2\n4\n"
                            << "line 9: ";
}

void CastrelTest::broken_files() {
  QFETCH(QString, text);
  QFETCH(QString, error);
  // Differs from the broken texts in both size and judgement, so a loader that stored what it had
  // read before it met the error would be caught.
  ComparisonMatrix kept = matrix_of(2, {"5"});
  std::string why;
  QVERIFY(!ComparisonMatrix::load_text(text.toStdString(), kept, why));
  // Only the start of the message is compared: the line number has to be right, while the wording
  // after it may change where a row does not spell it out.
  QVERIFY2(q(why).startsWith(error), why.c_str());
  QCOMPARE(kept.size(), 2);
  QCOMPARE(q(kept.shown(1, 2)), QString("5"));
}

void CastrelTest::type_entry(const QString& text) {
  QTableWidget* view = cells();
  view->setFocus();
  // The first character goes to the table itself, which opens an editor on the current cell and
  // passes the key on. The rest is typed into that editor. `text` must not be empty, because at(0)
  // is read unchecked.
  QTest::keyClick(view, text.at(0).toLatin1());
  QWidget* editor = QApplication::focusWidget();
  // If the cell takes no entry, the focus stays on the table and this fails. QVERIFY then leaves
  // only this helper: the calling test goes on, already marked as failed.
  QVERIFY(editor != nullptr && editor != view);
  QTest::keyClicks(editor, text.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  // The editor hands its text over from the event loop.
  QCoreApplication::processEvents();
}

void CastrelTest::type_matrix(int n, const QStringList& entries) {
  // Setting the spin box goes through the window's own handling, as a user's change would, so the
  // table has n rows and columns before the first cell is chosen.
  window_->findChild<QSpinBox*>("Criteria")->setValue(n);
  int k = 0;
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      // Chooses each cell explicitly, so the typing does not depend on where Enter leaves the
      // current cell. Rows and columns count from 0 here, but the order is the same as in
      // matrix_of().
      cells()->setCurrentCell(i, j);
      type_entry(entries[k++]);
    }
  }
}

void CastrelTest::typed_entries_and_reciprocals() {
  // The window opens on z 1 ==> z 2; arrows and typing are all it takes.
  QTableWidget* view = cells();
  QCOMPARE(view->currentRow(), 0);
  QCOMPARE(view->currentColumn(), 1);
  type_entry("3");
  // Right leads from (0,1) to (0,2) and the later Down to (1,2). In the matrix, which counts from
  // 1, the three entries are therefore judgements (1,2), (1,3) and (2,3). This relies on Enter
  // leaving the current cell where it was.
  QTest::keyClick(view, Qt::Key_Right);
  type_entry("1/5");
  QTest::keyClick(view, Qt::Key_Down);
  type_entry("1/2");
  const ComparisonMatrix& matrix = window_->matrix();
  QCOMPARE(matrix.value(1, 2), 3.0);
  QCOMPARE(matrix.value(1, 3), 0.2);
  QCOMPARE(matrix.value(2, 3), 0.5);
  // The cells below the diagonal are never typed into: they must show the reciprocals 1/3, 5 and 2
  // as soon as the entries above are made.
  QCOMPARE(view->item(1, 0)->text(), QString("1/3"));
  QCOMPARE(view->item(2, 0)->text(), QString("5"));
  QCOMPARE(view->item(2, 1)->text(), QString("2"));
  QCOMPARE(view->item(1, 1)->text(), QString("1"));
  // Only the upper triangle takes entries.
  QVERIFY(!(view->item(1, 0)->flags() & Qt::ItemIsEditable));
  QVERIFY(!(view->item(0, 0)->flags() & Qt::ItemIsEditable));
  // The results follow every change.
  const Consistency& c = window_->consistency();
  auto* weights = window_->findChild<QTableWidget*>("Weights");
  for (int i = 1; i <= 3; ++i) {
    // Column 1 of the weights table holds the weight with six decimals. The indices are shifted
    // because c.weight counts from 1 and the rows from 0.
    QCOMPARE(weights->item(i - 1, 1)->text(), QString::number(c.weight[i], 'f', 6));
  }
  QVERIFY(label("CI").endsWith(QString::number(c.ci, 'f', 4)));
  QVERIFY(label("CR").endsWith(QString::number(c.cr, 'f', 4)));
  QVERIFY(window_->isWindowModified());
}

void CastrelTest::refused_entry_changes_nothing_data() {
  QTest::addColumn<QString>("entry");
  QTest::newRow("0") << "0";
  QTest::newRow("negative") << "-3";
  QTest::newRow("text") << "much";
  QTest::newRow("off the scale") << "12";
}

void CastrelTest::refused_entry_changes_nothing() {
  QFETCH(QString, entry);
  type_entry("3");
  // Typing the 3 marked the window as changed. The mark is cleared so that the check further down
  // shows whether the refused entry set it again.
  window_->setWindowModified(false);
  const std::string before = window_->matrix().save_text();
  const double weight = window_->consistency().weight[1];
  cells()->setCurrentCell(0, 1);
  type_entry(entry);
  QCOMPARE(window_->matrix().save_text(), before);
  QCOMPARE(window_->consistency().weight[1], weight);
  QCOMPARE(cells()->item(0, 1)->text(), QString("3"));
  QVERIFY(label("Note").contains("\"" + entry + "\""));
  QVERIFY(label("Note").endsWith("The judgement stays 3."));
  QVERIFY(!window_->isWindowModified());
  // The next good entry clears the note.
  type_entry("4");
  QCOMPARE(label("Note"), QString());
}

void CastrelTest::criteria_and_names() {
  type_entry("7");
  auto* criteria = window_->findChild<QSpinBox*>("Criteria");
  QCOMPARE(criteria->minimum(), 2);
  QCOMPARE(criteria->maximum(), 15);
  // Grows to 5 and later shrinks to 2. Judgement (1,2) lies within both sizes, so its 7 has to
  // survive both steps.
  criteria->setValue(5);
  QCOMPARE(window_->matrix().size(), 5);
  QCOMPARE(cells()->columnCount(), 5);
  QCOMPARE(window_->matrix().value(1, 2), 7.0);
  QCOMPARE(cells()->horizontalHeaderItem(4)->text(), QString("z 5"));
  auto* names = window_->findChild<QTableWidget*>("Names");
  // Changing the item's text makes the table signal a change just as an edit by the user does. The
  // new name must then reach the matrix headers and the weights table too.
  names->item(1, 0)->setText("Quality");
  QCOMPARE(cells()->verticalHeaderItem(1)->text(), QString("Quality"));
  QCOMPARE(window_->findChild<QTableWidget*>("Weights")->item(1, 0)->text(), QString("Quality"));
  // An emptied name goes back to goalmex's.
  names->item(1, 0)->setText(" ");
  QCOMPARE(names->item(1, 0)->text(), QString("z 2"));
  criteria->setValue(2);
  QCOMPARE(window_->matrix().value(1, 2), 7.0);
  QCOMPARE(label("CR"), QString("C.R. is not defined for two criteria: two judgements are "
                                "always consistent."));
}

void CastrelTest::window_save_and_load() {
  // Every kind of answer order mistake would show with these six different judgements: no two of
  // them are equal or reciprocal to each other.
  type_matrix(4, {"2", "1/3", "4", "5", "1/6", "7"});
  window_->findChild<QTableWidget*>("Names")->item(0, 0)->setText("Cost");
  const QString path = folder_->filePath("choice.ahp");
  QString error;
  QVERIFY(window_->save_file(path, &error));
  QVERIFY(!window_->isWindowModified());
  QVERIFY(window_->windowTitle().contains("choice.ahp"));
  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  // The file is read without text translation, so this compares the bytes on disk, CR LF line ends
  // included.
  QCOMPARE(saved.readAll(), QByteArray::fromStdString(window_->matrix().save_text()));

  CastrelWindow other;
  QVERIFY2(other.load_file(path, &error), qPrintable(error));
  QCOMPARE(other.matrix().save_text(), window_->matrix().save_text());
  // The weights are compared as vectors, with no tolerance: the same judgements have to lead to
  // bit for bit the same result in the second window.
  QCOMPARE(other.consistency().weight, window_->consistency().weight);
  // Cell (3,1) mirrors judgement (2,4), the fifth one typed. It was 1/6, so 6 is shown.
  QCOMPARE(other.findChild<QTableWidget*>("Matrix")->item(3, 1)->text(), QString("6"));
  QVERIFY(!other.isWindowModified());
  // A file that is not a matrix leaves the window as it was.
  const QString broken = folder_->filePath("broken.ahp");
  QFile file(broken);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("Castrel comparison matrix\ncriteria 2\na\nb\n-1\n");
  file.close();
  QVERIFY(!other.load_file(broken, &error));
  QVERIFY(error.startsWith("line 5: "));
  QCOMPARE(other.matrix().save_text(), window_->matrix().save_text());
  // A failed load must also keep the file name, or a later save could go to the broken file's
  // path.
  QCOMPARE(other.file_name(), path);
}

void CastrelTest::copy_in_goalmex_order() {
  type_matrix(4, {"2", "1/3", "4", "5", "1/6", "7"});
  // Emptied first, so text left on the clipboard from before cannot make the test pass.
  QApplication::clipboard()->clear();
  QTest::keySequence(window_.get(), QKeySequence("Ctrl+Shift+C"));
  // z1 => z2, z1 => z3, z1 => z4, z2 => z3, z2 => z4, z3 => z4; a reciprocal 1/x as -x.
  QCOMPARE(QApplication::clipboard()->text(), QString("2\n-3\n4\n5\n-6\n7\n"));
}

void CastrelTest::help_on_f1() {
  // ORDAMEX_HELP_PAGE is a macro that has to be defined when this test is built. The window gets
  // its help page from outside, so this call must come before F1 is pressed.
  window_->set_help_file(ORDAMEX_HELP_PAGE);
  QTest::keyClick(window_.get(), Qt::Key_F1);
  auto* browser = window_->findChild<QTextBrowser*>("HelpBrowser");
  QVERIFY(browser != nullptr);
  QVERIFY(browser->window()->isVisible());
  // The fragment shows that the page is opened at Castrel's own section and not at its top.
  QCOMPARE(browser->source().fragment(), QString("castrel"));
  QVERIFY(browser->toPlainText().contains("Castrel"));
}

void CastrelTest::no_negative_zero() {
  // Consistent judgements: lambda max is n up to rounding, which may fall on either side.
  const QList<QStringList> consistent{{"2", "4", "2"}, {"3", "9", "3"}, {"1/2", "1/4", "1/2"},
                                      {"1", "1", "1"}, {"2", "6", "3"}, {"1/3", "1/6", "1/2"}};
  for (const QStringList& entries : consistent) {
    type_matrix(3, entries);
    for (const char* name : {"LambdaMax", "CI", "CR", "Suggestion"}) {
      // A tiny negative value such as -1e-16 is printed as -0.0000 with four decimals, and this
      // looks for that text. Both roundings of lambda max can occur, so several consistent
      // matrices are tried.
      QVERIFY2(!label(name).contains("-0.0"), qPrintable(label(name)));
    }
    QVERIFY2(label("CI").endsWith("= 0.0000"), qPrintable(label("CI")));
  }
}

void CastrelTest::command_line_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("read");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QStringList>("criteria");
  QTest::addColumn<QString>("frame");  // "left,top,width,height,clear" or empty
  QTest::newRow("nothing") << QStringList() << true << "" << QStringList() << "";
  QTest::newRow("a file") << QStringList{"m.ahp"} << true << "m.ahp" << QStringList() << "";
  // The frame's left and top may be negative, as a window can lie partly off the screen or on a
  // screen to the left or above, whereas a width of 0 is refused in a row below.
  QTest::newRow("as Ordamex starts it")
      << QStringList{"--criterion", "z 1: max x1",    "--criterion", "z 2: min x2",
                     "--beside",    "10,-20,480,440", "--clear-top", "45"}
      << true << "" << QStringList{"z 1: max x1", "z 2: min x2"} << "10,-20,480,440,45";
  QTest::newRow("no value") << QStringList{"--criterion"} << false << "" << QStringList() << "";
  QTest::newRow("three numbers") << QStringList{"--beside", "1,2,3"} << false << "" << QStringList()
                                 << "";
  QTest::newRow("no width") << QStringList{"--beside", "1,2,0,4"} << false << "" << QStringList()
                            << "";
  QTest::newRow("not a number") << QStringList{"--clear-top", "4x"} << false << "" << QStringList()
                                << "";
  // Options have to be spelled in full and exactly: --criteria is not taken as another form of
  // --criterion.
  QTest::newRow("unknown option") << QStringList{"--criteria", "3"} << false << "" << QStringList()
                                  << "";
  QTest::newRow("two files") << QStringList{"a.ahp", "b.ahp"} << false << "" << QStringList() << "";
}

void CastrelTest::command_line() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, read);
  QFETCH(QString, file);
  QFETCH(QStringList, criteria);
  QFETCH(QString, frame);
  std::vector<std::string> words;
  for (const QString& argument : arguments) words.push_back(argument.toStdString());
  CastrelStart start;
  std::string error;
  QCOMPARE(read_castrel_start(words, start, error), read);
  // The error text has to be present exactly when the arguments are refused, because main() prints
  // it and stops in that case.
  QCOMPARE(error.empty(), read);
  // After a refusal nothing is claimed about what `start` holds, so the remaining columns are not
  // compared.
  if (!read) return;
  QCOMPARE(q(start.file), file);
  QStringList names;
  for (const std::string& name : start.criteria) names << q(name);
  QCOMPARE(names, criteria);
  // Folds the flag and five numbers into one string that can be compared with the table: an empty
  // string means that no window to open beside was given.
  QCOMPARE(start.beside ? QString("%1,%2,%3,%4,%5")
                              .arg(start.frame[0])
                              .arg(start.frame[1])
                              .arg(start.frame[2])
                              .arg(start.frame[3])
                              .arg(start.clear_top)
                        : QString(),
           frame);
}

void CastrelTest::starts_with_the_criteria_it_is_given() {
  window_->start_with_criteria({"z 1: max 3x1 + 2x2", "z 2: min x1", "z 3: max x2", "z 4: max x3"});
  QCOMPARE(window_->matrix().size(), 4);
  QCOMPARE(window_->findChild<QSpinBox*>("Criteria")->value(), 4);
  QCOMPARE(window_->findChild<QTableWidget*>("Names")->item(1, 0)->text(), QString("z 2: min x1"));
  QCOMPARE(cells()->verticalHeaderItem(0)->text(), QString("z 1: max 3x1 + 2x2"));
  // Criteria handed over at the start are not a change by the user, so the window must not count
  // as modified.
  QVERIFY(!window_->isWindowModified());
  // One objective row is two criteria, the second named as goalmex would.
  window_->start_with_criteria({"z 1: max x1"});
  // One name is fewer than kFewestCriteria, so the matrix still has two criteria. It also shrinks
  // from the four set above, and z 2 must not keep its earlier name "z 2: min x1".
  QCOMPARE(window_->matrix().size(), 2);
  QCOMPARE(q(window_->matrix().name(2)), QString("z 2"));
}

// The expected frames keep a gap of 8 pixels to the main window. On the right of a window at 100
// and 480 wide, that gives 100 + 480 + 8 = 588.
void CastrelTest::opens_beside_the_main_window_data() {
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QRect>("main");
  QTest::addColumn<QRect>("chosen");
  // Castrel's frame 860 x 640, at least 600 x 400; the main window's menus and toolbar 60 high.
  QTest::newRow("room on the right")
      << QRect(0, 0, 1920, 1080) << QRect(100, 100, 480, 440) << QRect(588, 100, 860, 640);
  // On the right only 1920 - 1788 = 132 pixels remain, less than the minimum of 600. On the left
  // the frame fits whole, at 1300 - 8 - 860 = 432.
  QTest::newRow("room on the left only")
      << QRect(0, 0, 1920, 1080) << QRect(1300, 100, 480, 440) << QRect(432, 100, 860, 640);
  // From 150 + 480 + 8 = 638 to the screen's edge there are 642 pixels: too few for 860 but above
  // the minimum of 600, so the frame is narrowed instead of moved.
  QTest::newRow("narrower on the right")
      << QRect(0, 0, 1280, 800) << QRect(150, 50, 480, 440) << QRect(638, 50, 642, 640);
  // Each side leaves only 252 pixels, so the frame has to overlap the main window. It takes its
  // minimum width at the right edge, 1000 - 600 = 400, starts below the 60 pixels of menus and
  // toolbar, 130 + 60 = 190, and is cut to the height left, 700 - 190 = 510.
  QTest::newRow("a 1000-px screen: below the toolbar, at the wider side's edge")
      << QRect(0, 0, 1000, 700) << QRect(260, 130, 480, 440) << QRect(400, 190, 600, 510);
  // At top 900 the frame would reach below the screen, so it is moved up to 1080 - 640 = 440 with
  // its height kept.
  QTest::newRow("low on the screen")
      << QRect(0, 0, 1920, 1080) << QRect(100, 900, 480, 440) << QRect(588, 440, 860, 640);
}

void CastrelTest::opens_beside_the_main_window() {
  QFETCH(QRect, screen);
  QFETCH(QRect, main);
  QFETCH(QRect, chosen);
  // frame_beside() gets the screen as a plain rectangle, so these layouts can be checked on
  // whatever display the test runs on.
  const QRect frame =
      CastrelWindow::frame_beside(main, 60, QSize(860, 640), QSize(600, 400), screen);
  QCOMPARE(frame, chosen);
  QVERIFY(screen.contains(frame));
  // The main window's menus and toolbar, with its method and run buttons, stay uncovered.
  QVERIFY(!frame.intersects(QRect(main.topLeft(), QSize(main.width(), 60))));
}

void CastrelTest::comes_to_front_on_sigusr1() {
  // A window placed beside one on the screen lies whole on the screen.
  const QRect screen = window_->screen()->availableGeometry();
  window_->place_beside(QRect(screen.left() + 20, screen.top() + 20, 300, 200), 40);
  QVERIFY(screen.contains(window_->frameGeometry()));
  window_->hide();
  // Has to come before std::raise: without a handler, SIGUSR1 ends the process.
  window_->come_to_front_on_signal();
  window_->come_to_front_on_signal();  // once per process
  QVERIFY(!window_->isVisible());
  std::raise(SIGUSR1);
  // Waits with the event loop running, since the window need not be shown yet when raise()
  // returns.
  QTRY_VERIFY_WITH_TIMEOUT(window_->isVisible(), 5000);
  window_->showMinimized();
  std::raise(SIGUSR1);
  QTRY_VERIFY_WITH_TIMEOUT(!window_->isMinimized(), 5000);
}

void CastrelTest::file_dialog_shows_sizes_whole() {
  QFile file(folder_->filePath("choice.ahp"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  // 596 bytes make the size column show a long text, "596 bytes", which a column that is too
  // narrow would cut.
  file.write(QByteArray(596, 'x'));
  file.close();
  QString cut;
  bool looked = false;
  // open_matrix() blocks in the modal dialog, so the checks are queued beforehand and run from an
  // event loop inside that call. The variables captured by reference stay alive, as the function
  // is still waiting there.
  QTimer::singleShot(0, this, [&] {
    QFileDialog* dialog = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); },
        5000));
    dialog->setDirectory(folder_->path());
    // "treeView" is the object name inside Qt's own file dialog. A native dialog of the platform
    // has no such child, so the test depends on the window using Qt's.
    auto* files = dialog->findChild<QTreeView*>("treeView");
    QVERIFY(files != nullptr);
    // The file model fills in from the background, so the rows may appear only some time after the
    // directory is set.
    QVERIFY(
        QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) > 0; }, 5000));
    QTest::qWait(100);
    // Every shown column holds what it shows ("596 bytes" whole), and the view holds them.
    const QFontMetrics metrics(files->font());
    QHeaderView* header = files->header();
    // Starts at 1 and so leaves out the first column, the file name: only the columns after it
    // have to show their text whole.
    for (int column = 1; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row) {
        const QString text =
            files->model()->index(row, column, files->rootIndex()).data().toString();
        // Asks for 4 pixels more than the bare text width. Texts that do not fit are collected in
        // `cut`, so the failure message at the end names them.
        if (header->sectionSize(column) < metrics.horizontalAdvance(text) + 4) cut += " " + text;
      }
    }
    if (header->length() > files->viewport()->width()) cut += " wider than the view";
    looked = true;
    // Ends the modal dialog without choosing a file, which lets open_matrix() return.
    dialog->reject();
  });
  window_->open_matrix();
  // A QVERIFY that fails inside the lambda leaves only the lambda. This check makes sure the
  // columns were really looked at, since an empty `cut` alone would not show that.
  QVERIFY(looked);
  QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CastrelTest)
#include "castrel_test.moc"
