// The picture window's step pane on the offscreen platform: decimals or
// exact fractions, the replay's findings at their step, Export steps... to a
// document pdflatex compiles, and the practice mode driven by mouse clicks:
// a valid pivot, each kind of wrong pivot and its message, the hint, undo
// and restart, Big-M and phase 1.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "exact_step_bar.h"
#include "graphical_method.h"
#include "picture_window.h"
#include "practice_dialog.h"

namespace {

const char* const kWyndor =
    "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n";
const char* const kColumnTie = "Column tie\nmax x1 + x2;\ns.t.\nx1 < 2;\nx2 < 3;\nend\n";
const char* const kTaha =
    "Taha\nmin 4x1 + x2;\ns.t.\n3x1 + x2 = 3;\n4x1 + 3x2 > 6;\nx1 + 2x2 < 4;\nend\n";
// x1's cost 20000 is above the penalty 9999: its row Z entry -20000 + 9999 is
// the most negative, but it would raise AF1.
const char* const kLargeCost =
    "Large cost\nmax 20000x1 + x2;\ns.t.\n-x1 + x2 > 1;\nx1 + x2 < 4;\nend\n";

std::unique_ptr<PictureWindow> window_of(const char* text, SolutionMethod method) {
  QString message;
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, text, method, nullptr, message));
  if (window == nullptr) qWarning() << message;
  return window;
}

QStringList row_texts(const QTableView* view, int row) {
  const QAbstractItemModel* model = view->model();
  QStringList texts;
  for (int column = 0; column < model->columnCount(); ++column) {
    texts << model->index(row, column).data().toString();
  }
  return texts;
}

// Clicks the cell (row, column) of `view` as a user would.
void click_cell(QTableView* view, int row, int column) {
  const QRect cell = view->visualRect(view->model()->index(row, column));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// The documents compile with pdflatex (teaching's helper); false with the
// helper's output in `output`, and `skipped` when pdflatex is not installed.
bool latex_compiles(const QStringList& documents, QString& output, bool& skipped) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start("sh", QStringList{LATEX_COMPILES_SCRIPT} + documents);
  process.waitForFinished(240000);
  output = QString::fromUtf8(process.readAll());
  skipped = process.exitCode() == 77;
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

class StepExactWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void fractions_show_the_textbook_fractions_data();
  void fractions_show_the_textbook_fractions();
  void fractions_stay_for_another_method();
  void ties_are_said_at_their_step();
  void export_steps_compiles();
  void practice_explains_each_wrong_pivot_data();
  void practice_explains_each_wrong_pivot();
  void practice_makes_a_valid_pivot_and_hints();
  void practice_under_big_m_and_phase_one();
};

// Wyndor by hand: tableau 0 has x2 entering on the pivot 2 of row 2
// (ratios 12/2 = 6 < 18/2 = 9), tableau 1 x1 on the pivot 3 of row 3
// (6/3 = 2 < 4/1 = 4). The optimal tableau 2, columns x1 x2 SK1 SK2 SK3 RHS:
//   Z    0 0 0  3/2    1 | 36
//   SK1  0 0 1  1/3 -1/3 |  2
//   x2   0 1 0  1/2    0 |  6
//   x1   1 0 0 -1/3  1/3 |  2
// The revised view of the same basis: the basic values, then B^-1 (the
// slack columns of the tableau) with row 0 Z and pi = (0, 3/2, 1).
void StepExactWindowTest::fractions_show_the_textbook_fractions_data() {
  QTest::addColumn<int>("method");
  QTest::addColumn<int>("row");
  QTest::addColumn<QStringList>("decimals");
  QTest::addColumn<QStringList>("fractions");
  QTest::newRow("tableau Z") << int(SolutionMethod::kTableauBigM) << 0
                             << QStringList{"0.0000", "0.0000", "0.0000",
                                            "1.5000", "1.0000", "36.0000"}
                             << QStringList{"0", "0", "0", "3/2", "1", "36"};
  QTest::newRow("tableau SK1") << int(SolutionMethod::kTableauBigM) << 1
                               << QStringList{"0.0000", "0.0000",  "1.0000",
                                              "0.3333", "-0.3333", "2.0000"}
                               << QStringList{"0", "0", "1", "1/3", "-1/3", "2"};
  QTest::newRow("tableau x1") << int(SolutionMethod::kTableauTwoPhase) << 3
                              << QStringList{"1.0000",  "0.0000", "0.0000",
                                             "-0.3333", "0.3333", "2.0000"}
                              << QStringList{"1", "0", "0", "-1/3", "1/3", "2"};
  QTest::newRow("revised prices") << int(SolutionMethod::kRevisedBigM) << 0
                                  << QStringList{"36.0000", "0.0000", "1.5000", "1.0000"}
                                  << QStringList{"36", "0", "3/2", "1"};
  QTest::newRow("revised SK1") << int(SolutionMethod::kRevisedTwoPhase) << 1
                               << QStringList{"2.0000", "1.0000", "0.3333", "-0.3333"}
                               << QStringList{"2", "1", "1/3", "-1/3"};
}

