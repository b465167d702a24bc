/*
 * Tests how BackGroundDrawing paces the simulation thread on the virtual clock. Each case starts
 * the clock at a chosen microsecond, runs one Wait or Delay on a scheduler thread, and then looks
 * at the clock and at how many scheduler rounds the wait took. The cases cover Wait's millisecond,
 * Delay's eight ticks, Delay across the wrap of the 32-bit tick counter, and a clock that is
 * already past the deadline; a last case checks a new thread's starting state.
 */
#include "core/VirtualClock.h"
#include "loop/Scheduler.h"
#include "simulation/BackGroundDrawing.h"
#include "support/TestSupport.h"
#include <fw/Clock.h>

#include <gtest/gtest.h>

using namespace fw;
using namespace testing_support;

namespace {

// Runs one wait of a new simulation thread, counting the rounds until it returns.
class Pacing : public ::testing::Test {
protected:
    // Starts a new thread for each call and runs rounds until the wait returns; the cap of 100000
    // stops a wait that never returns, and in that case the cap itself is returned.
    template<typename WaitCall>
    int roundsFor(WaitCall wait)
    {
        Ref<BackGroundDrawing> thread(new BackGroundDrawing);
        bool done = false;
        auto runner = StartThread([&] {
            wait(*thread);
            done = true;
        });
        int rounds = 0;
        while (!done && rounds < 100000) {
            Scheduler::instance().runRound();
            ++rounds;
        }
        return rounds;
    }
};

TEST_F(Pacing, WaitLastsMoreThanAMillisecond)
{
    VirtualClock::enable(5000);
    double before = Microseconds();
    int rounds = roundsFor([](BackGroundDrawing& t) { t.Wait(); });
    EXPECT_GT(Microseconds() - before, 1000);
    EXPECT_EQ(rounds, 2) << "one round to start and yield, one millisecond later it returns";
}

TEST_F(Pacing, DelayLastsAtLeastEightTicks)
{
    VirtualClock::enable(0);
    std::int32_t before = Ticks();
    roundsFor([](BackGroundDrawing& t) { t.Delay(); });
    EXPECT_GE(Ticks() - before, 8);
    EXPECT_LE(Ticks() - before, 9);
}

TEST_F(Pacing, DelayReturnsAcrossTheTickCounterWrap)
{
    // Three ticks before the counter passes its greatest value.
    const double microsecondsPerTick = 1e6 / 60;
    // At 1e6 / 60 µs per tick, this start gives Ticks() = 2147483645, so an eight-tick Delay ends
    // past 2147483647.
    VirtualClock::enable((2147483647.0 - 2) * microsecondsPerTick);
    std::int32_t before = Ticks();
    ASSERT_EQ(before, 2147483645);
    int rounds = roundsFor([](BackGroundDrawing& t) { t.Delay(); });
    std::int32_t after = Ticks();
    EXPECT_LT(after, 0) << "the counter wrapped";
    // Unsigned subtraction measures the span across the wrap: eight ticks on from 2147483645 reads
    // as -2147483643, and the difference comes out as 8.
    EXPECT_GE(static_cast<std::int32_t>(static_cast<std::uint32_t>(after) - static_cast<std::uint32_t>(before)), 8);
    EXPECT_LT(rounds, 20 * 17) << "it did not wait for the counter to come round again";
}

TEST_F(Pacing, AWaitWhoseClockHasAlreadyAdvancedReturnsWithoutYielding)
{
    VirtualClock::enable(0);
    // Each clock read steps the clock further than the wait asks for (2000 µs against one
    // millisecond, then nine ticks against eight), so the deadline has passed by the first check.
    VirtualClock::setReadStep(2000);
    EXPECT_EQ(roundsFor([](BackGroundDrawing& t) { t.Wait(); }), 1);
    VirtualClock::setReadStep(9 * 1e6 / 60);
    EXPECT_EQ(roundsFor([](BackGroundDrawing& t) { t.Delay(); }), 1);
}

// A new thread is not stopped, its Untitled_Action returns false, and its class derives directly
// from Thread.
TEST(BackGroundDrawingThread, StartsUnstoppedAndUntitledActionReturnsFalse)
{
    Ref<BackGroundDrawing> thread(new BackGroundDrawing);
    EXPECT_FALSE(thread->Stopp);
    EXPECT_FALSE(thread->Untitled_Action());
    EXPECT_EQ(thread->classInfo().base(), &Thread::StaticClass());
}

}
