#pragma once

#include "Corvanta/FileStreamSettings.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <optional>

namespace Corvanta {

namespace Backend {
struct AuthToken;
}

// What a media file or URL holds, as its first video and audio streams describe it.
struct VideoFileMetadata {
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0;
    StreamPixelFormat pixelFormat = StreamPixelFormat::Unknown;
    VideoColorCharacteristics colorCharacteristics;
    int32_t audioSampleRate = 0;
    StreamAudioChannelLayout audioChannelLayout = StreamAudioChannelLayout::None;
    bool hasAudio = false;
    // Whether decoding the video should use the graphics hardware by default.
    bool hardwareDecoding = true;

    // Probes the location, blocking until it answers or a deadline passes; empty when it holds no
    // readable video. A location is a local path, a file:// URL or an http(s) URL; nothing else is
    // opened. The token is sent to asset libraries that need one; `fromLibrary` marks such locations.
    // When a URL's server does not answer or stops sending, `failure` (if given) says which time-out
    // ended the probe ("connection time-out: no answer within 10 s"); otherwise it is left empty.
    static std::optional<VideoFileMetadata> Read(const FileLocation &location, bool fromLibrary,
                                                 const Backend::AuthToken *token, std::string *failure = nullptr);
};

} // namespace Corvanta
