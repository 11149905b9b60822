/*
 * Drives a StreamRoom through its life: set-up, the different ways to start, connecting,
 * notifications from the engine, and leaving. Some tests use a JoinFixture and go through a real
 * start against the demo backend; others build a bare room and call its core delegate directly, in
 * the engine's place. What reached the engine is read back through Testing functions that empty
 * their record when read. Starts, engine hooks and message deliveries finish later, so results are
 * awaited with QTRY macros or wait functions. The video room, the backend service and the
 * configuration are shared by the process, so tests that open the engine's room by hand also end
 * it.
 */
#include "LogCapture.h"
#include "RoomJoinFixture.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/SavedRoom.h"
#include "room/StreamItem.h"
#include "room/StreamsOrderingHandler.h"

#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/BackendAPIService.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/RecordingManager.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"
#include "SettingsKeys.h"

#include <QException>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

// There is no cleanup slot here, so a test puts back the shared state it changes, such as a
// configuration property or the engine's room. Slots ending in _data supply the rows for the test
// of the same name.
class tst_StreamRoom : public QObject {
    Q_OBJECT

private slots:
    void newRoomDefaults();
    void coreHoldsTheRoomThroughItsDelegate();
    void settersAnnounceOnlyChanges();
    void joinsInteractively();
    void interactiveStartDecidesModeOnce_data();
    void interactiveStartDecidesModeOnce();
    void joinsUnattended();
    void startsVideoRoomsWithoutServices();
    void startFailuresTakeFailureRoad_data();
    void startFailuresTakeFailureRoad();
    void routesFramesToTheirItems();
    void streamNotifications();
    void sendsStreamState_data();
    void sendsStreamState();
    void streamHooksReachEngineInOrder_data();
    void streamHooksReachEngineInOrder();
    void basicSettingsFollowCameraQuality_data();
    void basicSettingsFollowCameraQuality();
    void fanOutSurvivesThrowingHandler();
    void leavesCleanly();
};

// Fixes what a room reads before any start has run. Other tests build on these values:
// settersAnnounceOnlyChanges sets the same options and expects silence, and
// interactiveStartDecidesModeOnce counts mode changes from Conference.
void tst_StreamRoom::newRoomDefaults()
{
    const auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    QCOMPARE(room->GetDetails().GetRoomAccess()->IsRoomDrawingsEnabled(), false);
    QCOMPARE(room->GetDetails().GetRoomMode(), RoomMode::Conference);
    QCOMPARE(room->GetDetails().GetRoomKind(), RoomKind::Service);
    QCOMPARE(room->GetDetails().GetRoomOptions().maxVisibleStreams, 25);
    QCOMPARE(room->GetNoiseSuppressionLevel(), 1);
    QCOMPARE(room->GetCoreDelegate()->GetRoomParticipantAudioPlaybackVolume(), 1.0f);
    QVERIFY(!room->IsInitialized());
}

void tst_StreamRoom::coreHoldsTheRoomThroughItsDelegate()
{
    auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    const std::weak_ptr<StreamRoom> watched = room;
    const std::weak_ptr<Corvanta::VideoRoomDelegate> delegate = room->GetCoreDelegate();
    {
        // A call of the core in progress holds the delegate, and with it the whole room.
        const auto held = delegate.lock();
        // The test gives up its own reference, so only the locked delegate keeps the room alive,
        // and a call through it still gets an answer. When the inner scope ends, the room and its
        // delegate expire together.
        room.reset();
        QVERIFY(!watched.expired());
        QCOMPARE(held->GetUserId(), std::string("me"));
    }
    QVERIFY(watched.expired());
    QVERIFY(delegate.expired());

    // A room no shared pointer holds gives the core nothing to hold.
    StreamRoom bare(Corvanta::VideoRoom::Instance());
    // The weak pointer is expired from the start, so the core could never call such a room. A room
    // that needs callbacks has to be created through a shared pointer.
    QVERIFY(std::weak_ptr<Corvanta::VideoRoomDelegate>(bare.GetCoreDelegate()).expired());
}

