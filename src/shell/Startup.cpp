/*
 * Sets the program's start and end in order. initialize registers the framework's classes, then
 * the program's. Main runs Startup through the framework and then the event loop. finalize lets go
 * of the explosion sound before the framework's lists. Startup makes the application object before
 * it adds its menu handler and opens the main window.
 */
#include "shell/Startup.h"

#include "about/AboutWindow.h"
#include "diagram/Dialog1.h"
#include "main_window/Window1.h"
#include "shell/Quendal.h"
#include "shell/Resources.h"
#include "simulation/BackGroundDrawing.h"
#include <fw/Runtime.h>

using namespace fw;

void initialize()
{
    RuntimeRegisterFrameworkClasses();
    RegisterClass(Window1::StaticClass());
    RegisterClass(BackGroundDrawing::StaticClass());
    RegisterClass(AboutWindow::StaticClass());
    RegisterClass(Dialog1::StaticClass());
    RegisterClass(Quendal::StaticClass());
}

void Main()
{
    try {
        RunFrameworkInitialization(&Startup);
        RuntimeRun();
    } catch (...) {
        // Whatever it is, the user is told and the process shuts down as after a quit.
        UnhandledException(std::current_exception());
    }
}

void Startup()
{
    RuntimeInitExternalClasses();
    InitPluginEntrypoints();
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
    MakeDefaultView();
}

void InitFileTypes()
{
    // The program opens no documents: it declares no file types.
}

void NewAppInstance()
{
    // The object made from Quendal's class is cast to Application before it is registered.
    RuntimeRegisterAppObject(RuntimeCheckCast<Application>(RuntimeNewObject(Quendal::StaticClass())));
}

void ApplicationAddMenuHandlers()
{
    Ref<Quendal> receiver = NotNil(App(), "the application object");
    Ref<Quendal> handler = NotNil(App(), "the application object");
    // Both Refs hold the same application object; the handler captures a raw pointer to it, not a
    // Ref.
    Quendal* target = handler.get();
    receiver->AddMenuHandler("AboutMenu", [target] { return target->AboutMenu_Action(); });
}

void MakeDefaultView()
{
    Window1::Instance();
}

void finalize()
{
    // The sound goes first, while the audio outputs that the framework's release lets go of still
    // stand.
    ReleaseExplosionSound();
    ReleaseFrameworkStatics();
}
