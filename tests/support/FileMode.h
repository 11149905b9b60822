#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// The permission bits of a file, a folder or a link itself (not what it points to); -1 when there is
// nothing at the path.
inline int FileModeOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// A user id that is not the test's: only root can hand a file to it, as another user would own one.
inline constexpr uid_t AnotherUserId = 65534;
