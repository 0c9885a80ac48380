#pragma once

#include "settings/DateText.h"
#include "web/Scrambler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

// What the program itself writes under each key, and the store as QSettings reads it.
namespace StoredForms {

// A file's bytes as they are, and written as a hand would write them, its folder made first.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The keys as stored; the update reminder's under the scrambled form of "Duration".
inline const QString DurationKey = ScrambleText(QStringLiteral("Duration"));
inline const QStringList BooleanKeys = {
    "SelectedRuneGold",  "SelectedRuneIce", "SelectedRuneJade", "SelectedRuneSpirit",
    "SelectedRuneStone", "AutorunStartUp",  "SystemTray",       "RunAtSysTray"};

inline QStringList allKeys()
{
    return QStringList{"Hour", "Minute", "Second", "Date", "Card"} + BooleanKeys +
           QStringList{DurationKey};
}

inline bool isNumberIn(const QString& text, int min, int max)
{
    static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]{0,8})$"));
    return plain.match(text).hasMatch() && text.toInt() >= min && text.toInt() <= max;
}

// Whether `value` is a form the program writes under `key`.
// A key this list does not know is never sound.
inline bool isSound(const QString& key, const QString& value, const DateText& dates)
{
    if (key == "Hour")
        return isNumberIn(value, 0, 23);
    if (key == "Minute" || key == "Second")
        return isNumberIn(value, 0, 59);
    if (key == "Card")
        return isNumberIn(value, 1, 25);
    if (key == "Date")
        return dates.fromText(value).isValid();
    if (key == DurationKey)
        return dates.fromText(UnscrambleText(value)).isValid();
    return BooleanKeys.contains(key) && (value == "True" || value == "False");
}

struct Parsed {
    bool readable = false;          // QSettings met nothing it could not read
    QMap<QString, QVariant> values; // every key, "Settings/Hour" and the like
    QMap<QString, QString> settings() const
    {
        QMap<QString, QString> result;
        const QString prefix = QStringLiteral("Settings/");
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().startsWith(prefix))
                result.insert(it.key().mid(prefix.size()), it.value().toString());
        }
        return result;
    }
};

// Reads a copy: QSettings shares one parse of a file within a process, and a look from the test
// must neither hide from the program that its file is unreadable nor lock the file.
inline Parsed parsedCopy(const QString& path)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.ini"));
    QFile::copy(path, copy);
    QSettings file(copy, QSettings::IniFormat);
    Parsed parsed;
    for (const QString& key : file.allKeys())
        parsed.values.insert(key, file.value(key));
    parsed.readable = file.status() == QSettings::NoError;
    return parsed;
}

} // namespace StoredForms
