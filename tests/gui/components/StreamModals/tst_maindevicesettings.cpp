/*
 * Tests MainDeviceSettingsController against cameras, microphones and speakers described in JSON,
 * from building the lists to saving and applying the choices. Before each test, and before each
 * data row, init() resets the configuration and loads a standard set of devices, which some tests
 * then replace. A test usually builds a RoomFixture, takes a controller from it, changes something
 * and compares the getters, the configuration or the recorded stream calls. Ids from 0 up are
 * positions in the device list, while -1 is None, -2 Default and -3 Communication. Configuration,
 * demo devices and the VideoRoom instance are shared by the whole process, so saved values must be
 * set before the controller that reads them is built.
 */
#include "TelemetryEvents.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "room/LiveRoom.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QAudioDevice>
#include <QCameraDevice>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

namespace Settings = Corvanta::Settings;
using Corvanta::Configuration::GetPropertyInt;
using Corvanta::Configuration::GetPropertyString;
using Corvanta::Configuration::SetPropertyInt;
using Corvanta::Configuration::SetPropertyString;

namespace {

// The demo service's devices by name; a speaker named with a trailing "*" is the communication output.
std::string DeviceData(const QStringList &cameras, const QStringList &mics, const QStringList &speakers)
{
    QJsonArray cameraList;
    for (const QString &name : cameras)
        cameraList.append(QJsonObject{{"name", name},
                                      {"pattern", QJsonObject{{"width", 64}, {"height", 48}, {"frameRate", 5}}}});
    QJsonArray micList;
    for (const QString &name : mics)
        micList.append(QJsonObject{{"name", name}});
    QJsonArray speakerList;
    // The name is taken by value because it is edited: "Headset*" first sets the communication
    // flag, then loses its star and is stored as "Headset". The flag has to be read before the
    // star is removed.
    for (QString name : speakers) {
        const bool communication = name.endsWith('*');
        name.remove('*');
        speakerList.append(QJsonObject{{"name", name}, {"communication", communication}});
    }
    const QJsonObject data{{"latencyMs", 0},   {"accounts", QJsonArray()}, {"rooms", QJsonArray()},
                           {"cameras", cameraList}, {"microphones", micList}, {"speakers", speakerList}};
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

// Keeps the order of the entries, so comparing the result also checks that the special entries
// stand ahead of the devices.
QStringList Names(const QList<DeviceInfo *> &entries)
{
    QStringList names;
    for (const DeviceInfo *entry : entries)
        names << entry->GetName();
    return names;
}

// Returns the id of the first entry with exactly this name. A missing name gives -100, because -1,
// -2 and -3 are real choices and could be mistaken for a match.
int IdOf(const QList<DeviceInfo *> &entries, const QString &name)
{
    for (const DeviceInfo *entry : entries)
        if (entry->GetName() == name)
            return entry->GetId();
    return -100;
}

// The room the settings act on: a live room of "me" without a window.
struct RoomFixture {
    // Both members are initialised before this body runs, so the host is already installed when
    // Init() is called.
    RoomFixture()
    {
        room->GetDetails().SetUserId("me");
        room->Init();
    }
    // Runs before the members are destroyed, so the incoming streams are shut down while the
    // fixture still holds its room.
    ~RoomFixture() { Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown(); }

    // Each call builds a new controller on the same room. A second call therefore shows what an
    // earlier controller left in the configuration, as savedNames() uses it. No playback settings
    // are passed, so the speaker comes from the saved name.
    std::shared_ptr<MainDeviceSettingsController> Settings(bool modal) const
    {
        auto settings = MainDeviceSettingsController::Create(room, modal, std::nullopt);
        settings->SetVideoRoom(Corvanta::VideoRoom::Instance());
        return settings;
    }

    // Must stay declared above host: members are initialised in order of declaration, and the
    // initialiser of host dereferences this pointer.
    std::shared_ptr<LiveRoom> room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    MainWindowRoomHost &host = MainWindowRoomHost::Install({}, *room);
};

} // namespace

// Qt Test runs the private slots as tests in the order of declaration. A slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class tst_MainDeviceSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void lists_data();
    void lists();
    void savedNames_data();
    void savedNames();
    void devicesComeAndGo_data();
    void devicesComeAndGo();
    void noiseSuppression();
    void confirmationInTheRoom();
    void withoutRoom();
    void keyNamesAndTestSound();
};

void tst_MainDeviceSettings::initTestCase()
{
    // The lists below are the demo service's; a machine with devices of its own shifts every index.
    if (!QMediaDevices::videoInputs().isEmpty() || !QMediaDevices::audioInputs().isEmpty()
        || !QMediaDevices::audioOutputs().isEmpty())
        QSKIP("This machine has media devices of its own");
    // Events left in the file by an earlier run are deleted once here, before the first test.
    // init() does not repeat this, so tests look at the last matching event rather than count
    // them.
    Corvanta::TelemetryService::Instance()->Init();
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
}

