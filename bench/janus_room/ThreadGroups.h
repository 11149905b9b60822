#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <map>
#include <utility>
#include <vector>

// Where a process's CPU goes, by its threads' names: a look at every thread of it now
// (/proc/PID/task/*/stat), and what each kind of thread spent between two looks.
namespace ThreadGroups {

struct Thread {
    QString name;
    // utime + stime so far.
    double seconds = 0;
};
// By thread id.
using Threads = std::map<pid_t, Thread>;

Threads Look(pid_t pid);

struct Group {
    QString name;
    double seconds = 0;
    int threads = 0;
    // The kinds of thread it took in (their names without numbers) with what each spent, the busiest
    // first.
    std::vector<std::pair<QString, double>> members;
};

// The CPU each group of threads spent between the two looks, in the order of `kinds`: a thread goes to
// the first kind with one of its name's prefixes, the process's main thread to `mainGroup`, every other
// thread to a last group `otherGroup`. A thread that came meanwhile counts from nothing; one that ended
// is left out with what it spent.
struct Kind {
    QString name;
    QStringList prefixes;
};
std::vector<Group> Between(pid_t pid, const Threads &before, const Threads &after, const std::vector<Kind> &kinds,
                           const QString &mainGroup, const QString &otherGroup);

} // namespace ThreadGroups
