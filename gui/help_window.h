#pragma once
// The help window: the HTML help file of the application in a text browser.

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by `owner`; it is deleted when it closes.
  explicit HelpWindow(QWidget* owner);

  // Shows the file at its first topic and brings the window to the front.
  void show_file(const QString& path);

  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};
