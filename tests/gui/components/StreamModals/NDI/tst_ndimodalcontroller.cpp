/*
 * Drives the NDI dialog's controller without a window, against demo sources, a settings store and,
 * where a test needs it, a joined room with a preview. Discovery reports arrive through the event
 * loop and choose a source; the source starts a preview capture, whose metadata then feeds the
 * frame rate and the reset values. Settings come in from the store when a dialog opens or from a
 * file on request, and go back out on saving or starting a stream. Demo data and the store are
 * shared by the whole process, so they must be prepared before a dialog is made.
 */
#include "components/StreamModals/NDI/NDIModalController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "room/LiveRoom.h"
#include "utils/OptionItem.h"

#include "EngineContext.h"
#include "JoinedLiveRoom.h"
#include "LogCapture.h"
#include "TelemetryEvents.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/NDISettingsEntity.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamMetadata.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

namespace {

using Corvanta::Configuration::NDISettingsEntity;

const QString ProgramOut = QStringLiteral("EDIT-BAY-1 (Program Out)");
const QString StageCam = QStringLiteral("STAGE-CAM (Camera 2)");

// Keeps the list's order, so comparing the result checks the order of the options as well as their
// names.
QStringList Names(const QList<OptionItem *> &items)
{
    QStringList names;
    for (const auto *item : items)
        names << item->GetName();
    return names;
}

QList<int> Values(const QList<OptionItem *> &items)
{
    QList<int> values;
    for (const auto *item : items)
        values << item->GetValue();
    return values;
}

// Cuts the demo file down to the named sources. Matching is by exact name, and the result follows
// the order of the file, not that of the argument; an empty list leaves a valid document with no
// sources.
std::string DemoData(const QStringList &sources)
{
    QFile data(QFINDTESTDATA("data/ndistream.json"));
    if (!data.open(QIODevice::ReadOnly))
        return {};
    auto json = nlohmann::json::parse(data.readAll().toStdString());
    auto kept = nlohmann::json::array();
    for (const auto &source : json["ndiSources"])
        if (sources.contains(QString::fromStdString(source["name"].get<std::string>())))
            kept.push_back(source);
    json["ndiSources"] = kept;
    return json.dump();
}

} // namespace

// The tests share no members. What can carry over between them lies in the demo data, the stored
// settings and the telemetry file; init resets the first two, and tests that count events delete
// the third.
class TestNDIModalController : public QObject {
    Q_OBJECT

private:
    // A dialog as the opener makes it, without a window; `preview` as the view would hold it.
    std::unique_ptr<NDIModalController> MakeDialog(const std::shared_ptr<LiveRoom> &room = nullptr,
                                                   SourcePreview *preview = nullptr)
    {
        // Bind comes before componentComplete, so the engine and room are in place when the dialog
        // completes. The preview may be null, and it is attached before any discovery report is
        // awaited.
        auto dialog = std::make_unique<NDIModalController>();
        dialog->Bind(EngineContext(), room);
        dialog->componentComplete();
        dialog->AttachSourcePreview(preview);
        return dialog;
    }
    // Waits for discovery's first report.
    static bool Discovered(NDIModalController &dialog)
    {
        // The spy sees signals sent from here on, so call this straight after MakeDialog, before
        // anything else runs the event loop. It gives up after five seconds and returns false.
        QSignalSpy reported(&dialog, &NDIModalController::SourcesChanged);
        return reported.wait(5000);
    }
    // Delivers a report directly, without the event loop, so its effect can be checked on the next
    // line and the names need not exist in the demo data.
    static void Report(NDIModalController &dialog, const QStringList &names) { dialog.OnSourcesDiscovered(names); }
    // A held bit rate is taken as the sign that a settings file was applied.
    static bool SettingsLoaded(const NDIModalController &dialog) { return dialog.IsBitRateHeld(); }

private slots:
    void initTestCase();
    void init();
    void discoveryListsAndChoosesASource();
    void withoutSourcesNothingStarts();
    void discoveryReportsKeepOrReplaceTheSelection_data();
    void discoveryReportsKeepOrReplaceTheSelection();
    void optionListsAreBuiltOnce();
    void frameRateIsClampedAndNamed_data();
    void frameRateIsClampedAndNamed();
    void bitRateFollowsTheFormatUntilTheUserSetsIt();
    void userBitRateIsClamped_data();
    void userBitRateIsClamped();
    void guardedChoicesKeepTheirValue();
    void videoRangeWithoutPreviewOnlySignals();
    void resetBeforeAnyMetadata();
    void settingsFileAppliesWhatTheListsOffer();
    void settingsFileBitRateOutsideTheLimits_data();
    void settingsFileBitRateOutsideTheLimits();
    void settingsFileWithoutSourceAppliesNothing();
    void exportNeedsASource();
    void previewFollowsTheSource();
    void reloadsKeepOneRegistration();
    void startPublishesAndIsRemembered();
};

