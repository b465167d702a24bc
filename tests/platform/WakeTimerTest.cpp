// The event loop's wake-up timer: when it fires.
#include "core/VirtualClock.h"
#include "loop/WakeTimer.h"
#include <fw/Clock.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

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

}
