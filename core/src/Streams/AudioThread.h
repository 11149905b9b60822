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
    // The program's one, which ends with the application.
    static AudioThread &Instance();

    // A thread of its own (tests); it ends when it is destroyed, if it has not ended before.
    AudioThread();
    ~AudioThread();
    AudioThread(const AudioThread &) = delete;
    AudioThread &operator=(const AudioThread &) = delete;

    // Runs the work on the audio thread, after what was posted before; dropped once the thread began
    // to end, even when it was posted before that.
    void Post(std::function<void()> work);
    // The parent of everything that lives on the audio thread; only to be used there.
    QObject *Context() const;
    bool IsCurrent() const;

    // Ends the thread, deleting what lives on it; work still queued and later work is dropped. Not to
    // be called on the audio thread itself.
    void Stop();

private:
    mutable std::mutex mutex;
    QThread *thread = nullptr;
    QObject *context = nullptr;
    // The context once the end began, until the thread deletes it as it finishes.
    QObject *ending = nullptr;
};

} // namespace Corvanta
