#pragma once

#include "core/ClockSource.h"

namespace fw {

// The steady clock of the machine, counted from the program's start.
class RealClockSource final : public ClockSource {
public:
    double peek() const override { return now(); }
    double read() override { return now(); }
    bool advancesByItself() const override { return true; }
    void roundRan() override { }

private:
    static double now();
};

}
