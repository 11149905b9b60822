/*
 * Checks the names given for stream enumeration values, working from plain integers so that values
 * without an enumerator can be tried too. A slot ending in _data fills a table, and Qt Test then
 * calls the slot of the same name once for every row. The display mode rows hold the integer,
 * which the test converts. The other rows hold a name that was converted while the table was
 * built, since the functions tried there take different types.
 */
#include "utils/StreamEnumerationNames.h"

#include <QtTest>

using namespace Corvanta;

class tst_StreamEnumerationNames : public QObject {
    Q_OBJECT

private slots:
    void displayModes_data();
    void displayModes();
    void otherNames_data();
    void otherNames();
};

// An entry missing from the middle of the names would shift the later ones, so the rows sit at
// both ends and where one family of modes gives way to the next: 19 is still 1080p and 20 is
// already 1080i. -1 and 110 fall just outside the range.
void tst_StreamEnumerationNames::displayModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("below the table") << -2 << "Unknown";
    QTest::newRow("unknown mode") << -1 << "Unknown";
    QTest::newRow("first") << 0 << "NTSC";
    QTest::newRow("last standard definition") << 4 << "PALp";
    QTest::newRow("first 1080p") << 5 << "1080p 23.98 fps";
    // A fractional rate keeps both decimals, here the trailing zero, while a whole rate such as
    // 120 has none.
    QTest::newRow("two decimals") << 15 << "1080p 95.90 fps";
    QTest::newRow("last 1080p") << 19 << "1080p 120 fps";
    QTest::newRow("interlaced") << 20 << "1080i 50 fps";
    QTest::newRow("720p 60") << 25 << "720p 60 fps";
    QTest::newRow("1440p 25") << 28 << "2K (1440p) 25 fps";
    QTest::newRow("2K DCI") << 29 << "2K DCI 23.98 fps";
    QTest::newRow("4K 120") << 58 << "4K (2160p) 120 fps";
    QTest::newRow("4K DCI") << 73 << "4K DCI 120 fps";
    QTest::newRow("first 8K") << 74 << "8K (4320p) 23.98 fps";
    QTest::newRow("8K stops at 60") << 83 << "8K (4320p) 60 fps";
    QTest::newRow("8K DCI 60") << 93 << "8K DCI 60 fps";
    // The multiplication sign is not ASCII. Qt Test reads the literal as UTF-8, so this file has
    // to stay in that encoding for the comparison to hold.
    QTest::newRow("VGA") << 94 << "640×480p 60 fps";
    QTest::newRow("SVGA") << 95 << "800×600p 60 fps";
    QTest::newRow("first monitor size") << 96 << "1440×900p 50 fps";
    QTest::newRow("its 60 fps mode") << 97 << "1440×900p 60 fps";
    QTest::newRow("last") << 109 << "2560×1600p 60 fps";
    QTest::newRow("above the table") << 110 << "Unknown";
}

void tst_StreamEnumerationNames::displayModes()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(DeckLinkDisplayModeToString(DeckLinkDisplayMode(mode))), name);
}

void tst_StreamEnumerationNames::otherNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The name arrives here already converted, so a conversion that throws or crashes does so
    // while the table is filled, before the first row is tested.
    const auto row = [](const char *label, const std::string &name, const char *expected) {
        QTest::newRow(label) << QString::fromStdString(name) << QString::fromUtf8(expected);
    };
    row("connection 0", DeckLinkConnectionTypeToString(DeckLinkConnectionType(0)), "Unspecified");
    row("connection 1", DeckLinkConnectionTypeToString(DeckLinkConnectionType(1)), "SDI");
    row("connection 6", DeckLinkConnectionTypeToString(DeckLinkConnectionType(6)), "S-Video");
    // A connection past the known ones gets the same text as 0, unlike the other enumerations
    // here, whose unknown values give "Unknown".
    row("connection 7", DeckLinkConnectionTypeToString(DeckLinkConnectionType(7)), "Unspecified");
    row("pixel format 0", StreamPixelFormatToString(StreamPixelFormat(0)), "Unknown");
    row("pixel format 5", StreamPixelFormatToString(StreamPixelFormat(5)), "10-bit 4:2:2");
    row("pixel format 7", StreamPixelFormatToString(StreamPixelFormat(7)), "Unknown");
    // The height has to match exactly: 1080 has a name, 1081 is not rounded to it.
    row("height 1080", ResolutionHeightToString(1080), "1080p");
    row("height 1081", ResolutionHeightToString(1081), "Other");
    row("height 0", ResolutionHeightToString(0), "Other");
    row("bandwidth 0", NDIBandwidthToString(NDIBandwidth(0)), "Unspecified");
    row("bandwidth 3", NDIBandwidthToString(NDIBandwidth(3)), "Audio only");
    row("bandwidth 4", NDIBandwidthToString(NDIBandwidth(4)), "Unknown");
    row("video codec 5", VideoCodecToString(VideoCodec(5)), "HEVC");
    row("video codec 6", VideoCodecToString(VideoCodec(6)), "Unknown");
    row("audio codec 2", AudioCodecToString(AudioCodec(2)), "LPCM");
    row("audio codec -1", AudioCodecToString(AudioCodec(-1)), "Unknown");
    row("layout -1", AudioChannelLayoutToString(StreamAudioChannelLayout(-1)), "Unknown");
    // The layout values have gaps: 4 is unknown although 6 and 8 are known.
    row("layout 4", AudioChannelLayoutToString(StreamAudioChannelLayout(4)), "Unknown");
    row("layout 6", AudioChannelLayoutToString(StreamAudioChannelLayout(6)), "5.1");
    row("layout 8", AudioChannelLayoutToString(StreamAudioChannelLayout(8)), "7.1");
    row("sample format 0", AudioSampleFormatToString(AudioSampleFormat(0)), "Unknown");
    row("sample format 1", AudioSampleFormatToString(AudioSampleFormat(1)), "16-bit signed");
    // 2 is a value with a name of its own, "Unspecified", whereas 3 is a gap and 15 lies past the
    // last name tried.
    row("matrix 2", LumaChromaMatrixToString(LumaChromaMatrix(2)), "Unspecified");
    row("matrix 3", LumaChromaMatrixToString(LumaChromaMatrix(3)), "Unknown");
    row("matrix 14", LumaChromaMatrixToString(LumaChromaMatrix(14)), "ICtCp");
    row("matrix 15", LumaChromaMatrixToString(LumaChromaMatrix(15)), "Unknown");
}

void tst_StreamEnumerationNames::otherNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
}

QTEST_GUILESS_MAIN(tst_StreamEnumerationNames)
#include "tst_streamenumerationnames.moc"
