// The demo room as its simulated members play it to the client: who is in the room after an admission,
// what muting does to the members, and a member's file that the client follows and controls over the
// data channel. A stream the client publishes again goes on with the capture the client holds, without
// an end in between where it goes on.
#include "Demo/DataChannel.h"
#include "Demo/DemoRoomBackend.h"
#include "Demo/DemoWaitingRoom.h"
#include "Demo/RoomEngine.h"
#include "OwnStreamSources.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoRoomDelegate.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

using Corvanta::RoomEngine;

namespace {

constexpr int WaitMs = 5000;
const std::string RoomId = "room-test";
const std::string Reel = "10:u-ada:reel";

// The devices and sources of the demo data, which the client publishes from.
nlohmann::json DemoDevices()
{
    QFile file(qEnvironmentVariable("CORVANTA_DEMO_DATA"));
    const auto data = file.open(QIODevice::ReadOnly) ? nlohmann::json::parse(file.readAll().toStdString(), nullptr, false)
                                                     : nlohmann::json();
    nlohmann::json devices = nlohmann::json::object();
    for (const char *key : {"cameras", "microphones", "ndiSources", "lodestarSources", "deckLink"})
        if (data.is_object() && data.contains(key))
            devices[key] = data[key];
    return devices;
}

// Ada shows her camera and plays a file, Grace her camera and screen; the viewer publishes nothing.
std::string RoomData(int reelPrivileges)
{
    const nlohmann::json pattern = {{"width", 64}, {"height", 36}, {"frameRate", 5}};
    const nlohmann::json camera = {{"type", 0}, {"coreId", "camera"}, {"pattern", pattern}};
    const nlohmann::json room = {
        {"id", RoomId},
        {"members", {{"user-producer", {{"permissions", {20, 21}}}}, {"user-editor", nlohmann::json::object()}}},
        {"live",
         {{"participants",
           {{{"userId", "u-ada"},
             {"displayName", "Ada"},
             {"streams",
              {camera,
               {{"type", 10},
                {"coreId", "reel"},
                {"name", "Reel.mov"},
                {"durationMs", 95000},
                {"pattern", pattern},
                {"playbackControlPrivileges", reelPrivileges}}}}},
            {{"userId", "u-grace"},
             {"displayName", "Grace"},
             {"streams", {camera, {{"type", 14}, {"coreId", "screen"}, {"pattern", pattern}}}}},
            {{"userId", "u-viewer"},
             {"displayName", "Viewer"},
             {"streams", {{{"type", 0}, {"coreId", "viewer"}, {"video", false}, {"publisher", false}}}}}}}}}};
    nlohmann::json data = DemoDevices();
    data["rooms"] = nlohmann::json::array({room});
    return data.dump();
}

class Member : public Corvanta::VideoRoomDelegate {
public:
    explicit Member(std::string userId) : userId(std::move(userId)) {}

    std::string GetRoomId() const override { return RoomId; }
    std::string GetUserId() const override { return userId; }
    std::string GetUserDisplayName() const override { return "Local"; }
    void IncomingStreamAdded(const std::string &id) override { Record(incoming, id); }
    void StreamSourceInfoUpdated(const Corvanta::StreamSourceInfo &info) override
    {
        std::lock_guard lock(mutex);
        frameRates[info.streamId] = info.frameRate;
    }
    void OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &, const std::string &id,
                             const std::string &name) override
    {
        Record(outgoing, id);
        std::lock_guard lock(mutex);
        outgoingNames[id] = name;
    }
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &message) override
    {
        std::lock_guard lock(mutex);
        received.push_back(nlohmann::json::parse(message.text, nullptr, false));
        if (received.back().is_object())
            received.back()["sender"] = message.senderUserId;
    }

    std::vector<std::string> Incoming() const { return Copy(incoming); }
    std::vector<std::string> Outgoing() const { return Copy(outgoing); }
    std::optional<std::string> OutgoingNameOf(const std::string &id) const
    {
        std::lock_guard lock(mutex);
        const auto it = outgoingNames.find(id);
        return it == outgoingNames.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    int FrameRateOf(const std::string &streamId) const
    {
        std::lock_guard lock(mutex);
        const auto found = frameRates.find(streamId);
        return found == frameRates.end() ? -1 : found->second;
    }
    std::vector<nlohmann::json> Received(size_t from = 0) const
    {
        std::lock_guard lock(mutex);
        return {received.begin() + static_cast<std::ptrdiff_t>(std::min(from, received.size())), received.end()};
    }
    size_t ReceivedCount() const
    {
        std::lock_guard lock(mutex);
        return received.size();
    }

private:
    void Record(std::vector<std::string> &list, const std::string &id)
    {
        std::lock_guard lock(mutex);
        list.push_back(id);
    }
    std::vector<std::string> Copy(const std::vector<std::string> &list) const
    {
        std::lock_guard lock(mutex);
        return list;
    }

    const std::string userId;
    mutable std::mutex mutex;
    std::vector<std::string> incoming;
    std::vector<std::string> outgoing;
    std::map<std::string, std::string> outgoingNames;
    std::vector<nlohmann::json> received;
    std::map<std::string, int> frameRates;
};

