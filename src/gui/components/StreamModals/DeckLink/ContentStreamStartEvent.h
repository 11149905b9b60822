#pragma once

#include <Corvanta/DeckLinkTypes.h>
#include <Corvanta/Mixpanel/Event.h>
#include <Corvanta/NDIStreamSettings.h>
#include <Corvanta/StreamCodecs.h>
#include <Corvanta/StreamMediaParameters.h>
#include <Corvanta/StreamSettings.h>
#include <Corvanta/StreamType.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <string>

namespace Corvanta::Mixpanel {

// What a sender started, as it fills it in. Bit rates in bit/s; the video fields count only with
// hasVideo, the audio fields only with hasAudio, the kind's fields only for streams of that kind.
struct ContentStreamStartInfo {
    std::string roomId;
    std::string streamId;
    StreamType streamType = StreamType::Content;
    int minBitRate = 0;
    int maxBitRate = 0;
    bool hasVideo = false;
    std::string videoSourceName;
    // Lines; 0 when the source reports none.
    int videoHeight = 0;
    double frameRate = 0;
    StreamPixelFormat pixelFormat = StreamPixelFormat::Unknown;
    VideoColorCharacteristics colorCharacteristics;
    VideoCodec videoCodec = VideoCodec::Default;
    bool allowApproximateGamma = false;
    bool threadloomScaling = false;
    bool enhanceQuality = false;
    bool hasAudio = false;
    std::string audioSourceName;
    StreamAudioChannelLayout audioChannelLayout = StreamAudioChannelLayout::None;
    AudioSampleFormat audioSampleFormat = AudioSampleFormat::Unknown;
    int audioSampleRate = 0;
    AudioCodec audioCodec = AudioCodec::Default;
    // 0: unspecified.
    DeckLinkConnectionType deckLinkConnectionType = static_cast<DeckLinkConnectionType>(0);
    // -1: no display mode.
    DeckLinkDisplayMode deckLinkDisplayMode = static_cast<DeckLinkDisplayMode>(-1);
    bool lodestarFrameSync = false;
    bool fileDecodeHardwareAcceleration = false;
    NDIBandwidth ndiBandwidth = NDIBandwidth::Unspecified;
};

// What every sender fills in alike from the stream it started: the room, the stream and its kind, and
// from its media the bit rates, the picture (counted as sent) and the channel layout.
ContentStreamStartInfo ContentStreamStartOf(std::string roomId, std::string streamId, StreamType type,
                                            const StreamMediaParameters &media);
// What a capture source (a card, an NDI or an editing-application source) adds to that: its picture
// options, its sound's sample rate, and its name for both the picture and the sound it carries.
ContentStreamStartInfo CaptureSourceStartOf(std::string roomId, std::string streamId, StreamType type,
                                            const StreamMediaParameters &media, const std::string &sourceName);

// "content_stream_start", recorded each time the user starts publishing a content stream; enumerated
// values go out as the texts the dialogs show.
class ContentStreamStartEvent : public Event {
public:
    explicit ContentStreamStartEvent(const ContentStreamStartInfo &info) : info(info) {}

    std::string GetName() const override { return "content_stream_start"; }
    QJsonObject GetProperties() const override;

private:
    const ContentStreamStartInfo info;
};

} // namespace Corvanta::Mixpanel
