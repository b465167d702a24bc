/*
 * A proxy style over a new instance of the application's current style that narrows the combo
 * box's drop-down arrow to kArrowWidth. The width the arrow gives up is handed to the edit field,
 * so the two rectangles still meet.
 */
#include "gui/controls/PopupMenuStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace fw {

// A fresh instance made by name is used rather than the application's style object, because
// QProxyStyle takes ownership of its base style.
PopupMenuStyle::PopupMenuStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

QRect PopupMenuStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
        return rect;
    const QRect baseArrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    // Arrows that are already no wider than kArrowWidth are left as the base style made them.
    if (baseArrow.width() <= kArrowWidth)
        return rect;
    // The arrow keeps its outer edge and gives up the rest of its width to the text.
    const int gained = baseArrow.width() - kArrowWidth;
    // For example, a 20-wide base arrow gains 7. Left to right, the arrow's left edge and the
    // field's right edge both move 7 to the right; right to left mirrors this.
    const bool arrowOnRight = option->direction != Qt::RightToLeft;
    if (part == SC_ComboBoxArrow)
        return arrowOnRight ? rect.adjusted(gained, 0, 0, 0) : rect.adjusted(0, 0, -gained, 0);
    return arrowOnRight ? rect.adjusted(0, 0, gained, 0) : rect.adjusted(-gained, 0, 0, 0);
}

}
