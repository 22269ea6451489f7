// The practice dialog: the clickable exact tableau, its message line and buttons.
#include "practice_dialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "exact_path.h"

namespace {

// Turns clicks on an exact simplex table into judged pivots: choose_cell hands the cell to the
// run, then either reloads the table and status or marks the cell as wrong. The run is the shared
// state; the table model holds only a reference to it and reads entries when the view asks, so
// every change to the run has to be followed by refresh(). Undo and restart follow that path too,
// while a hint only adds marks. Export writes the sequence of the same run in the number format
// the table is showing.
const QColor kHintColumn{255, 244, 180};
const QColor kHintCell{255, 170, 90};
const QColor kWrongCell{250, 200, 200};
constexpr int kSectionWidth = 78;

}  // namespace

// The current table of a practice run, cell by cell: the shown columns and
// the right-hand side last, row 0 the reduced costs in the sense of the
// phase; the hint's pivot and a wrong choice marked.
class PracticeTableModel : public QAbstractTableModel {
 public:
  // Keeps a reference to `run`, which must outlive this model. The reset fills columns_ before a
  // view can ask for cells.
  PracticeTableModel(const PracticeRun& run, QObject* parent)
      : QAbstractTableModel(parent), run_(run) {
    reset();
  }

  // The table of the run's current step, the marks cleared.
  void reset() {
    // A full model reset, not dataChanged, because shows_column() is asked again here and the
    // number of columns may differ from the last step.
    beginResetModel();
    columns_.clear();
    for (int j = 1; j <= run_.layout().column_count; ++j) {
      if (run_.shows_column(j)) columns_.push_back(j);
    }
    // Working columns count from 1, so 0 is free to stand for the right-hand side. With columns 1,
    // 2 and 4 shown the list is {1, 2, 4, 0}: table column 2 is working column 4 and table column
    // 3 the right-hand side.
    columns_.push_back(0);
    hint_ = MethodPivot();
    wrong_row_ = wrong_column_ = -1;
    endResetModel();
  }

  // Fractions or decimals in the cells.
  void set_numbers(HandoutNumbers numbers) {
    numbers_ = numbers;
    refresh_cells();
  }
  HandoutNumbers numbers() const { return numbers_; }

  // Marks the method's own pivot: its column, and its cell strongest.
  void mark_hint(const MethodPivot& hint) {
    hint_ = hint;
    refresh_cells();
  }
  // Marks the cell of a pivot that was not valid.
  void mark_wrong(int row, int column) {
    wrong_row_ = row;
    wrong_column_ = column;
    refresh_cells();
  }

