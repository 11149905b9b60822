/*
 * Builds the JSON properties of a content stream's start from plain stored values. Identity and
 * bit rates are written for every stream, video and audio details only when the stream has them,
 * and a few more keys depend on its kind. A missing key therefore means that the detail does not
 * apply, which differs from a value of zero.
 */
#include "Corvanta/Mixpanel/ContentStreamStartEvent.h"

#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/StreamTypeText.h"

namespace Corvanta::Mixpanel {

QJsonObject ContentStreamStartEvent::GetProperties() const
{
    const auto &p = properties;
    // The room_id key is present even when the id is empty, so TelemetryService::Track does not
    // fill in the session's room for it. An integer that matches no known kind is sent as "Other".
    QJsonObject json{
        {"room_id", QString::fromStdString(p.roomId)}, {"stream_id", QString::fromStdString(p.streamId)},
        {"stream_type", QString::fromStdString(StreamTypeToString(static_cast<StreamType>(p.streamType)))},                 {"min_bitrate", p.minBitRate},
        {"max_bitrate", p.maxBitRate},
    };
    if (p.hasVideo) {
        const auto &colour = p.colorCharacteristics;
        json["video_source_name"] = QString::fromStdString(p.videoSourceName);
        json["resolution"] = p.resolution;
        json["frame_rate"] = p.frameRate;
        json["pixel_format"] = p.pixelFormat;
        // The colour enums go out as their numbers, so renumbering them would change the meaning
        // of recorded events.
        json["color_primaries"] = static_cast<int>(colour.primaries);
        json["transfer_characteristic"] = static_cast<int>(colour.transfer);
        json["yuv_matrix"] = static_cast<int>(colour.matrix);
        json["video_range"] = static_cast<int>(colour.range);
        json["video_codec"] = p.videoCodec;
        json["approximate_gamma"] = p.approximateGamma;
        json["scaling_acceleration"] = p.scalingAcceleration;
        json["enhance_video_quality"] = p.enhanceVideoQuality;
    }
    if (p.hasAudio) {
        json["audio_source_name"] = QString::fromStdString(p.audioSourceName);
        json["audio_channel_layout"] = p.audioChannelLayout;
        json["audio_sample_format"] = p.audioSampleFormat;
        json["audio_sample_rate"] = p.audioSampleRate;
        json["audio_codec"] = p.audioCodec;
    }
    // These keys depend on the kind alone, not on hasVideo or hasAudio; kinds not listed add
    // nothing.
    switch (static_cast<StreamType>(p.streamType)) {
    case StreamType::DeckLink:
        json["decklink_connection_type"] = p.deckLinkConnectionType;
        json["decklink_display_mode"] = p.deckLinkDisplayMode;
        break;
    case StreamType::Lodestar:
        json["lodestar_frame_sync"] = p.lodestarFrameSync;
        break;
    case StreamType::File:
        json["file_decode_hw_acceleration"] = p.fileDecodeAcceleration;
        break;
    case StreamType::NDI:
        json["ndi_bandwidth"] = p.ndiBandwidth;
        break;
    default:
        break;
    }
    return json;
}

} // namespace Corvanta::Mixpanel
