/*
 * Reads the CPU time of a process's threads from /proc and shares out what was spent between two
 * readings. Look takes one reading of running totals; Between subtracts an earlier one from a
 * later one, so the caller takes both from the same pid and passes them in that order. Groups are
 * chosen by the thread's full name, while the breakdown inside a group uses the name without its
 * numbers.
 */
#include "ThreadGroups.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

#include <algorithm>

namespace ThreadGroups {
namespace {

// A thread's name without the numbers a pool's or an element's threads carry ("queue3:src" is a
// "queue:src").
QString KindOf(QString name)
{
    name.remove(QRegularExpression(QStringLiteral("[0-9]+")));
    while (!name.isEmpty() && (name.back() == QLatin1Char(':') || name.back() == QLatin1Char('-')))
        name.chop(1);
    // A name of digits alone, such as "42", ends up empty and is shown as "?".
    return name.isEmpty() ? QStringLiteral("?") : name;
}

} // namespace

Threads Look(pid_t pid)
{
    Threads threads;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/stat")));
        // A thread can end after the folder was listed; it is then left out of this reading.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = file.readAll();
        // "tid (name) state ...": the name may hold spaces and parentheses; utime and stime are the 12th
        // and 13th fields after its closing one.
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        // Skipping the parenthesis and the space after it makes the state fields[0], so utime is
        // fields[11] and stime fields[12]. With no name found the list stays empty and the size
        // check drops the thread.
        const QList<QByteArray> fields = close > open && open >= 0 ? line.mid(close + 2).split(' ') : QList<QByteArray>{};
        if (fields.size() > 12)
            threads[pid_t(task.toInt())] = {QString::fromUtf8(line.mid(open + 1, close - open - 1)),
                                            double(fields[11].toLongLong() + fields[12].toLongLong()) / tick};
    }
    return threads;
}

std::vector<Group> Between(pid_t pid, const Threads &before, const Threads &after, const std::vector<Kind> &kinds,
                           const QString &mainGroup, const QString &otherGroup)
{
    std::vector<Group> groups;
    for (const Kind &kind : kinds)
        groups.push_back({kind.name, 0, 0, {}});
    // These two follow the kinds, so the main thread's group has index kinds.size() and the last
    // one kinds.size() + 1.
    groups.push_back({mainGroup, 0, 0, {}});
    groups.push_back({otherGroup, 0, 0, {}});
    // Per group, what each kind of thread in it spent.
    std::vector<std::map<QString, double>> spentByKind(groups.size());
    for (const auto &[tid, thread] : after) {
        const auto earlier = before.find(tid);
        // Readings are totals since the thread began: 2.5 s now and 1.0 s before gives 1.5 s.
        const double spent = thread.seconds - (earlier == before.end() ? 0 : earlier->second.seconds);
        // The main thread's id equals the pid. It skips the prefix search, so a kind that matches
        // its name does not take it.
        size_t group = tid == pid ? kinds.size() : kinds.size() + 1;
        for (size_t i = 0; i < kinds.size() && tid != pid; ++i)
            if (std::any_of(kinds[i].prefixes.begin(), kinds[i].prefixes.end(),
                            [&](const QString &prefix) { return thread.name.startsWith(prefix); })) {
                group = i;
                break;
            }
        groups[group].seconds += spent;
        ++groups[group].threads;
        spentByKind[group][KindOf(thread.name)] += spent;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        groups[i].members.assign(spentByKind[i].begin(), spentByKind[i].end());
        // The map hands its entries over in order of name; this puts the largest time first.
        std::sort(groups[i].members.begin(), groups[i].members.end(),
                  [](const auto &a, const auto &b) { return a.second > b.second; });
    }
    return groups;
}

} // namespace ThreadGroups