void StepExactWindowTest::fractions_show_the_textbook_fractions() {
  QFETCH(int, method);
  QFETCH(int, row);
  QFETCH(QStringList, decimals);
  QFETCH(QStringList, fractions);
  std::unique_ptr<PictureWindow> window = window_of(kWyndor, SolutionMethod(method));
  QVERIFY(window);
  ExactStepBar* bar = window->exact_bar();
  QVERIFY(bar);
  window->show_step(2);
  QVERIFY(!bar->fractions());
  QCOMPARE(row_texts(window->step_table(), row), decimals);
  bar->set_fractions(true);
  QCOMPARE(row_texts(window->step_table(), row), fractions);
  // The pivot that led here, tableau 1's, with its element exact.
  QCOMPARE(bar->pivot_note(1), QString("x1 enters, SK3 leaves (row 3), pivot element 3"));
  QVERIFY(bar->pivot_note(2).isEmpty());
  // Another step keeps the choice; back to decimals the decimals return.
  window->show_step(0);
  window->show_step(2);
  QCOMPARE(row_texts(window->step_table(), row), fractions);
  QVERIFY(bar->notes_label()->isHidden());
  bar->set_fractions(false);
  QCOMPARE(row_texts(window->step_table(), row), decimals);
}

// The choice of fractions holds when the window draws the path of another
// method: Wyndor's optimum by the two-phase tableau method, row Z.
void StepExactWindowTest::fractions_stay_for_another_method() {
  std::unique_ptr<PictureWindow> window = window_of(kWyndor, SolutionMethod::kRevisedBigM);
  QVERIFY(window);
  window->exact_bar()->set_fractions(true);
  window->choose_method(SolutionMethod::kTableauTwoPhase);
  QVERIFY(window->exact_bar()->fractions());
  window->show_step(2);
  QCOMPARE(row_texts(window->step_table(), 0), (QStringList{"0", "0", "0", "3/2", "1", "36"}));
}

// x1 and x2 both have the reduced cost -1 in tableau 0: the pane says so
// there in fractions, and says nothing at the optimum.
void StepExactWindowTest::ties_are_said_at_their_step() {
  std::unique_ptr<PictureWindow> window = window_of(kColumnTie, SolutionMethod::kTableauBigM);
  QVERIFY(window);
  window->show();
  ExactStepBar* bar = window->exact_bar();
  bar->set_fractions(true);
  window->show_step(0);
  QVERIFY(bar->notes_label()->isVisible());
  QCOMPARE(bar->notes_label()->text(),
           QString("Exact check: x1 ties with x2 on the best reduced cost -1; the method's rule "
                   "took x1."));
  window->show_step(2);
  QVERIFY(bar->notes_label()->isHidden());
  bar->set_fractions(false);
  window->show_step(0);
  QVERIFY(bar->notes_label()->isHidden());
}

