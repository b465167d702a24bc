#pragma once

class QWidget;

namespace fw {

// The little that the framework says to the window system itself, beyond what Qt says: on X
// through xcb, the one place that speaks it; on any other platform through Qt's own calls. The
// stacking and the frame transport decide when; this says how.

// Makes window transient for parent, or for no window when parent is null. Qt writes
// WM_TRANSIENT_FOR only when it maps a window; one that is mapped already is told here.
void SetTransientFor(QWidget& window, QWidget* parent);

// Asks for window to be active and have the keyboard. On X the window manager is asked as a pager
// asks it, for the user (_NET_ACTIVE_WINDOW): some (jwm) move the focus at an application's own
// request but go on naming the other window active. from: the application's window that has the
// keyboard now, if any.
void AskToActivate(QWidget& window, QWidget* from);

// The window comes on the screen without taking the keyboard: on X it maps with a user time of 0,
// which tells an EWMH window manager not to focus it. Called before its native window is made,
// which takes this over.
void MapWithoutKeyboard(QWidget& window);

// Whether window has the keyboard now. On X the server is asked: the round trip also lets what
// the window manager did before reach the server first.
bool HasKeyboard(QWidget& window);

// The bits of one pixel on the X display that DISPLAY names, or 0 when there is none to reach;
// asked on a connection of its own, before Qt connects, to choose how frames are handed over.
int DisplayBitsPerPixel();

}