void tst_StreamRoom::settersAnnounceOnlyChanges()
{
    const auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    QSignalSpy mode(&room->GetDetails(), &RoomDetails::RoomModeChanged);
    room->GetDetails().SetRoomOptions({RoomKind::Service, RoomMode::Conference, 0, 25});
    QCOMPARE(mode.count(), 0);
    // Only the number of visible streams changes, from 25 to 9, yet RoomModeChanged is emitted. A
    // listener therefore cannot take the signal to mean that the mode itself is different.
    room->GetDetails().SetRoomOptions({RoomKind::Service, RoomMode::Conference, 0, 9});
    QCOMPARE(mode.count(), 1);

    QSignalSpy access(&room->GetDetails(), &RoomDetails::RoomAccessChanged);
    QSignalSpy mfa(&room->GetDetails(), &RoomDetails::IsRoomMFAChanged);
    // A new object with the default rights is not a change: access is compared by its content, not
    // by its pointer. The next call does change a right, but not the MFA state, so only the access
    // signal goes out.
    room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>());
    QCOMPARE(access.count(), 0);
    room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, false));
    QCOMPARE(access.count(), 1);
    QCOMPARE(mfa.count(), 0);

    room->GetDetails().SetRoomHash("hash-1");
    QCOMPARE(room->GetDetails().GetRoomHash(), std::string("hash-1"));
    room->GetDetails().SetRoomInformation("room-1", "hash-2");
    QCOMPARE(room->GetDetails().GetRoomHash(), std::string("hash-2"));

    QSignalSpy user(&room->GetDetails(), &RoomDetails::UserIdChanged);
    room->GetDetails().SetRoomMode(RoomMode::Recording);
    room->GetDetails().SetUserId("rec");
    room->GetDetails().SetUserId("rec");
    QCOMPARE(user.count(), 1);
    // The local stream's id depends on the mode as well as on the user: in a recording room it
    // starts with 12, while the camera streams elsewhere in these tests start with 0.
    QCOMPARE(room->GetLocalStreamId(), std::string("12:rec:camera"));
}

