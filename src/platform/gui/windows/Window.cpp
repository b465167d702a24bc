/*
 * Keeps a scripted window's settings and forwards its life on the screen to a WindowPrivate, which
 * holds the Qt widget, the controls in the order they were added, and the menu handlers. Setters
 * always store their value, and they reach the widget only once Constructor has made it, where
 * ensureShown applies the stored values on the first showing. WindowSystem decides what counts as
 * open: construct adds the window, and forget takes it out. Methods that run script events hold a
 * Ref to the window, because a handler may drop the last reference to it while the call is still
 * going on.
 */
#include <fw/Window.h>

#include "core/Onlooker.h"
#include "gui/application/ApplicationMenus.h"
#include "gui/application/ApplicationPrivate.h"
#include "gui/windows/Stacking.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowSystem.h"
#include "gui/windows/WindowWidget.h"
#include "gui/x11/X11Display.h"
#include "loop/EventLoop.h"
#include <fw/Control.h>
#include <fw/Exceptions.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace fw {

namespace {

// Floating windows become Qt tool windows. CustomizeWindowHint leaves only the hints added here.
// For example, close and maximize buttons on a window that is not resizeable give Window,
// Customize, Title and Close, with no maximize button.
Qt::WindowFlags FlagsFor(const Window& window)
{
    Qt::WindowFlags flags = window.isFloating() ? Qt::Tool : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (window.closeButton())
        flags |= Qt::WindowCloseButtonHint;
    if (window.minimizeButton())
        flags |= Qt::WindowMinimizeButtonHint;
    if (window.maximizeButton() && window.resizeable())
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}

const ClassInfo& Window::StaticClass()
{
    // Built once, on the first call. Each DeclareProperty entry sends the value through its
    // setter; the DeclareKeptProperty entries give only a type.
    static const ClassInfo info("Window", &Object::StaticClass(), FactoryOf<Window>(),
        {
            DeclareProperty("Placement", &Window::setPlacement),
            DeclareProperty("Width", &Window::setWidth),
            DeclareProperty("Height", &Window::setHeight),
            DeclareProperty("MinWidth", &Window::setMinWidth),
            DeclareProperty("MinHeight", &Window::setMinHeight),
            DeclareProperty("MaxWidth", &Window::setMaxWidth),
            DeclareProperty("MaxHeight", &Window::setMaxHeight),
            DeclareProperty("Frame", &Window::setFrame),
            DeclareKeptProperty("Composite", PropertyType::Boolean),
            DeclareProperty("HasBackColor", &Window::setHasBackColor),
            DeclareProperty("BackColor", &Window::setBackColor),
            DeclareProperty("Title", &Window::setTitle),
            DeclareProperty("Visible", &Window::setVisible),
            DeclareKeptProperty("FullScreen", PropertyType::Boolean),
            DeclareKeptProperty("MenuBarVisible", PropertyType::Boolean),
            DeclareProperty("CloseButton", &Window::setCloseButton),
            DeclareProperty("Resizeable", &Window::setResizeable),
            DeclareKeptProperty("LiveResize", PropertyType::Boolean),
            DeclareProperty("MaximizeButton", &Window::setMaximizeButton),
            DeclareProperty("MinimizeButton", &Window::setMinimizeButton),
            DeclareKeptProperty("MacProcId", PropertyType::Int32),
        });
    return info;
}

Window::Window()
    : m_d(std::make_unique<WindowPrivate>(*this))
{
}

Window::~Window() = default;

bool Window::isOpen() const
{
    return m_d->isOpen();
}

void Window::Constructor()
{
    m_d->construct();
}

void Window::Show()
{
    m_d->show();
}

void Window::Close()
{
    // Closing a window that is not open does nothing, so a second Close raises no second Close
    // event.
    if (!m_d->isOpen())
        return;
    // The Close handler may drop the last reference; keep holds the window until forget has
    // finished.
    Ref<Window> keep(this);
    Event_Close();
    m_d->forget(true);
}

void Window::Refresh(bool)
{
    // Before Constructor there is no widget, but the controls are still told.
    if (WindowWidget* widget = m_d->widget())
        widget->update();
    m_d->repaintControls();
}

bool Window::Event_MouseDown(std::int32_t, std::int32_t)
{
    // Returns false unless a subclass overrides it; mousePressed ignores the result.
    return false;
}

Ref<Control> Window::New(const ClassInfo& controlClass)
{
    // The cast gives null when the class is not a control, and that throws instead of adopting
    // anything.
    Ref<Control> control = RuntimeCheckCast<Control>(RuntimeNewObject(controlClass));
    if (!control)
        throw RuntimeException(controlClass.name() + " is not a control class");
    // Adopting attaches the control to the window but does not list it; only AddControl adds it to
    // the controls.
    m_d->adopt(*control);
    return control;
}

void Window::NewControl(const ClassInfo& controlClass, const std::string& name)
{
    Ref<Control> control = New(controlClass);
    // Only a RectControl has its Constructor run, and that happens before it gets a name and joins
    // the window.
    if (auto rect = RuntimeCheckCast<RectControl>(control))
        rect->Constructor();
    AddControl(name, control);
}

void Window::AddControl(const std::string& name, const Ref<Control>& control)
{
    // A nil control is refused before anything is attached.
    NotNil(control, "the control to add");
    m_d->adopt(*control);
    control->setName(name);
    m_d->addControl(control);
}

Ref<Control> Window::controlByName(std::string_view name) const
{
    // Searches in the order the controls were added, so with duplicate names the first one wins.
    // Returns null when no control has the name.
    for (const Ref<Control>& control : m_d->controls()) {
        if (control->name() == name)
            return control;
    }
    return nullptr;
}

void Window::AddMenuHandler(const std::string& itemName, std::function<bool()> handler)
{
    m_d->addMenuHandler(itemName, std::move(handler));
}

void Window::setWidth(std::int32_t width)
{
    // Negative sizes become 0, so setWidth(-5) stores 0. The content is fixed to the size when the
    // window is not resizeable.
    m_width = std::max(width, 0);
    if (m_d->widget())
        m_d->widget()->setContentSize(m_width, m_height, !m_resizeable);
}

void Window::setHeight(std::int32_t height)
{
    m_height = std::max(height, 0);
    if (m_d->widget())
        m_d->widget()->setContentSize(m_width, m_height, !m_resizeable);
}

void Window::setHasBackColor(bool value)
{
    m_hasBackColor = value;
    // The content repaints itself and reads the colour back through effectiveBackColor.
    if (m_d->widget())
        m_d->widget()->content()->update();
}

void Window::setBackColor(Color color)
{
    m_backColor = color;
    // Same path as setHasBackColor; the colour is only used while HasBackColor is set.
    if (m_d->widget())
        m_d->widget()->content()->update();
}

void Window::setTitle(const std::string& title)
{
    m_title = title;
    // Before Constructor the title is only stored; ensureShown sets it on the first showing.
    if (m_d->widget())
        m_d->widget()->setWindowTitle(QString::fromStdString(title));
}

void Window::setVisible(bool visible)
{
    m_visible = visible;
    // While the window is not open the value is only stored, and construct shows the window if it
    // is set.
    if (!m_d->isOpen() || !m_d->widget())
        return;
    if (visible)
        m_d->ensureShown();
    else
        m_d->widget()->hide();
}

Color Window::effectiveBackColor() const
{
    if (m_hasBackColor)
        return m_backColor;
    // Without its own colour, the window uses the application palette's window colour.
    QColor color = QApplication::palette().color(QPalette::Window);
    return { std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()) };
}

