#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <optional>

// The system's steps of an atomic replace: the new content as a whole file beside the old one,
// on the disk before it is renamed over the old one, and the rename itself on the disk after.
// One source file per platform implements them. Paths are in the system's encoding; the calls
// that can fail give 0 or the system's error number of the step that failed.
namespace FileCopy {

// Permission bits as Unix writes them (0644); on Windows only the owner's write bit counts.
using Mode = unsigned;

// What a replace keeps of the file it replaces.
struct Existing {
    bool exists = false;
    bool writable = false; // by this user
    Mode mode = 0;
    qint64 modifiedMs = 0; // since the epoch
};

Existing existing(const QByteArray& path);

// Writes data into a new file named path + "." and six letters or digits, every write checked and
// the file flushed to the disk; copy receives its name. The copy takes `mode`, the mode of the
// file it is to replace; without one it gets what any new file of the user's gets, the system
// applying the user's file-creation mask. No copy is left behind on failure.
int writeBeside(const QByteArray& path, const QByteArray& data, std::optional<Mode> mode,
                QByteArray& copy);

// A name for a copy of path that nobody may hold yet.
inline QByteArray copyName(const QByteArray& path)
{
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = path + '.';
    for (int i = 0; i < 6; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
    return name;
}

// Whether `name` is that of a copy writeBeside makes of the file called `fileName`.
inline bool namesACopyOf(const QString& name, const QString& fileName)
{
    const qsizetype stem = fileName.size() + 1;
    const auto isLetterOrDigit = [](QChar c) {
        return c.unicode() < 128 && std::isalnum(static_cast<unsigned char>(c.unicode()));
    };
    return name.size() == stem + 6 && name.startsWith(fileName) && name[stem - 1] == u'.' &&
           std::all_of(name.cbegin() + stem, name.cend(), isLetterOrDigit);
}

#ifndef Q_OS_WIN
// Writes all of data to the open file fd, an interrupted write taken up again.
int writeAll(int fd, const QByteArray& data);

// Makes sure the folder is there and takes new files; with `create` it makes the folder and its
// missing parents first. 0 or the error number that stands in the way.
int openFolderForWriting(const QByteArray& path, bool create);
#endif

// Gives path a modification time later than modifiedMs, now or a millisecond after it.
void stampLaterThan(const QByteArray& path, qint64 modifiedMs);

// Renames copy over path in one step.
int renameOver(const QByteArray& copy, const QByteArray& path);

void remove(const QByteArray& path);

// Puts the folder's entries, a rename into it included, on the disk. False when that fails.
bool syncFolder(const QByteArray& folder);

} // namespace FileCopy
