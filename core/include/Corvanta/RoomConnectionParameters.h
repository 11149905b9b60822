#pragma once

#include <cstdint>
#include <string>

namespace Corvanta {

// The servers a room connection goes through; `roomKind` is the kind of room joined (0, 2 or 3).
struct ServerConnectionParameters {
    std::string hostname;
    std::string port;
    std::string signalingUrl;
    std::int32_t roomKind = 0;
};

// How an unattended client joins a room with a stream key.
struct StreamKeyConnectionParameters {
    std::string streamKey;
    std::string deviceId;
    std::string roomId;
    std::string token;
    // Set when the client shares a remotely controllable application.
    std::string remoteAppId;
    std::string remoteAppName;
};

// A room of a plain Janus video-room server: its server, the token the server asks for, the room's
// number and its pin; and, for a moderator, the room's secret (never logged).
struct GenericJanusVideoRoomParameters {
    std::string signalingUrl;
    std::string signalingToken;
    std::string roomId;
    std::string roomPin;
    std::string roomSecret;
};

// Where a stream into a Podium room goes.
struct PodiumRoomInfo {
    std::int32_t kind = 0;
    GenericJanusVideoRoomParameters videoRoom;
};

// The audio output the room plays through.
struct AudioPlaybackSettings {
    int speakerId = -2;
    bool surroundSound = false;
};

} // namespace Corvanta
