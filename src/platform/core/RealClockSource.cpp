#include "core/RealClockSource.h"

#include <chrono>

namespace fw {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The program's start, from which the clock counts.
const SteadyClock::time_point g_start = SteadyClock::now();

}

double RealClockSource::now()
{
    return std::chrono::duration<double, std::micro>(SteadyClock::now() - g_start).count();
}

}
