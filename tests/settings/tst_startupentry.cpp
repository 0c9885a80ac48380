/*
 * Tests StartupEntry's autostart handling: each case points XDG_CONFIG_HOME at a fresh temporary
 * folder in init, drives SetRunAtStartup and IsRunAtStartup with a ScriptedMessageBoxes recorder,
 * and inspects the .desktop file written under autostart. entryValue and execArguments parse that
 * file separately, reading a key from the [Desktop Entry] group and splitting Exec into arguments,
 * so the checks do not reuse StartupEntry's own encoding. desktop-file-validate and gio launch act
 * as outside judges of the result. Failure cases block the folder or the entry file and check the
 * "opening key" and "setting key" messages, with NotRoot keeping permission checks meaningful
 * under root.
 */
#include "settings/StartupEntry.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {

// The program name passed to every call; the entry file is Name plus ".desktop", and the expected
// executable is the folder joined with Name.
const QString Name = QStringLiteral("ZellFreeOmenday");

// The value of a key in the [Desktop Entry] group, with the string escapes undone.
std::optional<QString> entryValue(const QString& path, const QString& key)
{
    // A file that is missing or cannot be read gives nullopt, just like a missing key, so callers
    // QVERIFY the optional before using it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inGroup = false;
    // Each header line resets inGroup, so a key with the same name in another group is never read.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        // The key must be followed directly by '=', so "ExecX=" never matches "Exec". The first
        // matching line in the group wins.
        if (!inGroup || !line.startsWith(key + QLatin1Char('=')))
            continue;
        const QString raw = line.mid(key.size() + 1);
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A lone backslash at the very end is kept as it is. For example, raw "a\sb\" gives "a
            // b\".
            if (raw[i] != u'\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            // An unknown escape becomes a visible marker instead of being dropped, so any
            // comparison against the expected value fails and shows where.
            const QChar next = raw[++i];
            if (next == u's')
                value += u' ';
            else if (next == u'n')
                value += u'\n';
            else if (next == u't')
                value += u'\t';
            else if (next == u'r')
                value += u'\r';
            else if (next == u'\\')
                value += u'\\';
            else
                value += QStringLiteral("<bad escape>");
        }
        return value;
    }
    return std::nullopt;
}

// Splits an Exec value into its arguments the way a launcher does; nullopt when it breaks the
// quoting rules or holds a field code other than "%%".
std::optional<QStringList> execArguments(const QString& exec)
{
    // Characters that may not stand unquoted in an argument. Meeting one outside quotes rejects
    // the whole value.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool started = false;
    bool quoted = false;
    // Closes the current argument. Each "%%" becomes a single '%', while any other '%', including
    // one at the end, fails. For example, "100%%" gives "100%", but "a%f" returns false.
    auto finish = [&]() -> bool {
        QString argument;
        for (qsizetype i = 0; i < current.size(); ++i) {
            if (current[i] == u'%') {
                if (i + 1 == current.size() || current[i + 1] != u'%')
                    return false;
                ++i;
            }
            argument += current[i];
        }
        arguments << argument;
        current.clear();
        started = false;
        return true;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // Inside quotes, a backslash may escape only ", `, $ or \. A bare backslash, backtick
            // or dollar rejects the value. For example, the quoted text a\"b yields a"b.
            if (c == u'\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1]))
                current += exec[++i];
            else if (c == u'"')
                quoted = false;
            else if (c == u'\\' || c == u'`' || c == u'$')
                return std::nullopt;
            else
                current += c;
        } else if (c == u' ') {
            // Runs of spaces only separate arguments. An empty argument can come only from "",
            // because the opening quote sets started.
            if (started && !finish())
                return std::nullopt;
        } else if (c == u'"') {
            // A quoted part joins any unquoted text around it into one argument, so ab"c d" gives
            // the single argument "abc d".
            quoted = started = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            started = true;
        }
    }
    // An unterminated quote rejects the value. Otherwise any pending text is finished as the last
    // argument.
    if (quoted || (started && !finish()))
        return std::nullopt;
    return arguments;
}

