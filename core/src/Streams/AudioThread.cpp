#include "Streams/AudioThread.h"

#include <QCoreApplication>
#include <QThread>

namespace Corvanta {

AudioThread &AudioThread::Instance()
{
    // Never destroyed: work may still be posted from static destructors, and is then dropped.
    static auto *instance = [] {
        auto *made = new AudioThread();
        // The devices belong to Qt Multimedia, which ends with the application: so do they.
        qAddPostRoutine([] { Instance().Stop(); });
        return made;
    }();
    return *instance;
}

AudioThread::AudioThread()
{
    thread = new QThread;
    thread->setObjectName("CorvantaAudio");
    context = new QObject;
    context->moveToThread(thread);
    thread->start();
}

AudioThread::~AudioThread()
{
    Stop();
}

void AudioThread::Post(std::function<void()> work)
{
    std::lock_guard lock(mutex);
    if (!context)
        return;
    // Checked again when it comes due: work queued before the end began would otherwise still run while
    // the thread ends, and reach what the end deletes.
    QMetaObject::invokeMethod(context, [this, work = std::move(work)] {
        if (Context())
            work();
    }, Qt::QueuedConnection);
}

QObject *AudioThread::Context() const
{
    std::lock_guard lock(mutex);
    return context;
}

bool AudioThread::IsCurrent() const
{
    return QThread::currentThread() == thread;
}

void AudioThread::Stop()
{
    QObject *ended = nullptr;
    {
        std::lock_guard lock(mutex);
        ended = context;
        context = nullptr;
    }
    if (!ended)
        return;
    // The context and its children are deleted on their own thread once its event loop has returned,
    // when no work is under way there. Not as a queued event: work whose device call runs the thread's
    // queue (an output closing its sink) would let that event delete what the work still uses.
    QObject::connect(thread, &QThread::finished, thread, [ended] { delete ended; }, Qt::DirectConnection);
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
}

} // namespace Corvanta