// Without the reset, a device name saved by one row would decide the selection in the next. Cam A
// and Cam B get the ids 0 and 1, on which the expected ids in savedNames_data() rely.
void tst_MainDeviceSettings::init()
{
    Corvanta::Configuration::ResetForTesting();
    Corvanta::Testing::LoadDemoDataJson(
        DeviceData({"Cam A", "Cam B"}, {"Mic A", "Mic B"}, {"Speakers", "Headset*"}));
}

// The expected lists follow one pattern: None, then Default with the name of the first device,
// then Communication if an output is flagged as such, then the devices themselves.
void tst_MainDeviceSettings::lists_data()
{
    QTest::addColumn<QStringList>("speakers");
    QTest::addColumn<QStringList>("cameraList");
    QTest::addColumn<QStringList>("speakerList");
    QTest::newRow("communication output")
        << QStringList{"Speakers", "Headset*"} << QStringList{"None", "Default: Cam A", "Cam A", "Cam B"}
        << QStringList{"None", "Default: Speakers", "Communication: Headset", "Speakers", "Headset"};
    QTest::newRow("no communication output") << QStringList{"Speakers"}
                                             << QStringList{"None", "Default: Cam A", "Cam A", "Cam B"}
                                             << QStringList{"None", "Default: Speakers", "Speakers"};
    // With no device behind it there is no Default entry either, so None stands alone.
    QTest::newRow("no outputs") << QStringList{} << QStringList{"None", "Default: Cam A", "Cam A", "Cam B"}
                                << QStringList{"None"};
}

void tst_MainDeviceSettings::lists()
{
    QFETCH(QStringList, speakers);
    QFETCH(QStringList, cameraList);
    QFETCH(QStringList, speakerList);
    // Replaces the devices loaded by init(). This comes before the controller is built, so its
    // first lists already show the row's speakers.
    Corvanta::Testing::LoadDemoDataJson(DeviceData({"Cam A", "Cam B"}, {"Mic A"}, speakers));
    RoomFixture fixture;
    const auto settings = fixture.Settings(false);
    QCOMPARE(Names(settings->GetCameras()), cameraList);
    QCOMPARE(Names(settings->GetMics()), (QStringList{"None", "Default: Mic A", "Mic A"}));
    QCOMPARE(Names(settings->GetSpeakers()), speakerList);
    // Nothing saved: Default everywhere, switches on, the middle quality.
    QCOMPARE(settings->GetSelectedCameraId(), -2);
    QCOMPARE(settings->GetSelectedMicId(), -2);
    // Holds in the "no outputs" row too: the selection stays at Default (-2) although the list
    // offers no such entry.
    QCOMPARE(settings->GetSelectedSpeakerId(), -2);
    QVERIFY(settings->IsCameraEnabled());
    QCOMPARE(settings->GetCameraQuality(), 720);
}

// Each row gives the saved text, the id it must select and the text written back on confirmation.
// Special words are recognised in any case, and Default and Communication also by their beginning.
void tst_MainDeviceSettings::savedNames_data()
{
    QTest::addColumn<QString>("savedCamera");
    QTest::addColumn<QString>("savedSpeaker");
    QTest::addColumn<int>("cameraId");
    QTest::addColumn<int>("speakerId");
    QTest::addColumn<QString>("cameraSavedBack");
    QTest::addColumn<QString>("speakerSavedBack");
    QTest::newRow("nothing saved") << "" << "" << -2 << -2 << "default" << "default";
    QTest::newRow("none in any case") << "nOnE" << "NONE" << -1 << -1 << "None" << "None";
    QTest::newRow("default prefix") << "Default Cam" << "DEFAULT: x" << -2 << -2 << "default" << "default";
    // Cam B is the second camera, so its id is 1. "communication: old" is matched by its first
    // word, gives -3 whatever device name follows, and is saved back without that name.
    QTest::newRow("communication") << "Cam B" << "communication: old" << 1 << -3 << "Cam B" << "communication";
    // A name that matches no device selects None, and confirming then overwrites the old name.
    // Plugging the device in again later does not bring the choice back.
    QTest::newRow("unplugged") << "Gone Cam" << "Gone Speakers" << -1 << -1 << "None" << "None";
}

