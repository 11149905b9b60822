#pragma once

#include "Janus/IceState.h"

#include <QTimer>

#include <functional>
#include <string>

namespace Corvanta::Janus {

// Brings one media connection back while the server's session lives: a connection whose ICE fails,
// or stays disconnected for DisconnectedGraceMs, is established afresh (`restart`), and again when the
// new one fails or is not connected within AttemptTimeoutMs (one made while the network was away has
// no path even once it is back); one not connected again within RecoveryDeadlineMs of the first
// trouble is given up (`giveUp`). Lives on the engine's thread.
class IceRecovery {
public:
    static constexpr int DisconnectedGraceMs = 4000;
    static constexpr int AttemptTimeoutMs = 5000;
    static constexpr int RecoveryDeadlineMs = 20000;

    IceRecovery(std::string name, std::function<void()> restart, std::function<void()> giveUp);

    void Report(IceState state);
    // The connection is gone for good: a recovery under way ends, and no timer runs on.
    void Stop();
    bool IsRecovering() const { return recovering; }
    // For tests: as if the grace of a disconnection, else the wait for the new connection, had run out
    // now; with `deadline`, as if the recovery's time had.
    void Expire(bool deadline);

private:
    void Recover(const char *why);
    void GiveUp();

    const std::string name;
    const std::function<void()> restart;
    const std::function<void()> giveUp;
    QTimer grace;
    QTimer attempt;
    QTimer deadline;
    bool recovering = false;
};

} // namespace Corvanta::Janus
