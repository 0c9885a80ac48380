#pragma once

// The process's one uniform generator: single-precision numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
    // Seeds afresh from the clock.
    virtual void reseed() = 0;
};
