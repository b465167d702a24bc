/*
 * Free clock functions and the VirtualClock switches, all going through ClockState's current
 * source. ClockMicroseconds and TickMicroseconds peek and leave a virtual clock still, while
 * Microseconds and Ticks read and move it by its read step.
 */
#include <fw/Clock.h>

#include "core/ClockState.h"
#include "core/VirtualClock.h"

#include <cmath>

namespace fw {

namespace {

constexpr double kTickMicroseconds = 1e6 / 60.0;

}

double ClockMicroseconds()
{
    return ClockState::currentSource().peek();
}

double Microseconds()
{
    return ClockState::currentSource().read();
}

std::int32_t Ticks()
{
    // Sixtieths of a second, floored: 1,000,000 µs gives 60. The 64-bit count keeps only its low
    // 32 bits, so it wraps instead of overflowing.
    auto ticks = static_cast<std::int64_t>(std::floor(ClockState::currentSource().read() * 60.0 / 1e6));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks));
}

double TickMicroseconds(std::int32_t tick, std::int32_t ticksLater)
{
    // The count wraps: the tick is taken as the one at the least distance from now's.
    const auto now = static_cast<std::int64_t>(std::floor(ClockState::currentSource().peek() * 60.0 / 1e6));
    // Unsigned subtraction read as signed gives the shortest way round. For example, with now 10,
    // tick 5 and ticksLater 3, the target is 8 and the distance -2, giving 8 × 16666.67 µs.
    const std::uint32_t target = static_cast<std::uint32_t>(tick) + static_cast<std::uint32_t>(ticksLater);
    const auto distance = static_cast<std::int32_t>(target - static_cast<std::uint32_t>(now));
    return double(now + distance) * kTickMicroseconds;
}

void VirtualClock::enable(double startMicroseconds)
{
    // instance() makes the state when needed; a second enable replaces the virtual source,
    // restarting at startMicroseconds.
    ClockState::instance().startVirtual(startMicroseconds);
}

void VirtualClock::disable()
{
    if (ClockState* state = ClockState::find())
        state->stopVirtual();
}

bool VirtualClock::isEnabled()
{
    ClockState* state = ClockState::find();
    return state && state->virtualSource();
}

void VirtualClock::advance(double microseconds)
{
    if (ClockState* state = ClockState::find())
        if (VirtualClockSource* source = state->virtualSource())
            source->advance(microseconds);
}

void VirtualClock::setReadStep(double microseconds)
{
    if (VirtualClockSource* source = ClockState::instance().virtualSource())
        source->setReadStep(microseconds);
}

}
