/*
 * Checks the wording a SourcePreview gives to sizes, rates, modes, formats, colour codes and audio
 * properties, mostly with tables of input and expected text. The usual path is to set a raw value
 * on a fresh item and read the matching name back; the pixel format names and the short display
 * mode names are also asked directly from their functions. Much of the tables is about the edges,
 * where a value is absent, out of range or not in the list. Absent and unrecognised are told
 * apart: the first mostly gives a dash, the second "Unknown".
 */
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/StreamModals/SourcePreview/SourcePreviewTexts.h"
#include "utils/DetectableOptionItem.h"

#include <Corvanta/VideoColorCharacteristics.h>

#include <QTest>

namespace {

// An en dash, not a hyphen. The comparisons are exact, so the placeholder must use this very
// character.
const QString Dash = QStringLiteral("\u2013");

// Collects the names of the entries flagged as detected, in list order. An empty result means that
// the detected code is not among the options.
QStringList Marked(const QList<DetectableOptionItem *> &items)
{
    QStringList marked;
    for (const auto *item : items)
        if (item->IsDetected())
            marked << item->GetName();
    return marked;
}

// Takes plain numbers so that a table can also hold codes the option lists do not offer, such as
// matrix 3 or 6.
Corvanta::VideoColorCharacteristics Detected(uint8_t matrix, uint8_t range)
{
    Corvanta::VideoColorCharacteristics colour;
    colour.matrix = static_cast<Corvanta::LumaChromaMatrix>(matrix);
    colour.range = static_cast<Corvanta::VideoRange>(range);
    return colour;
}

} // namespace

// How the source preview writes what it detected.
class TestSourcePreviewTexts : public QObject {
    Q_OBJECT
private slots:
    void resolution_data();
    void resolution();
    void frameRate_data();
    void frameRate();
    void displayMode_data();
    void displayMode();
    void pixelFormatNames_data();
    void pixelFormatNames();
    void videoRange_data();
    void videoRange();
    void matrixNames_data();
    void matrixNames();
    void audio_data();
    void audio();
    void optionListsMarkTheDetectedEntry_data();
    void optionListsMarkTheDetectedEntry();
    void placeholdersBeforeAnyMetadata();
};

// Both dimensions must be present for a size to be written; one zero is enough for the dash. The
// sign between the numbers is the multiplication sign U+00D7, not the letter x.
void TestSourcePreviewTexts::resolution_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::newRow("full HD") << 1920 << 1080 << QStringLiteral("1920 \u00d7 1080");
    QTest::newRow("UHD") << 3840 << 2160 << QStringLiteral("3840 \u00d7 2160");
    QTest::newRow("no height") << 1920 << 0 << Dash;
    QTest::newRow("no width") << 0 << 1080 << Dash;
}

void TestSourcePreviewTexts::resolution()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    SourcePreview preview;
    preview.SetResolution(width, height);
    QCOMPARE(preview.GetResolutionName(), text);
}

// Rates are written with at most two decimals and without trailing zeros, so 30.0 gives "30 fps"
// and 25.5 gives "25.5 fps". Zero and negative rates count as absent.
void TestSourcePreviewTexts::frameRate_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << Dash;
    QTest::newRow("negative") << -1.0 << Dash;
    QTest::newRow("whole") << 30.0 << QStringLiteral("30 fps");
    QTest::newRow("sixty") << 60.0 << QStringLiteral("60 fps");
    QTest::newRow("one decimal") << 25.5 << QStringLiteral("25.5 fps");
    QTest::newRow("two decimals") << 29.97 << QStringLiteral("29.97 fps");
    QTest::newRow("equal lengths") << 59.94 << QStringLiteral("59.94 fps");
    // The quotients are not exact decimals and need rounding: 30000 / 1001 is 29.97003 and gives
    // 29.97, 24000 / 1001 is 23.976 and gives 23.98, 48000 / 1001 is 47.952 and gives 47.95.
    QTest::newRow("NTSC 30") << 30000.0 / 1001 << QStringLiteral("29.97 fps");
    QTest::newRow("NTSC 24") << 24000.0 / 1001 << QStringLiteral("23.98 fps");
    QTest::newRow("NTSC 48") << 48000.0 / 1001 << QStringLiteral("47.95 fps");
}

