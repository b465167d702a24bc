#pragma once

#include "core/VirtualClockSource.h"

namespace fw {

// The virtual clock lets tests run waits without real time passing: while it is on, the runtime's
// clock source is a VirtualClockSource, and time moves only when something advances it: each
// scheduler round by one millisecond, and each read of Microseconds by one microsecond, as reading
// a real clock takes time too. It belongs to the runtime: it is switched on between RuntimeInit
// and RuntimeExit, and a new runtime starts on the real clock.
class VirtualClock {
public:
    static void enable(double startMicroseconds = 0);
    static void disable();
    static bool isEnabled();
    static void advance(double microseconds);
    // How far every read of Microseconds or Ticks moves the clock; 1 microsecond unless set.
    static void setReadStep(double microseconds);

    static constexpr double kRoundMicroseconds = VirtualClockSource::kRoundMicroseconds;
};

}
