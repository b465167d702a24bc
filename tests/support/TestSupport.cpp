/*
 * Test helpers that start function-run threads, drive the scheduler alongside Qt's event loop,
 * close the program's windows, record framework reports and provide a small drawing window. The
 * round helpers alternate Scheduler::runRound with QCoreApplication::processEvents, so Qt events
 * posted by scheduled threads are handled between rounds. RecordingOnlooker installs itself as the
 * onlooker for as long as it exists. CanvasWindow creates one canvas named Canvas1, sized to the
 * window, and canvas() finds it again by that name.
 */
#include "support/TestSupport.h"
#include "gui/application/ActingUser.h"

#include "loop/Scheduler.h"
#include <fw/Picture.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

using namespace fw;

namespace testing_support {

Ref<FunctionThread> StartThread(std::function<void()> body)
{
    Ref<FunctionThread> thread(new FunctionThread(std::move(body)));
    // The thread is started before it is returned, so its body may already be running, or
    // finished, by the time the caller holds it.
    thread->Run();
    return thread;
}

void ProcessEvents()
{
    QCoreApplication::processEvents();
    // processEvents does not deliver DeferredDelete events, so this second call is what destroys
    // objects queued with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CloseProgramWindows()
{
    // At most four passes, ending early once no window is open; each pass tries all three names,
    // so a window opened by closing another is closed on a later pass.
    for (int pass = 0; pass < 4 && !OpenWindows().empty(); ++pass) {
        for (const char* name : { "Dialog1.Dialog1", "AboutWindow.AboutWindow", "Window1.Window1" }) {
            if (Ref<Window> window = GetImplicitWindow(name))
                window->Close();
        }
    }
}

bool RunUntilEveryThreadEnded()
{
    return RunRoundsUntil([] {
        DismissMessageBox();
        // The check runs before each round, after any message box has been dismissed, so a thread
        // blocked on a box can go on and end.
        return Scheduler::instance().threads().count() == 0;
    });
}

bool RunRoundsUntil(const std::function<bool()>& condition, int maxRounds)
{
    for (int round = 0; round < maxRounds; ++round) {
        // The condition is checked before each round and once more after the last one, so it runs
        // up to maxRounds + 1 times; with maxRounds 0 it is checked once and no round runs.
        if (condition())
            return true;
        Scheduler::instance().runRound();
        QCoreApplication::processEvents();
    }
    return condition();
}

void RunRounds(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        Scheduler::instance().runRound();
        QCoreApplication::processEvents();
    }
}

RecordingOnlooker::RecordingOnlooker() { SetOnlooker(this); }
// The destructor always clears the onlooker, even if another one was set while this one lived.
RecordingOnlooker::~RecordingOnlooker() { SetOnlooker(nullptr); }
void RecordingOnlooker::windowOpened(Window& window) { lines.push_back("opened: " + window.classInfo().name()); }
void RecordingOnlooker::windowClosed(Window& window) { lines.push_back("closed: " + window.classInfo().name()); }
void RecordingOnlooker::messageShown(const std::string& text) { lines.push_back("message: " + text); }
void RecordingOnlooker::soundPlayed(const std::string& name) { lines.push_back("sound: " + name); }
void RecordingOnlooker::exceptionReported(const std::string& className, const std::string& message)
{
    lines.push_back("exception: " + className + ": " + message);
}

const ClassInfo& CanvasWindow::StaticClass()
{
    // Built once on first use, with Window as its parent class and a factory that creates
    // CanvasWindow objects.
    static const ClassInfo info("CanvasWindow", &Window::StaticClass(), FactoryOf<CanvasWindow>());
    return info;
}

void CanvasWindow::Layout()
{
    setWidth(kWidth);
    setHeight(kHeight);
    // Fixed, as the program's windows are; the content then sets the window's size on screen.
    setResizeable(false);
    setTitle("Canvas");
}

void CanvasWindow::CreateControls()
{
    Ref<Control> control = New(Canvas::StaticClass());
    // Constructor runs before the control is added under the name Canvas1, the name canvas() later
    // looks up.
    RuntimeCheckCast<RectControl>(control)->Constructor();
    AddControl("Canvas1", control);
    auto canvas = RuntimeCheckCast<Canvas>(control);
    // The canvas takes the window's own size, 40 by 30, so it fills the window.
    canvas->setWidth(kWidth);
    canvas->setHeight(kHeight);
}

Ref<Canvas> CanvasWindow::canvas() const
{
    return RuntimeCheckCast<Canvas>(controlByName("Canvas1"));
}

Ref<Picture> PictureOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Going through PNG bytes makes the picture come out of the same decoder as a picture read
    // from a file.
    return Picture::decode(bytes.toStdString());
}

std::string ExceptionMessage(const std::exception_ptr& exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        // Anything thrown that does not derive from std::exception gets this fixed text.
        return "something that is no std::exception";
    }
}

Ref<CanvasWindow> OpenCanvasWindow()
{
    // An open CanvasWindow is reused, so repeated calls do not stack up windows; only when none is
    // found is the class registered and a new window built.
    if (auto existing = RuntimeCheckCast<CanvasWindow>(GetImplicitWindow("CanvasWindow")))
        return existing;
    return OpenWindowOf<CanvasWindow>();
}

}
