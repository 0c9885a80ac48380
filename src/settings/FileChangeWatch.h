#pragma once

#include <QFileSystemWatcher>
#include <QString>

// Tells whether a file may have changed since the last look, from change notifications on the
// file (an edit in place) and its folder (a save that replaces it), so that a look that finds
// nothing new costs no call to the file system. Where the notifications cannot be had, every
// look counts as a change.
class FileChangeWatch {
public:
    explicit FileChangeWatch(const QString& path);

    // True on the first call and after any notification since the call before.
    bool takeChange();

private:
    void watch();

    QString m_path;
    QFileSystemWatcher m_watcher;
    bool m_changed = true;
};
