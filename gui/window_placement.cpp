// Where the program's own windows are put on the screen.

#include "window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect frame_within(const QRect& frame, const QRect& screen) {
  const int width = std::min(frame.width(), screen.width());
  const int height = std::min(frame.height(), screen.height());
  const int left = std::clamp(frame.left(), screen.left(), screen.right() + 1 - width);
  const int top = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - height);
  return QRect(left, top, width, height);
}

void keep_on_screen(QWidget* window, const QWidget* owner, bool centre) {
  if (window == nullptr || owner == nullptr) return;
  QScreen* screen = owner->screen();
  if (screen == nullptr) return;
  // Before the window manager has framed it, the window is taken to be framed as its owner.
  const QWidget* framed = window->isVisible() ? window : owner;
  const QRect inner = framed->geometry();
  const QRect outer = framed->frameGeometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  QRect wanted(window->pos(), window->size().grownBy(frame));
  if (centre) wanted.moveCenter(owner->frameGeometry().center());
  const QRect chosen = frame_within(wanted, screen->availableGeometry());
  if (chosen == QRect(window->frameGeometry().topLeft(), wanted.size()) && !centre) return;
  window->setGeometry(chosen.marginsRemoved(frame));
}
