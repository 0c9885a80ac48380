#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// Writes the settings file in place of QSettings' own save, which on a full disk replaces the
// file with a short copy and still reports success. The new text goes into a copy beside the
// file, reaches the disk and is read back; only a copy that holds every value replaces the file,
// so the file always holds either all it held or all it is meant to hold.
namespace SettingsFile {
// Keys as QSettings names them: "Section/key"; keys outside any section have no "/".
using Values = QMap<QString, QVariant>;

// INI text that QSettings reads back as `values`.
QByteArray iniText(const Values& values);

// Replaces the file at `path` (the file a symbolic link points at, for a link) with `values`.
// False, and the file as it was, when any step fails or the copy does not read back whole.
bool replace(const QString& path, const Values& values);

// The file a write replaces: `path` itself, or the file its symbolic link points at.
QString target(const QString& path);

// Removes the copies a write killed before its rename leaves beside `path`: the file's name, a
// dot and six letters or digits. Nothing else is touched.
void removeLeftoverCopies(const QString& path);
} // namespace SettingsFile
