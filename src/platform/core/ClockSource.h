#pragma once

namespace fw {

// Where the clock's time comes from: the real clock, or the virtual one that tests drive. The
// runtime's ClockState holds the one in use; the scheduler and the frame timing ask it whether
// time passes by itself, rather than which one it is.
class ClockSource {
public:
    virtual ~ClockSource() = default;

    // The time now, in microseconds since the program started, without moving it.
    virtual double peek() const = 0;
    // The time now; reading a source that does not pass by itself moves it, as reading takes time.
    virtual double read() = 0;
    // Whether time passes without anyone moving it. Where it does not, nothing sleeps and nothing
    // waits for a moment: the rounds move it.
    virtual bool advancesByItself() const = 0;
    // A round of the threads has run.
    virtual void roundRan() = 0;
};

}
