/*
 * Drives a LiveRoom with made-up streams and core notices, and checks which streams it admits, how
 * it sets their switches, where it sends frames and what is left once it is gone. Streams enter
 * through AddStream, while notices and callback requests go through GetCoreDelegate, the way the
 * core reaches the room. RoomFixture gives a room without a host and LiveRoomFixture adds the main
 * window's host, still without a window. The VideoRoom instance, the configuration and the Testing
 * records outlive each fixture, so tests that compare them first set or drain them.
 */
#include "LogCapture.h"
#include "RoomStreamsWatch.h"
#include "components/PushToTalkWarning/PushToTalkHandler.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/LiveRoom.h"
#include "room/LocalDeviceSettings.h"
#include "room/MainDeviceStateController.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/DAMIntegrationType.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/ScreenCapturePreview.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Corvanta::StreamType;

namespace {

// A live room of the local user "me" that no window hosts, with the streams the tests add.
struct RoomFixture {
    explicit RoomFixture(RoomMode mode = RoomMode::Conference)
    {
        // The user id and the mode are set before Init so that initialisation already sees them.
        // "me" is also the owner that MakeOwn writes into its stream ids, which is what makes
        // those streams the user's own.
        room->GetDetails().SetUserId("me");
        room->GetDetails().SetRoomMode(mode);
        room->Init();
        watch.Check("the set-up");
    }
    // The incoming stream manager hangs on the shared VideoRoom instance and outlives the fixture,
    // so it is shut down for each test. The body runs before the members are destroyed, so the
    // room still exists at this point.
    ~RoomFixture() { Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown(); }

    // An own stream of that kind (kind 0 is the local participant's camera), published by this client.
    std::shared_ptr<StreamItem> MakeOwn(StreamType type, const std::string &coreId = "camera")
    {
        // The id depends only on type and coreId, so two calls with the same arguments give two
        // items with one id. Tests that need a further camera of the user pass another coreId,
        // such as "second".
        const std::string id = Corvanta::StreamIdentifier(type, "me", coreId).ToString(true);
        auto capture = std::make_shared<Corvanta::StreamCapture>(type == StreamType::Participant ? 0 : 1);
        // The fixture holds on to the capture too, so it lives as long as the fixture whatever
        // happens to the stream item.
        captures.push_back(capture);
        return std::make_shared<StreamItem>(room, id, type, Corvanta::StreamDirection::Outgoing, coreId, true,
                                            capture);
    }

    std::shared_ptr<StreamItem> MakeRemote(StreamType type, const std::string &owner)
    {
        // The last part of the id is fixed, so one owner has one remote stream per type. A remote
        // stream has no capture of its own, hence the null at the end.
        const std::string id = Corvanta::StreamIdentifier(type, owner, "camera").ToString(true);
        return std::make_shared<StreamItem>(room, id, type, Corvanta::StreamDirection::Incoming, owner, true, nullptr);
    }

    std::shared_ptr<LiveRoom> room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // Built from room, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    RoomStreamsWatch watch{room};
    std::vector<std::shared_ptr<Corvanta::StreamCapture>> captures;
};

// The same, hosted by the main window's host without a window.
struct LiveRoomFixture : RoomFixture {
    using RoomFixture::RoomFixture;

    // The base is complete before this initialiser runs, so the host is installed on a room that
    // has already been through Init. The empty first argument stands for the missing window.
    MainWindowRoomHost &host = MainWindowRoomHost::Install({}, *room);
};

// A stretch of a stay in a room.
using RoomRoad = std::function<void(RoomFixture &fixture)>;

std::string Id(const std::shared_ptr<StreamItem> &stream)
{
    // Uses the same ToString(true) form as MakeOwn and MakeRemote, so the result can be handed to
    // GetStream and to the core's notices.
    return stream->GetStreamIdentifier().ToString(true);
}

std::shared_ptr<Corvanta::VideoFrameBuffer> Frame()
{
    // Each call makes a new buffer, so comparing pointers later tells exactly which frame arrived.
    return Corvanta::RGBFrameBuffer::Create(4, 4);
}

// A registered preview that counts the pictures the room routes to it.
class CountingPreview : public QObject, public CapturePreview {
public:
    // Inside the initialiser the parameter hides the member of the same name, so the move takes
    // from the parameter. Building a preview does not register it; the test does that and so
    // decides when routing can see it.
    explicit CountingPreview(std::string id) : id(std::move(id)) {}
    std::string GetCaptureId() const override { return id; }
    int GetDeviceId() const override { return -1; }
    void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &) override { ++frames; }
    QObject *GetPreviewObject() override { return this; }