void TestNDIModalController::initTestCase()
{
    // Runs once, ahead of all tests. Without the simulated delay the waits below end quickly.
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::TelemetryService::Instance()->Init();
}

void TestNDIModalController::init()
{
    // Runs before each test and each data row. Both sources are the default; a test that wants
    // none loads its own data before making the dialog.
    Corvanta::Testing::LoadDemoDataJson(DemoData({ProgramOut, StageCam}));
    // Each test opens the dialog without the settings of an earlier one.
    Corvanta::Configuration::WriteToDisk(NDISettingsEntity{}, {});
}

void TestNDIModalController::discoveryListsAndChoosesASource()
{
    const auto dialog = MakeDialog();
    QVERIFY(!dialog->IsStartStreamEnabled());
    // Created before discovery, so the count of one below covers the whole change from disabled to
    // enabled.
    QSignalSpy enabled(dialog.get(), &NDIModalController::StartStreamEnabledChanged);
    QVERIFY(Discovered(*dialog));
    QCOMPARE(Names(dialog->GetSourcesAvailable()), (QStringList{ProgramOut, StageCam}));
    // Sources have no number of their own: both items carry -1, so they are told apart by name.
    QCOMPARE(Values(dialog->GetSourcesAvailable()), (QList<int>{-1, -1}));
    QCOMPARE(dialog->GetSourceSelected(), ProgramOut);
    QVERIFY(dialog->IsStartStreamEnabled());
    QCOMPARE(enabled.count(), 1);
}

void TestNDIModalController::withoutSourcesNothingStarts()
{
    Corvanta::Testing::LoadDemoDataJson(DemoData({}));
    // Events of earlier tests may be in this file; deleting it makes an empty result below mean
    // that this test tracked nothing.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    const auto dialog = MakeDialog();
    QVERIFY(Discovered(*dialog));
    QVERIFY(dialog->GetSourcesAvailable().isEmpty());
    QVERIFY(!dialog->IsStartStreamEnabled());
    // Calling execute directly goes past the disabled button, so the controller itself has to
    // refuse to start.
    dialog->execute();
    QVERIFY(TrackedEvents("content_stream_start").isEmpty());
}

// The order of preference is the current selection, then the remembered source, then the first one
// reported. With "B" selected, "C" remembered and A and C reported, C wins; with "D" remembered it
// falls to A. An empty report clears the list but leaves "B" selected.
void TestNDIModalController::discoveryReportsKeepOrReplaceTheSelection_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<QString>("expected");
    QTest::newRow("selection still reported") << "B" << "" << QStringList{"A", "B"} << "B";
    QTest::newRow("selection gone, remembered reported") << "B" << "C" << QStringList{"A", "C"} << "C";
    QTest::newRow("selection gone, nothing remembered") << "B" << "" << QStringList{"A", "C"} << "A";
    QTest::newRow("selection gone, remembered not reported") << "B" << "D" << QStringList{"A", "C"} << "A";
    QTest::newRow("empty report") << "B" << "" << QStringList{} << "B";
    QTest::newRow("no selection, remembered reported") << "" << "C" << QStringList{"A", "C"} << "C";
    // Names are compared exactly, so "b" counts as gone although "B" is reported, and the first
    // name takes over.
    QTest::newRow("names differ in case only") << "b" << "" << QStringList{"A", "B"} << "A";
}

