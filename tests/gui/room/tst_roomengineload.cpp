// Nine live streams and steady data-channel traffic for a while: the core's threads (engine,
// pictures, channel) and the GUI thread work on one room at once. Built under ThreadSanitizer in the
// sanitizer configuration, where it runs for 20 seconds.
#include "RoomStreamsWatch.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"

#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"

#include <QElapsedTimer>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

#if defined(__SANITIZE_THREAD__)
// GCC announces ThreadSanitizer with this macro, Clang through __has_feature. That test sits in a
// nested #if because a preprocessor without __has_feature could not parse the call.
constexpr int SoakSeconds = 20;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int SoakSeconds = 20;
#else
constexpr int SoakSeconds = 3;
#endif
#else
constexpr int SoakSeconds = 3;
#endif

// Returns the demo data as JSON: eight participants with a camera each, joining 20 ms apart, and a
// script with one message every 40 ms until the given time is up. For 3 seconds that is 73
// messages, at 100, 140 and so on up to 2980 ms.
std::string BusyRoom(int seconds)
{
    nlohmann::json participants = nlohmann::json::array();
    nlohmann::json script = nlohmann::json::array();
    for (int i = 1; i <= 8; ++i) {
        const std::string user = "u-" + std::to_string(i);
        participants.push_back({{"userId", user},
                                {"displayName", "Member " + std::to_string(i)},
                                {"role", i == 1 ? "owner" : "participant"},
                                {"joinAfterMs", i * 20},
                                {"streams", {{{"type", 0}, {"coreId", "camera"},
                                              {"pattern", {{"width", 64}, {"height", 36}, {"frameRate", 30}}}}}}});
    }
    for (int at = 100; at < seconds * 1000; at += 40) {
        // The step number picks both the sender and the kind of message. At 100 ms it is 2, so u-3
        // sends a keep-alive; at 140 ms it is 3, so the camera of u-4 is named in a state
        // broadcast. As 8 and 3 share no factor, 24 steps (960 ms) pair every participant with
        // every kind.
        const std::string user = "u-" + std::to_string(1 + (at / 40) % 8);
        const std::string stream = "0:" + user + ":camera";
        switch ((at / 40) % 3) {
        case 0:
            script.push_back({{"delayMs", at}, {"sender", user},
                              {"message", {{"type", "stream-state-broadcast"}, {"streamId", stream},
                                           {"message", {{"isAudioEnabled", true}, {"isVideoEnabled", true}}}}}});
            break;
        case 1:
            // Sender and userId are both the room's own user. The test enters in Conference mode,
            // where the pin handler ignores such messages, so they only load the delivery; the
            // pins are flipped by the GUI loop.
            script.push_back({{"delayMs", at}, {"sender", "me"},
                              {"message", {{"type", "pinned-streams-broadcast"}, {"userId", "me"},
                                           {"controlRecording", true}, {"pinnedStreams", {stream}}}}});
            break;
        default:
            script.push_back({{"delayMs", at}, {"sender", user}, {"message", {{"type", "keep-alive"}}}});
        }
    }
    const nlohmann::json data = {
        {"latencyMs", 0},
        {"rooms", {{{"id", "room-busy"}, {"hash", "busy"}, {"public", true}, {"features", {28}},
                    {"live", {{"participants", participants}, {"script", script}}}}}}};
    return data.dump();
}

} // namespace

class tst_RoomEngineLoad : public QObject {
    Q_OBJECT

private slots:
    void nineStreamsWithTraffic();
};

void tst_RoomEngineLoad::nineStreamsWithTraffic()
{
    Corvanta::Testing::LoadDemoDataJson(BusyRoom(SoakSeconds));
    // The account ID must be "me", the name the scripted pin messages use.
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me"});
    Corvanta::Backend::CredentialStore::Store({"token", "refresh", "id", 0});
    auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    // Every pin the soak flips and every stream the core brings is checked against the room's rules.
    RoomStreamsWatch watch{room};
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    room->Init();
    // "busy" is the hash given to the room in BusyRoom(); both must change together.
    auto start = room->GetStarts().StartInteractive("busy", {RoomKind::Service, RoomMode::Conference, 0, 25});
    QTRY_VERIFY(start.isFinished());
    // A finished start is not yet a successful one, hence the separate check.
    QVERIFY(room->IsInitialized());
    room->Connect();
    // Eight remote cameras and the local one. The last participant joins after 160 ms, so the
    // streams arrive one by one.
    QTRY_COMPARE_WITH_TIMEOUT(room->GetStreams().size(), size_t(9), 10000);

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < SoakSeconds * 1000) {
        // The GUI side reads and pins while the core's threads deliver.
        for (const auto &stream : room->GetStreams()) {
            // The picture is not used: the read itself is the point, as it meets the core's
            // threads while they replace the frame.
            stream->GetCurrentFrame();
            stream->SetPinned(!stream->IsPinned());
        }
        room->GetCoreDelegate()->BroadcastStreamState();
        // qWait() runs the event loop, so work the core's threads queue for the GUI thread is
        // handled during the soak; a plain sleep would hold it up.
        QTest::qWait(20);
    }
    for (const auto &stream : room->GetStreams())
        QVERIFY2(stream->GetCurrentFrame(), stream->GetStreamIdentifier().ToString(true).c_str());
    // The room is left and this reference dropped before the core terminates, and the test ends
    // only after the data channel has finished delivering.
    room->LeaveRoom();
    room.reset();
    Corvanta::VideoRoom::Instance()->Terminate();
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
}

QTEST_MAIN(tst_RoomEngineLoad)
#include "tst_roomengineload.moc"
