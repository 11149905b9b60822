// Leaving a room while the core floods it with pictures and data-channel messages. After the leave
// nothing of the room runs again, and the room and its stream items end on the GUI thread even when a
// core thread holds the last reference. Built under ThreadSanitizer in the sanitizer configuration.
#include "components/Stream/StreamController.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "utils/ThreadBoundObject.h"

#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"

#include <QPointer>
#include <QTest>
#include <QThread>

#include <nlohmann/json.hpp>

#include <atomic>

namespace {

constexpr int Participants = 4;
// The remote cameras and the local one.
constexpr int Streams = Participants + 1;
// Long enough that the leave comes while the flood goes on; the test waits for its end.
constexpr int FloodMs = 15000;

std::string FloodedRoom()
{
    nlohmann::json participants = nlohmann::json::array();
    nlohmann::json script = nlohmann::json::array();
    for (int i = 1; i <= Participants; ++i) {
        const std::string user = "u-" + std::to_string(i);
        participants.push_back({{"userId", user},
                                {"displayName", "Member " + std::to_string(i)},
                                {"role", i == 1 ? "owner" : "participant"},
                                {"streams", {{{"type", 0}, {"coreId", "camera"},
                                              {"pattern", {{"width", 64}, {"height", 36}, {"frameRate", 60}}}}}}});
    }
    for (int at = 50; at < FloodMs; at += 5) {
        const std::string user = "u-" + std::to_string(1 + (at / 5) % Participants);
        const std::string stream = "0:" + user + ":camera";
        if ((at / 5) % 2)
            script.push_back({{"delayMs", at}, {"sender", user}, {"message", {{"type", "keep-alive"}}}});
        else
            script.push_back({{"delayMs", at}, {"sender", user},
                              {"message", {{"type", "stream-state-broadcast"}, {"streamId", stream},
                                           {"message", {{"isAudioEnabled", true}, {"isVideoEnabled", true}}}}}});
    }
    const nlohmann::json data = {
        {"latencyMs", 0},
        {"rooms", {{{"id", "room-flood"}, {"hash", "flood"}, {"public", true}, {"features", {28}},
                    {"live", {{"participants", participants}, {"script", script}}}}}}};
    return data.dump();
}

// What happens to the room's objects after the leave, as seen from any thread.
struct AfterLeave {
    std::atomic<bool> left = false;
    std::atomic<int> messagesAfter = 0;
    std::atomic<int> framesAfter = 0;
    std::atomic<int> destroyed = 0;
    std::atomic<int> destroyedElsewhere = 0;

    void Touch(std::atomic<int> &count)
    {
        if (left)
            ++count;
    }

    void Watch(QObject *object)
    {
        QObject::connect(object, &QObject::destroyed, [this] {
            ++destroyed;
            if (QThread::currentThread() != qApp->thread())
                ++destroyedElsewhere;
        });
    }
};

} // namespace

class tst_RoomLeave : public QObject {
    Q_OBJECT

private slots:
    void leavingUnderFloodTouchesNothingAfterwards();
};

void tst_RoomLeave::leavingUnderFloodTouchesNothingAfterwards()
{
    // Made before the core starts its threads: the listeners below reach it through Qt's connection
    // lists, whose locks the race checker cannot see.
    AfterLeave after;
    Corvanta::Testing::LoadDemoDataJson(FloodedRoom());
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me"});
    Corvanta::Backend::CredentialStore::Store({"token", "refresh", "id", 0});
    auto room = MakeThreadBound<StreamRoom>(Corvanta::VideoRoom::Instance());
    // Connected before the core can deliver: the room emits its messages on the core's thread, and a
    // connection made while it emits is published under Qt's lock, which the race checker cannot see.
    QObject listener;
    after.Watch(room.get());
    connect(room.get(), &StreamRoom::DataChannelMessageReceived, &listener,
            [&after] { after.Touch(after.messagesAfter); }, Qt::DirectConnection);
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    room->Init();
    auto start = room->GetStarts().StartInteractive("flood", {RoomKind::Service, RoomMode::Conference, 0, 25});
    QTRY_VERIFY(start.isFinished());
    QVERIFY(room->IsInitialized());
    room->Connect();
    QTRY_COMPARE_WITH_TIMEOUT(room->GetStreams().size(), size_t(Streams), 10000);

    // Every remote stream in a tile that takes its pictures straight from the core's threads.
    std::vector<std::unique_ptr<StreamController>> tiles;
    for (const auto &stream : room->GetStreams()) {
        after.Watch(stream.get());
        connect(stream.get(), &StreamItem::CurrentFrameChanged, &listener,
                [&after] { after.Touch(after.framesAfter); }, Qt::DirectConnection);
        if (stream->GetStreamDirection() != Corvanta::StreamDirection::Incoming)
            continue;
        tiles.push_back(std::make_unique<StreamController>());
        tiles.back()->SetStream(stream);
    }
    QCOMPARE(tiles.size(), size_t(Participants));
    for (const auto &tile : tiles)
        QTRY_VERIFY(tile->IsFrameAvailable());

    room->LeaveRoom();
    after.left = true;
    // The view goes first, then the window's reference; the core's threads may still hold one.
    tiles.clear();
    QPointer<StreamRoom> watched(room.get());
    room.reset();
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 10000);
    QTRY_COMPARE(after.destroyed.load(), Streams + 1);
    QCOMPARE(after.destroyedElsewhere.load(), 0);

    Corvanta::VideoRoom::Instance()->Terminate();
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(FloodMs + 5000));
    QCoreApplication::processEvents();
    QCOMPARE(after.messagesAfter.load(), 0);
    QCOMPARE(after.framesAfter.load(), 0);
}

QTEST_MAIN(tst_RoomLeave)
#include "tst_roomleave.moc"