// A client that shows its own streams as the graphical client does: it keeps the capture it was handed
// with a stream until the stream is removed (an announcement of a stream it shows changes nothing), and
// counts the pictures of every stream.
class ShowingMember : public Member {
public:
    using Member::Member;
    // Runs the work on the engine's thread, as the engine reports the local connection: two calls made
    // there follow each other with nothing the engine tells in between.
    void OnEngineThread(std::function<void()> work)
    {
        {
            std::lock_guard lock(showing);
            onEngineThread = std::move(work);
        }
        RoomEngine::Instance().ReportLocalConnectivityStats();
    }
    void LocalConnectivityStatsUpdated(const Corvanta::Backend::ConnectivityStats &) override
    {
        std::function<void()> work;
        {
            std::lock_guard lock(showing);
            work = std::exchange(onEngineThread, nullptr);
        }
        if (work)
            work();
    }
    void OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &capture, const std::string &id,
                             const std::string &name) override
    {
        Member::OutgoingStreamAdded(capture, id, name);
        Take([this, capture, id] { held.try_emplace(id, capture); });
    }
    void StreamRemoved(const std::string &id, int) override
    {
        {
            std::lock_guard lock(showing);
            removed.push_back(id);
        }
        Take([this, id] { held.erase(id); });
    }
    // From now on the client takes the notices of its streams in order on a thread of its own, as the
    // graphical client does: until it has caught up (Settle), a stream it was told has ended is still shown.
    void TakeLater() { later = true; }
    void Settle()
    {
        std::lock_guard lock(showing);
        for (const auto &notice : std::exchange(pending, {}))
            notice();
    }
    bool HasStream(const std::string &id) const override
    {
        std::lock_guard lock(showing);
        return held.count(id) > 0;
    }
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &id) override
    {
        return [this, id](const auto &) {
            std::lock_guard lock(showing);
            ++frames[id];
        };
    }
    std::shared_ptr<Corvanta::StreamCapture> Held(const std::string &id) const
    {
        std::lock_guard lock(showing);
        const auto it = held.find(id);
        return it == held.end() ? nullptr : it->second;
    }
    bool WasRemoved(const std::string &id) const
    {
        std::lock_guard lock(showing);
        return std::find(removed.begin(), removed.end(), id) != removed.end();
    }
    int64_t FramesOf(const std::string &id) const
    {
        std::lock_guard lock(showing);
        const auto it = frames.find(id);
        return it == frames.end() ? 0 : it->second;
    }

private:
    mutable std::mutex showing;
    std::map<std::string, std::shared_ptr<Corvanta::StreamCapture>> held;
    std::vector<std::string> removed;
    std::map<std::string, int64_t> frames;
    std::function<void()> onEngineThread;
    std::atomic<bool> later = false;
    std::vector<std::function<void()>> pending;

    // Under the lock: at once, or in turn once the client catches up.
    void Take(std::function<void()> notice)
    {
        std::lock_guard lock(showing);
        if (later)
            pending.push_back(std::move(notice));
        else
            notice();
    }
};

