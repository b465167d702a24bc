/*
 * A drawing canvas that paints into a CanvasPicture shared with its CanvasWidget. surface hands
 * out the picture only while the widget exists, so every drawing call before the widget is made,
 * or after it is gone, does nothing. Refresh repaints the backdrop and then runs the paint handler
 * through PaintRuns with a Graphics made on this canvas. A change to the canvas's size resizes the
 * picture and repaints the backdrop.
 */
#include <fw/Canvas.h>

#include "gui/controls/RectControlPrivate.h"
#include "gui/painting/CanvasPicture.h"
#include "gui/painting/CanvasWidget.h"
#include "gui/painting/PaintRuns.h"
#include "gui/painting/PicturePrivate.h"
#include <fw/Graphics.h>
#include <fw/Window.h>

namespace fw {

const ClassInfo& Canvas::StaticClass()
{
    static const ClassInfo info("Canvas", &RectControl::StaticClass(), FactoryOf<Canvas>(),
        {
            DeclareKeptProperty("UseFocusRing", PropertyType::Boolean),
            DeclareKeptProperty("AcceptFocus", PropertyType::Boolean),
            DeclareKeptProperty("AcceptTabs", PropertyType::Boolean),
            DeclareKeptProperty("DoubleBuffer", PropertyType::Boolean),
            DeclareKeptProperty("EraseBackground", PropertyType::Boolean),
        });
    return info;
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::createWidget()
{
    // A new picture is made for each widget and shared with it.
    m_picture = std::make_shared<CanvasPicture>();
    d().make<CanvasWidget>(m_picture);
}

void Canvas::applyGeometry()
{
    RectControl::applyGeometry();
    CanvasPicture* picture = surface();
    // Only a real size change repaints the backdrop, which wipes whatever was drawn before.
    if (picture && picture->size() != QSize(width(), height())) {
        picture->resize(QSize(width(), height()));
        paintBackdrop();
    }
}

CanvasPicture* Canvas::surface() const
{
    // Drawn only while it is on screen: a canvas whose widget is gone keeps nothing.
    return d().widgetAs<CanvasWidget>() ? m_picture.get() : nullptr;
}

void Canvas::setBackdrop(const Ref<Picture>& picture)
{
    m_backdrop = picture;
    Refresh(true);
}

Ref<Graphics> Canvas::Graphics()
{
    return Ref<fw::Graphics>(new fw::Graphics(Ref<Canvas>(this)));
}

void Canvas::paintBackdrop()
{
    CanvasPicture* picture = surface();
    if (!picture)
        return;
    // A canvas with no window uses white.
    Color background = window() ? window()->effectiveBackColor() : Color { 255, 255, 255 };
    // The backdrop, if any, goes over the fill at its natural size from the top-left corner.
    picture->paintBackdrop(background, m_backdrop ? &ImageOf(*m_backdrop) : nullptr);
}

void Canvas::Refresh(bool)
{
    if (!surface())
        return;
    paintBackdrop();
    if (!m_paintHandler)
        return;
    PaintRuns::instance().run(*this, [this] {
        Ref<fw::Graphics> context = Graphics();
        // The handler runs from a local copy, so it stays whole if it reassigns the canvas's
        // handler while running.
        auto handler = m_paintHandler;
        handler(*context);
    });
}

void Canvas::windowRestored(Badge<WindowPrivate>)
{
    // Without a handler, the picture is left as it was.
    if (m_paintHandler)
        Refresh(true);
}

void Canvas::setPixel(std::int32_t x, std::int32_t y, Color color)
{
    if (CanvasPicture* picture = surface())
        picture->setPixel(x, y, color);
}

Color Canvas::pixel(std::int32_t x, std::int32_t y) const
{
    CanvasPicture* picture = surface();
    // Gives a default Color when there is no surface.
    return picture ? picture->pixel(x, y) : Color {};
}

void Canvas::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (CanvasPicture* picture = surface())
        picture->drawLine(x1, y1, x2, y2, m_foreColor);
}

void Canvas::fillOval(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    if (CanvasPicture* picture = surface())
        picture->fillOval(x, y, width, height, m_foreColor);
}

void Canvas::drawPicture(const Ref<Picture>& picture, std::int32_t x, std::int32_t y, std::int32_t destWidth, std::int32_t destHeight,
    std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight)
{
    CanvasPicture* target = surface();
    // A null picture draws nothing.
    if (target && picture)
        target->drawImage(ImageOf(*picture), x, y, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight, fw::Graphics::kNaturalSize);
}

}
