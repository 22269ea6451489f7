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

  title_ = add_label(this, "lblTitle", "Demo Ordamex\nVersion 1.0\nRelease 2003",
                     twips_rect(120, 150, 3405, 840), 9.75);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);

  image_ = new QLabel(this);
  image_->setObjectName("Image1");
  image_->setGeometry(twips_rect(4200, 90, 1935, 960));
  image_->setPixmap(QPixmap(":/icons/about.png"));
  image_->setScaledContents(true);

  description_ = add_label(this, "lblDescription",
                           "A teaching package for linear\n"
                           "programming: four simplex methods,\n"
                           "a bicriteria method and weighted\n"
                           "goal attainment, step by step.",
                           twips_rect(90, 1380, 3885, 990), 9.75);

  // The link shows the help page's path, shortened in its middle where the box is too narrow.
  const QRect link_place = twips_rect(120, 2490, 3210, 345);
  link_ = add_label(this, "lblDisclaimer", QString(), link_place, 9.75);
  const QString path = QDir::toNativeSeparators(help_file);
  link_->setText(
      QFontMetrics(link_->font()).elidedText(path, Qt::ElideMiddle, width() - 2 * link_place.x()));
  link_->setToolTip(path);
  link_->adjustSize();
  link_->resize(std::max(link_->width(), link_place.width()),
                std::max(link_->height(), link_place.height()));
  QFont link = link_->font();
  link.setUnderline(true);
  link_->setFont(link);
  QPalette blue = link_->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  link_->setPalette(blue);
  link_->setCursor(Qt::PointingHandCursor);
  link_->installEventFilter(this);

  ok_button_ = new QPushButton("OK", this);
  ok_button_->setObjectName("cmdOK");
  ok_button_->setGeometry(twips_rect(4875, 3120, 1260, 345));
  // Default and cancel button: Enter presses it, and Esc closes the box as well.
  ok_button_->setDefault(true);
  connect(ok_button_, &QPushButton::clicked, this, &AboutBox::close_box);
}

void AboutBox::close_box() { accept(); }

void AboutBox::open_link() {
  // The result is not examined: a page that cannot be opened is not reported.
  QDesktopServices::openUrl(link_address_);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == link_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    open_link();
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
