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
    // The head is 28 bytes and the tail 2, so `size` must be at least 30; a `size` of 40 gives ten
    // `x`. Below 30 the unsigned subtraction wraps round to a huge count and the string
    // constructor throws.
    const std::string head = R"({"type":"keep-alive","pad":")";
    const std::string tail = R"("})";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// An object of the type holding arrays nested `depth` deep, the object itself counted.
std::string NestedTo(int depth)
{
    // The object is the first level, so a depth of 3 yields `"deep":[[]]`. The depth must be at
    // least 2: with 1 there would be no array and `deep` would have no value, which is not JSON at
    // all.
    const size_t arrays = size_t(depth - 1);
    return R"({"type":"keep-alive","deep":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in `_data`: the latter fills a table
// and the former runs once for each row. The tables hold finished texts, so a new case is usually
// one more row, with no change to the checking slot.
class tst_RoomMessage : public QObject {
    Q_OBJECT

private slots:
    void readsEachMessage_data();
    void readsEachMessage();
    void refusesMalformedText_data();
    void refusesMalformedText();
    void buildersWriteThePeersText_data();
    void buildersWriteThePeersText();
    void chatReadersKeepOnlyWhatIsWellFormed_data();
    void chatReadersKeepOnlyWhatIsWellFormed();
    void chatRequestAndDigestReadTheirOwn();
};

// Rows that must be accepted, the two limits included. The type is given apart from the text, so
// the check does not depend on a second way of finding it in the JSON.
void tst_RoomMessage::readsEachMessage_data()
{
    // The literals in the rows are wrapped in `std::string` because Qt Test stores a bare `const
    // char *` as a `QString`, which would not match the type of these columns.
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
    // The smallest message that is accepted: a type and nothing else.
    QTest::newRow("keep-alive") << std::string(R"({"type":"keep-alive"})") << std::string("keep-alive");
    // Whether anybody takes a type is the dispatch's business, not the reader's.
    QTest::newRow("a type no client names") << std::string(R"({"type":"no-such-type","x":1})")
                                            << std::string("no-such-type");
    // JSON allows white space around and between its tokens. The stored text must still be the
    // received one, white space included, since the test compares it unchanged.
    QTest::newRow("whitespace around") << std::string(" \n{ \"type\" : \"keep-alive\" }\t") << std::string("keep-alive");
    // Both limits are inclusive. The matching rows in refusesMalformedText_data go one byte and
    // one level further, so that together they pin each limit from both sides.
    QTest::newRow("exactly the size limit") << PaddedTo(Corvanta::MaxRoomMessageBytes) << std::string("keep-alive");
    QTest::newRow("exactly the depth limit") << NestedTo(Corvanta::MaxRoomMessageDepth) << std::string("keep-alive");
}

void tst_RoomMessage::readsEachMessage()
{
    QFETCH(std::string, text);
    QFETCH(std::string, type);
    // Starts as a fault on purpose: finding `None` afterwards proves that the parser also writes
    // the result when it succeeds.
    RoomMessageFault fault = RoomMessageFault::TooLarge;
    const auto message = Corvanta::ParseRoomMessage({"u-sender", text}, &fault);
    // A failed QVERIFY leaves the function, so the lines below dereference `message` only when
    // there is one.
    QVERIFY(message);
    QCOMPARE(fault, RoomMessageFault::None);
    QCOMPARE(message->senderUserId, std::string("u-sender"));
    QCOMPARE(message->type, type);
    QCOMPARE(message->text, text);
    // Compares parsed values, not text, so the order of keys and the white space do not matter
    // here.
    QVERIFY(message->body == nlohmann::json::parse(text));
}

void tst_RoomMessage::refusesMalformedText_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<RoomMessageFault>("fault");
    QTest::newRow("empty") << std::string() << RoomMessageFault::NotJson;
    // A type's bare name, without quotes or an object around it, is no JSON value.
    QTest::newRow("not JSON") << std::string("draw-canvas-broadcast") << RoomMessageFault::NotJson;
    QTest::newRow("cut short") << std::string(R"({"type":"keep-alive")") << RoomMessageFault::NotJson;
    // The first object is complete and valid; the parser must read to the end of the text and not
    // stop after the first value.
    QTest::newRow("trailing text") << std::string(R"({"type":"keep-alive"} {})") << RoomMessageFault::NotJson;
    // An ordinary literal instead of a raw one, because the `\xff` escape has to become a real
    // byte. That byte never occurs in UTF-8.
    QTest::newRow("invalid UTF-8") << std::string("{\"type\":\"keep-alive\",\"x\":\"\xff\"}") << RoomMessageFault::NotJson;
    // This row and the next two are valid JSON whose outermost value is not an object, even though
    // the array holds a well-formed message.
    QTest::newRow("an array") << std::string(R"([{"type":"keep-alive"}])") << RoomMessageFault::NotObject;
    QTest::newRow("a string") << std::string(R"("keep-alive")") << RoomMessageFault::NotObject;
    QTest::newRow("null") << std::string("null") << RoomMessageFault::NotObject;
    QTest::newRow("no type") << std::string(R"({"streamId":"x"})") << RoomMessageFault::NoType;
    // An empty type counts as a missing one, while a type of another kind, null included, has a
    // fault of its own in the rows below.
    QTest::newRow("empty type") << std::string(R"({"type":""})") << RoomMessageFault::NoType;
    QTest::newRow("a number for type") << std::string(R"({"type":7})") << RoomMessageFault::TypeNotString;
    QTest::newRow("null for type") << std::string(R"({"type":null})") << RoomMessageFault::TypeNotString;
    QTest::newRow("an array for type") << std::string(R"({"type":["keep-alive"]})") << RoomMessageFault::TypeNotString;
    // Apart from its length this text is a valid message, so the size alone can be what refuses
    // it. The same goes for the depth in the next row.
    QTest::newRow("one byte over the size limit") << PaddedTo(Corvanta::MaxRoomMessageBytes + 1)
                                                  << RoomMessageFault::TooLarge;
    QTest::newRow("one level over the depth limit") << NestedTo(Corvanta::MaxRoomMessageDepth + 1)
                                                    << RoomMessageFault::TooDeep;
    // Far deeper than any stack would take walked recursively.
    QTest::newRow("nested a hundred thousand deep") << std::string(100000, '[') + std::string(100000, ']')
                                                    << RoomMessageFault::TooDeep;
}

