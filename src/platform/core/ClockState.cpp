/*
 * Picks the clock source: the runtime's virtual one while it is on, else one shared real source.
 */
#include "core/ClockState.h"

#include "core/RealClockSource.h"

namespace fw {

ClockSource& ClockState::currentSource()
{
    static RealClockSource real;
    ClockState* state = find();
    if (state && state->m_virtual)
        return *state->m_virtual;
    return real;
}

}
