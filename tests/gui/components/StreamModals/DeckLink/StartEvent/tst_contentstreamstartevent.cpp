/*
 * Checks the JSON properties that a stream-start event builds from a ContentStreamStartInfo, with
 * no window or running stream involved. Helper functions build a plain, a video or an audio
 * description; a test then changes single fields, constructs the event and reads GetProperties().
 * One test compares the whole object, so an extra key fails it. The table-driven test compares
 * just the keys a row names as expected or absent, which keeps a row about a few fields.
 */
#include "components/StreamModals/DeckLink/ContentStreamStartEvent.h"

#include <QJsonObject>
#include <QTest>

using Corvanta::Mixpanel::ContentStreamStartEvent;
using Corvanta::Mixpanel::ContentStreamStartInfo;

// Lets the struct travel through the test table as a column type. The macro specializes a Qt
// template, so it has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(ContentStreamStartInfo)

namespace {

// Base of the other two helpers. It leaves hasVideo and hasAudio at their defaults, which the
// tests rely on being off. The minimum bit rate is checked again at the end of the table-driven
// test for each row, so a row must not change it.
ContentStreamStartInfo Plain(Corvanta::StreamType type)
{
    ContentStreamStartInfo info;
    info.roomId = "room-1";
    info.streamId = "stream-1";
    info.streamType = type;
    info.minBitRate = 1000000;
    info.maxBitRate = 5000000;
    return info;
}

// The range inside the BT.709 colour value is what the plain video row sees as "not full range";
// rows that test the range overwrite that one member afterwards.
ContentStreamStartInfo WithVideo(Corvanta::StreamType type)
{
    auto info = Plain(type);
    info.hasVideo = true;
    info.videoSourceName = "Camera";
    info.videoHeight = 1080;
    info.frameRate = 30;
    info.pixelFormat = Corvanta::StreamPixelFormat::YUV420P8;
    info.colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    return info;
}

// Sample format and codec are left unset on purpose of the audio row, which expects their defaults
// to read "Unknown" and "Default".
ContentStreamStartInfo WithAudio(Corvanta::StreamType type)
{
    auto info = Plain(type);
    info.hasAudio = true;
    info.audioSourceName = "Microphone";
    info.audioChannelLayout = Corvanta::StreamAudioChannelLayout::Stereo;
    info.audioSampleRate = 48000;
    return info;
}

} // namespace

class TestContentStreamStartEvent : public QObject {
    Q_OBJECT

private slots:
    void nameIsFixed();
    void withoutVideoOrAudioOnlyTheStreamIsDescribed();
    // Qt Test pairs this slot with the next one through the _data suffix and runs the test once
    // per row. Rename both together, or the test loses its table.
    void propertiesCarryTheEnumerationTexts_data();
    void propertiesCarryTheEnumerationTexts();
};

void TestContentStreamStartEvent::nameIsFixed()
{
    QCOMPARE(ContentStreamStartEvent(Plain(Corvanta::StreamType::NDI)).GetName(), std::string("content_stream_start"));
}

void TestContentStreamStartEvent::withoutVideoOrAudioOnlyTheStreamIsDescribed()
{
    auto info = Plain(Corvanta::StreamType::Device);
    // These two fields are filled while hasVideo and hasAudio stay off. The whole-object
    // comparison below shows that the flags decide what is sent, not whether a field holds a
    // value.
    info.videoSourceName = "ignored";
    info.audioSampleRate = 44100;
    const QJsonObject expected{{"room_id", "room-1"},
                               {"stream_id", "stream-1"},
                               {"stream_type", "Device"},
                               {"min_bitrate", 1000000},
                               {"max_bitrate", 5000000}};
    QCOMPARE(ContentStreamStartEvent(info).GetProperties(), expected);
}

