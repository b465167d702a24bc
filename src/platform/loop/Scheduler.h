#pragma once

#include "core/RuntimeOwned.h"
#include "loop/Pacing.h"
#include "loop/ThreadList.h"

#include <memory>
#include <optional>

class QTimer;

namespace fw {

class FrameSource;
class WakeTimer;

// Runs the threads' rounds from the event loop, one slice of each runnable thread per round, and
// asks its Pacing when to sleep, when a slice ends and when a frame fits.
class Scheduler : public RuntimeOwned<Scheduler> {
public:
    Scheduler();
    ~Scheduler();

    // The threads, which the scheduler's rounds run.
    ThreadList& threads() { return m_threads; }
    const ThreadList& threads() const { return m_threads; }
    // What presents the frames.
    void setFrameSource(FrameSource* frames);

    // In a thread: back to the scheduler. On the main thread: one round of every runnable thread,
    // then changed canvases are presented; user input waits.
    void yield();
    // Resumes every runnable thread once, then tells the clock source: the virtual one moves a
    // millisecond a round.
    void runRound();
    // Rounds for a short while, from the event loop; then the changed canvases when a frame fits.
    void runSlice();
    // Until when the event loop sleeps, while it sleeps until the earliest wait is nearly over.
    // The current thread tells it with ThreadList::expectWake: rounds then keep the event loop's
    // visits and the frames away from that moment, so that the wait ends on time, and while every
    // thread waits so, the event loop sleeps.
    std::optional<double> sleepingUntil() const;
    // On the main thread, in a handler that waits (a Paint handler's yield): handles the events
    // that wait, sleeping in the event loop until shortly before the main thread's wake, if it
    // has one, while every thread waits too.
    void waitOnMainThread(std::optional<double> mainThreadWake);
    // A driver that runs every round itself keeps the event loop from running any.
    void setDrivenFromOutside(bool driven);

    // The thread list's own: which thread runs, for any caller, and the blocking of the thread
    // that waits in a message box.
    Thread* current() const { return m_threads.current(); }
    bool inThread() const { return m_threads.inThread(); }
    void blockCurrent() { m_threads.blockCurrent(); }
    void unblock(Thread& thread) { m_threads.unblock(thread); }

    // Quitting: no thread runs again; abandon destroys their stacks.
    void stop();
    void abandonAll();

    // The last part of a wait that the rounds spin through rather than sleep: a sleeping loop
    // wakes late by some tens of microseconds, and spinning through them pays only where they
    // are the wake-up's own, as the waits of late have shown.
    double sleepMargin() const { return m_sleepMargin.margin(); }
    const SleepMargin& sleepMarginPolicy() const { return m_sleepMargin; }

private:
    Pacing pacingAt(double now) const;
    bool frameDueAt(double now) const;
    void sleepUntilMoment(double moment);
    void wokeUp();
    // A round that begins at now ends the wait that the loop woke up for, if it has come.
    void noteWaitEnding(double now);
    void updateTimer();
    // Whether the event loop runs rounds now: a thread can run, and neither a quit nor a driver
    // of its own holds them.
    bool roundsRunFromTheLoop() const;
    void tellFramesWhetherRoundsPresent();

    ThreadList m_threads;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<WakeTimer> m_wakeTimer;
    FrameSource* m_frames { nullptr };
    SleepMargin m_sleepMargin;
    // Once the wake timer fired, the end of the wait that the rounds are to reach.
    std::optional<double> m_wokeFor;
    bool m_drivenFromOutside { false };
};

}
