// A received data-channel text is read once into a typed message or refused with its fault, never with
// an exception; the messages the client sends keep the exact text peers read.
#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/RoomMessage.h"

#include <QTest>

#include <string>

using Corvanta::RoomMessageFault;

namespace {

// An object of the type whose text is exactly `size` bytes long.
std::string PaddedTo(size_t size)
{
    const std::string head = R"({"type":"keep-alive","pad":")";
    const std::string tail = R"("})";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// An object of the type holding arrays nested `depth` deep, the object itself counted.
std::string NestedTo(int depth)
{
    const size_t arrays = size_t(depth - 1);
    return R"({"type":"keep-alive","deep":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

} // namespace

class tst_RoomMessage : public QObject {
    Q_OBJECT

private slots:
    void readsEachMessage_data();
    void readsEachMessage();
    void refusesMalformedText_data();
    void refusesMalformedText();
    void buildersWriteThePeersText_data();
    void buildersWriteThePeersText();
};

void tst_RoomMessage::readsEachMessage_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("type");
    QTest::newRow("drawing") << std::string(
        R"({"message":{"clearAllCanvas":false,"clearCanvas":false,"shapes":[]},"streamId":"0:u-a:camera","streamType":"basic","type":"draw-canvas-broadcast"})")
                             << std::string("draw-canvas-broadcast");
    QTest::newRow("pins") << std::string(
        R"({"type":"pinned-streams-broadcast","userId":"me","controlRecording":true,"pinnedStreams":["0:a:camera"]})")
                          << std::string("pinned-streams-broadcast");
    QTest::newRow("shared playback") << std::string(
        R"({"type":"shared-file-playback","streamId":"10:u-a:clip","status":{"duration":9000}})")
                                     << std::string("shared-file-playback");
    QTest::newRow("remote input") << std::string(R"({"type":"app-ctrl","e":"mouse-move","p":{"x":0.5,"y":0.25}})")
                                  << std::string("app-ctrl");
    QTest::newRow("keep-alive") << std::string(R"({"type":"keep-alive"})") << std::string("keep-alive");
    // Whether anybody takes a type is the dispatch's business, not the reader's.
    QTest::newRow("a type no client names") << std::string(R"({"type":"no-such-type","x":1})")
                                            << std::string("no-such-type");
    QTest::newRow("whitespace around") << std::string(" \n{ \"type\" : \"keep-alive\" }\t") << std::string("keep-alive");
    QTest::newRow("exactly the size limit") << PaddedTo(Corvanta::MaxRoomMessageBytes) << std::string("keep-alive");
    QTest::newRow("exactly the depth limit") << NestedTo(Corvanta::MaxRoomMessageDepth) << std::string("keep-alive");
}

void tst_RoomMessage::readsEachMessage()
{
    QFETCH(std::string, text);
    QFETCH(std::string, type);
    RoomMessageFault fault = RoomMessageFault::TooLarge;
    const auto message = Corvanta::ParseRoomMessage({"u-sender", text}, &fault);
    QVERIFY(message);
    QCOMPARE(fault, RoomMessageFault::None);
    QCOMPARE(message->senderUserId, std::string("u-sender"));
    QCOMPARE(message->type, type);
    QCOMPARE(message->text, text);
    QVERIFY(message->body == nlohmann::json::parse(text));
}

void tst_RoomMessage::refusesMalformedText_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<RoomMessageFault>("fault");
    QTest::newRow("empty") << std::string() << RoomMessageFault::NotJson;
    QTest::newRow("not JSON") << std::string("draw-canvas-broadcast") << RoomMessageFault::NotJson;
    QTest::newRow("cut short") << std::string(R"({"type":"keep-alive")") << RoomMessageFault::NotJson;
    QTest::newRow("trailing text") << std::string(R"({"type":"keep-alive"} {})") << RoomMessageFault::NotJson;
    QTest::newRow("invalid UTF-8") << std::string("{\"type\":\"keep-alive\",\"x\":\"\xff\"}") << RoomMessageFault::NotJson;
    QTest::newRow("an array") << std::string(R"([{"type":"keep-alive"}])") << RoomMessageFault::NotObject;
    QTest::newRow("a string") << std::string(R"("keep-alive")") << RoomMessageFault::NotObject;
    QTest::newRow("null") << std::string("null") << RoomMessageFault::NotObject;
    QTest::newRow("no type") << std::string(R"({"streamId":"x"})") << RoomMessageFault::NoType;
    QTest::newRow("empty type") << std::string(R"({"type":""})") << RoomMessageFault::NoType;
    QTest::newRow("a number for type") << std::string(R"({"type":7})") << RoomMessageFault::TypeNotString;
    QTest::newRow("null for type") << std::string(R"({"type":null})") << RoomMessageFault::TypeNotString;
    QTest::newRow("an array for type") << std::string(R"({"type":["keep-alive"]})") << RoomMessageFault::TypeNotString;
    QTest::newRow("one byte over the size limit") << PaddedTo(Corvanta::MaxRoomMessageBytes + 1)
                                                  << RoomMessageFault::TooLarge;
    QTest::newRow("one level over the depth limit") << NestedTo(Corvanta::MaxRoomMessageDepth + 1)
                                                    << RoomMessageFault::TooDeep;
    // Far deeper than any stack would take walked recursively.
    QTest::newRow("nested a hundred thousand deep") << std::string(100000, '[') + std::string(100000, ']')
                                                    << RoomMessageFault::TooDeep;
}

