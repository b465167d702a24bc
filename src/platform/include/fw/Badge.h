#pragma once

namespace fw {

// A parameter that only T can make: a member that takes one is public, yet only T may call it.
// It is made in place at the call and can be neither copied nor passed on, so the callee cannot
// lend T's right to anyone else.
template<typename T>
class Badge {
    friend T;
    Badge() = default;

public:
    Badge(const Badge&) = delete;
    Badge(Badge&&) = delete;
    Badge& operator=(const Badge&) = delete;
    Badge& operator=(Badge&&) = delete;
};

}
