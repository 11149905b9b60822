// The participant's own sound, against a sound server of the test's own: the device check's
// microphone meter, the "Stream Device" dialog's level bar, the test sound on the chosen speaker, record mode's speaker, the notice of a
// speaker that vanished, and push-to-talk letting the microphone out only while its key is held.
#include "EngineContext.h"
#include "MeterReadings.h"
#include "SoundAnalysis.h"
#include "SoundServer.h"

#include "components/PushToTalkWarning/PushToTalkHandler.h"
#include "components/StreamModals/Device/DeviceStreamModalController.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "components/StreamModals/MainDeviceSettings/SpeakerLossNotice.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "utils/OptionItem.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include "Streams/AudioPlaybackMixer.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/Stream/MicrophonePreview.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <QKeyEvent>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;
using Corvanta::Stream::AudioPlaybackDeviceManager;

namespace {

// One output has two names: the application lists it under this one, while the sound server
// records from it by the sink name below.
constexpr const char *HeadsetName = "Corvanta-Test-Headset";
constexpr const char *HeadsetSink = "corvanta_headset";
// The server's sine source peaks at half of full scale.
constexpr double ToneDb = -6.02;
// The bottom of the meter's scale; a recording whose peak lies below it counts as silent.
constexpr double SilenceDb = -60.0;

// The id of the first entry with this name, or -100, which cannot be confused with the negative
// ids of None and Default.
int IdOf(const QList<DeviceInfo *> &entries, const QString &name)
{
    for (const DeviceInfo *entry : entries)
        if (entry->GetName() == name)
            return entry->GetId();
    return -100;
}

// The same lookup for the option lists of the stream dialog, which hold values instead of device
// ids.
int ValueOf(const QList<OptionItem *> &options, const QString &name)
{
    for (const OptionItem *option : options)
        if (option->GetName() == name)
            return option->GetValue();
    return -100;
}

// Gives the position at the time of the call, or -1 while the device is unknown. Tests poll it to
// wait for the headset to come or go, and ask again after a change because positions can shift.
int SpeakerIndex(const char *name)
{
    const auto device = AudioPlaybackDeviceManager::Instance()->GetDeviceWithName(name);
    return device ? device->index : -1;
}

// Only the first channel is measured.
double PeakDb(const std::vector<int16_t> &recorded)
{
    return SoundAnalysis::PeakDb(SoundAnalysis::Channel(recorded, SoundServer::Channels, 0));
}

// The room the settings act on: a live room of "me" without a window.
struct RoomFixture {
    RoomFixture()
    {
        room->GetDetails().SetUserId("me");
        room->Init();
    }
    // The body runs before the room is released, so the streams are shut down first.
    ~RoomFixture() { Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown(); }

    // Passing playback settings makes them decide the speaker in place of the saved name, as
    // recordModeSpeaker() checks.
    std::shared_ptr<MainDeviceSettingsController>
    Settings(std::optional<Corvanta::AudioPlaybackSettings> playback = std::nullopt) const
    {
        auto settings = MainDeviceSettingsController::Create(room, false, playback);
        settings->SetVideoRoom(Corvanta::VideoRoom::Instance());
        return settings;
    }

    // Has to be initialised before host, which is installed with a reference to this room.
    std::shared_ptr<LiveRoom> room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    MainWindowRoomHost &host = MainWindowRoomHost::Install({}, *room);
};

// The receiver is a throwaway object unknown to PushToTalkHandler, so the handler has to notice
// keys whatever object they are sent to. sendEvent() delivers before it returns and does not take
// ownership, which is why both objects can live on the stack.
void SendKey(QEvent::Type type, int key)
{
    QObject receiver;
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &event);
}

} // namespace

// The sound server lives as long as the test object and is shared by all tests. A headset is
// loaded only by the tests that need it and is taken away in cleanup().
class tst_MainDeviceSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void microphoneMeterFalls_data();
    void microphoneMeterFalls();
    void deviceStreamMeterShowsTheMicrophone();
    void testSoundOnTheChosenSpeaker();
    void recordModeSpeaker_data();
    void recordModeSpeaker();
    void vanishedSpeakerGivesOneToast();
    void pushToTalkLetsTheMicrophoneOut();

private:
    // The sine microphone chosen, switched on and its preview started: the meter moves.
    void StartMovingMeter(MainDeviceSettingsController &settings);
    int LoadHeadset();

    SoundServer server;
    int headsetModule = -1;
};

// A failure here stops the run: Qt Test executes no test function after a failed initTestCase().
void tst_MainDeviceSound::initTestCase()
{
    QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
}

void tst_MainDeviceSound::init()
{
    Corvanta::Configuration::ResetForTesting();
}

