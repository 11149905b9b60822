/*
 * Keeps the sign-in's tokens between runs in credentials.json in the configuration folder. Load
 * reads the file only through a descriptor that OpenTrusted has checked; Store writes it whole,
 * and Clear removes it. One mutex covers all three, so that threads of this process do not read
 * while another writes.
 */
#include "Corvanta/Backend/CredentialStore.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/Logger.h"
#include "Corvanta/PrivateFiles.h"
#include "Corvanta/SavedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvanta::Backend::CredentialStore {
namespace {

constexpr auto CredentialStoreCategory = "Auth";

// Held for the whole of each call. It orders the threads of this process, not other processes that
// use the same file.
std::mutex mutex;

QString FilePath()
{
    return QString::fromStdString(Configuration::GetFileLocation()) + "/credentials.json";
}

// The file's descriptor once it is trusted: a plain file of this user that only this user may read and
// write. Checked on the descriptor that is then read, so that nothing swapped in after the check counts.
int OpenTrusted(const QString &path)
{
    // O_NOFOLLOW makes a link fail with ELOOP, O_NONBLOCK keeps the call from hanging on a pipe
    // that nobody writes to, and O_CLOEXEC keeps the descriptor from programs started later.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // Other failures, such as no file before the first sign-in, pass without a warning.
    if (fd < 0) {
        if (errno == ELOOP)
            LOG(Logger::Warning, CredentialStoreCategory, "%s is not a plain file but a link; the stored sign-in is ignored",
                qPrintable(path));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        LOG(Logger::Warning, CredentialStoreCategory, "%s is not a plain file; the stored sign-in is ignored",
            qPrintable(path));
        ::close(fd);
        return -1;
    }
    if (status.st_uid != ::geteuid()) {
        LOG(Logger::Warning, CredentialStoreCategory,
            "%s belongs to another user (uid %u); the stored sign-in is ignored", qPrintable(path),
            unsigned(status.st_uid));
        ::close(fd);
        return -1;
    }
    // Any right of group or others counts: 0644 leaves 044 and is narrowed to 0600, while 0600
    // leaves 0. A narrowed file is still read.
    if ((status.st_mode & 077) != 0) {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            LOG(Logger::Warning, CredentialStoreCategory,
                "%s is open to other users and cannot be narrowed; the stored sign-in is ignored", qPrintable(path));
            ::close(fd);
            return -1;
        }
        LOG(Logger::Warning, CredentialStoreCategory, "%s was open to other users (mode %03o); now only its owner may read it",
            qPrintable(path), unsigned(status.st_mode & 0777));
    }
    return fd;
}

} // namespace

std::optional<Credentials> Load()
{
    std::lock_guard lock(mutex);
    const int fd = OpenTrusted(FilePath());
    QFile file;
    // Once opened, the QFile owns the descriptor and closes it; when opening fails, it has to be
    // closed here.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    // Text that is not a JSON object gives an empty object, which ends as no sign-in, like a
    // missing access token.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    if (object.value("accessToken").toString().isEmpty())
        return std::nullopt;
    return Credentials{object.value("accessToken").toString().toStdString(),
                       object.value("refreshToken").toString().toStdString(),
                       object.value("idToken").toString().toStdString(),
                       static_cast<long long>(object.value("expiresAt").toDouble())};
}

bool Store(const Credentials &credentials)
{
    std::lock_guard lock(mutex);
    const QString path = FilePath();
    if (!PrivateFiles::EnsureDataFolder(QFileInfo(path).absolutePath()))
        return false;
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53.
    const QJsonObject object{
        {"accessToken", QString::fromStdString(credentials.accessToken)},
        {"refreshToken", QString::fromStdString(credentials.refreshToken)},
        {"idToken", QString::fromStdString(credentials.idToken)},
        {"expiresAt", static_cast<double>(credentials.expiresAt)},
    };
    QString error;
    if (SavedFiles::WriteWhole(path, QJsonDocument(object).toJson(QJsonDocument::Compact), &error))
        return true;
    SavedFiles::ReportFailure(CredentialStoreCategory, "The sign-in", path, error);
    return false;
}

void Clear()
{
    // Removing a file that does not exist is not treated as a failure.
    std::lock_guard lock(mutex);
    QFile::remove(FilePath());
}

} // namespace Corvanta::Backend::CredentialStore