Ref<Window> GetImplicitWindow(std::string_view className)
{
    return WindowSystem::instance().implicitInstance(className);
}

std::vector<Ref<Window>> OpenWindows()
{
    return WindowSystem::instance().openWindows();
}

Ref<Control> RuntimeWindowControlByName(const Ref<Window>& window, std::string_view name)
{
    // A null window gives null instead of failing.
    if (!window)
        return nullptr;
    return window->controlByName(name);
}

WindowWidget* WidgetOf(const Window& window)
{
    return window.d().widget();
}

WindowPrivate::WindowPrivate(Window& window)
    : m_window(window)
{
}

WindowPrivate::~WindowPrivate()
{
    // Controls are detached first. The widget is then detached so that none of its events reach
    // this object after it is gone, and deleteLater leaves the actual deletion to the event loop.
    for (const Ref<Control>& control : m_controls)
        control->detachFromWindow({});
    if (m_widget) {
        m_widget->detach();
        m_widget->hide();
        m_widget->deleteLater();
    }
}

void WindowPrivate::construct()
{
    Ref<Window> self(&m_window);
    WindowSystem& windows = WindowSystem::instance();
    // The window replaces any earlier implicit instance of its class before its controls are made.
    windows.setImplicitInstance(m_window.classInfo().name(), self);

    // The widget has no parent.
    m_widget = new WindowWidget(*this);
    m_widget->setContentSize(m_window.width(), m_window.height(), !m_window.resizeable());
    // The widget exists before Layout and CreateControls run. Menu handlers are collected before
    // the menus are attached, because whether there are any decides between the application menus
    // and only the quit key.
    m_window.Layout();
    m_window.CreateControls();
    m_window.AddMenuHandlers();
    if (hasMenuHandlers())
        AttachApplicationMenus(*m_widget);
    else
        AttachQuitKey(*m_widget);

    // From here on the window counts as open, so ensureShown and the first-exposure repaint act on
    // it before Event_Open runs.
    windows.addOpenWindow(self);
    if (m_window.visible())
        ensureShown();
    CurrentOnlooker()->windowOpened(m_window);
    m_window.Event_Open();
}