QStringList filesIn(const QString& folder)
{
    // Hidden names are listed too, so a leftover temporary or dot file next to the entry shows up
    // in the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// File modes mean nothing to root: while this lives, a test run as root acts as the user nobody.
struct NotRoot {
    // Nothing changes unless the effective user is root. For any other user, why stays empty and
    // dropped stays false.
    NotRoot()
    {
        if (::geteuid() != 0)
            return;
        // The group is changed first, because after the user id is dropped the process could no
        // longer change its group.
        if (::setegid(NobodyId) != 0 || ::seteuid(NobodyId) != 0) {
            why = QStringLiteral("root cannot act as the user nobody here: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
            // If the group changed but the user change failed, root's group is put back. If even
            // that fails, the process aborts instead of running the remaining tests with the wrong
            // group.
            if (::setegid(0) != 0)
                std::abort();
            return;
        }
        dropped = true;
    }
    ~NotRoot()
    {
        // The user is restored before the group, the reverse of dropping, because only root may
        // set the group back.
        if (dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
            std::abort(); // the remaining tests would run without root's rights
    }
    // Copying is disabled so that exactly one object undoes the drop.
    NotRoot(const NotRoot&) = delete;
    NotRoot& operator=(const NotRoot&) = delete;

    static constexpr uid_t NobodyId = 65534;
    // Non-empty only when dropping failed. The caller skips the test on it.
    QString why;
    bool dropped = false;
};

// QVERIFY inside this helper records a failure and returns from the helper alone. The calling test
// then carries on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestStartupEntry : public QObject {
    Q_OBJECT

private:
    // These paths come from the temporary folder made in init, so they are valid only between init
    // and cleanup.
    QString configHome() const { return m_configHome->path(); }
    QString autostart() const { return configHome() + QStringLiteral("/autostart"); }
    QString entryFile(const QString& name) const
    {
        return autostart() + QLatin1Char('/') + name + QStringLiteral(".desktop");
    }

    // Replaced in every init, so each test function and each data row starts with an empty config
    // home.
    std::unique_ptr<QTemporaryDir> m_configHome;

private slots:
    void init()
    {
        m_configHome = std::make_unique<QTemporaryDir>();
        QVERIFY(m_configHome->isValid());
        // QStandardPaths reads XDG_CONFIG_HOME. The comparison below proves the override took
        // effect before anything is written, so no case reaches the real autostart folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                 configHome());
    }
    void cleanup()
    {
        // One case puts a file where the config home was; the folder's own cleanup misses it.
        if (QFileInfo(configHome()).isFile())
            QFile::remove(configHome());
        // Destroying the QTemporaryDir deletes the folder together with its contents.
        m_configHome.reset();
    }

    void entryStartsTheExecutableWithTheSwitch_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("executable");
        const std::pair<const char*, QString> folders[] = {
            {"plain", QStringLiteral("/opt/omenday")},
            {"blanks", QStringLiteral("/home/ann/My Programs/Zell Omenday")},
            {"quotes", QStringLiteral("/srv/say \"hi\" and 'bye'")},
            {"backslashes", QStringLiteral("/srv/back\\slash\\\\twice")},
            {"shell expansions", QStringLiteral("/srv/$HOME and ${PATH} and `id`")},
            {"other reserved", QStringLiteral("/srv/~a;b|c&d>e<f*g?h#i(j)")},
            {"tab, line break, return", QStringLiteral("/srv/tab\there/line\nbreak/cr\rend")},
            {"non-ASCII",
             QStringLiteral("/home/J\u00fcrgen/\u65e5\u672c/\u041f\u0440\u043e\u0433")},
        };
        // Each row's executable is the folder plus "/" plus Name, for example
        // "/opt/omenday/ZellFreeOmenday".
        for (const auto& [label, folder] : folders)
            QTest::newRow(label) << folder << folder + QLatin1Char('/') + Name;
        // Kept separate because plain joining would give "//" + Name. The entry must name exactly
        // "/" + Name.
        QTest::newRow("root folder") << QStringLiteral("/") << QStringLiteral("/") + Name;
    }
    void entryStartsTheExecutableWithTheSwitch()
    {
        QFETCH(QString, folder);
        QFETCH(QString, executable);
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);

        // The config home is fresh, so no entry exists yet.
        QVERIFY(!entry.IsRunAtStartup(Name));
        entry.SetRunAtStartup(Name, folder, true);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(entry.IsRunAtStartup(Name));
        // Exactly one file must be present, so writing leaves no temporary file behind.
        QCOMPARE(filesIn(autostart()), QStringList{Name + QStringLiteral(".desktop")});

        const std::optional<QString> exec = entryValue(entryFile(Name), QStringLiteral("Exec"));
        QVERIFY(exec);
        const std::optional<QStringList> arguments = execArguments(*exec);
        QVERIFY2(arguments, qPrintable(*exec));
        // Whatever characters the folder holds, Exec must split into exactly two arguments: the
        // executable and the switch.
        QCOMPARE(*arguments, (QStringList{executable, QStringLiteral("/STARTUP")}));
        QCOMPARE(entryValue(entryFile(Name), QStringLiteral("Type")),
                 QStringLiteral("Application"));
        QCOMPARE(entryValue(entryFile(Name), QStringLiteral("Name")),
                 QStringLiteral("Zell Omenday"));

        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        // A missing validator fails the case instead of skipping it.
        if (validator.isEmpty())
            QFAIL("desktop-file-validate is missing (Debian package desktop-file-utils)");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {entryFile(Name)});
        // -1 waits with no timeout.
        QVERIFY(validate.waitForFinished(-1));
        const QString report = QString::fromUtf8(validate.readAll());
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0,
                 qPrintable(report));
        // Even with exit code 0, any warning or hint in the report fails the case.
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    // A desktop's own launcher (GLib's, as GNOME and others use) reads the entry and starts
    // exactly the program with the switch: a recorder under the program's name, in a real folder
    // of each awkward kind, writes down what it was started with.
    void aRealLauncherStartsExactlyTheProgram_data()
    {
        QTest::addColumn<QString>("folder"); // below a temporary folder
        QTest::newRow("plain") << "omenday";
        QTest::newRow("blanks") << "My Programs/Zell Omenday";
        QTest::newRow("quotes") << "say \"hi\" and 'bye'";
        QTest::newRow("backslashes") << "back\\slash\\\\twice";
        QTest::newRow("shell expansions") << "$HOME and ${PATH} and `id`";
        QTest::newRow("other reserved") << "~a;b|c&d>e<f*g?h#i(j)";
        QTest::newRow("tab, line break, return") << "tab\there/line\nbreak/cr\rend";
        QTest::newRow("non-ASCII") << QStringLiteral("J\u00fcrgen/\u65e5\u672c");
    }

    void aRealLauncherStartsExactlyTheProgram()
    {
        QFETCH(QString, folder);
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty())
            QFAIL("gio is missing (Debian package libglib2.0-bin)");
        QTemporaryDir root;
        const QString programFolder = root.filePath(folder);
        const QString program = programFolder + QLatin1Char('/') + Name;
        const QString record = root.filePath("record");
        QVERIFY(QDir().mkpath(programFolder));
        // The recorder writes $0 and each argument, each followed by a NUL, into the file named by
        // OMENDAY_RECORD. Blanks, tabs and line breaks therefore come back unchanged.
        writeFile(program, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > \"$OMENDAY_RECORD\"\n");
        // Only the owner may read, write and run the recorder, which is enough for the launcher
        // started by this user.
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ScriptedMessageBoxes messages;
        StartupEntry(messages).SetRunAtStartup(Name, programFolder, true);
        QCOMPARE(messages.texts(), QStringList());

        QProcess launcher;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OMENDAY_RECORD", record);
        launcher.setProcessEnvironment(env);
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        launcher.start(gio, {"launch", entryFile(Name)});
        // Waits up to 30 seconds for gio itself; a non-zero exit shows gio's merged output.
        QVERIFY(launcher.waitForFinished(30000));
        QVERIFY2(launcher.exitCode() == 0, launcher.readAll().constData());
        // gio can return before the started program has written anything, so the record file is
        // polled for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(record).size() > 0, 10000);
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        // Every field ends in a NUL, so splitting leaves one final empty element. It is taken off
        // and checked on the next line.
        QByteArrayList started = recorded.readAll().split('\0');
        QCOMPARE(started.takeLast(), QByteArray());
        // $0 is the path the launcher actually ran, compared in the file-name encoding that
        // QFile::encodeName produces.
        QCOMPARE(started, (QByteArrayList{QFile::encodeName(program), "/STARTUP"}));
    }

    // A folder no entry can name exactly is refused, with a message, and nothing is written.
    void aFolderNoEntryCanNameIsRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("told");
        QTest::newRow("a percent sign") << "/srv/100% sure"
                                        << "/srv/100% sure";
        QTest::newRow("a name that is not valid text") << ""
                                                       << "not valid text";
    }

    void aFolderNoEntryCanNameIsRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, told);
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);
        entry.SetRunAtStartup(Name, folder, true);
        // Exactly one message must be shown, and its text must contain the row's told string.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.texts().first().contains(told), qPrintable(messages.texts().first()));
        QVERIFY(!entry.IsRunAtStartup(Name));
        // Nothing may be written on refusal, not even the autostart folder.
        QVERIFY(!QFileInfo::exists(autostart()));
    }

    void writingAgainPointsTheEntryAtTheNewFolder()
    {
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);
        entry.SetRunAtStartup(Name, QStringLiteral("/old/place"), true);
        // The second write replaces the entry: one file, naming the new folder.
        entry.SetRunAtStartup(Name, QStringLiteral("/new/place"), true);

        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(filesIn(autostart()), QStringList{Name + QStringLiteral(".desktop")});
        const std::optional<QString> exec = entryValue(entryFile(Name), QStringLiteral("Exec"));
        QVERIFY(exec);
        QCOMPARE(execArguments(*exec),
                 (QStringList{QStringLiteral("/new/place/") + Name, QStringLiteral("/STARTUP")}));
    }

    void entryUnderAnotherNameIsNeitherSeenNorRemoved()
    {
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);
        // An entry under another name must survive every call made for Name.
        entry.SetRunAtStartup(QStringLiteral("OldName"), QStringLiteral("/opt/a"), true);

        QVERIFY(!entry.IsRunAtStartup(Name));
        // Removing Name while only OldName exists shows no message and leaves OldName in place.
        entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), false);
        QVERIFY(entry.IsRunAtStartup(QStringLiteral("OldName")));

        entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), true);
        entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), false);
        QVERIFY(!entry.IsRunAtStartup(Name));
        QCOMPARE(filesIn(autostart()), QStringList{QStringLiteral("OldName.desktop")});
        QCOMPARE(messages.texts(), QStringList());
    }

    void removingAnAbsentEntryShowsNothing_data()
    {
        QTest::addColumn<bool>("folderExists");
        // Removal must not create the folder; the last check compares its existence with the row.
        QTest::newRow("no autostart folder") << false;
        QTest::newRow("empty autostart folder") << true;
    }
    void removingAnAbsentEntryShowsNothing()
    {
        QFETCH(bool, folderExists);
        if (folderExists)
            QVERIFY(QDir().mkpath(autostart()));
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);

        entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), false);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(!entry.IsRunAtStartup(Name));
        QCOMPARE(QFileInfo::exists(autostart()), folderExists);
    }

    // Writing and removing both open the autostart folder first, as the Windows entry opens the
    // Run key for writing; a folder that cannot be opened stops either with the opening message.
    void folderThatCannotBeOpenedGivesTheOpeningMessage_data()
    {
        QTest::addColumn<QString>("fileInTheWay");
        QTest::addColumn<bool>("on");
        // Four rows in all: writing and removing, each with autostart as a plain file or with the
        // config home itself a file.
        for (bool on : {true, false}) {
            const char* action = on ? "writing" : "removing";
            QTest::addRow("%s, file named autostart", action) << QStringLiteral("autostart") << on;
            QTest::addRow("%s, config home is a file", action) << QString() << on;
        }
    }
    void folderThatCannotBeOpenedGivesTheOpeningMessage()
    {
        QFETCH(QString, fileInTheWay);
        QFETCH(bool, on);
        if (fileInTheWay.isEmpty()) {
            // The temporary folder is deleted so that a file can take its path. cleanup removes
            // that file afterwards.
            QVERIFY(m_configHome->remove());
            writeFile(configHome(), "not a folder");
        } else {
            writeFile(configHome() + QLatin1Char('/') + fileInTheWay, "not a folder");
        }
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);

        entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), on);
        QCOMPARE(messages.shown.size(), 1);
        // The whole text must match, including the trailing \r\n. The number is captured for the
        // next check.
        const QRegularExpression text(QStringLiteral("^Error (\\d+) opening key\r\n$"));
        const QRegularExpressionMatch match = text.match(messages.shown[0].text);
        QVERIFY2(match.hasMatch(), qPrintable(messages.shown[0].text));
        const int status = match.captured(1).toInt();
        // Either number is accepted as the failure to open the folder when a file stands in its
        // way.
        QVERIFY2(status == ENOTDIR || status == EEXIST, qPrintable(match.captured(1)));
        QCOMPARE(messages.shown[0].style, MessageStyle::Ok);
        QCOMPARE(messages.shown[0].title, QString());
        QVERIFY(!entry.IsRunAtStartup(Name));
        // The file in the way must be left untouched.
        QVERIFY(QFileInfo(fileInTheWay.isEmpty() ? configHome() : autostart()).isFile());
    }

    // A folder the user may enter but not write to is the access failure of the Run key: the
    // opening message with the system's number for it, and the entry stays as it was.
    void folderWithoutWriteAccessGivesTheOpeningMessage_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("writing") << true;
        QTest::newRow("removing") << false;
    }
    void folderWithoutWriteAccessGivesTheOpeningMessage()
    {
        QFETCH(bool, on);
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);
        // When removing, an entry is written first so there is something to keep. When writing, an
        // empty autostart folder is made.
        const bool entryBefore = !on;
        if (entryBefore)
            entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), true);
        else
            QVERIFY(QDir().mkpath(autostart()));
        const QFile::Permissions enterOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        // The config home keeps owner write access, so the only obstacle is autostart, which can
        // be entered and read but not written.
        QVERIFY(QFile::setPermissions(configHome(), enterOnly | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(autostart(), enterOnly));
        const QStringList filesBefore = filesIn(autostart());
        {
            // Under root, both calls in this block run with nobody's ids. Leaving the block, or
            // QSKIP returning from it, restores root.
            const NotRoot user;
            if (!user.why.isEmpty())
                QSKIP(qPrintable(user.why));
            // The folder can be entered: only the missing write access can stop the call.
            QCOMPARE(entry.IsRunAtStartup(Name), entryBefore);
            entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), on);
        }
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Error %1 opening key\r\n").arg(EACCES)});
        QCOMPARE(messages.shown[0].style, MessageStyle::Ok);
        // Write access is given back before the checks and before cleanup, so QTemporaryDir can
        // delete the folder.
        QVERIFY(QFile::setPermissions(autostart(), enterOnly | QFile::WriteOwner));
        QCOMPARE(entry.IsRunAtStartup(Name), entryBefore);
        QCOMPARE(filesIn(autostart()), filesBefore);
    }

    void entryThatCannotBeWrittenGivesTheSettingMessage()
    {
        // A folder where the entry goes makes the final rename fail, even for root.
        QVERIFY(QDir().mkpath(entryFile(Name)));
        ScriptedMessageBoxes messages;
        StartupEntry entry(messages);

        entry.SetRunAtStartup(Name, QStringLiteral("/opt/a"), true);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Error %1 setting key\r\n").arg(EISDIR)});
        QCOMPARE(messages.shown[0].style, MessageStyle::Ok);
        QCOMPARE(messages.shown[0].title, QString());
        QVERIFY(!entry.IsRunAtStartup(Name));
        // The folder in the way remains the only name in autostart, so no temporary file is left
        // behind.
        QCOMPARE(filesIn(autostart()), QStringList{Name + QStringLiteral(".desktop")});
    }
};

// Runs the tests with a QCoreApplication, because no case needs a GUI.
QTEST_GUILESS_MAIN(TestStartupEntry)
#include "tst_startupentry.moc"
