/*
 * Checks what Startup does to a new runtime. It registers one Quendal application object before
 * any window opens, then opens Window1 and then Dialog1. It routes the About menu item from the
 * main window's handler on to the application's handler, and it leaves the event loop running when
 * the main window closes. The fixture clears the registered application object before and after
 * each case, and closes the program's windows, so each case begins with none. The onlookers add
 * one line for each window that opens; OpeningOnlooker also samples App() at each opening.
 */
#include "shell/Startup.h"

#include "gui/application/ApplicationMenus.h"
#include "gui/application/ApplicationPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "main_window/Window1.h"
#include "shell/Quendal.h"
#include "support/TestSupport.h"
#include <fw/Application.h>
#include <fw/Runtime.h>
#include <fw/Window.h>

#include <gtest/gtest.h>

#include <QTimer>

#include <string>
#include <vector>

using namespace fw;
using namespace testing_support;

namespace {

// Notes, for every window that opens, which application object was registered at that moment.
class OpeningOnlooker : public RecordingOnlooker {
public:
    // App() is sampled as each window opens, so appAtOpen lines up index for index with the
    // "opened:" lines.
    void windowOpened(Window& window) override
    {
        RecordingOnlooker::windowOpened(window);
        appAtOpen.push_back(App().get());
    }
    std::vector<Quendal*> appAtOpen;
};

// An application object that counts the calls of its "AboutMenu" handler.
class CountingQuendal : public Quendal {
public:
    // Counts the call, then defers to the base handler, so the count adds no behaviour of its own.
    bool AboutMenu_Action() override
    {
        ++calls;
        return Quendal::AboutMenu_Action();
    }
    int calls { 0 };
};

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeRegisterAppObject(nullptr);
    }
    void TearDown() override
    {
        CloseProgramWindows();
        RuntimeRegisterAppObject(nullptr);
    }
};

TEST_F(StartUp, MakesOneApplicationObjectAndThenTheMainWindow)
{
    OpeningOnlooker onlooker;
    RunFrameworkInitialization(&Startup);

    Ref<Quendal> app = App();
    ASSERT_TRUE(app);
    EXPECT_EQ(&GetAppObject()->classInfo(), &Quendal::StaticClass());
    EXPECT_EQ(FindClass("Quendal"), &Quendal::StaticClass());
    EXPECT_TRUE(GetImplicitWindow("Window1.Window1"));
    EXPECT_EQ(onlooker.lines, (std::vector<std::string> { "opened: Window1.Window1", "opened: Dialog1.Dialog1" }));
    // The application object was there before the main window and stayed the same one.
    EXPECT_EQ(onlooker.appAtOpen, (std::vector<Quendal*> { app.get(), app.get() }));
}

TEST_F(StartUp, TheApplicationsAboutHandlerRunsAfterTheMainWindowsAndDoesNothing)
{
    // Registered by hand instead of through Startup, so that the counting subclass is the
    // application object the menu reaches.
    Ref<CountingQuendal> app(new CountingQuendal);
    RuntimeRegisterAppObject(app);
    ApplicationAddMenuHandlers();
    // Invoking the About item on the application alone calls its handler once and returns false.
    EXPECT_FALSE(app->d().invokeMenuHandler(kAboutMenuItem));
    EXPECT_EQ(app->calls, 1) << "registered under \"AboutMenu\"";

    MakeDefaultView();
    RecordingOnlooker onlooker;
    ChooseMenuItem(Window1::Instance().get(), kAboutMenuItem);
    EXPECT_EQ(onlooker.lines, (std::vector<std::string> { "opened: AboutWindow.AboutWindow" })) << "the main window shows About";
    EXPECT_EQ(app->calls, 2) << "the window's handler returned False, so the application's ran too";

    // The application's own handler changes nothing.
    onlooker.lines.clear();
    const std::size_t windows = OpenWindows().size();
    Quendal plain;
    EXPECT_FALSE(plain.AboutMenu_Action());
    EXPECT_TRUE(onlooker.lines.empty());
    EXPECT_EQ(OpenWindows().size(), windows);
}

// Runs the event loop until it quits, which ends this case's runtime for good.
TEST_F(StartUp, ClosingTheMainWindowLeavesTheProgramRunning)
{
    RunFrameworkInitialization(&Startup);
    ASSERT_TRUE(GetImplicitWindow("Dialog1.Dialog1"));

    bool quittingAfterClose = true;
    bool loopRanOn = false;
    // Three timers drive the loop. At 0 ms the first closes the main window and samples IsQuitting
    // at once. At 50 ms the second checks that the loop still runs and quits with 0. At 5000 ms
    // the third is a backstop whose code 99 would fail the QuitCode check.
    QTimer::singleShot(0, [&] {
        Window1::Instance()->Close();
        quittingAfterClose = IsQuitting();
    });
    QTimer::singleShot(50, [&] {
        loopRanOn = !IsQuitting();
        Quit(0);
    });
    QTimer::singleShot(5000, [] { Quit(99); });
    RuntimeRun();

    EXPECT_FALSE(quittingAfterClose);
    EXPECT_TRUE(loopRanOn) << "the event loop went on without the main window";
    EXPECT_EQ(QuitCode(), 0);
    EXPECT_FALSE(GetImplicitWindow("Window1.Window1"));
    EXPECT_TRUE(GetImplicitWindow("Dialog1.Dialog1"));
}

}
