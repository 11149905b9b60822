/*
 * Lists process names by walking /proc and reading each comm file; processes that share a name
 * each add an entry.
 */
#include "Platform/ProcessList.h"

#include <QDir>
#include <QFile>

namespace Platform {

std::vector<QString> RunningProcessNames()
{
    std::vector<QString> names;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        // Process directories are named by number; others, such as /proc/sys, are skipped.
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        // The kernel ends the name with a newline, which is trimmed here.
        const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        if (!name.isEmpty())
            names.push_back(name);
    }
    return names;
}

} // namespace Platform