void TestNDIModalController::discoveryReportsKeepOrReplaceTheSelection()
{
    QFETCH(QString, selected);
    QFETCH(QString, remembered);
    QFETCH(QStringList, report);
    QFETCH(QString, expected);
    // With no demo sources, discovery can't choose one by itself before the row's own report is
    // delivered.
    Corvanta::Testing::LoadDemoDataJson(DemoData({}));
    if (!remembered.isEmpty()) {
        NDISettingsEntity saved;
        saved.sourceName = remembered;
        // Has to be stored before MakeDialog, because the dialog picks up the remembered name when
        // it opens.
        Corvanta::Configuration::WriteToDisk(saved, {});
    }
    const auto dialog = MakeDialog();
    QVERIFY(Discovered(*dialog));
    // Set after the first, empty discovery report, so the row's report is the one that decides
    // about it.
    dialog->SetSourceSelected(selected);
    QSignalSpy listed(dialog.get(), &NDIModalController::SourcesChanged);
    Report(*dialog, report);
    // The list is announced once per report, even when the report is empty.
    QCOMPARE(listed.count(), 1);
    QCOMPARE(Names(dialog->GetSourcesAvailable()), report);
    QCOMPARE(dialog->GetSourceSelected(), expected);
}

void TestNDIModalController::optionListsAreBuiltOnce()
{
    const auto dialog = MakeDialog();
    QCOMPARE(Names(dialog->GetBandwidthList()), (QStringList{"Highest", "Lowest", "Audio only"}));
    QCOMPARE(Values(dialog->GetResolutionList()), (QList<int>{480, 720, 1080, 2160}));
    QCOMPARE(Values(dialog->GetFrameRateList()), (QList<int>{0, 24, 30, 60}));
    QCOMPARE(Names(dialog->GetPixelFormatList()),
             (QStringList{"8-bit 4:2:0", "8-bit 4:2:2", "8-bit 4:4:4", "10-bit 4:2:0", "10-bit 4:2:2"}));
    QCOMPARE(Values(dialog->GetVideoRangeList()), (QList<int>{1, 2}));
    QCOMPARE(Names(dialog->GetAudioChannelLayoutList()), (QStringList{"Mono", "Stereo", "5.1", "7.1"}));
    // The lists hold pointers, so they are equal when both calls return the same OptionItem
    // objects; a list rebuilt with the same names would fail here.
    QCOMPARE(dialog->GetBandwidthList(), dialog->GetBandwidthList());
    QCOMPARE(dialog->GetPixelFormatList(), dialog->GetPixelFormatList());
    QCOMPARE(dialog->GetVideoRangeList(), dialog->GetVideoRangeList());
    QCOMPARE(dialog->GetAudioChannelLayoutList(), dialog->GetAudioChannelLayoutList());
}

// Rates are held between 1 and 60: 75 becomes 60 and 0.5 becomes 1. Rounding touches the text
// alone, so 23.976 is stored in full and shown as "23.98".
void TestNDIModalController::frameRateIsClampedAndNamed_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("typed decimals") << 0.0 << 29.97 << 29.97 << "29.97";
    QTest::newRow("long decimals are shown with two") << 0.0 << 23.976 << 23.976 << "23.98";
    QTest::newRow("whole number") << 0.0 << 60.0 << 60.0 << "60";
    QTest::newRow("above 60") << 0.0 << 75.0 << 60.0 << "60";
    QTest::newRow("below 1") << 0.0 << 0.5 << 1.0 << "1";
    // Starts from 30 because a new dialog already holds 0, and writing 0 there would change
    // nothing. From 30, writing 0 is a real change and is raised to 1.
    QTest::newRow("source rate unknown") << 30.0 << 0.0 << 1.0 << "1";
}