void TestSourcePreviewTexts::frameRate()
{
    QFETCH(double, rate);
    QFETCH(QString, text);
    SourcePreview preview;
    preview.SetFrameRate(rate);
    QCOMPARE(preview.GetFrameRateName(), text);
}

// The mode is an index into a table running from 0 to 109. The rows sample both ends and the
// starts of several groups, where an entry added or dropped earlier in the table would shift the
// text.
void TestSourcePreviewTexts::displayMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << QStringLiteral("NTSC");
    QTest::newRow("PAL") << 2 << QStringLiteral("PAL");
    QTest::newRow("1080p29.97") << 8 << QStringLiteral("1080p29.97");
    QTest::newRow("1080i50") << 20 << QStringLiteral("1080i50");
    QTest::newRow("2K DCI first") << 29 << QStringLiteral("2K DCI 23.98");
    QTest::newRow("2160p60") << 53 << QStringLiteral("2160p60");
    QTest::newRow("4320p60") << 83 << QStringLiteral("4320p60");
    QTest::newRow("8K DCI first") << 84 << QStringLiteral("8K DCI 23.98");
    QTest::newRow("computer first") << 94 << QStringLiteral("640\u00d7480p60");
    QTest::newRow("last") << 109 << QStringLiteral("2560\u00d71600p60");
    // 110 is the first index past the end and -1 the value of a record without signal. Both must
    // give a text instead of reading outside the table.
    QTest::newRow("past the table") << 110 << QStringLiteral("Unknown");
    QTest::newRow("no mode") << -1 << QStringLiteral("Unknown");
    QTest::newRow("far below") << -100 << QStringLiteral("Unknown");
}

void TestSourcePreviewTexts::displayMode()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    // The free function and the item are held to the same text, so the item cannot drift from the
    // table.
    QCOMPARE(QString::fromStdString(DeckLinkDisplayModeToShortString(mode)), text);
    SourcePreview preview;
    preview.SetDisplayMode(mode);
    QCOMPARE(preview.GetDisplayModeName(), text);
}

// One code is put through both tables because the two sources number their formats differently: 4
// is "10-bit 4:2:2" for Lodestar and "8-bit 4:4:4" for NDI. Lodestar has names for 1 to 5, NDI for
// 1 to 11.
void TestSourcePreviewTexts::pixelFormatNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("lodestar");
    QTest::addColumn<QString>("ndi");
    // An empty string stands for no name. Code 0, negative codes and those past the end of a table
    // all give it; the dash is not put in at this level.
    QTest::newRow("0") << 0 << QString() << QString();
    QTest::newRow("1") << 1 << QStringLiteral("8-bit 4:4:4") << QStringLiteral("8-bit 4:4:4");
    QTest::newRow("2") << 2 << QStringLiteral("8-bit 4:2:2") << QStringLiteral("8-bit 4:4:4");
    QTest::newRow("3") << 3 << QStringLiteral("10-bit 4:4:4") << QStringLiteral("8-bit 4:4:4");
    QTest::newRow("4") << 4 << QStringLiteral("10-bit 4:2:2") << QStringLiteral("8-bit 4:4:4");
    QTest::newRow("5") << 5 << QStringLiteral("10-bit 4:2:2") << QStringLiteral("8-bit 4:2:0");
    QTest::newRow("6") << 6 << QString() << QStringLiteral("8-bit 4:2:0");
    QTest::newRow("7") << 7 << QString() << QStringLiteral("8-bit 4:2:0");
    QTest::newRow("8") << 8 << QString() << QStringLiteral("8-bit 4:2:2");
    QTest::newRow("9") << 9 << QString() << QStringLiteral("8-bit 4:2:2");
    QTest::newRow("10") << 10 << QString() << QStringLiteral("10-bit 4:2:2");
    QTest::newRow("11") << 11 << QString() << QStringLiteral("10-bit 4:2:2");
    QTest::newRow("12") << 12 << QString() << QString();
    QTest::newRow("negative") << -1 << QString() << QString();
}

