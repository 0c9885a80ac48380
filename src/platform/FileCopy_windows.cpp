/*
 * Windows form of the atomic-replace steps. Paths are turned back into wide text, and the copy is
 * created under a fresh exclusive name and flushed. A read-only attribute stands in for a missing
 * owner write bit. The write-through rename makes a separate folder sync needless. Times are
 * converted between FILETIME ticks and Unix milliseconds so that stamping can move a modification
 * time forward.
 */
#include "platform/FileCopy.h"

#include <QFile>
#include <QString>

#include <windows.h>

namespace {
// Paths come in the local 8-bit encoding Qt gives them; the wide calls take them back as Qt's text.
std::wstring wide(const QByteArray& path)
{
    return QFile::decodeName(path).toStdWString();
}

// FILETIME counts 100-nanosecond steps since 1601.
constexpr qint64 EpochIn100ns = 116444736000000000LL;

qint64 millisecondsOf(const FILETIME& time)
{
    // Joins the two 32-bit halves into one tick count.
    const qint64 ticks = (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // Shifts to the Unix epoch, then divides by 10000 ticks per millisecond: EpochIn100ns + 10000
    // ticks give 1 ms.
    return (ticks - EpochIn100ns) / 10000;
}

FILETIME fileTimeOf(qint64 ms)
{
    // The inverse conversion: 1 ms gives EpochIn100ns + 10000 ticks.
    const quint64 ticks = quint64(ms * 10000 + EpochIn100ns);
    return {DWORD(ticks & 0xFFFFFFFFu), DWORD(ticks >> 32)};
}

int writeAll(HANDLE file, const QByteArray& data)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        // WriteFile takes a DWORD count, so data goes in chunks of at most 1 GiB, and a short
        // write loops on for the rest.
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, next, chunk, &written, nullptr))
            return int(GetLastError());
        next += written;
        left -= written;
    }
    return 0;
}
} // namespace

namespace FileCopy {

Existing existing(const QByteArray& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data))
        return {};
    const bool writable = !(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    // Windows has no mode bits, so only the read-only attribute decides between 0666 and 0444.
    return {true, writable, writable ? 0666u : 0444u, millisecondsOf(data.ftLastWriteTime)};
}

int writeBeside(const QByteArray& path, const QByteArray& data, std::optional<Mode> mode,
                QByteArray& copy)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    // A name nobody holds, as mkstemp finds one.
    for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        copy = copyName(path);
        // CREATE_NEW fails on a name already taken, so a collision draws another name, while any
        // other error ends the search.
        file = CreateFileW(wide(copy).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        return int(GetLastError());
    int error = writeAll(file, data);
    if (error == 0 && !FlushFileBuffers(file))
        error = int(GetLastError());
    if (!CloseHandle(file) && error == 0)
        error = int(GetLastError());
    // The attribute is set after the handle is closed, and only when the replaced file lacked the
    // owner write bit.
    if (error == 0 && mode && !(*mode & 0200) &&
        !SetFileAttributesW(wide(copy).c_str(), FILE_ATTRIBUTE_READONLY))
        error = int(GetLastError());
    if (error != 0)
        DeleteFileW(wide(copy).c_str());
    return error;
}

void stampLaterThan(const QByteArray& path, qint64 modifiedMs)
{
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    // Keeps the new time strictly later than modifiedMs even when the clock reads the same or
    // earlier.
    if (millisecondsOf(now) <= modifiedMs)
        now = fileTimeOf(modifiedMs + 1);
    HANDLE file = CreateFileW(wide(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened simply keeps its time.
    if (file == INVALID_HANDLE_VALUE)
        return;
    // Sets the access and write times, and leaves the creation time unchanged.
    SetFileTime(file, nullptr, &now, &now);
    CloseHandle(file);
}

int renameOver(const QByteArray& copy, const QByteArray& path)
{
    // Write-through: the rename is on the disk when the call returns.
    return MoveFileExW(wide(copy).c_str(), wide(path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : int(GetLastError());
}

void remove(const QByteArray& path)
{
    DeleteFileW(wide(path).c_str());
}

// Windows gives a folder no flush of its own; the write-through rename has already reached the
// disk.
bool syncFolder(const QByteArray&)
{
    return true;
}

} // namespace FileCopy
