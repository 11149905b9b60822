/*
 * Feeds stream records, audio levels and colour codes to a SourcePreview that has no window, and
 * checks the texts, values and signals that come out. Records and levels go in through
 * Corvanta::Testing under a capture id; they reach the item once that id is set on it and its
 * observer or meter has been started on the outgoing stream manager. That manager comes from
 * VideoRoom::Instance() and is shared by the tests, so those that deliver something use a capture
 * id of their own. Where a change is expected the tests wait for it with QTRY_COMPARE; where none
 * is expected they process pending events and then compare.
 */
#include "LogCapture.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamMetadata.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

const QString Dash = QStringLiteral("\u2013");

// Casts raw codes to the enums, so Colour(9, 2) carries matrix code 9 and range code 2. The
// remaining characteristics keep their defaults.
Corvanta::VideoColorCharacteristics Colour(uint8_t matrix, uint8_t range)
{
    Corvanta::VideoColorCharacteristics colour;
    colour.matrix = static_cast<Corvanta::LumaChromaMatrix>(matrix);
    colour.range = static_cast<Corvanta::VideoRange>(range);
    return colour;
}

// Two records made here differ in nothing but the content id, so a difference in how the item
// reacts to them can come from the id alone.
Corvanta::LodestarMetadata LodestarRecord(int contentId)
{
    Corvanta::LodestarMetadata record;
    record.contentId = contentId;
    record.width = 1920;
    record.height = 1080;
    record.frameRate = 25;
    record.pixelFormat = Corvanta::LodestarPixelFormat::V210;
    record.audioChannelLayout = Corvanta::StreamAudioChannelLayout::Stereo;
    record.audioSampleRate = 48000;
    return record;
}

Corvanta::DeckLinkMetadata DeckLinkRecord()
{
    Corvanta::DeckLinkMetadata record;
    // The display mode text is looked up from this number and not composed from the size and rate
    // below. 53 stands for 2160p60, so the three have to be kept in step by hand.
    record.displayMode = 53;
    record.width = 3840;
    record.height = 2160;
    record.frameRate = 60;
    record.pixelFormat = Corvanta::StreamPixelFormat::YUV422P10;
    record.colorCharacteristics = Colour(9, 1);
    return record;
}

// A preview whose dialog has started a capture under `id`.
struct CapturingPreview {
    // The observers are started with the manager alone, so the id they listen under has to be on
    // the item before that.
    explicit CapturingPreview(const char *id) { preview.SetCaptureId(id); }
    // The destructor body runs before the member is destroyed, so the observer stops while the
    // item still exists. This also covers a failed QCOMPARE, which returns from the test early.
    ~CapturingPreview() { preview.GetMetadata().StopObserver(); }
    SourcePreview preview;
};

} // namespace

// The source preview's native item without a window: what the metadata observers, the audio meter and
// the colour selectors change of it.
class TestSourcePreview : public QObject {
    Q_OBJECT
private slots:
    void lodestarRecordsAnnounceEachNewContent();
    void deckLinkRecordWithoutSignalKeepsTheTexts();
    void ndiRecordWithoutSizeIsStillShown();
    void noDeliveryAfterTheObserverStopped();
    void callbacksOutliveTheItem();
    void taggedColourFollowsTheSourceUntilOverridden();
    void invalidTaggedValuesChangeNothing_data();
    void invalidTaggedValuesChangeNothing();
    void settersAnnounceOnlyChanges();
    void meterLevelsBecomeTheAudioLevel();
};

