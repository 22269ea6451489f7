// Castrel's window.

#include "castrel_window.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <csignal>

#include "package_files.h"
#include "weight_chart.h"

namespace {

// Lets the user edit a pairwise comparison matrix and shows the weights and consistency that
// follow from it. matrix_ holds the data and the tables are views of it: an edit arrives as a Qt
// signal, is stored in matrix_, and show_results() then evaluates the matrix and repaints. While
// the code itself writes to the tables it sets filling_, so that the same signals are not taken
// for edits. Opening, starting anew and resizing change matrix_ and rebuild the tables through
// fill_tables(). The last part places the window beside another one and brings it to the front on
// SIGUSR1.
const char kTitle[] = "Castrel";
const char kFileFilter[] = "Castrel matrix (*.ahp);;All Files (*)";
// The background of the judgement most at odds with the others, and of its reciprocal.
const QColor kAtOdds(255, 205, 205);
// The widths of a column of the matrix, in pixels.
constexpr int kNarrowestColumn = 56;
constexpr int kWidestColumn = 150;

// A value in fixed notation; one that rounds to zero is written without a sign.
QString number(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  // A zero has just its sign and point besides the noughts: "-0.0000" has 7 characters and 5
  // noughts, so the sign goes. "-0.0010" has 4 noughts and keeps it.
  if (text.startsWith('-') && text.count('0') == text.size() - 2) text.remove(0, 1);
  return text;
}

QString from_std(const std::string& text) { return QString::fromStdString(text); }

// Qt's own file dialog in its detail view, the size and date of a file shown whole; the chosen
// path, or empty when the dialog is cancelled.
QString ask_for_file(QWidget* owner, const QString& title, const QString& start,
                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(owner, title, start, kFileFilter);
  // The column settings below work on the tree view inside Qt's own dialog, which a native dialog
  // does not have. If no child of that name is found, the dialog opens with its default columns.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setViewMode(QFileDialog::Detail);
  if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = files->header();
    header->setStretchLastSection(false);
    header->resizeSection(0, 280);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The type column only repeats the ending of the name.
    if (header->count() > 2) header->hideSection(2);
  }
  dialog.resize(std::max(dialog.sizeHint().width(), 720),
                std::max(dialog.sizeHint().height(), 420));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

CastrelWindow::CastrelWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("CastrelWindow");
  help_file_ = QString::fromStdString(
      package_file(QCoreApplication::applicationDirPath().toStdString(), "Lp.html"));

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* top = new QHBoxLayout;
  auto* criteria_label = new QLabel("&Criteria:", central);
  criteria_ = new QSpinBox(central);
  criteria_->setObjectName("Criteria");
  criteria_->setRange(ComparisonMatrix::kFewestCriteria, ComparisonMatrix::kMostCriteria);
  criteria_->setValue(matrix_.size());
  criteria_label->setBuddy(criteria_);
  top->addWidget(criteria_label);
  top->addWidget(criteria_);
  auto* scale = new QLabel(
      "How many times is the row's criterion as important as the column's? 1 equal, "
      "3 moderately, 5 strongly, 7 very strongly, 9 extremely more important (2, 4, 6, 8 "
      "between); 1/3 and so on the other way round.",
      central);
  scale->setWordWrap(true);
  top->addWidget(scale, 1);
  layout->addLayout(top);

  auto* tables = new QHBoxLayout;
  auto* names_box = new QVBoxLayout;
  auto* names_label = new QLabel("&Names:", central);
  names_ = new QTableWidget(central);
  names_->setObjectName("Names");
  names_->setColumnCount(1);
  names_->setHorizontalHeaderLabels({"name"});
  names_->horizontalHeader()->setStretchLastSection(true);
  names_->setMaximumWidth(170);
  names_label->setBuddy(names_);
  names_box->addWidget(names_label);
  names_box->addWidget(names_);
  tables->addLayout(names_box);
  auto* cells_box = new QVBoxLayout;
  auto* cells_label =
      new QLabel("&Judgements (the upper triangle; below it the reciprocals):", central);
  cells_ = new QTableWidget(central);
  cells_->setObjectName("Matrix");
  cells_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  cells_->setSelectionMode(QAbstractItemView::SingleSelection);
  cells_->horizontalHeader()->setDefaultSectionSize(kNarrowestColumn);
  // A long name (an objective row's) is cut at its end in a column's head, and shown whole in
  // its tool tip.
  cells_->horizontalHeader()->setTextElideMode(Qt::ElideRight);
  cells_label->setBuddy(cells_);
  cells_box->addWidget(cells_label);
  cells_box->addWidget(cells_);
  tables->addLayout(cells_box, 1);
  layout->addLayout(tables, 1);

