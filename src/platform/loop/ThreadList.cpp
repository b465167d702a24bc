/*
 * The list owns a reference to each started thread until it ends. A round switches into each
 * runnable thread through resumeThread, which marks it current, and the thread comes back through
 * switchOut. A fiber that comes back empty has finished Run, and finish drops it. Calls that may
 * change which threads can run tell m_changed. kill and abandonAll destroy fibers while the victim
 * is marked current.
 */
#include "loop/ThreadList.h"

#include "loop/ThreadBody.h"
#include "loop/ThreadEvents.h"
#include "loop/ThreadPrivate.h"
#include <fw/Exceptions.h>

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <utility>

namespace fw {

ThreadList::ThreadList(std::function<void()> changed)
    : m_changed(std::move(changed))
{
}

void ThreadList::start(Thread& thread)
{
    ThreadPrivate& d = thread.d();
    // The fiber's state lives on the heap because the fiber's function and its stack allocator
    // keep its address.
    d.fiber = std::make_unique<ThreadFiber>();
    // The list keeps the thread alive while its run lasts.
    d.fiber->fiber = MakeThreadFiber([&thread] { thread.Event_Run(); }, *d.fiber, [this](const std::string& className, const std::string& message) {
        // With no events set, the failure goes unreported.
        if (m_events)
            m_events->threadFailed(className, message); });
    d.state = Thread::State::Running;
    m_threads.emplace_back(&thread);
    m_changed();
}

void ThreadList::resumeEachRunnable()
{
    if (m_stopped)
        return;
    // The round's own copy, since a thread may start or end others; on the stack, as rounds
    // run thousands of times a millisecond while a thread waits.
    boost::container::small_vector<Ref<Thread>, 4> threads(m_threads.begin(), m_threads.end());
    for (const Ref<Thread>& thread : threads) {
        // A thread resumed earlier in this round may have stopped the list.
        if (m_stopped)
            break;
        // Checked again here: an earlier thread in this round may have blocked, suspended or
        // killed this one.
        if (isRunnable(*thread))
            resumeThread(*thread);
    }
}

void ThreadList::switchOut()
{
    Thread* thread = m_current;
    ThreadFiber& fiber = *thread->d().fiber;
    // Checked before the switch, so the exception is raised inside the thread that went too deep.
    if (IsStackNearlyUsedUp(fiber))
        throw StackOverflowException("the thread's stack is nearly used up: it is nested too deeply");
    fiber.scheduler = std::move(fiber.scheduler).resume();
    // A thread marked Finished while it was switched out raises ThreadKilled, which ends its Run
    // quietly.
    if (thread->d().state == Thread::State::Finished)
        throw ThreadKilled {};
    // The exchange clears the exception, so it is raised only once.
    if (fiber.deferredException)
        std::rethrow_exception(std::exchange(fiber.deferredException, nullptr));
}

bool ThreadList::isRunnable(const Thread& thread) const
{
    const ThreadPrivate& d = thread.d();
    // The current thread is excluded, because it cannot be switched into while it is already
    // running.
    return d.state == Thread::State::Running && d.fiber && !d.fiber->blocked && &thread != m_current;
}

bool ThreadList::hasRunnable() const
{
    return std::any_of(m_threads.begin(), m_threads.end(), [this](const Ref<Thread>& thread) { return isRunnable(*thread); });
}

Pacing::Wakes ThreadList::runnableWakes() const
{
    Pacing::Wakes wakes;
    for (const Ref<Thread>& thread : m_threads)
        if (isRunnable(*thread))
            wakes.push_back(thread->d().fiber->wakeAt);
    return wakes;
}

void ThreadList::resumeThread(Thread& thread)
{
    ThreadFiber& fiber = *thread.d().fiber;
    Thread* previous = m_current;
    m_current = &thread;
    fiber.fiber = std::move(fiber.fiber).resume();
    m_current = previous;
    // The fiber comes back empty only when its function returned, which means Run has ended.
    if (!fiber.fiber)
        finish(thread);
}

void ThreadList::finish(Thread& thread)
{
    // Keeps the thread alive while the erase drops the list's own reference.
    Ref<Thread> keep(&thread);
    thread.d().state = Thread::State::Finished;
    m_threads.erase(std::remove(m_threads.begin(), m_threads.end(), keep), m_threads.end());
    m_changed();
    if (m_events)
        m_events->threadEnded();
}

void ThreadList::blockCurrent()
{
    if (!m_current)
        return;
    m_current->d().fiber->blocked = true;
    switchOut();
}

void ThreadList::unblock(Thread& thread)
{
    if (thread.d().fiber)
        thread.d().fiber->blocked = false;
    m_changed();
}

void ThreadList::suspend(Thread& thread)
{
    thread.d().state = Thread::State::Suspended;
    // Suspending itself switches out at once. The thread resumes here later, and only then is
    // m_changed told.
    if (&thread == m_current)
        switchOut();
    m_changed();
}

void ThreadList::resume(Thread& thread)
{
    thread.d().state = Thread::State::Running;
    m_changed();
}

void ThreadList::kill(Thread& thread)
{
    // Killing itself throws out to the thread body. The empty fiber that follows lets resumeThread
    // finish it.
    if (&thread == m_current) {
        thread.d().state = Thread::State::Finished;
        throw ThreadKilled {};
    }
    Ref<Thread> keep(&thread);
    Thread* previous = m_current;
    // Marked current so that code unwinding inside the victim sees itself as the running thread.
    m_current = &thread;
    // Destroying a suspended fiber unwinds its stack.
    thread.d().fiber->fiber = boost::context::fiber {};
    m_current = previous;
    finish(thread);
}

void ThreadList::expectWake(double microseconds)
{
    if (m_current)
        m_current->d().fiber->wakeAt = microseconds;
}

void ThreadList::deferException(std::exception_ptr exception)
{
    if (m_current)
        m_current->d().fiber->deferredException = exception;
}

void ThreadList::abandonAll()
{
    // Stopped first, so no round can resume a thread while the stacks unwind; these threads are
    // never finished, so neither changed nor events hear of them.
    m_stopped = true;
    std::vector<Ref<Thread>> threads;
    threads.swap(m_threads);
    for (const Ref<Thread>& thread : threads) {
        ThreadPrivate& d = thread->d();
        d.state = Thread::State::Finished;
        if (d.fiber && d.fiber->fiber) {
            m_current = thread.get();
            d.fiber->fiber = boost::context::fiber {};
            m_current = nullptr;
        }
    }
}

}
