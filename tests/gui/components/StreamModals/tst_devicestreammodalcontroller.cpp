/*
 * Checks the controller of the device stream dialog without a scene: its source lists, its limits,
 * its saved settings, preview restarts and the start of a stream. MakeDialog sets a controller up
 * as an opener would. Saved settings are the state the dialogs share: init blanks them before each
 * test, and a second dialog made later shows what the first one left behind. The tests at the end
 * join a room and judge a start by the telemetry event, the published frames, the log and the
 * toasts.
 */
#include "components/StreamModals/Device/DeviceStreamModalController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "room/LiveRoom.h"
#include "utils/OptionItem.h"

#include "EngineContext.h"
#include "JoinedLiveRoom.h"
#include "LogCapture.h"
#include "OptionItemNames.h"
#include "TelemetryEvents.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/DeviceSettingsEntity.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoFrameBuffer.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

using Corvanta::Configuration::DeviceSettingsEntity;

// A dialog as the opener makes it, in a window with the room engine but without a scene: no preview, the
// room's saved settings loaded.
std::unique_ptr<DeviceStreamModalController> MakeDialog(int specialization,
                                                        const std::shared_ptr<LiveRoom> &room = nullptr,
                                                        const std::shared_ptr<ViewContext> &window = EngineContext())
{
    // Window, room and specialization are bound before componentComplete, so that they are known
    // when the set-up finishes. The room may stay null for tests that never start a stream.
    auto dialog = std::make_unique<DeviceStreamModalController>();
    dialog->Bind(window, room, specialization);
    dialog->componentComplete();
    return dialog;
}

void WriteSaved(const DeviceSettingsEntity &entity)
{
    // The empty second argument is the same as in the calls of SaveSettings and ReadFromDisk
    // below, so they work on the same saved entry.
    Corvanta::Configuration::WriteToDisk(entity, {});
}

} // namespace

class TestDeviceStreamModalController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void elgatoListsOnlyItsCards();
    void startNeedsACameraOrAMicrophone();
    void frameRateIsClampedAndNamed_data();
    void frameRateIsClampedAndNamed();
    void bitRateIsClamped_data();
    void bitRateIsClamped();
    void savedBitRateOutsideTheLimitsLoadsAsDefault_data();
    void savedBitRateOutsideTheLimitsLoadsAsDefault();
    void bitRateFollowsTheFormatUntilTheUserSetsIt();
    void savedSettingsComeBackByName();
    void savedSettingsWithoutVideoNameApplyNothing();
    void enumeratedChoicesIgnoreUnknownValues();
    void colourPresetWithoutPreviewOnlyHoldsThePreset();
    void restartsKeepOneRegistration_data();
    void restartsKeepOneRegistration();
    void startPublishesTheChosenSettings();
    void failedStartKeepsTheSettings_data();
    void failedStartKeepsTheSettings();
};

// Telemetry is set up here because the start tests read its events file.
void TestDeviceStreamModalController::initTestCase()
{
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::TelemetryService::Instance()->Init();
}

void TestDeviceStreamModalController::init()
{
    // QFINDTESTDATA finds the file from the test's source or build place, whatever the working
    // directory. If it cannot be opened the test ends here and does not go on with the data of the
    // one before.
    QFile data(QFINDTESTDATA("data/devicestream.json"));
    QVERIFY(data.open(QIODevice::ReadOnly));
    Corvanta::Testing::LoadDemoDataJson(data.readAll().toStdString());
    // Each test opens the dialog without the settings of an earlier one.
    WriteSaved({});
}

