#pragma once

#include "core/RuntimeOwned.h"
#include "gui/windows/StackedWindows.h"

#include <QPointer>

class QWidget;

namespace fw {

class KeyboardClaim;

// How the application's windows stack: floating windows (tool windows, message boxes) stay above
// an anchor, the main window of the moment, as a window manager keeps a window above the one it
// is transient for, and not above other programs' windows; and they come up without taking the
// keyboard from the window the user works in, nor, once a window that had the keyboard goes, keep
// it from there (choice 26). It asks the open windows of the moment of StackedWindows, and the
// windows tell it as they first come on the screen and as one that had the keyboard goes.
class Stacking : public RuntimeOwned<Stacking> {
public:
    Stacking() = default;
    ~Stacking();

    void setWindows(const StackedWindows* windows) { m_windows = windows; }

    // The window came on the screen for the first time; a floating one stays above the anchor
    // from now on.
    void windowShown(QWidget& window);
    // A document window that had the keyboard has gone from the screen and from the open windows:
    // the keyboard goes to the anchor.
    void keyboardWindowClosed();

    // The document window that floating windows and message boxes stay above: the oldest open
    // one that has been shown; null when there is none.
    QWidget* anchor() const;
    // A message box's anchor: the application's window that the user works in, or else the main
    // one, so that no click on another of the application's windows can bring that over the box.
    QWidget* messageBoxAnchor() const;
    // Each floating window stays above the anchor of the moment; called whenever a window comes
    // on the screen or goes, since the anchor may then change.
    void keepFloatingWindowsAbove();
    // Shows a floating window without taking the keyboard from the application's window that has
    // it, or else from the anchor. The window was made to map without the keyboard
    // (MapWithoutKeyboard) before its native window was, so an EWMH window manager is told not
    // to give it the keyboard; one that gives it all the same has it taken back.
    void showWithoutKeyboard(QWidget& floating);
    // A dismissed message box had the keyboard: it goes back to keyboardWindow, the window that
    // had it as the box came up (its messageBoxAnchor()), or else to the anchor.
    void messageBoxDismissed(QWidget* keyboardWindow);
    // The program gives a window the keyboard (a message box or a document window comes up, a
    // minimised window is brought back): where the keyboard goes next is no longer taken back.
    void keyboardGiven();

private:
    // For a moment from now the keyboard stays in keyboardWindow: each time the window system
    // names the floating window the focus, or, with none, any other of the application's
    // windows, it is given back. now: the window that had it is gone, so it is given at once.
    void claimKeyboard(QWidget& keyboardWindow, QWidget* floating, bool now);
    std::vector<StackedWindow> openWindows() const;

    const StackedWindows* m_windows { nullptr };
    QPointer<KeyboardClaim> m_claim;
};

// Keeps a floating window (a tool window, a message box) above the anchor, as a window manager
// keeps a window above the one it is transient for, and not above other programs' windows. A null
// anchor lets it stack as any window. A window already on the screen is told at once.
void KeepAbove(QWidget& floating, QWidget* anchor);

// Raises a floating window in sight, the keyboard staying in the application's window that has it.
void RaiseWithoutKeyboard(QWidget& floating);

}
