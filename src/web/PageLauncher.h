#pragma once

#include <QString>

class Browser;

// Page keys of the maker's site; every page is served by one script, only the key differs.
namespace PageKeys {
inline const QString HelpWebPage = QStringLiteral("help-web-page");
inline const QString HomePage = QStringLiteral("home-page");
inline const QString DownloadWebPage = QStringLiteral("download-web-page");
inline const QString Donate = QStringLiteral("donate");
inline const QString FullyBranded = QStringLiteral("fully-branded");
inline const QString CoBrand = QStringLiteral("co-brand");
inline const QString QuorvaneSoftwares = QStringLiteral("quorvanesoftwares");
inline const QString ReferAFriend = QStringLiteral("tovra-refer-a-friend");
} // namespace PageKeys

// The one place that knows how a page of the maker's site is addressed.
class PageLauncher {
public:
    explicit PageLauncher(Browser& browser, const QString& siteBase = defaultSiteBase());

    static QString defaultSiteBase();
    QString siteBase() const { return m_siteBase; }
    // base + "/zell-free-omenday/": the program's own folder on the site.
    QString programFolder() const;
    // programFolder() + "ssd.php?page=" + key
    QString pageAddress(const QString& pageKey) const;

    void OpenPage(const QString& pageKey);
    // Hands a complete address to the browser; no wait, no result, no message.
    void OpenAddress(const QString& address);

private:
    Browser& m_browser;
    QString m_siteBase;
};
