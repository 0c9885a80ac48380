#pragma once

#include <QString>

class MessageBoxes;

// The per-user start-at-login entry. One source file per platform implements it:
// an XDG autostart file on Linux, the HKCU Run value on Windows.
class StartupEntry {
public:
    explicit StartupEntry(MessageBoxes& messages);

    // True when an entry named `name` exists; never shows a message.
    bool IsRunAtStartup(const QString& name) const;
    // Writes (on) or removes (off) the entry for the executable `folder`/`name`, with the
    // switch "/STARTUP". Tells the user of a failure itself, and refuses a folder that no login
    // entry can name exactly (see the Linux source).
    void SetRunAtStartup(const QString& name, const QString& folder, bool on);

private:
    MessageBoxes& m_messages;
};
