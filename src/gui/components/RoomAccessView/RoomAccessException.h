#pragma once

#include <QException>

#include <optional>
#include <string>

namespace Corvanta {

// Why a room cannot be opened (yet), as a code that tells the room-access view what to show next:
// 0 unexpected refusal, 1 enter a second-factor code, 2 set up two-factor authentication, 3 no access,
// 4 nobody signed in to a public room, 5 nobody signed in to a private room, 6 invalid invite,
// 7 invite not accepted, 8 suspended room, 9 deleted room, 10 room not found. The hash is the room the
// caller asked for, where the next step goes on with the same room.
class RoomAccessException : public QException {
public:
    explicit RoomAccessException(int code, std::optional<std::string> roomHash = std::nullopt);
    RoomAccessException(const RoomAccessException &other) = default;
    ~RoomAccessException() override;

    int GetCode() const { return code; }
    const std::optional<std::string> &GetRoomHash() const { return roomHash; }

    void raise() const override;
    RoomAccessException *clone() const override;

private:
    int code = 0;
    std::optional<std::string> roomHash;
};

} // namespace Corvanta
