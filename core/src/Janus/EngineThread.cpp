/*
 * Runs work on a dedicated QThread by queuing it to a context object that lives there.
 */
#include "Janus/EngineThread.h"

#include <QThread>

namespace Corvanta::Janus {

EngineThread::EngineThread(const char *name) : thread(new QThread)
{
    thread->setObjectName(name);
    context = new QObject;
    context->moveToThread(thread);
    // The context is deleted on its own thread as that finishes; the QPointer then turns null,
    // which Post and Run test.
    QObject::connect(thread, &QThread::finished, context, &QObject::deleteLater);
    thread->start();
}

EngineThread::~EngineThread()
{
    thread->quit();
    // A QThread must not be destroyed while it still runs.
    thread->wait();
    delete thread;
}

bool EngineThread::IsCurrent() const
{
    return QThread::currentThread() == thread;
}

void EngineThread::Post(std::function<void()> work)
{
    if (context)
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

void EngineThread::Run(std::function<void()> work)
{
    // A blocking call queued to the current thread would wait for itself forever, so the work runs
    // directly.
    if (IsCurrent()) {
        work();
        return;
    }
    if (context)
        QMetaObject::invokeMethod(context, std::move(work), Qt::BlockingQueuedConnection);
}

} // namespace Corvanta::Janus