// Runs after every row, also a failed one. The module number is reset so that the next cleanup
// does not unload it again.
void tst_MainDeviceSound::cleanup()
{
    if (headsetModule >= 0)
        server.UnloadModule(headsetModule);
    headsetModule = -1;
    // Unloading is noticed by the application with a delay. Without this wait the next test could
    // find the old headset and take it for the one it has just loaded.
    QTRY_VERIFY(SpeakerIndex(HeadsetName) < 0);
}

// The number is kept in the member before the caller checks it, so cleanup() can unload the sink
// even if the test fails early. The application learns of the sink later; callers wait until
// SpeakerIndex() finds it.
int tst_MainDeviceSound::LoadHeadset()
{
    headsetModule = server.LoadSink(HeadsetSink, HeadsetName);
    return headsetModule;
}

// The expected level follows from the tone: (-6 + 60) / 60 = 0.9. The tolerance of 0.03 is 1.8 dB
// on that scale. Reaching this level first matters, since a meter that never moved would pass the
// later check for 0.
void tst_MainDeviceSound::StartMovingMeter(MainDeviceSettingsController &settings)
{
    const int microphone = IdOf(settings.GetMics(), SoundServer::MicrophoneName);
    QVERIFY(microphone >= 0);
    settings.SetSelectedMicId(microphone, false, false);
    settings.SetIsMicEnabled(true);
    settings.RefreshCameraPreview(RoomMode::Conference);
    QVERIFY(settings.GetPreviewCapture().IsMicrophoneRunning());
    // -6 dBFS on the meter's -60..0 scale.
    QTRY_VERIFY2(std::abs(settings.GetMicVolume() - 0.9f) < 0.03f, qPrintable(QString::number(settings.GetMicVolume())));
}

void tst_MainDeviceSound::microphoneMeterFalls_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("microphoneRuns");
    QTest::newRow("Audio source None") << "none" << false;
    // The switch silences the meter but leaves the microphone running, unlike the other two rows,
    // where it stops.
    QTest::newRow("microphone switched off") << "off" << true;
    QTest::newRow("dialog closed") << "close" << false;
}

void tst_MainDeviceSound::microphoneMeterFalls()
{
    QFETCH(QString, change);
    QFETCH(bool, microphoneRuns);
    RoomFixture fixture;
    const auto settings = fixture.Settings();
    StartMovingMeter(*settings);
    if (change == "none")
        settings->SetSelectedMicId(-1, false, true);
    else if (change == "off")
        settings->SetIsMicEnabled(false);
    else
        settings->terminate();
    // The running state must be right at once, whereas the meter is given time to fall. It must
    // reach exactly 0 and not stay at its last reading.
    QCOMPARE(settings->GetPreviewCapture().IsMicrophoneRunning(), microphoneRuns);
    QTRY_COMPARE(settings->GetMicVolume(), 0.0f);
}

void tst_MainDeviceSound::deviceStreamMeterShowsTheMicrophone()
{
    RoomFixture fixture;
    // The dialog as its document makes it: the preview is its child of that name.
    DeviceStreamModalController dialog;
    // Owned by the dialog as its parent, so it is not deleted here. The object name is set before
    // componentComplete() because the dialog knows its preview by that name.
    auto *preview = new SourcePreview(&dialog);
    preview->setObjectName(QStringLiteral("sourcePreview"));
    dialog.Bind(EngineContext(), fixture.room, DeviceStreamModalController::Generic);
    dialog.componentComplete();
    const int microphone = ValueOf(dialog.GetAudioSources(), SoundServer::MicrophoneName);
    QVERIFY(microphone >= 0);
    dialog.SetAudioSourceSelected(microphone);
    // -6 dBFS on the meter's -60..0 scale, as the device check shows it.
    QTRY_VERIFY2(std::abs(preview->GetAudioLevel() - 0.9f) < 0.03f, qPrintable(QString::number(preview->GetAudioLevel())));
    dialog.closeModal();
}

void tst_MainDeviceSound::testSoundOnTheChosenSpeaker()
{
    QVERIFY(LoadHeadset() >= 0);
    QTRY_VERIFY(SpeakerIndex(HeadsetName) >= 0);
    RoomFixture fixture;
    const auto settings = fixture.Settings();
    QVERIFY(IdOf(settings->GetSpeakers(), HeadsetName) >= 0);
    settings->SetSelectedSpeakerId(IdOf(settings->GetSpeakers(), HeadsetName), false);

    int duration = 0;
    // The sound is started from within the recording, so its beginning is not missed.
    const auto onHeadset = server.Record(1000ms, HeadsetSink, [&] { duration = settings->playAudioTest(); });
    // The sound's own length, which the button waits out before it can be pressed again.
    QCOMPARE(duration, 5000);
    QVERIFY2(PeakDb(onHeadset) > -20.0, qPrintable(QString::number(PeakDb(onHeadset))));
    // This recording does not name the headset's sink and must be silent: the sound goes to the
    // chosen speaker and not to another one as well.
    QVERIFY(PeakDb(server.Record(300ms)) < SilenceDb);
}