// Follows one interactive join from start to finish: the start fills in the room's details and
// services, a repeated start is skipped, and Connect brings the streams in.
void tst_StreamRoom::joinsInteractively()
{
    JoinFixture fixture;
    QSignalSpy initCompleted(fixture.room.get(), &StreamRoom::InitCompleted);
    QVERIFY(Finish(fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    QVERIFY(fixture.room->IsInitialized());
    QCOMPARE(initCompleted.count(), 1);
    QCOMPARE(fixture.room->GetDetails().GetRoomHash(), std::string("live-hash"));
    QCOMPARE(fixture.room->GetRoomId(), std::string("room-live"));
    QCOMPARE(fixture.room->GetDetails().GetRoomName(), std::string("Live Room"));
    QCOMPARE(fixture.room->GetDetails().GetRoomOwner(), std::string("Olive Owner"));
    QCOMPARE(fixture.room->GetDetails().GetLobbyParticipantCount(), 2);
    QVERIFY(fixture.room->GetDetails().IsRoomLocked());
    QCOMPARE(fixture.room->GetDetails().GetRoomLink(), "https://" + Corvanta::Backend::BackendAPIService::Instance()->GetHostname() +
                                              "/rooms/live-hash");
    QVERIFY(fixture.room->GetDetails().GetRoomAccess()->UserCanRecord());
    // The pointer's type is an interface; the cast shows that the actual recording manager stands
    // behind it for a user who may record.
    QVERIFY(dynamic_cast<Corvanta::RecordingManager *>(fixture.room->GetServices().GetRecordingManager().get()));
    QVERIFY(fixture.room->GetServices().GetPinnedStreamsBroadcastHandler());

    // The same room again on an initialised room asks nothing.
    Corvanta::Testing::FailNextCall("BackendAPIService.GetRoomAccessByHash", "down", "500", 500);
    QVERIFY(Finish(fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    QVERIFY(fixture.room->IsInitialized());
    {
        LogCapture log;
        fixture.room->GetStarts().UpdateRoomInformation();
        QTRY_VERIFY2(log.Contains(1, "code=500, down"), "the armed failure waited for the refresh");
    }

    fixture.room->Connect();
    QTRY_COMPARE(fixture.room->GetStreams().size(), size_t(4));
    QVERIFY(fixture.room->GetLocalStream());
    QCOMPARE(fixture.room->GetLocalStream()->GetStreamDirection(), Corvanta::StreamDirection::Outgoing);
    // The four streams split into three participants, the local user among them, and one content
    // stream.
    QCOMPARE(fixture.room->GetStreamQueries().GetParticipantCount(), 3);
    QCOMPARE(fixture.room->GetStreamQueries().GetContentStreamCount(), 1);
    QCOMPARE(fixture.room->GetParticipantName("u-a"), std::string("Ann"));
    QCOMPARE(fixture.room->GetCoreDelegate()->GetStreamOwnerName("14:u-a:screen"), std::string("Ann"));
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomHash, {}, {}), std::string("live-hash"));
    QCOMPARE(fixture.room->failures.load(), 0);
}

// The changes column counts only the mode announcements that follow the access answer. The one
// that the requested options may cause themselves is added in the test.
void tst_StreamRoom::interactiveStartDecidesModeOnce_data()
{
    QTest::addColumn<bool>("savedStreamOnly");
    QTest::addColumn<RoomMode>("asked");
    QTest::addColumn<int>("changes");
    QTest::addColumn<RoomMode>("decided");

    QTest::newRow("saved, asked conference") << true << RoomMode::Conference << 1 << RoomMode::StreamOnly;
    QTest::newRow("saved, asked view-only") << true << RoomMode::ViewOnly << 1 << RoomMode::StreamOnly;
    QTest::newRow("saved, asked stream-only") << true << RoomMode::StreamOnly << 0 << RoomMode::StreamOnly;
    QTest::newRow("not saved, asked view-only") << false << RoomMode::ViewOnly << 1 << RoomMode::Conference;
    QTest::newRow("not saved, asked conference") << false << RoomMode::Conference << 0 << RoomMode::Conference;
}

// Every announced mode restarts the lobby's camera preview: the access answer and the set-up after it
// settle the mode in one step, whatever the start asked for.
void tst_StreamRoom::interactiveStartDecidesModeOnce()
{
    QFETCH(bool, savedStreamOnly);
    QFETCH(RoomMode, asked);
    QFETCH(int, changes);
    QFETCH(RoomMode, decided);
    JoinFixture fixture;
    // The saved choice has to exist before the start, because the start's answer is decided with
    // it. The last argument marks the room as saved for stream-only use.
    if (savedStreamOnly)
        SavedRoom::Remember("room-live", "live-hash", true);
    // The start announces its own options where they differ from a fresh room's (conference), then the
    // answer decides in one step; an answer that is ready at once is applied before the start returns.
    QSignalSpy mode(&fixture.room->GetDetails(), &RoomDetails::RoomModeChanged);
    auto start = fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, asked, 0, 25});
    QVERIFY(Finish(start));
    QVERIFY(fixture.room->IsInitialized());
    // Asking for anything but Conference costs one announcement, and the decision may add another.
    // Saved and asked view-only gives 1 + 1 = 2, saved and asked stream-only gives 1 + 0 = 1, and
    // asking for Conference with nothing saved gives 0.
    QCOMPARE(mode.count(), (asked == RoomMode::Conference ? 0 : 1) + changes);
    QCOMPARE(fixture.room->GetDetails().GetRoomMode(), decided);

    // A refresh decides from the new access alone: a user who may take part leaves view-only.
    fixture.room->GetDetails().SetRoomMode(RoomMode::ViewOnly);
    fixture.room->GetStarts().UpdateRoomInformation();
    QTRY_COMPARE(fixture.room->GetDetails().GetRoomMode(), RoomMode::Conference);
}

