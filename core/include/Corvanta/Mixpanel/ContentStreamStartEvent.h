#pragma once

#include "Corvanta/Mixpanel/Event.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdint>
#include <string>

namespace Corvanta::Mixpanel {

// What a content stream was started with, in the order the event names its properties.
struct ContentStreamStartRecord {
    std::string roomId;
    std::string streamId;
    StreamType streamType = StreamType::Content;
    int32_t minBitRate = 0;
    int32_t maxBitRate = 0;
    bool hasVideo = true;
    std::string videoSourceName;
    int32_t resolution = 0;
    double frameRate = 0;
    int32_t pixelFormat = 0;
    VideoColorCharacteristics colorCharacteristics;
    int32_t videoCodec = 0;
    bool allowApproximateGamma = false;
    bool threadloomScaling = false;
    bool enhanceQuality = false;
    bool hasAudio = false;
    std::string audioSourceName;
    int32_t audioChannelLayout = -1;
    int32_t audioSampleFormat = 0;
    int32_t audioSampleRate = 0;
    int32_t audioCodec = 0;
    int32_t deckLinkConnectionType = 0;
    int32_t deckLinkDisplayMode = -1;
};

// Sent when the client starts publishing a content stream (a shared screen or window, a capture card).
class ContentStreamStartEvent : public Event {
public:
    explicit ContentStreamStartEvent(ContentStreamStartRecord record) : record(std::move(record)) {}

    std::string GetName() const override { return "content_stream_start"; }
    QJsonObject GetProperties() const override;

private:
    ContentStreamStartRecord record;
};

} // namespace Corvanta::Mixpanel
