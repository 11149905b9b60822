#pragma once

// Shared by the benchmarks (included by path; the folder is no program of its own).

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

#include <map>
#include <vector>

namespace ProcessCpu {

struct Stat {
    pid_t parent = 0;
    QString name;
    // utime + stime of every thread of the process, ended threads included.
    double seconds = 0;
};

// One process's line of /proc/<pid>/stat; false once it has ended.
inline bool Read(pid_t pid, Stat &stat)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readAll();
    // "pid (name) state ppid ...": the name may hold spaces and parentheses; the fields follow the last ')'.
    const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    stat.name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // After the name: state, ppid, ..., utime and stime are the 12th and 13th.
    if (fields.size() <= 12)
        return false;
    stat.parent = pid_t(fields[1].toInt());
    stat.seconds = double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    return true;
}

inline double Seconds(pid_t pid)
{
    Stat stat;
    return Read(pid, stat) ? stat.seconds : 0;
}

// Every process now running, by pid.
inline std::map<pid_t, Stat> All()
{
    std::map<pid_t, Stat> all;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        Stat stat;
        if (number && Read(pid, stat))
            all[pid] = stat;
    }
    return all;
}

// The process and all its descendants, each with its CPU so far: a browser's many processes. A
// process that ended meanwhile is gone from the figures, with what it spent.
inline std::map<pid_t, double> Tree(pid_t root)
{
    const auto all = All();
    std::map<pid_t, double> tree;
    std::vector<pid_t> open{root};
    while (!open.empty()) {
        const pid_t pid = open.back();
        open.pop_back();
        const auto found = all.find(pid);
        if (found == all.end() || tree.count(pid))
            continue;
        tree[pid] = found->second.seconds;
        for (const auto &[child, stat] : all)
            if (stat.parent == pid)
                open.push_back(child);
    }
    return tree;
}

// CPU spent between two looks at the same tree; processes that came meanwhile count from nothing.
inline double TreeSecondsBetween(const std::map<pid_t, double> &before, const std::map<pid_t, double> &after)
{
    double seconds = 0;
    for (const auto &[pid, spent] : after) {
        const auto earlier = before.find(pid);
        seconds += spent - (earlier == before.end() ? 0 : earlier->second);
    }
    return seconds;
}

// The first child of `parent` whose name is `name`, or 0.
inline pid_t ChildNamed(pid_t parent, const QString &name)
{
    for (const auto &[pid, stat] : All())
        if (stat.parent == parent && stat.name == name)
            return pid;
    return 0;
}

} // namespace ProcessCpu