// Expects exactly one fault per text, which also fixes which check wins: the row of a hundred
// thousand arrays is no object either, yet it must be reported as `TooDeep`.
void tst_RoomMessage::refusesMalformedText()
{
    QFETCH(std::string, text);
    QFETCH(RoomMessageFault, fault);
    // Starts as `None`, so the comparison below fails if the parser refuses the text without
    // saying why.
    RoomMessageFault found = RoomMessageFault::None;
    QVERIFY(!Corvanta::ParseRoomMessage({"u-sender", text}, &found));
    QCOMPARE(found, fault);
    // The fault pointer may be left out; the text must be refused just the same.
    QVERIFY(!Corvanta::ParseRoomMessage({"u-sender", text}));
}

// The builders run here, while the table is filled, and the test slot only compares their results.
// The expected texts have their keys in alphabetical order at every level, and a new row must
// follow that too.
void tst_RoomMessage::buildersWriteThePeersText_data()
{
    namespace Build = Corvanta::RoomMessages;
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expected");
    // The two flags differ, and the next row swaps them, so a builder that mixed up audio and
    // video would fail.
    QTest::newRow("stream state") << Build::StreamState("0:u:camera", true, false)
                                  << std::string(R"({"message":{"isAudioEnabled":true,"isVideoEnabled":false},"streamId":"0:u:camera","type":"stream-state-broadcast"})");
    QTest::newRow("stream mic") << Build::StreamMic("0:u:camera", false, true)
                                << std::string(R"({"message":{"isAudioEnabled":false,"isVideoEnabled":true},"streamId":"0:u:camera","type":"stream-mic-broadcast"})");
    // The inner braces make one object with the single pair `id` and `s1`, and `json::array` makes
    // the list around it. The flags come in the opposite order to the text: the first, true, is
    // `clearCanvas` and the second, false, is `clearAllCanvas`.
    QTest::newRow("drawing") << Build::DrawCanvasBroadcast(nlohmann::json::array({{{"id", "s1"}}}), "asset-7", "DAM", true, false)
                             << std::string(R"({"message":{"clearAllCanvas":false,"clearCanvas":true,"shapes":[{"id":"s1"}]},"streamId":"asset-7","streamType":"DAM","type":"draw-canvas-broadcast"})");
    QTest::newRow("keep-alive") << Build::KeepAlive() << std::string(R"({"type":"keep-alive"})");
    // No argument supplies `controlRecording`; the builder writes it as true by itself.
    QTest::newRow("pins") << Build::PinnedStreamsBroadcast("me", {"0:a:camera", "0:b:camera"})
                          << std::string(R"({"controlRecording":true,"pinnedStreams":["0:a:camera","0:b:camera"],"type":"pinned-streams-broadcast","userId":"me"})");
    // Without parameters the `actionParams` key is absent, not null or an empty object; the next
    // row shows it present.
    QTest::newRow("playback command") << Build::SharedFilePlaybackAction("10:u:clip", "pause")
                                      << std::string(R"({"action":"pause","streamId":"10:u:clip","type":"shared-file-playback"})");
    QTest::newRow("playback command with parameters")
        << Build::SharedFilePlaybackAction("10:u:clip", "seek", {{"millis", 1500}, {"relative", false}})
        << std::string(R"({"action":"seek","actionParams":{"millis":1500,"relative":false},"streamId":"10:u:clip","type":"shared-file-playback"})");
    // Progress comes before duration in the arguments: 250 is the progress and 9000 the duration.
    // The volume has to keep its fraction, `1.0` and not `1`, as the comparison is by text.
    QTest::newRow("playback status") << Build::SharedFilePlaybackStatus("10:u:clip", 250, 9000, true, 1.0, 1)
                                     << std::string(R"({"status":{"duration":9000,"isPaused":true,"privileges":1,"progress":250,"volume":1.0},"streamId":"10:u:clip","type":"shared-file-playback"})");
    QTest::newRow("input event") << Build::AppCtrlInput("key-down", {{"k", 65}, {"m", 0}}, 12, "u", "app-1")
                                 << std::string(R"({"a":"app-1","e":"key-down","p":{"k":65,"m":0},"t":12,"type":"app-ctrl","u":"u"})");
    // An empty target leaves out the `a` key altogether instead of sending an empty string.
    QTest::newRow("input event without target") << Build::AppCtrlInput("mouse-move", {{"x", 0.5}}, 12, "u", "")
                                                << std::string(R"({"e":"mouse-move","p":{"x":0.5},"t":12,"type":"app-ctrl","u":"u"})");
    QTest::newRow("control request") << Build::AppCtrlPermissionRequest("u", "0:v:screen")
                                     << std::string(R"({"a":"0:v:screen","type":"app-ctrl-permission-request","u":"u"})");
    // The last three numbers are the times of creation, update and deletion, and a zero update or
    // deletion time is not written. The second message is deleted at 3000, so its content, `gone`,
    // must not go out either.
    QTest::newRow("chat messages") << Build::ChatMessages({{"m1", "u", "hi", 1000, 2000, 0}, {"m2", "u", "gone", 1000, 0, 3000}})
                                   << std::string(R"({"messages":[{"content":"hi","createdAt":1000,"id":"m1","updatedAt":2000,"userId":"u"},)"
                                                  R"({"createdAt":1000,"deletedAt":3000,"id":"m2","userId":"u"}],"type":"chat-messages"})");
    QTest::newRow("chat digest") << Build::ChatDigest({4, 5000})
                                 << std::string(R"({"count":4,"latest":5000,"type":"chat-digest"})");
    QTest::newRow("chat history request") << Build::ChatHistoryRequest({"a", "b"})
                                          << std::string(R"({"members":["a","b"],"type":"chat-history-request"})");
    // A name that is no valid UTF-8 goes out replaced instead of failing the send.
    QTest::newRow("invalid UTF-8") << Build::PinnedStreamsBroadcast("m\xff", {})
                                   << std::string("{\"controlRecording\":true,\"pinnedStreams\":[],\"type\":\"pinned-streams-broadcast\",\"userId\":\"m\xef\xbf\xbd\"}");
}

