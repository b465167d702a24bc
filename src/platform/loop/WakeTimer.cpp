#include "loop/WakeTimer.h"

#include <fw/Clock.h>

#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fw {

WakeTimer::WakeTimer(std::function<void()> fired)
    : m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    , m_fired(std::move(fired))
{
    if (m_fd < 0)
        return;
    // The kernel may otherwise let a timer of this thread run late by up to 50 µs, to gather
    // wake-ups: a twentieth of a flight's wait.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    m_watch.emplace(m_fd, [this] { expire(); });
}

WakeTimer::~WakeTimer()
{
    m_watch.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WakeTimer::armAt(double microseconds)
{
    if (m_fd < 0)
        return false;
    // A zero time would disarm the timer: a moment that has passed fires as soon as it can.
    const auto nanoseconds = std::max<std::int64_t>(std::int64_t(std::ceil((microseconds - Microseconds()) * 1000)), 1);
    itimerspec spec {};
    spec.it_value.tv_sec = time_t(nanoseconds / 1000000000);
    spec.it_value.tv_nsec = long(nanoseconds % 1000000000);
    if (timerfd_settime(m_fd, 0, &spec, nullptr) != 0)
        return false;
    m_armed = true;
    m_moment = microseconds;
    return true;
}

void WakeTimer::disarm()
{
    // Called at every scheduler round: nothing to tell the kernel unless the timer runs.
    if (!m_armed)
        return;
    // Setting the timer clears an expiry that was not read.
    if (m_fd >= 0) {
        itimerspec off {};
        timerfd_settime(m_fd, 0, &off, nullptr);
    }
    m_armed = false;
}

void WakeTimer::expire()
{
    // Read first: the callback may run a pass of the event loop of its own, which would otherwise
    // find the timer ready again and spend itself on it, handling nothing else.
    if (m_fd >= 0) {
        std::uint64_t expirations = 0;
        [[maybe_unused]] ssize_t ignored = ::read(m_fd, &expirations, sizeof expirations);
    }
    if (!m_armed)
        return;
    m_armed = false;
    m_fired();
}

}
