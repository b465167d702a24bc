/*
 * An off-screen RGB32 image with hand-written pixel, line and filled-oval drawing, plus scaled
 * image copies through QPainter. Each drawing call clips to the image and passes the area it
 * touched to changed. changed adds that area to m_changedArea and calls the change listener.
 * takeChangedArea hands the gathered area over and resets it.
 */
#include "gui/painting/CanvasPicture.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace fw {

namespace {

QRgb ToRgb(Color color) { return qRgb(color.red, color.green, color.blue); }

// floor(numerator / denominator + 1/2) in exact integer arithmetic.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    // Flipping both signs keeps the divisor positive. For example, -3/4: twice = -2 and divisor =
    // 8. Truncation gives 0, and the nonzero remainder with negative twice brings it to -1, which
    // equals floor(-0.75 + 0.5).
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t twice = 2 * numerator + denominator;
    std::int64_t divisor = 2 * denominator;
    std::int64_t quotient = twice / divisor;
    // C++ division truncates toward zero, and this step turns that into floor for negative values.
    if (twice % divisor != 0 && twice < 0)
        --quotient;
    return quotient;
}

}

void CanvasPicture::resize(const QSize& size)
{
    // Resizing to the same size keeps the content untouched.
    if (m_image.size() == size)
        return;
    // An empty size drops the image, and later drawing calls then clip to nothing.
    if (size.isEmpty()) {
        m_image = QImage();
        return;
    }
    QImage resized(size, QImage::Format_RGB32);
    // Newly exposed area is black, and the old content stays at the top-left, cropped when the
    // image shrinks.
    resized.fill(Qt::black);
    if (!m_image.isNull())
        QPainter(&resized).drawImage(0, 0, m_image);
    m_image = std::move(resized);
}

void CanvasPicture::paintBackdrop(Color background, const QImage* backdrop)
{
    if (m_image.isNull())
        return;
    // The whole image is refilled, so the whole image is reported as changed.
    m_image.fill(ToRgb(background));
    if (backdrop) {
        QPainter painter(&m_image);
        painter.drawImage(0, 0, *backdrop);
    }
    changed(m_image.rect());
}

void CanvasPicture::setPixel(std::int32_t x, std::int32_t y, Color color)
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    // RGB32 stores one QRgb per pixel, so a scan line can be indexed by x.
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = ToRgb(color);
    changed(QRect(x, y, 1, 1));
}

Color CanvasPicture::pixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return {};
    QRgb rgb = reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x];
    // The alpha bits are dropped.
    return { std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)) };
}

void CanvasPicture::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Color color)
{
    QImage& image = m_image;
    const QRgb pen = ToRgb(color);
    const std::int64_t dx = std::int64_t(x2) - x1;
    const std::int64_t dy = std::int64_t(y2) - y1;
    // Walking the longer axis sets one pixel per step and leaves no gaps; ties go to x. The 64-bit
    // differences cannot overflow, even between int32 extremes.
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t majorStart = alongX ? x1 : y1;
    const std::int64_t majorDelta = alongX ? dx : dy;
    const std::int64_t minorStart = alongX ? y1 : x1;
    const std::int64_t minorDelta = alongX ? dy : dx;
    const std::int64_t majorLimit = alongX ? image.width() : image.height();
    const std::int64_t minorLimit = alongX ? image.height() : image.width();

    // Only the stretch of the major axis that lies on the picture is walked.
    std::int64_t from = std::max<std::int64_t>(std::min(majorStart, majorStart + majorDelta), 0);
    std::int64_t to = std::min<std::int64_t>(std::max(majorStart, majorStart + majorDelta), majorLimit - 1);
    QRect touched;
    for (std::int64_t major = from; major <= to; ++major) {
        // For (0,0) to (4,1), the rounded minor values for major 0 through 4 are 0, 0, 1, 1, 1. A
        // zero majorDelta means both deltas are zero, so a single point is drawn.
        std::int64_t minor = majorDelta == 0 ? minorStart : minorStart + RoundedQuotient((major - majorStart) * minorDelta, majorDelta);
        // Steps whose minor coordinate falls off the picture are skipped.
        if (minor < 0 || minor >= minorLimit)
            continue;
        int px = int(alongX ? major : minor);
        int py = int(alongX ? minor : major);
        reinterpret_cast<QRgb*>(image.scanLine(py))[px] = pen;
        // touched stays empty if no pixel lands on the picture, and changed then ignores it.
        touched |= QRect(px, py, 1, 1);
    }
    changed(touched);
}

