#pragma once

#include <boost/container/small_vector.hpp>

#include <array>
#include <cstddef>
#include <optional>

namespace fw {

// How the real clock's rounds keep the threads' waits on time, decided at one moment: whether the
// event loop may sleep and until when, whether a slice of rounds goes on, and whether a frame fits
// now. The scheduler gathers what it sees and asks.
class Pacing {
public:
    // When each runnable thread's wait ends, as it told; none where it told nothing and can run.
    using Wakes = boost::container::small_vector<std::optional<double>, 4>;

    Pacing(double now, const Wakes& wakes, double sleepMargin);

    // Until when the event loop may sleep, the main thread waiting until mainThreadWake, if it
    // waits: the earliest end of a wait less the sleep margin, which the rounds spin through so
    // that the wait ends on time; none where that is not worth a sleep.
    std::optional<double> sleepUntil(std::optional<double> mainThreadWake = std::nullopt) const;
    // Whether a slice that ends at sliceEnd runs another round: while a thread can run, until the
    // slice's end, or longer where a wait is about to end.
    bool keepsSlicing(double sliceEnd) const;
    // Whether a runnable thread's wait ends within margin after now, or ended just before now.
    bool wakeIsNear(double margin) const;
    // Whether a frame that is due and takes frameCost keeps clear of every wait's end now.
    bool frameFits(bool frameDue, double frameCost) const;

    // The event loop gets a visit every slice, but not this close before a thread's wait ends,
    // nor while the work that follows the wait still runs; then a visit waits, never longer
    // than the two together.
    static constexpr double kSliceMicroseconds = 250;
    static constexpr double kWakeGuardMicroseconds = 200;
    static constexpr double kAfterWakeMicroseconds = 100;
    // A frame keeps the guard and its own recent cost away from a wait's end, but no more than
    // this: a slower one goes right after a wait began.
    static constexpr double kLongestFrameMarginMicroseconds = 700;
    // The shortest sleep worth its wake-up.
    static constexpr double kShortestSleepMicroseconds = 100;

private:
    // Where every runnable thread waits on a time it told, the earliest of those times; infinity
    // where no thread is runnable; none where a thread can run now.
    std::optional<double> threadsWaitUntil() const;

    double m_now;
    Wakes m_wakes;
    // The last part of a wait that the rounds spin through rather than sleep.
    double m_sleepMargin;
};

// How much of a wait the rounds spin through rather than sleep. Spinning pays only where the loop's
// wake-ups come late by about as much as the margin is wide: where the machine takes the processor
// away, a spinning loop ends its waits as late as a sleeping one. So the margin tries the rung
// above and the rung below its own in turn, a batch of waits each, and stays on the wider of two
// only while its waits end measurably earlier: by a quarter of the extra margin, at least. Within
// a try the two rungs take turns, a run of waits each, so that both are measured over the same
// stretch of a machine whose lateness drifts from one batch to the next.
class SleepMargin {
public:
    // The margin that the next sleep leaves.
    double margin() const { return kRungs[m_waits / kRun % 2 ? m_trying : m_settled]; }
    // The margin that the tries have settled on, and how often it moved.
    double settled() const { return kRungs[m_settled]; }
    int changes() const { return m_changes; }

    // A wait that the loop slept through ended late by that much: the round that ended it began
    // then, after the wait's end.
    void noteWait(double late);

    // Closer together where a few microseconds of spin are a large share of it.
    static constexpr std::array<double, 11> kRungs { 20, 30, 40, 50, 65, 80, 100, 125, 160, 200, 250 };
    static constexpr std::size_t kFirstRung = 3;
    static constexpr std::size_t kBatch = 256;
    // Runs rather than single waits: the machine answers a change of margin some waits late, and
    // turns at every wait would share each rung's effect out between the two.
    static constexpr std::size_t kRun = 32;
    // Each rung's waits are judged by how late they ended, on the mean, all but those later than
    // the widest rung: those were the machine's stalls, which no margin makes shorter, and a few
    // of them would drown the rest. What a margin wins lies in the waits it ends late by less.
    static constexpr double kStall = kRungs.back();
    // How much of its extra margin a wider one must win back in time. A microsecond that each
    // step ends later is worth three of spin: the pace goal allows a hundredth of the pace to the
    // machine's wakes where the processor share may take three hundredths. A wider margin wins
    // back what it adds for the wakes that come later than it and spins the rest, so it stays
    // while it wins back a quarter; it settles where about one wake in four comes later still.
    static constexpr double kPays = 0.25;

private:
    // How late the waits of one rung in a try ended.
    class Lateness {
    public:
        void add(double late);
        double mean() const;

    private:
        double m_sum { 0 };
        std::size_t m_judged { 0 };
    };
    void endTry();
    void startTry(bool wider);

    std::size_t m_settled { kFirstRung };
    std::size_t m_trying { kFirstRung + 1 };
    bool m_tryingWider { true };
    Lateness m_onSettled;
    Lateness m_onTrying;
    std::size_t m_waits { 0 };
    int m_changes { 0 };
};

}
