/*
 * Creates and checks folders and files that only the current user may use. Most steps come in
 * pairs: a path is opened without following a final link, then owner and mode are examined and
 * corrected through the descriptor, so that both concern the same object. The data folder is
 * handled level by level, each having to prove private before the next is entered.
 */
#include "Corvanta/PrivateFiles.h"

#include "Files/AppFolders.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvanta::PrivateFiles {
namespace {

constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

// Closes the descriptor on every way out of a function. It cannot be copied, since two owners
// would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd;
};

// Cleaning also removes a trailing slash, which would otherwise make lstat and O_NOFOLLOW go
// through a symbolic link.
QByteArray Native(const QString &path)
{
    return QFile::encodeName(QDir::cleanPath(path));
}

} // namespace

// Looks without changing anything. lstat reports a link itself rather than its target; any failure
// of it, not just absence, counts as Missing.
FolderState CheckFolder(const QString &path)
{
    struct stat status {};
    if (::lstat(Native(path).constData(), &status) != 0)
        return FolderState::Missing;
    if (S_ISLNK(status.st_mode))
        return FolderState::SymbolicLink;
    if (!S_ISDIR(status.st_mode))
        return FolderState::NotAFolder;
    if (status.st_uid != ::geteuid())
        return FolderState::OtherOwner;
    // The match is exact: 0750 fails for its group bits, and 0500 fails too.
    if ((status.st_mode & 0777) != FolderMode)
        return FolderState::OpenToOthers;
    return FolderState::Private;
}

const char *Describe(FolderState state)
{
    switch (state) {
    case FolderState::Private: return "is private";
    case FolderState::Missing: return "does not exist";
    case FolderState::NotAFolder: return "is not a folder";
    case FolderState::SymbolicLink: return "is a symbolic link";
    case FolderState::OtherOwner: return "belongs to another user";
    case FolderState::OpenToOthers: return "is open to other users";
    }
    return "is unusable";
}

// For "/a/b" it makes "/a", then "/a/b". What already exists is passed over with its mode
// untouched.
bool MakeFolders(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString prefix;
    for (const QString &part : parts) {
        prefix += QLatin1Char('/') + part;
        if (::mkdir(Native(prefix).constData(), FolderMode) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

FolderState EnsureFolder(const QString &path)
{
    if (!MakeFolders(path))
        return FolderState::Missing;
    // Narrowed through a descriptor of the folder itself, so that nothing put in its place after the
    // check is narrowed or trusted instead.
    const Descriptor folder(::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (folder.fd < 0 || ::fstat(folder.fd, &status) != 0) {
        // The second look serves only to name the reason. If it finds a private folder after all,
        // the answer is still a failure, because no descriptor was checked.
        const FolderState state = CheckFolder(path);
        return state == FolderState::Private ? FolderState::NotAFolder : state;
    }
    if (status.st_uid != ::geteuid())
        return FolderState::OtherOwner;
    if ((status.st_mode & 0777) != FolderMode && ::fchmod(folder.fd, FolderMode) != 0)
        return FolderState::OpenToOthers;
    return FolderState::Private;
}

bool EnsureDataFolder(const QString &folder)
{
    const QString data = QDir::cleanPath(AppFolder(QStandardPaths::GenericDataLocation));
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
    // The added slash keeps a sibling such as "/d/Corvanta2" from passing as part of
    // "/d/Corvanta". Folders outside the data folder are only created, not narrowed.
    if (target != data && !target.startsWith(data + QLatin1Char('/')))
        return MakeFolders(target);
    QString current = data;
    if (EnsureFolder(current) != FolderState::Private)
        return false;
    // For a target "/d/Corvanta/a/b" this ensures "/d/Corvanta/a" and then "/d/Corvanta/a/b".
    for (const QString &part : QStringView(target).mid(data.size()).toString().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += QLatin1Char('/') + part;
        if (EnsureFolder(current) != FolderState::Private)
            return false;
    }
    return true;
}

// The permissions given to open apply only when it creates the file, so an existing file of this
// user is narrowed afterwards through its handle.
bool Open(QFile &file, QIODevice::OpenMode mode)
{
    if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    struct stat status {};
    if (::fstat(file.handle(), &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 0777) != FileMode)
        ::fchmod(file.handle(), FileMode);
    return true;
}

bool NarrowFile(const QString &path)
{
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO, which the
    // regular-file test then turns away.
    const Descriptor file(::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    return (status.st_mode & 0777) == FileMode || ::fchmod(file.fd, FileMode) == 0;
}

} // namespace Corvanta::PrivateFiles
