#pragma once

#include "loop/Pacing.h"
#include <fw/Ref.h>
#include <fw/Thread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

namespace fw {

class ThreadEvents;

// The threads that have started and not yet ended, and their lives: it starts them, switches
// into one at a time, and blocks, suspends, resumes, kills and ends them. The scheduler decides
// when they run; this list only how.
class ThreadList {
public:
    // changed is told whenever a change may let a thread run, or keep one from running.
    explicit ThreadList(std::function<void()> changed);

    // Where the list tells of threads that end or fail.
    void setThreadEvents(ThreadEvents* events) { m_events = events; }

    void start(Thread& thread);
    // Resumes every runnable thread once, in the order they started; none once stopped.
    void resumeEachRunnable();
    // In a thread: back to whoever resumed it. Raises what the thread must raise there.
    void switchOut();

    // The current thread stops being scheduled until unblock; it yields.
    void blockCurrent();
    void unblock(Thread& thread);
    void suspend(Thread& thread);
    void resume(Thread& thread);
    void kill(Thread& thread);
    // The current thread tells when the wait it yields in ends.
    void expectWake(double microseconds);
    // An exception that the current thread must raise at its next yield.
    void deferException(std::exception_ptr exception);

    // Quitting: no thread runs again; abandon destroys their stacks.
    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    void abandonAll();

    Thread* current() const { return m_current; }
    bool inThread() const { return m_current != nullptr; }
    std::size_t count() const { return m_threads.size(); }
    bool hasRunnable() const;
    // When the waits of the runnable threads end, where they told.
    Pacing::Wakes runnableWakes() const;

private:
    bool isRunnable(const Thread& thread) const;
    void resumeThread(Thread& thread);
    void finish(Thread& thread);

    std::vector<Ref<Thread>> m_threads;
    Thread* m_current { nullptr };
    std::function<void()> m_changed;
    ThreadEvents* m_events { nullptr };
    bool m_stopped { false };
};

}
