/*
 * Base control classes. Control keeps named event handlers and raises them; RectControl keeps
 * position, size, visibility and enablement in fields and mirrors them onto a Qt widget that
 * Constructor creates. Each setter stores its field, then calls an apply step that does nothing
 * while there is no widget, so values set early reach the widget through applyToWidget.
 * RectControlPrivate turns the InitialParent name into a holding control or the window's content
 * widget. Left and Top are window coordinates, made relative to the holder when the widget is
 * placed.
 */
#include <fw/Control.h>

#include "gui/controls/RectControlPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "loop/HandlerCall.h"
#include <fw/Exceptions.h>
#include <fw/Window.h>

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>

namespace fw {

const ClassInfo& Control::StaticClass()
{
    static const ClassInfo info("Control", &Object::StaticClass(), nullptr,
        {
            DeclareProperty("Name", &Control::setName),
            DeclareProperty("Index", &Control::setIndex),
            DeclareKeptProperty("TabPanelIndex", PropertyType::Int32),
        });
    return info;
}

// A second handler for the same event name overwrites the first in place, so each name has at most
// one entry.
void Control::installEventHandler(const std::string& eventName, EventHandler handler)
{
    for (auto& [name, existing] : m_handlers) {
        if (name == eventName) {
            existing = std::move(handler);
            return;
        }
    }
    m_handlers.emplace_back(eventName, std::move(handler));
}

void Control::raiseEvent(std::string_view eventName)
{
    // An event with no handler is dropped without a call.
    auto bound = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const auto& entry) { return entry.first == eventName; });
    if (bound == m_handlers.end())
        return;
    // The handler may close the window or replace itself: the control, its window and the handler
    // stay until it returns.
    Ref<Control> keepControl(this);
    Ref<Window> keepWindow(m_window);
    // The handler is copied out because the entry in m_handlers may be overwritten while the call
    // runs.
    EventHandler handler = bound->second;
    CallHandler([&] { handler(*this); });
}

const ClassInfo& RectControl::StaticClass()
{
    static const ClassInfo info("RectControl", &Control::StaticClass(), nullptr,
        {
            DeclareProperty("Left", &RectControl::setLeft),
            DeclareProperty("Top", &RectControl::setTop),
            DeclareProperty("Width", &RectControl::setWidth),
            DeclareProperty("Height", &RectControl::setHeight),
            DeclareKeptProperty("LockLeft", PropertyType::Boolean),
            DeclareKeptProperty("LockTop", PropertyType::Boolean),
            DeclareKeptProperty("LockRight", PropertyType::Boolean),
            DeclareKeptProperty("LockBottom", PropertyType::Boolean),
            DeclareKeptProperty("TabIndex", PropertyType::Int32),
            DeclareKeptProperty("TabStop", PropertyType::Boolean),
            DeclareProperty("Visible", &RectControl::setVisible),
            DeclareProperty("Enabled", &RectControl::setEnabled),
            DeclareKeptProperty("HelpTag", PropertyType::String),
            DeclareKeptProperty("AutoDeactivate", PropertyType::Boolean),
            DeclareProperty("InitialParent", &RectControl::setInitialParent),
        });
    return info;
}

RectControl::RectControl()
    : m_d(std::make_unique<RectControlPrivate>(*this))
{
}

RectControl::~RectControl() = default;

void RectControl::Constructor()
{
    // The window and its widget must both exist before the control makes its own widget.
    Window* owner = NotNil(window(), "the control's window");
    NotNil(WidgetOf(*owner), "the control's window");
    // A repeated Constructor keeps the widget it has and applies nothing again.
    if (m_d->widget())
        return;
    // The subclass makes its widget, then applyToWidget pushes every field already set.
    createWidget();
    applyToWidget();
}

void RectControl::applyToWidget()
{
    // Parent first: geometry depends on whether the widget sits in its holder, and setParent hides
    // a widget, so visibility is applied last.
    applyParent();
    applyGeometry();
    applyEnabled();
    applyVisible();
}

// Called as the window goes; the control drops its hold on the widget, which it does not delete
// itself.
void RectControl::windowGoing()
{
    // The window's widget tree deletes the widget.
    m_d->release();
}

QWidget* WidgetOf(const RectControl& control)
{
    return control.d().widget();
}

// A click happens only when the button exists, is enabled and would be visible in its window;
// otherwise nothing happens, as for a user.
void ClickIfReachable(QAbstractButton* button)
{
    if (button && button->isEnabled() && button->isVisibleTo(button->window()))
        button->click();
}