void TestNDIModalController::frameRateIsClampedAndNamed()
{
    QFETCH(double, before);
    QFETCH(double, written);
    QFETCH(double, expected);
    QFETCH(QString, text);
    const auto dialog = MakeDialog();
    // A "before" of 0 means the dialog is left at its starting rate.
    if (before != 0)
        dialog->SetFrameRateSelected(before);
    // Created after the starting rate is set, so that first write is not counted.
    QSignalSpy changed(dialog.get(), &NDIModalController::FrameRateChanged);
    dialog->SetFrameRateSelected(written);
    QCOMPARE(dialog->GetFrameRateSelected(), expected);
    QCOMPARE(dialog->GetFrameRateSelectedString(), text);
    QCOMPARE(changed.count(), 1);
}

void TestNDIModalController::bitRateFollowsTheFormatUntilTheUserSetsIt()
{
    using Corvanta::StreamPixelFormat;
    const auto dialog = MakeDialog();
    // The starting value; the format's default is not applied until a format choice changes.
    QCOMPARE(dialog->GetBitRate(), 5000);
    dialog->SetResolutionSelected(720);
    QCOMPARE(dialog->GetBitRate(), Corvanta::StreamUtils::GetDefaultBitRateForFormat(StreamPixelFormat::YUV420P8, 720));
    // Pixel format 5 is the last entry of the list, 10-bit 4:2:2, and the resolution of 720 set
    // above still counts towards the new default.
    dialog->SetPixelFormatSelected(5);
    QCOMPARE(dialog->GetBitRate(), Corvanta::StreamUtils::GetDefaultBitRateForFormat(StreamPixelFormat::YUV422P10, 720));
    // A default above the top is held at the top.
    dialog->SetResolutionSelected(2160);
    QCOMPARE(dialog->GetBitRate(), 36000);
    // From here the bit rate belongs to the user, so the change to 480 below must leave 7000
    // alone.
    dialog->SetBitRate(7000);
    dialog->SetResolutionSelected(480);
    QCOMPARE(dialog->GetBitRate(), 7000);
    // RESET hands the bit rate back to the format.
    dialog->resetSettings();
    // Reset also puts the format back to 8-bit 4:2:0 at 1080, so the default for that pair is
    // expected, not the one for 480.
    QCOMPARE(dialog->GetBitRate(), Corvanta::StreamUtils::GetDefaultBitRateForFormat(StreamPixelFormat::YUV420P8, 1080));
    dialog->SetResolutionSelected(480);
    QCOMPARE(dialog->GetBitRate(), Corvanta::StreamUtils::GetDefaultBitRateForFormat(StreamPixelFormat::YUV420P8, 480));
}

// Limits are 1000 and 36000. A value outside moves to the nearer limit and is not refused: 500
// gives 1000 and 50000 gives 36000.
void TestNDIModalController::userBitRateIsClamped_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("expected");
    QTest::newRow("below the floor") << 500 << 1000;
    QTest::newRow("above the top") << 50000 << 36000;
    QTest::newRow("inside") << 12500 << 12500;
}

void TestNDIModalController::userBitRateIsClamped()
{
    QFETCH(int, written);
    QFETCH(int, expected);
    const auto dialog = MakeDialog();
    dialog->SetBitRate(written);
    QCOMPARE(dialog->GetBitRate(), expected);
}

