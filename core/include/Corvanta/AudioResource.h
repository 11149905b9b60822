#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

namespace Corvanta {

// A short sound (a PCM WAV resource, 8- or 16-bit) that can be played on a chosen audio output.
class AudioResource {
public:
    // `url` is a "qrc:" address or a file path; an unreadable or malformed file leaves it unloaded.
    explicit AudioResource(const std::string &url);

    bool IsLoaded() const { return durationMs > 0; }
    // Starts the sound on the output with that id and returns its length in milliseconds, without
    // waiting for it: it plays on the core's audio thread, once, to its end. One of the service's
    // simulated outputs plays it nowhere, for the same length. 0 when it is not loaded or the id is
    // empty.
    int64_t Play(const std::string &outputDeviceId);
    // The output the sound was last played on; empty before the first play.
    std::string GetLastOutputDeviceId() const { return lastOutput; }

    // The sound's format as its file gives it.
    struct Format {
        int32_t sampleRate = 0;
        int32_t channels = 0;
        int32_t bitsPerSample = 0;
    };

private:
    Format format;
    QByteArray samples;
    int64_t durationMs = 0;
    std::string lastOutput;
};

} // namespace Corvanta