void tst_MainDeviceSound::recordModeSpeaker_data()
{
    QTest::addColumn<bool>("headset");
    QTest::newRow("an output by its number") << true;
    QTest::newRow("the default output") << false;
}

void tst_MainDeviceSound::recordModeSpeaker()
{
    QFETCH(bool, headset);
    QVERIFY(LoadHeadset() >= 0);
    QTRY_VERIFY(SpeakerIndex(HeadsetName) >= 0);
    // `record --audio-output N` enters the room with these playback settings.
    const int number = headset ? SpeakerIndex(HeadsetName) : -2;
    RoomFixture fixture;
    const auto settings = fixture.Settings(Corvanta::AudioPlaybackSettings{number, true});
    QCOMPARE(settings->GetSelectedSpeakerId(), number);
    const auto manager = AudioPlaybackDeviceManager::Instance();
    QCOMPARE(manager->GetSelectedSettings().speakerId, number);
    // The mixer is compared by device id, not by number. -2 is not a position in the list, so the
    // manager is asked which device is the default now.
    const auto expected = headset ? manager->GetDeviceWithName(HeadsetName)->id : manager->GetDefaultDevice()->id;
    // The controller and the manager hold the number at once; the mixer may switch a little later,
    // so this comparison is repeated until it holds.
    QTRY_COMPARE(Corvanta::AudioPlaybackMixer::Instance().GetOutputDevice(), expected);
}

void tst_MainDeviceSound::vanishedSpeakerGivesOneToast()
{
    QVERIFY(LoadHeadset() >= 0);
    QTRY_VERIFY(SpeakerIndex(HeadsetName) >= 0);
    const auto manager = AudioPlaybackDeviceManager::Instance();
    QVERIFY(manager->SelectDevice({SpeakerIndex(HeadsetName), false}, false));
    std::vector<ToastRequest> shown;
    // The callback keeps a reference to shown, which is declared first and so outlives the notice.
    SpeakerLossNotice notice(*manager, [&shown](const ToastRequest &request) { shown.push_back(request); });

    QVERIFY(server.UnloadModule(headsetModule));
    // The module is already gone; without this, cleanup() would unload the same number a second
    // time.
    headsetModule = -1;
    QTRY_COMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].type, Toast::Type::Warning);
    QVERIFY2(QString::fromStdString(shown[0].message).contains(HeadsetName), shown[0].message.c_str());
    QVERIFY(!shown[0].persistent);
    // Losing the chosen speaker moves the selection to the default output.
    QCOMPARE(manager->GetSelectedSettings().speakerId, -2);
    // The system's later notices of the changed list add no second toast.
    QTRY_VERIFY(SpeakerIndex(HeadsetName) < 0);
    // Delivers notices still waiting in the queue, so that a second toast would be there to be
    // counted.
    QCoreApplication::processEvents();
    QCOMPARE(shown.size(), size_t(1));
}

// The stream, the microphone and the meter share one id, so the meter reads what this microphone
// lets out. Audio capture is switched off at first, and only the key turns it on.
void tst_MainDeviceSound::pushToTalkLetsTheMicrophoneOut()
{
    RoomFixture fixture;
    const std::string id = Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "me", "camera").ToString(true);
    const auto capture = std::make_shared<Corvanta::StreamCapture>(0, true, true);
    const auto stream = std::make_shared<StreamItem>(fixture.room, id, Corvanta::StreamType::Participant,
                                                     Corvanta::StreamDirection::Outgoing, "camera", true, capture);
    stream->SetAudioCaptureEnabled(false);
    MeterReadings meter(id);
    Corvanta::Stream::MicrophonePreview microphone(id);
    QVERIFY(microphone.Start(SoundServer::MicrophoneName, capture));
    PushToTalkHandler handler({});
    // The key is handed over as the decimal text of its Qt code.
    handler.SetPushToTalkKey(std::to_string(Qt::Key_Space));
    handler.SetMainDeviceStream(stream);

    // The second round shows that a release leaves the handler ready for another press.
    for (int round = 0; round < 2; ++round) {
        QTRY_VERIFY(meter.Latest().empty());
        SendKey(QEvent::KeyPress, Qt::Key_Space);
        // While the key is held, the readings must lie between -7.52 and -4.52 dB. A closed
        // microphone shows as no readings at all, not as low ones, hence the checks for empty.
        QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.5), Describe(meter.Latest()));
        SendKey(QEvent::KeyRelease, Qt::Key_Space);
        QTRY_VERIFY(meter.Latest().empty());
    }
}

QTEST_MAIN(tst_MainDeviceSound)

#include "tst_maindevicesound.moc"