void tst_RoomMessage::buildersWriteThePeersText()
{
    QFETCH(std::string, text);
    QFETCH(std::string, expected);
    // Compares byte for byte: a changed key order or number format fails even where the JSON means
    // the same.
    QCOMPARE(text, expected);
    // What the client sends, it reads back as a message of the type it names.
    const auto message = Corvanta::ParseRoomMessage({"me", text});
    QVERIFY(message);
    // Parsing alone would not show this, since the parser also accepts types that no client names.
    QVERIFY(Corvanta::MessageTypes::IsKnown(message->type));
}

// A peer's chat entries are taken one by one: a malformed entry is left out, the rest is kept.
void tst_RoomMessage::chatReadersKeepOnlyWhatIsWellFormed_data()
{
    // Each entry is a single element of the `messages` array, not a whole message; the test slot
    // builds the message around it.
    QTest::addColumn<std::string>("entry");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a message") << std::string(R"({"id":"m","userId":"u","content":"hi","createdAt":1})") << true;
    // An entry with a deletion time is kept although it has no `content`, which is also how the
    // builder writes a deleted message.
    QTest::newRow("a deletion without text") << std::string(R"({"id":"m","userId":"u","createdAt":1,"deletedAt":2})") << true;
    QTest::newRow("no id") << std::string(R"({"userId":"u","content":"hi","createdAt":1})") << false;
    QTest::newRow("an empty author") << std::string(R"({"id":"m","userId":"","content":"hi","createdAt":1})") << false;
    QTest::newRow("no time") << std::string(R"({"id":"m","userId":"u","content":"hi"})") << false;
    QTest::newRow("a time that is text") << std::string(R"({"id":"m","userId":"u","content":"hi","createdAt":"1"})") << false;
    QTest::newRow("a negative time") << std::string(R"({"id":"m","userId":"u","content":"hi","createdAt":-5})") << false;
    // This is 2^53 + 1, the first whole number that a double cannot hold exactly.
    QTest::newRow("a time past 2^53") << std::string(R"({"id":"m","userId":"u","content":"hi","createdAt":9007199254740993})") << false;
    QTest::newRow("a text that is a number") << std::string(R"({"id":"m","userId":"u","content":7,"createdAt":1})") << false;
    // One byte over the limit. No `std::string` wrapper is needed here, as joining the literals
    // with the padding already gives one.
    QTest::newRow("an id too long") << R"({"id":")" + std::string(Corvanta::MaxChatIdBytes + 1, 'x') +
                                           R"(","userId":"u","content":"hi","createdAt":1})" << false;
    QTest::newRow("a text too long") << R"({"id":"m","userId":"u","createdAt":1,"content":")" +
                                            std::string(Corvanta::MaxChatContentBytes + 1, 'x') + R"("})" << false;
    QTest::newRow("not an object") << std::string(R"("m")") << false;
}