    const std::string id;
    int frames = 0;
};

} // namespace

// QVariant has to know the type before addColumn and QFETCH can carry a function as test data. The
// macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RoomRoad)

class tst_LiveRoom : public QObject {
    Q_OBJECT

private slots:
    void newRoomHasNothing();
    void roomNoWindowHostsShowsNothing_data();
    void roomNoWindowHostsShowsNothing();
    void admission_data();
    void admission();
    void admissionSkipsKnownIds();
    void storedDefaultsFollowTheLocalCamera();
    void roomSwitchesAreTheNextEntrysStart_data();
    void roomSwitchesAreTheNextEntrysStart();
    void removalUndoesWhatTheRoomAttached();
    void enteringTwiceReplacesTheHandlers();
    void connectionIssuesRestartPeerConnections();
    void publisherChangesAreAnnounced();
    void previewRegistry();
    void framesGoWhereTheirCallbackWasDecided();
    void callbacksOutliveTheirRoom();
    void capturedStreamTypes_data();
    void capturedStreamTypes();
};

void tst_LiveRoom::newRoomHasNothing()
{
    // Declared outside the block so that it can tell, after the last owner has gone, whether
    // something still holds the room.
    std::weak_ptr<LiveRoom> weak;
    {
        // This room never runs Init, so the getters below have to answer on a room that has only
        // been constructed: no controllers, empty names, status 0.
        auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
        weak = room;
        auto &host = MainWindowRoomHost::Install({}, *room);
        QVERIFY(!host.GetLobbyController());
        QVERIFY(!host.GetLiveRoomViewController());
        QVERIFY(!room->GetMainDeviceStateController());
        QVERIFY(!host.GetMainDeviceSettingsController());
        QVERIFY(!host.GetPushToTalkHandler());
        QVERIFY(!room->GetDialogs().IsMainDeviceSettingsOpened());
        QVERIFY(!room->IsMouseOverStreams());
        QCOMPARE(room->GetRecording().GetStatus(), 0);
        QCOMPARE(room->GetActiveSpeaker(), std::string());
        QCOMPARE(room->GetPrimaryStream(), std::string());
        QVERIFY(!host.GetWindowHost().GetAppIntegrationsModal(0));
        QVERIFY(!host.GetWindowHost().GetAppIntegrationsModal(2));
        // An index outside the range gives null like the others instead of reading past the known
        // kinds.
        QVERIFY(!host.GetWindowHost().GetAppIntegrationsModal(-1));
        QVERIFY(!room->GetPreviews().GetScreenCapture());
    }
    // Destroying a room that never showed a view leaves nothing behind.
    QVERIFY(weak.expired());
}

void tst_LiveRoom::roomNoWindowHostsShowsNothing_data()
{
    // Each row is a function that takes the fixture through one stretch, so a new stretch needs a
    // new row and no new test.
    QTest::addColumn<RoomRoad>("road");
    QTest::newRow("lobby") << RoomRoad([](RoomFixture &fixture) { fixture.room->EnterLobby(true, std::nullopt); });
    QTest::newRow("live room") << RoomRoad([](RoomFixture &fixture) {
        // Without a window EnterLiveRoom reports false, but it has done more than nothing: the
        // device state controller exists afterwards. The false result therefore means that no view
        // was shown, not that the entry was undone.
        QVERIFY(!fixture.room->EnterLiveRoom());
        QVERIFY2(fixture.room->GetMainDeviceStateController(), "the room's own part is still done");
        // Neither view was ever loaded, so both calls have to cope with having nothing to unload.
        fixture.room->UnloadLobbyView();
        fixture.room->UnloadLiveRoomView();
    });
    QTest::newRow("streams") << RoomRoad([](RoomFixture &fixture) {
        auto &room = *fixture.room;
        room.EnterLiveRoom();
        room.AddStream(fixture.MakeOwn(StreamType::Participant));
        auto remote = fixture.MakeRemote(StreamType::Participant, "peer");
        room.AddStream(remote);
        // The stream is popped out and locked first, so its removal has something to undo although
        // no window shows it.
        remote->SetPoppedOut(true);
        room.LockStream(Id(remote), true);
        room.GetCoreDelegate()->StreamRemoved(Id(remote), 0);
        QVERIFY(!room.GetStream(Id(remote)));
        QVERIFY(!remote->IsPoppedOut());
    });
    QTest::newRow("core notices") << RoomRoad([](RoomFixture &fixture) {
        const auto core = fixture.room->GetCoreDelegate();
        core->RoomConnectionFailed();
        core->KickedFromRoom();
        core->MutedByAdmin();
        core->RequestControlPermission("app", "peer");
        // Runs whatever the notices have queued while the fixture is still alive; otherwise it
        // would run later, or not at all, and the row would prove less.
        QCoreApplication::processEvents();
    });
    QTest::newRow("dialogs") << RoomRoad([](RoomFixture &fixture) {
        auto &dialogs = fixture.room->GetDialogs();
        dialogs.ShowMainDeviceSettingsModal();
        dialogs.ShowAppleTVRequestModal("request", "Kitchen");
        dialogs.ShowRoomSettingsPopup();
        dialogs.ShowSupportChat();
        // Asking for the modal does not count as opening it when no host can show it.
        QVERIFY(!dialogs.IsMainDeviceSettingsOpened());
        dialogs.CloseAllDialogs();
    });
    QTest::newRow("windows") << RoomRoad([](RoomFixture &fixture) {
        auto &windows = fixture.room->GetWindows();
        windows.OpenAppIntegrationsModal(0, 0);
        windows.DetachThumbnails(0);
        windows.SetFullScreen("0:peer:camera", true);
        windows.AttachThumbnails();
        fixture.room->ToggleParticipantList();
        QCoreApplication::processEvents();
    });
}