void tst_StreamRoom::joinsUnattended()
{
    // No signed-in account and no token: an unattended start gets its server, keys and room id
    // from the caller and must work without either.
    JoinFixture fixture(false, false);
    QVERIFY(Finish(fixture.room->GetStarts().StartNoninteractive({"rec.test", "8443", "wss://signal.test/room-live", 0},
                                                     {"sk-live", {}, {}, {}}, "room-live",
                                                     {RoomKind::Service, RoomMode::Recording, 1, 9})));
    QVERIFY(fixture.room->IsInitialized());
    QCOMPARE(fixture.room->GetUserId(), std::string("me"));
    QCOMPARE(fixture.room->GetDetails().GetRoomMode(), RoomMode::Recording);
    QCOMPARE(fixture.room->GetLocalStreamId(), std::string("12:me:camera"));
    // Clears what an earlier test may have saved, so that the check after Connect speaks only of
    // this room.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomId);
    fixture.room->Connect();
    // One stream fewer than in the interactive join, because a recorder publishes no camera of its
    // own.
    QTRY_COMPARE(fixture.room->GetStreams().size(), size_t(3));
    QVERIFY(!fixture.room->GetLocalStream());
    QVERIFY2(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomId, {}, {}).empty(), "a recorder saves no room");
    // The start was given its own host and port. Reloading the connection settings keeps the tests
    // that follow from inheriting them.
    Corvanta::Backend::BackendAPIService::Instance()->ReloadConnectionConfig();
}

// A Podium room is started from its connection parameters alone. It gets no recording manager and
// no handler for pinned streams, so code that uses these services has to expect null. Its mode is
// StreamOnly from the start.
void tst_StreamRoom::startsVideoRoomsWithoutServices()
{
    JoinFixture fixture;
    QSignalSpy initCompleted(fixture.room.get(), &StreamRoom::InitCompleted);
    const Corvanta::GenericJanusVideoRoomParameters podium{"wss://podium.test", "token", "room-live", "Me"};
    QVERIFY(Finish(fixture.room->GetStarts().StartStreamToPodium(podium)));
    QCOMPARE(initCompleted.count(), 1);
    QCOMPARE(fixture.room->GetDetails().GetRoomKind(), RoomKind::Podium);
    QCOMPARE(fixture.room->GetDetails().GetRoomMode(), RoomMode::StreamOnly);
    QVERIFY(!fixture.room->GetServices().GetPinnedStreamsBroadcastHandler());
    QVERIFY(!fixture.room->GetServices().GetRecordingManager());
    fixture.room->Connect();
    QTRY_COMPARE(fixture.room->GetStreams().size(), size_t(3));
    QVERIFY2(!fixture.room->GetLocalStream(), "a Podium room publishes nothing of the camera");
}

// An empty failingCall arms no failure, so the row fails by its own conditions, such as a missing
// account or token. An empty logged text means that only the failure count is checked.
void tst_StreamRoom::startFailuresTakeFailureRoad_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<QString>("failingCall");
    QTest::addColumn<QString>("logged");

    QTest::newRow("no account") << "live-hash" << false << true << "" << "Error getting account information";
    QTest::newRow("unknown room") << "nowhere" << true << true << ""
                                  << "Error getting room access information: code=404, Room not found";
    QTest::newRow("access fails") << "live-hash" << true << true << "BackendAPIService.GetRoomAccessByHash"
                                  << "Error getting room access information: code=503, down";
    QTest::newRow("no token") << "live-hash" << true << false << "" << "No access token";
    QTest::newRow("connection info fails") << "live-hash" << true << true << "BackendAPIService.GetRoomConnectionInfo"
                                           << "Error getting room connection information: code=503, down";
    QTest::newRow("engine refuses") << "refusing-hash" << true << true << "" << "";
}

