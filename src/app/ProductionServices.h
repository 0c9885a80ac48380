#pragma once

#include "services/Clock.h"
#include "services/MessageBoxes.h"
#include "services/RandomSource.h"

#include <random>

// Local time as the C library gives it: it looks at the system's zone on every reading, so a
// change of zone shows at the next tick.
class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

// 24 random bits make every float in [0, 1) exact, so 1.0 can never come out.
class ClockSeededRandom : public RandomSource {
public:
    explicit ClockSeededRandom(const Clock& clock);
    float next() override;
    void reseed() override;

private:
    const Clock& m_clock;
    std::mt19937 m_engine;
};

class QtMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const QString& text, MessageStyle style, const QString& title) override;
};
