#pragma once

#include <fw/Object.h>
#include <fw/ThreadState.h>

#include <memory>

namespace fw {

struct ThreadPrivate;

// A cooperative thread: a fiber with a stack of its own that runs on the GUI thread. Threads
// switch only where the running one yields (RuntimeBackgroundTask, or waiting in MsgBox).
class Thread : public Object {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& classInfo() const override { return StaticClass(); }

    using State = ThreadState;

    Thread();
    ~Thread() override;

    // Starts the thread: the scheduler raises its Run event when it first switches to it.
    virtual void Run();
    // Keeps a running thread from being scheduled until Resume.
    virtual void Suspend();
    virtual void Resume();
    // From inside the thread: yields until that many milliseconds have passed, or until Resume
    // when wakeEarly is set.
    virtual void Sleep(std::int32_t milliseconds, bool wakeEarly = false);
    // Abandons the thread: it runs no more of its code.
    virtual void Kill();

    // The Run event; a class fills the hook with its run.
    virtual void Event_Run() { }

    State state() const;
    bool isRunning() const;

    // The framework's side: the thread's fiber and where it stands (loop/ThreadPrivate.h).
    ThreadPrivate& d() const { return *m_d; }

private:
    bool m_wakeRequested { false };
    std::unique_ptr<ThreadPrivate> m_d;
};

}
