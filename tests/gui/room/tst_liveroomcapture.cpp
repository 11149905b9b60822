/*
 * Exercises LiveRoom without a window: the local camera, microphone and speaker switches,
 * recording requests, stream-dialog telemetry, and the notices for mouse-over and stopping
 * streams. Tests that need a stream put a StreamItem into the room, wait until the room reports
 * it, and then switch either the item or the room's local media and read the other side. Telemetry
 * is checked through the events file on disk, which the tests share and which is removed before
 * each run of a test. The rooms are built around the one VideoRoom instance, so a test makes its
 * own LiveRoom but not its own core.
 */
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"

#include "LogCapture.h"

#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/Mixpanel/StreamDialogOpenedEvent.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/RecordingSettingsEntity.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamTypeText.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

using Corvanta::StreamType;

// The values pass through the test table as int and are cast back in the test, so the enum needs
// no metatype of its own.
enum class Switch { Camera, Microphone, Speaker };

// The owner "me" has to equal the user ID the tests give to SetUserId(), because they expect the
// room to treat the stream with this identifier as its local one.
std::string LocalId()
{
    return Corvanta::StreamIdentifier(StreamType::Participant, "me", "camera").ToString(true);
}

// Returns the item made here, so a test can flip its switches directly and then see what the room
// makes of it. The caller keeps the capture in a variable for the rest of the test.
std::shared_ptr<StreamItem> AddLocalStream(const std::shared_ptr<LiveRoom> &room,
                                           const std::shared_ptr<Corvanta::StreamCapture> &capture)
{
    auto stream = std::make_shared<StreamItem>(room, LocalId(), StreamType::Participant,
                                               Corvanta::StreamDirection::Outgoing, "Me", true, capture);
    room->AddStream(stream);
    return stream;
}

// A room whose access gives it the current recorder, with or without the local user's right to record.
std::shared_ptr<LiveRoom> MakeRecordingRoom(bool canRecord)
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetRoomInformation("room-1", "hash-1");
    Corvanta::Backend::RoomEntity record;
    // The room offers recording in both variants and only the user's permission differs, so a
    // refused request can be put down to the missing permission alone.
    record.features = {RoomAccess::Recording};
    Corvanta::Backend::UserAccessEntity user;
    if (canRecord)
        user.permissions = {RoomAccess::Record};
    // Access is set before Init() and CompleteInit(), so both already run with the feature and the
    // permission in place.
    room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(record, user));
    room->Init();
    room->CompleteInit();
    return room;
}

// The telemetry lines written since the file was last removed, oldest first.
QList<QJsonObject> TelemetryEvents(const QString &name)
{
    QFile file(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    QList<QJsonObject> events;
    // After init() has removed the file it may not exist until something is tracked, so failing to
    // open it counts as no events rather than as an error.
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // A line that is no JSON object, such as the empty piece after the last newline, parses to
        // an empty object whose event name matches nothing, so it drops out here.
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value("event").toString() == name)
            events << event;
    }
    return events;
}

} // namespace

// Qt Test finds the private slots by name: initTestCase() runs once, init() before each test and
// again before each data row, and a slot ending in _data fills the table of the test it is named
// after.
class TestLiveRoomCapture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void streamTypeTexts_data();
    void streamTypeTexts();
    void localSwitchesAreStoredUntilTheLocalStreamExists();
    void switchOfTheLocalStreamBecomesTheDefault_data();
    void switchOfTheLocalStreamBecomesTheDefault();
    void captureChangeOfAnotherStreamLeavesTheDefaults();
    void recordingRequestsReachTheRecorder_data();
    void recordingRequestsReachTheRecorder();
    void recordingWithoutRecorderIsDropped();
    void streamDialogOpenedEvent();
    void streamDialogOpenedNeedsARoomId();
    void mouseOverStreamsAnnouncesOnlyChanges();
    void stopAllStreamsOfTypeGoesToTheCore();
};

