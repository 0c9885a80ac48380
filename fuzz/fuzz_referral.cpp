// The refer-a-friend address: whatever the five values hold, the address the browser gets
// carries exactly the page key and the six taf keys, and each value comes back unchanged.
#include "FuzzInput.h"
#include "services/Browser.h"
#include "web/PageLauncher.h"
#include "web/Referral.h"

#include <QUrl>

namespace {
// The address is only built here, never opened.
class NoBrowser : public Browser {
public:
    void open(const QUrl&) override {}
};

// The query as the maker's page reads it: split at "&" and "=", then percent-decoded as UTF-8.
// (QUrlQuery's own decoding turns some valid characters, such as U+FFFFF, into U+FFFD.)
QList<QPair<QString, QString>> receivedQuery(const QUrl& url)
{
    QList<QPair<QString, QString>> items;
    const QByteArray query = url.toEncoded().mid(url.toEncoded().indexOf('?') + 1);
    for (const QByteArray& item : query.split('&')) {
        const qsizetype equals = item.indexOf('=');
        const auto decoded = [](const QByteArray& part) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
        };
        items.append({decoded(item.left(equals)), decoded(item.mid(equals + 1))});
    }
    return items;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Five values separated by NUL bytes; missing ones are empty.
    QStringList parts = fuzzText(data, size).split(QChar(u'\0'));
    while (parts.size() < 5)
        parts.append(QString());
    const ReferralValues values{parts[0], parts[1], parts[2], parts[3], parts[4]};
    const QString base = PageLauncher::defaultSiteBase();
    NoBrowser browser;
    const PageLauncher pages(browser, base);

    const QString address = Referral::ReferralAddress(values, pages);
    // The browser gets the address as the page launcher hands it over.
    const QUrl url(address, QUrl::StrictMode);
    FUZZ_CHECK(url.isValid(), "invalid address %s: %s", qPrintable(address),
               qPrintable(url.errorString()));
    FUZZ_CHECK(url.toString(QUrl::RemoveQuery) ==
                   base + QStringLiteral("/zell-free-omenday/ssd.php"),
               "%s", qPrintable(address));

    FUZZ_CHECK(url.hasQuery() && !url.hasFragment(), "%s", qPrintable(address));
    const QList<QPair<QString, QString>> items = receivedQuery(url);
    const QStringList expectedKeys{"page", "taf1", "taf2", "taf3", "taf4", "taf5", "taf6"};
    const QStringList expectedValues{PageKeys::ReferAFriend,
                                     values.name,
                                     values.email,
                                     values.message,
                                     values.friendName,
                                     values.friendEmail,
                                     base + QStringLiteral("/zell-free-omenday/")};
    FUZZ_CHECK(items.size() == expectedKeys.size(), "%lld query items in %s",
               static_cast<long long>(items.size()), qPrintable(address));
    for (qsizetype i = 0; i < items.size(); ++i) {
        FUZZ_CHECK(items[i].first == expectedKeys[i], "key %s in %s", qPrintable(items[i].first),
                   qPrintable(address));
        FUZZ_CHECK(items[i].second == expectedValues[i], "%s came back as %s in %s",
                   qPrintable(expectedValues[i]), qPrintable(items[i].second), qPrintable(address));
    }
    return 0;
}