  note_ = new QLabel(central);
  note_->setObjectName("Note");
  note_->setWordWrap(true);
  note_->setStyleSheet("color: #a00000;");
  layout->addWidget(note_);

  auto* results = new QGroupBox("Weights and consistency", central);
  auto* grid = new QGridLayout(results);
  weights_ = new QTableWidget(results);
  weights_->setObjectName("Weights");
  weights_->setColumnCount(2);
  weights_->setHorizontalHeaderLabels({"criterion", "weight"});
  weights_->horizontalHeader()->setStretchLastSection(true);
  weights_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  weights_->setMaximumWidth(240);
  chart_ = new WeightChart(results);
  lambda_max_ = new QLabel(results);
  lambda_max_->setObjectName("LambdaMax");
  ci_ = new QLabel(results);
  ci_->setObjectName("CI");
  cr_ = new QLabel(results);
  cr_->setObjectName("CR");
  verdict_ = new QLabel(results);
  verdict_->setObjectName("Verdict");
  suggestion_ = new QLabel(results);
  suggestion_->setObjectName("Suggestion");
  suggestion_->setWordWrap(true);
  auto* copy = new QPushButton("Copy &answers for goalmex", results);
  copy->setObjectName("CopyButton");
  connect(copy, &QPushButton::clicked, this, &CastrelWindow::copy_answers);
  // The table spans the six grid rows that the chart and the five labels take up in the second
  // column.
  grid->addWidget(weights_, 0, 0, 6, 1);
  grid->addWidget(chart_, 0, 1);
  grid->addWidget(lambda_max_, 1, 1);
  grid->addWidget(ci_, 2, 1);
  grid->addWidget(cr_, 3, 1);
  grid->addWidget(verdict_, 4, 1);
  grid->addWidget(suggestion_, 5, 1);
  grid->addWidget(copy, 6, 0, 1, 2, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  layout->addWidget(results);
  setCentralWidget(central);

  build_menus();
  // Connected after the spin box has its range and value, so setting those does not reach
  // criteria_changed(). The filling that follows does raise these signals, and filling_ makes the
  // slots ignore them.
  connect(criteria_, qOverload<int>(&QSpinBox::valueChanged), this,
          &CastrelWindow::criteria_changed);
  connect(names_, &QTableWidget::itemChanged, this, &CastrelWindow::name_edited);
  connect(cells_, &QTableWidget::itemChanged, this, &CastrelWindow::entry_edited);
  fill_tables();
  set_modified(false);
  resize(860, 640);
  cells_->setFocus();
  // Row 0, column 1 is the first judgement above the diagonal, so typing can start there at once.
  cells_->setCurrentCell(0, 1);
}

// The tables are child widgets, deleted by the base class's destructor when matrix_ and the other
// members are already gone. A slot run at that point would work on destroyed data.
CastrelWindow::~CastrelWindow() {
  // An editor still open commits its text while the window goes: nothing listens then.
  disconnect(cells_, nullptr, this, nullptr);
  disconnect(names_, nullptr, this, nullptr);
  disconnect(criteria_, nullptr, this, nullptr);
}

void CastrelWindow::build_menus() {
  QMenu* file = menuBar()->addMenu("&File");
  // The slot's type is left open because the entries differ: some return void, the saving ones
  // return bool, and Quit uses a method of QWidget.
  auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                    auto slot) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  add(file, "New", "&New", QKeySequence::New, &CastrelWindow::new_matrix);
  add(file, "Open", "&Open...", QKeySequence::Open, &CastrelWindow::open_matrix);
  add(file, "Save", "&Save", QKeySequence::Save, &CastrelWindow::save_matrix);
  add(file, "SaveAs", "Save &As...", QKeySequence("Ctrl+Shift+S"), &CastrelWindow::save_matrix_as);
  file->addSeparator();
  // close() raises a close event, so quitting passes through the question about unsaved changes in
  // closeEvent().
  add(file, "Quit", "&Quit", QKeySequence("Ctrl+Q"), &QWidget::close);
  QMenu* edit = menuBar()->addMenu("&Edit");
  add(edit, "CopyAnswers", "&Copy Answers for goalmex", QKeySequence("Ctrl+Shift+C"),
      &CastrelWindow::copy_answers);
  QMenu* help = menuBar()->addMenu("&Help");
  add(help, "Help", "&Help", QKeySequence(Qt::Key_F1), &CastrelWindow::show_help);
  add(help, "About", "&About Castrel", QKeySequence(), &CastrelWindow::show_about);
}