// A member who leaves the room the first time the engine, on its own thread, asks for the name.
class LeavingMember : public Member {
public:
    using Member::Member;
    std::string GetUserDisplayName() const override
    {
        if (leaveWhenAsked.exchange(false))
            RoomEngine::Instance().Stop();
        return Member::GetUserDisplayName();
    }
    void OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &capture, const std::string &id,
                             const std::string &name) override
    {
        Member::OutgoingStreamAdded(capture, id, name);
        if (leaveWhenAdded.exchange(false))
            RoomEngine::Instance().Stop();
    }
    mutable std::atomic<bool> leaveWhenAsked = false;
    std::atomic<bool> leaveWhenAdded = false;
};

// The streams whose microphones the room heard go off, by the member who owns each.
std::vector<std::string> MutedStreams(const std::vector<nlohmann::json> &messages)
{
    std::vector<std::string> muted;
    for (const auto &message : messages)
        if (message.value("type", std::string()) == "stream-state-broadcast"
            && message["message"].value("isAudioEnabled", true) == false
            && message.value("streamId", std::string()).find(":" + message.value("sender", std::string()) + ":")
                   != std::string::npos)
            muted.push_back(message.value("streamId", std::string()));
    std::sort(muted.begin(), muted.end());
    return muted;
}

std::vector<nlohmann::json> ReelStatuses(const std::vector<nlohmann::json> &messages)
{
    std::vector<nlohmann::json> statuses;
    for (const auto &message : messages)
        if (message.value("type", std::string()) == "shared-file-playback" && message.value("streamId", std::string()) == Reel
            && message.value("sender", std::string()) == "u-ada" && message.contains("status"))
            statuses.push_back(message["status"]);
    return statuses;
}

} // namespace

class TestDemoRoom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void chattingRoomsHaveTheirChatOn();
    void theLocalCameraSendsTheDataPattern_data();
    void theLocalCameraSendsTheDataPattern();
    void anAdmittedPersonIsInTheRoom_data();
    void anAdmittedPersonIsInTheRoom();
    void muteEveryoneSilencesTheMembers_data();
    void muteEveryoneSilencesTheMembers();
    void aMembersFileIsTheirs();
    void theClientControlsAMembersFile_data();
    void theClientControlsAMembersFile();
    void ownStreamsGoByTheirSourcesNames_data();
    void ownStreamsGoByTheirSourcesNames();
    void aStreamPublishedAsTheRoomEndsIsNotStarted_data();
    void aStreamPublishedAsTheRoomEndsIsNotStarted();
    void theCameraSwitchHoldsWhenTheCameraIsPublishedAgain_data();
    void theCameraSwitchHoldsWhenTheCameraIsPublishedAgain();
    void aStreamStoppedEndsUnlessItGoesOn_data();
    void aStreamStoppedEndsUnlessItGoesOn();
    void aStreamPublishedAfterItsEndIsShownAgain();

private:
    OwnStreamMedia media;
    std::shared_ptr<Member> Join(const std::string &userId, int reelPrivileges = 1);
    template<typename Client>
    std::shared_ptr<Client> Enter(const std::string &userId, int reelPrivileges = 1);
};

template<typename Client>
std::shared_ptr<Client> TestDemoRoom::Enter(const std::string &userId, int reelPrivileges)
{
    Corvanta::Testing::LoadDemoDataJson(RoomData(reelPrivileges));
    auto member = std::make_shared<Client>(userId);
    Corvanta::DataChannel::Instance().SetDelegate(member);
    if (RoomEngine::Instance().Start(member, RoomId, true) != 0)
        return nullptr;
    if (!Corvanta::Testing::WaitForRoomEngine(WaitMs) || !Corvanta::Testing::WaitForDataChannelDelivery(WaitMs))
        return nullptr;
    return member;
}

std::shared_ptr<Member> TestDemoRoom::Join(const std::string &userId, int reelPrivileges)
{
    return Enter<Member>(userId, reelPrivileges);
}

void TestDemoRoom::initTestCase()
{
    QVERIFY(media.Write());
    // The engine's own beat would keep it from ever falling idle.
    Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(0);
}

void TestDemoRoom::cleanup()
{
    RoomEngine::Instance().Stop();
    Corvanta::Testing::WaitForDataChannelDelivery(WaitMs);
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
}

