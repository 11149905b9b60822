/*
 * Checks the option lists for the stream settings, the marking of a detected value, the mapping
 * between colour presets and colour characteristics in both directions, and the names of audio
 * formats. The lists hold plain pointers that the receiver has to delete, so two helpers turn them
 * into strings and free the items in one go. The tests then compare strings and numbers with the
 * rows of their tables, which pin down both the order of the entries and their values.
 */
#include "utils/DetectableOptionItem.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/ColorUtils.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QTest>

#include <functional>

namespace {

using List = std::function<QList<OptionItem *>()>;

// "name=value" of every entry, in order; the items are deleted.
QStringList Entries(QList<OptionItem *> items)
{
    // An item named "4K" with the value 2160 becomes "4K=2160".
    QStringList entries;
    for (const auto *item : items) {
        entries << item->GetName() + "=" + QString::number(item->GetValue());
        // No expected list has this suffix, so an entry that is disabled by mistake fails the
        // comparison.
        if (!item->IsEnabled())
            entries.last() += " (disabled)";
    }
    // The strings are copies, so the items can go now. The caller's pointers dangle from here on,
    // which is why the list is passed straight in from the call that made it.
    qDeleteAll(items);
    return entries;
}

// Gathers every marked name instead of stopping at the first, so a second mark shows up as a
// longer list. The items are deleted here as well.
QStringList Detected(QList<DetectableOptionItem *> items)
{
    QStringList marked;
    for (const auto *item : items)
        if (item->IsDetected())
            marked << item->GetName();
    qDeleteAll(items);
    return marked;
}

} // namespace

// Lets a table column hold the function type. The macro specialises a Qt template and so has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(List)

class TestStreamSettingsOptions : public QObject {
    Q_OBJECT

private slots:
    void fixedLists_data();
    void fixedLists();
    void detectedEntryIsMarked_data();
    void detectedEntryIsMarked();
    void presetGivesItsColour_data();
    void presetGivesItsColour();
    void colourGivesItsPreset_data();
    void colourGivesItsPreset();
    void namesOfAudioFormats_data();
    void namesOfAudioFormats();
};

// The rows hold functions, not finished lists, so the items are made when a row runs and are freed
// by Entries in the same step. A row that is not selected allocates nothing.
void TestStreamSettingsOptions::fixedLists_data()
{
    using namespace StreamSettingsOptions;
    QTest::addColumn<List>("list");
    QTest::addColumn<QStringList>("entries");
    // The entry that follows the source has the value 0 and comes first, where the function is
    // asked for it with true.
    const QString source = "Default for source=0";
    QTest::newRow("frame rates") << List([] { return GetFrameRateOptions(false); })
                                 << QStringList{"24=24", "30=30", "60=60"};
    QTest::newRow("frame rates with the source's") << List([] { return GetFrameRateOptions(true); })
                                                   << QStringList{source, "24=24", "30=30", "60=60"};
    QTest::newRow("resolutions") << List([] { return GetResolutionOptions(false); })
                                 << QStringList{"480p=480", "720p=720", "1080p=1080", "4K=2160"};
    QTest::newRow("pixel formats") << List([] { return GetPixelFormatOptions(true); })
                                   << QStringList{source,           "8-bit 4:2:0=1",  "8-bit 4:2:2=2", "8-bit 4:4:4=3",
                                                  "10-bit 4:2:0=4", "10-bit 4:2:2=5", "10-bit 4:4:4=6"};
    // The flag adds one entry, Gamma 2.6, between Gamma 2.4 and PQ and leaves the rest in place.
    // The order is not that of the values: 13 comes before 4 and 1.
    QTest::newRow("transfer with gamma 2.6")
        << List([] { return GetTransferCharacteristicsOptions(true); })
        << QStringList{"sRGB=13", "Gamma 2.2=4", "Gamma 2.4=1", "Gamma 2.6=64", "PQ (ST 2084)=16", "HLG=18"};
    QTest::newRow("transfer without") << List([] { return GetTransferCharacteristicsOptions(false); })
                                      << QStringList{"sRGB=13", "Gamma 2.2=4", "Gamma 2.4=1", "PQ (ST 2084)=16", "HLG=18"};
    QTest::newRow("primaries") << List([] { return GetColorSpacePrimariesOptions(); })
                               << QStringList{"Rec. 709=1", "DCI-P3=11", "P3-D65=12", "Rec. 2020=9", "CIE XYZ=10"};
    QTest::newRow("ranges") << List([] { return GetVideoRangeOptions(); }) << QStringList{"Legal (Video)=1", "Full=2"};
    // Custom has the lowest value, 0, yet stands last, so the position in this list cannot serve
    // as the preset's number.
    QTest::newRow("presets, custom last")
        << List([] { return GetPredefinedColorCodePointsOptions(); })
        << QStringList{"Rec. 709 / Gamma 2.4=1",    "DCI-P3 / Gamma 2.6=2",     "P3-D65 / Gamma 2.6=3",
                       "P3-D65 / PQ (ST 2084)=4",   "Rec. 2020 / Gamma 2.4=5",  "Rec. 2020 / PQ (ST 2084)=6",
                       "Rec. 2020 / HLG=7",         "Custom=0"};
}

void TestStreamSettingsOptions::fixedLists()
{
    QFETCH(List, list);
    QTEST(Entries(list()), "entries");
}

