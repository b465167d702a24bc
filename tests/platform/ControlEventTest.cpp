/*
 * Checks that an exception thrown from a control's event handler does not reach the code that
 * drove the control, and is instead held by the event loop until a test takes it. SetUp opens a
 * fixed-size window and lets its opening events run. Each case then adds one control whose handler
 * for the named event throws a RuntimeException naming that event, drives the control as a user
 * would, reads the held exception through keptException, and checks that the user's change still
 * took effect. The last case drives a slider from a thread and expects the exception at that
 * thread's next yield instead.
 */
#include "gui/application/ActingUser.h"
#include "loop/EventLoop.h"
#include "support/TestSupport.h"
#include <fw/CheckBox.h>
#include <fw/Exceptions.h>
#include <fw/PopupMenu.h>
#include <fw/PushButton.h>
#include <fw/Runtime.h>
#include <fw/Slider.h>
#include <fw/TextField.h>
#include <fw/Window.h>

#include <gtest/gtest.h>

using namespace fw;
using namespace testing_support;

// An exception that leaves a control's event handler never crosses Qt's frames: on the main
// thread it is kept for the process entry, inside a thread it comes again at the thread's next
// yield.

namespace {

// A window class with its own class info so tests can open it by type; Layout gives it a fixed 300
// by 200 size.
class EventWindow : public Window {
public:
    static const ClassInfo& StaticClass()
    {
        // The function-local static is built once, on the first call, naming Window's class info
        // as its parent.
        static const ClassInfo info("EventWindow.EventWindow", &Window::StaticClass(), FactoryOf<EventWindow>());
        return info;
    }
    const ClassInfo& classInfo() const override { return StaticClass(); }

    void Layout() override
    {
        setWidth(300);
        setHeight(200);
        setResizeable(false);
    }
};

class ControlEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = OpenWindowOf<EventWindow>();
        // Lets the window's opening events run before any test drives a control.
        ProcessEvents();
    }
    void TearDown() override { window->Close(); }

    // A control of the class whose handler of the event throws.
    template<typename C>
    Ref<C> throwingControl(const std::string& eventName)
    {
        // The control is named after the event, and the next line fetches it back by that name and
        // casts it to C.
        window->NewControl(C::StaticClass(), eventName);
        Ref<C> control = RuntimeCheckCast<C>(window->controlByName(eventName));
        control->setLeft(10);
        control->setTop(10);
        control->setWidth(120);
        control->setHeight(30);
        // The lambda captures eventName by copy, so the message stays valid after the caller's
        // string is gone; "raised by " plus the event name is exactly what each test compares.
        control->installEventHandler(eventName, [eventName](Control&) { throw RuntimeException("raised by " + eventName); });
        return control;
    }

    // The message of the exception kept for the process entry, or "" when none was kept.
    static std::string keptException()
    {
        std::exception_ptr kept = EventLoop::instance().takeException();
        // An empty exception_ptr gives "", which lets the thread case expect "" when nothing was
        // held on the main side.
        return kept ? ExceptionMessage(kept) : "";
    }

    Ref<EventWindow> window;
};

TEST_F(ControlEvents, AButtonsActionIsKeptForTheProcessEntry)
{
    Ref<PushButton> button = throwingControl<PushButton>("Action");
    EXPECT_NO_THROW(PushAsUser(*button));
    EXPECT_EQ(keptException(), "raised by Action");
}

TEST_F(ControlEvents, ACheckBoxsActionIsKeptForTheProcessEntry)
{
    Ref<CheckBox> box = throwingControl<CheckBox>("Action");
    EXPECT_NO_THROW(ClickAsUser(*box));
    EXPECT_EQ(keptException(), "raised by Action");
    // The handler's exception does not undo the click: the box is still checked.
    EXPECT_TRUE(box->Value()) << "the click took effect";
}

TEST_F(ControlEvents, ATextFieldsTextChangeIsKeptForTheProcessEntry)
{
    Ref<TextField> field = throwingControl<TextField>("TextChange");
    EXPECT_NO_THROW(field->type("7"));
    EXPECT_EQ(keptException(), "raised by TextChange");
    EXPECT_EQ(field->Text(), "7");
}

TEST_F(ControlEvents, ASlidersValueChangedIsKeptForTheProcessEntry)
{
    Ref<Slider> slider = throwingControl<Slider>("ValueChanged");
    EXPECT_NO_THROW(slider->slideTo(30));
    EXPECT_EQ(keptException(), "raised by ValueChanged");
    EXPECT_EQ(slider->Value(), 30);
}

TEST_F(ControlEvents, APopupMenusChangeIsKeptForTheProcessEntry)
{
    Ref<PopupMenu> popup = throwingControl<PopupMenu>("Change");
    // Items are separated by \r, so "Beta" has index 1, which the ListIndex check below expects.
    popup->setInitialValue("Alpha\rBeta");
    EXPECT_NO_THROW(popup->choose("Beta"));
    EXPECT_EQ(keptException(), "raised by Change");
    EXPECT_EQ(popup->ListIndex(), 1);
}

TEST_F(ControlEvents, AnEventRaisedInAThreadComesAgainAtItsNextYield)
{
    Ref<Slider> slider = throwingControl<Slider>("ValueChanged");
    std::vector<std::string> seen;
    StartThread([&] {
        // The thread sets the value itself, so the throwing handler runs on that thread, and the
        // exception appears at its RuntimeBackgroundTask call.
        slider->setValue(40);
        seen.push_back("value set");
        try {
            RuntimeBackgroundTask();
        } catch (const RuntimeException& exception) {
            seen.push_back(std::string("at the yield: ") + exception.what());
        }
    });
    // Runs the main side until both entries are recorded; ASSERT stops the test if that never
    // happens, before seen is compared.
    ASSERT_TRUE(RunRoundsUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string> { "value set", "at the yield: raised by ValueChanged" }));
    EXPECT_EQ(keptException(), "") << "the thread's exception stays in the thread";
}

}
