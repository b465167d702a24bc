/*
 * Runs an event handler so that what it throws does not cross the toolkit's frames. Inside a
 * thread the exception is deferred on the thread list; otherwise the event loop keeps it and ends.
 * Only main-thread calls are counted.
 */
#include "loop/HandlerCall.h"

#include "loop/EventLoop.h"
#include "loop/Scheduler.h"
#include "loop/ThreadFiber.h"

#include <optional>

namespace fw {

void CallHandler(const std::function<void()>& handler)
{
    // Counted on the main thread's stack alone: a thread's handler may yield half-way through.
    std::optional<EventLoop::HandlerScope> counted;
    if (!Scheduler::instance().inThread())
        counted.emplace(EventLoop::instance());
    try {
        handler();
    } catch (const boost::context::detail::forced_unwind&) {
        throw;
    } catch (const ThreadKilled&) {
        throw;
    } catch (...) {
        ThreadList& threads = Scheduler::instance().threads();
        if (threads.inThread())
            threads.deferException(std::current_exception());
        else
            EventLoop::instance().handOn(std::current_exception());
    }
}

int MainThreadHandlerDepth()
{
    return EventLoop::instance().handlerDepth();
}

}