void TestContentStreamStartEvent::propertiesCarryTheEnumerationTexts_data()
{
    using namespace Corvanta;
    // The order of the columns is the order in which a row streams its values: description,
    // expected keys, keys that must be missing.
    QTest::addColumn<ContentStreamStartInfo>("info");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<QStringList>("absent");

    const QStringList audioKeys{"audio_source_name", "audio_ch_layout", "audio_sample_format", "audio_sample_rate",
                                "audio_codec"};
    // Keys that belong to one kind of stream. A row for another kind lists them as absent.
    const QStringList kindKeys{"decklink_connection_type", "decklink_display_mode", "lodestar_frame_sync",
                               "file_decode_hw_acceleration", "ndi_bandwidth"};

    // Screen sharing has no kind key of its own, so this row can demand that both the audio keys
    // and the kind keys are missing.
    auto video = WithVideo(StreamType::Screenshare);
    QTest::newRow("video block") << video
                                 << QJsonObject{{"video_source_name", "Camera"},
                                                {"resolution", "1080p"},
                                                {"frame_rate", 30},
                                                {"pixel_format", "8-bit 4:2:0"},
                                                {"video_is_full_range", false},
                                                {"video_codec", "Default"},
                                                {"approx_gamma", false},
                                                {"threadloom", false},
                                                {"enhance_video_quality", false}}
                                 << audioKeys + kindKeys;

    auto odd = WithVideo(StreamType::Device);
    // One line more than 1080 must give "Other"; the height is matched exactly and not rounded to
    // the nearest named resolution.
    odd.videoHeight = 1081;
    // Compared exactly with the same double literal in the expected object, so a detour through
    // float on the way to the JSON would fail this row.
    odd.frameRate = 23.976;
    odd.pixelFormat = StreamPixelFormat::Unknown;
    odd.colorCharacteristics.range = VideoRange::Full;
    odd.videoCodec = VideoCodec::HEVC;
    odd.allowApproximateGamma = true;
    odd.threadloomScaling = true;
    odd.enhanceQuality = true;
    QTest::newRow("unlisted height, full range, decimals") << odd
                                   << QJsonObject{{"resolution", "Other"},
                                                  {"frame_rate", 23.976},
                                                  {"pixel_format", "Unknown"},
                                                  {"video_is_full_range", true},
                                                  {"video_codec", "HEVC"},
                                                  {"approx_gamma", true},
                                                  {"threadloom", true},
                                                  {"enhance_video_quality", true}}
                                   << QStringList{};

    auto noHeight = WithVideo(StreamType::Elgato);
    // A height of zero still yields a resolution key with the text "Other"; the key is not
    // dropped.
    noHeight.videoHeight = 0;
    noHeight.colorCharacteristics.range = VideoRange::Legal;
    QTest::newRow("no height, legal range")
        << noHeight << QJsonObject{{"resolution", "Other"}, {"video_is_full_range", false}, {"stream_type", "Elgato"}}
        << QStringList{};

    auto audio = WithAudio(StreamType::Device);
    QTest::newRow("audio block") << audio
                                 << QJsonObject{{"audio_source_name", "Microphone"},
                                                {"audio_ch_layout", "Stereo"},
                                                {"audio_sample_format", "Unknown"},
                                                {"audio_sample_rate", 48000},
                                                {"audio_codec", "Default"}}
                                 << QStringList{"video_source_name", "resolution", "frame_rate"};

    auto surround = WithAudio(StreamType::Lodestar);
    // The Default layout is reported as "Unknown", unlike the default codec, whose text is
    // "Default".
    surround.audioChannelLayout = StreamAudioChannelLayout::Default;
    surround.audioSampleFormat = AudioSampleFormat::Signed16;
    surround.audioCodec = AudioCodec::Opus;
    surround.lodestarFrameSync = true;
    QTest::newRow("source layout, 16-bit, Opus, frame sync")
        << surround
        << QJsonObject{{"audio_ch_layout", "Unknown"},
                       {"audio_sample_format", "16-bit signed"},
                       {"audio_codec", "Opus"},
                       {"lodestar_frame_sync", true}}
        << QStringList{"decklink_display_mode", "ndi_bandwidth", "file_decode_hw_acceleration"};

    auto card = WithVideo(StreamType::DeckLink);
    // Zero and 110 reach the event as raw enumeration values. Both keys must still be present,
    // with the texts "Unspecified" and "Unknown", so a value without a name of its own does not
    // remove its key.
    card.deckLinkConnectionType = static_cast<DeckLinkConnectionType>(0);
    card.deckLinkDisplayMode = static_cast<DeckLinkDisplayMode>(110);
    QTest::newRow("DeckLink unknown mode, unspecified connection")
        << card
        << QJsonObject{{"stream_type", "DeckLink"},
                       {"decklink_connection_type", "Unspecified"},
                       {"decklink_display_mode", "Unknown"}}
        << QStringList{"ndi_bandwidth", "lodestar_frame_sync"};

    auto hdmi = WithVideo(StreamType::DeckLink);
    hdmi.deckLinkConnectionType = static_cast<DeckLinkConnectionType>(2);
    hdmi.deckLinkDisplayMode = static_cast<DeckLinkDisplayMode>(15);
    QTest::newRow("DeckLink HDMI 1080p 95.90")
        << hdmi << QJsonObject{{"decklink_connection_type", "HDMI"}, {"decklink_display_mode", "1080p 95.90 fps"}}
        << QStringList{};

    auto ndi = WithVideo(StreamType::NDI);
    ndi.ndiBandwidth = NDIBandwidth::AudioOnly;
    QTest::newRow("NDI audio only") << ndi << QJsonObject{{"stream_type", "NDI"}, {"ndi_bandwidth", "Audio only"}}
                                    << QStringList{"decklink_connection_type"};

    // Built without video or audio: the kind key depends on the stream type alone, not on the
    // media blocks.
    auto file = Plain(StreamType::File);
    file.fileDecodeHardwareAcceleration = true;
    QTest::newRow("file decode flag") << file << QJsonObject{{"file_decode_hw_acceleration", true}}
                                      << QStringList{"ndi_bandwidth"};

    auto url = Plain(StreamType::URL);
    // Both fields hold values that would be reported for a file or an NDI stream. With the URL
    // type neither may appear.
    url.fileDecodeHardwareAcceleration = true;
    url.ndiBandwidth = NDIBandwidth::Lowest;
    QTest::newRow("URL carries no kind key") << url << QJsonObject{{"stream_type", "URL"}} << kindKeys;
}