void TestNDIModalController::guardedChoicesKeepTheirValue()
{
    const auto dialog = MakeDialog();
    LogCapture log;
    QSignalSpy layout(dialog.get(), &NDIModalController::AudioChannelLayoutSelectedChanged);
    // No listed layout has three channels, so the write is refused: the value stays at stereo, no
    // signal goes out and the attempt is logged.
    dialog->SetAudioChannelLayoutSelected(3);
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), 2);
    QCOMPARE(layout.count(), 0);
    QVERIFY(log.Contains(2, "Tried to set audio channel layout to nonexistent value: 3"));
    // Unlike 3, -1 is accepted, although it is not one of the four named layouts.
    dialog->SetAudioChannelLayoutSelected(-1);
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), -1);
    // Writing the value held emits nothing.
    QSignalSpy bandwidth(dialog.get(), &NDIModalController::BandwidthChanged);
    // 1 is the bandwidth a new dialog starts with.
    dialog->SetBandwidthSelected(1);
    QCOMPARE(bandwidth.count(), 0);
}

// The range is not kept by the dialog when no preview is attached: after writing 2 the signal is
// sent once, yet the getter still answers 1.
void TestNDIModalController::videoRangeWithoutPreviewOnlySignals()
{
    const auto dialog = MakeDialog();
    QCOMPARE(dialog->GetVideoRangeSelected(), 1);
    QSignalSpy colour(dialog.get(), &NDIModalController::ColorCharacteristicsSelectedChanged);
    dialog->SetVideoRangeSelected(2);
    QCOMPARE(colour.count(), 1);
    QCOMPARE(dialog->GetVideoRangeSelected(), 1);
}

void TestNDIModalController::resetBeforeAnyMetadata()
{
    // Discovery is not awaited and no preview is attached, so reset has no source metadata and
    // must use fixed defaults such as 1080 and stereo.
    const auto dialog = MakeDialog();
    dialog->SetResolutionSelected(480);
    dialog->SetBandwidthSelected(3);
    dialog->SetPixelFormatSelected(4);
    dialog->SetAudioChannelLayoutSelected(8);
    dialog->SetEnhanceQuality(true);
    dialog->resetSettings();
    QCOMPARE(dialog->GetResolutionSelected(), 1080);
    QCOMPARE(dialog->GetBandwidthSelected(), 1);
    QCOMPARE(dialog->GetPixelFormatSelected(), 1);
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), 2);
    // The frame rate was never set: the source's, still unknown, leaves it alone.
    QCOMPARE(dialog->GetFrameRateSelected(), 0.0);
    // Picture enhancement is not among the values that reset restores.
    QVERIFY(dialog->GetEnhanceQuality());
    dialog->SetFrameRateSelected(30);
    dialog->resetSettings();
    // Now that a rate has been set, reset writes the unknown source rate of 0 over 30, and the
    // lower limit turns it into 1.
    QCOMPARE(dialog->GetFrameRateSelected(), 1.0);
}

