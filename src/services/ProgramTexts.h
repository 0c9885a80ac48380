#pragma once

#include <QString>

// The program's own messages, told by the layers below the windows: they cannot reach a
// window's texts header. Fixed texts are constants; a text that names a value is a function.
namespace ProgramTexts {

// The notification area entry.
inline const QString TrayTip = QStringLiteral("Recent");

// Start.
inline const QString AlreadyRunning = QStringLiteral("Application is already running");
inline QString cannotLock(const QString& folder, const QString& problem)
{
    return QStringLiteral("Zell Omenday cannot make its lock file in %1: %2. It cannot tell "
                          "whether another copy is running, so it saves no settings until it "
                          "is started again.")
        .arg(folder, problem);
}
// Why the lock could not be made, as cannotLock's `problem`.
inline const QString LockFolderNotMade = QStringLiteral("the folder cannot be made");
inline const QString LockFolderNotWritable = QStringLiteral("the folder cannot be written to");
inline const QString LockFolderFull = QStringLiteral("the folder is full or cannot be written to");
inline const QString LockOfAnotherUser = QStringLiteral("its lock file belongs to another user");

// Settings.
inline QString settingsNotSaved(const QString& location)
{
    return QStringLiteral("Zell Omenday could not save its settings to %1. Changes made now last "
                          "only until the program ends.")
        .arg(location);
}

// Start at login. The failures read as the Windows entry's, with the error number in place of
// the registry's status.
inline QString startupKeyNotOpened(int error)
{
    return QStringLiteral("Error %1 opening key\r\n").arg(error);
}
inline QString startupKeyNotSet(int error)
{
    return QStringLiteral("Error %1 setting key\r\n").arg(error);
}
inline const QString StartupFolderNotText =
    QStringLiteral("Zell Omenday cannot start at login from the folder it is installed in: the "
                   "folder's name is not valid text, so no login entry can name it. Move the "
                   "program to another folder, then choose again.");
inline QString startupFolderWithPercent(const QString& folder)
{
    return QStringLiteral("Zell Omenday cannot start at login from %1: desktops do not start "
                          "programs from a folder whose name holds \"%\". Move the program to "
                          "another folder, then choose again.")
        .arg(folder);
}

// The update reminder. The carriage return stands alone, with no line feed.
inline const QString UpdateQuestion = QStringLiteral("There maybe an update to this software "
                                                     "available\rDo you want to check for an "
                                                     "update?");

// The refer-a-friend form: what each box shows until the user types into it, which the form's
// checks take for nothing typed, and why the form is refused.
inline const QString NamePlaceholder = QStringLiteral("Your Name");
inline const QString EmailPlaceholder = QStringLiteral("Your Email Address");
inline const QString MessagePlaceholder = QStringLiteral("Your Message");
inline const QString FriendNamePlaceholder = QStringLiteral("Friend's Name");
inline const QString FriendEmailPlaceholder = QStringLiteral("Friend's Email Address");
inline const QString DistinctAddresses = QStringLiteral("Please Enter Distinct Email Addresses");
inline const QString ProperAddress = QStringLiteral("Please Enter Proper Email Address");
inline const QString EnterName = QStringLiteral("Please Enter Your Name");
inline const QString EnterEmail = QStringLiteral("Please Enter Your Email");
inline const QString EnterMessage = QStringLiteral("Please Enter Your Message");
inline const QString EnterFriendName = QStringLiteral("Please Enter Your Friend's Name");
inline const QString EnterFriendEmail = QStringLiteral("Please Enter Your Friend's Email");
inline const QString TooLong =
    QStringLiteral("The Text You Entered Is Too Long To Send. Please Shorten Your Message");

} // namespace ProgramTexts