void tst_StreamRoom::startFailuresTakeFailureRoad()
{
    QFETCH(QString, hash);
    QFETCH(bool, signedIn);
    QFETCH(bool, withToken);
    QFETCH(QString, failingCall);
    QFETCH(QString, logged);
    JoinFixture fixture(signedIn, withToken);
    LogCapture log;
    if (!failingCall.isEmpty())
        Corvanta::Testing::FailNextCall(failingCall.toStdString(), "down", "503", 503);
    auto start = fixture.room->GetStarts().StartInteractive(hash.toStdString(), {RoomKind::Service, RoomMode::Conference, 0, 25});
    try {
        // Waits with the event loop running, so that steps of the start queued on this thread can
        // proceed. Only then is waitForFinished called: it returns at once and throws again what
        // the start threw, which the catch below takes.
        QTRY_VERIFY(start.isFinished());
        start.waitForFinished();
    } catch (const QException &) {
        // The start's own failure; what matters here is the road the room takes.
    }
    // A start that failed on the way leaves the room uninitialised and ends here. One that got
    // through goes on to Connect, so a refusal that comes only at that point is counted as well.
    if (fixture.room->IsInitialized())
        fixture.room->Connect();
    QTRY_COMPARE(fixture.room->failures.load(), 1);
    if (!logged.isEmpty())
        QTRY_VERIFY(log.Contains(1, logged.toStdString()));
}