// Rebuilds the tables from matrix_, for use when the number of criteria or the whole matrix has
// changed. Old items are deleted as new ones take their places, so no item pointer may be kept
// across this call.
void CastrelWindow::fill_tables() {
  const int n = matrix_.size();
  filling_ = true;
  criteria_->setValue(n);
  QStringList heads;
  for (int i = 1; i <= n; ++i) heads << from_std(matrix_.name(i));
  names_->setRowCount(n);
  QStringList numbers;
  for (int i = 1; i <= n; ++i) numbers << QString("z%1").arg(i, 2);
  names_->setVerticalHeaderLabels(numbers);
  for (int i = 1; i <= n; ++i) names_->setItem(i - 1, 0, new QTableWidgetItem(heads[i - 1]));
  cells_->setRowCount(n);
  cells_->setColumnCount(n);
  // The row and column counts must be set before this, since the heads are attached to existing
  // rows and columns.
  show_heads();
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      // Above the diagonal are the judgements the user gives. The diagonal and the reciprocals
      // below it follow from them and cannot be edited.
      if (i < j) flags |= Qt::ItemIsEditable;
      item->setFlags(flags);
      cells_->setItem(i - 1, j - 1, item);
      // The colour may still rest on the evaluation of the previous matrix; show_results() at the
      // end evaluates the new one and paints the cells again.
      show_cell(i, j);
    }
  }
  filling_ = false;
  show_results();
}

void CastrelWindow::show_heads() {
  QStringList heads;
  for (int i = 1; i <= matrix_.size(); ++i) heads << from_std(matrix_.name(i));
  cells_->setHorizontalHeaderLabels(heads);
  cells_->setVerticalHeaderLabels(heads);
  // Each column as wide as its head, within limits; a longer head is cut at its end.
  const QFontMetrics metrics(cells_->horizontalHeader()->font());
  for (int i = 0; i < static_cast<int>(heads.size()); ++i) {
    cells_->horizontalHeaderItem(i)->setToolTip(heads[i]);
    // A head 30 pixels wide needs 46 with its margin and gets the least width, 56; one of 200
    // needs 216 and is held to 150.
    cells_->setColumnWidth(
        i, std::clamp(metrics.horizontalAdvance(heads[i]) + 16, kNarrowestColumn, kWidestColumn));
  }
}

// Here i and j count from 1, as in the matrix, while the table's rows and columns count from 0.
void CastrelWindow::show_cell(int i, int j) {
  QTableWidgetItem* item = cells_->item(i - 1, j - 1);
  if (item == nullptr) return;
  // Text, colour and tool tip each raise itemChanged when set, so the flag must be on. It is put
  // back to its former value, not cleared, because fill_tables() calls this in the middle of its
  // own filling.
  const bool was_filling = filling_;
  filling_ = true;
  item->setText(from_std(matrix_.shown(i, j)));
  // The pair is matched both ways round, so the judgement and its reciprocal are coloured
  // together. A worst_i of 0 matches no cell, as i and j start at 1.
  const bool at_odds =
      !consistency_.acceptable && ((i == consistency_.worst_i && j == consistency_.worst_j) ||
                                   (j == consistency_.worst_i && i == consistency_.worst_j));
  const QPalette& colours = palette();
  item->setBackground(at_odds ? QBrush(kAtOdds)
                      : i < j ? colours.brush(QPalette::Base)
                              : colours.brush(QPalette::AlternateBase));
  // Both names go into one arg() call, so a "%2" typed in a name is not taken for a place to fill.
  item->setToolTip(
      i == j ? QString()
             : QString("%1 ==> %2").arg(from_std(matrix_.name(i)), from_std(matrix_.name(j))));
  filling_ = was_filling;
}

