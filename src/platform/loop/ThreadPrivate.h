#pragma once

#include "loop/ThreadFiber.h"
#include <fw/ThreadState.h>

#include <memory>

namespace fw {

// The framework's side of a thread: where it stands in its life, and its fiber once it started.
// The thread list alone changes them.
struct ThreadPrivate {
    ThreadState state { ThreadState::NotStarted };
    std::unique_ptr<ThreadFiber> fiber;
};

}