void tst_StreamRoom::routesFramesToTheirItems()
{
    JoinFixture fixture;
    QVERIFY(Finish(fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    fixture.room->Connect();
    // Streams arrive some time after Connect. Both are awaited before the first is fetched, so the
    // pointer used below is not null.
    QTRY_VERIFY(fixture.room->GetStream("14:u-a:screen") && fixture.room->GetStream("0:u-a:camera"));
    const auto screen = fixture.room->GetStream("14:u-a:screen");
    QTRY_VERIFY(screen->GetCurrentFrame());
    // The picture is the feed's at once; its description reaches the item with the next announcement.
    QTRY_COMPARE(screen->GetSourceWidth(), 64);
    QCOMPARE(screen->GetName(), QStringLiteral("Ann's screen"));
    QCOMPARE(screen->GetSourceName(), QStringLiteral("Demo pattern"));
    QTRY_VERIFY(fixture.room->GetStream("0:u-a:camera")->GetCurrentFrame());
    // The local camera is checked as well: its frames have to find their item just as the remote
    // ones do.
    QTRY_VERIFY(fixture.room->GetLocalStream() && fixture.room->GetLocalStream()->GetCurrentFrame());
    QVERIFY(!fixture.room->GetStream("0:u-b:viewer")->IsPublisher());
}

// No start and no engine's room are involved: the test calls the delegate itself, so each
// notification takes effect before the next line and the counts can be compared without waiting.
void tst_StreamRoom::streamNotifications()
{
    const auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    RoomStreamsWatch watch(room);
    LogCapture log;
    QSignalSpy participants(room.get(), &StreamRoom::ParticipantListChanged);
    QSignalSpy content(room.get(), &StreamRoom::ContentStreamListChanged);
    const auto capture = std::make_shared<Corvanta::StreamCapture>(0);
    room->GetCoreDelegate()->OutgoingStreamAdded(capture, "0:me:camera", "Me");
    const auto first = room->GetStream("0:me:camera");
    // An id that is already present is refused with a log entry, and the first item stays in
    // place. Replacing it would leave anyone holding the old item with a stream the room no longer
    // knows.
    room->GetCoreDelegate()->OutgoingStreamAdded(capture, "0:me:camera", "Me again");
    QCOMPARE(room->GetStream("0:me:camera"), first);
    QVERIFY(log.Contains(2, "Attempting to add already existing stream: 0:me:camera"));
    room->GetCoreDelegate()->DummyStreamAdded("6:me:placeholder", "Waiting");
    QCOMPARE(room->GetStreamQueries().GetNonPublisherStreamCount(), 1);
    // Three adds were made, one of them refused, and each of the two lists was announced once.
    QCOMPARE(participants.count(), 1);
    QCOMPARE(content.count(), 1);
    // The room never had this stream, yet its removal still announces the content list. The signal
    // means that the list should be read again, not that it differs.
    room->GetCoreDelegate()->StreamRemoved("1:gone:screen", 0);
    QCOMPARE(content.count(), 2);
    QVERIFY(room->GetCoreDelegate()->HasStream("0:me:camera"));
    room->GetCoreDelegate()->StreamRemoved("0:me:camera", 0);
    QVERIFY(!room->GetCoreDelegate()->HasStream("0:me:camera"));
    QCOMPARE(participants.count(), 2);
}

void tst_StreamRoom::sendsStreamState_data()
{
    QTest::addColumn<bool>("audioSource");
    QTest::addColumn<bool>("audioOn");
    QTest::addColumn<bool>("videoOn");
    QTest::addColumn<QString>("state");
    QTest::newRow("all on") << true << true << true << R"({"isAudioEnabled":true,"isVideoEnabled":true})";
    // A microphone that is switched on but has no source is reported as off, so the others are not
    // told of sound that cannot come.
    QTest::newRow("mic without source") << false << true << true << R"({"isAudioEnabled":false,"isVideoEnabled":true})";
    QTest::newRow("camera off") << true << true << false << R"({"isAudioEnabled":true,"isVideoEnabled":false})";
}

void tst_StreamRoom::sendsStreamState()
{
    QFETCH(bool, audioSource);
    QFETCH(bool, audioOn);
    QFETCH(bool, videoOn);
    QFETCH(QString, state);
    const auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    // Gives the engine its room, so that broadcasts have somewhere to go. Terminate at the end
    // undoes this for the tests that follow.
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    Corvanta::Testing::TakeSentDataChannelMessages();
    room->GetCoreDelegate()->BroadcastStreamState();
    QVERIFY2(Corvanta::Testing::TakeSentDataChannelMessages().empty(), "no local stream, nothing sent");

    const auto capture = std::make_shared<Corvanta::StreamCapture>(0, true, audioSource);
    capture->SetAudioCaptureEnabled(audioOn);
    capture->SetVideoCaptureEnabled(videoOn);
    room->GetCoreDelegate()->OutgoingStreamAdded(capture, "0:me:camera", "Me");
    room->GetCoreDelegate()->BroadcastStreamState();
    const auto sent = Corvanta::Testing::TakeSentDataChannelMessages();
    // One broadcast sends two messages with the same content, which differ only in type: the
    // general state first, then the microphone's.
    QCOMPARE(sent.size(), size_t(2));
    // The state goes in as nested JSON, not as a quoted string. With the camera off, the first
    // message reads
    // {"message":{"isAudioEnabled":true,"isVideoEnabled":false},"streamId":"0:me:camera","type":"stream-state-broadcast"}.
    const QString body = QStringLiteral(R"({"message":%1,"streamId":"0:me:camera","type":"%2"})");
    QCOMPARE(QString::fromStdString(sent[0]), body.arg(state, "stream-state-broadcast"));
    QCOMPARE(QString::fromStdString(sent[1]), body.arg(state, "stream-mic-broadcast"));
    Corvanta::VideoRoom::Instance()->Terminate();
}

// The hook names are matched by the chain of conditions in the test, whose last branch takes any
// other name as the removal of an unknown stream. A new row therefore needs its own branch. The
// calls must come in exactly the order listed.
void tst_StreamRoom::streamHooksReachEngineInOrder_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("statePublished");
    QTest::newRow("member joins") << "joined"
                                  << QStringList{"broadcast-local-state-delayed", "broadcast-streams-metadata"} << true;
    QTest::newRow("member joins quietly") << "joined quietly" << QStringList{} << false;
    QTest::newRow("own camera off") << "own video" << QStringList{"broadcast-local-state"} << true;
    QTest::newRow("own microphone off") << "own audio" << QStringList{"broadcast-local-state"} << true;
    QTest::newRow("screen's camera off") << "screen video" << QStringList{} << false;
    QTest::newRow("unknown stream removed") << "removed" << QStringList{"clear-state:1:gone:screen"} << false;
}

void tst_StreamRoom::streamHooksReachEngineInOrder()
{
    QFETCH(QString, hook);
    QFETCH(QStringList, calls);
    QFETCH(bool, statePublished);
    const auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    RoomStreamsWatch watch(room);
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    const auto camera = std::make_shared<Corvanta::StreamCapture>(0);
    const auto screen = std::make_shared<Corvanta::StreamCapture>(1);
    room->GetCoreDelegate()->OutgoingStreamAdded(camera, "0:me:camera", "Me");
    room->GetCoreDelegate()->OutgoingStreamAdded(screen, "14:me:screen", "Screen");
    // Adding the two streams may have caused calls and messages of its own. Both records are
    // emptied, so what is collected later comes from the hook alone.
    Corvanta::Testing::TakeStreamManagerCalls();
    Corvanta::Testing::TakeSentDataChannelMessages();

    if (hook == "joined")
        room->GetCoreDelegate()->ParticipantJoined("peer", true);
    else if (hook == "joined quietly")
        room->GetCoreDelegate()->ParticipantJoined("peer", false);
    else if (hook == "own video")
        room->GetStream("0:me:camera")->SetVideoCaptureEnabled(false);
    else if (hook == "own audio")
        room->GetStream("0:me:camera")->SetAudioCaptureEnabled(false);
    else if (hook == "screen video")
        room->GetStream("14:me:screen")->SetVideoCaptureEnabled(false);
    else
        room->GetCoreDelegate()->StreamRemoved("1:gone:screen", 0);
    // The capture hooks run queued on the room's thread: give them the time to, even where none is due.
    QStringList made;
    // Each take empties the engine's record, and the comparison below runs this repeatedly. The
    // calls are therefore added up in a list outside the lambda; otherwise two calls arriving in
    // different rounds would never be seen together.
    const auto collect = [&made] {
        for (const auto &call : Corvanta::Testing::TakeStreamManagerCalls())
            made << QString::fromStdString(call);
        return made;
    };
    // An empty list would match on the first look, before a queued hook had run. The pause gives
    // an unwanted call time to show up.
    if (calls.isEmpty())
        QTest::qWait(100);
    QTRY_COMPARE(collect(), calls);
    if (statePublished) {
        // A member who just joined hears the state only after the engine's delay.
        QStringList sent;
        const auto collectSent = [&sent] {
            for (const auto &text : Corvanta::Testing::TakeSentDataChannelMessages())
                sent << QString::fromStdString(text);
            return !sent.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(collectSent(), 5000);
        QVERIFY(sent.front().contains("stream-state-broadcast"));
    }
    Corvanta::VideoRoom::Instance()->Terminate();
}

// A preset of -1 stands for no choice and gives 720 lines; 0 gives 480 and 2 gives 1080. The
// applied text holds the stream id, the size and the frame rate.
void tst_StreamRoom::basicSettingsFollowCameraQuality_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("applied");
    QTest::addColumn<int>("height");
    QTest::newRow("never chosen") << -1 << "apply:0:me:camera:1280x720@30" << 720;
    QTest::newRow("low") << 0 << "apply:0:me:camera:640x480@30" << 480;
    QTest::newRow("high") << 2 << "apply:0:me:camera:1920x1080@30" << 1080;
}

void tst_StreamRoom::basicSettingsFollowCameraQuality()
{
    QFETCH(int, preset);
    QFETCH(QString, applied);
    QFETCH(int, height);
    Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::DeviceCameraQualityPreset, preset);
    const auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    Corvanta::Testing::TakeStreamManagerCalls();
    // Asking for the settings is more than a read: it also applies them to the local camera stream
    // at the engine. Exactly one such call is expected, with the same height and rate as the
    // settings returned.
    const auto settings = room->GetCoreDelegate()->GetBasicStreamSettings();
    QCOMPARE(settings.height, height);
    QCOMPARE(settings.frameRate, 30);
    const auto calls = Corvanta::Testing::TakeStreamManagerCalls();
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(QString::fromStdString(calls.front()), applied);
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::DeviceCameraQualityPreset);
}