void tst_RoomMessage::refusesMalformedText()
{
    QFETCH(std::string, text);
    QFETCH(RoomMessageFault, fault);
    RoomMessageFault found = RoomMessageFault::None;
    QVERIFY(!Corvanta::ParseRoomMessage({"u-sender", text}, &found));
    QCOMPARE(found, fault);
    QVERIFY(!Corvanta::ParseRoomMessage({"u-sender", text}));
}

void tst_RoomMessage::buildersWriteThePeersText_data()
{
    namespace Build = Corvanta::RoomMessages;
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("stream state") << Build::StreamState("0:u:camera", true, false)
                                  << std::string(R"({"message":{"isAudioEnabled":true,"isVideoEnabled":false},"streamId":"0:u:camera","type":"stream-state-broadcast"})");
    QTest::newRow("stream mic") << Build::StreamMic("0:u:camera", false, true)
                                << std::string(R"({"message":{"isAudioEnabled":false,"isVideoEnabled":true},"streamId":"0:u:camera","type":"stream-mic-broadcast"})");
    QTest::newRow("drawing") << Build::DrawCanvasBroadcast(nlohmann::json::array({{{"id", "s1"}}}), "asset-7", "DAM", true, false)
                             << std::string(R"({"message":{"clearAllCanvas":false,"clearCanvas":true,"shapes":[{"id":"s1"}]},"streamId":"asset-7","streamType":"DAM","type":"draw-canvas-broadcast"})");
    QTest::newRow("keep-alive") << Build::KeepAlive() << std::string(R"({"type":"keep-alive"})");
    QTest::newRow("pins") << Build::PinnedStreamsBroadcast("me", {"0:a:camera", "0:b:camera"})
                          << std::string(R"({"controlRecording":true,"pinnedStreams":["0:a:camera","0:b:camera"],"type":"pinned-streams-broadcast","userId":"me"})");
    QTest::newRow("playback command") << Build::SharedFilePlaybackAction("10:u:clip", "pause")
                                      << std::string(R"({"action":"pause","streamId":"10:u:clip","type":"shared-file-playback"})");
    QTest::newRow("playback command with parameters")
        << Build::SharedFilePlaybackAction("10:u:clip", "seek", {{"millis", 1500}, {"relative", false}})
        << std::string(R"({"action":"seek","actionParams":{"millis":1500,"relative":false},"streamId":"10:u:clip","type":"shared-file-playback"})");
    QTest::newRow("playback status") << Build::SharedFilePlaybackStatus("10:u:clip", 250, 9000, true, 1.0, 1)
                                     << std::string(R"({"status":{"duration":9000,"isPaused":true,"privileges":1,"progress":250,"volume":1.0},"streamId":"10:u:clip","type":"shared-file-playback"})");
    QTest::newRow("input event") << Build::AppCtrlInput("key-down", {{"k", 65}, {"m", 0}}, 12, "u", "app-1")
                                 << std::string(R"({"a":"app-1","e":"key-down","p":{"k":65,"m":0},"t":12,"type":"app-ctrl","u":"u"})");
    QTest::newRow("input event without target") << Build::AppCtrlInput("mouse-move", {{"x", 0.5}}, 12, "u", "")
                                                << std::string(R"({"e":"mouse-move","p":{"x":0.5},"t":12,"type":"app-ctrl","u":"u"})");
    QTest::newRow("control request") << Build::AppCtrlPermissionRequest("u", "0:v:screen")
                                     << std::string(R"({"a":"0:v:screen","type":"app-ctrl-permission-request","u":"u"})");
    // A name that is no valid UTF-8 goes out replaced instead of failing the send.
    QTest::newRow("invalid UTF-8") << Build::PinnedStreamsBroadcast("m\xff", {})
                                   << std::string("{\"controlRecording\":true,\"pinnedStreams\":[],\"type\":\"pinned-streams-broadcast\",\"userId\":\"m\xef\xbf\xbd\"}");
}

void tst_RoomMessage::buildersWriteThePeersText()
{
    QFETCH(std::string, text);
    QFETCH(std::string, expected);
    QCOMPARE(text, expected);
    // What the client sends, it reads back as a message of the type it names.
    const auto message = Corvanta::ParseRoomMessage({"me", text});
    QVERIFY(message);
    QVERIFY(Corvanta::MessageTypes::IsKnown(message->type));
}

QTEST_GUILESS_MAIN(tst_RoomMessage)
#include "tst_roommessage.moc"
