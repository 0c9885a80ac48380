#pragma once

#include <QString>

#include <memory>

class FileChangeWatch;

// Keeps local-time readings free of file-system calls. With TZ unset, the C library looks at the
// zone file on every conversion to catch a change of zone; here the zone is read once and again
// only after a change notification on the zone file or its folder (changing the zone replaces
// the link), so a clock read once a second stays quiet. A TZ the user set is left alone.
class LocalZone {
public:
    explicit LocalZone(const QString& zoneFile = QStringLiteral("/etc/localtime"));
    ~LocalZone();

    // Before every local-time reading.
    void refreshIfChanged();

private:
    QString m_zoneFile;
    std::unique_ptr<FileChangeWatch> m_watch;
};