// One data channel message goes both to the room's listeners and to its own handling of pinned
// streams. A listener that throws must be logged and must not keep the pin from being applied.
void tst_StreamRoom::fanOutSurvivesThrowingHandler()
{
    const auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("me");
    room->Init();
    room->GetDetails().SetRoomOptions({RoomKind::Service, RoomMode::Recording, 0, 25});
    room->CompleteInit();
    // The message pins this stream, so the room gets it first. No frames are needed, and the item
    // is created without a capture.
    room->GetCoreDelegate()->OutgoingStreamAdded(nullptr, "0:peer:camera", "Peer");
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    LogCapture log;
    // A direct connection runs the lambda inside the emit, so its exception travels up into the
    // code that hands out the message. Over a queued connection it would surface in the event loop
    // instead and miss what is tested here.
    connect(room.get(), &StreamRoom::DataChannelMessageReceived, room.get(),
            [](Corvanta::DataChannelMessage) { throw std::runtime_error("listener broke"); }, Qt::DirectConnection);
    Corvanta::Testing::DeliverDataChannelMessage(
        "me", R"({"controlRecording":true,"pinnedStreams":["0:peer:camera"],"type":"pinned-streams-broadcast","userId":"me"})");
    // The message is delivered asynchronously, so neither the log nor the pin can be checked
    // before this wait has ended.
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    QVERIFY(log.Contains(1, "listener broke"));
    QVERIFY(room->GetServices().GetStreamsOrderingHandler()->IsStreamPinned("0:peer:camera"));
    Corvanta::VideoRoom::Instance()->Terminate();
}