// Puts the row's entry in front of a good one, so the reader has to get past a malformed entry to
// reach the good one.
void tst_RoomMessage::chatReadersKeepOnlyWhatIsWellFormed()
{
    QFETCH(std::string, entry);
    QFETCH(bool, kept);
    const std::string good = R"({"id":"good","userId":"u","content":"ok","createdAt":1})";
    const auto message =
        Corvanta::ParseRoomMessage({"u", R"({"type":"chat-messages","messages":[)" + entry + "," + good + "]}"});
    // The message itself must parse whatever the entry holds: entries are judged by the chat
    // reader, not by ParseRoomMessage.
    QVERIFY(message);
    const auto states = Corvanta::ReadChatMessages(*message);
    // Two states when the row's entry is kept, otherwise only the good one. Checking the count
    // first also ensures that `back()` below is not called on an empty list.
    QCOMPARE(states.size(), size_t(kept ? 2 : 1));
    QCOMPARE(states.back().id, std::string("good"));
}

// The other chat readers take only their own type and its well-formed members.
void tst_RoomMessage::chatRequestAndDigestReadTheirOwn()
{
    // The text has a `members` list but the type of another message, so the history reader has to
    // go by the type and not by the field it finds.
    const auto messages = Corvanta::ParseRoomMessage({"u", R"({"type":"chat-messages","count":1,"members":["a"]})"});
    QVERIFY(!Corvanta::ReadChatDigest(*messages));
    QVERIFY(Corvanta::ReadChatHistoryRequest(*messages).empty());
    const auto request = Corvanta::ParseRoomMessage({"u", R"({"type":"chat-history-request","members":["a",7,"",null,"b"]})"});
    // The number, the empty string and the null are dropped one by one, and the remaining names
    // keep their order.
    QCOMPARE(Corvanta::ReadChatHistoryRequest(*request), (std::vector<std::string>{"a", "b"}));
    QVERIFY(Corvanta::ReadChatMessages(*request).empty());
    // A digest has no entries to drop, so one bad number refuses it whole: the count is negative
    // although `latest` is fine.
    const auto digest = Corvanta::ParseRoomMessage({"u", R"({"type":"chat-digest","count":-1,"latest":5})"});
    QVERIFY(!Corvanta::ReadChatDigest(*digest));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_RoomMessage)
#include "tst_roommessage.moc"