// The filter goes by name. It ignores case and takes the brand written as two words, but not with
// two spaces between them, and it also keeps a capture card whose name lacks the brand.
// Microphones are not filtered.
void TestDeviceStreamModalController::elgatoListsOnlyItsCards()
{
    const auto generic = MakeDialog(DeviceStreamModalController::Generic);
    QCOMPARE(OptionItemNames(generic->GetVideoSources()),
             (QStringList{"None", "Integrated Webcam", "Game Capture HD60 S+",
                                                            "EL GATO Cam Link", "El  Gato Twin Space"}));
    const auto elgato = MakeDialog(DeviceStreamModalController::Elgato);
    QCOMPARE(OptionItemNames(elgato->GetVideoSources()),
             (QStringList{"None", "Game Capture HD60 S+", "EL GATO Cam Link"}));
    // Indexes are the devices' own, not the places in the filtered list.
    QCOMPARE(OptionItemValue(elgato->GetVideoSources(), "EL GATO Cam Link"), 2);
    QCOMPARE(OptionItemNames(elgato->GetAudioSources()), (QStringList{"None", "Desk Microphone"}));
}

// -1 stands for no source. Either source alone is enough to start: first a microphone without a
// camera, then a camera without a microphone.
void TestDeviceStreamModalController::startNeedsACameraOrAMicrophone()
{
    const auto dialog = MakeDialog(DeviceStreamModalController::Generic);
    QCOMPARE(dialog->GetVideoSourceSelected(), -1);
    QCOMPARE(dialog->GetAudioSourceSelected(), -1);
    QVERIFY(!dialog->IsStartStreamEnabled());
    QSignalSpy enabled(dialog.get(), &DeviceStreamModalController::StartStreamEnabledChanged);
    dialog->SetAudioSourceSelected(0);
    QVERIFY(dialog->IsStartStreamEnabled());
    // One signal for the step from disabled to enabled.
    QCOMPARE(enabled.count(), 1);
    dialog->SetAudioSourceSelected(-1);
    dialog->SetVideoSourceSelected(1);
    QVERIFY(dialog->IsStartStreamEnabled());
}

void TestDeviceStreamModalController::frameRateIsClampedAndNamed_data()
{
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("held");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above 60") << 75.0 << 60.0 << "60";
    QTest::newRow("negative") << -5.0 << 0.0 << "0";
    QTest::newRow("NTSC") << 29.97 << 29.97 << "29.97";
    QTest::newRow("film, rounded for display") << 23.976 << 23.976 << "23.98";
    QTest::newRow("whole") << 24.0 << 24.0 << "24";
}

void TestDeviceStreamModalController::frameRateIsClampedAndNamed()
{
    // Only the input is fetched here; QTEST takes the expected columns by name itself.
    QFETCH(double, set);
    const auto dialog = MakeDialog(DeviceStreamModalController::Generic);
    dialog->SetFrameRateSelected(set);
    QTEST(dialog->GetFrameRateSelected(), "held");
    QTEST(dialog->GetFrameRateSelectedString(), "shown");
    QSignalSpy changed(dialog.get(), &DeviceStreamModalController::FrameRateChanged);
    // Writing the held value back must not signal, or a control bound in both directions would
    // keep setting off changes.
    dialog->SetFrameRateSelected(dialog->GetFrameRateSelected());
    QCOMPARE(changed.count(), 0);
}

// The setter keeps the rate from 1000 to 36000, with both ends allowed: 500 becomes 1000 and 50000
// becomes 36000.
void TestDeviceStreamModalController::bitRateIsClamped_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("held");
    QTest::newRow("below the floor") << 500 << 1000;
    QTest::newRow("above the top") << 50000 << 36000;
    QTest::newRow("between") << 7250 << 7250;
    QTest::newRow("the top itself") << 36000 << 36000;
}

void TestDeviceStreamModalController::bitRateIsClamped()
{
    QFETCH(int, set);
    const auto dialog = MakeDialog(DeviceStreamModalController::Generic);
    dialog->SetBitRate(set);
    QTEST(dialog->GetBitRate(), "held");
}

