#pragma once

#include "Janus/EngineTimers.h"
#include "Janus/IceState.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

namespace Corvanta::Janus {

// Brings one media connection back while the server's session lives: a connection whose ICE fails,
// or stays disconnected for DisconnectedGraceMs, is established afresh (`restart`), and again when the
// new one fails or is not connected within AttemptTimeoutMs (one made while the network was away has
// no path even once it is back); one not connected again within RecoveryDeadlineMs of the first
// trouble is given up (`giveUp`). Lives on the engine's thread, where its timers are made.
class IceRecovery {
public:
    static constexpr int DisconnectedGraceMs = 4000;
    static constexpr int AttemptTimeoutMs = 5000;
    static constexpr int RecoveryDeadlineMs = 20000;
    // The names of its timers, as the timer factory is told them.
    static constexpr auto GraceTimerName = "JanusIceGrace";
    static constexpr auto AttemptTimerName = "JanusIceAttempt";
    static constexpr auto DeadlineTimerName = "JanusIceDeadline";

    IceRecovery(std::string name, EngineTimerFactory &timers, std::function<void()> restart,
                std::function<void()> giveUp);

    void Report(IceState state);
    // The connection is known broken without ICE saying so (its transport failed, its media stopped):
    // it is made again now, within the same deadline as any recovery.
    void Restart(const std::string &why) { Recover(why); }
    // Heard once a recovery has brought the connection back.
    void SetRecoveredHandler(std::function<void()> handler) { recovered = std::move(handler); }
    // The connection is gone for good: a recovery under way ends, and no timer runs on.
    void Stop();
    bool IsRecovering() const { return recovering; }

private:
    void Recover(const std::string &why);
    void GiveUp();

    const std::string name;
    const std::function<void()> restart;
    const std::function<void()> giveUp;
    std::function<void()> recovered;
    const std::unique_ptr<EngineTimer> grace;
    const std::unique_ptr<EngineTimer> attempt;
    const std::unique_ptr<EngineTimer> deadline;
    // What the posted end of a recovery given up runs on, so that it runs only while this object lives.
    QObject giveUpContext;
    bool recovering = false;
};

} // namespace Corvanta::Janus