// A room whose members write in its chat lets the client open the chat.
void TestDemoRoom::chattingRoomsHaveTheirChatOn()
{
    constexpr int ChatFeature = 26;
    QFile file(qEnvironmentVariable("CORVANTA_DEMO_DATA"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    int chatting = 0;
    for (const auto &value : QJsonDocument::fromJson(file.readAll())["rooms"].toArray()) {
        const QJsonObject room = value.toObject();
        if (!room["live"].toObject().contains("chat"))
            continue;
        ++chatting;
        QVERIFY2(room["features"].toArray().contains(ChatFeature), qPrintable(room["name"].toString()));
    }
    QVERIFY(chatting > 0);
}

void TestDemoRoom::theLocalCameraSendsTheDataPattern_data()
{
    QTest::addColumn<QString>("localCamera");
    QTest::addColumn<int>("frameRate");
    QTest::newRow("described") << R"({"pattern": {"width": 64, "height": 36, "frameRate": 3}})" << 3;
    QTest::newRow("not described") << QString() << 15;
    QTest::newRow("without a pattern") << R"({"name": "Desk"})" << 15;
}

// The client's own camera comes back at the rate the demo data gives it, so data with still pictures
// makes a still room.
void TestDemoRoom::theLocalCameraSendsTheDataPattern()
{
    QFETCH(QString, localCamera);
    QFETCH(int, frameRate);
    auto data = nlohmann::json::parse(RoomData(1));
    if (!localCamera.isEmpty())
        data["localCamera"] = nlohmann::json::parse(localCamera.toStdString());
    Corvanta::Testing::LoadDemoDataJson(data.dump());
    auto member = std::make_shared<Member>("user-editor");
    Corvanta::DataChannel::Instance().SetDelegate(member);
    QCOMPARE(RoomEngine::Instance().Start(member, RoomId, true), 0);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QCOMPARE(member->FrameRateOf("0:user-editor:camera"), frameRate);
    QCOMPARE(member->FrameRateOf("0:u-ada:camera"), 5);
}

void TestDemoRoom::anAdmittedPersonIsInTheRoom_data()
{
    QTest::addColumn<bool>("admit");
    QTest::newRow("admitted") << true;
    QTest::newRow("turned away") << false;
}

// Whoever is let in counts among the room's participants: they have a participant stream, which
// publishes nothing.
void TestDemoRoom::anAdmittedPersonIsInTheRoom()
{
    QFETCH(bool, admit);
    const auto member = Join("user-producer");
    QVERIFY(member);
    auto &waiting = Corvanta::Demo::DemoWaitingRoom::Instance();
    waiting.Knock({{"id", "w-maya"}, {"name", "Maya"}, {"email", "maya@example.test"}});
    QCOMPARE(waiting.Decide(RoomId, "user-producer", "w-maya", admit), 0);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    const auto incoming = member->Incoming();
    const bool counted = std::count(incoming.begin(), incoming.end(), "0:w-maya:camera") == 1;
    QCOMPARE(counted, admit);
    QVERIFY(!RoomEngine::Instance().IsPublisherStream("0:w-maya:camera"));
    QCOMPARE(RoomEngine::Instance().GetStreamDisplayName("0:w-maya:camera"), std::string(admit ? "Maya" : ""));
}

void TestDemoRoom::muteEveryoneSilencesTheMembers_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("muted");
    QTest::newRow("with the right") << "user-producer" << true;
    QTest::newRow("without it") << "user-editor" << false;
}

// Every member's microphone goes off, which the room hears from each member and the received streams'
// switches announce, and nobody speaks; the viewer, who publishes nothing, and the content streams are
// left alone. Without the right nothing changes.
void TestDemoRoom::muteEveryoneSilencesTheMembers()
{
    QFETCH(QString, userId);
    QFETCH(bool, muted);
    const auto member = Join(userId.toStdString());
    QVERIFY(member);
    QVERIFY(!RoomEngine::Instance().GetActiveSpeaker({}).empty());
    const size_t before = member->ReceivedCount();
    const auto incoming = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    std::vector<std::string> announced;
    QObject context;
    connect(incoming.get(), &Corvanta::IncomingStreamManager::IsAudioPlaybackEnabledChanged, &context,
            [&](const std::string &id) { announced.push_back(id); }, Qt::DirectConnection);
    Corvanta::Demo::DemoRoomBackend::Instance().MuteAll();
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(WaitMs));
    const auto expected = muted ? std::vector<std::string>{"0:u-ada:camera", "0:u-grace:camera"} : std::vector<std::string>{};
    QCOMPARE(MutedStreams(member->Received(before)), expected);
    QCOMPARE(RoomEngine::Instance().GetActiveSpeaker({}).empty(), muted);
    std::sort(announced.begin(), announced.end());
    QCOMPARE(announced, expected);
    QCOMPARE(incoming->IsAudioCaptureEnabled("0:u-ada:camera"), !muted);
    QCOMPARE(incoming->IsAudioCaptureEnabled("0:u-grace:camera"), !muted);
    QVERIFY(incoming->IsAudioCaptureEnabled("0:u-viewer:viewer"));
    QVERIFY(incoming->IsVideoCaptureEnabled("0:u-ada:camera"));
}