void TestSourcePreviewTexts::pixelFormatNames()
{
    QFETCH(int, code);
    QFETCH(QString, lodestar);
    QFETCH(QString, ndi);
    QCOMPARE(SourcePreviewTexts::LodestarPixelFormatName(code), lodestar);
    QCOMPARE(SourcePreviewTexts::NDIPixelFormatName(code), ndi);
}

// 0 is a valid code with a name of its own, "Unspecified", whereas 3 lies outside the known ranges
// and gives "Unknown".
void TestSourcePreviewTexts::videoRange_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("text");
    QTest::newRow("unspecified") << 0 << QStringLiteral("Unspecified");
    QTest::newRow("legal") << 1 << QStringLiteral("Legal (Video)");
    QTest::newRow("full") << 2 << QStringLiteral("Full");
    QTest::newRow("other") << 3 << QStringLiteral("Unknown");
}

void TestSourcePreviewTexts::videoRange()
{
    QFETCH(int, range);
    QFETCH(QString, text);
    SourcePreview preview;
    Corvanta::VideoColorCharacteristics colour;
    // The cast lets the table pass 3, which is not one of the named ranges. The matrix stays at
    // its default, as its name is not looked at here.
    colour.range = static_cast<Corvanta::VideoRange>(range);
    preview.SetDetectedColorCharacteristics(colour);
    QCOMPARE(preview.GetDetectedVideoRangeName(), text);
}

// The detected matrix in the names of the stream dialogs' lists ("Rec. 709", not the core's "BT.709").
void TestSourcePreviewTexts::matrixNames_data()
{
    QTest::addColumn<int>("matrix");
    QTest::addColumn<QString>("text");
    QTest::newRow("709") << 1 << QStringLiteral("Rec. 709");
    QTest::newRow("601") << 5 << QStringLiteral("Rec. 601");
    // The detected name is "BT.2020 NCL", while the option list below calls the same code 9 "Rec.
    // 2020". The two texts come from different lists and are not interchangeable.
    QTest::newRow("2020") << 9 << QStringLiteral("BT.2020 NCL");
    QTest::newRow("reserved") << 3 << QStringLiteral("Unknown");
}

void TestSourcePreviewTexts::matrixNames()
{
    QFETCH(int, matrix);
    QFETCH(QString, text);
    SourcePreview preview;
    preview.SetDetectedColorCharacteristics(Detected(static_cast<uint8_t>(matrix), 1));
    QCOMPARE(preview.GetDetectedLumaChromaMatrixName(), text);
}

// Layout and rate are independent and share rows merely to keep the table short. No channels gives
// the dash, while a count without a known layout, 3 or -2, gives "Unknown". A rate is written when
// it is above zero, so 1 gives "1 Hz" and -5 the dash.
void TestSourcePreviewTexts::audio_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("rateText");
    QTest::newRow("none") << 0 << Dash << 0 << Dash;
    QTest::newRow("mono") << 1 << QStringLiteral("Mono") << 44100 << QStringLiteral("44100 Hz");
    QTest::newRow("stereo") << 2 << QStringLiteral("Stereo") << 48000 << QStringLiteral("48000 Hz");
    QTest::newRow("three") << 3 << QStringLiteral("Unknown") << 1 << QStringLiteral("1 Hz");
    QTest::newRow("5.1") << 6 << QStringLiteral("5.1") << -5 << Dash;
    QTest::newRow("7.1") << 8 << QStringLiteral("7.1") << 96000 << QStringLiteral("96000 Hz");
    QTest::newRow("negative") << -2 << QStringLiteral("Unknown") << 0 << Dash;
}

