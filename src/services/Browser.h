#pragma once

#include <QUrl>

// Hands an address to the default browser; never waits, never reports.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const QUrl& address) = 0;
};
