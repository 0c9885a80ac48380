/*
 * Keeps the start-at-login entry as a Run value named after the program, through RunKey, and shows
 * a message naming the step that failed.
 */
#include "settings/StartupEntry.h"

#include "services/MessageBoxes.h"
#include "platform/RunKey.h"

#include <string>

namespace {

void tell(MessageBoxes& messages, const RunKey::Outcome& outcome)
{
    const wchar_t* what = nullptr;
    // Success shows nothing. A failure shows the status and the step, e.g. status 5 while setting
    // gives "Error 5 setting key".
    switch (outcome.failed) {
    case RunKey::Step::None:
        return;
    case RunKey::Step::Opening:
        what = L" opening key\r\n";
        break;
    case RunKey::Step::Setting:
        what = L" setting key\r\n";
        break;
    }
    messages.show(QString::fromStdWString(L"Error " + std::to_wstring(outcome.status) + what),
                  MessageStyle::Ok);
}

} // namespace

StartupEntry::StartupEntry(MessageBoxes& messages)
    : m_messages(messages)
{}

bool StartupEntry::IsRunAtStartup(const QString& name) const
{
    return RunKey::exists(name.toStdWString());
}

void StartupEntry::SetRunAtStartup(const QString& name, const QString& folder, bool on)
{
    const std::wstring valueName = name.toStdWString();
    // Turning the entry off removes the value and does not use `folder`.
    const RunKey::Outcome outcome =
        on ? RunKey::write(valueName, RunKey::command(folder.toStdWString(), valueName))
           : RunKey::remove(valueName);
    tell(m_messages, outcome);
}