// Every stretch of the road runs with the host the room holds until a window installs its own.
void tst_LiveRoom::roomNoWindowHostsShowsNothing()
{
    QFETCH(RoomRoad, road);
    std::weak_ptr<LiveRoom> weak;
    {
        // The plain RoomFixture is used on purpose: LiveRoomFixture would install a host, and the
        // check with MainWindowRoomHost::Of further down needs a room that has none.
        RoomFixture fixture;
        weak = fixture.room;
        road(fixture);
        // A failed QVERIFY inside the row's function only leaves that function, so the failure has
        // to be looked up here to stop the test as well.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(fixture.room->GetActiveSpeaker(), std::string());
        QCOMPARE(fixture.room->GetPrimaryStream(), std::string());
        QVERIFY(!MainWindowRoomHost::Of(*fixture.room));
        fixture.room->LeaveRoom();
        fixture.watch.Check("leaving");
    }
    // The fixture held the last wanted reference. If a handler or a queued call still owned the
    // room, leaving it would not have been enough and this would fail.
    QVERIFY(weak.expired());
}

void tst_LiveRoom::admission_data()
{
    // The stream column is a small code that admission() reads: "local", "remote", or "own:" and
    // the number of a stream type. The last three columns are the switches expected after
    // admission.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stream");
    QTest::addColumn<bool>("admitted");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("playback");

    const int conference = int(RoomMode::Conference);
    const int streamOnly = int(RoomMode::StreamOnly);
    // A stream that enters with every switch off came in with them so (see the test): the room set them.
    QTest::newRow("conference, local camera: stored defaults") << conference << "local" << true << true << true << true;
    // The three switch values are only fillers here, since the test returns before reading them
    // when the stream is not admitted.
    QTest::newRow("stream only, local camera stays out") << streamOnly << "local" << false << false << false << false;
    // The local camera is admitted but muted in this mode. As the test turns all switches off
    // beforehand, the row shows that the room turns none of them on.
    QTest::newRow("view only, local camera muted") << int(RoomMode::ViewOnly) << "local" << true << false << false
                                                   << false;
    QTest::newRow("recording, local camera muted") << int(RoomMode::Recording) << "local" << true << false << false
                                                   << false;
    // The user's own sources differ only in playback: it is turned on for files, URLs and library
    // files, and stays off for live sources such as a screen share.
    const struct {
        StreamType type;
        bool playback;
    } own[] = {{StreamType::Screenshare, false}, {StreamType::Content, false}, {StreamType::DeckLink, false},
               {StreamType::Device, false},      {StreamType::Tideline, false}, {StreamType::Lodestar, false},
               {StreamType::Elgato, false},      {StreamType::NDI, false},      {StreamType::WHIP, false},
               {StreamType::File, true},         {StreamType::URL, true},       {StreamType::DAM, true}};
    // Twelve types in two modes give 24 rows. Unlike the local camera, these sources are admitted
    // in the stream-only room too, with the same switches as in a conference.
    for (const auto &entry : own)
        for (const int mode : {conference, streamOnly})
            QTest::addRow("mode %d, own stream of type %d", mode, int(entry.type))
                << mode << QString("own:%1").arg(int(entry.type)) << true << true << true << entry.playback;
    QTest::newRow("conference, remote camera") << conference << "remote" << true << true << true << true;
    QTest::newRow("stream only, remote camera") << streamOnly << "remote" << true << true << true << true;
    // The others keep what they came with in rooms where the user only watches.
    QTest::newRow("view only, remote camera") << int(RoomMode::ViewOnly) << "remote" << true << true << true << false;
    QTest::newRow("recording, own screen") << int(RoomMode::Recording) << "own:14" << true << false << false << false;
}

