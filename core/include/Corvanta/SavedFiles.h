#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <string>

class QFile;

// The files the programs keep (settings, sign-in tokens, telemetry, the demo mailbox, saved stream
// settings, downloads) are written whole or not at all: a full disk, a quota or a file-size limit at
// any moment leaves the file as it was. Safe from any thread.
namespace Corvanta::SavedFiles {

inline constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A document of the user's: the replaced file's own permissions, a new one's as the umask gives them.
inline constexpr QFileDevice::Permissions DocumentPermissions{};

// A file written piece by piece beside its final name, which it replaces only once every piece has
// reached the disk. Qt 6.4's QSaveFile alone does not see a write that fails in its buffer and would
// put a short file in place of the old one: every write is checked, the buffer is flushed and checked,
// and only then is the old file replaced. Dropped without Commit, it leaves nothing behind.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString &path);

    // Creates the new file with these permissions (DocumentPermissions: as the old file had them).
    bool Open(QFileDevice::Permissions permissions = OwnerOnly);
    // False once a write failed: the rest is not written, and Commit fails.
    bool Write(const QByteArray &piece);
    // The permissions the file takes when it replaces the old one (an installer becomes executable).
    void SetPermissions(QFileDevice::Permissions permissions);
    // Flushes, checks and replaces the old file; false (the old file untouched) when any step failed.
    bool Commit();
    // Why the file could not be written ("No space left on device"); empty while nothing failed.
    QString Error() const { return error; }

private:
    bool Fail(const QString &why);

    QSaveFile file;
    QString error;
};

// The whole content of `path` in one go; `error` (when given) says why it failed.
bool WriteWhole(const QString &path, const QByteArray &content, QString *error = nullptr,
                QFileDevice::Permissions permissions = OwnerOnly);

// Appends `content` to a file open for appending, whole or not at all: what a failed write put there
// is cut off again, so the file ends where it ended before.
bool AppendWhole(QFile &file, const QByteArray &content, QString *error = nullptr);

// A file that could not be saved, for the user.
struct Failure {
    std::string path;
    std::string reason;
};

// Logs a warning under `category` naming what could not be saved, where and why.
void LogFailure(const char *category, const char *what, const QString &path, const QString &why);
// LogFailure for a file of the user's (settings, sign-in, stream settings, e-mailed codes); the first
// such failure of the process goes to the failure listener.
void ReportFailure(const char *category, const char *what, const QString &path, const QString &why);

// Hears of the first reported failure of the process once, on the thread that failed (at once, on the caller's
// thread, when it came before). An empty listener stops the calls: once it returns, none runs or
// will run.
using FailureListener = std::function<void(const Failure &failure)>;
void SetFailureListener(FailureListener listener);

// Forgets the failures and the listener; for tests.
void ResetForTesting();

} // namespace Corvanta::SavedFiles
