/*
 * Turns Qt events on a window's top-level widget and its content area into calls on
 * WindowWidgetEvents. Most of these go through tell, which runs them as handler calls and stops
 * once detach has cleared the receiver. Size changes go through setContentSize, which fixes the
 * top level to the content when the window is not resizeable.
 */
#include "gui/windows/WindowWidget.h"

#include "loop/HandlerCall.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace fw {

WindowWidget::WindowWidget(WindowWidgetEvents& events)
    : QWidget(nullptr)
    , m_events(&events)
    , m_content(new WindowContent(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_content);
    // Starts fixed; setContentSize switches it to match the window's Resizeable setting.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

template<typename What>
void WindowWidget::tell(What what)
{
    // After detach nothing is told.
    if (m_events)
        CallHandler([&] { what(*m_events); });
}

void WindowWidget::setContentSize(int width, int height, bool fixed)
{
    // For a fixed window, 400x300 pins the content, and the top level then cannot be resized.
    // Otherwise the limits are lifted again and the content is resized, so the user can resize it.
    m_content->setFixedSize(width, height);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->setSizeConstraint(fixed ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
    if (!fixed) {
        m_content->setMinimumSize(0, 0);
        m_content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_content->resize(width, height);
    }
    // The top level is sized to the content plus any menu bar.
    adjustSize();
}

void WindowWidget::addMenuBar(QMenuBar* menuBar)
{
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar);
    adjustSize();
}

void WindowWidget::chooseMenuItem(const std::string& itemName)
{
    tell([&](WindowWidgetEvents& events) { events.menuItemChosen(itemName); });
}

void WindowWidget::prepareMenus()
{
    tell([](WindowWidgetEvents& events) { events.menusAboutToShow(); });
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // A detached widget closes without asking.
    if (!m_events) {
        event->accept();
        return;
    }
    // Without a close button the close is refused, and the window stays.
    if (!m_events->closeButton()) {
        event->ignore();
        return;
    }
    event->accept();
    tell([](WindowWidgetEvents& events) { events.userClosed(); });
}

void WindowWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only the change from minimised to not minimised is told.
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        tell([](WindowWidgetEvents& events) { events.restoredFromMinimised(); });
}

void WindowWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window starts with the focus on itself, not on its first control: Return presses the
    // default button, and Tab goes to the first control.
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
    // The native window exists only once the widget is shown, and the filter is installed once.
    if (QWindow* handle = windowHandle(); handle && !m_watchingExposure) {
        m_watchingExposure = true;
        handle->installEventFilter(this);
    }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only the first exposure counts. The call is queued, so it runs after Qt has finished
    // handling the exposure.
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && !m_exposed && m_events) {
        // The first showing repaints the canvases once the window is on the screen, so that a
        // Paint handler that takes its time is seen as it draws.
        m_exposed = true;
        QMetaObject::invokeMethod(
            this, [this] { tell([](WindowWidgetEvents& events) { events.firstExposed(); }); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    // Escape, or Control with Period, counts as cancel; both Return and keypad Enter press the
    // default.
    bool cancel = event->key() == Qt::Key_Escape || (event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier));
    if (cancel) {
        if (m_events)
            m_events->cancelPressed();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_events) {
        m_events->returnPressed();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

WindowContent::WindowContent(WindowWidget& owner)
    : QWidget(&owner)
    , m_owner(owner)
{
}

void WindowContent::mousePressEvent(QMouseEvent* event)
{
    // Content coordinates, since the event is the content's own.
    QPoint position = event->position().toPoint();
    m_owner.tell([&](WindowWidgetEvents& events) { events.mousePressed(position.x(), position.y()); });
}

void WindowContent::paintEvent(QPaintEvent*)
{
    if (!m_owner.m_events)
        return;
    // Every paint fills the whole content with the window's colour.
    Color color = m_owner.m_events->backColor();
    QPainter(this).fillRect(rect(), QColor(color.red, color.green, color.blue));
}

}
