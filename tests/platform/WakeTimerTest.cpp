// The event loop's wake-up timer: when it fires.
#include "core/VirtualClock.h"
#include "loop/WakeTimer.h"
#include <fw/Clock.h>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

using namespace fw;

namespace {

TEST(WakeTimers, ItFiresFromTheEventLoopOnceItsMomentHasComeAndNotBefore)
{
    VirtualClock::disable();
    int fired = 0;
    double firedAt = 0;
    WakeTimer timer([&] {
        ++fired;
        firedAt = Microseconds();
    });
    const double moment = Microseconds() + 3000;
    ASSERT_TRUE(timer.armAt(moment));
    EXPECT_TRUE(timer.isArmed());
    while (timer.isArmed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAt, moment);

    // A moment that has passed fires at the loop's next look; a disarmed timer not at all.
    ASSERT_TRUE(timer.armAt(Microseconds() - 10));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(fired, 2);
    ASSERT_TRUE(timer.armAt(Microseconds() + 1000));
    timer.disarm();
    EXPECT_FALSE(timer.isArmed());
    const double until = Microseconds() + 3000;
    while (Microseconds() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(fired, 2);
}

TEST(WakeTimers, ArmedAgainFromItsFiringItWaitsForTheNewMomentAndOnceDoneLeavesTheLoopIdle)
{
    VirtualClock::disable();
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    for (int look = 0; look < 100 && loop->processEvents(QEventLoop::AllEvents); ++look) {
    }
    ASSERT_FALSE(loop->processEvents(QEventLoop::AllEvents)) << "something else keeps the loop busy";

    std::vector<double> firings;
    double again = 0;
    WakeTimer* self = nullptr;
    WakeTimer timer([&] {
        firings.push_back(Microseconds());
        if (firings.size() == 1) {
            again = Microseconds() + 3000;
            self->armAt(again);
        }
    });
    self = &timer;
    ASSERT_TRUE(timer.armAt(Microseconds() + 1000));
    // Bounds the program's answer only: the second firing is due within 4 ms.
    const double giveUp = Microseconds() + 5e6;
    while (firings.size() < 2 && Microseconds() < giveUp)
        loop->processEvents(QEventLoop::AllEvents);
    ASSERT_EQ(firings.size(), 2U);
    EXPECT_GE(firings[1], again);

    // An expiry left unread would wake the loop again.
    EXPECT_FALSE(loop->processEvents(QEventLoop::AllEvents));
    EXPECT_EQ(firings.size(), 2U);
}

// A Paint handler that yields runs passes of the loop from inside a firing.
TEST(WakeTimers, ALoopRunFromItsFiringHandlesWhatWaitsAndSeesItsNextFiring)
{
    VirtualClock::disable();
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    for (int look = 0; look < 100 && loop->processEvents(QEventLoop::AllEvents); ++look) {
    }
    int fired = 0;
    bool postedHandled = false;
    bool handledInTheFirstPass = false;
    WakeTimer* self = nullptr;
    WakeTimer timer([&] {
        if (++fired > 1)
            return;
        QMetaObject::invokeMethod(
            qApp, [&] { postedHandled = true; }, Qt::QueuedConnection);
        loop->processEvents(QEventLoop::AllEvents);
        handledInTheFirstPass = postedHandled;
        self->armAt(Microseconds() + 1000);
        // Bounds the program's answer only: the next firing is due within 1 ms.
        const double giveUp = Microseconds() + 5e6;
        while (fired < 2 && Microseconds() < giveUp)
            loop->processEvents(QEventLoop::AllEvents);
    });
    self = &timer;
    ASSERT_TRUE(timer.armAt(Microseconds() - 10));
    const double giveUp = Microseconds() + 5e6;
    while (fired < 1 && Microseconds() < giveUp)
        loop->processEvents(QEventLoop::AllEvents);
    EXPECT_TRUE(handledInTheFirstPass) << "the pass was spent on the timer's own expiry";
    EXPECT_EQ(fired, 2) << "the loop inside the firing never saw the next one";
}

}
