/*
 * Gathers facts about the machine, the program and its user for the log, the user agent and
 * ownership checks. The application type is the one piece of shared state; a mutex guards it, so
 * it may be set and read from different threads.
 */
#include "Corvanta/Diagnostics.h"

#include "Corvanta/Logger.h"

#include <Corvanta/BuildInfo.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QThread>

#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvanta::Diagnostics {
namespace {

std::mutex appTypeMutex;
std::string appType = "Desktop";

// Zero stands for unknown, as sysconf answers -1 on failure. The product is widened first so that
// it cannot overflow a 32-bit long: 4194304 pages of 4096 bytes give 16384 MiB.
long long PhysicalMemoryMiB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / (1024 * 1024) : 0;
}

} // namespace

void LogSystemInfo()
{
    LOG(Logger::Info, "System", "OS: %s (kernel %s %s)", qPrintable(QSysInfo::prettyProductName()),
        qPrintable(QSysInfo::kernelType()), qPrintable(QSysInfo::kernelVersion()));
    LOG(Logger::Info, "System", "CPU: %s, %d threads", qPrintable(QSysInfo::currentCpuArchitecture()),
        QThread::idealThreadCount());
    LOG(Logger::Info, "System", "Memory: %lld MiB", PhysicalMemoryMiB());
    // Screens exist only under a GUI application; in a console program, or before the application
    // object is made, the cast gives null and they are left out.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (const QScreen *screen : QGuiApplication::screens())
            LOG(Logger::Info, "System", "Screen %s: %dx%d at %.2f device pixels per point",
                qPrintable(screen->name()), screen->size().width(), screen->size().height(),
                screen->devicePixelRatio());
    }
}

void SetAppType(const std::string &type)
{
    std::lock_guard lock(appTypeMutex);
    appType = type;
}

std::string GetAppType()
{
    std::lock_guard lock(appTypeMutex);
    return appType;
}

std::string GetUserAgent()
{
    return std::string("Corvanta/") + Build::Version + " (" + GetAppType() + "; "
        + QSysInfo::prettyProductName().toStdString() + ")";
}

} // namespace Corvanta::Diagnostics

namespace Corvanta {

bool IsInstalledFromMicrosoftStore() { return false; }
bool HasPackageIdentity() { return false; }

// A numeric user ID takes the place of a SID here. stat follows the /proc link to the executable
// itself; the result is empty if that fails.
std::string GetCurrentExecutableOwnerSID()
{
    struct stat info {};
    if (stat("/proc/self/exe", &info) != 0)
        return {};
    return std::to_string(info.st_uid);
}

// The real user, not the effective one, in the same decimal form as the owner above, so the two
// can be compared as strings.
std::string GetCurrentUserSID()
{
    return std::to_string(getuid());
}

} // namespace Corvanta