// The control named by InitialParent, if it is a RectControl other than this one and already has a
// widget; otherwise null, and the control sits on the window's content.
RectControl* RectControlPrivate::holder() const
{
    Window* window = m_control.window();
    if (m_control.initialParent().empty() || !window)
        return nullptr;
    auto parent = RuntimeCheckCast<RectControl>(window->controlByName(m_control.initialParent()));
    return parent && parent.get() != &m_control && WidgetOf(*parent) ? parent.get() : nullptr;
}

// The Qt parent: the holder's widget, else the window's content widget; null while the window has
// no widget.
QWidget* RectControlPrivate::parentWidget() const
{
    Window* window = m_control.window();
    if (!window || !WidgetOf(*window))
        return nullptr;
    if (RectControl* parent = holder())
        return WidgetOf(*parent);
    return WidgetOf(*window)->content();
}

void RectControl::applyParent()
{
    QWidget* widget = m_d->widget();
    if (!widget)
        return;
    QWidget* parent = m_d->parentWidget();
    // A null parent leaves the widget where it is, and an unchanged parent skips setParent, which
    // would hide the widget.
    if (parent && widget->parentWidget() != parent)
        widget->setParent(parent);
}

void RectControl::applyGeometry()
{
    QWidget* widget = m_d->widget();
    if (!widget)
        return;
    // Left and Top are in the window's coordinates, also for a control that another one holds.
    std::int32_t originLeft = 0;
    std::int32_t originTop = 0;
    // Example: a holder at window (100, 50) and a control at (120, 70) put the widget at (20, 20)
    // inside the holder. Until the widget is inside the holder's widget, the window coordinates
    // are used as they are.
    if (RectControl* parent = m_d->holder(); parent && widget->parentWidget() == WidgetOf(*parent)) {
        originLeft = parent->widgetLeft();
        originTop = parent->widgetTop();
    }
    widget->setGeometry(widgetLeft() - originLeft, widgetTop() - originTop, widgetWidth(), widgetHeight());
    widget->update();
}

void RectControl::applyEnabled()
{
    QWidget* widget = m_d->widget();
    if (!widget)
        return;
    // Focus is moved to the window while the widget is still enabled, before Qt could hand it to
    // the next control.
    if (!m_enabled)
        releaseFocus();
    widget->setEnabled(m_enabled);
}

void RectControl::releaseFocus()
{
    // Qt would pass the focus on to the next control, and the next key meant for this one would
    // press that: the window keeps it instead.
    QWidget* widget = m_d->widget();
    QWidget* top = widget ? widget->window() : nullptr;
    QWidget* focus = top ? top->focusWidget() : nullptr;
    // Only focus on this widget or inside it moves; focus elsewhere stays.
    if (focus && (focus == widget || widget->isAncestorOf(focus)))
        top->setFocus(Qt::OtherFocusReason);
}

void RectControl::setLeft(std::int32_t left)
{
    m_left = left;
    applyGeometry();
}

void RectControl::setTop(std::int32_t top)
{
    m_top = top;
    applyGeometry();
}

void RectControl::setWidth(std::int32_t width)
{
    // Negative sizes are clamped to zero: -5 gives 0.
    m_width = std::max(width, 0);
    applyGeometry();
}

void RectControl::setHeight(std::int32_t height)
{
    m_height = std::max(height, 0);
    applyGeometry();
}

void RectControl::applyVisible()
{
    QWidget* widget = m_d->widget();
    if (!widget)
        return;
    // Same order as applyEnabled: focus leaves before the widget hides.
    if (!m_visible)
        releaseFocus();
    widget->setVisible(m_visible);
}

void RectControl::setVisible(bool visible)
{
    m_visible = visible;
    applyVisible();
}

void RectControl::setEnabled(bool enabled)
{
    m_enabled = enabled;
    applyEnabled();
}

void RectControl::setInitialParent(const std::string& parentName)
{
    m_initialParent = parentName;
    // After reparenting, the geometry is applied again, because the origin for Left and Top is now
    // the new holder's.
    applyParent();
    applyGeometry();
    // A widget that changes parent is hidden until it is shown again.
    applyVisible();
}

void RectControl::Refresh(bool)
{
    // repaint paints at once instead of scheduling it; the bool argument is not used.
    if (QWidget* widget = m_d->widget())
        widget->repaint();
}
}