// Loading is not the same as setting. Zero and a rate above the top fall back to the default of
// 3000, so a saved 40000 loads as 3000 where the setter would give 36000. A low rate such as 200
// is raised to the floor of 1000.
void TestDeviceStreamModalController::savedBitRateOutsideTheLimitsLoadsAsDefault_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("loaded");
    QTest::newRow("zero") << 0 << 3000;
    QTest::newRow("above the top") << 40000 << 3000;
    QTest::newRow("below the floor, clamped") << 200 << 1000;
    QTest::newRow("kept") << 12000 << 12000;
}

void TestDeviceStreamModalController::savedBitRateOutsideTheLimitsLoadsAsDefault()
{
    QFETCH(int, saved);
    // The camera name must not be empty here. Without it the saved entry would be ignored as a
    // whole and each row would load the default.
    WriteSaved({"Integrated Webcam", "Desk Microphone", 1080, 30, saved});
    const auto dialog = MakeDialog(DeviceStreamModalController::Generic);
    QTEST(dialog->GetBitRate(), "loaded");
}

// The bit rate follows resolution and pixel format until SetBitRate is called. From then on it
// stays, here at 5000, through changes of both, and resetSettings makes it follow again.
void TestDeviceStreamModalController::bitRateFollowsTheFormatUntilTheUserSetsIt()
{
    const auto dialog = MakeDialog(DeviceStreamModalController::Generic);
    dialog->SetResolutionSelected(1080);
    // Pixel format 1 is the one a new dialog starts with, so only the height is needed to get this
    // value.
    const int fullHd = Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat(1), 1080);
    QCOMPARE(dialog->GetBitRate(), fullHd);
    dialog->SetPixelFormatSelected(5);
    QCOMPARE(dialog->GetBitRate(), Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat(5), 1080));

    dialog->SetBitRate(5000);
    dialog->SetResolutionSelected(2160);
    dialog->SetPixelFormatSelected(1);
    QCOMPARE(dialog->GetBitRate(), 5000);

    dialog->resetSettings();
    QCOMPARE(dialog->GetResolutionSelected(), 720);
    QCOMPARE(dialog->GetFrameRateSelected(), 30.0);
    QCOMPARE(dialog->GetBitRate(), Corvanta::StreamUtils::GetDefaultBitRateForFormat(Corvanta::StreamPixelFormat(1), 720));
    // Shows that the reset also dropped the mark of a rate set by hand: 1080 gives the same value
    // as at the start and not 5000.
    dialog->SetResolutionSelected(1080);
    QCOMPARE(dialog->GetBitRate(), fullHd);
}

// The first dialog is gone before the second is made, so what the second one shows can only have
// come from disk. Sources are saved by name and turned back into an index through the new dialog's
// own list.
void TestDeviceStreamModalController::savedSettingsComeBackByName()
{
    {
        const auto first = MakeDialog(DeviceStreamModalController::Generic);
        first->SetVideoSourceSelected(OptionItemValue(first->GetVideoSources(), "EL GATO Cam Link"));
        first->SetAudioSourceSelected(OptionItemValue(first->GetAudioSources(), "Desk Microphone"));
        first->SetResolutionSelected(1080);
        first->SetFrameRateSelected(60);
        first->SetBitRate(9000);
        first->SaveSettings({});
    }
    const auto next = MakeDialog(DeviceStreamModalController::Generic);
    QCOMPARE(next->GetVideoSourceSelected(), OptionItemValue(next->GetVideoSources(), "EL GATO Cam Link"));
    QCOMPARE(next->GetAudioSourceSelected(), OptionItemValue(next->GetAudioSources(), "Desk Microphone"));
    QCOMPARE(next->GetResolutionSelected(), 1080);
    QCOMPARE(next->GetFrameRateSelected(), 60.0);
    QCOMPARE(next->GetBitRate(), 9000);
    // Not saved: they start at their defaults.
    QCOMPARE(next->GetPixelFormatSelected(), 1);
    QCOMPARE(next->GetAudioChannelLayoutSelected(), 2);
    // A loaded bit rate no longer follows the format.
    next->SetResolutionSelected(480);
    // If the rate still followed the format, 480 would have replaced the 9000.
    QCOMPARE(next->GetBitRate(), 9000);

    // No camera saves as "None", which selects none again; an unknown resolution leaves 720.
    next->SetVideoSourceSelected(-1);
    next->SaveSettings({});
    const auto saved = Corvanta::Configuration::ReadFromDisk<DeviceSettingsEntity>({});
    QVERIFY(saved);
    QCOMPARE(saved->videoSourceName, QString("None"));
    // The fields are camera, microphone, height, frame rate and bit rate. 1440 is not among the
    // heights the dialog takes; it is passed over by itself, and the frame rate of 25 and the
    // microphone still apply.
    WriteSaved({"None", "Desk Microphone", 1440, 25, 4000});
    const auto last = MakeDialog(DeviceStreamModalController::Generic);
    QCOMPARE(last->GetVideoSourceSelected(), -1);
    QCOMPARE(last->GetAudioSourceSelected(), OptionItemValue(last->GetAudioSources(), "Desk Microphone"));
    QCOMPARE(last->GetResolutionSelected(), 720);
    QCOMPARE(last->GetFrameRateSelected(), 25.0);
}