void tst_LiveRoom::admission()
{
    QFETCH(int, mode);
    QFETCH(QString, stream);
    QFETCH(bool, admitted);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(bool, playback);

    // The mode goes in through the fixture because it has to be known before Init; setting it
    // later would not test the same entry.
    LiveRoomFixture fixture(static_cast<RoomMode>(mode));
    std::shared_ptr<StreamItem> item;
    if (stream == "local")
        item = fixture.MakeOwn(StreamType::Participant);
    else if (stream == "remote")
        item = fixture.MakeRemote(StreamType::Participant, "peer");
    else
        item = fixture.MakeOwn(static_cast<StreamType>(stream.section(':', 1).toInt()), "source");
    // Everything off before the room sees the stream, so that every switch the room sets shows.
    item->SetVideoCaptureEnabled(false);
    item->SetAudioCaptureEnabled(false);
    item->SetAudioPlaybackEnabled(false);

    fixture.room->AddStream(item);
    // AddStream gives no verdict here, so admission is read from whether the room can find the
    // stream by its id afterwards.
    QCOMPARE(fixture.room->GetStream(Id(item)) != nullptr, admitted);
    if (!admitted)
        return;
    QCOMPARE(item->IsVideoCaptureEnabled(false), video);
    QCOMPARE(item->IsAudioCaptureEnabled(false), audio);
    QCOMPARE(item->IsAudioPlaybackEnabled(false), playback);
}

void tst_LiveRoom::admissionSkipsKnownIds()
{
    LiveRoomFixture fixture;
    // first and again are separate items with one id, because MakeOwn is called with the same
    // arguments.
    auto first = fixture.MakeOwn(StreamType::Participant);
    fixture.room->AddStream(first);

    LogCapture log;
    auto again = fixture.MakeOwn(StreamType::Participant);
    // With video off beforehand, a room that applied its defaults to the skipped item would turn
    // it on and be noticed.
    again->SetVideoCaptureEnabled(false);
    fixture.room->AddStream(again);
    QCOMPARE(fixture.room->GetStream(Id(first)), first);
    QVERIFY2(!again->IsVideoCaptureEnabled(false), "the skipped item is left as it came");
    QVERIFY2(!log.Contains(2, "already existing"), "a known id is skipped without a word");
}

void tst_LiveRoom::storedDefaultsFollowTheLocalCamera()
{
    LiveRoomFixture fixture;
    auto camera = fixture.MakeOwn(StreamType::Participant);
    fixture.room->AddStream(camera);
    // The switch is flipped on the admitted camera itself. The events are then run so that the
    // choice is stored before the next stream asks for it.
    camera->SetVideoCaptureEnabled(false);
    QCoreApplication::processEvents();

    // Another camera of the user (a second device) is admitted with the stored choice: video off, audio
    // and playback on.
    auto second = fixture.MakeOwn(StreamType::Participant, "second");
    // Each switch starts as the opposite of what is expected, so all three have to be set by the
    // room: video goes from on to off, audio and playback from off to on.
    second->SetVideoCaptureEnabled(true);
    second->SetAudioCaptureEnabled(false);
    second->SetAudioPlaybackEnabled(false);
    fixture.room->AddStream(second);
    QVERIFY(!second->IsVideoCaptureEnabled(false));
    QVERIFY(second->IsAudioCaptureEnabled(false));
    QVERIFY(second->IsAudioPlaybackEnabled(false));
}

void tst_LiveRoom::roomSwitchesAreTheNextEntrysStart_data()
{
    QTest::addColumn<QString>("device");
    // The switches are applied in order and the last one is the expected result. The row with
    // false and then true shows that the latest choice counts and not the first.
    QTest::addColumn<QList<bool>>("switches");
    QTest::newRow("microphone muted") << "microphone" << QList<bool>{false};
    QTest::newRow("camera turned off") << "camera" << QList<bool>{false};
    QTest::newRow("microphone muted, then live again") << "microphone" << QList<bool>{false, true};
}

