/*
 * Tests when the presenter shows a frame: only after a drawing change, and only once the frame
 * interval has passed since the last present. The Frames fixture runs on the virtual clock from 0,
 * waits for the window's exposure, and presents that first frame. It then advances one interval,
 * so each test starts with nothing pending and a frame already allowed. The FrameTimes cases drive
 * FrameTiming directly, passing end times and measured costs, and check the expected cost, the
 * interval, the delay until the next frame, and when the presenter's timer leaves a frame to the
 * event loop's rounds.
 */
#include "core/VirtualClock.h"
#include "gui/controls/RectControlPrivate.h"
#include "gui/painting/CanvasWidget.h"
#include "gui/painting/Presenter.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowWidget.h"
#include "loop/FrameTiming.h"
#include "loop/Scheduler.h"
#include "support/TestSupport.h"
#include <fw/Clock.h>
#include <fw/Graphics.h>
#include <fw/Runtime.h>

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace fw;
using namespace testing_support;

namespace {

// Frames on the framework's clock, the virtual one here, at moments that the tests choose.
class Frames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starting at 0 makes every advance below an exact number of microseconds.
        VirtualClock::enable(0);
        window = OpenCanvasWindow();
        canvas = window->canvas();
        // The first showing repaints once the window is exposed: that frame must lie behind us.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*window)));
        ProcessEvents();
        Presenter::instance().presentNow();
        // After this advance a change made by a test is due at once, which the first check after
        // drawLine relies on.
        VirtualClock::advance(Presenter::instance().frameTiming().interval());
    }
    void TearDown() override { window->Close(); }
    void drawLine() { canvas->Graphics()->DrawLine(2, 3, 5, 3); }
    // A frame is due only when both hold: there is a change to present, and the timing allows a
    // frame at the framework clock's current time.
    static bool frameDue()
    {
        Presenter& presenter = Presenter::instance();
        return presenter.hasChanges() && presenter.frameTiming().isDueAt(ClockMicroseconds());
    }

    Ref<CanvasWindow> window;
    Ref<Canvas> canvas;
};

TEST_F(Frames, AFrameComesOnlyAfterAChangeAndAFrameTimeAfterTheLast)
{
    Presenter& presenter = Presenter::instance();
    EXPECT_FALSE(frameDue()) << "nothing changed";
    drawLine();
    EXPECT_TRUE(frameDue());
    presenter.presentNow();
    EXPECT_FALSE(frameDue()) << "presented";
    drawLine();
    EXPECT_FALSE(frameDue()) << "the last frame was just now";
    // With the interval one microsecond short, the frame is not due yet; the single microsecond
    // that follows makes it due.
    VirtualClock::advance(presenter.frameTiming().interval() - 1);
    EXPECT_FALSE(frameDue()) << "a frame time has not passed";
    VirtualClock::advance(1);
    EXPECT_TRUE(frameDue());
}

TEST_F(Frames, TheEventLoopsVisitsPresentADueFrameWhileAWaitIsFarFromItsEnd)
{
    // The thread's wake below is measured on the real clock, so the virtual clock is turned off
    // for this case.
    VirtualClock::disable();
    auto thread = StartThread([&] {
        drawLine();
        // The wake lies 50 ms ahead, far from its end, and the thread then yields forever. One
        // slice on the main side must present the line, which leaves no frame due.
        RuntimeExpectWake(Microseconds() + 50000);
        while (true)
            RuntimeBackgroundTask();
    });
    Scheduler::instance().runSlice();
    EXPECT_FALSE(frameDue());
    // The thread's loop never ends, so it has to be killed.
    thread->Kill();
}

// A frame's cost, as the presenter measures it, sets how far apart the frames come.
TEST(FrameTimes, OneSlowFrameCountsForAFewUsualOnesAndSpacesTheFramesByTheirCost)
{
    struct Case {
        const char* name;
        std::vector<std::optional<double>> took;
        double cost;
    };
    // A usual frame costs a twentieth of the frame time: 800 µs.
    const Case cases[] = {
        { "no frame yet", {}, 0 },
        { "a quick frame", { 400 }, 100 },
        { "one slow frame, at most four usual ones", { 100000 }, 800 },
        { "a frame painted later, unmeasured", { std::nullopt }, 0 },
        { "a display that stays slow", { 100000, 100000, 100000 }, 2450 },
    };
    for (const Case& c : cases) {
        FrameTiming timing;
        double end = 0;
        for (const std::optional<double>& took : c.took)
            timing.framePresented(end += 1000, took);
        EXPECT_DOUBLE_EQ(timing.expectedCost(), c.cost) << c.name;
        // Frames are spaced by kFrameMicroseconds, unless the expected cost divided by kMostShare
        // is larger.
        EXPECT_DOUBLE_EQ(timing.interval(), std::max(FrameTiming::kFrameMicroseconds, c.cost / FrameTiming::kMostShare)) << c.name;
    }
}

TEST(FrameTimes, TheNextFrameIsDueAnIntervalAfterTheLast)
{
    FrameTiming timing;
    // Before any frame has been presented, there is nothing to wait for.
    EXPECT_TRUE(timing.isDueAt(0)) << "the first frame may come at once";
    timing.framePresented(1000, 100);
    const double interval = timing.interval();
    struct Case {
        double now;
        bool due;
        double delay;
    };
    // The delay is the interval minus the time since 1000, and 0 once the frame is due. For
    // example, one microsecond short of the interval leaves a delay of 1.
    const Case cases[] = {
        { 1000, false, interval },
        { 1000 + interval - 1, false, 1 },
        { 1000 + interval, true, 0 },
        { 1000 + 3 * interval, true, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timing.isDueAt(c.now), c.due) << "at " << c.now;
        EXPECT_DOUBLE_EQ(timing.delayUntilDue(c.now), c.delay) << "at " << c.now;
    }
}

TEST(FrameTimes, ThePresentersTimerLeavesTheFrameToTheRoundsUntilTheyLetAWholeFrameGoBy)
{
    struct Case {
        const char* name;
        bool roundsPresent;
        bool virtualClock;
        double sinceLast;
        bool leaves;
    };
    const double interval = FrameTiming::kFrameMicroseconds;
    const Case cases[] = {
        { "no rounds run", false, false, interval, false },
        { "the rounds run", true, false, interval, true },
        { "the rounds let a whole frame go by", true, false, 2 * interval, false },
        { "on the virtual clock", true, true, interval, false },
    };
    for (const Case& c : cases) {
        // The clock is switched for each case, because the last case needs the virtual clock and
        // the others need the real one.
        if (c.virtualClock)
            VirtualClock::enable(0);
        else
            VirtualClock::disable();
        FrameTiming timing;
        timing.framePresented(1000, std::nullopt);
        timing.setRoundsPresent(c.roundsPresent);
        // One interval after the last frame, the timer leaves the frame to the rounds only when
        // they run on the real clock. At two intervals the rounds have let a whole frame go by, so
        // the timer presents it.
        EXPECT_EQ(timing.leavesFrameToRounds(1000 + c.sinceLast), c.leaves) << c.name;
    }
}

}