void tst_MainDeviceSettings::savedNames()
{
    QFETCH(QString, savedCamera);
    QFETCH(QString, savedSpeaker);
    QFETCH(int, cameraId);
    QFETCH(int, speakerId);
    QFETCH(QString, cameraSavedBack);
    QFETCH(QString, speakerSavedBack);
    // The names are written before the controller exists, since it takes its first selection from
    // them.
    SetPropertyString(Settings::DeviceCameraName, savedCamera.toStdString());
    SetPropertyString(Settings::DeviceSpeakerName, savedSpeaker.toStdString());
    RoomFixture fixture;
    const auto settings = fixture.Settings(false);
    QCOMPARE(settings->GetSelectedCameraId(), cameraId);
    QCOMPARE(settings->GetSelectedSpeakerId(), speakerId);
    // Confirming without a change still writes the names, now in their normal form: "nOnE" becomes
    // "None" and "DEFAULT: x" becomes "default".
    settings->activateSettingsAndTerminate();
    QCOMPARE(QString::fromStdString(GetPropertyString(Settings::DeviceCameraName, "?")), cameraSavedBack);
    QCOMPARE(QString::fromStdString(GetPropertyString(Settings::DeviceSpeakerName, "?")), speakerSavedBack);
    // What was saved comes back as the same choice.
    const auto again = fixture.Settings(false);
    QCOMPARE(again->GetSelectedCameraId(), cameraId);
    QCOMPARE(again->GetSelectedSpeakerId(), speakerId);
}

void tst_MainDeviceSettings::devicesComeAndGo_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("camerasAfter");
    QTest::addColumn<QString>("expected");
    // The choice is followed by its name: a device moves to its new index, or is gone (None).
    QTest::newRow("device moves") << "Cam B" << QStringList{"Cam B"} << "Cam B";
    // Cam C takes position 1, which Cam B held. Following the choice by index would silently
    // switch to another camera; following it by name gives None.
    QTest::newRow("device gone") << "Cam B" << QStringList{"Cam A", "Cam C"} << "None";
    // The id stays -2 while the text of the entry changes from "Default: Cam A" to "Default: Cam
    // C".
    QTest::newRow("default stays") << "Default: Cam A" << QStringList{"Cam C"} << "Default: Cam C";
    QTest::newRow("none stays") << "None" << QStringList{"Cam C", "Cam A"} << "None";
}

void tst_MainDeviceSettings::devicesComeAndGo()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, camerasAfter);
    QFETCH(QString, expected);
    RoomFixture fixture;
    const auto settings = fixture.Settings(false);
    // The choice is made before the spies are attached, so its own signal is not counted below.
    settings->SetSelectedCameraId(IdOf(settings->GetCameras(), chosen), false, true);
    QSignalSpy announced(settings.get(), &MainDeviceSettingsController::SelectedCameraIDChanged);
    QSignalSpy listed(settings.get(), &MainDeviceSettingsController::CamerasChanged);

    Corvanta::Testing::LoadDemoDataJson(DeviceData(camerasAfter, {"Mic A"}, {"Speakers"}));
    // Loading new JSON changes the data, and the signal that a system would send is emitted by
    // hand. It has to come from the QMediaDevices object that the controller owns as a child,
    // hence the search.
    auto *devices = settings->findChild<QMediaDevices *>();
    QVERIFY(devices);
    emit devices->videoInputsChanged();

    QCOMPARE(listed.count(), 1);
    // Re-announced even when the id stayed, so that the views look it up again in the new list.
    QCOMPARE(announced.count(), 1);
    // The expected id is looked up in the new list. For "device moves" Cam B went from 1 to 0, so
    // the selection must now be 0.
    QCOMPARE(settings->GetSelectedCameraId(), IdOf(settings->GetCameras(), expected));
}

