#include "loop/Pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

using namespace fw;

namespace {

constexpr double kMargin = 50;
constexpr double kGuard = Pacing::kWakeGuardMicroseconds;
constexpr double kAfter = Pacing::kAfterWakeMicroseconds;

TEST(Pacing, TheLoopSleepsOnlyWhileEveryRunnableThreadWaitsAndUntilJustBeforeTheEarliestEnd)
{
    struct Case {
        const char* name;
        Pacing::Wakes wakes;
        std::optional<double> mainThreadWake;
        std::optional<double> until;
    };
    const double now = 1000;
    const Case cases[] = {
        { "no thread", {}, std::nullopt, std::nullopt },
        { "one waits", { 9000 }, std::nullopt, 9000 - kMargin },
        { "two wait: the earlier end", { 9000, 5000 }, std::nullopt, 5000 - kMargin },
        { "one can run", { 9000, std::nullopt }, std::nullopt, std::nullopt },
        { "a wait that has ended", { 9000, 800 }, std::nullopt, std::nullopt },
        { "a wait too near to sleep through", { now + kMargin + Pacing::kShortestSleepMicroseconds / 2 }, std::nullopt, std::nullopt },
        { "the main thread waits less", { 9000 }, 3000, 3000 - kMargin },
        { "only the main thread waits", {}, 3000, 3000 - kMargin },
        { "the main thread waits longer", { 4000 }, 6000, 4000 - kMargin },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pacing(now, c.wakes, kMargin).sleepUntil(c.mainThreadWake), c.until) << c.name;
}

TEST(Pacing, AWakeIsNearFromTheMarginBeforeItUntilTheWorkAfterIt)
{
    struct Case {
        double now;
        double margin;
        bool near;
    };
    const Case cases[] = {
        { 4700, 200, false },
        { 4850, 200, true },
        { 5000 + kAfter / 2, 200, true },
        { 5000 + kAfter * 2, 200, false },
        { 4500, 700, true },
        { 4200, 700, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pacing(c.now, { std::nullopt, 5000 }, kMargin).wakeIsNear(c.margin), c.near) << "at " << c.now << " with margin " << c.margin;
}

TEST(Pacing, ASliceGoesOnWhileAThreadCanRunUntilItsEndOrAWakeIsOver)
{
    struct Case {
        const char* name;
        double now;
        Pacing::Wakes wakes;
        bool goesOn;
    };
    const double end = 1000;
    const Case cases[] = {
        { "no thread", 500, {}, false },
        { "one can run", 500, { std::nullopt }, true },
        { "one waits, too near to sleep", 500, { 600 }, true },
        { "every thread waits: the loop sleeps", 500, { 9000 }, false },
        { "past its end", end + 1, { std::nullopt }, false },
        { "past its end with a wake near", end + 1, { std::nullopt, end + kGuard / 2 }, true },
        { "past its end while the work after a wake runs", end + 1, { std::nullopt, end - kAfter / 2 }, true },
        { "a wake near, but past the guard and the work after", end + kGuard + kAfter, { std::nullopt, end + kGuard + kAfter + 10 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pacing(c.now, c.wakes, kMargin).keepsSlicing(end), c.goesOn) << c.name;
}

TEST(Pacing, AFrameFitsOnlyWhereNoWaitIsAboutToEndForItsCost)
{
    struct Case {
        const char* name;
        double now;
        bool due;
        double cost;
        bool fits;
    };
    const double wake = 5000;
    const Case cases[] = {
        { "not due", wake - 1000, false, 0, false },
        { "far before the wake", wake - 1000, true, 0, true },
        { "within the guard", wake - kGuard / 2, true, 0, false },
        { "while the work after the wake runs", wake + kAfter / 2, true, 0, false },
        { "once that work is over", wake + kAfter * 2, true, 0, true },
        { "within the guard and its cost", wake - kGuard - 200, true, 300, false },
        { "before the guard and its cost", wake - kGuard - 400, true, 300, true },
        { "a slow frame keeps only the longest margin", wake - Pacing::kLongestFrameMarginMicroseconds - 10, true, 5000, true },
        { "within the longest margin", wake - Pacing::kLongestFrameMarginMicroseconds + 10, true, 5000, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pacing(c.now, { wake }, kMargin).frameFits(c.due, c.cost), c.fits) << c.name;
}

// How late a machine ends a wait that the loop slept through with that margin, at random.
using Machine = std::function<double(double margin, std::minstd_rand& random)>;

// The wake-up comes between least and most after its moment; the rounds then spin to the wait's end.
Machine WakesLate(double least, double most)
{
    return [=](double margin, std::minstd_rand& random) {
        const double lateness = least + double(random() % 1000) / 1000 * (most - least);
        return std::max(0.0, lateness - margin);
    };
}

// Besides that, a share of the waits ends that late whatever the margin: the machine took the
// processor away, from a spinning loop as from a sleeping one.
Machine Stalls(Machine wakes, int percent, double stall)
{
    return [=](double margin, std::minstd_rand& random) { return int(random() % 100) < percent ? stall : wakes(margin, random); };
}

// The machine takes the processor from the loop while it spins as much as while it sleeps: a wait
// ends as late whatever the margin.
Machine LateWhateverTheMargin(double least, double most)
{
    return [=](double, std::minstd_rand& random) { return WakesLate(least, most)(0, random); };
}

// The machine's lateness drifts: every other run of that many waits, each ends later by extra,
// whatever the margin.
Machine Drifts(Machine wakes, int waits, double extra)
{
    auto count = std::make_shared<int>(0);
    return [=](double margin, std::minstd_rand& random) { return wakes(margin, random) + ((*count)++ / waits % 2 ? extra : 0); };
}

// A wait ends as late as the margin of the wait before it would make it: the machine answers a
// change of margin a wait late.
Machine AnswersAWaitLate(Machine wakes)
{
    auto before = std::make_shared<double>(SleepMargin::kRungs[SleepMargin::kFirstRung]);
    return [=](double margin, std::minstd_rand& random) { return wakes(std::exchange(*before, margin), random); };
}

TEST(SleepMargins, TheMarginWidensOnlyWhileSpinningEndsMoreWaitsOnTime)
{
    struct Phase {
        Machine machine;
        int waits;
    };
    struct Case {
        const char* name;
        std::vector<Phase> phases;
        double least;
        double most;
    };
    const Case cases[] = {
        { "a quiet machine", { { WakesLate(2, 15), 3000 } }, 20, 20 },
        { "late wakes that spinning puts right", { { WakesLate(60, 110), 3000 } }, 80, 100 },
        { "late wakes that spinning does not put right", { { LateWhateverTheMargin(0, 100), 3000 } }, 20, 20 },
        { "stalls that spinning does not put right", { { Stalls(WakesLate(0, 10), 10, 3000), 3000 } }, 20, 20 },
        { "stalls beside wakes that spinning puts right", { { Stalls(WakesLate(30, 45), 10, 3000), 3000 } }, 40, 50 },
        // Most of what the wider margin wins is in the later half of the waits.
        { "wakes late by about the margin, beside rare stalls", { { Stalls(WakesLate(60, 90), 2, 3000), 3000 } }, 80, 80 },
        { "lateness that drifts from one batch to the next", { { Drifts(WakesLate(60, 90), 128, 100), 6000 } }, 80, 80 },
        { "a machine that answers a change of margin a wait late", { { AnswersAWaitLate(WakesLate(60, 90)), 3000 } }, 80, 80 },
        { "a machine that turns quiet", { { WakesLate(60, 110), 3000 }, { WakesLate(2, 15), 3000 } }, 20, 20 },
        { "a machine that turns late", { { WakesLate(2, 15), 3000 }, { WakesLate(150, 190), 3000 } }, 160, 200 },
        // From 65 to 80 µs a wider margin wins back nearly half of what it adds, from 80 to
        // 100 µs a sixth.
        { "wakes spread widely", { { WakesLate(40, 100), 6000 } }, 80, 80 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SleepMargin margin;
        std::minstd_rand random(7);
        int triedWider = 0;
        for (const Phase& phase : c.phases) {
            for (int wait = 0; wait < phase.waits; ++wait) {
                if (margin.margin() > margin.settled())
                    ++triedWider;
                margin.noteWait(phase.machine(margin.margin(), random));
            }
        }
        EXPECT_GE(margin.settled(), c.least);
        EXPECT_LE(margin.settled(), c.most);
        EXPECT_GE(margin.changes(), 1) << "it moved from where it began";
        // A try leaves the tried rung for every other run of waits of its batch.
        int waits = 0;
        for (const Phase& phase : c.phases)
            waits += phase.waits;
        EXPECT_LE(triedWider, waits / 2);
    }
}

TEST(SleepMargins, ItStartsAtTheFirstRungAndTriesOneRungAwayAtATime)
{
    SleepMargin margin;
    EXPECT_EQ(margin.margin(), SleepMargin::kRungs[SleepMargin::kFirstRung]);
    for (std::size_t wait = 0; wait < SleepMargin::kBatch * 8; ++wait) {
        margin.noteWait(1000);
        const auto rung = std::find(SleepMargin::kRungs.begin(), SleepMargin::kRungs.end(), margin.settled());
        EXPECT_TRUE(margin.margin() == margin.settled() || (rung != SleepMargin::kRungs.begin() && margin.margin() == rung[-1])
            || (rung + 1 != SleepMargin::kRungs.end() && margin.margin() == rung[1]));
    }
    // Every wait late whatever the margin: it goes down a rung at each try narrower, the wider
    // tries between failing.
    EXPECT_EQ(margin.settled(), SleepMargin::kRungs[0]);
}

}
