#pragma once
// The About box with the program's name, version and a link to the help page shipped with it.

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  // The link of lblDisclaimer leads to `help_file`, the help page (beside the program in a build
  // tree, in the installed share folder otherwise).
  explicit AboutBox(const QString& help_file, QWidget* parent = nullptr);

  // The address a click on lblDisclaimer opens.
  QUrl link_address() const { return link_address_; }

 public slots:
  // OK (cmdOK), Enter or Esc: closes the box.
  void close_box();
  // A click on the link (lblDisclaimer): opens the help page; the box stays open.
  void open_link();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_ = nullptr;           // lblTitle
  QLabel* image_ = nullptr;           // Image1
  QLabel* description_ = nullptr;     // lblDescription
  QLabel* link_ = nullptr;            // lblDisclaimer
  QPushButton* ok_button_ = nullptr;  // cmdOK
  QUrl link_address_;
};