// Export steps writes the run as a LaTeX document with CR LF line ends, in
// the numbers the pane shows, that pdflatex compiles; so does the practice
// dialog for the student's own pivots.
void StepExactWindowTest::export_steps_compiles() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QStringList documents;
  const struct {
    const char* text;
    SolutionMethod method;
    bool fractions;
    const char* holds;
  } cases[] = {
      {kWyndor, SolutionMethod::kTableauBigM, true, "\\frac{1}{3}"},
      {kTaha, SolutionMethod::kTableauTwoPhase, true, "\\frac{17}{5}"},
      {kWyndor, SolutionMethod::kRevisedTwoPhase, false, "0.3333"},
  };
  int k = 0;
  for (const auto& c : cases) {
    std::unique_ptr<PictureWindow> window = window_of(c.text, c.method);
    QVERIFY(window);
    window->exact_bar()->set_fractions(c.fractions);
    const QString path = folder.filePath(QString("steps%1.tex").arg(k++));
    QString error;
    QVERIFY2(window->exact_bar()->export_steps(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\\documentclass[a4paper]{article}\r\n"));
    QVERIFY(bytes.contains(c.holds));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    documents << path;
  }
  std::unique_ptr<PictureWindow> window = window_of(kWyndor, SolutionMethod::kTableauBigM);
  PracticeDialog* practice = window->exact_bar()->open_practice();
  QVERIFY(practice);
  practice->choose_cell(1, 0);  // x1 enters, SK1 leaves: the student's own way
  const QString path = folder.filePath("pivots.tex");
  QVERIFY(practice->export_steps(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QVERIFY(bytes.contains("Your own pivots by the Tableau Simplex method"));
  // In decimals, as the pane shows them.
  QVERIFY(bytes.contains(
      "Entering $\\text{x}_{1}$ (reduced cost $-3.0000$), leaving $\\text{SK}_{1}$"));
  documents << path;
  QString output;
  bool skipped = false;
  const bool compiled = latex_compiles(documents, output, skipped);
  if (skipped) QSKIP("pdflatex is not installed");
  QVERIFY2(compiled, qPrintable(output));
}

// Wyndor's tableau 0 in the practice table (columns x1 x2 SK1 SK2 SK3 RHS):
//   Z     -3 -5  0  0  0 |  0
//   SK1    1  0  1  0  0 |  4
//   SK2    0  2  0  1  0 | 12
//   SK3    3  2  0  0  1 | 18
void StepExactWindowTest::practice_explains_each_wrong_pivot_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("message");
  QTest::newRow("right-hand side")
      << 2 << 5
      << "The right-hand side never enters: click a cell in the column of an improving variable.";
  QTest::newRow("basic column") << 1 << 2 << "SK1 is basic already (row 1): its reduced cost is 0.";
  QTest::newRow("row 0")
      << 0 << 0
      << "Row 0 holds the reduced costs: click the pivot's cell in a constraint row of x1.";
  QTest::newRow("entry 0") << 2 << 0
                           << "row 2 does not limit x1: its entry there is 0, not above 0.";
  QTest::newRow("ratio above the minimum")
      << 3 << 0 << "row 3's ratio 6 is above row 1's 4: x1 would make SK1 negative.";
  QTest::newRow("not improving after a pivot")
      << -1 << 3 << "SK2 does not improve Z: its reduced cost is 5/2.";
}

void StepExactWindowTest::practice_explains_each_wrong_pivot() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QString, message);
  std::unique_ptr<PictureWindow> window = window_of(kWyndor, SolutionMethod::kTableauBigM);
  PracticeDialog* practice = window->exact_bar()->open_practice();
  QVERIFY(practice);
  QVERIFY(QTest::qWaitForWindowExposed(practice));
  QTableView* table = practice->table();
  if (row < 0) {
    // After x2 enters in row 2, tableau 1: Z 30 | -3 0 0 5/2 0; any row of SK2.
    click_cell(table, 2, 1);
    QCOMPARE(practice->run().pivots(), 1);
    row = 1;
  }
  const int pivots = practice->run().pivots();
  click_cell(table, row, column);
  QCOMPARE(practice->message(), message);
  QCOMPARE(practice->run().pivots(), pivots);
  QCOMPARE(table->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>(),
           QColor(250, 200, 200));
}

