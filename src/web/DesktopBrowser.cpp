/*
 * Hands an address to the desktop's default handler for it.
 */
#include "web/DesktopBrowser.h"

#include <QDesktopServices>

void DesktopBrowser::open(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}
