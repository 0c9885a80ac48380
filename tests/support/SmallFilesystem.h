#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A tiny tmpfs mounted over `folder` for the life of the object, to run out of space for real.
// Mounting needs root; isMounted() says whether it worked and why not.
class SmallFilesystem {
public:
    SmallFilesystem(const QString& folder, int kilobytes)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        if (::geteuid() != 0) {
            m_whyNot = QStringLiteral("a full disk needs a tmpfs of its own, which only root "
                                      "can mount; run the tests as root (as CI does)");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1k,mode=0755").arg(kilobytes), QStringLiteral("tmpfs"),
                     folder});
        m_mounted = mount.waitForFinished() && mount.exitCode() == 0;
        if (!m_mounted)
            m_whyNot = QStringLiteral("mount -t tmpfs failed: ") +
                       QString::fromLocal8Bit(mount.readAllStandardError());
    }
    ~SmallFilesystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNotMounted() const { return m_whyNot; }

    // Takes every free block but `blocks`, with a filler file that leaveFree can resize again.
    bool leaveFree(int blocks)
    {
        const QByteArray filler = QFile::encodeName(m_folder + QStringLiteral("/.filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        const off_t full = ::lseek(fd, 0, SEEK_END);
        const bool cut = ::ftruncate(fd, full - off_t(blocks) * 4096) == 0;
        ::close(fd);
        return cut && freeBlocks() == blocks;
    }

    // What was written stays; nothing more can be.
    bool makeReadOnly()
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder}) ==
               0;
    }

    long freeBlocks() const
    {
        struct statvfs info = {};
        if (::statvfs(QFile::encodeName(m_folder).constData(), &info) != 0)
            return -1;
        return long(info.f_bavail * info.f_frsize / 4096);
    }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_whyNot;
};