void CastrelWindow::show_results() {
  // Must run after each change of matrix_: show_cell() colours from consistency_, which is brought
  // up to date here and nowhere else in this window.
  consistency_ = evaluate(matrix_);
  const Consistency& c = consistency_;
  const int n = matrix_.size();
  QStringList names;
  QVector<double> weights;
  weights_->setRowCount(n);
  for (int i = 1; i <= n; ++i) {
    names << from_std(matrix_.name(i));
    weights << c.weight[i];
    weights_->setItem(i - 1, 0, new QTableWidgetItem(names.back()));
    auto* value = new QTableWidgetItem(number(c.weight[i], 6));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    weights_->setItem(i - 1, 1, value);
  }
  chart_->set_weights(names, weights);
  lambda_max_->setText(QString("λmax = %1").arg(number(c.lambda_max, 4)));
  // With n = 4 and λmax = 4.12, for example, this is 0.12/3 = 0.04.
  ci_->setText(QString("C.I. = (λmax − n)/(n − 1) = %1").arg(number(c.ci, 4)));
  if (!c.has_cr) {
    cr_->setText("C.R. is not defined for two criteria: two judgements are always consistent.");
  } else {
    cr_->setText(QString("C.R. = C.I./R.I.(%1) = %2/%3 = %4")
                     .arg(n)
                     .arg(number(c.ci, 4), number(c.ri, 2), number(c.cr, 4)));
  }
  if (c.acceptable) {
    verdict_->setText("Consistent enough (C.R. at most 0.10).");
    verdict_->setStyleSheet("color: #006000;");
    suggestion_->clear();
  } else {
    verdict_->setText("Not consistent enough: C.R. is above 0.10.");
    verdict_->setStyleSheet("color: #a00000; font-weight: bold;");
    if (c.worst_i > 0) {
      // One arg() call for all five texts, as in show_cell(), since the names are the user's own.
      suggestion_->setText(
          QString("Most at odds with the others: %1 ==> %2 = %3. With %4 there, C.R. would "
                  "be %5.")
              .arg(from_std(matrix_.name(c.worst_i)), from_std(matrix_.name(c.worst_j)),
                   from_std(matrix_.judgement(c.worst_i, c.worst_j).text),
                   from_std(c.suggestion.text), number(c.cr_after, 4)));
    }
  }
  if (!c.settled) {
    suggestion_->setText(suggestion_->text() +
                         " The weights did not settle: the last ones are shown.");
  }
  // The whole matrix is repainted, not just the edited cell: the reciprocal changes with its
  // judgement, and the pair most at odds may now be another one.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) show_cell(i, j);
  }
}

void CastrelWindow::show_note(const QString& note) { note_->setText(note); }

void CastrelWindow::criteria_changed(int criteria) {
  // fill_tables() sets the spin box itself, which would lead straight back here. The second test
  // leaves the matrix and its modified mark alone when the number is the one it already has.
  if (filling_ || criteria == matrix_.size()) return;
  matrix_.resize(criteria);
  show_note(QString());
  fill_tables();
  set_modified(true);
}

void CastrelWindow::name_edited(QTableWidgetItem* item) {
  if (filling_) return;
  const int i = item->row() + 1;
  matrix_.set_name(i, item->text().toStdString());
  filling_ = true;
  // The cell gets the name as the matrix holds it, so the table, the heads and the results show
  // the same text. filling_ keeps this write from coming back as another edit.
  item->setText(from_std(matrix_.name(i)));
  filling_ = false;
  show_heads();
  show_results();
  set_modified(true);
}

void CastrelWindow::entry_edited(QTableWidgetItem* item) {
  if (filling_) return;
  const int i = item->row() + 1;
  const int j = item->column() + 1;
  if (i >= j) return;
  const std::string entry = item->text().toStdString();
  // Text equal to the stored judgement is no edit, and the matrix is not marked as changed for it.
  if (entry == matrix_.judgement(i, j).text) return;
  const EntryError error = matrix_.set_entry(i, j, entry);
  if (error != EntryError::kNone) {
    show_note(from_std(entry_note(error, entry)) + " The judgement stays " +
              from_std(matrix_.judgement(i, j).text) + ".");
    // Puts the judgement held by matrix_ back over the refused text. The results stay as shown,
    // since no new judgement was accepted.
    show_cell(i, j);
    return;
  }
  show_note(QString());
  show_results();
  set_modified(true);
}

