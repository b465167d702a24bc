/*
 * Shows a modal plain-text message box and waits until it is dismissed. On a scheduler thread, the
 * caller blocks until the box's finished handler unblocks it. On the main thread, a nested event
 * loop runs until that handler quits it. MessageBoxes lists the undismissed boxes, newest last.
 * Each box is kept above the window that had the keyboard, and that window gets the keyboard back
 * on dismissal.
 */
#include <fw/MessageBox.h>

#include "core/Onlooker.h"
#include "gui/windows/MessageBoxes.h"
#include "gui/windows/Stacking.h"
#include "loop/Scheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <vector>

namespace fw {

namespace {

void ForgetBox(const QMessageBox& box)
{
    if (MessageBoxes* boxes = MessageBoxes::find())
        boxes->forget(box);
}

struct BoxOnScreen {
    std::unique_ptr<QMessageBox> box;
    ~BoxOnScreen()
    {
        // A box that is left on an exception is also removed from the list.
        if (box)
            ForgetBox(*box);
    }
};

}

void MsgBox(const std::string& text)
{
    BoxOnScreen screen;
    screen.box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromStdString(text), QMessageBox::Ok);
    QMessageBox& box = *screen.box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    bool dismissed = false;

    Scheduler& scheduler = Scheduler::instance();
    // With no current thread, the wait below runs a nested event loop instead of blocking.
    Thread* waiting = scheduler.current();
    QEventLoop mainLoop;
    Stacking& stacking = Stacking::instance();
    // The window the user works in, which has the keyboard back once the box is dismissed.
    QPointer<QWidget> keyboardWindow = stacking.messageBoxAnchor();
    // The lambda captures the box, the flag and the loop by reference; all of them live until
    // MsgBox returns.
    QObject::connect(&box, &QMessageBox::finished, [&, keyboardWindow] {
        // A dismissed box is gone for the user at once, whenever its thread runs on.
        ForgetBox(box);
        dismissed = true;
        if (waiting)
            scheduler.unblock(*waiting);
        else
            mainLoop.quit();
        if (Stacking* found = Stacking::find())
            found->messageBoxDismissed(keyboardWindow);
    });

    MessageBoxes::instance().add(box);
    KeepAbove(box, keyboardWindow);
    // Ends any pending keyboard claim, so the box keeps the keyboard it takes.
    stacking.keyboardGiven();
    box.show();
    CurrentOnlooker()->messageShown(text);
    if (waiting) {
        // The flag is checked after each wake, so only dismissal ends the wait.
        while (!dismissed)
            scheduler.blockCurrent();
    } else if (!dismissed) {
        mainLoop.exec();
    }
}

void MessageBoxes::add(QMessageBox& box)
{
    m_showing.emplace_back(&box);
}

void MessageBoxes::forget(const QMessageBox& box)
{
    // Entries whose box was already deleted are dropped at the same time.
    std::erase_if(m_showing, [&](const QPointer<QMessageBox>& entry) { return entry.isNull() || entry.data() == &box; });
}

QMessageBox* MessageBoxes::newest()
{
    // Deleted boxes are pruned first, so the back entry is a live box.
    std::erase_if(m_showing, [](const QPointer<QMessageBox>& entry) { return entry.isNull(); });
    return m_showing.empty() ? nullptr : m_showing.back().data();
}

}
