/*
 * Wraps a shared CanvasPicture in a widget. The picture's change listener reports the widget to
 * the Presenter, which later takes the changed area and has the widget repaint it. paintEvent
 * copies only the exposed rectangle of the retained image.
 */
#include "gui/painting/CanvasWidget.h"

#include "gui/painting/CanvasPicture.h"
#include "gui/painting/Presenter.h"

#include <QPaintEvent>
#include <QPainter>

namespace fw {

CanvasWidget::CanvasWidget(std::shared_ptr<CanvasPicture> picture, QWidget* parent)
    : QWidget(parent)
    , m_picture(std::move(picture))
{
    // paintEvent covers every exposed pixel from the image, so Qt skips clearing the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture->setChangeListener([this] { Presenter::instance().markChanged(this); });
}

CanvasWidget::~CanvasWidget()
{
    // The listener's lambda captures this, so it is dropped before the widget goes.
    m_picture->setChangeListener(nullptr);
    // A widget that outlives the runtime has nothing left to forget it.
    if (Presenter* presenter = Presenter::find())
        presenter->forget(this);
}

const QImage& CanvasWidget::picture() const
{
    return m_picture->image();
}

QRect CanvasWidget::takeChangedArea()
{
    return m_picture->takeChangedArea();
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_picture->image(), event->rect());
}

}
