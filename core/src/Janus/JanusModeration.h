#pragma once

#include "Janus/JanusRoomContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvanta::Janus {

// What this client asks of the room as its moderator, through the VideoRoom's own requests: the
// server carries them out for a client that gives the room's secret (where the room has one) and
// tells every member what it did. A refusal is logged and told to the room-status listeners (once for
// one request of the user's), never with the secret, and the room goes on. Lives on the engine's thread.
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
    // One request of the user's, which may take several of the server's: its first refusal is told.
    struct Asked {
        std::string what;
        bool told = false;
    };
    // False when the stream has no sound to switch off.
    bool MuteStream(const RemoteStream &stream, const std::shared_ptr<Asked> &asked);
    void Send(nlohmann::json request, const std::string &logged, const std::shared_ptr<Asked> &asked);
    void Refuse(Asked &asked, const std::string &reason);

    JanusRoomContext &context;
    uint64_t memberHandle = 0;
    // Answers that come after the connection ended tell nobody.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Corvanta::Janus