void TestSourcePreviewTexts::audio()
{
    QFETCH(int, channels);
    QFETCH(QString, layout);
    QFETCH(int, rate);
    QFETCH(QString, rateText);
    SourcePreview preview;
    preview.SetAudioChannelLayout(channels);
    preview.SetAudioSampleRate(rate);
    QCOMPARE(preview.GetAudioChannelLayoutName(), layout);
    QCOMPARE(preview.GetAudioSampleRateName(), rateText);
}

// The lists offer two matrices and two ranges, so a detection may match no entry at all.
void TestSourcePreviewTexts::optionListsMarkTheDetectedEntry_data()
{
    QTest::addColumn<int>("matrix");
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("markedMatrices");
    QTest::addColumn<QStringList>("markedRanges");
    // The entry is called "Legal" here, although the detected range's own text is "Legal (Video)".
    QTest::newRow("709 legal") << 1 << 1 << QStringList{"Rec. 709"} << QStringList{"Legal"};
    QTest::newRow("2020 full") << 9 << 2 << QStringList{"Rec. 2020"} << QStringList{"Full"};
    // Matrix 6 and range 0 are valid codes that the lists do not offer, so nothing is marked; the
    // nearest entry is not taken instead.
    QTest::newRow("neither") << 6 << 0 << QStringList{} << QStringList{};
}

void TestSourcePreviewTexts::optionListsMarkTheDetectedEntry()
{
    QFETCH(int, matrix);
    QFETCH(int, range);
    QFETCH(QStringList, markedMatrices);
    QFETCH(QStringList, markedRanges);
    SourcePreview preview;
    preview.SetDetectedColorCharacteristics(Detected(uint8_t(matrix), uint8_t(range)));
    const auto matrices = preview.GetLumaChromaMatrixList();
    // Comes before the indexing because a failed QCOMPARE returns from the test, which keeps the
    // lines below from reading past a shorter list.
    QCOMPARE(matrices.size(), 2);
    QCOMPARE(matrices[0]->GetName(), QStringLiteral("Rec. 709"));
    QCOMPARE(matrices[0]->GetValue(), 1);
    QCOMPARE(matrices[1]->GetName(), QStringLiteral("Rec. 2020"));
    // Entries carry the matrix code and not their position: the second entry has value 9, which is
    // what gets written to the tag.
    QCOMPARE(matrices[1]->GetValue(), 9);
    QCOMPARE(Marked(matrices), markedMatrices);
    const auto ranges = preview.GetVideoRangeList();
    QCOMPARE(ranges.size(), 2);
    QCOMPARE(ranges[0]->GetValue(), 1);
    QCOMPARE(ranges[1]->GetValue(), 2);
    QCOMPARE(Marked(ranges), markedRanges);
    // Every read is a new list: a detection never changes an entry that was handed out.
    QVERIFY(preview.GetVideoRangeList()[0] != ranges[0]);
}

// A fresh item must have a text for each of these properties, as the view may show them before a
// source has reported.
void TestSourcePreviewTexts::placeholdersBeforeAnyMetadata()
{
    SourcePreview preview;
    QCOMPARE(preview.GetResolutionName(), Dash);
    QCOMPARE(preview.GetFrameRateName(), Dash);
    QCOMPARE(preview.GetPixelFormatName(), Dash);
    QCOMPARE(preview.GetAudioChannelLayoutName(), Dash);
    QCOMPARE(preview.GetAudioSampleRateName(), Dash);
    // The display mode and the range have no dash. Their initial values go through the same naming
    // as the others, giving "Unknown" and "Unspecified".
    QCOMPARE(preview.GetDisplayModeName(), QStringLiteral("Unknown"));
    QCOMPARE(preview.GetDetectedVideoRangeName(), QStringLiteral("Unspecified"));
}

QTEST_MAIN(TestSourcePreviewTexts)
#include "tst_sourcepreviewtexts.moc"
