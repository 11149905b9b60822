#pragma once

namespace Corvanta {

// The core's stream kinds; their values travel between clients.
enum class StreamType : int {
    Participant = 0,
    Content = 1,
    AppleTV = 2,
    DAM = 3,
    DeckLink = 4,
    Device = 5,
    Dummy = 6,
    Tideline = 7,
    Lodestar = 8,
    Elgato = 9,
    File = 10,
    NDI = 11,
    RecordingAgent = 12,
    RemoteApp = 13,
    Screenshare = 14,
    URL = 15,
    WHIP = 16,
};

} // namespace Corvanta
