#pragma once

// Shared by the benchmarks (included by path; the folder is no program of its own).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

#include <map>

// CPU seconds of each kind of thread of the process: threads named alike but for a trailing number (a
// pool's, the rasteriser's) count as one kind; the main thread is "main", and the other threads that
// kept the process's name are "unnamed" (a driver's queue, for one). Threads that ended are not counted.
inline std::map<QString, double> ThreadCpuSeconds()
{
    std::map<QString, double> seconds;
    const double tick = double(sysconf(_SC_CLK_TCK));
    // The kernel keeps the first 15 bytes of a thread's name.
    const QString process = QString::fromUtf8(QCoreApplication::applicationName().toUtf8().left(15));
    const QString mainThread = QString::number(getpid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // "tid (name) state ...": the name may hold spaces and parentheses; the fields follow the last ')'.
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        QString name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
        if (name == process)
            name = task == mainThread ? QStringLiteral("main") : QStringLiteral("unnamed");
        while (!name.isEmpty()
               && (name.back().isDigit() || name.back() == QLatin1Char('-') || name.back() == QLatin1Char(':')))
            name.chop(1);
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
        if (fields.size() > 12)
            seconds[name.isEmpty() ? QStringLiteral("?") : name] +=
                (fields[11].toLongLong() + fields[12].toLongLong()) / tick;
    }
    return seconds;
}
