#include "settings/StartupEntry.h"

#include "platform/FileCopy.h"

#include "services/MessageBoxes.h"
#include "services/ProgramTexts.h"
#include "settings/StartupSwitch.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstdlib>

namespace {

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString entryPath(const QString& name)
{
    return autostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

// An argument of an Exec line. With a reserved character it goes in double quotes, inside which
// '"', '`', '$' and '\' take a backslash; a literal '%' is always doubled.
QString execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);

    QString out;
    if (needsQuotes)
        out += QLatin1Char('"');
    for (QChar c : argument) {
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            out += QLatin1Char('\\');
        if (c == u'%')
            out += QLatin1Char('%');
        out += c;
    }
    if (needsQuotes)
        out += QLatin1Char('"');
    return out;
}

// The escapes every string value of a Desktop Entry goes through, after the Exec quoting; a raw
// tab or line break would be invalid or end the value early.
QString escapeStringValue(const QString& value)
{
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray desktopEntry(const QString& name, const QString& folder)
{
    // A leading "//" is implementation-defined in POSIX, so a root folder gives no doubled slash.
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    const QString program = folder + separator + name;
    const QString exec =
        execArgument(program) + QLatin1Char(' ') + execArgument(StartupSwitch::Text);
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Zell Omenday"),
        // A program removed since keeps no broken login item.
        QStringLiteral("TryExec=") + escapeStringValue(program),
        QStringLiteral("Exec=") + escapeStringValue(exec),
        QStringLiteral("Icon=") + escapeStringValue(name),
        QStringLiteral("Terminal=false"),
        QStringLiteral("X-GNOME-Autostart-enabled=true"),
    };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Writes a temporary file beside the target and renames it over, so a crash or a full disk
// never leaves a half-written entry; 0 or the errno of the call that failed.
int replaceFile(const QByteArray& path, const QByteArray& data)
{
    QByteArray copy;
    if (const int error = FileCopy::writeBeside(path, data, 0644, copy))
        return error;
    const int error = FileCopy::renameOver(copy, path);
    if (error != 0)
        FileCopy::remove(copy);
    return error;
}

// Why no login entry can start the program from `folder`, or nothing when one can. An empty
// folder is one whose name did not decode as text: the entry would name another path. A '%' has
// to be written doubled, and launchers that do not undo that look for a program that is not there.
QString unlaunchableFolder(const QString& folder)
{
    if (folder.isEmpty())
        return ProgramTexts::StartupFolderNotText;
    if (folder.contains(QLatin1Char('%')))
        return ProgramTexts::startupFolderWithPercent(folder);
    return {};
}

} // namespace

StartupEntry::StartupEntry(MessageBoxes& messages)
    : m_messages(messages)
{}

bool StartupEntry::IsRunAtStartup(const QString& name) const
{
    return QFileInfo(entryPath(name)).isFile();
}

void StartupEntry::SetRunAtStartup(const QString& name, const QString& folder, bool on)
{
    const QByteArray autostart = QFile::encodeName(autostartFolder());
    const auto tell = [this](const QString& text) { m_messages.show(text, MessageStyle::Ok); };
    if (!on) {
        const int error = FileCopy::openFolderForWriting(autostart, false);
        // No folder holds no entry: there is nothing to remove, and that is no failure.
        if (error == ENOENT)
            return;
        if (error != 0)
            return tell(ProgramTexts::startupKeyNotOpened(error));
        // As with the registry value, a removal that fails or finds nothing is not told.
        FileCopy::remove(QFile::encodeName(entryPath(name)));
        return;
    }
    if (const QString refusal = unlaunchableFolder(folder); !refusal.isEmpty()) {
        m_messages.show(refusal, MessageStyle::OkInformation);
        return;
    }
    if (const int error = FileCopy::openFolderForWriting(autostart, true))
        return tell(ProgramTexts::startupKeyNotOpened(error));
    if (const int error =
            replaceFile(QFile::encodeName(entryPath(name)), desktopEntry(name, folder)))
        tell(ProgramTexts::startupKeyNotSet(error));
}
