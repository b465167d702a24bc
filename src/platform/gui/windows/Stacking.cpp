#include "gui/windows/Stacking.h"

#include "gui/x11/X11Display.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace fw {

// Keeps the keyboard in the window the user works in while a window manager answers a change of
// the program's: a floating window mapped, or the window that had the keyboard gone. Some answer
// by focusing the floating window, as it maps or as the window on top once the other has gone,
// and some (Fluxbox) only a moment after the window is on the screen, or after the program's
// own request. So nothing is looked at once: each time the window system names the wrong window
// the focus (on X, the server's FocusIn), the keyboard is given back, twice at most, so that a
// window manager that insists is not fought. The claim ends when the user presses a key or a
// button in the application (a press in another of its windows than the one that keeps the
// keyboard, once that was given back, gives the keyboard to it: the user clicked there), when
// the program gives a window the keyboard itself, and a second after the floating window came
// on the screen or the keyboard was given at once: later changes are the user's.
class KeyboardClaim : public QObject {
public:
    KeyboardClaim(QWidget& keyboardWindow, QWidget* floating)
        : m_keyboardWindow(&keyboardWindow)
        , m_floating(floating)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeyboardClaim::focusNamed);
        // The application's filter sees the floating window's Expose too.
        qApp->installEventFilter(this);
        if (!(floating && !floating->isVisible() && floating->windowHandle()))
            startCounting();
    }

    void giveNow()
    {
        if (m_keyboardWindow && m_keyboardWindow->isVisible() && !HasKeyboard(*m_keyboardWindow))
            AskToActivate(*m_keyboardWindow, nullptr);
    }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_ended)
            return false;
        if (m_floating && watched == m_floating->windowHandle()) {
            if (event->type() == QEvent::Expose && m_floating->windowHandle()->isExposed())
                startCounting();
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            auto* widget = qobject_cast<QWidget*>(watched);
            QWidget* window = widget ? widget->window() : nullptr;
            if (!window)
                return false;
            // A menu's or a pop-up menu's list is no window that takes the keyboard.
            const bool takesKeyboard = window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip;
            if (event->type() == QEvent::MouseButtonPress && m_gaveBack && takesKeyboard && window != m_keyboardWindow)
                AskToActivate(*window, m_keyboardWindow);
            end();
        }
        return false;
    }

private:
    void startCounting()
    {
        if (m_counting)
            return;
        m_counting = true;
        QTimer::singleShot(1000, this, [this] { end(); });
    }

    void focusNamed(QWindow* focus)
    {
        if (m_ended || !focus || !m_keyboardWindow || !m_keyboardWindow->isVisible() || m_answers == 0)
            return;
        if (focus == m_keyboardWindow->windowHandle())
            return;
        if (m_floating && focus != m_floating->windowHandle())
            return;
        --m_answers;
        m_gaveBack = true;
        QWidget* from = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == focus)
                from = window;
        }
        AskToActivate(*m_keyboardWindow, from);
    }

    QPointer<QWidget> m_keyboardWindow;
    QPointer<QWidget> m_floating;
    int m_answers { 2 };
    bool m_gaveBack { false };
    bool m_counting { false };
    bool m_ended { false };
};

Stacking::~Stacking()
{
    delete m_claim.data();
}

void Stacking::claimKeyboard(QWidget& keyboardWindow, QWidget* floating, bool now)
{
    keyboardGiven();
    m_claim = new KeyboardClaim(keyboardWindow, floating);
    if (now)
        m_claim->giveNow();
}

void Stacking::keyboardGiven()
{
    if (m_claim)
        m_claim->end();
}

void Stacking::messageBoxDismissed(QWidget* keyboardWindow)
{
    if (!keyboardWindow || !keyboardWindow->isVisible())
        keyboardWindow = anchor();
    if (keyboardWindow)
        claimKeyboard(*keyboardWindow, nullptr, true);
}

std::vector<StackedWindow> Stacking::openWindows() const
{
    return m_windows ? m_windows->stackedWindows() : std::vector<StackedWindow> {};
}

void Stacking::windowShown(QWidget& window)
{
    for (const StackedWindow& open : openWindows()) {
        if (open.widget == &window && open.floating)
            KeepAbove(window, anchor());
    }
}

void Stacking::keyboardWindowClosed()
{
    // The main window, or, with none left, a floating window, as a window manager would choose.
    QWidget* next = anchor();
    for (const StackedWindow& open : openWindows()) {
        if (!next && open.shown && open.widget->isVisible())
            next = open.widget;
    }
    if (next && next->isVisible())
        claimKeyboard(*next, nullptr, true);
}

QWidget* Stacking::anchor() const
{
    for (const StackedWindow& open : openWindows()) {
        if (!open.floating && open.shown)
            return open.widget;
    }
    return nullptr;
}

QWidget* Stacking::messageBoxAnchor() const
{
    QWidget* active = QApplication::activeWindow();
    const std::vector<StackedWindow> windows = openWindows();
    const bool ours = active && std::any_of(windows.begin(), windows.end(), [&](const StackedWindow& open) { return open.widget == active; });
    return ours ? active : anchor();
}

void Stacking::keepFloatingWindowsAbove()
{
    QWidget* stayAbove = anchor();
    for (const StackedWindow& open : openWindows()) {
        if (open.floating && open.shown)
            KeepAbove(*open.widget, stayAbove);
    }
}

void Stacking::showWithoutKeyboard(QWidget& floating)
{
    QWidget* keyboardWindow = QApplication::activeWindow();
    if (!keyboardWindow || keyboardWindow == &floating)
        keyboardWindow = anchor();
    // Its native window first: the claim watches it come on the screen.
    floating.winId();
    if (keyboardWindow && keyboardWindow != &floating && !floating.isVisible())
        claimKeyboard(*keyboardWindow, &floating, false);
    floating.show();
}

void RaiseWithoutKeyboard(QWidget& floating)
{
    QWidget* keyboardWindow = QApplication::activeWindow();
    floating.raise();
    // Some window managers (xfwm4) give a window that its application raises the keyboard too.
    // Asked next, in order, they give it back.
    if (keyboardWindow && keyboardWindow != &floating)
        AskToActivate(*keyboardWindow, &floating);
}

void KeepAbove(QWidget& floating, QWidget* anchor)
{
    if (anchor == &floating)
        anchor = nullptr;
    // Both need their native windows: the hint names them.
    floating.winId();
    QWindow* handle = floating.windowHandle();
    QWindow* anchorHandle = nullptr;
    if (anchor) {
        anchor->winId();
        anchorHandle = anchor->windowHandle();
    }
    if (!handle || handle->transientParent() == anchorHandle)
        return;
    handle->setTransientParent(anchorHandle);
    // Qt tells the window manager only as it maps the window.
    if (floating.isVisible())
        SetTransientFor(floating, anchorHandle ? anchor : nullptr);
}

}