void TestNDIModalController::settingsFileAppliesWhatTheListsOffer()
{
    // The stored source must be absent at first, so that loading and choosing it can be checked as
    // two steps.
    Corvanta::Testing::LoadDemoDataJson(DemoData({}));
    QTemporaryDir folder;
    const std::string path = folder.filePath("studio.cvc-ndi").toStdString();
    NDISettingsEntity file;
    file.sourceName = StageCam;
    // Bandwidth 0, pixel format 6 and layout 3 are in none of the lists; the other values are
    // valid. Mixing them shows that one bad value doesn't stop the rest from being applied.
    file.bandwidth = 0;
    file.resolution = 720;
    file.frameRate = 24;
    file.pixelFormat = 6;
    file.videoRange = 2;
    file.threadloomScaling = false;
    file.audioChannelLayout = 3;
    file.bitRate = 9000;
    QVERIFY(Corvanta::Configuration::WriteToDisk(file, path));

    const auto dialog = MakeDialog();
    QVERIFY(Discovered(*dialog));
    // Starts before loading, so a warning from the layout setter would be caught: the skipped
    // value must not reach that setter at all.
    LogCapture log;
    // The load counts as successful even though three of its values are skipped.
    QVERIFY(dialog->LoadSettings(path));
    // Values no list offers are skipped one by one, without a word.
    QCOMPARE(dialog->GetBandwidthSelected(), 1);
    QCOMPARE(dialog->GetResolutionSelected(), 720);
    QCOMPARE(dialog->GetFrameRateSelected(), 24.0);
    QCOMPARE(dialog->GetPixelFormatSelected(), 1);
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), 2);
    QVERIFY(!log.Mentions("nonexistent"));
    QVERIFY(!dialog->GetEnableThreadloomScaling());
    QCOMPARE(dialog->GetBitRate(), 9000);
    // The source is not on the network yet: it is chosen once discovery reports it.
    QCOMPARE(dialog->GetSourceSelected(), QString());
    // LoadSettings keeps the name for later. StageCam is second in this report, so it is chosen
    // for being remembered and not for being first.
    Report(*dialog, {ProgramOut, StageCam});
    QCOMPARE(dialog->GetSourceSelected(), StageCam);
    // The loaded bit rate holds until the source is reported again.
    dialog->SetBitRate(2000);
    QCOMPARE(dialog->GetBitRate(), 9000);
    QVERIFY(SettingsLoaded(*dialog));
    // Reset releases the held bit rate, so the same write of 2000 that was ignored above now takes
    // effect.
    dialog->resetSettings();
    dialog->SetBitRate(2000);
    QCOMPARE(dialog->GetBitRate(), 2000);

    // Saving writes the current choices back.
    const std::string copy = folder.filePath("copy.cvc-ndi").toStdString();
    dialog->SaveSettings(copy);
    const auto saved = Corvanta::Configuration::ReadFromDisk<NDISettingsEntity>(copy);
    QVERIFY(saved);
    // The name written is the one discovery selected; without a selection SaveSettings would write
    // no file.
    QCOMPARE(saved->sourceName, StageCam);
    QCOMPARE(saved->bitRate, 2000);
    QCOMPARE(saved->frameRate, dialog->GetFrameRateSelected());
}

// Zero and values above the top are not clamped but replaced by 3000, which also differs from the
// 5000 of an untouched dialog. From 1 up the stored value counts, so 1 is raised to the floor of
// 1000.
void TestNDIModalController::settingsFileBitRateOutsideTheLimits_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0 << 3000;
    QTest::newRow("above the top") << 40000 << 3000;
    QTest::newRow("lowest kept") << 1 << 1000;
    QTest::newRow("top kept") << 36000 << 36000;
}

void TestNDIModalController::settingsFileBitRateOutsideTheLimits()
{
    QFETCH(int, stored);
    QFETCH(int, expected);
    NDISettingsEntity saved;
    // A source name is needed, as settings without one are not applied.
    saved.sourceName = ProgramOut;
    saved.bitRate = stored;
    Corvanta::Configuration::WriteToDisk(saved, {});
    const auto dialog = MakeDialog();
    // Stored settings are in force as soon as the dialog is made; discovery has not reported yet.
    QCOMPARE(dialog->GetBitRate(), expected);
}

void TestNDIModalController::settingsFileWithoutSourceAppliesNothing()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("empty.cvc-ndi").toStdString();
    // The source name stays unset, so the 480 below must not be applied either: the file is taken
    // as a whole or refused.
    NDISettingsEntity file;
    file.resolution = 480;
    QVERIFY(Corvanta::Configuration::WriteToDisk(file, path));
    const auto dialog = MakeDialog();
    QVERIFY(!dialog->LoadSettings(path));
    // A file that can't be found gives the same false result and leaves the choices as they were.
    QVERIFY(!dialog->LoadSettings(folder.filePath("missing.cvc-ndi").toStdString()));
    QCOMPARE(dialog->GetResolutionSelected(), 1080);
    QVERIFY(!SettingsLoaded(*dialog));
}

