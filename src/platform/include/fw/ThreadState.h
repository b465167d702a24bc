#pragma once

namespace fw {

// Where a thread stands in its life (Thread::State).
enum class ThreadState {
    NotStarted,
    Running,
    Suspended,
    Finished
};

}
