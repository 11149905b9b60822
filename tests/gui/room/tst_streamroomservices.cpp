/*
 * Takes a StreamRoom through starting, connecting and leaving against demo data and checks which
 * services it holds at each stage and what reaches them. Starting an interactive room brings
 * moderation and chat, plus a recorder if the features ask for one; the playback managers and
 * connectivity statistics follow only after Connect(). Simulated engine and service events go in
 * through Corvanta::Testing, and what the room sends is taken back out there, so a test empties
 * those records before the step it measures. Many results arrive later, hence the waiting QTRY
 * checks; where nothing may change, a test pauses briefly and looks again.
 */
#include "LogCapture.h"
#include "QuietConnectivityStats.h"
#include "RoomJoinFixture.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoRoom.h>

#include "assetlibrary/DAMIntegrationService.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LodestarPlaybackManager.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"
#include "room/ForensicWatermark.h"
#include "services/AppIntegrationsProcessMonitor.h"

#include "Corvanta/Backend/AppleTVServiceClient.h"
#include "Corvanta/Backend/ChatService.h"
#include "Corvanta/Backend/ConnectivityStatsClient.h"
#include "Corvanta/Backend/DAMServiceClient.h"
#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/RecordingManager.h"
#include "Corvanta/RecordingSettingsEntity.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/VideoFrameMetadataManager.h"
#include "Corvanta/VideoQualityAdapter.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

// The demo data of the live room with other room features (7 legacy recording, 8 recording, 16
// asset library).
std::string LiveRoomWithFeatures(const std::vector<int> &features)
{
    QFile file(QFINDTESTDATA("data/liveroom.json"));
    file.open(QIODevice::ReadOnly);
    auto data = nlohmann::json::parse(file.readAll().toStdString());
    // The whole list is replaced, not extended: {8} leaves feature 8 alone, whatever the file gave
    // the first room. The rest of that room's data stays as it was.
    data["rooms"][0]["features"] = features;
    return data.dump();
}

// Joins the live room and waits until the engine reported the connection.
void JoinAndConnect(JoinFixture &fixture, RoomMode mode = RoomMode::Conference)
{
    // A failed check returns from this helper only. The failure is recorded, but the calling test
    // goes on with its next line.
    QVERIFY(Finish(fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, mode, 0, 25})));
    fixture.room->Connect();
    // The shared playback manager is absent until the connection, so its presence shows that the
    // room has handled that stage. Without this wait a test could read the connection's services
    // too early.
    QTRY_VERIFY(fixture.room->GetServices().GetSharedPlaybackManager());
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(5000));
}

} // namespace

// Qt Test runs the private slots as test functions on one object. Each test builds its own
// JoinFixture, while the member below lives as long as the object and so covers all of them.
class tst_StreamRoomServices : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row. Taking the messages empties the record, so
    // what one test leaves there cannot spoil another test's exact comparison.
    void cleanup() { Corvanta::Testing::TakeRemoteInputMessages(); }
    void servicesFollowTheStages();
    void recordingManagerFollowsFeatures_data();
    void recordingManagerFollowsFeatures();
    void recordingRequestsAreConfirmed();
    void assetLibraryServicesOnlyWithTheFeature();
    void secondConnectionKeepsServices();
    void videoRoomsGetConnectionServicesOnly();
    void moderationReachesTheRoom();
    void sessionEnd();
    void leavingReleasesAllButRecordingAndChat();
    void fanOutReachesEveryHandler();
    void fanOutDropsTextsThatDoNotRead();
    void videoQualityAdapterFollowsLocalCapture();
    void republishesOwnStreams();

private:
    // The tests hand the room its connection figures themselves.
    QuietConnectivityStats quiet;
};

