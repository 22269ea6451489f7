// The step pane's choice of decimals or fractions, its export and practice buttons.
#include "exact_step_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "practice_dialog.h"

ExactStepBar::ExactStepBar(const LpModel& model, const SimplexPath& path, QWidget* parent)
    : QWidget(parent), model_(model), path_(path) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel("N&umbers:");
  number_choice_ = new QComboBox;
  number_choice_->setObjectName("number_choice");
  // Each item carries its enum value as data, which numbers() reads back. The order counts too:
  // set_fractions selects by index, 0 for decimals and 1 for fractions.
  number_choice_->addItem("Decimals", static_cast<int>(HandoutNumbers::kDecimals));
  number_choice_->addItem("Fractions", static_cast<int>(HandoutNumbers::kFractions));
  number_choice_->setToolTip(
      "Fractions: the method's pivots made again in exact rational arithmetic");
  caption->setBuddy(number_choice_);
  auto* exporter = new QPushButton("Export &steps...");
  exporter->setObjectName("export_steps");
  exporter->setToolTip("The steps of this run as a LaTeX document");
  auto* practice = new QPushButton("Your own p&ivots...");
  practice->setObjectName("practice");
  practice->setToolTip("Practice: choose each pivot yourself on the exact tableau");
  layout->addWidget(caption);
  layout->addWidget(number_choice_);
  layout->addWidget(exporter);
  layout->addWidget(practice);
  layout->addStretch();
  // The label is created here but not added to this bar's layout; whoever places notes_label()
  // decides where it appears.
  notes_ = new QLabel(this);
  notes_->setObjectName("exact_notes");
  notes_->setWordWrap(true);
  notes_->hide();
  // Connected after the items are added, because the first addItem already changes the current
  // index and would emit numbers_changed during construction.
  connect(number_choice_, &QComboBox::currentIndexChanged, this,
          [this] { emit numbers_changed(); });
  connect(exporter, &QPushButton::clicked, this, &ExactStepBar::export_steps_dialog);
  connect(practice, &QPushButton::clicked, this, [this] { open_practice(); });
}

ExactStepBar::~ExactStepBar() = default;

bool ExactStepBar::fractions() const { return numbers() == HandoutNumbers::kFractions; }

void ExactStepBar::set_fractions(bool fractions) {
  // Goes through the combo box, so a real change emits numbers_changed just as a user's choice
  // does, while setting the current value again emits nothing.
  number_choice_->setCurrentIndex(fractions ? 1 : 0);
}

HandoutNumbers ExactStepBar::numbers() const {
  return static_cast<HandoutNumbers>(number_choice_->currentData().toInt());
}

const ExactPath& ExactStepBar::exact() {
  // The replay is costly, so it is made once and kept; model_ and path_ must stay as they are
  // afterwards, or the tables would no longer belong to them.
  if (!exact_) exact_ = std::make_unique<ExactPath>(model_, path_);
  return *exact_;
}

const StepTexts* ExactStepBar::texts(int step) {
  // Cleared first, so a pointer from an earlier call is invalid even when this call returns
  // nullptr.
  texts_.reset();
  if (fractions()) texts_ = exact().texts(step, HandoutNumbers::kFractions);
  return texts_ ? &*texts_ : nullptr;
}

QString ExactStepBar::pivot_note(int step) {
  if (!fractions()) return QString();
  const std::optional<std::string> note = exact().pivot_note(step, HandoutNumbers::kFractions);
  return note ? QString::fromStdString(*note) : QString();
}

void ExactStepBar::show_notes(int step) {
  QStringList lines;
  if (fractions()) {
    // A missing table is reported to the user, since texts() then gives nullptr and the pane would
    // otherwise show decimals under the Fractions choice unexplained.
    if (const ExactStep* exact_step = exact().exact_step(step)) {
      for (const std::string& line :
           exact_note_lines(exact().replay().layout, *exact_step, HandoutNumbers::kFractions)) {
        lines << QString::fromStdString(line);
      }
    } else {
      lines << "The exact replay has no table for this basis: the numbers are decimals.";
    }
  }
  notes_->setText(lines.join('\n'));
  notes_->setVisible(!lines.isEmpty());
}

bool ExactStepBar::export_steps(const QString& path, QString* error) {
  // The handout comes from the exact replay even when decimals are chosen; numbers() only decides
  // how its values are written.
  const std::string failure = write_document(path.toStdString(), exact().handout(numbers()));
  // On success the failure text is empty, so this also clears an old message in error.
  if (error != nullptr) *error = QString::fromStdString(failure);
  return failure.empty();
}

void ExactStepBar::export_steps_dialog() {
  export_steps_with_dialog(this, "steps.tex", [this](const QString& path, QString* error) {
    return export_steps(path, error);
  });
}

PracticeDialog* ExactStepBar::open_practice() {
  // practice_ is a QPointer and the dialog deletes itself on close, so it is null again after
  // closing and the next call builds a new dialog. While one is open, that one is brought to the
  // front.
  if (practice_ == nullptr) {
    const ExactReplay& replay = exact().replay();
    // Checked before the dialog is built, because practice needs a first table; callers must
    // therefore expect nullptr.
    if (replay.steps.empty()) {
      QMessageBox::information(this, "Your own pivots",
                               "The exact replay of this run has no table to start from.");
      return nullptr;
    }
    practice_ = new PracticeDialog(model_, replay, path_.method, numbers(), this);
    practice_->setAttribute(Qt::WA_DeleteOnClose);
  }
  practice_->show();
  practice_->raise();
  practice_->activateWindow();
  return practice_;
}