void tst_StreamRoom::leavesCleanly()
{
    // Declared outside the scope of the fixture, so both outlive the room: the weak pointer shows
    // whether the stream item was really released, and the shared one keeps the recording manager
    // in use after the room has gone.
    std::weak_ptr<StreamItem> stream;
    std::shared_ptr<Corvanta::RecordingManagerInterface> recording;
    {
        JoinFixture fixture;
        QVERIFY(Finish(fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
        fixture.room->Connect();
        QTRY_VERIFY(fixture.room->GetStream("0:u-a:camera"));
        stream = fixture.room->GetStream("0:u-a:camera");
        // The main window's order: leave, drop the room, then end the engine's room.
        fixture.room->LeaveRoom();
        QVERIFY(!fixture.room->IsInitialized());
        QVERIFY(fixture.room->GetStreams().empty());
        QVERIFY(!fixture.room->GetServices().GetDrawingsManager());
        QVERIFY(!fixture.room->GetServices().GetStreamsOrderingHandler());
        QVERIFY(!fixture.room->GetServices().GetPinnedStreamsBroadcastHandler());
        // Unlike the other services checked here, the recording manager is still there after
        // leaving.
        recording = fixture.room->GetServices().GetRecordingManager();
        QVERIFY(recording);
        // After leaving, the delegate tells the engine that video and audio are disabled, so a
        // call that still arrives finds both switched off.
        QVERIFY(fixture.room->GetCoreDelegate()->IsRoomVideoDisabled() && fixture.room->GetCoreDelegate()->IsRoomAudioDisabled());
        QVERIFY(fixture.room->GetRoomId().empty());
    }
    // The engine may still be finishing when the fixture is gone. Only after that is the item
    // expected to expire, and the retry allows for releases that wait for an event.
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(2000));
    QTRY_VERIFY(stream.expired());
}

// QTEST_MAIN creates the application object, which the queued calls and the QTRY waits above need
// for their event loop.
QTEST_MAIN(tst_StreamRoom)
#include "tst_streamroom.moc"
