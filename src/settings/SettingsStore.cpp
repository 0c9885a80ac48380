#include "SettingsStore.h"

#include "SettingsKeys.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>

SettingsStore::SettingsStore(const QString& filePath)
    : SettingsStore(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
    m_settings->setFallbacksEnabled(false);
    removeOwnerlessWriteLock();
    keepUnreadableFileAsideIfAny();
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::forUser(const QString& exeBaseName)
{
#ifdef Q_OS_WIN
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\") + exeBaseName, QSettings::NativeFormat)));
#else
    const QString configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<SettingsStore>(configHome + QLatin1Char('/') + exeBaseName +
                                           QLatin1Char('/') + exeBaseName + QStringLiteral(".ini"));
#endif
}

// A writer killed between creating the write lock and writing itself into it leaves a lock that
// names no owner; QSettings would wait for it to age half a minute before every write. Only the
// one running copy opens the store, so no live writer can be holding it.
void SettingsStore::removeOwnerlessWriteLock()
{
    QLockFile leftover(m_settings->fileName() + QStringLiteral(".lock"));
    if (QFileInfo::exists(leftover.fileName()) && !leftover.getLockInfo(nullptr, nullptr, nullptr))
        leftover.removeStaleLockFile();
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
    QHash<QString, QVariant> readable;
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
    for (auto it = readable.cbegin(); it != readable.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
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
    ++m_writes;
    const QString path = SettingsKeys::Section + QLatin1Char('/') + key;
    // The file may have been edited by hand into something unreadable since the last look.
    m_settings->sync();
    keepUnreadableFileAsideIfAny();
    // A write locks and replaces the file and flushes it to the disk twice; every start hands
    // back values the file already holds. Compared with the file as it is now, not an old look.
    const QVariant stored = m_settings->value(path);
    if (stored.typeId() == QMetaType::QString && stored.toString() == value)
        return;
    m_settings->setValue(path, value);
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError && !m_writeFailureTold) {
        m_writeFailureTold = true;
        if (m_onWriteFailure)
            m_onWriteFailure(location());
    }
}

QString SettingsStore::location() const
{
    return m_settings->fileName();
}

void SettingsStore::setWriteFailureHandler(std::function<void(const QString&)> handler)
{
    m_onWriteFailure = std::move(handler);
}
