/*
 * Watches the file and its folder and folds every notification into one flag, which takeChange
 * reads and clears.
 */
#include "settings/FileChangeWatch.h"

#include <QFileInfo>

FileChangeWatch::FileChangeWatch(const QString& path)
    : m_path(path)
{
    // Either notification only sets the flag; the next takeChange does the work.
    const auto changed = [this] { m_changed = true; };
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, changed);
}

bool FileChangeWatch::takeChange()
{
    if (!m_changed)
        return false;
    // A replaced file is a new one: the watch on the old one went with it.
    watch();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    // With fewer than two paths watched, nothing would report the next change, so the next look
    // counts as one.
    m_changed = watched.size() < 2;
    return true;
}

void FileChangeWatch::watch()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // Paths that do not exist yet are skipped and tried again at the next change.
    for (const QString& path : {m_path, folder}) {
        if (!m_watcher.files().contains(path) && !m_watcher.directories().contains(path) &&
            QFileInfo::exists(path))
            m_watcher.addPath(path);
    }
}
