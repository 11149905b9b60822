/*
 * Implements the engine's timers with QTimer, each owned by its wrapper, so destroying the wrapper
 * also cancels a pending expiry.
 */
#include "Janus/EngineTimers.h"

#include <QTimer>

namespace Corvanta::Janus {
namespace {

class QtEngineTimer final : public EngineTimer {
public:
    QtEngineTimer(const char *name, int intervalMs, std::function<void()> expired)
    {
        timer.setObjectName(name);
        timer.setSingleShot(true);
        timer.setInterval(intervalMs);
        // Without a context object the callback runs directly on the timer's thread.
        QObject::connect(&timer, &QTimer::timeout, std::move(expired));
    }
    void Start() override { timer.start(); }
    void Stop() override { timer.stop(); }
    bool IsActive() const override { return timer.isActive(); }

private:
    QTimer timer;
};

} // namespace

// The calling thread needs a running Qt event loop, or the timer does not expire.
std::unique_ptr<EngineTimer> QtEngineTimerFactory::Make(const char *name, int intervalMs,
                                                        std::function<void()> expired)
{
    return std::make_unique<QtEngineTimer>(name, intervalMs, std::move(expired));
}

} // namespace Corvanta::Janus
