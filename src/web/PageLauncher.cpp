/*
 * Builds page addresses from the site base and a page key and passes them to the Browser it holds
 * by reference, which must outlive the launcher.
 */
#include "web/PageLauncher.h"

#include "services/Browser.h"

#include <QUrl>

PageLauncher::PageLauncher(Browser& browser, const QString& siteBase)
    : m_browser(browser)
    , m_siteBase(siteBase)
{}

QString PageLauncher::defaultSiteBase()
{
    return QStringLiteral(OMENDAY_SITE_BASE);
}

QString PageLauncher::programFolder() const
{
    return m_siteBase + QStringLiteral("/zell-free-omenday/");
}

QString PageLauncher::pageAddress(const QString& pageKey) const
{
    return programFolder() + QStringLiteral("ssd.php?page=") + pageKey;
}

void PageLauncher::OpenPage(const QString& pageKey)
{
    OpenAddress(pageAddress(pageKey));
}

void PageLauncher::OpenAddress(const QString& address)
{
    // StrictMode leaves a malformed address invalid rather than repaired by guessing.
    m_browser.open(QUrl(address, QUrl::StrictMode));
}
