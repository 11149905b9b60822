#include "Corvanta/Async.h"

#include "Demo/DemoService.h"

#include <QThread>
#include <QThreadPool>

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

void SimulateLatency()
{
    const int latency = Demo::DemoService::Instance().LatencyMs();
    if (latency > 0)
        QThread::msleep(static_cast<unsigned long>(latency));
}

namespace Detail {
void Start(std::function<void()> task)
{
    CoreThreadPool()->start(std::move(task));
}
} // namespace Detail

} // namespace Corvanta::Async