void TestDeviceStreamModalController::savedSettingsWithoutVideoNameApplyNothing()
{
    // An empty name is not the same as "None". "None" is a real choice and the other fields load
    // with it; an empty name makes the dialog ignore the whole entry, so the microphone, the
    // height and the rate keep their defaults.
    WriteSaved({"", "Desk Microphone", 1080, 60, 9000});
    const auto dialog = MakeDialog(DeviceStreamModalController::Generic);
    QCOMPARE(dialog->GetAudioSourceSelected(), -1);
    QCOMPARE(dialog->GetResolutionSelected(), 720);
    QCOMPARE(dialog->GetBitRate(), 3000);
}

// A value outside the known set is dropped and not moved to the nearest one: layout 3 leaves 2 in
// place, while 6 is taken.
void TestDeviceStreamModalController::enumeratedChoicesIgnoreUnknownValues()
{
    const auto dialog = MakeDialog(DeviceStreamModalController::Elgato);
    dialog->SetAudioChannelLayoutSelected(3);
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), 2);
    dialog->SetAudioChannelLayoutSelected(6);
    QCOMPARE(dialog->GetAudioChannelLayoutSelected(), 6);
    // The four colour setters share this signal, so one count covers them. Preset 8 is refused and
    // the preset stays at its starting value of 1.
    QSignalSpy colour(dialog.get(), &DeviceStreamModalController::ColorCharacteristicsSelectedChanged);
    dialog->SetColorSpacePrimariesSelected(3);
    dialog->SetVideoRangeSelected(3);
    dialog->SetTransferCharacteristicSelected(3);
    dialog->SetPredefinedColorCodePointsSelected(8);
    QCOMPARE(colour.count(), 0);
    QCOMPARE(dialog->GetPredefinedColorCodePointsSelected(), 1);
}

// Without a preview a preset is kept and announced once, but it is not spread to the single colour
// choices: primaries and transfer stay at 1 after preset 7. Preset 0 is accepted too.
void TestDeviceStreamModalController::colourPresetWithoutPreviewOnlyHoldsThePreset()
{
    const auto dialog = MakeDialog(DeviceStreamModalController::Elgato);
    QSignalSpy colour(dialog.get(), &DeviceStreamModalController::ColorCharacteristicsSelectedChanged);
    dialog->SetPredefinedColorCodePointsSelected(7);
    QCOMPARE(dialog->GetPredefinedColorCodePointsSelected(), 7);
    QCOMPARE(colour.count(), 1);
    QCOMPARE(dialog->GetColorSpacePrimariesSelected(), 1);
    QCOMPARE(dialog->GetTransferCharacteristicSelected(), 1);
    dialog->SetPredefinedColorCodePointsSelected(0);
    QCOMPARE(dialog->GetPredefinedColorCodePointsSelected(), 0);
}

