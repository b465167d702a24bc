/*
 * Thread's public calls check the thread's state and pass the work to the scheduler's thread list.
 * Sleep instead runs on the calling thread, yielding to the scheduler until its end passes or,
 * where wakeEarly allows, a Resume asks it to wake.
 */
#include <fw/Thread.h>

#include "loop/Scheduler.h"
#include "loop/ThreadPrivate.h"
#include <fw/Clock.h>
#include <fw/Exceptions.h>

namespace fw {

const ClassInfo& Thread::StaticClass()
{
    static const ClassInfo info("Thread", &Object::StaticClass(), FactoryOf<Thread>());
    return info;
}

Thread::Thread()
    : m_d(std::make_unique<ThreadPrivate>())
{
}

Thread::~Thread() = default;

Thread::State Thread::state() const
{
    return m_d->state;
}

bool Thread::isRunning() const
{
    // A suspended thread still counts, so Kill also ends one that is suspended.
    return m_d->state == State::Running || m_d->state == State::Suspended;
}

void Thread::Run()
{
    if (m_d->state != State::NotStarted)
        throw RuntimeException("a thread can be started only once");
    Scheduler::instance().threads().start(*this);
}

void Thread::Suspend()
{
    if (m_d->state == State::Running)
        Scheduler::instance().threads().suspend(*this);
}

void Thread::Resume()
{
    // Set even when the thread is not suspended, so a Sleep with wakeEarly that is already running
    // ends at its next check.
    m_wakeRequested = true;
    if (m_d->state == State::Suspended)
        Scheduler::instance().threads().resume(*this);
}

void Thread::Sleep(std::int32_t milliseconds, bool wakeEarly)
{
    Scheduler& scheduler = Scheduler::instance();
    if (scheduler.current() != this)
        throw RuntimeException("a thread can only sleep on its own");
    m_wakeRequested = false;
    // For 5 ms, until lies 5000 µs past the moment the sleep began.
    double until = Microseconds() + milliseconds * 1000.0;
    while (Microseconds() < until && !(wakeEarly && m_wakeRequested))
        scheduler.yield();
}

void Thread::Kill()
{
    if (isRunning())
        Scheduler::instance().threads().kill(*this);
}

}
