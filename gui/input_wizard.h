#pragma once
// The input wizard, which takes the model page by page (title, objectives, constraints).

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class InputWizard : public QDialog {
  Q_OBJECT

 public:
  // Starts on page 0 with the transfer texts of file_routines.h.
  explicit InputWizard(QWidget* parent = nullptr);

  int page() const { return page_; }
  // The text of page p (0..2) with CR LF line ends.
  QString page_text(int p) const;

  // Shows page p: its box, its prompt and the buttons that belong to it (hyouzi).
  void show_page(int p);

 public slots:
  // Cancel (Command1(0)): empties the transfer texts, so the editor keeps its own, and closes.
  void cancel();
  // Previous (Command1(1)): the page before; the page left keeps its text.
  void previous_page();
  // Next / Finish (Command1(2)): refuses an empty page; else the next page, or on the last page
  // the three texts into the transfer texts and closes.
  void next_page();

 private:
  QWidget* page_box(int p) const;

  QLabel* prompt_ = nullptr;                     // Label1
  QLineEdit* title_box_ = nullptr;               // Text1(0)
  std::array<QPlainTextEdit*, 2> text_boxes_{};  // Text1(1), Text1(2)
  std::array<QPushButton*, 3> buttons_{};        // Command1(0..2): Cancel, Previous, Next
  int page_ = 0;
};
