#pragma once

#include "services/Browser.h"

// The system's default browser, asked through the desktop services and never through a shell,
// so no address can become a command. The outcome is not looked at.
class DesktopBrowser : public Browser {
public:
    void open(const QUrl& address) override;
};
