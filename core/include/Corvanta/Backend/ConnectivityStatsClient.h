#pragma once

#include "Corvanta/Backend/ConnectivityStats.h"

#include <QObject>

#include <string>

namespace Corvanta::Backend {

// The room's statistics service: takes the local connection's quality figures and answers, by stream
// id, the figures that the member who owns that stream reports.
class ConnectivityStatsClient : public QObject {
    Q_OBJECT
public:
    ConnectivityStatsClient(std::string roomId, std::string userId);

    std::string GetRoomId() const { return roomId; }
    std::string GetUserId() const { return userId; }
    // On the client's thread: keeps the local connection's figures and announces them through
    // ParticipantStatsReceived under the local participant's stream id, which nobody asks for.
    void SetLocalStats(const ConnectivityStats &stats);
    ConnectivityStats GetLocalStats() const;
    // Asks for the figures of the stream's owner; the answer, if any, comes later through
    // ParticipantStatsReceived under the same stream id, on the client's thread.
    void ReceiveParticipantsStats(const std::string &streamId);

signals:
    void ParticipantStatsReceived(std::string streamId, Corvanta::Backend::ConnectivityStats stats);

private:
    const std::string roomId;
    const std::string userId;
    ConnectivityStats latest;
};

} // namespace Corvanta::Backend
