/*
 * Builds a QFont from the application's default font, overriding its family, size, weight, slant
 * and underline from a TextStyle.
 */
#include "gui/controls/TextFont.h"

#include <QApplication>
#include <QFont>

#include <cmath>

namespace fw {

QFont TextFont(const TextStyle& style)
{
    QFont face = QApplication::font();
    // An empty font name or "System" keeps the application's family. The sans-serif hint guides
    // the fallback when the named family is missing.
    if (!style.font.empty() && style.font != "System") {
        face.setFamilies({ QString::fromStdString(style.font) });
        face.setStyleHint(QFont::SansSerif);
    }
    if (style.size > 0) {
        int pixels = std::max(1, int(std::lround(style.size)));
        // A size of 0 or less keeps the default size. Units 0 and 1 are pixels, rounded and at
        // least 1 (0.4 gives 1). Any other unit is points, with fractions kept.
        if (style.unit == 0 || style.unit == 1)
            face.setPixelSize(pixels);
        else
            face.setPointSizeF(style.size);
    }
    face.setBold(style.bold);
    face.setItalic(style.italic);
    face.setUnderline(style.underline);
    return face;
}

}