void TestNDIModalController::exportNeedsASource()
{
    Corvanta::Testing::LoadDemoDataJson(DemoData({}));
    QTemporaryDir folder;
    const QString path = folder.filePath("nothing.cvc-ndi");
    const auto dialog = MakeDialog();
    dialog->SaveSettings(path.toStdString());
    // SaveSettings reports nothing back, so the missing file is the evidence that it declined.
    QVERIFY(!QFile::exists(path));
}

void TestNDIModalController::previewFollowsTheSource()
{
    JoinedLiveRoom fixture;
    QVERIFY(fixture.Join("ndi-hash"));
    // Declared before the dialog, so it is destroyed after it; the dialog works with a plain
    // pointer to it.
    SourcePreview preview;
    auto dialog = MakeDialog(fixture.room, &preview);
    // Choosing "Default for source" keeps the rate in step with what the source reports.
    dialog->selectDefaultFrameRateOption(true);
    QVERIFY(Discovered(*dialog));
    // A preview without its view has no picture to switch on; the capture and its report show the road.
    QTRY_VERIFY(!preview.GetCaptureId().empty());
    const std::string firstCapture = preview.GetCaptureId();
    QVERIFY(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(firstCapture));
    // The rate arrives with the capture's metadata some time after the source is chosen, so it is
    // polled for. 25 is what the demo data gives for the first source.
    QTRY_COMPARE(dialog->GetFrameRateSelected(), 25.0);
    QVERIFY(preview.GetMetadata().GetNDI());

    // Another source restarts the preview under a new capture; its report brings its rate and size.
    dialog->SetSourceSelected(StageCam);
    // The restart happens within SetSourceSelected: the new capture id is there and the old stream
    // gone before the event loop runs again.
    QVERIFY(preview.GetCaptureId() != firstCapture);
    QVERIFY(!Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(firstCapture));
    QTRY_COMPARE(dialog->GetFrameRateSelected(), 29.97);
    dialog->SetResolutionSelected(2160);
    dialog->resetSettings();
    // With metadata known, reset goes to the source's own height of 720 and not to the fixed 1080.
    QCOMPARE(dialog->GetResolutionSelected(), 720);

    // Closing unregisters the preview; the capture ends with the dialog.
    const std::string capture = preview.GetCaptureId();
    dialog->closeModal();
    QVERIFY(Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(capture));
    // Destroying the dialog ends the capture, while closeModal left it running. The id was copied
    // first so that the stream can still be looked up.
    dialog.reset();
    QVERIFY(!Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(capture));
}

void TestNDIModalController::reloadsKeepOneRegistration()
{
    JoinedLiveRoom fixture;
    QVERIFY(fixture.Join("ndi-hash"));
    SourcePreview preview;
    // The room answers for a previewed device; an NDI preview names none, so the test gives it one.
    constexpr int device = 42;
    // Set before discovery, because the registration is made when the first source starts the
    // preview.
    preview.SetDeviceId(device);
    const auto dialog = MakeDialog(fixture.room, &preview);
    QVERIFY(Discovered(*dialog));
    QVERIFY(fixture.room->GetPreviews().IsPreviewingDevice(device));
    // Each report that moves the selection reloads the preview under a new capture.
    std::set<std::string> captures{preview.GetCaptureId()};
    for (int reload = 0; reload < 4; ++reload) {
        // Each report leaves out the source selected at that moment, which forces a switch:
        // discovery chose ProgramOut, so even rounds offer StageCam and odd rounds ProgramOut.
        Report(*dialog, {reload % 2 ? ProgramOut : StageCam});
        // insert reports false for an id already in the set, so this fails if a capture id is kept
        // or used again.
        QVERIFY(captures.insert(preview.GetCaptureId()).second);
    }
    QVERIFY(fixture.room->GetPreviews().IsPreviewingDevice(device));
    // Closing takes the one registration left away.
    dialog->closeModal();
    // Five captures were started in all. If each had added a registration, this single close would
    // leave the device marked as previewed.
    QVERIFY(!fixture.room->GetPreviews().IsPreviewingDevice(device));
}

