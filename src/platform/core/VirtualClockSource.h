#pragma once

#include "core/ClockSource.h"

namespace fw {

// A clock that moves only when something moves it: each round of the threads by a millisecond,
// each reading by its read step, and a test by what it advances.
class VirtualClockSource final : public ClockSource {
public:
    explicit VirtualClockSource(double startMicroseconds)
        : m_microseconds(startMicroseconds)
    {
    }

    double peek() const override { return m_microseconds; }
    double read() override;
    bool advancesByItself() const override { return false; }
    void roundRan() override { advance(kRoundMicroseconds); }

    void advance(double microseconds) { m_microseconds += microseconds; }
    // How far every reading moves the clock; 1 microsecond unless set.
    void setReadStep(double microseconds) { m_readStep = microseconds; }

    static constexpr double kRoundMicroseconds = 1000;

private:
    double m_microseconds;
    double m_readStep { 1 };
};

}