// What the user switched in the tool bar of one room is what the next room's lobby starts with;
// push-to-talk and a moderator's mute switch the stream itself, which is no choice of the user's.
void tst_LiveRoom::roomSwitchesAreTheNextEntrysStart()
{
    QFETCH(QString, device);
    QFETCH(QList<bool>, switches);
    const bool microphone = device == "microphone";
    using Corvanta::Configuration::SetPropertyBool;
    // Both devices are stored as on, so the start is known whatever earlier tests left behind, and
    // a later off can only come from this test.
    SetPropertyBool(Corvanta::Settings::DeviceMicIsEnabled, true);
    SetPropertyBool(Corvanta::Settings::DeviceCameraIsEnabled, true);
    {
        LiveRoomFixture first;
        auto local = first.MakeOwn(StreamType::Participant);
        first.room->AddStream(local);
        // Entering creates the device state controller, so it has to come before the controller is
        // fetched. The stream is then handed to it, as its switches act on that stream.
        first.room->EnterLiveRoom();
        const auto state = first.room->GetMainDeviceStateController();
        state->SetMainDeviceStream(local);
        for (const bool on : switches)
            microphone ? state->SetMicEnabled(on) : state->SetCamEnabled(on);
        QCOMPARE(microphone ? local->IsAudioCaptureEnabled(false) : local->IsVideoCaptureEnabled(false), switches.last());
        // Flips the microphone on the stream without the controller, as push-to-talk or a
        // moderator would. In the row "microphone muted" the stream is live again after this, yet
        // the next lobby must still start muted. In the camera row it goes off, yet the lobby's
        // microphone must stay on.
        local->SetAudioCaptureEnabled(!local->IsAudioCaptureEnabled(false));
    }
    // The first room is gone by now, so what this lobby starts with has to come from the stored
    // settings.
    LiveRoomFixture next;
    next.room->EnterLobby(false, std::nullopt);
    const auto lobby = next.host.GetMainDeviceSettingsController();
    QVERIFY(lobby);
    QCOMPARE(microphone ? lobby->IsMicEnabled() : lobby->IsCameraEnabled(), switches.last());
    QVERIFY2(microphone ? lobby->IsCameraEnabled() : lobby->IsMicEnabled(), "the other switch is left as it was");
}

void tst_LiveRoom::removalUndoesWhatTheRoomAttached()
{
    LiveRoomFixture fixture;
    // Entering comes first because it makes the push-to-talk handler; streams added later are then
    // handed to it as they arrive.
    fixture.room->EnterLiveRoom();
    auto *handler = fixture.host.GetPushToTalkHandler();
    QVERIFY(handler);
    auto remote = fixture.MakeRemote(StreamType::Participant, "peer");
    fixture.room->AddStream(remote);
    // Popping out is state the removal has to undo, so it is set and confirmed before the notice
    // is sent.
    remote->SetPoppedOut(true);
    QVERIFY(remote->IsPoppedOut());

    // The local participant's own stream is never removed by the core's notice.
    auto local = fixture.MakeOwn(StreamType::Participant);
    fixture.room->AddStream(local);
    QCOMPARE(handler->GetStream(), local);
    fixture.room->GetCoreDelegate()->StreamRemoved(Id(local), 0);
    QCOMPARE(fixture.room->GetStream(Id(local)), local);

    fixture.room->GetCoreDelegate()->StreamRemoved(Id(remote), 0);
    QVERIFY(!fixture.room->GetStream(Id(remote)));
    QVERIFY2(!remote->IsPoppedOut(), "a removed stream is popped back in");

    // Another camera of the user is a local participant's stream that can end: it leaves push-to-talk.
    auto second = fixture.MakeOwn(StreamType::Participant, "second");
    fixture.room->AddStream(second);
    // The newest camera of the user takes the place of the first one in the handler.
    QCOMPARE(handler->GetStream(), second);
    fixture.room->GetCoreDelegate()->StreamRemoved(Id(second), 0);
    QVERIFY(!fixture.room->GetStream(Id(second)));
    // Removing the second camera leaves the handler empty; it does not fall back to the first one,
    // which is still in the room.
    QVERIFY(!handler->GetStream());

    // An id the room never had only runs the base step.
    fixture.room->GetCoreDelegate()->StreamRemoved("0:nobody:camera", 0);
}

void tst_LiveRoom::enteringTwiceReplacesTheHandlers()
{
    LiveRoomFixture fixture;
    auto local = fixture.MakeOwn(StreamType::Participant);
    // Added before the entry, so the handler can only get this stream if entering picks up what is
    // already there.
    fixture.room->AddStream(local);
    QVERIFY2(!fixture.room->EnterLiveRoom(), "no view without a window");
    // QPointer turns null when its object is deleted, so the deletion can be checked without
    // touching freed memory.
    QPointer<PushToTalkHandler> first = fixture.host.GetPushToTalkHandler();
    const auto firstState = fixture.room->GetMainDeviceStateController();
    QVERIFY(first);
    QCOMPARE(first->GetStream(), local);

    // Entered again without leaving. The new handler must have the same local stream, or
    // push-to-talk would stop working after the second entry.
    fixture.room->EnterLiveRoom();
    QVERIFY2(!first, "the earlier handler is deleted");
    QVERIFY(fixture.host.GetPushToTalkHandler());
    QCOMPARE(fixture.host.GetPushToTalkHandler()->GetStream(), local);
    QVERIFY(fixture.room->GetMainDeviceStateController() != firstState);
}

