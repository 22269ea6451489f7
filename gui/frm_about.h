#pragma once
// frmAbout: the About box with the program's name, version and its maker's web page.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // The address of the maker's web page, opened by a click on lblDisclaimer.
  static constexpr char kMakerPage[] = "https://example.org/ordamex/";

  explicit frmAbout(QWidget* parent = nullptr);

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
};
