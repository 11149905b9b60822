#pragma once

#include "Corvanta/Mixpanel/Event.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>
#include <string>

namespace Corvanta::Mixpanel {

// What a stream dialog started, as the sender fills it in. Bit rates in bit/s.
struct ContentStreamStartProperties {
    std::string roomId;
    std::string streamId;
    int streamType = 0;
    int minBitRate = 0;
    int maxBitRate = 0;
    bool hasVideo = false;
    std::string videoSourceName;
    int resolution = 0;
    double frameRate = 0;
    int pixelFormat = 0;
    VideoColorCharacteristics colorCharacteristics;
    int videoCodec = 0;
    bool approximateGamma = false;
    bool scalingAcceleration = false;
    bool enhanceVideoQuality = false;
    bool hasAudio = false;
    std::string audioSourceName;
    int audioChannelLayout = 0;
    int audioSampleFormat = 0;
    int audioSampleRate = 0;
    int audioCodec = 0;
    int deckLinkConnectionType = 0;
    int deckLinkDisplayMode = -1;
    bool lodestarFrameSync = false;
    bool fileDecodeAcceleration = false;
    int ndiBandwidth = 0;
};

// "content_stream_start": video keys only with video, audio keys only with audio, and the source
// keys of the stream's kind (DeckLink, editing application, file, NDI).
class ContentStreamStartEvent : public Event {
public:
    explicit ContentStreamStartEvent(ContentStreamStartProperties properties) : properties(std::move(properties)) {}

    std::string GetName() const override { return "content_stream_start"; }
    QJsonObject GetProperties() const override;

private:
    ContentStreamStartProperties properties;
};

} // namespace Corvanta::Mixpanel
