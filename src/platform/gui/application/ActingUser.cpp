/*
 * Acts as a user on controls and message boxes. Clicks go to the control's Qt button through
 * ClickIfReachable, so a disabled or hidden button ignores them. Every message-box call asks
 * MessageBoxes for its newest box, so only that box is read or dismissed.
 */
#include "gui/application/ActingUser.h"

#include "gui/controls/RectControlPrivate.h"
#include "gui/painting/CanvasWidget.h"
#include "gui/windows/MessageBoxes.h"
#include <fw/Canvas.h>
#include <fw/CheckBox.h>
#include <fw/PushButton.h>

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QString>

namespace fw {

void PushAsUser(PushButton& button)
{
    ClickIfReachable(button.d().widgetAs<QAbstractButton>());
}

void ClickAsUser(CheckBox& box)
{
    ClickIfReachable(box.d().widgetAs<QAbstractButton>());
}

bool SaveCanvasPicture(const Canvas& canvas, const std::string& path)
{
    auto* widget = canvas.d().widgetAs<CanvasWidget>();
    // A control with no CanvasWidget gives false before any file is written.
    return widget && widget->picture().save(QString::fromStdString(path), "PNG");
}

bool IsMessageBoxShowing()
{
    return ShowingMessageBox() != nullptr;
}

QMessageBox* ShowingMessageBox()
{
    return MessageBoxes::instance().newest();
}

std::string ShowingMessageText()
{
    QMessageBox* box = ShowingMessageBox();
    return box ? box->text().toStdString() : std::string();
}

bool DismissMessageBox()
{
    QMessageBox* box = ShowingMessageBox();
    if (!box)
        return false;
    // Ends the box with the Ok result, as its OK button would.
    box->done(QMessageBox::Ok);
    return true;
}

}