void TestDeviceStreamModalController::restartsKeepOneRegistration_data()
{
    QTest::addColumn<int>("restarts");
    QTest::newRow("first start only") << 0;
    QTest::newRow("four restarts") << 4;
}

// Each restart gives the capture a new id, and the room has to swap the old entry for it. An entry
// left over from a restart would make the room still report the device after closeModal, which the
// last check would catch.
void TestDeviceStreamModalController::restartsKeepOneRegistration()
{
    QFETCH(int, restarts);
    JoinedLiveRoom fixture;
    QVERIFY(fixture.Join("dev-hash"));
    // The dialog as its document makes it: the preview is its child of that name.
    auto dialog = std::make_unique<DeviceStreamModalController>();
    // The dialog owns the preview as its child. The object name is set before Bind and
    // componentComplete, as it is by this name that the dialog knows its preview.
    auto *preview = new SourcePreview(dialog.get());
    preview->setObjectName(QStringLiteral("sourcePreview"));
    // The room answers for a previewed device; a device preview names none, so the test gives it one.
    constexpr int device = 42;
    preview->SetDeviceId(device);
    dialog->Bind(EngineContext(), fixture.room, DeviceStreamModalController::Generic);
    dialog->componentComplete();
    // A capture id shows that the dialog found the preview and started it.
    QVERIFY(!preview->GetCaptureId().empty());
    for (int restart = 0; restart < restarts; ++restart) {
        const std::string before = preview->GetCaptureId();
        // The rates run 24, 25, 26, 27 in the row with four restarts. Each differs from the one
        // before, since setting an equal rate would change nothing and so restart nothing.
        dialog->SetFrameRateSelected(24 + restart);
        QVERIFY(preview->GetCaptureId() != before);
    }
    QVERIFY(fixture.room->GetPreviews().IsPreviewingDevice(device));
    // The dialog object is still alive here, so the entry has to go through closing and not
    // through the destructor.
    dialog->closeModal();
    QVERIFY(!fixture.room->GetPreviews().IsPreviewingDevice(device));
}

void TestDeviceStreamModalController::startPublishesTheChosenSettings()
{
    JoinedLiveRoom fixture;
    QVERIFY(fixture.Join("dev-hash"));
    // Removes events of earlier runs and tests, so that the count below is that of this start
    // alone.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));

    // Atomic, because the frame observer need not run on the test's thread.
    std::atomic<int> width = 0;
    std::atomic<int> height = 0;
    const int observer = Corvanta::Testing::AddPublishedFrameObserver(
        [&](const std::string &id, const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            // The participant's own camera publishes beside it, at its own size.
            if (id.rfind("5:me:", 0) != 0)
                return;
            // The width is stored before the height, so once the test sees the expected height the
            // width of that frame is there as well.
            width = frame->GetWidth();
            height = frame->GetHeight();
        });

    const auto dialog = MakeDialog(DeviceStreamModalController::Generic, fixture.room);
    dialog->SetVideoSourceSelected(OptionItemValue(dialog->GetVideoSources(), "Integrated Webcam"));
    dialog->SetAudioSourceSelected(OptionItemValue(dialog->GetAudioSources(), "Desk Microphone"));
    dialog->SetResolutionSelected(480);
    dialog->SetFrameRateSelected(24);
    dialog->SetBitRate(4500);
    dialog->execute();

    // Read without waiting: the event is in the file when execute returns. Its stream id is the
    // link to the stream that the room and the observer see.
    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    const QJsonObject event = events.first();
    const std::string published = event["stream_id"].toString().toStdString();
    QVERIFY(published.rfind("5:me:", 0) == 0);
    // The room shows the new stream, and its camera's pictures reach the others at the chosen size.
    QTRY_VERIFY(fixture.room->GetStream(published));
    // The first pictures may have another size, so the height is awaited. 480 lines at 16:9 come
    // to 853.3 columns; the width expected is the next even number, 854.
    QTRY_COMPARE_WITH_TIMEOUT(height.load(), 480, 20000);
    QCOMPARE(width.load(), 854);
    // The observer refers to the local variables above and must not outlive them.
    Corvanta::Testing::RemovePublishedFrameObserver(observer);

    QCOMPARE(event["room_id"].toString(), QString("room-dev"));
    QCOMPARE(event["stream_type"].toString(), QString("Device"));
    // The dialog counts in thousands of bits and the event in bits: 4500 becomes 4500000, and the
    // floor of 1000 becomes 1000000.
    QCOMPARE(event["min_bitrate"].toInt(), 1000000);
    QCOMPARE(event["max_bitrate"].toInt(), 4500000);
    QCOMPARE(event["resolution"].toString(), QString("480p"));
    QCOMPARE(event["frame_rate"].toDouble(), 24.0);
    QCOMPARE(event["video_source_name"].toString(), QString("Integrated Webcam"));
    QCOMPARE(event["audio_source_name"].toString(), QString("Desk Microphone"));
    // The colour and channel choices were not touched, so these are the names of their defaults, 1
    // and 2.
    QCOMPARE(event["color_space_primaries"].toString(), QString("BT.709"));
    QCOMPARE(event["audio_ch_layout"].toString(), QString("Stereo"));

    // The next opening starts from what was started.
    const auto next = MakeDialog(DeviceStreamModalController::Generic, fixture.room);
    QCOMPARE(next->GetResolutionSelected(), 480);
    QCOMPARE(next->GetBitRate(), 4500);
}