void TestNDIModalController::startPublishesAndIsRemembered()
{
    JoinedLiveRoom fixture;
    QVERIFY(fixture.Join("ndi-hash"));
    // Clears events of earlier tests, so that exactly one start event can be expected below.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    const auto dialog = MakeDialog(fixture.room);
    QVERIFY(Discovered(*dialog));
    dialog->SetSourceSelected(StageCam);
    dialog->SetBandwidthSelected(2);
    dialog->SetResolutionSelected(720);
    // Differs from the whole-number options and from its two-decimal text, so the event shows
    // whether the full value is passed on.
    dialog->SetFrameRateSelected(23.976);
    dialog->SetPixelFormatSelected(4);
    dialog->SetAudioChannelLayoutSelected(6);
    dialog->SetEnhanceQuality(true);
    dialog->SetBitRate(8000);
    // Closing comes before execute here, so the choices must survive closeModal.
    dialog->closeModal();
    dialog->execute();

    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    const QJsonObject event = events.first();
    const std::string published = event["stream_id"].toString().toStdString();
    // A search limited to position 0 is a test for the prefix; the rest of the id is not fixed.
    QVERIFY(published.rfind("11:me:", 0) == 0);
    // The event is there at once, but the stream may reach the room later, so it is polled for.
    QTRY_VERIFY(fixture.room->GetStream(published));
    QCOMPARE(event["room_id"].toString(), QString("room-ndi"));
    QCOMPARE(event["stream_type"].toString(), QString("NDI"));
    // The event counts in units a thousand times smaller than the dialog: the floor of 1000
    // becomes 1000000 and the chosen 8000 becomes 8000000.
    QCOMPARE(event["min_bitrate"].toInt(), 1000000);
    QCOMPARE(event["max_bitrate"].toInt(), 8000000);
    QCOMPARE(event["video_source_name"].toString(), StageCam);
    // One NDI source supplies both picture and sound, so the two names are equal.
    QCOMPARE(event["audio_source_name"].toString(), StageCam);
    QCOMPARE(event["resolution"].toString(), QString("720p"));
    QCOMPARE(event["frame_rate"].toDouble(), 23.976);
    QCOMPARE(event["pixel_format"].toString(), QString("10-bit 4:2:0"));
    QCOMPARE(event["video_codec"].toString(), QString("Default"));
    QCOMPARE(event["threadloom"].toBool(), true);
    QCOMPARE(event["enhance_video_quality"].toBool(), true);
    QCOMPARE(event["audio_ch_layout"].toString(), QString("5.1"));
    QCOMPARE(event["audio_sample_rate"].toInt(), 0);
    QCOMPARE(event["audio_codec"].toString(), QString("Default"));
    QCOMPARE(event["ndi_bandwidth"].toString(), QString("Lowest"));
    QVERIFY(!event.contains("decklink_display_mode"));

    // The next opening starts from this stream's settings; the enhancement is not kept.
    const auto next = MakeDialog(fixture.room);
    QVERIFY(Discovered(*next));
    // StageCam is second in the discovered list, so choosing it proves that the name was
    // remembered; without that ProgramOut would be selected.
    QCOMPARE(next->GetSourceSelected(), StageCam);
    QCOMPARE(next->GetBandwidthSelected(), 2);
    QCOMPARE(next->GetPixelFormatSelected(), 4);
    QCOMPARE(next->GetAudioChannelLayoutSelected(), 6);
    QCOMPARE(next->GetBitRate(), 8000);
    QVERIFY(!next->GetEnhanceQuality());
}

QTEST_MAIN(TestNDIModalController)
#include "tst_ndimodalcontroller.moc"