// Two settings are involved. The last level used is stored as soon as it changes, while the level
// in force is written, and handed to the room, on confirmation.
void tst_MainDeviceSettings::noiseSuppression()
{
    SetPropertyInt(Settings::DeviceMicNoiseSuppression, 3);
    RoomFixture fixture;
    const auto settings = fixture.Settings(true);
    // A saved level other than the initial one is remembered at once.
    QCOMPARE(settings->GetNoiseSuppressionLevel(), 3);
    QCOMPARE(GetPropertyInt(Settings::MicLastNoiseSuppressionLevel, 99), 3);

    QSignalSpy changed(settings.get(), &MainDeviceSettingsController::NoiseSuppressionLevelChanged);
    // The second call repeats the value and must stay silent, so one signal is counted for the two
    // calls.
    settings->SetNoiseSuppressionLevel(2);
    settings->SetNoiseSuppressionLevel(2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(GetPropertyInt(Settings::MicLastNoiseSuppressionLevel, 99), 2);
    // Off is never the level to come back to, and reaches the settings only when confirmed.
    settings->SetNoiseSuppressionLevel(-1);
    // After -1 the remembered level is still 2 and the saved level still the 3 from the start. The
    // fallback of 99 is no level used here, so a missing value would fail the comparison.
    QCOMPARE(GetPropertyInt(Settings::MicLastNoiseSuppressionLevel, 99), 2);
    QCOMPARE(GetPropertyInt(Settings::DeviceMicNoiseSuppression, 99), 3);
    settings->activateSettingsAndTerminate();
    QCOMPARE(GetPropertyInt(Settings::DeviceMicNoiseSuppression, 99), -1);
    QCOMPARE(fixture.room->GetNoiseSuppressionLevel(), -1);
}

void tst_MainDeviceSettings::confirmationInTheRoom()
{
    RoomFixture fixture;
    const auto settings = fixture.Settings(true);
    // The dialog starts from the room's switches; a camera of None counts as on.
    settings->SetSelectedCameraId(-1, false, true);
    settings->SetIsCameraEnabled(true);
    settings->SetSelectedMicId(IdOf(settings->GetMics(), "Mic B"), false, true);
    settings->SetIsMicEnabled(true);
    settings->SetCameraQuality(1080, true);
    settings->SetIsBackgroundBlurEnabled(true, true);
    settings->SetNoiseSuppressionLevel(7);
    settings->SetPushToTalkKey(QString::number(Qt::Key_Space));
    // The preview still captures 720 lines although 1080 was chosen above.
    QCOMPARE(settings->GetPreviewCapture().GetSettings().GetParameters().height, 720);
    // The result is dropped on purpose: calls made while the dialog was being set up must not be
    // taken for those of the confirmation.
    Corvanta::Testing::TakeStreamManagerCalls();

    settings->activateSettingsAndTerminate();
    settings->terminate();

    // Camera None switches the room's camera off whatever the switch says.
    QVERIFY(!fixture.room->GetLocalMedia().IsVideoCaptureEnabled(false));
    QVERIFY(fixture.room->GetLocalMedia().IsAudioCaptureEnabled(false));
    // The quality reaches the published stream only now.
    const auto calls = Corvanta::Testing::TakeStreamManagerCalls();
    // Guards the next line, since back() on an empty container is undefined.
    QVERIFY(!calls.empty());
    QVERIFY2(QString::fromStdString(calls.back()).endsWith("1920x1080@30"), calls.back().c_str());
    // The quality is set as a height, 1080, but saved as a preset number, here 2. The fallback of
    // -5 would reveal a value that was not written.
    QCOMPARE(GetPropertyInt(Settings::DeviceCameraQualityPreset, -5), 2);
    QCOMPARE(QString::fromStdString(GetPropertyString(Settings::DevicePushToTalkKey, "?")),
             QString::number(Qt::Key_Space));

    const auto configured = TrackedEvents("participant_stream_configured");
    QVERIFY(!configured.isEmpty());
    QCOMPARE(configured.back()["video_input_name"].toString(), QString("None"));
    QCOMPARE(configured.back()["audio_input_name"].toString(), QString("Mic B"));
    // Level 7 is accepted by the setter but has no name for the event, which reports it as
    // "Unknown".
    QCOMPARE(configured.back()["noise_suppression_level"].toString(), QString("Unknown"));
    QCOMPARE(configured.back()["blur_background"].toBool(), true);
    const auto playback = TrackedEvents("audio_playback_configured");
    QVERIFY(!playback.isEmpty());
    // Default is named by the device behind it.
    QCOMPARE(playback.back()["audio_output_name"].toString(), QString("Speakers"));
}

// The weak pointer never had a room, so locking it gives null. The controller must still answer:
// no cameras, Conference mode, and a confirmation that leaves the configuration alone. The
// fallback "untouched" comes back because init() cleared the camera name and nothing wrote it
// since.
void tst_MainDeviceSettings::withoutRoom()
{
    std::weak_ptr<LiveRoom> gone;
    const auto settings = MainDeviceSettingsController::Create(gone, true, std::nullopt);
    QVERIFY(settings->GetCameras().isEmpty());
    QCOMPARE(settings->GetRoomMode(), int(RoomMode::Conference));
    settings->SetSelectedCameraId(-1, false, false);
    settings->activateSettingsAndTerminate();
    QVERIFY(GetPropertyString(Settings::DeviceCameraName, "untouched") == "untouched");
}

void tst_MainDeviceSettings::keyNamesAndTestSound()
{
    RoomFixture fixture;
    const auto settings = fixture.Settings(false);
    // Key code 0 stands for no key and has a name of its own.
    QCOMPARE(settings->getKeyName(0), QString("None"));
    QCOMPARE(settings->getKeyName(Qt::Key_Space), QString("Space"));
    // The test sound plays on the chosen output only.
    QVERIFY(settings->playAudioTest() >= 5000);
    // With None selected nothing is played, and the returned duration is 0.
    settings->SetSelectedSpeakerId(-1, false);
    QCOMPARE(settings->playAudioTest(), 0);
}

// Supplies main() with an application object. The moc include below it is needed because a class
// with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(tst_MainDeviceSettings)

#include "tst_maindevicesettings.moc"
