#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvanta::Backend {

class WaitingParticipantItem;

// The room's moderation on the service: its do-not-disturb (waiting-room) lockdown, recording
// announcements and the end of the room's session. One per room; its signals come from the core's
// threads, so receivers connect automatically.
class ModerationService : public QObject {
    Q_OBJECT
public:
    explicit ModerationService(std::string roomId);
    ~ModerationService() override;

    std::string GetRoomId() const { return roomId; }

    // Asks the service to lock or unlock the room; the answer is not awaited.
    void DnDRequestLockdownChange(bool locked);
    // The length of the waiting list, hidden people included.
    int32_t DnDGetAccessParticipantListCount() const;
    // The people waiting to enter, in the service's order; an item stays alive while it is listed.
    std::vector<std::shared_ptr<WaitingParticipantItem>> DnDGetAccessRequestParticipants() const;
    // Lets the waiting person in or turns them away, as the signed-in user: 0 when done, -1 when nobody
    // waits under that id, -2 when the user may not decide who enters. DnDAccessParticipantListChanged
    // follows a decision taken.
    int32_t DnDApproveAccess(const std::string &participantId);
    int32_t DnDDenyAccess(const std::string &participantId);
    // Ends the session for everybody who is not an administrator of the room; the service answers
    // with RoomEndSessionAccepted.
    void EndRoomSession();
    // Asks the room's host to let the signed-in user into the locked room; the host answers with
    // DnDParticipantApproved or DnDParticipantDenied for the user's profile id. 0 when the request was
    // sent, -1 without a signed-in user.
    int32_t DnDRequestAccess();

signals:
    void DnDLockdownStatusChanged(bool locked);
    void DnDAccessParticipantListChanged();
    void RecordingStarting();
    void RecordingStopping();
    // The ids of the members who stay in the room after the session end the local user asked for.
    void RoomEndSessionAccepted(std::vector<std::string> remainingUserIds);
    // Somebody else ended the room's session.
    void RoomSessionEnded();
    // The host's answer to an entry request, for the profile id of whoever asked.
    void DnDParticipantApproved(std::string profileId);
    void DnDParticipantDenied(std::string profileId);
    // The room's state, its participants or their permissions changed on the service.
    void RoomStateUpdated();
    void RoomParticipantsUpdated();
    void RoomPermissionsUpdated();

private:
    const std::string roomId;
    const uint64_t serial;
};

} // namespace Corvanta::Backend
