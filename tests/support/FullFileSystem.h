#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// A file system the test fills up: a small tmpfs of the test's own, mounted in a mount namespace of
// the process's own (as root, or in a user namespace that maps the user to itself), else, where
// mounting is refused, the file-size limit (RLIMIT_FSIZE), under which no file may grow past the room
// left. Prepare() runs first thing in main, before the process has a second thread.
class FullFileSystem {
public:
    // The folder that fills up; the test puts the files it watches in it.
    static QString &Folder()
    {
        static QString folder;
        return folder;
    }
    static bool IsTmpfs() { return tmpfs; }

    // Mounts a tmpfs of `bytes` at `folder` where the process may, and points the XDG folders of
    // configuration and data into it.
    static void Prepare(const QString &folder, qint64 bytes = 1024 * 1024)
    {
        Folder() = QDir::cleanPath(folder);
        QDir().mkpath(Folder());
        tmpfs = MountTmpfs(Folder(), bytes);
        if (!tmpfs)
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG instead
        std::fprintf(stderr, "FullFileSystem: %s\n", tmpfs ? "a tmpfs of its own" : "the file-size limit");
        qputenv("XDG_CONFIG_HOME", (Folder() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (Folder() + QStringLiteral("/data")).toLocal8Bit());
    }

    // Takes every byte but about `room` of the file system (a tmpfs counts whole pages); under the
    // file-size limit no file may grow beyond `room` bytes.
    static void Fill(qint64 room = 0)
    {
        if (!tmpfs) {
            const rlimit limit{rlim_t(room), HardFileSizeLimit()};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return;
        }
        const QString filler = Folder() + QStringLiteral("/.filler");
        const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        static const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        const off_t full = ::lseek(fd, 0, SEEK_END);
        ::close(fd);
        if (room > 0)
            ::truncate(QFile::encodeName(filler).constData(), std::max<off_t>(0, full - off_t((room + 4095) / 4096 * 4096)));
    }

    static void Free()
    {
        if (!tmpfs) {
            const rlimit limit{HardFileSizeLimit(), HardFileSizeLimit()};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return;
        }
        QFile::remove(Folder() + QStringLiteral("/.filler"));
    }

private:
    static rlim_t HardFileSizeLimit()
    {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        return limit.rlim_max;
    }

    static bool WriteFile(const char *path, const QByteArray &text)
    {
        const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
        ::close(fd);
        return written;
    }

    static bool MountTmpfs(const QString &folder, qint64 bytes)
    {
        if (::unshare(CLONE_NEWNS) != 0) {
            // Without the right to mount: a user namespace in which this user is itself, and root.
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return false;
            WriteFile("/proc/self/setgroups", "deny");
            if (!WriteFile("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1")
                || !WriteFile("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))
                return false;
        }
        // Nothing mounted here reaches the machine's own mount namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData())
               == 0;
    }

    static inline bool tmpfs = false;
};
