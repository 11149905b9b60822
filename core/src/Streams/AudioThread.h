#pragma once

#include <QObject>

#include <functional>
#include <mutex>

class QThread;

namespace Corvanta {

// The thread the core's sound devices live on: outputs, microphones and the test sound are Qt
// objects that need an event loop, and none of their waits may fall on the caller's thread. Objects
// made there are parented to Context(), so that they end with the thread when the application ends.
class AudioThread {
public:
    static AudioThread &Instance();

    // Runs the work on the audio thread, after what was posted before; dropped once the thread ended.
    void Post(std::function<void()> work);
    // The parent of everything that lives on the audio thread; only to be used there.
    QObject *Context() const;
    bool IsCurrent() const;

private:
    AudioThread();
    // Ends the thread, deleting what lives on it; later work is dropped.
    void Stop();

    mutable std::mutex mutex;
    QThread *thread = nullptr;
    QObject *context = nullptr;
};

} // namespace Corvanta
