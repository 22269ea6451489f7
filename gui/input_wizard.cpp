// The input wizard, which takes the model page by page (title, objectives, constraints).

#include "input_wizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "file_routines.h"
#include "window_basics.h"

InputWizard::InputWizard(QWidget* parent) : QDialog(parent) {
  setObjectName("InputWizard");
  setWindowTitle("Input Data");
  setFixedSize(twips(4560), twips(3225));

  prompt_ = new QLabel(this);
  prompt_->setObjectName("Label1");
  prompt_->setGeometry(twips_rect(240, 120, 4215, 735));
  QFont prompt_font = prompt_->font();
  prompt_font.setPointSize(12);
  prompt_->setFont(prompt_font);

  title_box_ = new QLineEdit(this);
  title_box_->setObjectName("Text1(0)");
  title_box_->setGeometry(twips_rect(120, 1080, 4335, 375));
  for (int i = 0; i < 2; ++i) {
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QString("Text1(%1)").arg(i + 1));
    // Both text boxes lie in the same place as the title box, so show_page must keep all but one
    // of them hidden.
    box->setGeometry(twips_rect(120, 1080, 4335, 1455));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_boxes_[i] = box;
  }

  const char* captions[3] = {"Cancel", "Previous", "Next"};
  // The captions, slots and places are matched by index, and show_page relies on 1 being Previous
  // and 2 being Next.
  void (InputWizard::*const clicks[3])() = {&InputWizard::cancel, &InputWizard::previous_page,
                                            &InputWizard::next_page};
  const QRect places[3] = {twips_rect(120, 2760, 1095, 375), twips_rect(2040, 2760, 1095, 375),
                           twips_rect(3360, 2760, 1095, 375)};
  for (int index = 0; index < 3; ++index) {
    auto* button = new QPushButton(captions[index], this);
    button->setObjectName(QString("Command1(%1)").arg(index));
    button->setGeometry(places[index]);
    // Enter in a box must not press a button: no button is the default.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, clicks[index]);
    buttons_[index] = button;
  }

  // Load: page 0 with the editor's texts.
  page_ = 0;
  title_box_->setText(file_routines::model_title);
  text_boxes_[0]->setPlainText(file_routines::to_box_lines(file_routines::model_objective));
  text_boxes_[1]->setPlainText(file_routines::to_box_lines(file_routines::model_constraints));
  for (int p = 0; p < 3; ++p) page_box(p)->hide();
  show_page(0);
}

QWidget* InputWizard::page_box(int p) const {
  return p == 0 ? static_cast<QWidget*>(title_box_) : text_boxes_[p - 1];
}

QString InputWizard::page_text(int p) const {
  if (p == 0) return title_box_->text();
  return file_routines::text_of(text_boxes_[p - 1]);
}

// Only changes what is visible; page_ is set by the callers beforehand. The index must be 0 to 2.
// Hiding Previous on page 0 is what keeps previous_page from counting down to -1.
void InputWizard::show_page(int p) {
  for (int k = 0; k < 3; ++k) page_box(k)->setVisible(k == p);
  static const char* const kPrompts[3] = {"Input the Title", "Input the Objective Function",
                                          "Input Constraints"};
  prompt_->setText(kPrompts[p]);
  buttons_[1]->setVisible(p != 0);
  buttons_[2]->setText(p == 2 ? "Finish" : "Next");
  page_box(p)->setFocus();
}

// Closing the dialog by its frame does not come through here, and the transfer texts then keep
// what they held.
void InputWizard::cancel() {
  file_routines::model_title.clear();
  file_routines::model_objective.clear();
  file_routines::model_constraints.clear();
  close();
}

void InputWizard::previous_page() { show_page(--page_); }

void InputWizard::next_page() {
  // Only the page in view is tested, and a single space is enough to pass. Since a page can be
  // left forwards only through this test, none of the three texts is empty at Finish, even after
  // going back.
  if (page_text(page_).isEmpty()) {
    QMessageBox box(QMessageBox::Information, "Error", "Please intput the Data!!", QMessageBox::Ok,
                    this);
    box.exec();
    return;
  }
  // On the last page page_ becomes 3, which is no page, so show_page must not be called again.
  if (++page_ < 3) {
    show_page(page_);
    return;
  }
  // The transfer texts are written only here, all three together, so a wizard left halfway never
  // hands over a mix of old and new pages.
  file_routines::model_title = page_text(0);
  file_routines::model_objective = page_text(1);
  file_routines::model_constraints = page_text(2);
  close();
}