void TestDeviceStreamModalController::failedStartKeepsTheSettings_data()
{
    QTest::addColumn<bool>("withEngine");
    QTest::newRow("the engine refuses the stream") << true;
    // The dialog publishes through its window's engine only, never the process's.
    QTest::newRow("the window has no engine") << false;
}

void TestDeviceStreamModalController::failedStartKeepsTheSettings()
{
    QFETCH(bool, withEngine);
    JoinedLiveRoom fixture;
    QVERIFY(fixture.Join("dev-hash"));
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));

    const auto window = withEngine ? EngineContext() : std::make_shared<ToastRecordingContext>();
    // The engine's context can be shared with other tests, so toasts from before are cleared for
    // the count to hold.
    window->toasts.clear();
    const auto dialog = MakeDialog(DeviceStreamModalController::Generic, fixture.room, window);
    dialog->SetVideoSourceSelected(OptionItemValue(dialog->GetVideoSources(), "Game Capture HD60 S+"));
    dialog->SetResolutionSelected(1080);
    dialog->SetBitRate(20000);
    // Armed only when an engine will make the call. Without one it would not be used up here and
    // could strike a later start.
    if (withEngine)
        Corvanta::Testing::FailNextCall("VideoRoom.StartOutgoingStream", "no capture", "500");
    LogCapture log;
    dialog->execute();
    QVERIFY(log.Contains(1, "The device stream could not be started"));
    QCOMPARE(window->toasts.size(), size_t(1));
    QCOMPARE(window->toasts.front().type, Toast::Type::Error);

    // A refused start is tracked as well, with an empty stream id as the sign that nothing was
    // published.
    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first()["stream_id"].toString(), QString());

    // The choices were saved although the start failed, so the user can try again without setting
    // them anew.
    const auto next = MakeDialog(DeviceStreamModalController::Generic, fixture.room);
    QCOMPARE(next->GetVideoSourceSelected(), OptionItemValue(next->GetVideoSources(), "Game Capture HD60 S+"));
    QCOMPARE(next->GetResolutionSelected(), 1080);
    QCOMPARE(next->GetBitRate(), 20000);
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestDeviceStreamModalController)
#include "tst_devicestreammodalcontroller.moc"