void WindowPrivate::ensureShown()
{
    if (!m_widget)
        return;
    Stacking& stacking = Stacking::instance();
    // Setup that happens only on the first showing.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Flags are set only here, before the first show, because Qt's setWindowFlags hides a
        // widget that is already shown.
        m_widget->setWindowFlags(FlagsFor(m_window));
        m_widget->setWindowTitle(QString::fromStdString(m_window.title()));
        m_widget->setContentSize(m_window.width(), m_window.height(), !m_window.resizeable());
        if (m_window.placement() == 2) {
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                // The inside of the window is placed, not its frame: move() would place the
                // frame's corner there, and the window manager's title bar would push the inside
                // off the centre.
                QSize size = m_widget->sizeHint();
                // Example: an available area of 0,0 1920x1040 has its centre at (959,519). With a
                // size hint of 800x600 the inside is placed at (559,219).
                m_widget->setGeometry(QRect(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2), size));
            }
        }
        if (m_window.isFloating()) {
            // Before its native window is made, which takes the attribute over (choice 26).
            MapWithoutKeyboard(*m_widget);
        }
        // Stacking hears of each window once, on its first showing.
        stacking.windowShown(*m_widget);
    }
    // A floating window is shown without the keyboard and does not rearrange the other floating
    // windows.
    if (m_window.isFloating()) {
        stacking.showWithoutKeyboard(*m_widget);
        return;
    }
    // A document window coming on the screen takes the keyboard.
    if (!m_widget->isVisible())
        stacking.keyboardGiven();
    m_widget->show();
    // After a document window comes up, the floating windows are put back above it.
    stacking.keepFloatingWindowsAbove();
}

bool WindowPrivate::isOpen() const
{
    // When there is no window system, the window is not open.
    WindowSystem* windows = WindowSystem::find();
    return windows && windows->isOpen(m_window);
}

void WindowPrivate::show()
{
    // Show on a window that is not open does nothing.
    if (!isOpen())
        return;
    // Goes through setVisible, so the first-show setup runs if it has not yet.
    m_window.setVisible(true);
    // A minimised window comes back where it was, at its size, and takes the keyboard: the user
    // asked for it. A floating window that was in sight only comes to the front, so that the
    // keyboard stays in the window the user works in.
    const bool minimised = m_widget->isMinimized();
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (minimised)
        m_widget->setWindowState(m_widget->windowState() & ~Qt::WindowMinimized);
    if (m_window.isFloating() && !minimised) {
        RaiseWithoutKeyboard(*m_widget);
        return;
    }
    Stacking::instance().keyboardGiven();
    m_widget->raise();
    m_widget->activateWindow();
}

