#pragma once

#include "Janus/JanusRoomContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Corvanta::Janus {

// What this client asks of the room as its moderator, through the VideoRoom's own requests: the
// server carries them out for a client that gives the room's secret (where the room has one) and
// tells every member what it did. A refusal is logged, never with the secret, and the room goes on.
// Lives on the engine's thread.
class JanusModeration {
public:
    explicit JanusModeration(JanusRoomContext &context) : context(context) {}

    // Our member's handle, once it is in the room; the requests go through it.
    void SetHandle(uint64_t handle) { memberHandle = handle; }
    // The sound of a stream (by its id, or the participant stream of a member by the member's id) is
    // switched off for everybody.
    void Mute(const std::string &id);
    // The sound of every other member's participant stream.
    void MuteEveryone();
    // The member who owns the stream (or the member of that id) leaves the room with all its streams.
    void Remove(const std::string &id);

private:
    // False when the stream has no sound to switch off.
    bool MuteStream(const RemoteStream &stream);
    void Send(nlohmann::json request, const std::string &what);

    JanusRoomContext &context;
    uint64_t memberHandle = 0;
};

} // namespace Corvanta::Janus
