/*
 * Draws a straight segment from (X1,Y1) to (X2,Y2) in a widget sized to the segment's bounding
 * box, widened by margin() on every side. Each coordinate and width setter stores its value and
 * calls applyGeometry. LineWidget reads the endpoints, colour and width from the control each time
 * it paints, and shifts the endpoints by the box's top-left corner.
 */
#include <fw/Line.h>

#include "gui/controls/RectControlPrivate.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace fw {

namespace {

// Paints its line; presses go through it to what lies below.
class LineWidget : public QWidget {
public:
    LineWidget(const Line& line, QWidget* parent)
        : QWidget(parent)
        , m_line(line)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Color color = m_line.lineColor();
        // The width is at least 1, so a BorderWidth of 0 still draws a hairline. Flat caps keep
        // the stroke from running past the endpoints into the margin.
        QPen pen(QColor(color.red, color.green, color.blue), std::max(1, m_line.borderWidth()));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // The endpoints are in the parent's coordinates, and subtracting the box's corner puts
        // them in the widget's own. For example, with x1 = 10, x2 = 50 and a margin of 2,
        // widgetLeft is 8, so x1 is painted at column 2.
        QPoint origin(m_line.widgetLeft(), m_line.widgetTop());
        painter.drawLine(QPoint(m_line.x1(), m_line.y1()) - origin, QPoint(m_line.x2(), m_line.y2()) - origin);
    }

private:
    // Held by reference, so the widget must not outlive its Line.
    const Line& m_line;
};

}

const ClassInfo& Line::StaticClass()
{
    static const ClassInfo info("Line", &RectControl::StaticClass(), FactoryOf<Line>(),
        {
            DeclareProperty("X1", &Line::setX1),
            DeclareProperty("X2", &Line::setX2),
            DeclareProperty("Y1", &Line::setY1),
            DeclareProperty("Y2", &Line::setY2),
            DeclareProperty("BorderWidth", &Line::setBorderWidth),
            DeclareProperty("LineColor", &Line::setLineColor),
        });
    return info;
}

void Line::createWidget()
{
    d().make<LineWidget>(*this);
}

std::int32_t Line::widgetLeft() const { return std::min(m_x1, m_x2) - margin(); }
std::int32_t Line::widgetTop() const { return std::min(m_y1, m_y2) - margin(); }

// The result does not depend on endpoint order: x1 = 50 and x2 = 10 give 40 plus twice the margin.
std::int32_t Line::widgetWidth() const { return std::abs(m_x2 - m_x1) + 2 * margin(); }
std::int32_t Line::widgetHeight() const { return std::abs(m_y2 - m_y1) + 2 * margin(); }

void Line::setX1(std::int32_t value)
{
    m_x1 = value;
    applyGeometry();
}

void Line::setY1(std::int32_t value)
{
    m_y1 = value;
    applyGeometry();
}

void Line::setX2(std::int32_t value)
{
    m_x2 = value;
    applyGeometry();
}

void Line::setY2(std::int32_t value)
{
    m_y2 = value;
    applyGeometry();
}

void Line::setBorderWidth(std::int32_t width)
{
    // Negative widths are stored as 0, which still paints at 1 pixel.
    m_borderWidth = std::max(width, 0);
    applyGeometry();
}

void Line::setLineColor(Color color)
{
    m_lineColor = color;
    // A colour change leaves the geometry alone, so only a repaint is asked for, and only once the
    // widget exists.
    if (QWidget* widget = WidgetOf(*this))
        widget->update();
}

}
