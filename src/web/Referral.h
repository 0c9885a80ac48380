#pragma once

#include <QString>

class MessageBoxes;
class PageLauncher;

// The five values of the refer-a-friend form.
struct ReferralValues {
    QString name;
    QString email;
    QString message;
    QString friendName;
    QString friendEmail;

    // Only the space character goes; tabs and line breaks are part of what was typed.
    static QString trimSpaces(const QString& text);
    ReferralValues trimmed() const;
};

namespace Referral {
// The longest address handed to the browser. The hand-off passes it as one argument to the
// opener, and the kernel takes at most 128 KiB for one; browsers and servers cut long addresses
// too. Every value is percent-encoded, so a typed character can take up to nine.
inline constexpr qsizetype MaxAddressLength = 32768;

// The form's send button: trims the values, checks the two addresses, then SendReferral.
void SubmitReferral(const ReferralValues& typed, MessageBoxes& messages, PageLauncher& pages);

// Refuses a value still empty or at its placeholder, or an address too long to hand over;
// otherwise opens the referral page.
void SendReferral(const ReferralValues& values, MessageBoxes& messages, PageLauncher& pages);

// The referral page's address with the values appended; every value is percent-encoded, so
// nothing typed can add or change a query key.
QString ReferralAddress(const ReferralValues& values, const PageLauncher& pages);
} // namespace Referral
