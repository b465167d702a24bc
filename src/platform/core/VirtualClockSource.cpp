/*
 * A read returns the time before its read step moves the clock on.
 */
#include "core/VirtualClockSource.h"

namespace fw {

double VirtualClockSource::read()
{
    const double now = m_microseconds;
    advance(m_readStep);
    return now;
}

}