void TestContentStreamStartEvent::propertiesCarryTheEnumerationTexts()
{
    QFETCH(ContentStreamStartInfo, info);
    QFETCH(QJsonObject, expected);
    QFETCH(QStringList, absent);
    const QJsonObject properties = ContentStreamStartEvent(info).GetProperties();
    // A missing key gives an undefined value, which equals none of the expected ones, so it fails
    // here with the key as the message.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(properties.value(it.key()) == it.value(), qPrintable(it.key()));
    // Tests presence, not value: a key sent with null or an empty text would fail as well.
    for (const QString &key : absent)
        QVERIFY2(!properties.contains(key), qPrintable(key));
    // Bit rates stay integers in bit/s; the colour texts are the core's own.
    QVERIFY(properties["min_bitrate"].isDouble());
    // toInt() falls back to 0 for a number with a fraction, so this also proves that the value is
    // whole.
    QCOMPARE(properties["min_bitrate"].toInt(), 1000000);
    // Rows without video have no colour block to compare and skip this part.
    if (info.hasVideo) {
        const auto &colour = info.colorCharacteristics;
        QCOMPARE(properties["color_space_primaries"].toString().toStdString(), colour.GetColorSpacePrimariesString());
        QCOMPARE(properties["transfer_char"].toString().toStdString(), colour.GetTransferCharacteristicString());
        QCOMPARE(properties["luma_chroma_matrix"].toString().toStdString(), colour.GetLumaChromaMatrixString());
    }
}

QTEST_MAIN(TestContentStreamStartEvent)
#include "tst_contentstreamstartevent.moc"
