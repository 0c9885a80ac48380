#pragma once

#include "settings/SettingsFile.h"

class FileChangeWatch;

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

// The per-user store of text values, section "Settings". Nothing is cached: every read looks at
// the file on disk (a value edited by hand counts at once; the tick's read once its change is
// notified, see readSettings) and every write reaches the disk before it returns, through an atomic
// replace of the file that never puts less in its place than it held. Writing the value the file
// already holds leaves the file alone.
class SettingsStore {
public:
    // ReadOnly: for a copy that cannot tell whether another one runs; it mends nothing in the
    // folder and writes nothing, so it never touches the other copy's settings.
    enum class Access { ReadWrite, ReadOnly };

    explicit SettingsStore(const QString& filePath, Access access = Access::ReadWrite);
    ~SettingsStore();

    // $XDG_CONFIG_HOME/<name>/<name>.ini on Linux, HKCU\Software\<name>\Settings on Windows.
    static std::unique_ptr<SettingsStore> forUser(const QString& exeBaseName,
                                                  Access access = Access::ReadWrite);
    // The folder of the settings file on Linux.
    static QString userFolder(const QString& exeBaseName);

    QString ReadSetting(const QString& key, const QString& defaultValue = {}) const;
    // The keys' values, in order; a missing key reads as empty text. For keys read together
    // every second: the file is looked at again only once a change notification on it or its
    // folder has come in through the event loop, so an idle look costs no system call at all.
    // One read a key.
    QStringList readSettings(const QStringList& keys) const;
    void WriteSetting(const QString& key, const QString& value);
    // Several keys in one replace of the file: all of them reach the disk, or none.
    using KeyValues = QList<std::pair<QString, QString>>;
    void WriteSettings(const KeyValues& values);

    QString location() const;

    // Called once, on the first write that does not reach the disk.
    void setWriteFailureHandler(std::function<void(const QString& location)> handler);

    // Told of every write asked for, in the order asked, whether or not it changes the file: for
    // tests of the order the program writes in.
    void setWriteObserver(std::function<void(const KeyValues& values)> observer);

    // Counters for tests and benchmarks of the quiet paths.
    int readCount() const { return m_reads; }
    int writeCount() const { return m_writes; }

private:
    SettingsStore(std::unique_ptr<QSettings> settings, Access access);
    void removeLeftoverWriteLock();
    void keepUnreadableFileAsideIfAny();
    void keepUnreadableFileAside(const QStringList& keys);
    QString storedText(const QString& key, const QString& defaultValue) const;
    void writeFile(const SettingsFile::Values& values);
    void tellWriteFailure() const;

    std::unique_ptr<QSettings> m_settings;
    mutable std::unique_ptr<FileChangeWatch> m_watch;
    std::function<void(const QString&)> m_onWriteFailure;
    std::function<void(const KeyValues&)> m_onWrite;
    bool m_readOnly = false;
    mutable bool m_writeFailureTold = false;
    mutable int m_reads = 0;
    int m_writes = 0;
};
