#include "settings/SettingsStore.h"

#include "settings/FileChangeWatch.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

SettingsStore::SettingsStore(const QString& filePath, Access access)
    : SettingsStore(std::make_unique<QSettings>(filePath, QSettings::IniFormat), access)
{}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings, Access access)
    : m_settings(std::move(settings))
    , m_readOnly(access == Access::ReadOnly)
{
    m_settings->setFallbacksEnabled(false);
    // Mending the folder is for the one copy known to run alone.
    if (m_readOnly)
        return;
    removeLeftoverWriteLock();
    keepUnreadableFileAsideIfAny();
    // Copies of a write killed before its rename; only once the file itself is known whole, as
    // one of them might otherwise be all that is left.
    if (QFileInfo(SettingsFile::target(location())).isFile() &&
        m_settings->status() == QSettings::NoError)
        SettingsFile::removeLeftoverCopies(location());
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::forUser(const QString& exeBaseName, Access access)
{
#ifdef Q_OS_WIN
    return std::unique_ptr<SettingsStore>(new SettingsStore(
        std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + exeBaseName,
                                    QSettings::NativeFormat),
        access));
#else
    return std::make_unique<SettingsStore>(
        userFolder(exeBaseName) + QLatin1Char('/') + exeBaseName + QStringLiteral(".ini"), access);
#endif
}

QString SettingsStore::userFolder(const QString& exeBaseName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + exeBaseName;
}

// The write lock a QSettings save takes, left by a killed writer. The store never saves through
// QSettings, so nothing else would ever remove it. Only the one running copy opens the store for
// writing, so no live writer can be holding it.
void SettingsStore::removeLeftoverWriteLock()
{
    QLockFile leftover(m_settings->fileName() + QStringLiteral(".lock"));
    if (!QFileInfo::exists(leftover.fileName()))
        return;
    if (!leftover.getLockInfo(nullptr, nullptr, nullptr))
        leftover.removeStaleLockFile();
    else if (leftover.tryLock(0))
        leftover.unlock();
}

// QSettings parses a section only when it is first used, and only then reports what it could not
// read; listing every key makes it look at the whole file.
void SettingsStore::keepUnreadableFileAsideIfAny()
{
    const QStringList keys = m_settings->allKeys();
    if (m_settings->status() == QSettings::FormatError)
        keepUnreadableFileAside(keys);
}

// The unreadable file is renamed aside, so nothing the user had is lost silently; the keys that
// could be parsed are written back into a fresh file and stay in use.
void SettingsStore::keepUnreadableFileAside(const QStringList& keys)
{
    const QString path = m_settings->fileName();
    SettingsFile::Values readable;
    for (const QString& key : keys)
        readable.insert(key, m_settings->value(key));
    m_settings.reset();

    // Never onto an earlier one: a rename does not replace, and the file would then be rewritten.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString stem = path + QStringLiteral(".unreadable-") + stamp;
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    QFile::rename(path, aside);

    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    m_settings->setFallbacksEnabled(false);
    writeFile(readable);
    m_settings->sync();
}

QString SettingsStore::ReadSetting(const QString& key, const QString& defaultValue) const
{
    ++m_reads;
    m_settings->sync(); // picks up a file changed on disk since the last look
    return storedText(key, defaultValue);
}

QStringList SettingsStore::readSettings(const QStringList& keys) const
{
    m_reads += int(keys.size());
    // Made at the first such read, not at start; the registry has no file to watch.
    if (!m_watch && m_settings->format() != QSettings::NativeFormat)
        m_watch = std::make_unique<FileChangeWatch>(location());
    if (!m_watch || m_watch->takeChange())
        m_settings->sync();
    QStringList values;
    for (const QString& key : keys)
        values << storedText(key, QString());
    return values;
}

QString SettingsStore::storedText(const QString& key, const QString& defaultValue) const
{
    const QVariant value = m_settings->value(SettingsKeys::Section + QLatin1Char('/') + key);
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with a comma reads back as a list; keep it as the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SettingsStore::WriteSetting(const QString& key, const QString& value)
{
    WriteSettings({{key, value}});
}

void SettingsStore::WriteSettings(const KeyValues& values)
{
    m_writes += int(values.size());
    if (m_onWrite)
        m_onWrite(values);
    if (m_readOnly)
        return;
    // The file may have been edited by hand into something unreadable since the last look.
    m_settings->sync();
    keepUnreadableFileAsideIfAny();
    // A write locks and replaces the file and flushes it to the disk twice; every start hands
    // back values the file already holds. Compared with the file as it is now, not an old look.
    const auto holds = [this](const QString& path, const QString& value) {
        const QVariant stored = m_settings->value(path);
        return stored.typeId() == QMetaType::QString && stored.toString() == value;
    };
    SettingsFile::Values file;
    bool changed = false;
    for (const auto& [key, value] : values) {
        const QString path = SettingsKeys::Section + QLatin1Char('/') + key;
        changed = changed || !holds(path, value);
        file.insert(path, value);
    }
    if (!changed)
        return;
    for (const QString& stored : m_settings->allKeys()) {
        if (!file.contains(stored))
            file.insert(stored, m_settings->value(stored));
    }
    writeFile(file);
}

// The store never lets QSettings save: it writes the whole file itself, and QSettings only reads.
void SettingsStore::writeFile(const SettingsFile::Values& values)
{
    if (m_settings->format() == QSettings::NativeFormat) { // the registry writes in one step
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_settings->setValue(it.key(), it.value());
        m_settings->sync();
        if (m_settings->status() == QSettings::NoError)
            return;
    } else if (SettingsFile::replace(location(), values)) {
        m_settings->sync(); // the store's own look holds what it wrote, notified or not
        return;
    }
    tellWriteFailure();
}

void SettingsStore::tellWriteFailure() const
{
    if (m_writeFailureTold)
        return;
    m_writeFailureTold = true;
    if (m_onWriteFailure)
        m_onWriteFailure(location());
}

QString SettingsStore::location() const
{
    return m_settings->fileName();
}

void SettingsStore::setWriteFailureHandler(std::function<void(const QString&)> handler)
{
    m_onWriteFailure = std::move(handler);
}

void SettingsStore::setWriteObserver(std::function<void(const KeyValues&)> observer)
{
    m_onWrite = std::move(observer);
}
