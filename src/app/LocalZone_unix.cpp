#include "app/LocalZone.h"

#include "settings/FileChangeWatch.h"

#include <QFile>

#include <cstdlib>
#include <ctime>

LocalZone::LocalZone(const QString& zoneFile)
    : m_zoneFile(zoneFile)
{
    if (!std::getenv("TZ"))
        m_watch = std::make_unique<FileChangeWatch>(zoneFile);
}

LocalZone::~LocalZone() = default;

void LocalZone::refreshIfChanged()
{
    if (!m_watch || !m_watch->takeChange())
        return;
    // Naming the file in TZ makes the C library read it only when TZ changes: pass through
    // another value so that it reads the file afresh.
    const QByteArray pinned = ':' + QFile::encodeName(m_zoneFile);
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    ::setenv("TZ", pinned.constData(), 1);
    ::tzset();
}
