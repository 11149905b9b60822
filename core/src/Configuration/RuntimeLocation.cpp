#include "Corvanta/Configuration.h"

#include "Corvanta/Logger.h"
#include "Corvanta/PrivateFiles.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace Corvanta::Configuration {
namespace {

constexpr auto RuntimeCategory = "Files";

// A folder of ours inside a place that may be shared: made 0700 if missing, and used only when it then
// is a folder of this user that nobody else may enter.
bool UsableOwnFolder(const QString &folder)
{
    PrivateFiles::FolderState state = PrivateFiles::EnsureFolder(folder);
    // Checked again by its path: the socket is later made by path, not through the folder's descriptor.
    if (state == PrivateFiles::FolderState::Private)
        state = PrivateFiles::CheckFolder(folder);
    if (state == PrivateFiles::FolderState::Private)
        return true;
    LOG(Logger::Error, RuntimeCategory, "The runtime folder %s %s", qPrintable(folder), PrivateFiles::Describe(state));
    return false;
}

} // namespace

std::string GetRuntimeLocation()
{
    // The session's own folder is the system's: it is taken only as it is, never narrowed.
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!session.isEmpty()) {
        const PrivateFiles::FolderState state = PrivateFiles::CheckFolder(session);
        if (state == PrivateFiles::FolderState::Private && UsableOwnFolder(session + QStringLiteral("/Corvanta")))
            return QDir::cleanPath(session + QStringLiteral("/Corvanta")).toStdString();
        if (state != PrivateFiles::FolderState::Private)
            LOG(Logger::Warning, RuntimeCategory, "XDG_RUNTIME_DIR (%s) %s; using a folder of our own", qPrintable(session),
                PrivateFiles::Describe(state));
    }
    // Another user may create the shared name first; then the folder in the user's own cache serves.
    const QStringList candidates{
        QDir::tempPath() + QStringLiteral("/corvanta-%1").arg(::geteuid()),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Corvanta/runtime"),
    };
    for (const QString &candidate : candidates)
        if (!QDir::isRelativePath(candidate) && UsableOwnFolder(candidate))
            return QDir::cleanPath(candidate).toStdString();
    LOG(Logger::Error, RuntimeCategory, "No private runtime folder can be made");
    return {};
}

} // namespace Corvanta::Configuration
