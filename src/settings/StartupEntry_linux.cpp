#include "StartupEntry.h"

// Filled in with the XDG autostart file.
StartupEntry::StartupEntry(MessageBoxes& messages)
    : m_messages(messages) {}
bool StartupEntry::IsRunAtStartup(const QString&) const {
    return false;
}
void StartupEntry::SetRunAtStartup(const QString&, const QString&, bool) {}