void tst_LiveRoom::connectionIssuesRestartPeerConnections()
{
    LiveRoomFixture fixture;
    auto &room = *fixture.room;
    auto local = fixture.MakeOwn(StreamType::Participant);
    room.AddStream(local);
    auto remote = fixture.MakeRemote(StreamType::Participant, "peer");
    room.AddStream(remote);
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->SetPublisherState(Id(remote), true, false, false);
    // Empties the record, which is shared by the process, so that the comparison at the end sees
    // only the restarts caused below.
    Corvanta::Testing::TakePeerConnectionRestarts();

    // The user's own stream is renegotiated, while a remote one is restarted; the first two
    // entries of the expected list show the difference.
    room.GetCoreDelegate()->StreamConnectionIssuesChanged(Id(local), true);
    room.GetCoreDelegate()->StreamConnectionIssuesChanged(Id(remote), true);
    QVERIFY(remote->HasConnectionIssues());
    // Unknown streams restart with the stored capture defaults.
    room.GetCoreDelegate()->StreamConnectionIssuesChanged("0:nobody:camera", true);
    // Issues that clear restart nothing.
    room.GetCoreDelegate()->StreamConnectionIssuesChanged(Id(remote), false);
    QVERIFY(!remote->HasConnectionIssues());
    // Four notices give three entries, as the cleared issue adds none. The order counts too. The
    // restarts end in different flags: 1:0 for the remote stream and 1:1 for the id the room does
    // not know.
    const std::vector<std::string> expected{"renegotiate:" + Id(local), "restart:" + Id(remote) + ":1:0",
                                            "restart:0:nobody:camera:1:1"};
    QCOMPARE(Corvanta::Testing::TakePeerConnectionRestarts(), expected);
}

void tst_LiveRoom::publisherChangesAreAnnounced()
{
    LiveRoomFixture fixture;
    auto &room = *fixture.room;
    const std::string contentId = Corvanta::StreamIdentifier(StreamType::Content, "peer", "deck").ToString(true);
    // Built by hand because MakeRemote makes a stream that already publishes, and setting it to
    // true would then be no change. The camera below covers the other direction.
    auto content = std::make_shared<StreamItem>(fixture.room, contentId, StreamType::Content,
                                                Corvanta::StreamDirection::Incoming, "Deck", false, nullptr);
    room.AddStream(content);
    auto camera = fixture.MakeRemote(StreamType::Participant, "peer");
    room.AddStream(camera);

    LogCapture log;
    // The spies start after both streams are in, so that they count the publisher changes. One
    // change of each kind also shows that content and participants are announced by separate
    // signals.
    QSignalSpy contents(&room, &StreamRoom::ContentStreamListChanged);
    QSignalSpy participants(&room, &StreamRoom::ParticipantListChanged);
    content->SetPublisher(true);
    camera->SetPublisher(false);
    // The signal may come through the event loop, so the count is waited for and not read at once.
    QTRY_COMPARE(contents.count(), 1);
    QTRY_COMPARE(participants.count(), 1);
    QVERIFY(log.Contains(4, "Stream publisher state changed to publisher: " + contentId));
    QVERIFY(log.Contains(4, "Stream publisher state changed to !publisher: " + Id(camera)));
}

