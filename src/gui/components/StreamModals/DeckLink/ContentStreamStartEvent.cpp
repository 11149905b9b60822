/*
 * Collects what is known about a newly started stream and turns it into the JSON properties of an
 * analytics event. ContentStreamStartOf fills the common part from the media parameters, and
 * CaptureSourceStartOf builds on it for sources that carry sound. A sender can set further fields
 * before constructing the event, which keeps its own copy. GetProperties then writes the picture,
 * sound and kind-specific groups only where they apply.
 */
#include "ContentStreamStartEvent.h"

#include "utils/StreamEnumerationNames.h"

#include <Corvanta/StreamTypeText.h>

namespace Corvanta::Mixpanel {

ContentStreamStartInfo ContentStreamStartOf(std::string roomId, std::string streamId, StreamType type,
                                            const StreamMediaParameters &media)
{
    ContentStreamStartInfo info;
    info.roomId = std::move(roomId);
    info.streamId = std::move(streamId);
    info.streamType = type;
    info.minBitRate = media.minimumBitRate;
    info.maxBitRate = media.bitRate;
    // The picture always counts as sent here, while hasAudio stays false: the channel layout below
    // is stored but not written out unless the caller sets that flag.
    info.hasVideo = true;
    // The resolution's numeric value is used as the height in lines.
    info.videoHeight = static_cast<int>(media.resolution);
    info.frameRate = media.frameRate;
    info.pixelFormat = media.pixelFormat;
    info.colorCharacteristics = media.colorCharacteristics;
    info.audioChannelLayout = media.channelLayout;
    return info;
}

ContentStreamStartInfo CaptureSourceStartOf(std::string roomId, std::string streamId, StreamType type,
                                            const StreamMediaParameters &media, const std::string &sourceName)
{
    // Moving the strings is fine here, as neither is used again. Codecs, sample format and the
    // fields of the stream's kind keep their defaults until the caller sets them.
    auto info = ContentStreamStartOf(std::move(roomId), std::move(streamId), type, media);
    info.allowApproximateGamma = media.allowApproximateGamma;
    info.threadloomScaling = media.threadloomScaling;
    info.enhanceQuality = media.qualityEnhancement;
    info.audioSampleRate = media.audioSampleRate;
    info.videoSourceName = sourceName;
    info.hasAudio = true;
    info.audioSourceName = sourceName;
    return info;
}

QJsonObject ContentStreamStartEvent::GetProperties() const
{
    const auto text = [](const std::string &value) { return QString::fromStdString(value); };
    // These five keys are present for every stream. A Content stream described by
    // ContentStreamStartOf alone adds the twelve picture keys, 17 in all; a DeckLink stream from
    // CaptureSourceStartOf also has five for sound and two of its own, 24 in all.
    QJsonObject json{{"room_id", text(info.roomId)},
                     {"stream_id", text(info.streamId)},
                     {"stream_type", text(StreamTypeToString(info.streamType))},
                     {"min_bitrate", info.minBitRate},
                     {"max_bitrate", info.maxBitRate}};
    if (info.hasVideo) {
        const auto &colour = info.colorCharacteristics;
        json["video_source_name"] = text(info.videoSourceName);
        // The leading colons pick the global naming functions, since this code sits inside
        // Corvanta::Mixpanel.
        json["resolution"] = text(::ResolutionHeightToString(info.videoHeight));
        json["frame_rate"] = info.frameRate;
        json["pixel_format"] = text(::StreamPixelFormatToString(info.pixelFormat));
        json["color_space_primaries"] = text(colour.GetColorSpacePrimariesString());
        json["transfer_char"] = text(colour.GetTransferCharacteristicString());
        json["luma_chroma_matrix"] = text(colour.GetLumaChromaMatrixString());
        // False stands for any range other than Full, not just for one particular limited range.
        json["video_is_full_range"] = colour.range == VideoRange::Full;
        json["video_codec"] = text(::VideoCodecToString(info.videoCodec));
        json["approx_gamma"] = info.allowApproximateGamma;
        json["threadloom"] = info.threadloomScaling;
        json["enhance_video_quality"] = info.enhanceQuality;
    }
    if (info.hasAudio) {
        json["audio_source_name"] = text(info.audioSourceName);
        json["audio_ch_layout"] = text(::AudioChannelLayoutToString(info.audioChannelLayout));
        json["audio_sample_format"] = text(::AudioSampleFormatToString(info.audioSampleFormat));
        json["audio_sample_rate"] = info.audioSampleRate;
        json["audio_codec"] = text(::AudioCodecToString(info.audioCodec));
    }
    // Keys of other kinds are left out instead of being sent with default values, so a missing key
    // means that it does not apply to the stream.
    switch (info.streamType) {
    case StreamType::DeckLink:
        json["decklink_connection_type"] = text(::DeckLinkConnectionTypeToString(info.deckLinkConnectionType));
        json["decklink_display_mode"] = text(::DeckLinkDisplayModeToString(info.deckLinkDisplayMode));
        break;
    case StreamType::Lodestar:
        json["lodestar_frame_sync"] = info.lodestarFrameSync;
        break;
    case StreamType::File:
        json["file_decode_hw_acceleration"] = info.fileDecodeHardwareAcceleration;
        break;
    case StreamType::NDI:
        json["ndi_bandwidth"] = text(::NDIBandwidthToString(info.ndiBandwidth));
        break;
    default:
        break;
    }
    return json;
}

} // namespace Corvanta::Mixpanel