// A file a member plays is the member's stream, which the client receives: the client publishes only
// its own camera, and hears where the file stands from the member.
void TestDemoRoom::aMembersFileIsTheirs()
{
    const auto member = Join("user-producer");
    QVERIFY(member);
    QCOMPARE(member->Outgoing(), std::vector<std::string>{"0:user-producer:camera"});
    const auto incoming = member->Incoming();
    QVERIFY(std::count(incoming.begin(), incoming.end(), Reel) == 1);
    QCOMPARE(RoomEngine::Instance().GetStreamDisplayName(Reel), std::string("Reel.mov"));
    const auto statuses = ReelStatuses(member->Received());
    QVERIFY(!statuses.empty());
    QCOMPARE(statuses.front().value("duration", 0), 95000);
    QCOMPARE(statuses.front().value("privileges", -1), 1);
}

void TestDemoRoom::theClientControlsAMembersFile_data()
{
    QTest::addColumn<int>("privileges");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("sought");

    const QString pause = R"({"action":"pause","streamId":"10:u-ada:reel","type":"shared-file-playback"})";
    const QString seek = R"({"action":"seek","actionParams":{"millis":%1,"relative":false},)"
                         R"("streamId":"10:u-ada:reel","type":"shared-file-playback"})";
    QTest::newRow("pause") << 1 << pause << true << false;
    QTest::newRow("pause, the member's alone") << 0 << pause << false << false;
    QTest::newRow("seek") << 1 << seek.arg(60000) << false << true;
    QTest::newRow("seek to a text") << 1 << seek.arg(R"("60000")") << false << false;
    QTest::newRow("another stream") << 1 << QString(pause).replace("10:u-ada:reel", "0:u-ada:camera") << false << false;
    QTest::newRow("not json") << 1 << R"({"type":"shared-file-playback","action":"pause")" << false << false;
}

// A command the file lets every participant give reaches the member, who tells the room the new state;
// anything else leaves the file as it plays.
void TestDemoRoom::theClientControlsAMembersFile()
{
    QFETCH(int, privileges);
    QFETCH(QString, command);
    QFETCH(bool, paused);
    QFETCH(bool, sought);
    const auto member = Join("user-producer", privileges);
    QVERIFY(member);
    const size_t before = member->ReceivedCount();
    QVERIFY(Corvanta::DataChannel::Instance().Send(command.toStdString()));
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(WaitMs));
    const auto statuses = ReelStatuses(member->Received(before));
    const bool anyPaused = std::any_of(statuses.begin(), statuses.end(),
                                       [](const auto &status) { return status.value("isPaused", false); });
    const bool anySought = std::any_of(statuses.begin(), statuses.end(),
                                       [](const auto &status) { return status.value("progress", 0) >= 60000; });
    QCOMPARE(anyPaused, paused);
    QCOMPARE(anySought, sought);
}

void TestDemoRoom::ownStreamsGoByTheirSourcesNames_data()
{
    AddOwnStreamSourceRows(media, "Local");
}