void tst_LiveRoom::previewRegistry()
{
    LiveRoomFixture fixture;
    auto &room = *fixture.room;
    // Null is refused with -1, which is never a valid handle, and unregistering -1 later is
    // harmless.
    QCOMPARE(room.GetPreviews().Register(nullptr), -1);

    SourcePreview a;
    // The devices 3, 5 and 7 are distinct, so each query below speaks for exactly one preview.
    a.SetDeviceId(3);
    SourcePreview b;
    b.SetDeviceId(5);
    SourcePreview c;
    c.SetDeviceId(7);
    const int first = room.GetPreviews().Register(&a);
    const int second = room.GetPreviews().Register(&b);
    const int third = room.GetPreviews().Register(&c);
    QVERIFY(first >= 0 && second > first && third > second);
    QVERIFY(room.GetPreviews().IsPreviewingDevice(3));
    QVERIFY(room.GetPreviews().IsPreviewingDevice(5));
    QVERIFY(room.GetPreviews().IsPreviewingDevice(7));
    QVERIFY(!room.GetPreviews().IsPreviewingDevice(4));

    // Unregistering the first leaves the later handles naming their own previews.
    room.GetPreviews().Unregister(first);
    QVERIFY(!room.GetPreviews().IsPreviewingDevice(3));
    // Taking out the first and then the third leaves the middle one. If handles were positions in
    // a list, the third would have moved after the first removal.
    room.GetPreviews().Unregister(third);
    QVERIFY(!room.GetPreviews().IsPreviewingDevice(7));
    QVERIFY(room.GetPreviews().IsPreviewingDevice(5));

    // A handle unregistered again, never given or of a destroyed preview changes nothing.
    room.GetPreviews().Unregister(first);
    room.GetPreviews().Unregister(third);
    room.GetPreviews().Unregister(-1);
    room.GetPreviews().Unregister(third + 100);
    QVERIFY(room.GetPreviews().IsPreviewingDevice(5));
    int goneHandle = -1;
    {
        SourcePreview gone;
        // Uses the same device as b, which stays registered. Unregistering the destroyed preview
        // must go by its handle, for going by device would take b out too.
        gone.SetDeviceId(5);
        goneHandle = room.GetPreviews().Register(&gone);
    }
    room.GetPreviews().Unregister(goneHandle);
    QVERIFY(room.GetPreviews().IsPreviewingDevice(5));

    // A new registration never takes a handle given before, so a stale one cannot unregister it.
    const int again = room.GetPreviews().Register(&a);
    QVERIFY(again > goneHandle);
    // This handle once belonged to the same preview object, but a was registered anew under
    // another one, so it stays.
    room.GetPreviews().Unregister(first);
    QVERIFY(room.GetPreviews().IsPreviewingDevice(3));
    // The handle given at the start still names b after all the changes, and with b gone nothing
    // previews device 5.
    room.GetPreviews().Unregister(second);
    QVERIFY(!room.GetPreviews().IsPreviewingDevice(5));
}

void tst_LiveRoom::framesGoWhereTheirCallbackWasDecided()
{
    LiveRoomFixture fixture;
    auto &room = *fixture.room;
    auto remote = fixture.MakeRemote(StreamType::Participant, "peer");
    room.AddStream(remote);

    // Preview frames of the device settings never reach the room: they are dropped while there is no
    // device-settings controller, and go to the controller's preview once there is one.
    const std::string previewId = LocalDeviceSettings::PreviewStreamId();
    // The callback is fetched before there is a device-settings controller and used again after
    // one exists. It is decided once that frames go to the settings, but the controller is looked
    // up for each frame.
    auto toSettings = room.GetCoreDelegate()->GetVideoFrameCallback(previewId);
    toSettings(Frame());
    room.EnterLobby(false, std::nullopt);
    VideoFrameController settingsPreview;
    // The controller exists only after EnterLobby, and it needs a target before the next frame can
    // show up anywhere.
    fixture.host.GetMainDeviceSettingsController()->SetCapturerController(&settingsPreview);
    toSettings(Frame());
    QVERIFY(settingsPreview.IsFrameAvailable());
    QVERIFY(!remote->GetCurrentFrame());

    // A capture of the screen-share dialog goes back to the core's screen-capture preview.
    room.GetDialogs().ShowScreenShareModal();
    const auto screens = room.GetPreviews().GetScreenCapture();
    QVERIFY(screens);
    // The capture is started before its callback is asked for, so the room can recognise
    // "screen-1" as a screen capture when it decides on the route.
    screens->StartCapture("screen-1");
    const auto screenFrame = Frame();
    room.GetCoreDelegate()->GetVideoFrameCallback("screen-1")(screenFrame);
    // The very same buffer must arrive, not merely some frame.
    QCOMPARE(screens->GetLatestFrame("screen-1"), screenFrame);

    // Two previews of one capture both get every frame; a third of another capture none.
    CountingPreview first("capture-1");
    CountingPreview second("capture-1");
    CountingPreview other("capture-2");
    const int firstHandle = room.GetPreviews().Register(&first);
    const int secondHandle = room.GetPreviews().Register(&second);
    room.GetPreviews().Register(&other);
    // Asked for after all three are registered, since the route is fixed at this moment.
    auto toPreviews = room.GetCoreDelegate()->GetVideoFrameCallback("capture-1");
    toPreviews(Frame());
    QCOMPARE(first.frames, 1);
    QCOMPARE(second.frames, 1);
    QCOMPARE(other.frames, 0);

    // A preview registered after the decision does not get that stream's frames.
    auto toRoom = room.GetCoreDelegate()->GetVideoFrameCallback(Id(remote));
    CountingPreview late(Id(remote));
    room.GetPreviews().Register(&late);
    const auto frame = Frame();
    toRoom(frame);
    QCOMPARE(remote->GetCurrentFrame(), frame);
    QCOMPARE(late.frames, 0);

    // Once its previews are gone a preview callback drops what comes.
    room.GetPreviews().Unregister(firstHandle);
    room.GetPreviews().Unregister(secondHandle);
    // The old callback is still held and called. It must not reach the unregistered previews, so
    // both counts stay at 1.
    toPreviews(Frame());
    QCOMPARE(first.frames, 1);
    QCOMPARE(second.frames, 1);

    // Audio levels of remote streams are not used: the core is asked for none.
    QVERIFY(!room.GetCoreDelegate()->GetAudioLevelsCallback(Id(remote)));
}