void CanvasPicture::fillOval(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Color color)
{
    // A zero or negative size draws and reports nothing.
    if (width <= 0 || height <= 0)
        return;
    QImage& image = m_image;
    const QRgb pen = ToRgb(color);
    const double radiusX = width / 2.0;
    const double radiusY = height / 2.0;
    const std::int64_t rowFrom = std::max<std::int64_t>(y, 0);
    const std::int64_t rowTo = std::min<std::int64_t>(std::int64_t(y) + height, image.height());
    const std::int64_t columnFrom = std::max<std::int64_t>(x, 0);
    const std::int64_t columnTo = std::min<std::int64_t>(std::int64_t(x) + width, image.width());
    for (std::int64_t row = rowFrom; row < rowTo; ++row) {
        // Each pixel's centre (+0.5) is scaled so that the oval spans -1 to 1 on each axis, and a
        // pixel is inside when the sum of squares is at most 1. For example, with width 4, column
        // 0 gives (0.5 - 2) / 2 = -0.75.
        const double offsetY = (double(row - y) + 0.5 - radiusY) / radiusY;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(row)));
        for (std::int64_t column = columnFrom; column < columnTo; ++column) {
            const double offsetX = (double(column - x) + 0.5 - radiusX) / radiusX;
            if (offsetX * offsetX + offsetY * offsetY <= 1.0)
                line[column] = pen;
        }
    }
    // Reports the clipped bounding box, not just the pixels that were filled.
    changed(QRect(QPoint(int(columnFrom), int(rowFrom)), QPoint(int(columnTo) - 1, int(rowTo) - 1)));
}

void CanvasPicture::drawImage(const QImage& source, std::int32_t x, std::int32_t y, std::int32_t destWidth, std::int32_t destHeight,
    std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t naturalSize)
{
    if (m_image.isNull())
        return;
    // naturalSize as a source size means the rest of the source from sourceX or sourceY. As a
    // destination size it copies the source rectangle's size, so the image is not scaled.
    QRect sourceRect(sourceX, sourceY, sourceWidth == naturalSize ? source.width() - sourceX : sourceWidth,
        sourceHeight == naturalSize ? source.height() - sourceY : sourceHeight);
    QRect targetRect(x, y, destWidth == naturalSize ? sourceRect.width() : destWidth, destHeight == naturalSize ? sourceRect.height() : destHeight);
    if (sourceRect.isEmpty() || targetRect.isEmpty())
        return;
    QPainter painter(&m_image);
    // QPainter scales the source rectangle into the target and clips to the image.
    painter.drawImage(targetRect, source, sourceRect);
    changed(targetRect);
}

QRect CanvasPicture::takeChangedArea()
{
    // Hands back the gathered area and resets it, so each change is reported once.
    return std::exchange(m_changedArea, QRect());
}

void CanvasPicture::changed(const QRect& area)
{
    // Areas that are empty after clipping neither grow the changed area nor call the listener.
    QRect clipped = area.intersected(m_image.rect());
    if (clipped.isEmpty())
        return;
    // The union is a bounding box: two single pixels at opposite corners report the whole image.
    m_changedArea = m_changedArea.united(clipped);
    if (m_changeListener)
        m_changeListener();
}

}
