#pragma once

#include "core/RuntimeOwned.h"
#include "core/VirtualClockSource.h"

#include <optional>

namespace fw {

// The runtime's clock: the real one, or the virtual one that a test switches on. Outside the
// runtime the clock is the real one.
class ClockState : public RuntimeOwned<ClockState> {
public:
    // The source that the clock reads now: the running runtime's, or the real one outside it.
    static ClockSource& currentSource();

    void startVirtual(double microseconds) { m_virtual.emplace(microseconds); }
    void stopVirtual() { m_virtual.reset(); }
    // The virtual source, while it is on.
    VirtualClockSource* virtualSource() { return m_virtual ? &*m_virtual : nullptr; }

private:
    std::optional<VirtualClockSource> m_virtual;
};

}
