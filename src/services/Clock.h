#pragma once

#include <QDateTime>

// Local wall-clock time; swapped for a settable clock in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};
