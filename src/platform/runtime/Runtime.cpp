/*
 * Carries the program through its life. RuntimeInit builds the shared runtime state once.
 * RunFrameworkInitialization runs the startup routine and then opens the application object.
 * RuntimeRun runs the event loop, rethrows what it kept and closes the application object.
 * RuntimeExit reads the exit code before it tears the state down. Quitting, the quit code and the
 * cancel press all go through the event loop's or the runtime state's single instances, and
 * RuntimeState::instance aborts outside RuntimeInit and RuntimeExit. Unhandled exceptions are
 * printed, reported to the onlooker and shown once the loop has begun quitting with code 1.
 */
#include <fw/Runtime.h>

#include "core/Onlooker.h"
#include "gui/painting/FrameTransport.h"
#include "gui/painting/PaintRuns.h"
#include "gui/windows/WindowSystem.h"
#include "loop/EventLoop.h"
#include "loop/Scheduler.h"
#include "runtime/RuntimeState.h"
#include <fw/Canvas.h>
#include <fw/CheckBox.h>
#include <fw/FolderItem.h>
#include <fw/Graphics.h>
#include <fw/Line.h>
#include <fw/MessageBox.h>
#include <fw/Picture.h>
#include <fw/PopupMenu.h>
#include <fw/PushButton.h>
#include <fw/Slider.h>
#include <fw/Sound.h>
#include <fw/StaticText.h>
#include <fw/TextField.h>
#include <fw/Thread.h>
#include <fw/Window.h>

#include <QCoreApplication>

#include <cstdio>

namespace fw {

void RuntimeInit()
{
    // A second call finds the state and returns, so the frame transport is chosen only once.
    if (RuntimeState::find())
        return;
    // The transport is chosen before the state is made, and with the state Qt's application.
    ChooseFrameTransport();
    RuntimeState::create();
}

void RuntimeRegisterFrameworkClasses()
{
    // The program's own classes are registered after these, in its own initialization.
    for (const ClassInfo* info : { &Object::StaticClass(), &Application::StaticClass(), &MenuItem::StaticClass(), &Window::StaticClass(), &Control::StaticClass(),
             &RectControl::StaticClass(), &TextControl::StaticClass(), &Canvas::StaticClass(), &PushButton::StaticClass(), &StaticText::StaticClass(),
             &CheckBox::StaticClass(), &TextField::StaticClass(), &Slider::StaticClass(), &PopupMenu::StaticClass(),
             &Line::StaticClass(), &Graphics::StaticClass(), &Picture::StaticClass(), &Sound::StaticClass(),
             &FolderItem::StaticClass(), &Thread::StaticClass() })
        RegisterClass(*info);
}

void RunFrameworkInitialization(void (*startup)())
{
    // Startup runs first, since it registers the application object; with none registered, no open
    // event is sent.
    startup();
    if (Ref<Application> application = GetAppObject())
        application->Event_Open();
}

void RuntimeInitExternalClasses()
{
    // Every class of the framework is built in; nothing comes from outside.
}

void InitPluginEntrypoints()
{
    // The program loads no plug-ins: the table of entry points stays empty.
}

void RuntimeRegisterAppObject(const Ref<Application>& application)
{
    // The window system holds the application object and GetAppObject reads it back from there; a
    // null one is stored too but leaves Qt's application name as it was.
    WindowSystem::instance().setApplicationObject(application);
    if (application)
        QCoreApplication::setApplicationName(QString::fromStdString(application->classInfo().name()));
}

Ref<Application> GetAppObject()
{
    return WindowSystem::instance().applicationObject();
}

void RuntimeRun()
{
    EventLoop& loop = EventLoop::instance();
    loop.run();
    // An exception that the loop kept from a handler is rethrown once the loop has stopped, so
    // Event_Close is skipped and the caller must catch it.
    if (std::exception_ptr exception = loop.takeException())
        std::rethrow_exception(exception);
    if (Ref<Application> application = GetAppObject())
        application->Event_Close();
}

void Quit(std::int32_t exitCode)
{
    EventLoop::instance().quit(exitCode);
}

bool IsQuitting()
{
    return EventLoop::instance().isQuitting();
}

std::int32_t QuitCode()
{
    return EventLoop::instance().exitCode();
}

void UnhandledException(const std::exception& exception)
{
    // Only a RuntimeException carries its own class name; any other exception is reported under
    // the name RuntimeException.
    auto* runtime = dynamic_cast<const RuntimeException*>(&exception);
    std::string className = runtime ? runtime->className() : "RuntimeException";
    std::fprintf(stderr, "quendal: unhandled %s: %s\n", className.c_str(), exception.what());
    CurrentOnlooker()->exceptionReported(className, exception.what());
    // Quitting with code 1 begins before the message is shown, so the exit code is already set
    // while the box is open.
    EventLoop::instance().beginQuitting(1);
    MsgBox("The program must close after an error it could not handle.\n\n" + className + ": " + exception.what());
}

void UnhandledException(std::exception_ptr exception)
{
    // Rethrowing is how the stored exception's type is found: a std::exception passes through with
    // its message, and anything else becomes a RuntimeException with a fixed text.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        UnhandledException(error);
    } catch (...) {
        UnhandledException(RuntimeException("an exception of a type that the program does not know"));
    }
}

void ReleaseFrameworkStatics()
{
    // The state itself stays, so RuntimeExit can still read the exit code from its event loop
    // afterwards.
    RuntimeState::instance().releaseLists();
}

std::int32_t RuntimeExit()
{
    // Read before destroy, which takes the event loop away with the rest of the state.
    std::int32_t exitCode = EventLoop::instance().exitCode();
    RuntimeState::destroy();
    return exitCode;
}

void RuntimeBackgroundTask()
{
    Scheduler& scheduler = Scheduler::instance();
    // A call from inside a scheduler thread yields through the scheduler; one from the main thread
    // yields through the paint runs.
    if (scheduler.inThread())
        scheduler.yield();
    else
        PaintRuns::instance().mainThreadYield();
}

void RuntimeExpectWake(double microseconds)
{
    Scheduler& scheduler = Scheduler::instance();
    // As for the background task: the expected wake goes to the scheduler's threads or to the
    // paint runs, by where the call comes from.
    if (scheduler.inThread())
        scheduler.threads().expectWake(microseconds);
    else
        PaintRuns::instance().expectMainThreadWake(microseconds);
}

bool UserCancelled()
{
    // Taking the press clears it, so each press answers true once; a press made while no thread
    // ran was never kept.
    return RuntimeState::instance().events().takeCancelPress();
}

}
