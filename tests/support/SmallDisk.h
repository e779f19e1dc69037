#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#endif

// A tiny tmpfs mounted on a folder, to try writes on a disk that fills up. It lives in a mount
// namespace of the test's own, so nothing outside the test sees it, and goes with the test's
// process. Needs root or unprivileged user namespaces; `error` says why when it cannot be made.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, int kib) : folder_(folder)
    {
#ifdef Q_OS_LINUX
        const bool privateNamespace =
            unshare(CLONE_NEWNS) == 0 ||
            unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0; // as `unshare -rm` does, without root
        if (!privateNamespace)
            error = QStringLiteral("no mount namespace of our own: ") + strerror(errno);
        else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 mount("tmpfs", folder.toUtf8().constData(), "tmpfs", 0,
                       QStringLiteral("size=%1k").arg(kib).toUtf8().constData()) != 0)
            error = QStringLiteral("no tmpfs: ") + strerror(errno);
        else
            mounted_ = true;
#else
        Q_UNUSED(kib);
        error = QStringLiteral("tmpfs is Linux only");
#endif
    }
    ~SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (mounted_)
            umount2(folder_.toUtf8().constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const
    {
        return mounted_;
    }

    // Takes up all the room left, with one file that makeRoom() removes.
    [[nodiscard]] bool fill() const
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last pages may still take a few bytes.
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }
    [[nodiscard]] bool makeRoom() const
    {
        return QFile::remove(fillerPath());
    }
    QString fillerPath() const
    {
        return folder_ + QStringLiteral("/remplissage");
    }

    QString error;

private:
    QString folder_;
    bool mounted_ = false;
};
