#include "Streams/AudioThread.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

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
    // The context and its children are deleted on their own thread once its event loop has returned,
    // when no work is under way there. Not as a queued event: work whose device call runs the thread's
    // queue (an output closing its sink) would let that event delete what the work still uses.
    // Connected before the thread starts, and handed the context through the lock, so that the end
    // needs nothing else to be seen by both threads.
    QObject::connect(thread, &QThread::finished, thread, [this] {
        QObject *ended = nullptr;
        {
            std::lock_guard lock(mutex);
            ended = std::exchange(ending, nullptr);
        }
        delete ended;
    }, Qt::DirectConnection);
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
    {
        std::lock_guard lock(mutex);
        if (!context)
            return;
        ending = std::exchange(context, nullptr);
    }
    thread->quit();
    thread->wait();
    // Read through the lock, which the thread's end took last: the thread finished with the context.
    std::lock_guard lock(mutex);
    Q_ASSERT(!ending);
    delete thread;
    thread = nullptr;
}

} // namespace Corvanta
