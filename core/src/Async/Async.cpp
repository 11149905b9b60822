#include "Corvanta/Async.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QThreadPool>

#include <deque>
#include <mutex>

namespace Corvanta::Async {

QThreadPool *CoreThreadPool()
{
    // Kept apart from Qt's global pool so that the client's own tasks never starve the core.
    static auto *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(4);
        p->setObjectName("CorvantaCore");
        return p;
    }();
    return pool;
}

namespace Detail {
namespace {

// Tasks wait here rather than in the pool's own queue: the pool hands work over behind Qt's lock,
// which ThreadSanitizer cannot see in an uninstrumented Qt, and each task carries data of its caller.
struct PendingTasks {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
};

PendingTasks &Pending()
{
    static PendingTasks pending;
    return pending;
}

void RunNextTask()
{
    std::function<void()> task;
    {
        std::lock_guard lock(Pending().mutex);
        task = std::move(Pending().tasks.front());
        Pending().tasks.pop_front();
    }
    task();
}

} // namespace

void Start(std::function<void()> task)
{
    {
        std::lock_guard lock(Pending().mutex);
        Pending().tasks.push_back(std::move(task));
    }
    CoreThreadPool()->start([] { RunNextTask(); });
}

std::shared_ptr<QObject> MakeStandIn(QObject *context)
{
    auto *standIn = new QObject;
    if (context && context->thread() != standIn->thread())
        standIn->moveToThread(context->thread());
    return std::shared_ptr<QObject>(standIn, [](QObject *object) {
        // Nothing else destroys it, so it is there to take the call that ends it.
        if (QThread::currentThread() == object->thread())
            delete object;
        else
            QMetaObject::invokeMethod(object, [object] { delete object; }, Qt::QueuedConnection);
    });
}

} // namespace Detail

} // namespace Corvanta::Async
