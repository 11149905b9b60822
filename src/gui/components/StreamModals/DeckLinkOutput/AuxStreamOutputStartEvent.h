#pragma once

#include <Corvanta/Mixpanel/Event.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <string>

namespace Corvanta::Mixpanel {

// What a room stream's play-out on an output device started with: the stream's own format beside the
// format the output plays.
struct AuxStreamOutputStartInfo {
    std::string roomId;
    std::string streamId;
    std::string destinationType;
    std::string destinationName;
    bool includesVideo = false;
    bool includesAudio = false;
    int sourceWidth = 0;
    int outputWidth = 0;
    int sourceHeight = 0;
    int outputHeight = 0;
    double sourceFrameRate = 0;
    double outputFrameRate = 0;
    int sourcePixelFormat = 0;
    std::string outputPixelFormat;
    VideoColorCharacteristics sourceColor;
    VideoColorCharacteristics outputColor;
    int sourceAudioChannelLayout = 0;
    std::string outputAudioChannelLayout;
    int sourceAudioSampleFormat = 0;
    std::string outputAudioSampleFormat;
    int sourceAudioSampleRate = 0;
    int outputAudioSampleRate = 0;
    bool approximateGamma = false;
    bool threadloomScaling = false;
    int connectionType = 0;
    int sdiLinkConfig = 0;
    int displayMode = -1;
};

// "aux_stream_output_start".
class AuxStreamOutputStartEvent : public Event {
public:
    explicit AuxStreamOutputStartEvent(AuxStreamOutputStartInfo info) : info(std::move(info)) {}

    std::string GetName() const override { return "aux_stream_output_start"; }
    QJsonObject GetProperties() const override;

private:
    AuxStreamOutputStartInfo info;
};

} // namespace Corvanta::Mixpanel
