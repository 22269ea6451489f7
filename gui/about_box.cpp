// The About box with the program's name, version and a link to the help page shipped with it.

#include "about_box.h"

#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "window_basics.h"

namespace {

QLabel* add_label(QWidget* box, const char* name, const QString& text, const QRect& place,
                  double point_size) {
  auto* label = new QLabel(text, box);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font = label->font();
  font.setPointSizeF(point_size);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  // A font wider than the one the places were made for must not cut the text short.
  const QSize needed = label->sizeHint();
  if (needed.width() > place.width() || needed.height() > place.height()) {
    label->resize(std::max(needed.width(), place.width()),
                  std::max(needed.height(), place.height()));
  }
  return label;
}

}  // namespace

AboutBox::AboutBox(const QString& help_file, QWidget* parent)
    : QDialog(parent), link_address_(QUrl::fromLocalFile(help_file)) {
  setObjectName("AboutBox");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(twips(6300), twips(3600));
  // Load: the caption follows the application's title.
  setWindowTitle(QString("About %1").arg(kApplicationTitle));

  lblTitle_ = add_label(this, "lblTitle", "Demo Ordamex\nVersion 1.0\nRelease 2003",
                        twips_rect(120, 150, 3405, 840), 9.75);
  QFont bold = lblTitle_->font();
  bold.setBold(true);
  lblTitle_->setFont(bold);

  Image1_ = new QLabel(this);
  Image1_->setObjectName("Image1");
  Image1_->setGeometry(twips_rect(4200, 90, 1935, 960));
  Image1_->setPixmap(QPixmap(":/icons/about.png"));
  Image1_->setScaledContents(true);

  lblDescription_ = add_label(this, "lblDescription",
                              "A teaching package for linear\n"
                              "programming: four simplex methods,\n"
                              "a bicriteria method and weighted\n"
                              "goal attainment, step by step.",
                              twips_rect(90, 1380, 3885, 990), 9.75);

  // The link shows the help page's path, shortened in its middle where the box is too narrow.
  const QRect link_place = twips_rect(120, 2490, 3210, 345);
  lblDisclaimer_ = add_label(this, "lblDisclaimer", QString(), link_place, 9.75);
  const QString path = QDir::toNativeSeparators(help_file);
  lblDisclaimer_->setText(QFontMetrics(lblDisclaimer_->font())
                              .elidedText(path, Qt::ElideMiddle, width() - 2 * link_place.x()));
  lblDisclaimer_->setToolTip(path);
  lblDisclaimer_->adjustSize();
  lblDisclaimer_->resize(std::max(lblDisclaimer_->width(), link_place.width()),
                         std::max(lblDisclaimer_->height(), link_place.height()));
  QFont link = lblDisclaimer_->font();
  link.setUnderline(true);
  lblDisclaimer_->setFont(link);
  QPalette blue = lblDisclaimer_->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  lblDisclaimer_->setPalette(blue);
  lblDisclaimer_->setCursor(Qt::PointingHandCursor);
  lblDisclaimer_->installEventFilter(this);

  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setGeometry(twips_rect(4875, 3120, 1260, 345));
  // Default and cancel button: Enter presses it, and Esc closes the box as well.
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &AboutBox::cmdOK_click);
}

void AboutBox::cmdOK_click() { accept(); }

void AboutBox::lblDisclaimer_click() {
  // The result is not examined: a page that cannot be opened is not reported.
  QDesktopServices::openUrl(link_address_);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblDisclaimer_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lblDisclaimer_click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void AboutBox::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(0, 0, width(), 0);
  painter.drawLine(twips(90), twips(1200), width() - twips(90), twips(1200));
  painter.setPen(QPen(Qt::gray, 1));
  painter.drawLine(twips(90), twips(2970), width() - twips(90), twips(2970));
}
