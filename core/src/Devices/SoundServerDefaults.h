#pragma once

#include <string>

namespace Corvanta::Devices {

// The sound server's default microphone (source) and speaker (sink), by the names the server gives
// them, which are the ids Qt Multimedia lists the devices under. Each is empty where the server names
// none or cannot be reached.
struct SoundServerDefaults {
    std::string source;
    std::string sink;
};

// Asks the server afresh on every call (a few milliseconds), so a default changed while the program
// runs (`pactl set-default-source`, the desktop's sound settings) is what the next look-up finds. Qt
// Multimedia 6.4 is no help here: it marks no source as the default, and its marks go stale once the
// server's default moves.
SoundServerDefaults AskSoundServerDefaults();

} // namespace Corvanta::Devices
