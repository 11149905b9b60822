#include "Files/AppFolders.h"

#include <QDir>

namespace Corvanta {

QString AppFolder(QStandardPaths::StandardLocation location)
{
    QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty())
        base = QDir::homePath() + "/.corvanta";
    // GenericConfigLocation / GenericDataLocation carry no application part of their own.
    return base + "/Corvanta";
}

} // namespace Corvanta
