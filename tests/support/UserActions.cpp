/*
 * Simulates a user acting on the program's windows through real Qt input, sending mouse clicks,
 * key presses and menu choices to the widgets behind framework windows. Windows are found by their
 * short class name. Keys go to any open message box first. The remaining helpers act on framework
 * controls directly, and WhyUnreachable reports whether a control could be reached at all.
 */
#include "support/UserActions.h"
#include "gui/application/ActingUser.h"

#include "gui/controls/RectControlPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowWidget.h"
#include <fw/Control.h>
#include <fw/PopupMenu.h>
#include <fw/Runtime.h>
#include <fw/Slider.h>
#include <fw/TextField.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace user_actions {

std::string ShortName(const fw::Window& window)
{
    const std::string& name = window.classInfo().name();
    // Keeps the part before the first dot, so "Window1.Window1" gives "Window1"; a name with no
    // dot is returned whole, since find gives npos.
    return name.substr(0, name.find('.'));
}

fw::Ref<fw::Window> OpenWindowNamed(const std::string& name)
{
    // The first open window whose short name matches is returned; an empty Ref means none matched.
    for (const fw::Ref<fw::Window>& window : fw::OpenWindows()) {
        if (ShortName(*window) == name)
            return window;
    }
    return {};
}

void PressAt(const fw::Window& window, QPoint point)
{
    QWidget* content = fw::WidgetOf(window)->content();
    // The point is in content coordinates; the child under it receives the click in its own
    // coordinates, and the content itself receives it where no child covers the point.
    QWidget* target = content->childAt(point);
    if (!target)
        target = content;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(content, point));
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(content, point));
}

void TypeKey(const fw::Window& window, QKeyCombination key)
{
    // An open message box takes the key ahead of the window.
    QWidget* receiver = fw::ShowingMessageBox();
    if (!receiver)
        receiver = fw::WidgetOf(window);
    QWidget* target = QApplication::focusWidget();
    // The focused widget is used only when it lies in the receiving window; otherwise the key goes
    // to that window itself.
    if (!target || target->window() != receiver)
        target = receiver;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

bool ChooseMenuItemAsUser(const fw::Window& owner, const std::string& itemName)
{
    // The item's menu opens, which raises EnableMenuItems, and Return chooses the item, so that
    // its handler runs behind the same boundary as a real choice.
    auto* action = fw::WidgetOf(owner)->findChild<QAction*>(QString::fromStdString(itemName));
    // The item is found by object name; false is returned when there is no such action or its
    // parent is not a QMenu.
    auto* menu = action ? qobject_cast<QMenu*>(action->parent()) : nullptr;
    if (!menu)
        return false;
    menu->popup(fw::WidgetOf(owner)->mapToGlobal(QPoint(0, 0)));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

bool ClickOkOnMessageBox()
{
    QMessageBox* box = fw::ShowingMessageBox();
    // False means no message box was showing, so nothing was clicked.
    if (!box)
        return false;
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    return true;
}

std::optional<std::string> WhyUnreachable(const fw::RectControl& control)
{
    // Visibility is checked first, so a control that is both hidden and disabled reports "hidden";
    // nullopt means it can be reached.
    if (!control.visible())
        return "hidden";
    if (!control.enabled())
        return "disabled";
    return std::nullopt;
}

void TypeInto(fw::TextField& field, const std::string& text)
{
    field.type(text);
}

bool ChooseRow(fw::PopupMenu& menu, const std::string& row)
{
    return menu.choose(row);
}

void SlideTo(fw::Slider& slider, std::int32_t value)
{
    // The value is clamped into the slider's range, so for a range of 0 to 100 a request of 150
    // slides to 100; std::clamp needs minimum not above maximum.
    slider.slideTo(std::clamp(value, slider.minimum(), slider.maximum()));
}

}