void TestLiveRoomCapture::initTestCase()
{
    // Runs ahead of the first init(), so the service is initialised before anything asks it for
    // the file path.
    Corvanta::TelemetryService::Instance()->Init();
}

void TestLiveRoomCapture::init()
{
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
}

void TestLiveRoomCapture::streamTypeTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The position in this array is the numeric value of the stream type, so the order must follow
    // the enum: value 11 expects "NDI" and value 16 expects "WHIP".
    const char *texts[] = {"Participant",     "Content",    "Apple TV", "DAM",    "DeckLink", "Device",
                           "Dummy",           "Tideline",   "Lodestar", "Elgato", "File",     "NDI",
                           "Recording Agent", "Remote App", "Screen",   "URL",    "WHIP"};
    // The bound is the length of the array above. Both have to grow together, and the "first
    // unknown" row below moves up with them.
    for (int value = 0; value < 17; ++value)
        QTest::addRow("%d", value) << value << QString::fromLatin1(texts[value]);
    QTest::newRow("first unknown") << 17 << "Other";
    QTest::newRow("far beyond") << 1000 << "Other";
    QTest::newRow("negative") << -1 << "Other";
}

void TestLiveRoomCapture::streamTypeTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // The cast also carries numbers outside the table, such as 17 or -1, which is how the fallback
    // text "Other" is reached at both ends of the range.
    QCOMPARE(QString::fromStdString(Corvanta::StreamTypeToString(static_cast<StreamType>(value))), text);
}

void TestLiveRoomCapture::localSwitchesAreStoredUntilTheLocalStreamExists()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    // The three switches start on, even though false is passed as the argument.
    QVERIFY(room->GetLocalMedia().IsVideoCaptureEnabled(false));
    QVERIFY(room->GetLocalMedia().IsAudioCaptureEnabled(false));
    QVERIFY(room->GetLocalMedia().IsAudioPlaybackEnabled(false));

    // Only camera and speaker are turned off. The microphone stays on, so a mix-up between the
    // stored values would fail one of the checks that follow.
    room->GetLocalMedia().SetVideoCaptureEnabled(false);
    room->GetLocalMedia().SetAudioPlaybackEnabled(false);
    QVERIFY(!room->GetLocalMedia().IsVideoCaptureEnabled(false));
    QVERIFY(room->GetLocalMedia().IsAudioCaptureEnabled(false));
    QVERIFY(!room->GetLocalMedia().IsAudioPlaybackEnabled(false));

    // The conference room's local stream starts with the stored choices.
    const auto capture = std::make_shared<Corvanta::StreamCapture>(0);
    const auto local = AddLocalStream(room, capture);
    // QTRY_VERIFY keeps processing events until the room reports its local stream. The checks
    // after it make sense only once that has happened.
    QTRY_VERIFY(room->GetLocalStream());
    QVERIFY(!local->IsVideoCaptureEnabled(false));
    QVERIFY(local->IsAudioCaptureEnabled(false));
    QVERIFY(!local->IsAudioPlaybackEnabled(false));

    // Now the stream answers and takes the switches.
    room->GetLocalMedia().SetAudioCaptureEnabled(false);
    // A switch made through the room has to show on the item itself as well as when read back
    // through the room.
    QVERIFY(!local->IsAudioCaptureEnabled(false));
    QVERIFY(!room->GetLocalMedia().IsAudioCaptureEnabled(false));
}

void TestLiveRoomCapture::switchOfTheLocalStreamBecomesTheDefault_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("camera") << int(Switch::Camera);
    QTest::newRow("microphone") << int(Switch::Microphone);
    QTest::newRow("speaker") << int(Switch::Speaker);
}

