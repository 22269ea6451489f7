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

  // Shows page p: its box, its prompt and the buttons that belong to it.
  void hyouzi(int p);

 public slots:
  // Click of Command1(0) "Cancel", Command1(1) "Previous" or Command1(2) "Next" / "Finish".
  void command1_click(int index);

 private:
  QWidget* page_box(int p) const;

  QLabel* label1_ = nullptr;
  QLineEdit* title_box_ = nullptr;               // Text1(0)
  std::array<QPlainTextEdit*, 2> text_boxes_{};  // Text1(1), Text1(2)
  std::array<QPushButton*, 3> command1_{};
  int page_ = 0;
};
