#pragma once

class RoomIdentity;
class RoomServiceSet;
struct DrawingsToolState;

// What the room's views ask of its drawings: whether drawing is on, the tools chosen, clearing, and
// the re-broadcast to late arrivals. It goes to the drawings manager the room holds at that moment, so
// every call does nothing (or answers "off") before the room made one or after it let it go. Any
// thread, as the manager it reaches.
class RoomDrawings {
public:
    // The room's services, which hold the drawings manager, and its identity, which holds the rights.
    RoomDrawings(const RoomServiceSet &services, const RoomIdentity &identity);

    // Drawing needs the room's right to it and a manager that is on.
    bool IsEnabled() const;
    DrawingsToolState GetToolState() const;
    void SetToolState(const DrawingsToolState &state, bool save);
    void ClearAll();
    void BroadcastLocalState();

private:
    bool IsManagerEnabled() const;

    const RoomServiceSet &services;
    const RoomIdentity &identity;
};
