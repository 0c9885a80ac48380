/*
 * Checks the refer-a-friend form and opens the referral page with its values in the query.
 * SubmitReferral trims the values and checks the two addresses, then SendReferral refuses any
 * value left empty or at its placeholder. SendReferral then builds the address with
 * ReferralAddress and refuses one that is too long before handing it to PageLauncher::OpenAddress.
 * Each refusal shows one stop message and returns, so at most one message appears per send and
 * nothing is opened after it.
 */
#include "web/Referral.h"

#include "services/MessageBoxes.h"
#include "services/ProgramTexts.h"
#include "web/PageLauncher.h"

#include <QUrl>

namespace {
// A box left at its placeholder text counts the same as one left empty.
bool isMissing(const QString& value, const QString& placeholder)
{
    return value.isEmpty() || value == placeholder;
}

QString encoded(const QString& value)
{
    // Every byte outside letters, digits and - . _ ~ is escaped from UTF-8, so "a&b=c" becomes
    // "a%26b%3Dc" and cannot start a query key of its own.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

void refuse(MessageBoxes& messages, const QString& text)
{
    messages.show(text, MessageStyle::OkStop);
}
} // namespace

QString ReferralValues::trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For "  a b " begin stops at 2 and end at 5, giving "a b"; an all-space text gives an empty
    // one, which the missing-value checks then catch.
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

ReferralValues ReferralValues::trimmed() const
{
    return {trimSpaces(name), trimSpaces(email), trimSpaces(message), trimSpaces(friendName),
            trimSpaces(friendEmail)};
}

namespace Referral {

using namespace ProgramTexts;

void SubmitReferral(const ReferralValues& typed, MessageBoxes& messages, PageLauncher& pages)
{
    const ReferralValues values = typed.trimmed();
    if (values.email == values.friendEmail)
        return refuse(messages, DistinctAddresses);
    if (!values.email.contains(QLatin1Char('@')) || !values.friendEmail.contains(QLatin1Char('@')))
        return refuse(messages, ProperAddress);
    if (!values.email.contains(QLatin1Char('.')) || !values.friendEmail.contains(QLatin1Char('.')))
        return refuse(messages, ProperAddress);
    SendReferral(values, messages, pages);
}

void SendReferral(const ReferralValues& values, MessageBoxes& messages, PageLauncher& pages)
{
    if (isMissing(values.name, NamePlaceholder))
        return refuse(messages, EnterName);
    if (isMissing(values.email, EmailPlaceholder))
        return refuse(messages, EnterEmail);
    if (isMissing(values.message, MessagePlaceholder))
        return refuse(messages, EnterMessage);
    if (isMissing(values.friendName, FriendNamePlaceholder))
        return refuse(messages, EnterFriendName);
    if (isMissing(values.friendEmail, FriendEmailPlaceholder))
        return refuse(messages, EnterFriendEmail);
    const QString address = ReferralAddress(values, pages);
    // Measured on the encoded address, site base and program folder included.
    if (address.size() > MaxAddressLength)
        return refuse(messages, TooLong);
    pages.OpenAddress(address);
}

QString ReferralAddress(const ReferralValues& values, const PageLauncher& pages)
{
    return pages.pageAddress(PageKeys::ReferAFriend)                //
           + QStringLiteral("&taf1=") + encoded(values.name)        //
           + QStringLiteral("&taf2=") + encoded(values.email)       //
           + QStringLiteral("&taf3=") + encoded(values.message)     //
           + QStringLiteral("&taf4=") + encoded(values.friendName)  //
           + QStringLiteral("&taf5=") + encoded(values.friendEmail) //
           + QStringLiteral("&taf6=") + encoded(pages.programFolder());
}

} // namespace Referral
