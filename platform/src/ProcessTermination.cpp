/*
 * Ends the processes of one executable in two stages, SIGTERM for all and SIGKILL for those that
 * outlast the grace period. ProcessesOf scans /proc once, and StillRunning only ever narrows that
 * list, so a process started later is not signalled. Both compare the target of /proc/PID/exe with
 * the resolved path.
 */
#include "Platform/ProcessTermination.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// The processes need not be our children, so waitpid cannot report their end and they are polled.
constexpr std::chrono::milliseconds PollInterval{20};

// The executable of a process; empty once it has ended (a zombie has none) or when it is not ours to see.
QString ExecutableOf(pid_t pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

bool IsOwnedByUs(pid_t pid)
{
    struct stat info {};
    return ::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &info) == 0
        && info.st_uid == ::getuid();
}

std::vector<pid_t> ProcessesOf(const QString &executable)
{
    std::vector<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        if (isNumber && pid != ::getpid() && IsOwnedByUs(pid) && ExecutableOf(pid) == executable)
            found.push_back(pid);
    }
    return found;
}

// A pid that now runs another program has been reused: the process we signalled is gone.
std::vector<pid_t> StillRunning(const std::vector<pid_t> &pids, const QString &executable)
{
    std::vector<pid_t> running;
    for (const pid_t pid : pids)
        if (ExecutableOf(pid) == executable)
            running.push_back(pid);
    return running;
}

} // namespace

int EndProcessesOfExecutable(const QString &executablePath, std::chrono::milliseconds grace)
{
    const QString executable = QFileInfo(executablePath).canonicalFilePath();
    // A file that does not exist resolves to an empty path, which would otherwise equal the empty
    // result of ExecutableOf for processes whose link cannot be read.
    if (executable.isEmpty())
        return 0;
    const std::vector<pid_t> pids = ProcessesOf(executable);
    for (const pid_t pid : pids)
        ::kill(pid, SIGTERM);

    std::vector<pid_t> running = StillRunning(pids, executable);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    // A grace of zero skips the wait, and whatever still runs is killed at once.
    while (!running.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(PollInterval);
        running = StillRunning(running, executable);
    }
    for (const pid_t pid : running)
        ::kill(pid, SIGKILL);
    // Counts the processes found, including those that had to be killed.
    return static_cast<int>(pids.size());
}

} // namespace Platform