// The client's tile of a stream it publishes shows the name the engine gives it, and republishing
// the stream keeps it.
void TestDemoRoom::ownStreamsGoByTheirSourcesNames()
{
    const OwnStreamRow row = FetchOwnStreamRow();
    QVERIFY(row.DisplayReady());
    const auto member = Join("user-producer");
    QVERIFY(member);
    const std::string streamId = row.settings->GenerateStreamID("user-producer").ToString(true);
    Corvanta::Demo::DemoRoomBackend::Instance().PublishStream(streamId, *row.settings);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QCOMPARE(member->OutgoingNameOf(streamId).value_or("(none)"), row.name);
    const auto again = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStreamSettings(streamId);
    QVERIFY(again);
    QCOMPARE(again->displayName, row.name);
    RoomEngine::Instance().StopOutgoingStream(streamId);
}

// A room left while a stream was being published into it starts none of the stream: nothing would end
// its pictures any more.
void TestDemoRoom::aStreamPublishedAsTheRoomEndsIsNotStarted_data()
{
    QTest::addColumn<bool>("whenAdded");
    QTest::newRow("left while the room asks for the name") << false;
    QTest::newRow("left as the stream is announced") << true;
}

void TestDemoRoom::aStreamPublishedAsTheRoomEndsIsNotStarted()
{
    QFETCH(bool, whenAdded);
    Corvanta::Testing::LoadDemoDataJson(RoomData(1));
    auto member = std::make_shared<LeavingMember>("user-producer");
    QCOMPARE(RoomEngine::Instance().Start(member, RoomId, true), 0);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    Corvanta::NDIStreamParameters ndi;
    ndi.sourceName = "EDIT-BAY-1 (Program Out)";
    const Corvanta::NDIStreamSettings settings(ndi);
    const std::string streamId = settings.GenerateStreamID("user-producer").ToString(true);
    (whenAdded ? member->leaveWhenAdded : member->leaveWhenAsked) = true;
    Corvanta::Demo::DemoRoomBackend::Instance().PublishStream(streamId, settings);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QVERIFY(!member->leaveWhenAsked && !member->leaveWhenAdded);
    if (!whenAdded) {
        const auto outgoing = member->Outgoing();
        QVERIFY(std::find(outgoing.begin(), outgoing.end(), streamId) == outgoing.end());
    }
    QVERIFY(!Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStreamSettings(streamId));
}

void TestDemoRoom::theCameraSwitchHoldsWhenTheCameraIsPublishedAgain_data()
{
    QTest::addColumn<QString>("how");
    // As the client publishes its streams again after a reconnection.
    QTest::newRow("published again") << "again";
    QTest::newRow("stopped and published again") << "stopped";
    // The engine publishes the camera itself in the room it joins.
    QTest::newRow("room joined again") << "rejoin";
}

// The client switched its camera off and keeps the capture it was handed with the camera stream. Published
// again, the stream goes on with that capture: the camera stays off (no picture for the preview nor the
// members) and comes back once switched on, and the client never hears that the stream ended.
void TestDemoRoom::theCameraSwitchHoldsWhenTheCameraIsPublishedAgain()
{
    QFETCH(QString, how);
    const std::string camera = "0:user-producer:camera";
    const auto member = Enter<ShowingMember>("user-producer");
    QVERIFY(member);
    const auto held = member->Held(camera);
    QVERIFY(held);
    QTRY_VERIFY_WITH_TIMEOUT(member->FramesOf(camera) > 0, WaitMs);
    held->SetVideoCaptureEnabled(false);

    const auto publishAgain = [camera] {
        Corvanta::Demo::DemoRoomBackend::Instance().PublishStream(camera, Corvanta::OutgoingStreamSettings{0, "Local"});
    };
    if (how == "rejoin") {
        QCOMPARE(RoomEngine::Instance().Start(member, RoomId, true), 0);
    } else if (how == "stopped") {
        member->OnEngineThread([camera, publishAgain] {
            RoomEngine::Instance().StopOutgoingStream(camera);
            publishAgain();
        });
    } else {
        publishAgain();
    }
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QCOMPARE(member->Held(camera), held);
    QVERIFY(!member->WasRemoved(camera));
    const auto record = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(camera);
    QVERIFY(record);
    QCOMPARE(record->GetCapture(), held);

    // A few of Ada's pictures at a time: the first lets a picture on its way arrive, over the second the
    // switched-off camera sends none.
    const auto tick = [&] {
        const int64_t mark = member->FramesOf("0:u-ada:camera");
        return QTest::qWaitFor([&] { return member->FramesOf("0:u-ada:camera") >= mark + 3; }, WaitMs);
    };
    QVERIFY(tick());
    const int64_t off = member->FramesOf(camera);
    QVERIFY(tick());
    QCOMPARE(member->FramesOf(camera), off);
    held->SetVideoCaptureEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(member->FramesOf(camera) > off, WaitMs);
}