void WindowPrivate::destroyWithoutEvents()
{
    if (isOpen())
        forget(false);
}

void WindowPrivate::forget(bool announce)
{
    Ref<Window> keep(&m_window);
    Stacking* stacking = Stacking::find();
    // Asked before it goes: the window manager then hands the keyboard on by its own rule.
    const bool hadKeyboard
        = announce && stacking && !m_window.isFloating() && m_widget && m_widget->isVisible() && HasKeyboard(*m_widget);
    // Removed first, so that isOpen is false during the callbacks below and for a later first
    // exposure.
    WindowSystem::instance().remove(m_window);
    if (m_widget)
        m_widget->hide();
    if (hadKeyboard)
        stacking->keyboardWindowClosed();
    if (announce) {
        if (stacking && !m_window.isFloating())
            stacking->keepFloatingWindowsAbove();
        // The onlooker and the window list hear only of a close that is announced;
        // destroyWithoutEvents passes false.
        CurrentOnlooker()->windowClosed(m_window);
        WindowSystem::instance().windowListChanged();
    }
}

void WindowPrivate::repaintControls()
{
    tellControls(&Control::windowRepainted);
}

void WindowPrivate::tellControls(void (Control::*what)(Badge<WindowPrivate>))
{
    // A paint handler may close the window: both stay until the last control has been told.
    Ref<Window> keep(&m_window);
    // Works on a copy, so a handler that adds controls does not disturb the loop.
    std::vector<Ref<Control>> controls = m_controls;
    for (const Ref<Control>& control : controls)
        (control.get()->*what)({});
}

void WindowPrivate::adopt(Control& control)
{
    control.attachToWindow({}, &m_window);
}

void WindowPrivate::addControl(const Ref<Control>& control)
{
    // Appended, which keeps the order in which the controls were added.
    m_controls.push_back(control);
}

bool WindowPrivate::closeButton() const
{
    return m_window.closeButton();
}

void WindowPrivate::userClosed()
{
    // A close from the title bar raises the same Close event as a scripted Close.
    m_window.Close();
}

void WindowPrivate::restoredFromMinimised()
{
    tellControls(&Control::windowRestored);
}

void WindowPrivate::firstExposed()
{
    // A window closed before it first came on the screen is not painted.
    if (isOpen())
        repaintControls();
}

void WindowPrivate::cancelPressed()
{
    // The window system passes it on only when a WindowEvents receiver has been installed.
    WindowSystem::instance().cancelPressed();
}

void WindowPrivate::returnPressed()
{
    Ref<Window> keep(&m_window);
    // Works on a copy of the controls. The first control whose pressAsDefault returns true ends
    // the loop, and later controls are not asked.
    for (const Ref<Control>& control : std::vector<Ref<Control>>(m_controls)) {
        if (control->pressAsDefault({}))
            return;
    }
}

void WindowPrivate::mousePressed(std::int32_t x, std::int32_t y)
{
    Ref<Window> keep(&m_window);
    // The handler's result is not used here.
    m_window.Event_MouseDown(x, y);
}

void WindowPrivate::menuItemChosen(const std::string& itemName)
{
    ChooseMenuItem(&m_window, itemName);
}

void WindowPrivate::menusAboutToShow()
{
    Ref<Window> keep(&m_window);
    // The window enables its items first, then the application object does, if there is one.
    m_window.Event_EnableMenuItems();
    if (Ref<Application> application = WindowSystem::instance().applicationObject())
        application->Event_EnableMenuItems();
}

Color WindowPrivate::backColor() const
{
    return m_window.effectiveBackColor();
}

void ChooseMenuItem(Window* window, const std::string& itemName)
{
    Ref<Window> keep(window);
    // Quit is checked first, so it works even when there is no window and no handler, and it ends
    // the loop with code 0.
    if (itemName == kQuitMenuItem) {
        EventLoop::instance().quit(0);
        return;
    }
    // A window handler that is missing or returns false falls through to the application's
    // handler, whose result is ignored.
    if (window && window->d().invokeMenuHandler(itemName))
        return;
    if (Ref<Application> application = WindowSystem::instance().applicationObject())
        application->d().invokeMenuHandler(itemName);
}

}
