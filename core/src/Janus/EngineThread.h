#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QThread;

namespace Corvanta::Janus {

// The engine's own thread with a Qt event loop: the signalling socket, its timers and every step of a
// connection run there, one after the other, so that they need no lock of their own.
class EngineThread {
public:
    explicit EngineThread(const char *name);
    ~EngineThread();

    QObject *Context() const { return context; }
    bool IsCurrent() const;
    // Runs the work there later; work posted after the thread ended is dropped.
    void Post(std::function<void()> work);
    // Runs the work there and waits for it: only for the engine's end, never on the GUI thread.
    void Run(std::function<void()> work);

private:
    QThread *thread = nullptr;
    QPointer<QObject> context;
};

} // namespace Corvanta::Janus
