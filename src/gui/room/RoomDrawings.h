#pragma once

#include <memory>
#include <string>

class DrawingsShape;
class RoomIdentity;
class RoomServiceSet;
struct DrawingsToolState;
namespace Corvanta {
class StreamIdentifier;
}

// What the room's views ask of its drawings: whether drawing is on, the tools chosen, a canvas's new
// shape sent to the others, undo, redo and clearing, and the re-broadcast to late arrivals. It goes to
// the drawings manager the room holds at that moment, so every call does nothing (or answers "off")
// before the room made one or after it let it go. Any thread, as the manager it reaches.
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

    // One stream's canvas, by the stream's key (its identifier's text with the type).
    void SendShape(const std::shared_ptr<DrawingsShape> &shape, const Corvanta::StreamIdentifier &stream);
    void Undo(const std::string &streamKey);
    void Redo(const std::string &streamKey);
    void ClearStream(const std::string &streamKey);

private:
    bool IsManagerEnabled() const;

    const RoomServiceSet &services;
    const RoomIdentity &identity;
};