// The first column picks the list: true for the matrix options, false for the range options. What
// counts as unspecified differs between them, 0 for the range and 2 for the matrix, and neither
// marks an entry.
void TestStreamSettingsOptions::detectedEntryIsMarked_data()
{
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<int>("detected");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("range unspecified") << false << 0 << QStringList{};
    QTest::newRow("full range") << false << 2 << QStringList{"Full"};
    QTest::newRow("BT.2020 matrix") << true << 9 << QStringList{"Rec. 2020"};
    QTest::newRow("matrix unspecified") << true << 2 << QStringList{};
}

void TestStreamSettingsOptions::detectedEntryIsMarked()
{
    QFETCH(bool, matrix);
    QFETCH(int, detected);
    // The table holds int, and the value is narrowed here, so rows have to stay within 0 to 255 to
    // mean what they say.
    const auto value = static_cast<uint8_t>(detected);
    QTEST(Detected(matrix ? StreamSettingsOptions::GetDetectableLumaChromaMatrixOptions(value)
                          : StreamSettingsOptions::GetDetectableVideoRangeOptions(value)),
          "marked");
}

// Preset 2, for example, has to give primaries 11 and transfer 64. Custom (0) and a number past
// the last preset (8) both give 2 and 2.
void TestStreamSettingsOptions::presetGivesItsColour_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("primaries");
    QTest::addColumn<int>("transfer");
    QTest::newRow("Rec. 709") << 1 << 1 << 1;
    QTest::newRow("DCI-P3") << 2 << 11 << 64;
    QTest::newRow("P3-D65 PQ") << 4 << 12 << 16;
    QTest::newRow("Rec. 2020 HLG") << 7 << 9 << 18;
    QTest::newRow("custom") << 0 << 2 << 2;
    QTest::newRow("no such preset") << 8 << 2 << 2;
}

void TestStreamSettingsOptions::presetGivesItsColour()
{
    QFETCH(int, preset);
    const auto colour = StreamSettingsOptions::PredefinedColorCodePointsToCharacteristics(preset);
    QTEST(int(colour.primaries), "primaries");
    QTEST(int(colour.transfer), "transfer");
    // The range is legal for every row, also for custom and for a preset that does not exist.
    QCOMPARE(colour.range, Corvanta::VideoRange::Legal);
    // The expected matrix is worked out from the primaries that came back, with BT.709 standing in
    // where those primaries have none. A change to the matrix lookup therefore moves the
    // expectation along with it.
    auto matrix = Corvanta::GetLumaChromaMatrixForPrimaries(colour.primaries);
    if (matrix == Corvanta::LumaChromaMatrix::Unspecified)
        matrix = Corvanta::LumaChromaMatrix::BT709;
    QCOMPARE(colour.matrix, matrix);
}

// The pair has to match as a whole. Primaries 11 belong to preset 2 and transfer 16 to presets 4
// and 6, but together they match no preset and give 0, the value of Custom.
void TestStreamSettingsOptions::colourGivesItsPreset_data()
{
    QTest::addColumn<int>("primaries");
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("preset");
    QTest::newRow("Rec. 709") << 1 << 1 << 1;
    QTest::newRow("P3-D65 gamma 2.6") << 12 << 64 << 3;
    QTest::newRow("Rec. 2020 PQ") << 9 << 16 << 6;
    QTest::newRow("DCI-P3 with PQ is no preset") << 11 << 16 << 0;
    QTest::newRow("P3-D65 with BT.709 is no preset") << 12 << 1 << 0;
}

void TestStreamSettingsOptions::colourGivesItsPreset()
{
    QFETCH(int, primaries);
    QFETCH(int, transfer);
    QTEST(StreamSettingsOptions::CharacteristicsToPredefinedColorCodePoints(uint8_t(primaries), uint8_t(transfer)),
          "preset");
}

// One table serves two functions: the first column says whether the value is a channel layout or a
// sample rate.
void TestStreamSettingsOptions::namesOfAudioFormats_data()
{
    QTest::addColumn<bool>("layout");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("mono") << true << 1 << "Mono";
    QTest::newRow("5.1") << true << 6 << "5.1";
    QTest::newRow("7.1") << true << 8 << "7.1";
    // 0 is a known layout with a name of its own, while a sample rate of 0 is unknown.
    QTest::newRow("none") << true << 0 << "None";
    // These are the gaps between the known layouts and a negative value; the number goes into the
    // row's name so that a failure tells which one it was.
    for (const int unknown : {3, 4, 5, 7, -1})
        QTest::addRow("layout %d", unknown) << true << unknown << "Unknown";
    QTest::newRow("44.1 kHz") << false << 44100 << "44.1 kHz";
    QTest::newRow("48 kHz") << false << 48000 << "48 kHz";
    QTest::newRow("96 kHz") << false << 96000 << "Unknown";
    QTest::newRow("no rate") << false << 0 << "Unknown";
}

void TestStreamSettingsOptions::namesOfAudioFormats()
{
    QFETCH(bool, layout);
    QFETCH(int, value);
    QTEST(layout ? StreamSettingsOptions::GetAudioChannelLayoutName(value)
                 : StreamSettingsOptions::GetAudioSampleRateName(value),
          "name");
}

QTEST_MAIN(TestStreamSettingsOptions)
#include "tst_streamsettingsoptions.moc"
