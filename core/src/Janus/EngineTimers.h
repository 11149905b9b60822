#pragma once

#include <functional>
#include <memory>

namespace Corvanta::Janus {

// The timer of the subscription's look at what each received stream decodes, once a second.
inline constexpr auto DecodeWatchTimerName = "JanusDecodeWatch";
inline constexpr int DecodeWatchIntervalMs = 1000;

// A single-shot timer: once started, it runs its expiry after its interval unless stopped first; a
// start while it runs starts it afresh.
class EngineTimer {
public:
    virtual ~EngineTimer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// Makes the timers of a room's connection, so that a test hands in timers it runs out itself.
class EngineTimerFactory {
public:
    virtual ~EngineTimerFactory() = default;
    // The timer runs `expired` on the thread that made it; `name` tells a test which it is.
    virtual std::unique_ptr<EngineTimer> Make(const char *name, int intervalMs, std::function<void()> expired) = 0;
};

// Timers of the event loop of the thread that makes them.
class QtEngineTimerFactory final : public EngineTimerFactory {
public:
    std::unique_ptr<EngineTimer> Make(const char *name, int intervalMs, std::function<void()> expired) override;
};

} // namespace Corvanta::Janus
