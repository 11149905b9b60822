#pragma once

#include <Corvanta/StreamMediaTypes.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <string>

// Room kinds of the command line's --room-type.
namespace RoomType {
inline constexpr int Atelier = 0;
inline constexpr int Podium = 2;
inline constexpr int Janus = 3;
} // namespace RoomType

// Where and as whom the console client joins a room.
struct JoinInfo {
    int roomType = RoomType::Atelier;
    std::string hostname;
    std::string port;
    std::string signalingUrl;
    std::string signalingToken;
    std::string streamKey;
    std::string roomId;
    std::string roomPin;
    bool sidecar = false;
    // Seconds.
    int ownerPresenceTimeout = 20;
    std::string remoteAppId;
    std::string remoteAppName;
    std::string displayName;
    // Filled by the Atelier preparation from the stream key.
    std::string userId;
    std::string deviceId;
    // The text form of the published stream's identifier, filled by the stream start.
    std::string streamId;
};

struct VideoStreamSettings {
    Corvanta::StreamVideoResolution resolution = Corvanta::StreamVideoResolution::R1080;
    double frameRate = 60.0;
    int pixelFormat = 1;
    Corvanta::VideoColorCharacteristics colorCharacteristics;
};

struct AudioStreamSettings {
    int sampleRate = 0;
    int channelLayout = -1;
};