// The valid pivot x2 / row 2 is made and the next tableau shown; the hint
// names the method's own choice and marks it; undo and restart go back.
void StepExactWindowTest::practice_makes_a_valid_pivot_and_hints() {
  std::unique_ptr<PictureWindow> window = window_of(kWyndor, SolutionMethod::kTableauBigM);
  window->exact_bar()->set_fractions(true);
  PracticeDialog* practice = window->exact_bar()->open_practice();
  QVERIFY(QTest::qWaitForWindowExposed(practice));
  QCOMPARE(window->exact_bar()->open_practice(), practice);
  QTableView* table = practice->table();
  practice->show_hint();
  QCOMPARE(practice->message(),
           QString("The method's choice: x2 enters (reduced cost -5), SK2 leaves (row 2, the "
                   "minimum ratio 6)."));
  QCOMPARE(table->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(),
           QColor(255, 170, 90));
  click_cell(table, 2, 1);
  QCOMPARE(practice->message(), QString("x2 enters, SK2 leaves (row 2), pivot element 2."));
  // Tableau 1: x2 in row 2 with 1/2 under SK2, Z 30 with 5/2 under SK2.
  QCOMPARE(row_texts(table, 0), (QStringList{"-3", "0", "0", "5/2", "0", "30"}));
  QCOMPARE(row_texts(table, 2), (QStringList{"0", "1", "0", "1/2", "0", "6"}));
  QCOMPARE(table->model()->headerData(2, Qt::Vertical).toString(), QString("2  x2"));
  click_cell(table, 3, 0);
  QCOMPARE(practice->status(), QString("Optimal after 2 pivots: x1 = 2, x2 = 6, Z = 36."));
  practice->set_numbers(HandoutNumbers::kDecimals);
  QCOMPARE(table->model()->index(1, 3).data().toString(), QString("0.3333"));
  practice->undo();
  QCOMPARE(practice->run().pivots(), 1);
  practice->restart();
  QCOMPARE(practice->run().pivots(), 0);
  QCOMPARE(table->model()->index(0, 1).data().toString(), QString("-5.0000"));
}

// Big-M judges x1 by the penalty part of its reduced cost (1, above 0)
// although its row Z entry -10001 is the most negative; the two-phase
// method's phase 1 has its own row W.
void StepExactWindowTest::practice_under_big_m_and_phase_one() {
  std::unique_ptr<PictureWindow> window = window_of(kLargeCost, SolutionMethod::kTableauBigM);
  QVERIFY(window);
  PracticeDialog* practice = window->exact_bar()->open_practice();
  QCOMPARE(practice->numbers(), HandoutNumbers::kDecimals);  // as the pane shows them
  practice->set_numbers(HandoutNumbers::kFractions);
  QTableView* table = practice->table();
  QCOMPARE(table->model()->index(0, 0).data().toString(), QString("-10001"));
  click_cell(table, 2, 0);
  QCOMPARE(practice->message(),
           QString("x1 does not improve Z: its reduced cost is -20000 + 9999 x 1 (its penalty "
                   "part decides)."));
  practice->show_hint();
  QCOMPARE(practice->message(),
           QString("The method's choice: x2 enters (reduced cost -10000), AF1 leaves (row 1, "
                   "the minimum ratio 1)."));
  click_cell(table, 1, 1);
  click_cell(table, 2, 0);
  QCOMPARE(practice->status(), QString("Optimal after 2 pivots: x1 = 3/2, x2 = 5/2, Z = 60005/2."));

  std::unique_ptr<PictureWindow> two_phase = window_of(kTaha, SolutionMethod::kTableauTwoPhase);
  QVERIFY(two_phase);
  PracticeDialog* phase_one = two_phase->exact_bar()->open_practice();
  QTableView* rows = phase_one->table();
  QCOMPARE(rows->model()->headerData(0, Qt::Vertical).toString(), QString("W"));
  click_cell(rows, 1, 2);  // SP1
  QCOMPARE(phase_one->message(), QString("SP1 does not improve W: its reduced cost is -1."));
  for (int pivot = 0; pivot < 10 && !phase_one->run().ended(); ++pivot) {
    const MethodPivot hint = phase_one->run().method_pivot();
    int column = 0;
    while (phase_one->working_column(column) != hint.entering_column) ++column;
    click_cell(rows, hint.leaving_row, column);
  }
  // Phase 2 leaves the artificial columns out: x1 x2 SP1 SK1 RHS.
  QCOMPARE(rows->model()->columnCount(), 5);
  QCOMPARE(rows->model()->headerData(0, Qt::Vertical).toString(), QString("Z"));
  QVERIFY(phase_one->status().endsWith("x1 = 2/5, x2 = 9/5, Z = 17/5."));
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  StepExactWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "step_exact_window_test.moc"