void TestLiveRoomCapture::switchOfTheLocalStreamBecomesTheDefault()
{
    QFETCH(int, which);
    const auto isOn = [which](const StreamItem &stream) {
        switch (Switch(which)) {
        case Switch::Camera:
            return stream.IsVideoCaptureEnabled(false);
        case Switch::Microphone:
            return stream.IsAudioCaptureEnabled(false);
        case Switch::Speaker:
            return stream.IsAudioPlaybackEnabled(false);
        }
        // Reached only by a number that matches no case. The test asks for "off", so answering
        // true makes such a row fail instead of pass unnoticed.
        return true;
    };
    // Reads the Default getters because, with a local stream present, the others are answered by
    // that stream and would not show that the choice was stored.
    const auto storedIsOn = [which](LocalMediaSwitches &media) {
        switch (Switch(which)) {
        case Switch::Camera:
            return media.DefaultVideoCapture();
        case Switch::Microphone:
            return media.DefaultAudioCapture();
        case Switch::Speaker:
            return media.DefaultAudioPlayback();
        }
        return true;
    };
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    // The items hold their captures weakly, as the core owns them.
    const auto capture = std::make_shared<Corvanta::StreamCapture>(0);
    const auto local = AddLocalStream(room, capture);
    QTRY_VERIFY(room->GetLocalStream());

    // Switched on the stream item itself, as its tile does.
    switch (Switch(which)) {
    case Switch::Camera:
        local->SetVideoCaptureEnabled(false);
        break;
    case Switch::Microphone:
        local->SetAudioCaptureEnabled(false);
        break;
    case Switch::Speaker:
        local->SetAudioPlaybackEnabled(false);
        break;
    }
    QVERIFY(!isOn(*local));
    // The item changes at once, while the stored default is given time to follow through the event
    // loop.
    QTRY_VERIFY(!storedIsOn(room->GetLocalMedia()));

    // The live room keeps its own stream until it is left; the next admission starts with that choice.
    room->LeaveRoom();
    QVERIFY(!room->GetLocalStream());
    // The second item gets a capture of its own, so an "off" state cannot come from the first one.
    // In the camera row the path is: first item off, stored default off, next item starts off.
    const auto nextCapture = std::make_shared<Corvanta::StreamCapture>(0);
    const auto next = AddLocalStream(room, nextCapture);
    QTRY_VERIFY(room->GetLocalStream());
    QVERIFY(!isOn(*next));
}

void TestLiveRoomCapture::captureChangeOfAnotherStreamLeavesTheDefaults()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    const auto capture = std::make_shared<Corvanta::StreamCapture>(1);
    // Same owner and direction as the local stream, but another type and name. Belonging to the
    // user must not be enough to change the defaults.
    const std::string screenId = Corvanta::StreamIdentifier(StreamType::Screenshare, "me", "screen").ToString(true);
    const auto screen = std::make_shared<StreamItem>(room, screenId, StreamType::Screenshare,
                                                     Corvanta::StreamDirection::Outgoing, "Screen", true, capture);
    room->AddStream(screen);
    QTRY_VERIFY(room->GetStream(screenId));

    screen->SetVideoCaptureEnabled(false);
    screen->SetAudioCaptureEnabled(false);
    // Gives a queued change notice the chance to arrive. Without this turn the checks below could
    // pass merely because nothing had been delivered yet.
    QCoreApplication::processEvents();
    QVERIFY(room->GetLocalMedia().IsVideoCaptureEnabled(false));
    QVERIFY(room->GetLocalMedia().IsAudioCaptureEnabled(false));
}

void TestLiveRoomCapture::recordingRequestsReachTheRecorder_data()
{
    QTest::addColumn<bool>("canRecord");
    QTest::addColumn<int>("afterStart");
    QTest::addColumn<int>("afterStop");
    // With the permission the status moves to Starting and then to Stopping; without it both
    // requests leave it at Idle.
    QTest::newRow("with the right") << true << int(Corvanta::RecordingStatus::Starting)
                                    << int(Corvanta::RecordingStatus::Stopping);
    QTest::newRow("without the right") << false << int(Corvanta::RecordingStatus::Idle)
                                       << int(Corvanta::RecordingStatus::Idle);
}

