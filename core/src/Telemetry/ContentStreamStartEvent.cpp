#include "Corvanta/Mixpanel/ContentStreamStartEvent.h"

#include "Corvanta/StreamTypeText.h"

#include <QString>

namespace Corvanta::Mixpanel {

QJsonObject ContentStreamStartEvent::GetProperties() const
{
    const auto text = [](const std::string &value) { return QString::fromStdString(value); };
    return {
        {"room_id", text(record.roomId)},
        {"stream_id", text(record.streamId)},
        {"stream_type", text(StreamTypeToString(record.streamType))},
        {"min_bitrate", record.minBitRate},
        {"max_bitrate", record.maxBitRate},
        {"has_video", record.hasVideo},
        {"video_source_name", text(record.videoSourceName)},
        {"resolution", record.resolution},
        {"frame_rate", record.frameRate},
        {"pixel_format", record.pixelFormat},
        {"color_characteristics", text(record.colorCharacteristics.GetShortDescription())},
        {"video_codec", record.videoCodec},
        {"allow_approximate_gamma", record.allowApproximateGamma},
        {"threadloom_scaling", record.threadloomScaling},
        {"enhance_quality", record.enhanceQuality},
        {"has_audio", record.hasAudio},
        {"audio_source_name", text(record.audioSourceName)},
        {"audio_channel_layout", record.audioChannelLayout},
        {"audio_sample_format", record.audioSampleFormat},
        {"audio_sample_rate", record.audioSampleRate},
        {"audio_codec", record.audioCodec},
        {"decklink_connection_type", record.deckLinkConnectionType},
        {"decklink_display_mode", record.deckLinkDisplayMode},
    };
}

} // namespace Corvanta::Mixpanel
