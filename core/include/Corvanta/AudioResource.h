#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

namespace Corvanta {

// A short sound (a WAV resource) that can be played on a chosen audio output.
class AudioResource {
public:
    // `url` is a "qrc:" address or a file path; an unreadable or malformed file leaves it unloaded.
    explicit AudioResource(const std::string &url);

    bool IsLoaded() const { return durationMs > 0; }
    // Plays the sound on the output with that id and returns its length in milliseconds; 0 when it is
    // not loaded or the id is empty.
    int64_t Play(const std::string &outputDeviceId);
    // The output the sound was last played on; empty before the first play.
    std::string GetLastOutputDeviceId() const { return lastOutput; }

private:
    QByteArray data;
    int64_t durationMs = 0;
    std::string lastOutput;
};

} // namespace Corvanta
