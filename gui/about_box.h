#pragma once
// The About box with the program's name, version and a link to the help page shipped with it.

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  // The link of lblDisclaimer leads to `help_file`, the help page (beside the program in a build tree, in the installed share folder otherwise).
  explicit AboutBox(const QString& help_file, QWidget* parent = nullptr);

  // The address a click on lblDisclaimer opens.
  QUrl link_address() const { return link_address_; }

 public slots:
  void cmdOK_click();
  void lblDisclaimer_click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* lblTitle_ = nullptr;
  QLabel* Image1_ = nullptr;
  QLabel* lblDescription_ = nullptr;
  QLabel* lblDisclaimer_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QUrl link_address_;
};
