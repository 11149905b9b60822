#pragma once

class RoomDetails;
namespace Corvanta::Backend {
struct MinimalRoomEntity;
struct RoomAccessEntity;
struct RoomEntity;
}

// Writes the service's answer about access to a room into the room: its name, owner, link and flags
// and the user's access, and decides the mode the stay takes. The details announce each change
// through the room.
class RoomAccessApplier {
public:
    explicit RoomAccessApplier(RoomDetails &details);

    // An answer for a user who is not logged in throws after clearing the access, as does one that
    // grants entry without the room's record or the user's access. True when it grants entry: the
    // mode then follows the new access, which the caller decides once (a start when it completes the
    // room's set-up, a refresh at once), so that a start announces no passing mode on its way.
    bool Apply(const Corvanta::Backend::RoomAccessEntity &entity);
    // A room of a kind that keeps its start mode keeps it; a service room records, is only
    // watched by a viewer, streams only when asked to or when the saved list says it last did (if
    // `consultSavedList`), and otherwise is a conference.
    void DetermineMode(bool consultSavedList);

private:
    void ApplyRecord(const Corvanta::Backend::RoomEntity &record);
    void ApplySummary(const Corvanta::Backend::MinimalRoomEntity &summary);

    RoomDetails &details;
};
