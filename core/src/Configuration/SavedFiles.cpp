/*
 * Replaces or extends files with the aim that a failed save leaves the earlier content, and passes
 * the first reported failure to a listener. WholeFileWriter collects pieces in a QSaveFile and
 * puts them over the target at Commit; WriteWhole runs that sequence in one call. The failure
 * state is shared under failureMutex and waits there until a listener is set.
 */
#include "Corvanta/SavedFiles.h"

#include "Corvanta/Logger.h"

#include <QFile>

#include <mutex>
#include <optional>

namespace Corvanta::SavedFiles {
namespace {

std::mutex failureMutex;
std::optional<Failure> firstFailure;
bool firstFailureTold = false;
FailureListener failureListener;

// Under failureMutex: the listener runs at most once, and SetFailureListener({}) waits for it.
void TellListenerLocked()
{
    if (!firstFailure || firstFailureTold || !failureListener)
        return;
    // Set before the call, so the failure counts as told even if the listener throws. The listener
    // runs under the lock and must not call ReportFailure or SetFailureListener, which take the
    // same mutex.
    firstFailureTold = true;
    failureListener(*firstFailure);
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString &path) : file(path) {}

bool WholeFileWriter::Open(QFileDevice::Permissions permissions)
{
    if (!file.open(QIODevice::WriteOnly))
        return Fail(file.errorString());
    if (permissions != DocumentPermissions)
        file.setPermissions(permissions);
    return true;
}

bool WholeFileWriter::Write(const QByteArray &piece)
{
    // After one failure each later Write refuses, so content with a piece missing in the middle
    // cannot be committed.
    if (!error.isEmpty() || !file.isOpen())
        return false;
    if (file.write(piece) != piece.size())
        return Fail(file.errorString());
    return true;
}

void WholeFileWriter::SetPermissions(QFileDevice::Permissions permissions)
{
    if (file.isOpen())
        file.setPermissions(permissions);
}

bool WholeFileWriter::Commit()
{
    if (!error.isEmpty() || !file.isOpen()) {
        file.cancelWriting();
        return false;
    }
    // What the buffer still holds fails here when the disk is full; QSaveFile's commit would not notice.
    if (!file.flush()) {
        Fail(file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return Fail(file.errorString());
    return true;
}

bool WholeFileWriter::Fail(const QString &why)
{
    // The first error is kept. An empty reason gets a text, since Write and Commit take an empty
    // error to mean no failure.
    if (error.isEmpty())
        error = why.isEmpty() ? QStringLiteral("unknown error") : why;
    file.cancelWriting();
    return false;
}

bool WriteWhole(const QString &path, const QByteArray &content, QString *error, QFileDevice::Permissions permissions)
{
    WholeFileWriter writer(path);
    const bool written = writer.Open(permissions) && writer.Write(content) && writer.Commit();
    if (!written && error)
        *error = writer.Error();
    return written;
}

// The file must be open for writing at its end. After a failure it is closed, and the caller has
// to open it again before further use.
bool AppendWhole(QFile &file, const QByteArray &content, QString *error)
{
    const qint64 end = file.size();
    if (file.write(content) == content.size() && file.flush())
        return true;
    if (error)
        *error = file.errorString();
    // Cutting a file back needs no space; the buffer goes first, so nothing of it follows the cut.
    file.close();
    QFile::resize(file.fileName(), end);
    return false;
}

void LogFailure(const char *category, const char *what, const QString &path, const QString &why)
{
    LOG(Logger::Warning, category, "%s could not be saved to %s (%s); the file keeps what it held", what,
        qPrintable(path), qPrintable(why));
}

void ReportFailure(const char *category, const char *what, const QString &path, const QString &why)
{
    LogFailure(category, what, path, why);
    std::lock_guard lock(failureMutex);
    // Later failures are logged but not kept: if A and then B fail before a listener is set, it
    // hears of A alone.
    if (!firstFailure)
        firstFailure = Failure{path.toStdString(), why.toStdString()};
    TellListenerLocked();
}

void SetFailureListener(FailureListener listener)
{
    std::lock_guard lock(failureMutex);
    failureListener = std::move(listener);
    TellListenerLocked();
}

void ResetForTesting()
{
    std::lock_guard lock(failureMutex);
    firstFailure.reset();
    firstFailureTold = false;
    failureListener = nullptr;
}

} // namespace Corvanta::SavedFiles