// Follows one room through its stages and checks at each both what has appeared and what must
// still be missing. The missing ones matter as much: they pin a service to the stage that creates
// it.
void tst_StreamRoomServices::servicesFollowTheStages()
{
    // A room constructed on its own has none of these services. The fixture's room below has them
    // before any start, so they come from the fixture's preparation and not from the constructor.
    const auto bare = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    const RoomServiceSet &bareServices = bare->GetServices();
    QVERIFY(!bareServices.GetDrawingsManager() && !bareServices.GetStreamsOrderingHandler()
            && !bareServices.GetForensicWatermark());

    JoinFixture fixture;
    const auto &room = fixture.room;
    QVERIFY(room->GetServices().GetDrawingsManager());
    QVERIFY(room->GetServices().GetStreamsOrderingHandler());
    QVERIFY(room->GetServices().GetVideoFrameMetadataManager());
    QVERIFY(room->GetServices().GetForensicWatermark());
    // The watermark exists before the room is known, with an empty room id. The start below fills
    // it in, giving "room-live".
    QVERIFY(room->GetServices().GetForensicWatermark()->GetRoomId().empty());
    QVERIFY(!room->GetServices().GetModerationService() && !room->GetServices().GetChatService()
            && !room->GetServices().GetSharedPlaybackManager());

    QVERIFY(Finish(room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    // The room is started by its hash, "live-hash", and learns its id, "room-live", from the
    // start. Moderation and the watermark carry the id, whereas chat carries the hash, so the two
    // must not be swapped.
    QCOMPARE(room->GetServices().GetForensicWatermark()->GetRoomId(), std::string("room-live"));
    const auto moderation = room->GetServices().GetModerationService();
    QVERIFY(moderation);
    QCOMPARE(moderation->GetRoomId(), std::string("room-live"));
    const auto chat = room->GetServices().GetChatService();
    QVERIFY(chat);
    QCOMPARE(chat->GetRoomHash(), std::string("live-hash"));
    // Chat must hold the very objects the room holds, not equal ones. This shared ownership is
    // also why moderation can outlive LeaveRoom() for as long as the chat exists.
    QCOMPARE(chat->GetModerationService(), moderation);
    QCOMPARE(chat->GetRecordingManager(), room->GetServices().GetRecordingManager());
    QVERIFY(room->GetServices().GetPinnedStreamsBroadcastHandler());
    // This client is one instance for the whole process, so a room enters its id here on starting
    // and has to take it out again on leaving.
    QCOMPARE(Corvanta::Backend::AppleTVServiceClient::Instance()->GetConnectedRoomId(), std::string("room-live"));
    // The remote-input handler asks this room about requests for control.
    Corvanta::RemoteInputHandler::Instance()->HandleMessage(
        R"({"a":"14:me:screen","type":"app-ctrl-permission-request","u":"u-a"})");
    // Read straight after HandleMessage() without waiting, so the room has to be asked inside that
    // call. The requester it is given is the message's "u" value, here "u-a".
    QCOMPARE(room->controlRequests.load(), 1);
    QCOMPARE(room->lastControlRequester, std::string("u-a"));
    // Both are checked right before Connect(), so finding them active afterwards proves that the
    // connection brought them and not the start.
    QVERIFY(!room->GetServices().GetConnectivityStatsClient());
    QVERIFY(!AppIntegrationsProcessMonitor::Instance().IsEnabled());

    room->Connect();
    QTRY_VERIFY(room->GetServices().GetSharedPlaybackManager());
    QVERIFY(room->GetServices().GetLodestarPlaybackManager());
    const auto stats = room->GetServices().GetConnectivityStatsClient();
    QVERIFY(stats);
    QCOMPARE(stats->GetRoomId(), std::string("room-live"));
    QCOMPARE(stats->GetUserId(), std::string("me"));
    Corvanta::Backend::ConnectivityStats local;
    local.roundTripTime = 42;
    // The figures enter through the core delegate and must end up in the client the room holds.
    // They need not arrive within the call, so the next check waits for the 42.
    room->GetCoreDelegate()->LocalConnectivityStatsUpdated(local);
    QTRY_COMPARE(stats->GetLocalStats().roundTripTime, 42);
    QVERIFY(AppIntegrationsProcessMonitor::Instance().IsEnabled());
    QVERIFY2(!room->GetServices().GetBoxIntegrationService() && !room->GetServices().GetDAMSidecarPlaybackManager(),
             "the room has no asset-library feature");
}

// Each row pairs a feature list with the kind of recorder expected. With both 7 and 8 the current
// recorder wins, so {7, 8} expects 1 just as {8} does; 28 stands for a list with neither recorder.
void tst_StreamRoomServices::recordingManagerFollowsFeatures_data()
{
    QTest::addColumn<std::vector<int>>("features");
    QTest::addColumn<int>("kind"); // 0 none, 1 current, 2 legacy
    QTest::newRow("current recorder") << std::vector<int>{8} << 1;
    QTest::newRow("both recorders") << std::vector<int>{7, 8} << 1;
    QTest::newRow("legacy recorder") << std::vector<int>{7} << 2;
    QTest::newRow("no recording") << std::vector<int>{28} << 0;
}

void tst_StreamRoomServices::recordingManagerFollowsFeatures()
{
    QFETCH(std::vector<int>, features);
    QFETCH(int, kind);
    JoinFixture fixture(true, true, LiveRoomWithFeatures(features));
    QVERIFY(Finish(fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    // The set returns a common base type, so only the casts tell which recorder was made. Kind 2,
    // for example, needs a non-null pointer, a failing cast to the current type and a successful
    // one to the legacy type.
    const auto recording = fixture.room->GetServices().GetRecordingManager();
    const auto current = std::dynamic_pointer_cast<Corvanta::RecordingManager>(recording);
    QCOMPARE(recording != nullptr, kind != 0);
    QCOMPARE(current != nullptr, kind == 1);
    QCOMPARE(std::dynamic_pointer_cast<Corvanta::LegacyRecordingManager>(recording) != nullptr, kind == 2);
    if (current)
        QVERIFY2(current->CanRecord(), "the user holds permission 11");
    // Pins and chat take whatever recording manager there is, also none.
    QVERIFY(fixture.room->GetServices().GetPinnedStreamsBroadcastHandler());
    // For the row without recording this compares null with null: chat is still created and simply
    // has no recorder.
    QCOMPARE(fixture.room->GetServices().GetChatService()->GetRecordingManager(), recording);

    // Only the current recorder follows the moderation's announcements.
    Corvanta::Testing::AnnounceRecording(true);
    // Without a recorder there is no status to follow, so the row of kind 0 ends here.
    if (recording) {
        const auto expected =
            kind == 1 ? Corvanta::RecordingStatus::Starting : Corvanta::RecordingStatus::Idle;
        QTRY_COMPARE(recording->GetRecordingStatus(), expected);
        // The legacy recorder is expected in Idle, which can match before the announcement has
        // even arrived. The pause and second look catch a late change, and show that the current
        // recorder stays in Starting.
        QTest::qWait(50);
        QCOMPARE(recording->GetRecordingStatus(), expected);
    }
}

// A start or stop request waits in Starting / Stopping until the service's recorder confirms it.
void tst_StreamRoomServices::recordingRequestsAreConfirmed()
{
    JoinFixture fixture(true, true, LiveRoomWithFeatures({8}));
    JoinAndConnect(fixture);
    const auto recording =
        std::dynamic_pointer_cast<Corvanta::RecordingManager>(fixture.room->GetServices().GetRecordingManager());
    QVERIFY(recording);

    // Starting is compared right after the request without waiting, so the request itself must set
    // it. Recording may come only later, once the confirmation arrives, and gets up to five
    // seconds.
    recording->StartRequest({});
    QCOMPARE(recording->GetRecordingStatus(), Corvanta::RecordingStatus::Starting);
    QTRY_COMPARE_WITH_TIMEOUT(recording->GetRecordingStatus(), Corvanta::RecordingStatus::Recording, 5000);
    // The stop is requested only after Recording was reached, so the path runs through all states
    // in turn: Starting, Recording, Stopping, Idle.
    recording->StopRequest();
    QCOMPARE(recording->GetRecordingStatus(), Corvanta::RecordingStatus::Stopping);
    QTRY_COMPARE_WITH_TIMEOUT(recording->GetRecordingStatus(), Corvanta::RecordingStatus::Idle, 5000);
}

void tst_StreamRoomServices::assetLibraryServicesOnlyWithTheFeature()
{
    // Feature 16 is what brings the two integration services and the sidecar; 8 adds only the
    // recorder. The room joins in StreamOnly mode, so these services do not depend on conference
    // mode.
    JoinFixture fixture(true, true, LiveRoomWithFeatures({8, 16}));
    JoinAndConnect(fixture, RoomMode::StreamOnly);
    const auto box = fixture.room->GetServices().GetBoxIntegrationService();
    const auto frameIO = fixture.room->GetServices().GetFrameIOIntegrationService();
    const auto sidecar = fixture.room->GetServices().GetDAMSidecarPlaybackManager();
    QVERIFY(box && frameIO && sidecar);
    QCOMPARE(box->GetIntegrationType(), Corvanta::DAMIntegrationType::Box);
    QCOMPARE(frameIO->GetIntegrationType(), Corvanta::DAMIntegrationType::FrameIO);

    // The sign-in links of the providers refresh only their own service.
    QSignalSpy boxStates(box.get(), &Corvanta::DAMIntegrationService::AccountStateChanged);
    QSignalSpy frameIOStates(frameIO.get(), &Corvanta::DAMIntegrationService::AccountStateChanged);
    frameIO->UpdateAccountInfo();
    // The answer may come inside the call, when the service was quick: the fetching state is
    // announced first either way.
    QTRY_COMPARE(frameIO->GetAccountState(), Corvanta::Backend::IntegrationsAccountState::Unavailable);
    // Exactly two announcements are allowed: FetchingInfo at index 0, then Unavailable. The Box
    // spy must stay at zero, since only the other service was asked.
    QCOMPARE(frameIOStates.count(), 2);
    QCOMPARE(frameIOStates.at(0).at(0).value<Corvanta::Backend::IntegrationsAccountState>(),
             Corvanta::Backend::IntegrationsAccountState::FetchingInfo);
    QCOMPARE(boxStates.count(), 0);

    // A library stream the sidecar does not play here is neither of a library nor the user's own.
    const std::string damStream =
        Corvanta::StreamIdentifier(Corvanta::StreamType::DAM, "me", "file-1").ToString(true);
    QVERIFY(!fixture.room->GetCoreDelegate()->IsSidecarPlaybackState(damStream, 0));
    // The end of a stream the sidecar never played must pass without effect. It must not leave
    // playback information behind for "file-1", the last part of the stream's identifier.
    fixture.room->GetCoreDelegate()->OutgoingStreamEnded(damStream);
    QVERIFY(!sidecar->GetDAMPlaybackInfo("file-1"));
}

// A connection may be reported more than once for the same room. The services must then be kept,
// since replacing them would strand whoever holds the earlier objects.
void tst_StreamRoomServices::secondConnectionKeepsServices()
{
    JoinFixture fixture(true, true, LiveRoomWithFeatures({8, 16}));
    JoinAndConnect(fixture);
    const auto shared = fixture.room->GetServices().GetSharedPlaybackManager();
    const auto lodestar = fixture.room->GetServices().GetLodestarPlaybackManager();
    const auto stats = fixture.room->GetServices().GetConnectivityStatsClient();
    const auto box = fixture.room->GetServices().GetBoxIntegrationService();
    QSignalSpy audioDevice(fixture.room.get(), &StreamRoom::HasAudioPlaybackDeviceChanged);
    // The delegate is called directly, as if the connection were reported again after the join.
    // Comparing pointers shows that nothing was created a second time.
    fixture.room->GetCoreDelegate()->RoomConnected();
    QCOMPARE(fixture.room->GetServices().GetSharedPlaybackManager(), shared);
    QCOMPARE(fixture.room->GetServices().GetLodestarPlaybackManager(), lodestar);
    QCOMPARE(fixture.room->GetServices().GetConnectivityStatsClient(), stats);
    QCOMPARE(fixture.room->GetServices().GetBoxIntegrationService(), box);
    // Each notification adds one more connection to the speaker's changes.
    Corvanta::Testing::ChangeSpeakerDevice();
    // One device change gives two signals, one for the connection made during the join and one for
    // the repeated report. The spy starts after the join, but it counts signals, not connections.
    QTRY_COMPARE(audioDevice.count(), 2);
}

// This start has no service behind it, so moderation, chat, recorder and pins stay absent even
// once the start has finished. What the connection brings does not depend on them and still
// appears.
void tst_StreamRoomServices::videoRoomsGetConnectionServicesOnly()
{
    JoinFixture fixture;
    QSignalSpy initCompleted(fixture.room.get(), &StreamRoom::InitCompleted);
    QVERIFY(Finish(fixture.room->GetStarts().StartGenericJanusVideoRoom({"wss://janus.test", "token", "room-live", "Me"})));
    QCOMPARE(initCompleted.count(), 1);
    QVERIFY(fixture.room->IsInitialized());
    QVERIFY(!fixture.room->GetServices().GetModerationService());
    QVERIFY(!fixture.room->GetServices().GetChatService());
    QVERIFY(!fixture.room->GetServices().GetRecordingManager());
    QVERIFY(!fixture.room->GetServices().GetPinnedStreamsBroadcastHandler());
    fixture.room->Connect();
    QTRY_VERIFY(fixture.room->GetServices().GetSharedPlaybackManager());
    QVERIFY(fixture.room->GetServices().GetLodestarPlaybackManager());
    QVERIFY(fixture.room->GetServices().GetConnectivityStatsClient());
}

void tst_StreamRoomServices::moderationReachesTheRoom()
{
    JoinFixture fixture;
    const auto &room = fixture.room;
    // Without a moderation service the room cannot be locked, not even locally.
    QSignalSpy locked(&room->GetDetails(), &RoomDetails::IsRoomLockedChanged);
    // The request is dropped whole: neither the flag nor the signal may change, or the room would
    // show a lock that no service enforces.
    room->GetModeration().SetRoomLocked(true);
    QVERIFY(!room->GetDetails().IsRoomLocked());
    QCOMPARE(locked.count(), 0);

    QVERIFY(Finish(room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    QVERIFY2(room->GetDetails().IsRoomLocked(), "the demo room is locked");
    // Starting the room may already have announced the lock, so the count begins anew here.
    locked.clear();
    Corvanta::Testing::SetRoomLockdown(false);
    QTRY_VERIFY(!room->GetDetails().IsRoomLocked());
    // The same state is announced again on purpose. The wait above let the first one land, so a
    // total of one signal shows that a repeat without a change stays silent.
    Corvanta::Testing::SetRoomLockdown(false);
    QTest::qWait(50);
    QCOMPARE(locked.count(), 1);

    QSignalSpy waiting(room.get(), &StreamRoom::WaitingParticipantListChanged);
    Corvanta::Testing::SetWaitingParticipants({R"({"id":"w1","name":"Kim"})", R"({"id":"w2","name":"Lee"})",
                                               R"({"id":"w3","name":"Ana"})"});
    QTRY_COMPARE(waiting.count(), 1);
    // The three people are already known, as the signal shows, but the count depends on the lock:
    // it is 0 while the room is open and 3 as soon as it is locked, without a new list arriving.
    QCOMPARE(room->GetModeration().GetWaitingParticipantCount(), 0); // an unlocked room has no waiting list
    // Empties the recorded requests so that the comparison below sees only what SetRoomLocked()
    // sends, the single "lockdown:1". The room's own flag turns at once, without waiting for an
    // answer.
    Corvanta::Testing::TakeModerationRequests();
    room->GetModeration().SetRoomLocked(true);
    QVERIFY(room->GetDetails().IsRoomLocked());
    QCOMPARE(room->GetModeration().GetWaitingParticipantCount(), 3);
    QCOMPARE(Corvanta::Testing::TakeModerationRequests(), std::vector<std::string>{"lockdown:1"});
    // The list was set through a free function and not through the fixture, so it is emptied here
    // instead of being left for the tests that follow.
    Corvanta::Testing::SetWaitingParticipants({});
}

void tst_StreamRoomServices::sessionEnd()
{
    JoinFixture fixture;
    // The roles have to be in place before the session is ended, because the accepted answer is
    // built from them.
    Corvanta::Testing::SetRoomParticipants(
        R"([{"userId":"me","role":"owner"},{"userId":"u-a","role":"moderator"},{"userId":"u-b","role":"participant"}])");
    QVERIFY(Finish(fixture.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    const auto moderation = fixture.room->GetServices().GetModerationService();
    QSignalSpy accepted(moderation.get(), &Corvanta::Backend::ModerationService::RoomEndSessionAccepted);
    QSignalSpy ended(moderation.get(), &Corvanta::Backend::ModerationService::RoomSessionEnded);
    moderation->EndRoomSession();
    QTRY_COMPARE(accepted.count(), 1);
    const auto remaining = accepted.at(0).at(0).value<std::vector<std::string>>();
    // Of the three participants, the owner "me" and the moderator "u-a" remain, while "u-b", a
    // plain participant, is not in the list.
    QCOMPARE(remaining, (std::vector<std::string>{"me", "u-a"}));

    fixture.room->Connect();
    QTRY_VERIFY(fixture.room->GetServices().GetSharedPlaybackManager());
    // Here the end comes from the host and not from this user's request. It must reach the same
    // moderation object that was fetched before the connection.
    Corvanta::Testing::EndRoomSessionByHost();
    QTRY_COMPARE(ended.count(), 1);
}

void tst_StreamRoomServices::leavingReleasesAllButRecordingAndChat()
{
    // Held weakly and declared outside the inner block, so the test can watch the service without
    // keeping it alive and can still ask about it after the room is gone.
    std::weak_ptr<Corvanta::Backend::ModerationService> moderation;
    {
        JoinFixture fixture(true, true, LiveRoomWithFeatures({8, 16}));
        JoinAndConnect(fixture);
        fixture.room->CreateVideoQualityAdapter();
        QVERIFY(fixture.room->GetServices().GetVideoQualityAdapter());
        moderation = fixture.room->GetServices().GetModerationService();
        // These three are meant to survive leaving. They are kept here so that the checks below
        // can compare the same objects, not just non-null pointers.
        const auto access = fixture.room->GetDetails().GetRoomAccess();
        const auto recording = fixture.room->GetServices().GetRecordingManager();
        const auto chat = fixture.room->GetServices().GetChatService();

        fixture.room->LeaveRoom();
        const auto &room = fixture.room;
        // From here on the services must be gone although the room object itself still exists.
        // Both process-wide users of the room, the Apple TV client and the process monitor, must
        // be released as well.
        QVERIFY(!room->IsInitialized());
        QVERIFY(!room->GetServices().GetVideoFrameMetadataManager() && !room->GetServices().GetVideoQualityAdapter());
        QVERIFY(!room->GetServices().GetStreamsOrderingHandler()
                && !room->GetServices().GetPinnedStreamsBroadcastHandler());
        QVERIFY(!room->GetServices().GetForensicWatermark() && !room->GetServices().GetDrawingsManager());
        QVERIFY(!room->GetServices().GetSharedPlaybackManager() && !room->GetServices().GetDAMSidecarPlaybackManager());
        QVERIFY(!room->GetServices().GetLodestarPlaybackManager() && !room->GetServices().GetConnectivityStatsClient());
        QVERIFY(!room->GetServices().GetModerationService());
        QVERIFY(!room->GetServices().GetBoxIntegrationService() && !room->GetServices().GetFrameIOIntegrationService());
        QCOMPARE(room->GetServices().GetRecordingManager(), recording);
        QCOMPARE(room->GetServices().GetChatService(), chat);
        QCOMPARE(room->GetDetails().GetRoomAccess(), access);
        QVERIFY(Corvanta::Backend::AppleTVServiceClient::Instance()->GetConnectedRoomId().empty());
        QVERIFY(!AppIntegrationsProcessMonitor::Instance().IsEnabled());

        // The chat still holds the moderation service, but it no longer reaches the room.
        QVERIFY(!moderation.expired());
        // The opposite of the current state is announced, so an announcement that still got
        // through would be visible. Sending the same state again would prove nothing.
        const bool lockedBefore = room->GetDetails().IsRoomLocked();
        Corvanta::Testing::SetRoomLockdown(!lockedBefore);
        QTest::qWait(50);
        QCOMPARE(room->GetDetails().IsRoomLocked(), lockedBefore);
    }
    // The end of the block destroyed the fixture and the local chat pointer, the last holders. A
    // moderation service still alive here would mean that something else keeps a reference.
    QVERIFY2(moderation.expired(), "the chat service goes with the room object");
}

void tst_StreamRoomServices::fanOutReachesEveryHandler()
{
    JoinFixture fixture;
    const auto &room = fixture.room;
    // No handler claims this type, so whatever receives the text does so because it takes every
    // message.
    const std::string text = R"({"type":"no-such-type"})";
    QSignalSpy announced(room.get(), &StreamRoom::DataChannelMessageReceived);
    // Before the connection's services exist: the signal and the core's remote input only.
    Corvanta::Testing::DeliverDataChannelMessage("u-a", text);
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    QTRY_COMPARE(announced.count(), 1);
    QCOMPARE(Corvanta::Testing::TakeRemoteInputMessages(), std::vector<std::string>{text});

    JoinAndConnect(fixture);
    room->CreateVideoQualityAdapter();
    const auto adapter = room->GetServices().GetVideoQualityAdapter();
    QVERIFY(adapter);
    const auto playback = room->GetServices().GetSharedPlaybackManager();
    const std::string file = Corvanta::StreamIdentifier(Corvanta::StreamType::File, "u-a", "clip").ToString(true);
    // Drops anything recorded during the join, so the final comparison can ask for exactly the two
    // texts sent below.
    Corvanta::Testing::TakeRemoteInputMessages();
    const std::string shared =
        R"({"type":"shared-file-playback","streamId":")" + file + R"(","status":{"duration":9000}})";
    Corvanta::Testing::DeliverDataChannelMessage("u-a", text);
    Corvanta::Testing::DeliverDataChannelMessage("u-a", shared);
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    // The spy has been counting since before the join: one early message plus these two makes
    // three. The adapter was created after the first one, so it has seen only two.
    QTRY_COMPARE(announced.count(), 3);
    QCOMPARE(adapter->GetMessagesSeen(), int64_t(2));
    QTRY_VERIFY(playback->GetPlaybackInfo(file) && playback->GetPlaybackInfo(file)->duration == 9000);
    // Remote input receives both texts unchanged and in the order sent. A message that playback
    // handles is therefore not withheld from the others.
    QCOMPARE(Corvanta::Testing::TakeRemoteInputMessages(), (std::vector<std::string>{text, shared}));
}

// A text that is no message is announced as it came and goes no further: neither the handlers that
// take every message nor remote input see it, and the log says once why it was dropped.
void tst_StreamRoomServices::fanOutDropsTextsThatDoNotRead()
{
    JoinFixture fixture;
    const auto &room = fixture.room;
    JoinAndConnect(fixture);
    room->CreateVideoQualityAdapter();
    const auto adapter = room->GetServices().GetVideoQualityAdapter();
    QVERIFY(adapter);
    QSignalSpy announced(room.get(), &StreamRoom::DataChannelMessageReceived);
    Corvanta::Testing::TakeRemoteInputMessages();
    // Four ways to fail: text that is not JSON, an array where an object is needed, a type that is
    // a number and not a string, and an empty text.
    const std::vector<std::string> texts{"not json", R"([{"type":"app-ctrl"}])", R"({"type":7})", ""};
    LogCapture log;
    for (const auto &text : texts)
        Corvanta::Testing::DeliverDataChannelMessage("u-a", text);
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    QTRY_COMPARE(announced.count(), int(texts.size()));
    QCOMPARE(adapter->GetMessagesSeen(), int64_t(0));
    QVERIFY(Corvanta::Testing::TakeRemoteInputMessages().empty());
    // One warning for each text, four in all, each naming the sender. The capture has to be
    // created before the delivery to see them.
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "Dropped a data channel message from u-a"), int(texts.size()));
}

void tst_StreamRoomServices::videoQualityAdapterFollowsLocalCapture()
{
    JoinFixture fixture;
    // No local stream id yet: no adapter.
    fixture.room->CreateVideoQualityAdapter();
    QVERIFY(!fixture.room->GetServices().GetVideoQualityAdapter());

    JoinAndConnect(fixture);
    QTRY_VERIFY(fixture.room->GetLocalStream());
    // The capture is reached through the outgoing stream of the same id, since the adapter has to
    // be installed there and not only kept by the room.
    const auto outgoing = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(
        fixture.room->GetLocalStreamId());
    QVERIFY(outgoing && outgoing->GetCapture());
    fixture.room->CreateVideoQualityAdapter();
    const auto first = fixture.room->GetServices().GetVideoQualityAdapter();
    QVERIFY(first);
    QCOMPARE(first->GetLocalStreamId(), fixture.room->GetLocalStreamId());
    QCOMPARE(first->GetAdaptation().maximum, 240);
    QCOMPARE(first->GetAdaptation().pixelBudget, 786432);
    QCOMPARE(outgoing->GetCapture()->GetVideoQualityAdapter(), first);
    QVERIFY(outgoing->GetCapture()->IsLocalMirroringEnabled());
    // A second call replaces the adapter instead of keeping it. The first is still held here, so
    // the new one cannot reuse its address and the inequality is reliable. The capture must move
    // to the new one too, or it would go on using a dropped adapter.
    fixture.room->CreateVideoQualityAdapter();
    QVERIFY(fixture.room->GetServices().GetVideoQualityAdapter() != first);
    QCOMPARE(outgoing->GetCapture()->GetVideoQualityAdapter(), fixture.room->GetServices().GetVideoQualityAdapter());
}

void tst_StreamRoomServices::republishesOwnStreams()
{
    JoinFixture fixture;
    JoinAndConnect(fixture);
    const std::string screen =
        Corvanta::StreamIdentifier(Corvanta::StreamType::Screenshare, "me", "screen-1").ToString(true);
    const std::string damFile = Corvanta::StreamIdentifier(Corvanta::StreamType::DAM, "me", "file").ToString(true);
    Corvanta::Testing::PublishLocalStream(screen, 1, "My screen");
    Corvanta::Testing::PublishLocalStream(damFile, 3, "A library file");
    // All streams must be known to the room before republishing is requested. Otherwise a missing
    // one could pass for one that was rightly left out.
    QTRY_VERIFY(fixture.room->GetStream(screen) && fixture.room->GetStream(damFile));
    QTRY_VERIFY(fixture.room->GetLocalStream());
    QTRY_VERIFY(fixture.room->GetStream("0:u-a:camera"));
    // The two streams above were themselves published, so the record is emptied to leave only what
    // the request causes.
    Corvanta::Testing::TakePublishedStreams();

    Corvanta::Testing::RequestRepublish();
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(5000));
    // Neither the participant's own camera (the engine's) nor the sidecar's file, nor anybody else's.
    QCOMPARE(Corvanta::Testing::TakePublishedStreams(), std::vector<std::string>{screen});
    // Publishing again must not enter a stream twice: the list holds six streams after the
    // request.
    QCOMPARE(fixture.room->GetStreams().size(), size_t(6));
}

// Supplies main() and runs the test object. The class is declared in a source file, so its
// generated meta-object code has to be included after it for the slots and signals to link.
QTEST_MAIN(tst_StreamRoomServices)
#include "tst_streamroomservices.moc"
