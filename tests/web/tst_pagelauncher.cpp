/*
 * Checks how PageLauncher builds page addresses, using a recording browser, and how DesktopBrowser
 * hands them to the platform's URL handling. Each page key must become the site base, then
 * "/zell-free-omenday/ssd.php?page=", then the key, and opening the same page twice hands the
 * address over twice. The hand-off test sends https URLs to UrlCatcher through QDesktopServices so
 * they can be compared without starting a browser.
 */
#include "support/TestServices.h"
#include "web/DesktopBrowser.h"
#include "web/PageLauncher.h"

#include <QDesktopServices>
#include <QTest>

// Stands in for the system's URL handling, so the real hand-off runs without starting a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL received, in order of arrival.
    QList<QUrl> caught;
public slots:
    void catchUrl(const QUrl& url) { caught << url; }
};

class TestPageLauncher : public QObject {
    Q_OBJECT

private slots:
    void composesEveryPageAddress_data();
    void composesEveryPageAddress();
    void desktopBrowserHandsOverTheExactAddressEachTime();
};

void TestPageLauncher::composesEveryPageAddress_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    const QString script = QStringLiteral("https://site.example/zell-free-omenday/ssd.php?page=");
    for (const QString& key :
         {PageKeys::HelpWebPage, PageKeys::HomePage, PageKeys::DownloadWebPage, PageKeys::Donate,
          PageKeys::FullyBranded, PageKeys::CoBrand, PageKeys::QuorvaneSoftwares})
        QTest::newRow(qPrintable(key)) << key << script + key;
}

void TestPageLauncher::composesEveryPageAddress()
{
    QFETCH(QString, key);
    QFETCH(QString, address);
    RecordingBrowser browser;
    PageLauncher pages(browser, QStringLiteral("https://site.example"));
    pages.OpenPage(key);
    pages.OpenPage(key);
    QCOMPARE(browser.addresses(), QStringList({address, address}));
}

void TestPageLauncher::desktopBrowserHandsOverTheExactAddressEachTime()
{
    UrlCatcher catcher;
    // QDesktopServices calls catchUrl for https URLs instead of the system handler. The handler is
    // removed before the checks, so a failing comparison cannot leave it in place.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "catchUrl");
    DesktopBrowser browser;
    PageLauncher pages(browser, QStringLiteral("https://site.example"));

    pages.OpenPage(PageKeys::Donate);
    pages.OpenAddress(QStringLiteral("https://site.example/x.php?page=a&taf1=b%26c"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(catcher.caught.size(), 2);
    // Both addresses are compared fully encoded: "%26" must reach the handler still encoded and
    // not become a second "&" parameter.
    QCOMPARE(catcher.caught[0].toString(QUrl::FullyEncoded),
             QStringLiteral("https://site.example/zell-free-omenday/ssd.php?page=donate"));
    QCOMPARE(catcher.caught[1].toString(QUrl::FullyEncoded),
             QStringLiteral("https://site.example/x.php?page=a&taf1=b%26c"));
}

QTEST_MAIN(TestPageLauncher)
#include "tst_pagelauncher.moc"
