#pragma once

#include "RoomMode.h"
#include "RoomOptions.h"

#include <QObject>

#include <memory>
#include <string>

class RoomAccess;
class RoomIdentity;
class RoomServiceSet;

// The room's and the local user's information as the client reads and changes it: names, link, flags,
// options and mode, the user's details and access. It reads and writes the room's RoomIdentity; a
// setter given the value already held does nothing, and one that changes it announces the change once
// the identity's lock is released, on the setter's thread (the room passes each on as its own). Any
// thread.
class RoomDetails : public QObject {
    Q_OBJECT
public:
    // `services` holds the forensic watermark that follows the room's id.
    RoomDetails(RoomIdentity &identity, const RoomServiceSet &services);

    std::string GetRoomId() const;
    std::string GetUserId() const;

    // What the room learnt of itself from elsewhere than the access answer: its id and link hash.
    void SetRoomInformation(const std::string &id, const std::string &hash);
    // The room's id alone; the watermark follows it.
    void SetRoomIdentity(const std::string &roomId);
    std::string GetRoomHash() const;
    // The hash the room's links carry, by which an interactive start names the room.
    void SetRoomHash(const std::string &hash);
    std::string GetRoomName() const;
    void SetRoomName(const std::string &name);
    std::string GetRoomOwner() const;
    void SetRoomOwner(const std::string &owner);
    std::string GetRoomLink() const;
    void SetRoomLink(const std::string &link);
    std::string GetTelemetryRoomKey() const;
    void SetTelemetryRoomKey(const std::string &key);
    bool IsRoomPublic() const;
    void SetRoomPublic(bool value);
    // The room's own flag only; moderation asks the service to lock.
    bool IsRoomLocked() const;
    void SetRoomLockedFlag(bool value);
    // Who is in the room already, as the service tells the lobby; UnknownParticipantCount where it cannot.
    static constexpr int UnknownParticipantCount = -1;
    int GetLobbyParticipantCount() const;
    void SetLobbyParticipantCount(int count);
    // The local stream id follows the user id: the text of the local participant's stream identifier.
    void SetUserId(const std::string &userId);
    std::string GetLocalStreamId() const;
    std::string GetUserDisplayName() const;
    void SetUserDisplayName(const std::string &name);
    std::string GetUserEmail() const;
    void SetUserEmail(const std::string &email);
    std::string GetUserAuthType() const;
    void SetUserAuthType(const std::string &authType);
    RoomOptions GetRoomOptions() const;
    // Options equal field by field to the held ones announce nothing.
    void SetRoomOptions(const RoomOptions &options);
    RoomMode GetRoomMode() const { return GetRoomOptions().mode; }
    void SetRoomMode(RoomMode mode);
    RoomKind GetRoomKind() const { return GetRoomOptions().roomKind; }
    // Never null.
    std::shared_ptr<RoomAccess> GetRoomAccess() const;
    // An access equal to the current one changes nothing and announces nothing.
    void SetRoomAccess(std::shared_ptr<RoomAccess> access);
    bool IsRoomMFA() const;

signals:
    void UserIdChanged();
    void UserAuthTypeChanged();
    void UserDisplayNameChanged();
    void UserEmailChanged();
    void RoomIdChanged();
    void RoomNameChanged(std::string oldName, std::string newName);
    void RoomOwnerChanged(std::string oldName, std::string newName);
    void RoomLinkChanged();
    void RoomModeChanged();
    void RoomAccessChanged();
    void IsRoomLockedChanged();
    void IsRoomPublicChanged();
    void IsRoomMFAChanged();
    void LobbyParticipantCountChanged();

private:
    RoomIdentity &identity;
    const RoomServiceSet &services;
};
