#include "settings/SettingsFile.h"

#include "platform/FileCopy.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// QSettings' escaping of section and key names: '/' within a key becomes '\', and anything but
// letters, digits, '_', '-' and '.' a percent code.
QByteArray escapedKey(const QString& key)
{
    QByteArray out;
    for (QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                   (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += HexDigits[ch / 16];
            out += HexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += HexDigits[(ch >> shift) & 0xF];
        }
    }
    return out;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A value as QSettings writes it: in double quotes only where blanks at either end, commas,
// semicolons or '=' would otherwise change what is read. A control character is a hex escape,
// and so is a hex digit right after one, which would otherwise lengthen it.
QByteArray escapedValue(const QString& text)
{
    QString out; // escapes are ASCII; the whole goes to UTF-8 at once, surrogate pairs and all
    bool needsQuotes = text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
    bool afterHexEscape = false;
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        needsQuotes = needsQuotes || ch == u';' || ch == u',' || ch == u'=';
        if (ch == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (ch == u'"') {
            out += QStringLiteral("\\\"");
        } else if (ch == u'\n') {
            out += QStringLiteral("\\n");
        } else if (ch == u'\r') {
            out += QStringLiteral("\\r");
        } else if (ch == u'\t') {
            out += QStringLiteral("\\t");
        } else if (ch < 0x20 || (afterHexEscape && isHexDigit(c))) {
            out += QStringLiteral("\\x") + QLatin1Char(HexDigits[ch / 16]) +
                   QLatin1Char(HexDigits[ch % 16]);
            afterHexEscape = true;
            continue;
        } else {
            out += c;
        }
        afterHexEscape = false;
    }
    // A lone surrogate has no UTF-8 form; the read-back finds it missing.
    const QByteArray bytes = out.toUtf8();
    return needsQuotes ? '"' + bytes + '"' : bytes;
}

QString latin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

// The text form QSettings gives each kind of value; '@' marks the special forms, so a text that
// begins with one doubles it.
QByteArray valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        return escapedValue(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text);
    }
    case QMetaType::QStringList: {
        const QStringList items = value.toStringList();
        if (items.isEmpty())
            return "@Invalid()";
        QByteArrayList parts;
        for (const QString& item : items)
            parts << valueText(item);
        return parts.join(", ");
    }
    case QMetaType::QByteArray:
        return escapedValue(QStringLiteral("@ByteArray(") + latin1(value.toByteArray()) +
                            QLatin1Char(')'));
    case QMetaType::UnknownType:
        return "@Invalid()";
    default: {
        QByteArray stream;
        {
            QDataStream out(&stream, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_0);
            out << value;
        }
        return escapedValue(QStringLiteral("@Variant(") + latin1(stream) + QLatin1Char(')'));
    }
    }
}

bool readsBackAs(const QString& path, const SettingsFile::Values& values)
{
    QSettings copy(path, QSettings::IniFormat);
    const QStringList keys = copy.allKeys();
    if (copy.status() != QSettings::NoError || keys.size() != values.size())
        return false;
    for (const QString& key : keys) {
        const auto expected = values.constFind(key);
        if (expected == values.cend() || copy.value(key) != *expected)
            return false;
    }
    return true;
}

} // namespace

namespace SettingsFile {

QByteArray iniText(const Values& values)
{
    QMap<QString, QByteArray> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        // Keys outside a section belong to [General]; a section of that name is escaped.
        QString section = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        QByteArray heading = escapedKey(section);
        if (slash >= 0 && section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            heading = '%' + heading;
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[QString::fromLatin1(heading)] += escapedKey(key) + '=' + valueText(*it) + '\n';
    }
    QByteArray text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + it.key().toLatin1() + "]\n" + *it;
    }
    return text;
}

QString target(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isSymLink())
        return path;
    const QString resolved = file.canonicalFilePath();
    // A link to nowhere yet: the write makes the file it names.
    return resolved.isEmpty() ? file.symLinkTarget() : resolved;
}

bool replace(const QString& path, const Values& values)
{
    const QString file = target(path);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    const QByteArray name = QFile::encodeName(file);
    const FileCopy::Existing old = FileCopy::existing(name);
    // A file the user made read-only stays as it is.
    if (old.exists && !old.writable)
        return false;

    QByteArray copy;
    const auto mode = old.exists ? std::optional(old.mode) : std::nullopt;
    if (FileCopy::writeBeside(name, iniText(values), mode, copy) != 0)
        return false;
    // QSettings sees a change on disk by the size and the modification time in whole
    // milliseconds: a copy of the same size written within the old file's millisecond must carry
    // a later one.
    if (old.exists)
        FileCopy::stampLaterThan(copy, old.modifiedMs);
    const bool replaced =
        readsBackAs(QFile::decodeName(copy), values) && FileCopy::renameOver(copy, name) == 0;
    if (!replaced) {
        FileCopy::remove(copy);
        return false;
    }
    return FileCopy::syncFolder(QFile::encodeName(folder));
}

void removeLeftoverCopies(const QString& path)
{
    const QFileInfo file(target(path));
    const QDir folder = file.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!entry.isSymLink() && FileCopy::namesACopyOf(entry.fileName(), file.fileName()))
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace SettingsFile