// The title is built from file_name_, so a caller that changes the name must do so before this
// call.
void CastrelWindow::set_modified(bool modified) {
  setWindowModified(modified);
  const QString shown =
      file_name_.isEmpty() ? QString("untitled") : QFileInfo(file_name_).fileName();
  // Qt shows "[*]" as an asterisk while the window is marked as modified and as nothing otherwise.
  setWindowTitle(QString("%1 - %2[*]").arg(kTitle, shown));
}

bool CastrelWindow::load_file(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error != nullptr) *error = file.errorString();
    return false;
  }
  // Reads 1048576 bytes at most, which bounds the memory used whatever file is chosen.
  const QByteArray bytes = file.read(1 << 20);
  std::string why;
  // Read into a matrix of its own: if the text is refused, the current matrix, its file name and
  // its modified mark stay as they were.
  ComparisonMatrix read;
  if (!ComparisonMatrix::load_text(bytes.toStdString(), read, why)) {
    if (error != nullptr) *error = from_std(why);
    return false;
  }
  matrix_ = read;
  file_name_ = path;
  show_note(QString());
  fill_tables();
  set_modified(false);
  return true;
}

bool CastrelWindow::save_file(const QString& path, QString* error) {
  QFile file(path);
  const QByteArray bytes = QByteArray::fromStdString(matrix_.save_text());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    if (error != nullptr) *error = file.errorString();
    return false;
  }
  // The name and the modified mark change only past the check above, so after a reported failure
  // the window still counts as having unsaved changes.
  file_name_ = path;
  set_modified(false);
  return true;
}

