#pragma once
// Counting the paint events a widget has finished handling, to time a change up to its paint.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  int count() const { return count_; }
  // Handles events until the widget has painted once more; false if none came within 10 s.
  bool wait_for_paint() {
    const int before = count_;
    QElapsedTimer waited;
    waited.start();
    while (count_ == before) {
      if (waited.elapsed() > 10000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_ || event->type() != QEvent::Paint) return false;
    // The paint completes inside this call, so it counts on the way out.
    static_cast<QObject*>(widget_)->event(event);
    ++count_;
    return true;
  }

 private:
  QWidget* widget_;
  int count_ = 0;
};