// Separates two signals: MetadataChanged comes with each of the three records, ContentIDChanged
// only when the id differs from the stored one.
void TestSourcePreview::lodestarRecordsAnnounceEachNewContent()
{
    CapturingPreview capturing("preview-lodestar");
    SourcePreview &preview = capturing.preview;
    // Before any delivery the stored record is already a Lodestar one without content, and asking
    // for another kind gives null. The first real id therefore counts as a change.
    QCOMPARE(preview.GetMetadata().GetLodestar()->contentId, Corvanta::LodestarMetadata::NoContentId);
    QVERIFY(!preview.GetMetadata().GetNDI());
    QSignalSpy content(&preview, &SourcePreview::ContentIDChanged);
    QSignalSpy applied(&preview, &SourcePreview::MetadataChanged);
    preview.GetMetadata().StartLodestarObserver(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());

    // From no content to 7 announces, 7 to 7 does not, 7 to 8 does: three records applied, two
    // content changes.
    for (int id : {7, 7, 8})
        Corvanta::Testing::DeliverStreamMetadata("preview-lodestar", LodestarRecord(id));
    // Waiting for the third record first makes the plain comparisons below meaningful, since they
    // do not wait themselves.
    QTRY_COMPARE(applied.count(), 3);
    QCOMPARE(content.count(), 2);
    QCOMPARE(preview.GetMetadata().GetLodestar()->contentId, 8u);
    QCOMPARE(preview.GetResolutionName(), QStringLiteral("1920 \u00d7 1080"));
    QCOMPARE(preview.GetFrameRateName(), QStringLiteral("25 fps"));
    QCOMPARE(preview.GetPixelFormatName(), QStringLiteral("10-bit 4:2:2"));
    QCOMPARE(preview.GetAudioChannelLayoutName(), QStringLiteral("Stereo"));
    QCOMPARE(preview.GetAudioSampleRateName(), QStringLiteral("48000 Hz"));
    QVERIFY(preview.HasVideo());
}