// True means the caller may replace or close the matrix.
bool CastrelWindow::may_discard() {
  if (!isWindowModified()) return true;
  const QMessageBox::StandardButton answer = QMessageBox::question(
      this, kTitle, "The comparison matrix has changed. Save the changes?",
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  // A save that fails, or whose file dialog is cancelled, gives false, so the caller stops and the
  // changes stay in the window.
  if (answer == QMessageBox::Save) return save_matrix();
  return answer == QMessageBox::Discard;
}

void CastrelWindow::new_matrix() {
  if (!may_discard()) return;
  // The new matrix keeps the present number of criteria.
  matrix_ = ComparisonMatrix(matrix_.size());
  file_name_.clear();
  show_note(QString());
  fill_tables();
  set_modified(false);
}

void CastrelWindow::open_matrix() {
  // Asked before the file dialog, so choosing Cancel here ends the command without a file being
  // picked.
  if (!may_discard()) return;
  const QString path =
      ask_for_file(this, "Open a comparison matrix", QString(), QFileDialog::AcceptOpen);
  if (path.isEmpty()) return;
  QString error;
  if (!load_file(path, &error)) {
    QMessageBox::warning(
        this, kTitle, QString("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), error));
  }
}

bool CastrelWindow::save_matrix() {
  // Without a name yet, the result is that of the dialog's path, false when it is cancelled;
  // may_discard() relies on this.
  if (file_name_.isEmpty()) return save_matrix_as();
  QString error;
  if (save_file(file_name_, &error)) return true;
  QMessageBox::warning(
      this, kTitle,
      QString("%1 cannot be written: %2").arg(QDir::toNativeSeparators(file_name_), error));
  return false;
}

bool CastrelWindow::save_matrix_as() {
  const QString path =
      ask_for_file(this, "Save the comparison matrix", file_name_, QFileDialog::AcceptSave);
  if (path.isEmpty()) return false;
  QString error;
  if (save_file(path, &error)) return true;
  QMessageBox::warning(
      this, kTitle, QString("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), error));
  return false;
}

void CastrelWindow::copy_answers() {
  QApplication::clipboard()->setText(from_std(matrix_.goalmex_answers()));
  const int n = matrix_.size();
  // One answer for each pair above the diagonal: 4 criteria give 4 * 3 / 2 = 6. The message stays
  // for 8 seconds.
  statusBar()->showMessage(
      QString("%1 answers copied in goalmex's order: z 1 ==> z 2 first; 1/x as -x.")
          .arg(n * (n - 1) / 2),
      8000);
}

void CastrelWindow::show_help() {
  // Looked for at each request, so a help page put in place while the program runs is found.
  if (!QFileInfo(help_file_).isFile()) {
    QMessageBox::warning(
        this, kTitle,
        QString("The help page %1 was not found.").arg(QDir::toNativeSeparators(help_file_)));
    return;
  }
  // Built at the first request and used again later. Qt::Window makes it a window of its own
  // although this window is its parent and deletes it.
  if (help_window_ == nullptr) {
    help_window_ = new QWidget(this, Qt::Window);
    help_window_->setObjectName("HelpWindow");
    help_window_->setWindowTitle("Ordamex Help");
    help_browser_ = new QTextBrowser(help_window_);
    help_browser_->setObjectName("HelpBrowser");
    auto* layout = new QVBoxLayout(help_window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(help_browser_);
    help_window_->resize(640, 560);
  }
  QUrl page = QUrl::fromLocalFile(QFileInfo(help_file_).absoluteFilePath());
  // The fragment makes the browser scroll to the anchor of that name in the page.
  page.setFragment("castrel");
  help_browser_->setSource(page);
  help_window_->show();
  help_window_->raise();
  help_window_->activateWindow();
}

void CastrelWindow::show_about() {
  QMessageBox::about(this, "About Castrel",
                     "Castrel: pairwise comparisons on Saaty's scale, with the weights, "
                     "consistency index and ratio of the analytic hierarchy process, computed "
                     "as goalmex computes them. It comes with the Ordamex package.");
}

void CastrelWindow::closeEvent(QCloseEvent* event) {
  if (may_discard()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void CastrelWindow::start_with_criteria(const std::vector<std::string>& names) {
  matrix_ = ComparisonMatrix(static_cast<int>(names.size()));
  // Stops at the shorter of the two, so a matrix whose size differs from the number of names is
  // neither written nor read past its end.
  for (int i = 1; i <= matrix_.size() && i <= static_cast<int>(names.size()); ++i) {
    matrix_.set_name(i, names[i - 1]);
  }
  file_name_.clear();
  show_note(QString());
  fill_tables();
  set_modified(false);
}

// Works on outer frames and depends on its arguments alone. It tries four places in turn: right of
// the main window at full size, left of it at full size, the roomier side at a smaller width, and
// last a place that overlaps the main window.
QRect CastrelWindow::frame_beside(const QRect& main_frame, int clear_top, const QSize& size,
                                  const QSize& smallest, const QRect& screen) {
  constexpr int kGap = 8;
  // QRect::right() is the last pixel inside, left + width - 1. On a screen 1920 wide, a main
  // window at 100 and 900 wide ends at pixel 999 and leaves 1919 - 999 - 8 = 912; a window of 860
  // fits and starts at 1008.
  const int right_room = screen.right() - main_frame.right() - kGap;
  const int left_room = main_frame.left() - kGap - screen.left();
  // The least size is held to the screen's, so the result is not wider than the screen even if the
  // contents ask for more.
  const int narrowest = std::min(smallest.width(), screen.width());
  int width = std::min(size.width(), screen.width());
  int height = std::min(size.height(), screen.height());
  int top = main_frame.top();
  int left;
  if (right_room >= width) {
    left = main_frame.right() + 1 + kGap;
  } else if (left_room >= width) {
    left = main_frame.left() - kGap - width;
  } else if (std::max(right_room, left_room) >= narrowest) {
    // Takes all the room of the better side. With the main window at 100 and 1200 wide on that
    // screen, the right side has 612: a window of 860 that can shrink to 500 becomes 612 wide and
    // starts at 1308, ending at the screen's edge.
    width = std::max(right_room, left_room);
    left = right_room >= left_room ? main_frame.right() + 1 + kGap : screen.left();
  } else {
    // At the screen's edge on the wider side, so it covers as little of the window as can be,
    // and below the window's menus and toolbar, shorter if need be.
    width = std::max(narrowest, std::min(width, std::max(right_room, left_room)));
    // With a main window 1800 wide at the left edge, 112 are left on the right; a window that
    // needs 500 gets 500 and starts at 1420, flush with the screen's right edge.
    left = right_room >= left_room ? screen.right() + 1 - width : screen.left();
    top = main_frame.top() + clear_top;
    const int lowest = std::min(smallest.height(), screen.height());
    // On a screen 1080 high, a main window at 200 with 90 to keep clear puts the top at 290 and
    // leaves 790, so a height of 900 is cut to 790. It does not go below the least height.
    height = std::max(lowest, std::min(height, screen.bottom() + 1 - top));
  }
  // Moves the window up until its lower edge is on the screen: at 900 with a height of 640 on a
  // screen of 1080 it goes to 440. This outweighs clear_top when both cannot hold. The inner max
  // keeps the upper limit from falling below the lower one, which std::clamp requires.
  top = std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - height));
  return QRect(left, top, width, height);
}

void CastrelWindow::place_beside(const QRect& main_frame, int clear_top) {
  // Kept for showEvent(), which may have to place the window a second time.
  main_frame_ = main_frame;
  clear_top_ = clear_top;
  // Null when the middle of the main window lies on no screen; this window's own screen serves
  // then.
  QScreen* screen = QGuiApplication::screenAt(main_frame.center());
  if (screen == nullptr) screen = this->screen();
  if (screen == nullptr) return;
  const QRect inner = geometry();
  const QRect outer = frameGeometry();
  // The thickness of the window manager's frame on the four sides. All are zero as long as the
  // window has no frame.
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  // The sizes go in with the frame added and it is taken off the result again, because
  // setGeometry() sets the inner area. The hint is raised to at least one pixel, as Qt gives an
  // invalid size when there is none.
  const QRect chosen = frame_beside(main_frame, clear_top, size().grownBy(frame),
                                    minimumSizeHint().expandedTo(QSize(1, 1)).grownBy(frame),
                                    screen->availableGeometry());
  setGeometry(chosen.marginsRemoved(frame));
  // A window not yet shown may have been placed without its frame, so showEvent() does it again.
  // The second call finds the window visible and leaves the flag off, which ends the sequence.
  place_when_shown_ = !isVisible();
}

void CastrelWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!place_when_shown_) return;
  // Cleared at once, so later showings leave the window where the user has put it.
  place_when_shown_ = false;
  // The window manager has framed the window by the time the events of its showing are over.
  QTimer::singleShot(100, this, [this] {
    // Equal rectangles mean there is no frame, and then the first placing already holds. With this
    // window as the timer's context, the call is dropped if the window is destroyed first.
    if (frameGeometry() != geometry()) place_beside(main_frame_, clear_top_);
  });
}

void CastrelWindow::come_to_front() {
  // show() alone would leave a minimised window minimised.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

namespace {

// End 1 is written by the signal handler and end 0 is read in the event loop. They stand outside
// the class because a signal handler gets no object; -1 means not yet opened.
int front_signal_pipe[2] = {-1, -1};

void on_front_signal(int) {
  const char byte = 1;
  // A signal handler may call few functions, and write() is one of them while Qt's are not, so it
  // just leaves a byte for the event loop. If the socket is full the byte is lost without harm, as
  // those already waiting wake the reader.
  [[maybe_unused]] const ssize_t written = ::write(front_signal_pipe[1], &byte, 1);
}

}  // namespace

void CastrelWindow::come_to_front_on_signal() {
  // One pair serves the whole process: after a successful first call further ones do nothing, and
  // the signal goes on raising the window that made that call.
  if (front_signal_pipe[0] >= 0) return;
  // Non-blocking, so that the handler cannot hang in write() and the reading loop below ends when
  // the socket is empty. SOCK_CLOEXEC closes both ends in a program started from this one.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, front_signal_pipe) !=
      0) {
    return;
  }
  auto* notifier = new QSocketNotifier(front_signal_pipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    // Takes out all waiting bytes, or the notifier would fire again for the rest. Several signals
    // close together therefore raise the window once.
    while (::read(front_signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
    come_to_front();
  });
  // Installed last, when the socket and its notifier exist, so the handler has a valid end to
  // write to.
  struct sigaction action {};
  action.sa_handler = on_front_signal;
  sigemptyset(&action.sa_mask);
  // A system call interrupted by the signal is resumed, where that is possible, instead of failing
  // with EINTR elsewhere in the program.
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}
