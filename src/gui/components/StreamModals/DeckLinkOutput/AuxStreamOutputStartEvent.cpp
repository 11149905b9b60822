#include "AuxStreamOutputStartEvent.h"

#include "DeckLinkOutputNames.h"
#include "utils/StreamEnumerationNames.h"

#include <QJsonObject>

namespace Corvanta::Mixpanel {

QJsonObject AuxStreamOutputStartEvent::GetProperties() const
{
    const auto text = [](const std::string &value) { return QString::fromStdString(value); };
    const auto sampleFormat = [](int format) { return QStringLiteral("%1").arg(format == 1 ? "16-bit signed" : "Unknown"); };
    return {
        {"room_id", text(info.roomId)},
        {"stream_id", text(info.streamId)},
        {"destination_type", text(info.destinationType)},
        {"destination_name", text(info.destinationName)},
        {"includes_video", info.includesVideo},
        {"includes_audio", info.includesAudio},
        {"source_width", info.sourceWidth},
        {"output_width", info.outputWidth},
        {"source_height", info.sourceHeight},
        {"output_height", info.outputHeight},
        {"source_frame_rate", info.sourceFrameRate},
        {"output_frame_rate", info.outputFrameRate},
        {"source_pixel_format", text(DeckLinkOutputPixelFormatName(info.sourcePixelFormat))},
        {"output_pixel_format", text(info.outputPixelFormat)},
        {"source_color_space_primaries", text(info.sourceColor.GetColorSpacePrimariesString())},
        {"output_color_space_primaries", text(info.outputColor.GetColorSpacePrimariesString())},
        {"source_transfer_char", text(info.sourceColor.GetTransferCharacteristicString())},
        {"output_transfer_char", text(info.outputColor.GetTransferCharacteristicString())},
        {"source_luma_chroma_matrix", text(info.sourceColor.GetLumaChromaMatrixString())},
        {"output_luma_chroma_matrix", text(info.outputColor.GetLumaChromaMatrixString())},
        {"source_video_is_full_range", static_cast<int>(info.sourceColor.range) == 2},
        {"output_video_is_full_range", static_cast<int>(info.outputColor.range) == 2},
        {"source_audio_ch_layout", text(AudioChannelLayoutToString(static_cast<StreamAudioChannelLayout>(info.sourceAudioChannelLayout)))},
        {"output_audio_ch_layout", text(info.outputAudioChannelLayout)},
        {"source_audio_sample_format", sampleFormat(info.sourceAudioSampleFormat)},
        {"output_audio_sample_format", text(info.outputAudioSampleFormat)},
        {"source_audio_sample_rate", info.sourceAudioSampleRate},
        {"output_audio_sample_rate", info.outputAudioSampleRate},
        {"approx_gamma", info.approximateGamma},
        {"threadloom", info.threadloomScaling},
        {"decklink_connection_type",
         text(DeckLinkConnectionTypeToString(static_cast<DeckLinkConnectionType>(info.connectionType)))},
        {"decklink_sdi_configuration", text(DeckLinkOutputSDILinkConfigName(info.sdiLinkConfig))},
        {"decklink_display_mode", text(DeckLinkDisplayModeToString(static_cast<DeckLinkDisplayMode>(info.displayMode)))},
    };
}

} // namespace Corvanta::Mixpanel