void TestDemoRoom::aStreamStoppedEndsUnlessItGoesOn_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("ended");
    QTest::newRow("not published again") << QString() << true;
    QTest::newRow("published again") << "EDIT-BAY-1 (Program Out)" << false;
    QTest::newRow("published again from a source that is not there") << "NO-SUCH-SOURCE" << true;
}

// An NDI stream of the client's, stopped and at once published again: where it goes on, the client keeps
// showing it, and hears of no end; where it does not, the client hears that it ended.
void TestDemoRoom::aStreamStoppedEndsUnlessItGoesOn()
{
    QFETCH(QString, source);
    QFETCH(bool, ended);
    const auto member = Enter<ShowingMember>("user-producer");
    QVERIFY(member);
    Corvanta::NDIStreamParameters ndi;
    ndi.sourceName = "EDIT-BAY-1 (Program Out)";
    const std::string streamId = Corvanta::NDIStreamSettings(ndi).GenerateStreamID("user-producer").ToString(true);
    Corvanta::Demo::DemoRoomBackend::Instance().PublishStream(streamId, Corvanta::NDIStreamSettings(ndi));
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    const auto held = member->Held(streamId);
    QVERIFY(held);

    ndi.sourceName = source.toStdString();
    member->OnEngineThread([streamId, ndi] {
        RoomEngine::Instance().StopOutgoingStream(streamId);
        if (!ndi.sourceName.empty())
            Corvanta::Demo::DemoRoomBackend::Instance().PublishStream(streamId, Corvanta::NDIStreamSettings(ndi));
    });
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QCOMPARE(member->WasRemoved(streamId), ended);
    QCOMPARE(member->Held(streamId), ended ? nullptr : held);
    if (!ended) {
        const int64_t seen = member->FramesOf(streamId);
        QTRY_VERIFY_WITH_TIMEOUT(member->FramesOf(streamId) > seen, WaitMs);
    }
}

// The client was told that its NDI stream ended and drops the stream's item in its own time; it still shows
// the stream as it publishes it again. The engine announces the stream again, so that once the client has
// caught up it shows the stream, with the capture it kept, where before it was left with no item for a
// stream that went on.
void TestDemoRoom::aStreamPublishedAfterItsEndIsShownAgain()
{
    const auto member = Enter<ShowingMember>("user-producer");
    QVERIFY(member);
    member->TakeLater();
    Corvanta::NDIStreamParameters ndi;
    ndi.sourceName = "EDIT-BAY-1 (Program Out)";
    const Corvanta::NDIStreamSettings settings(ndi);
    const std::string streamId = settings.GenerateStreamID("user-producer").ToString(true);
    Corvanta::Demo::DemoRoomBackend::Instance().PublishStream(streamId, settings);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    member->Settle();
    const auto held = member->Held(streamId);
    QVERIFY(held);

    RoomEngine::Instance().StopOutgoingStream(streamId);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QVERIFY(member->WasRemoved(streamId));
    QVERIFY(member->HasStream(streamId));
    Corvanta::Demo::DemoRoomBackend::Instance().PublishStream(streamId, settings);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    member->Settle();
    QCOMPARE(member->Held(streamId), held);
    const int64_t seen = member->FramesOf(streamId);
    QTRY_VERIFY_WITH_TIMEOUT(member->FramesOf(streamId) > seen, WaitMs);
}

QTEST_GUILESS_MAIN(TestDemoRoom)
#include "tst_demoroom.moc"
