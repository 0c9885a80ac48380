#pragma once

#include "app/Program.h"
#include "settings/SettingsStore.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// A file's bytes as they are on the disk; none when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether `widget` lies in front of its sibling `other`: raising moves a widget to the end of
// its parent's children.
inline bool inFront(const QWidget* widget, const QWidget* other)
{
    const QObjectList siblings = widget->parentWidget()->children();
    return siblings.indexOf(widget) > siblings.indexOf(other);
}

// A whole program on the test seams: a settings file and a lock folder in a temporary folder,
// the startup entry under the test's own XDG_CONFIG_HOME.
struct ProgramFixture {
    ProgramFixture() { QDir(autostartFolder()).removeRecursively(); }
    ~ProgramFixture() { QDir(autostartFolder()).removeRecursively(); }

    static QString autostartFolder()
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart");
    }
    QString settingsPath() const { return dir.filePath("ZellFreeOmenday/ZellFreeOmenday.ini"); }
    QString settingsFolder() const { return dir.filePath("ZellFreeOmenday"); }

    std::unique_ptr<Program> makeProgram(const QStringList& arguments = {})
    {
        ProgramSetup setup;
        setup.arguments = arguments;
        setup.exeBaseName = QStringLiteral("ZellFreeOmenday");
        setup.exeFolder = QStringLiteral("/opt/zell omenday");
        setup.lockFolder = settingsFolder();
        setup.locale = locale;
        const QString path = settingsPath();
        setup.openStore = [this, path](bool readOnly) {
            auto store =
                std::make_unique<SettingsStore>(path, readOnly ? SettingsStore::Access::ReadOnly
                                                               : SettingsStore::Access::ReadWrite);
            store->setWriteObserver([this](const SettingsStore::KeyValues& values) {
                for (const auto& [key, value] : values)
                    writes << key + QLatin1Char('=') + value;
            });
            return store;
        };
        return std::make_unique<Program>(
            Services{clock, random, messages, browser, [this](int code, bool) { endings << code; }},
            std::move(setup));
    }

    // Starts a program, keeps it as `program`, and returns whether it started.
    bool start(const QStringList& arguments = {})
    {
        program = makeProgram(arguments);
        return program->start();
    }

    QByteArray settingsBytes() const { return fileBytes(settingsPath()); }

    QString stored(const QString& key) const
    {
        QSettings file(settingsPath(), QSettings::IniFormat);
        return file.value(QStringLiteral("Settings/") + key).toString();
    }
    QStringList storedKeys() const
    {
        QSettings file(settingsPath(), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Settings"));
        return file.childKeys();
    }
    // A hand edit, and the change notification the running program's event loop takes in.
    void store(const QString& key, const QString& value)
    {
        {
            QSettings file(settingsPath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Settings/") + key, value);
        }
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    FakeClock clock;
    ScriptedRandom random{{0.5f}};
    ScriptedMessageBoxes messages;
    RecordingBrowser browser;
    QList<int> endings;
    QStringList writes; // every write the program asks for, as key=value, in order
    std::unique_ptr<Program> program;
};