void tst_LiveRoom::callbacksOutliveTheirRoom()
{
    // These live outside the block so that they can be called once the fixture and its room have
    // been destroyed.
    Corvanta::VideoFrameCallback frames;
    Corvanta::AudioSampleCallback samples;
    Corvanta::VideoFrameCallback preview;
    {
        LiveRoomFixture fixture;
        frames = fixture.room->GetCoreDelegate()->GetVideoFrameCallback("0:peer:camera");
        samples = fixture.room->GetCoreDelegate()->GetAudioSampleCallback("0:peer:camera");
        preview = fixture.room->GetCoreDelegate()->GetVideoFrameCallback(LocalDeviceSettings::PreviewStreamId());
    }
    // The core may still hold callbacks when a room ends, so each must notice that its room is
    // gone and return without touching it.
    frames(Frame());
    preview(Frame());
    // Eight 16-bit values fit the call below: 4 frames of 2 channels with 2 bytes per sample.
    const int16_t silence[8] = {};
    samples(reinterpret_cast<const uint8_t *>(silence), 4, 48000, 2, 2, 0);
}

void tst_LiveRoom::capturedStreamTypes_data()
{
    QTest::addColumn<int>("publishedType");
    QTest::addColumn<int>("publishedLibrary");
    QTest::addColumn<int>("askedType");
    QTest::addColumn<int>("askedLibrary");
    QTest::addColumn<bool>("captured");

    // A negative type tells the test to publish nothing.
    const int none = -1;
    const int screen = int(StreamType::Screenshare);
    const int file = int(StreamType::File);
    const int dam = int(StreamType::DAM);
    const int box = int(Corvanta::DAMIntegrationType::Box);
    const int frameIO = int(Corvanta::DAMIntegrationType::FrameIO);
    QTest::newRow("nothing published") << none << box << screen << box << false;
    QTest::newRow("screen share published") << screen << box << screen << box << true;
    QTest::newRow("another type published") << file << box << screen << box << false;
    // The libraries differ but the type is a screen share, so the library is ignored. The two
    // library-file rows below show the case where it decides.
    QTest::newRow("library only counts for library files") << screen << box << screen << frameIO << true;
    QTest::newRow("file of the asked library") << dam << frameIO << dam << frameIO << true;
    QTest::newRow("file of another library") << dam << box << dam << frameIO << false;
}

void tst_LiveRoom::capturedStreamTypes()
{
    QFETCH(int, publishedType);
    QFETCH(int, publishedLibrary);
    QFETCH(int, askedType);
    QFETCH(int, askedLibrary);
    QFETCH(bool, captured);
    LiveRoomFixture fixture;
    const auto manager = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    // The manager is shared, and a failed comparison below leaves the function before the final
    // clean-up, so every row starts by emptying it.
    manager->RemoveAllStreams();
    if (publishedType >= 0) {
        Corvanta::OutgoingStreamSettings settings{1, "Published"};
        settings.damIntegrationType = static_cast<Corvanta::DAMIntegrationType>(publishedLibrary);
        const auto type = static_cast<StreamType>(publishedType);
        // Published straight to the manager and never added to the room, so the room has to find
        // the answer there.
        manager->AddStream(std::make_shared<Corvanta::OutgoingStream>(
            Corvanta::StreamIdentifier(type, "me", "published").ToString(true),
            std::make_shared<Corvanta::StreamCapture>(1), settings));
    }
    QCOMPARE(fixture.room->IsStreamTypeBeingCaptured(static_cast<StreamType>(askedType),
                                                     static_cast<Corvanta::DAMIntegrationType>(askedLibrary)),
             captured);
    manager->RemoveAllStreams();
}

// Creates the application object that the event handling here needs, with GUI support for the
// preview and view classes, unlike the guiless variant.
QTEST_MAIN(tst_LiveRoom)
#include "tst_liveroom.moc"