  // The working column of table column `column`, 0 for the right-hand side.
  int working_column(int column) const {
    // A column out of range also gives 0, so a caller cannot tell it from the right-hand side.
    return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[column] : 0;
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // Qt asks for the children of a cell through a valid parent; a flat table has none. The extra
    // row is row 0, the reduced costs.
    return parent.isValid() ? 0 : run_.layout().m + 1;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int j = columns_[index.column()];
    // The test for 0 keeps the right-hand side unmarked even when the hint carries no entering
    // column.
    const bool hinted_column = j != 0 && j == hint_.entering_column;
    const bool hinted_cell = hinted_column && index.row() == hint_.leaving_row;
    switch (role) {
      case Qt::DisplayRole:
        return QString::fromStdString(exact_text(run_.shown_entry(index.row(), j), numbers_));
      case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
      case Qt::BackgroundRole:
        // The order decides which mark wins: a wrong choice covers the hint, and the pivot cell is
        // tested before its column, which would otherwise give it the paler colour.
        if (index.row() == wrong_row_ && index.column() == wrong_column_) return kWrongCell;
        if (hinted_cell) return kHintCell;
        if (hinted_column) return kHintColumn;
        return {};
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const WorkingLp& lp = run_.layout();
    if (orientation == Qt::Horizontal) {
      const int j = working_column(section);
      return j == 0 ? QString("RHS") : QString::fromStdString(lp.var_name[static_cast<size_t>(j)]);
    }
    // Row 0 the objective of the phase; the constraint rows numbered, as the messages name them.
    if (section == 0) return QString(run_.current().phase == SolvePhase::kPhaseOne ? "W" : "Z");
    // The basis is indexed by row from 1, the same number as the header section, so no shift is
    // needed. Row 2 with x3 basic reads "2  x3".
    const int column = run_.current().basis[static_cast<size_t>(section)];
    return QString("%1  %2").arg(section).arg(
        QString::fromStdString(lp.var_name[static_cast<size_t>(column)]));
  }

 private:
  // Every cell drawn again: numbers or marks changed, not the shape.
  void refresh_cells() {
    // Both corners must be real cells. The headers are not announced, since neither the marks nor
    // the number format changes them.
    if (rowCount() > 0 && columnCount() > 0) {
      emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
  }

  const PracticeRun& run_;
  std::vector<int> columns_;  // working columns by table column, 0 the right-hand side
  HandoutNumbers numbers_ = HandoutNumbers::kFractions;
  // Holds a working column, whereas wrong_column_ below is a column of the table; data() compares
  // each with its own kind.
  MethodPivot hint_;
  int wrong_row_ = -1;
  int wrong_column_ = -1;
};

// The run is created in the initialiser list because the table model built in the body takes a
// reference to it.
PracticeDialog::PracticeDialog(const LpModel& model, const ExactReplay& replay,
                               SolutionMethod method, HandoutNumbers numbers, QWidget* parent)
    : QDialog(parent),
      model_(model),
      method_(method),
      run_(std::make_unique<PracticeRun>(model, replay)) {
  setWindowTitle("Your own pivots - " + QString::fromStdString(model.title));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QString("<b>%1</b>, your own pivots on the exact tableau; Hint names the method's choice.")
          .arg(solution_method_name(method)));
  intro->setWordWrap(true);
  layout->addWidget(intro);
  status_ = new QLabel;
  status_->setObjectName("practice_status");
  status_->setWordWrap(true);
  layout->addWidget(status_);
  table_ = new QTableView;
  table_->setObjectName("practice_table");
  // Owned by the table view, so deleting the view deletes this model as well; the destructor
  // relies on that to end both before run_ goes.
  table_model_ = new PracticeTableModel(*run_, table_);
  table_model_->set_numbers(numbers);
  table_->setModel(table_model_);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->horizontalHeader()->setDefaultSectionSize(kSectionWidth);
  layout->addWidget(table_, 1);
  message_ = new QLabel;
  message_->setObjectName("practice_message");
  message_->setWordWrap(true);
  layout->addWidget(message_);

  auto* buttons = new QHBoxLayout;
  auto* hint = new QPushButton("&Hint");
  undo_button_ = new QPushButton("&Undo");
  auto* restart = new QPushButton("&Restart");
  auto* exporter = new QPushButton("E&xport steps...");
  number_choice_ = new QComboBox;
  number_choice_->setObjectName("practice_numbers");
  // The format travels as item data, but the code that selects an entry uses the index: fractions
  // must stay at 0 and decimals at 1.
  number_choice_->addItem("Fractions", static_cast<int>(HandoutNumbers::kFractions));
  number_choice_->addItem("Decimals", static_cast<int>(HandoutNumbers::kDecimals));
  // Set before the change signal is connected; the table model already got its format above.
  number_choice_->setCurrentIndex(numbers == HandoutNumbers::kFractions ? 0 : 1);
  auto* close = new QPushButton("&Close");
  for (QPushButton* button : {hint, undo_button_, restart, exporter}) buttons->addWidget(button);
  buttons->addWidget(number_choice_);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(hint, &QPushButton::clicked, this, &PracticeDialog::show_hint);
  connect(undo_button_, &QPushButton::clicked, this, &PracticeDialog::undo);
  connect(restart, &QPushButton::clicked, this, &PracticeDialog::restart);
  connect(exporter, &QPushButton::clicked, this, &PracticeDialog::export_dialog);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // The one route by which a later format change reaches the table: set_numbers() only moves this
  // choice and lets the signal do the rest.
  connect(number_choice_, &QComboBox::currentIndexChanged, this, [this](int index) {
    table_model_->set_numbers(static_cast<HandoutNumbers>(number_choice_->itemData(index).toInt()));
  });
  connect(table_, &QTableView::clicked, this,
          [this](const QModelIndex& index) { choose_cell(index.row(), index.column()); });
  // One section more than the columns leaves room for the row header. Seven columns give 8 * 78 +
  // 60 = 684 pixels; four give 450, which the minimum of 560 replaces.
  const int width = (table_model_->columnCount() + 1) * kSectionWidth + 60;
  resize(std::max(560, width), 420);
  // Comes last because it uses the table model, the status label and the undo button.
  refresh();
}

// The table and its model go first: they read the run until they are gone.
PracticeDialog::~PracticeDialog() { delete table_; }

QString PracticeDialog::message() const { return message_->text(); }

QString PracticeDialog::status() const { return status_->text(); }

HandoutNumbers PracticeDialog::numbers() const { return table_model_->numbers(); }

void PracticeDialog::set_numbers(HandoutNumbers numbers) {
  number_choice_->setCurrentIndex(numbers == HandoutNumbers::kFractions ? 0 : 1);
}

int PracticeDialog::working_column(int column) const {
  return table_model_->working_column(column);
}

PivotJudgement PracticeDialog::choose_cell(int row, int column) {
  // The run counts in working columns and the click in table columns, so the column is translated
  // first; the row is the same in both.
  const PivotJudgement judgement = run_->choose(working_column(column), row);
  // An unbounded verdict reloads the table and status just as a made pivot does. Other verdicts
  // leave the table as it is, with earlier hint marks still showing.
  const bool moved =
      judgement.verdict == PivotVerdict::kMade || judgement.verdict == PivotVerdict::kUnbounded;
  if (moved) refresh();
  say(QString::fromStdString(judgement.message));
  // Takes the table column, not the working column, because the mark is compared with the index of
  // the cell.
  if (!moved) table_model_->mark_wrong(row, column);
  return judgement;
}

// Leaves the run unchanged, so nothing is reloaded; the marks stay until the next reset or hint.
void PracticeDialog::show_hint() {
  table_model_->mark_hint(run_->method_pivot());
  say(QString::fromStdString(run_->hint()));
}

void PracticeDialog::undo() {
  // The button is disabled when there are no pivots, but this is a public slot and can be called
  // without it.
  if (!run_->undo()) {
    say("There is no pivot to take back.");
    return;
  }
  refresh();
  say("The last pivot is taken back.");
}

void PracticeDialog::restart() {
  run_->restart();
  refresh();
  say("Back to the starting table.");
}

void PracticeDialog::refresh() {
  table_model_->reset();
  status_->setText(QString::fromStdString(run_->status()));
  undo_button_->setEnabled(run_->pivots() > 0);
}

void PracticeDialog::say(const QString& text) { message_->setText(text); }

bool PracticeDialog::export_steps(const QString& path, QString* error) const {
  HandoutOptions options;
  options.numbers = numbers();
  options.method_name = std::string("Your own pivots by the ") + solution_method_name(method_);
  const std::string document = latex_handout(model_, run_->sequence(), options);
  // An empty string from the writer means success. A caller's `error` is therefore cleared on
  // success and filled on failure, and may be null.
  const std::string failure = write_document(path.toStdString(), document);
  if (error != nullptr) *error = QString::fromStdString(failure);
  return failure.empty();
}

void export_steps_with_dialog(QWidget* parent, const QString& suggested,
                              const std::function<bool(const QString&, QString*)>& write) {
  QString path =
      QFileDialog::getSaveFileName(parent, "Export steps", suggested, "LaTeX document (*.tex)");
  // An empty path means the user cancelled, so nothing is written and no warning appears.
  if (path.isEmpty()) return;
  // "run1" becomes "run1.tex", while "run1.txt" keeps the ending the user typed.
  if (QFileInfo(path).suffix().isEmpty()) path += ".tex";
  QString error;
  if (!write(path, &error)) {
    QMessageBox::warning(parent, "Export steps",
                         QString("The steps could not be written to %1: %2").arg(path, error));
  }
}

void PracticeDialog::export_dialog() {
  export_steps_with_dialog(this, "pivots.tex", [this](const QString& path, QString* error) {
    return export_steps(path, error);
  });
}
