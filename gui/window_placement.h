#pragma once
// Where the program's own windows are put on the screen: whole on it, near their owner.

#include <QRect>

class QWidget;

// The frame `frame` moved, and made smaller where it is larger, so that it lies whole within
// `screen`; a frame that lies within it already is returned as it is.
QRect frame_within(const QRect& frame, const QRect& screen);

// Places a top-level window whole on the free area of its owner's screen: centred on the
// owner when `centre` is set (a window about to be shown for the first time), else where it
// stands, moved in where it reaches past an edge. A window not yet shown is taken to have the
// owner's frame margins. Nothing happens without an owner or a screen.
void keep_on_screen(QWidget* window, const QWidget* owner, bool centre);