void TestLiveRoomCapture::recordingRequestsReachTheRecorder()
{
    QFETCH(bool, canRecord);
    QFETCH(int, afterStart);
    QFETCH(int, afterStop);
    const auto room = MakeRecordingRoom(canRecord);
    QVERIFY(room->GetServices().GetRecordingManager());
    // The first row ends in Stopping, and the new room of the second row must still begin at 0.
    QCOMPARE(room->GetRecording().GetStatus(), 0);

    Corvanta::RecordingSettingsEntity settings;
    settings.name = "Review";
    room->GetRecording().Start(settings);
    // Compared without waiting, so the status has to change before Start() returns. The same holds
    // for Stop() below.
    QCOMPARE(room->GetRecording().GetStatus(), afterStart);
    room->GetRecording().Stop();
    QCOMPARE(room->GetRecording().GetStatus(), afterStop);
}

void TestLiveRoomCapture::recordingWithoutRecorderIsDropped()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // Confirms the precondition: a room that got neither access nor Init() has no recorder, so the
    // two requests below have nowhere to go and must leave the status at 0.
    QVERIFY(!room->GetServices().GetRecordingManager());
    room->GetRecording().Start({});
    room->GetRecording().Stop();
    QCOMPARE(room->GetRecording().GetStatus(), 0);
}

void TestLiveRoomCapture::streamDialogOpenedEvent()
{
    const Corvanta::Mixpanel::StreamDialogOpenedEvent beyond("room-9", static_cast<StreamType>(17));
    QCOMPARE(beyond.GetName(), std::string("stream_dialog_opened"));
    QCOMPARE(beyond.GetProperties().value("stream_type").toString(), QString("Other"));
    // Compares the whole key list, so an additional property would fail the test. The names are
    // expected in sorted order.
    QCOMPARE(beyond.GetProperties().keys(), QStringList({"room_id", "stream_type"}));

    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetRoomInformation("room-1", "hash-1");
    // The file is read straight after this call, so the event must already be written when it
    // returns.
    room->GetDialogs().TrackStreamDialogOpened(StreamType::WHIP);
    const auto events = TelemetryEvents("stream_dialog_opened");
    QCOMPARE(events.size(), 1);
    const QJsonObject properties = events.first().value("properties").toObject();
    QCOMPARE(properties.value("room_id").toString(), QString("room-1"));
    QCOMPARE(properties.value("stream_type").toString(), QString("WHIP"));
}

void TestLiveRoomCapture::streamDialogOpenedNeedsARoomId()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // No room information was set, so this call has a stream type but no room ID, and must write
    // nothing.
    room->GetDialogs().TrackStreamDialogOpened(StreamType::NDI);
    QVERIFY(TelemetryEvents("stream_dialog_opened").isEmpty());
}

void TestLiveRoomCapture::mouseOverStreamsAnnouncesOnlyChanges()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    QSignalSpy changes(room.get(), &LiveRoom::MouseOverStreamsChanged);
    // A new room already has the value false, so this is no change. Of the two calls with true
    // below, only the first is one, which gives a count of 1.
    room->SetMouseOverStreams(false);
    QCOMPARE(changes.count(), 0);
    room->SetMouseOverStreams(true);
    room->SetMouseOverStreams(true);
    QCOMPARE(changes.count(), 1);
    QVERIFY(room->IsMouseOverStreams());
}

void TestLiveRoomCapture::stopAllStreamsOfTypeGoesToTheCore()
{
    // Has to exist before the call under test to catch its log line. The room holds no streams, so
    // that line is the evidence that the request was passed on.
    LogCapture log;
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    room->StopAllStreamsOfType(StreamType::NDI);
    QVERIFY(log.Contains(4, "Stopping all outgoing streams of type NDI"));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestLiveRoomCapture)
#include "tst_liveroomcapture.moc"