// A record with display mode -1 means the card has no signal. It must not be applied, so the texts
// of the last good record stay on show.
void TestSourcePreview::deckLinkRecordWithoutSignalKeepsTheTexts()
{
    CapturingPreview capturing("preview-decklink");
    SourcePreview &preview = capturing.preview;
    QSignalSpy applied(&preview, &SourcePreview::MetadataChanged);
    preview.GetMetadata().StartDeckLinkObserver(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    Corvanta::Testing::DeliverStreamMetadata("preview-decklink", DeckLinkRecord());
    QTRY_COMPARE(applied.count(), 1);
    QCOMPARE(preview.GetResolutionName(), QStringLiteral("3840 \u00d7 2160"));
    QCOMPARE(preview.GetDisplayModeName(), QStringLiteral("2160p60"));
    QCOMPARE(preview.GetPixelFormatName(), QStringLiteral("10-bit 4:2:2"));
    // Nobody has chosen a matrix yet, so the tag takes the 9 that the record detected.
    QCOMPARE(preview.GetTaggedLumaChromaMatrixValue(), 9);

    // The copy keeps its size of 3840 by 2160 and its rate, so the display mode alone decides that
    // the record is passed over.
    auto lost = DeckLinkRecord();
    lost.displayMode = -1;
    Corvanta::Testing::DeliverStreamMetadata("preview-decklink", lost);
    // There is no signal to wait for here. Processing events gives a queued delivery its chance to
    // run before the count is taken.
    QCoreApplication::processEvents();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(preview.GetDisplayModeName(), QStringLiteral("2160p60"));
    QCOMPARE(preview.GetResolutionName(), QStringLiteral("3840 \u00d7 2160"));
    // The stored record is the capture card's now.
    QVERIFY(!preview.GetMetadata().GetLodestar());
}

void TestSourcePreview::ndiRecordWithoutSizeIsStillShown()
{
    CapturingPreview capturing("preview-ndi");
    SourcePreview &preview = capturing.preview;
    // Giving the item a size first proves that the record's missing size replaces it; without this
    // line the dash could simply be the initial text.
    preview.SetResolution(1280, 720);
    QSignalSpy applied(&preview, &SourcePreview::MetadataChanged);
    preview.GetMetadata().StartNDIObserver(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    Corvanta::NDIMetadata record;
    // Pixel format codes are numbered per source kind: 5 is "8-bit 4:2:0" for NDI but "10-bit
    // 4:2:2" for Lodestar. The text below thus also shows that the NDI table was used.
    record.pixelFormat = 5;
    Corvanta::Testing::DeliverStreamMetadata("preview-ndi", record);
    QTRY_COMPARE(applied.count(), 1);
    QCOMPARE(preview.GetResolutionName(), Dash);
    QVERIFY(!preview.HasVideo());
    QCOMPARE(preview.GetPixelFormatName(), QStringLiteral("8-bit 4:2:0"));
    QCOMPARE(preview.GetMetadata().GetNDI()->pixelFormat, 5);
}

void TestSourcePreview::noDeliveryAfterTheObserverStopped()
{
    // A plain item instead of CapturingPreview, because stopping the observer is a step of this
    // test and not its cleanup.
    SourcePreview preview;
    preview.SetCaptureId("preview-stopped");
    QSignalSpy applied(&preview, &SourcePreview::MetadataChanged);
    preview.GetMetadata().StartNDIObserver(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    // A record of another kind than the observer's is not the observer's to see.
    Corvanta::Testing::DeliverStreamMetadata("preview-stopped", DeckLinkRecord());
    preview.GetMetadata().StopObserver();
    Corvanta::Testing::DeliverStreamMetadata("preview-stopped", Corvanta::NDIMetadata{});
    QCoreApplication::processEvents();
    QCOMPARE(applied.count(), 0);
    // Neither record may have been stored, so the lookup for an NDI record still gives null.
    QVERIFY(!preview.GetMetadata().GetNDI());
}

// The dialogs stop the observer and the meter before the item goes; should one forget, a late record
// or level must find nothing rather than a destroyed item.
void TestSourcePreview::callbacksOutliveTheItem()
{
    Corvanta::Testing::SetAudioMetering(false);
    auto *preview = new SourcePreview;
    preview->SetCaptureId("preview-forgotten");
    preview->GetMetadata().StartLodestarObserver(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    preview->GetAudioMeter().Subscribe(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    // Deleted on purpose without StopObserver or Unsubscribe, so both registrations are still in
    // place when the record and the level arrive.
    delete preview;
    Corvanta::Testing::DeliverStreamMetadata("preview-forgotten", LodestarRecord(3));
    Corvanta::Testing::DeliverAudioLevels("preview-forgotten", {-6.0}, -60, 0);
    // Nothing is compared afterwards: the test passes when the late callbacks run through without
    // reaching for the deleted item.
    QCoreApplication::processEvents();
    // The item that could have stopped its observer is gone, so the registration is removed by
    // capture id. Otherwise it would stay with the shared manager for the tests that follow.
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StopStreamMetadataObserver("preview-forgotten");
}

// Matrix and range of the tag are overridden separately. A part follows the detected value until
// the user sets it, and follows again once it is set to 0, unspecified.
void TestSourcePreview::taggedColourFollowsTheSourceUntilOverridden()
{
    SourcePreview preview;
    QSignalSpy tagged(&preview, &SourcePreview::TaggedColorCharacteristicsChanged);
    QSignalSpy detected(&preview, &SourcePreview::DetectedColorCharacteristicsChanged);
    preview.SetDetectedColorCharacteristics(Colour(1, 1));
    QCOMPARE(preview.GetTaggedLumaChromaMatrixValue(), 1);
    preview.SetDetectedColorCharacteristics(Colour(9, 2));
    QCOMPARE(preview.GetTaggedLumaChromaMatrixValue(), 9);
    QCOMPARE(preview.GetTaggedVideoRangeValue(), 2);

    // The user's choice stays through later detections; the range nobody chose goes on following.
    preview.SetTaggedLumaChromaMatrixValue(1);
    // The detected matrix goes from 9 to 6 while the tag stays at the chosen 1; the range, still
    // unchosen, goes from 2 to 1.
    preview.SetDetectedColorCharacteristics(Colour(6, 1));
    QCOMPARE(preview.GetTaggedLumaChromaMatrixValue(), 1);
    QCOMPARE(preview.GetTaggedVideoRangeValue(), 1);
    QCOMPARE(detected.count(), 3);
    // Three detections and one choice by the user make four announcements of the tag.
    QCOMPARE(tagged.count(), 4);

    // An unspecified tag follows whatever comes.
    preview.SetTaggedVideoRangeValue(0);
    preview.SetDetectedColorCharacteristics(Colour(6, 2));
    QCOMPARE(preview.GetTaggedVideoRangeValue(), 2);

    // The tag is announced after every new detection, also when none of its codes moved.
    tagged.clear();
    // The detected matrix moves from 6 to 1, which the tag already holds by choice, and the range
    // stays at 2. The tag is the same as before and is announced all the same.
    preview.SetDetectedColorCharacteristics(Colour(1, 2));
    QCOMPARE(preview.GetTaggedLumaChromaMatrixValue(), 1);
    QCOMPARE(tagged.count(), 1);
    // A detection equal to the last one is not new, so the count stays at 1.
    preview.SetDetectedColorCharacteristics(Colour(1, 2));
    QCOMPARE(tagged.count(), 1);
}

// The first column picks the property to write, true for the matrix and false for the range. The
// last is the log text expected for the rejected value.
void TestSourcePreview::invalidTaggedValuesChangeNothing_data()
{
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("reserved matrix") << true << 3 << "Tried to set luma-chroma matrix to invalid value: 3";
    QTest::newRow("matrix past H.273") << true << 15 << "Tried to set luma-chroma matrix to invalid value: 15";
    QTest::newRow("range 3") << false << 3 << "Tried to set video range to invalid value: 3";
    QTest::newRow("range 255") << false << 255 << "Tried to set video range to invalid value: 255";
}

void TestSourcePreview::invalidTaggedValuesChangeNothing()
{
    QFETCH(bool, matrix);
    QFETCH(int, value);
    QFETCH(QString, line);
    SourcePreview preview;
    // Sets a valid tag of 1 and 1 before the spy and the log capture exist, so that whatever they
    // record comes from the rejected write alone.
    preview.SetDetectedColorCharacteristics(Colour(1, 1));
    QSignalSpy tagged(&preview, &SourcePreview::TaggedColorCharacteristicsChanged);
    LogCapture log;
    if (matrix)
        preview.setProperty("taggedLumaChromaMatrixValue", value);
    else
        preview.setProperty("taggedVideoRangeValue", value);
    QVERIFY(log.Contains(1, line.toStdString()));
    QCOMPARE(tagged.count(), 0);
    QCOMPARE(preview.GetTaggedLumaChromaMatrixValue(), 1);
    QCOMPARE(preview.GetTaggedVideoRangeValue(), 1);
}

// Repeating a value must stay silent, since bindings on the item are evaluated again with each
// announcement.
void TestSourcePreview::settersAnnounceOnlyChanges()
{
    SourcePreview preview;
    QSignalSpy resolution(&preview, &SourcePreview::ResolutionChanged);
    QSignalSpy hasVideo(&preview, &SourcePreview::HasVideoChanged);
    preview.SetResolution(1920, 1080);
    preview.SetResolution(1920, 1080);
    // A new width alone still announces hasVideo.
    preview.SetResolution(1280, 1080);
    // Of the three calls the second repeats the first, which leaves two changes.
    QCOMPARE(resolution.count(), 2);
    QCOMPARE(hasVideo.count(), 2);

    QSignalSpy level(&preview, &SourcePreview::AudioLevelChanged);
    preview.SetAudioLevel(0.5f);
    preview.SetAudioLevel(0.5f);
    preview.SetAudioLevel(NAN);
    preview.SetAudioLevel(NAN);
    // NaN is unequal to itself, so a repeated NaN still counts as a change: one announcement for
    // 0.5, none for its repeat, and one for each NaN.
    QCOMPARE(level.count(), 3);

    QSignalSpy frameRate(&preview, &SourcePreview::FrameRateChanged);
    preview.SetFrameRate(30000.0 / 1001);
    preview.SetFrameRate(30000.0 / 1001);
    QCOMPARE(frameRate.count(), 1);

    // Without a video item there is no video to switch on.
    QSignalSpy video(&preview, &SourcePreview::VideoEnabledChanged);
    preview.SetIsVideoEnabled(true);
    QVERIFY(!preview.IsVideoEnabled());
    QCOMPARE(video.count(), 0);
}

void TestSourcePreview::meterLevelsBecomeTheAudioLevel()
{
    Corvanta::Testing::SetAudioMetering(false);
    SourcePreview preview;
    preview.SetCaptureId("preview-meter");
    preview.GetAudioMeter().Subscribe(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager());
    const std::vector<double> levels{-12.0, -24.0};
    Corvanta::Testing::DeliverAudioLevels("preview-meter", levels, -60, 0);
    const float expected = Corvanta::AudioUtils::CalculateAverageVolume(levels, -60, 0);
    // Guards the wait below: were the expected level zero, it could be met without any delivery.
    QVERIFY(expected > 0);
    QTRY_COMPARE(preview.GetAudioLevel(), expected);

    // The level of 0.0 delivered next is the top of the -60 to 0 scale, far from the earlier
    // average, so it would show if the meter were still subscribed.
    preview.GetAudioMeter().Unsubscribe();
    Corvanta::Testing::DeliverAudioLevels("preview-meter", {0.0}, -60, 0);
    QCoreApplication::processEvents();
    QCOMPARE(preview.GetAudioLevel(), expected);
}

// The test class is declared in this source file, so the moc output is included here; without it
// the Q_OBJECT members would have no definitions.
QTEST_MAIN(TestSourcePreview)
#include "tst_sourcepreview.moc"
