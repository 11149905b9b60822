/*
 * Runs PinnedStreamsBroadcastHandler in both directions: local pins become data-channel messages,
 * and received messages become local pins. The sending tests pin through Ordering(), switch the
 * recording state and drain what went out with SentPins() or directly. The receiving tests feed
 * text through Receive() and compare PinnedTokens() and the captured log. The mode given to
 * PinnedFixture picks the side: Conference sends while recorded, Recording accepts messages. The
 * fixture initializes the VideoRoom singleton and terminates it again, so fixtures live one after
 * another.
 */
#include "RoomStreamsFixture.h"

#include "LogCapture.h"
#include "room/PinnedStreamsBroadcastHandler.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/RecordingManager.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace {

// A room of the user "me" with remote cameras A, B and C, a recording manager and the handler.
struct PinnedFixture : RoomStreamsFixture {
    explicit PinnedFixture(RoomMode mode)
    {
        // Set before the handler is made, so the handler starts in this mode instead of seeing a
        // change to it.
        room->GetDetails().SetRoomMode(mode);
        AddAll({"A", "B", "C"});
        Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
        // Discards whatever the setup has sent, so the tests count only messages that follow a
        // pin, a recording change or a mode change.
        Corvanta::Testing::TakeSentDataChannelMessages();
        // As the room makes it: following the room's mode through its details.
        handler = std::make_shared<PinnedStreamsBroadcastHandler>(
            Corvanta::VideoRoom::Instance(), std::shared_ptr<const RoomDetails>(room, &room->GetDetails()),
            room->GetServices().GetStreamsOrderingHandler(), recording);
    }
    // The destructor body runs before the members and the base are destroyed, so the core is
    // terminated while the handler and the room still exist.
    ~PinnedFixture() { Corvanta::VideoRoom::Instance()->Terminate(); }

    // As the room hands it on: read once, by the room.
    void Receive(const std::string &sender, const std::string &text)
    {
        const auto message = Corvanta::ParseRoomMessage({sender, text});
        // On unreadable text QVERIFY records the failure and returns from Receive() only: the
        // handler is not called, but the calling test goes on.
        QVERIFY(message);
        handler->OnDataChannelMessage(*message);
    }

    // Order() marks a pinned stream with a trailing star: "B*", "A*", "C" gives "A", "B". The
    // result is sorted so that tests compare which streams are pinned, not where they stand.
    QStringList PinnedTokens() const
    {
        QStringList pinned;
        for (const auto &token : Order())
            if (token.endsWith('*'))
                pinned << token.chopped(1);
        pinned.sort();
        return pinned;
    }

    // The pins of every message sent since the last call, each sorted.
    QList<QStringList> SentPins()
    {
        QList<QStringList> result;
        for (const auto &text : Corvanta::Testing::TakeSentDataChannelMessages()) {
            QStringList pins;
            // Every drained text has to be a pin message: parse() throws on text that is not JSON,
            // and at() throws when pinnedStreams is absent.
            const auto message = nlohmann::json::parse(text);
            // "0:peer-A:camera" has the owner "peer-A"; dropping its first five characters leaves
            // the token "A".
            for (const auto &id : message.at("pinnedStreams"))
                pins << QString::fromStdString(Corvanta::StreamIdentifier(id.get<std::string>(), true).GetOwnerID())
                            .mid(5);
            pins.sort();
            // The order of the messages is kept; only the order of pins inside one message is
            // dropped.
            result.append(pins);
        }
        return result;
    }

    // Members are destroyed in reverse order, so the fixture gives up the handler before the
    // recording manager.
    std::shared_ptr<Corvanta::RecordingManager> recording = std::make_shared<Corvanta::RecordingManager>(true);
    std::shared_ptr<PinnedStreamsBroadcastHandler> handler;
};

// A null argument leaves its key out of the message. The parameters are JSON values so that a test
// can also send a wrong type, such as 7 for the user or "yes" for the control flag.
std::string PinMessage(const nlohmann::json &userId, const nlohmann::json &control, const nlohmann::json &pins)
{
    nlohmann::json message = {{"type", "pinned-streams-broadcast"}};
    if (!userId.is_null())
        message["userId"] = userId;
    if (!control.is_null())
        message["controlRecording"] = control;
    if (!pins.is_null())
        message["pinnedStreams"] = pins;
    return message.dump();
}

} // namespace

class tst_PinnedStreamsBroadcastHandler : public QObject {
    Q_OBJECT

private slots:
    void sendsExactMessage();
    void broadcastsOnlyChangesWhileRecorded();
    void modeChangeResendsPins();
    void receives_data();
    void receives();
    void appliesDifferenceOfPins();
    void otherModesIgnoreMessages();
};

// Compares the sent text character by character. nlohmann::json keeps object keys sorted, which is
// why controlRecording comes first and userId last whatever order they were set in.
void tst_PinnedStreamsBroadcastHandler::sendsExactMessage()
{
    PinnedFixture fixture(RoomMode::Conference);
    // Recording has to run before the pin is made, as a pin made while nothing is recorded sends
    // nothing at that moment.
    fixture.recording->RecordingStateChanged(true, 0);
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("A"));
    const auto sent = Corvanta::Testing::TakeSentDataChannelMessages();
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(QString::fromStdString(sent[0]),
             QStringLiteral(R"({"controlRecording":true,"pinnedStreams":["0:peer-A:camera"],)"
                            R"("type":"pinned-streams-broadcast","userId":"me"})"));
}

void tst_PinnedStreamsBroadcastHandler::broadcastsOnlyChangesWhileRecorded()
{
    PinnedFixture fixture(RoomMode::Conference);
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("A"));
    QVERIFY(fixture.SentPins().isEmpty());
    // Removes the pin again, as a recording that starts with a pin in place sends it at once; the
    // last block of this test shows that.
    fixture.Ordering().UnpinStream(RoomStreamsFixture::IdOf("A"));

    fixture.recording->RecordingStateChanged(true, 0);
    QVERIFY2(fixture.SentPins().isEmpty(), "nothing pinned, nothing sent");
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("B"));
    // The signal comes again with the same pins and must not cause a message: the result is {"B"}
    // and then the empty list, not {"B"} twice.
    emit fixture.Ordering().StreamsChanged();
    fixture.Ordering().UnpinStream(RoomStreamsFixture::IdOf("B"));
    QCOMPARE(fixture.SentPins(), QList<QStringList>({{"B"}, {}}));

    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("C"));
    fixture.recording->RecordingStateChanged(false, 0);
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("A"));
    fixture.recording->RecordingStateChanged(true, 0);
    // C goes out while recorded, and A is pinned silently while stopped. The restart sends the
    // full set {"A", "C"}, not just the pin added meanwhile.
    QCOMPARE(fixture.SentPins(), QList<QStringList>({{"C"}, {"A", "C"}}));
}

void tst_PinnedStreamsBroadcastHandler::modeChangeResendsPins()
{
    PinnedFixture fixture(RoomMode::Conference);
    fixture.recording->RecordingStateChanged(true, 0);
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("A"));
    fixture.room->GetDetails().SetRoomMode(RoomMode::StreamOnly);
    fixture.room->GetDetails().SetRoomMode(RoomMode::Conference);
    // The pin sends the first message and the return to Conference the second, although the pins
    // are unchanged. Leaving Conference sends nothing, as the block below confirms.
    QCOMPARE(fixture.SentPins(), QList<QStringList>({{"A"}, {"A"}}));
    // Broadcasting stays with Conference mode: a recording that restarts in another mode sends nothing.
    fixture.room->GetDetails().SetRoomMode(RoomMode::StreamOnly);
    fixture.recording->RecordingStateChanged(false, 0);
    fixture.recording->RecordingStateChanged(true, 0);
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("B"));
    QVERIFY(fixture.SentPins().isEmpty());
}

void tst_PinnedStreamsBroadcastHandler::receives_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("pinned");

    const nlohmann::json pinsA = {RoomStreamsFixture::IdOf("A")};
    // A null value, so PinMessage() omits the field it is passed for.
    const nlohmann::json none;
    // Level 0 with an empty logged text marks a message that must leave none of the four log lines
    // receives() looks for.
    auto row = [](const char *name, const char *sender, const std::string &text, int level, const char *logged,
                  const QStringList &pinned) {
        QTest::newRow(name) << sender << QString::fromStdString(text) << level << logged << pinned;
    };
    row("accepted", "me", PinMessage("me", true, pinsA), 4, "Accepting message: ", {"A"});
    row("other type", "me", R"({"type":"draw-canvas-broadcast"})", 0, "", {});
    row("missing pins", "me", PinMessage("me", true, none), 1, "Malformed message: ", {});
    row("missing user", "me", PinMessage(none, true, pinsA), 1, "Malformed message: ", {});
    row("other user", "other", PinMessage("other", true, pinsA), 1, "Rejecting message (incorrect user ID): ", {});
    row("numeric user", "me", PinMessage(7, true, pinsA), 1, "Rejecting message (incorrect user ID): ", {});
    // The userId in the text is not enough: the sender must be the room's user as well.
    row("forged user", "intruder", PinMessage("me", true, pinsA), 1, "Rejecting message (incorrect user ID): ", {});
    row("no control", "me", PinMessage("me", false, pinsA), 1, "Rejecting message (does not control recording): ", {});
    // A control flag of the wrong type is dropped without any of the four lines, while a plain
    // false, one row up, is logged as a rejection.
    row("control not bool", "me", PinMessage("me", "yes", pinsA), 0, "", {});
    // The type of the pins is not part of acceptance: the message is logged as accepted, yet a
    // string or numbers in place of a list of IDs pin nothing.
    row("pins a string", "me", PinMessage("me", true, "A"), 4, "Accepting message: ", {});
    row("pins of numbers", "me", PinMessage("me", true, {1, 2}), 4, "Accepting message: ", {});
}

void tst_PinnedStreamsBroadcastHandler::receives()
{
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(QString, logged);
    QFETCH(QStringList, pinned);
    PinnedFixture fixture(RoomMode::Recording);
    LogCapture log;
    fixture.Receive(sender.toStdString(), text.toStdString());
    for (const char *line : {"Accepting message: ", "Malformed message: ", "Rejecting message (incorrect user ID): ",
                             "Rejecting message (does not control recording): "}) {
        // Each of the four lines is checked, so the expected one must occur exactly once and the
        // other three not at all. An unexpected line is looked up at its usual level, 4 for the
        // one starting with 'A' and 1 for the rest.
        const int expected = logged == line ? 1 : 0;
        QCOMPARE(log.Count(expected ? level : (line[0] == 'A' ? 4 : 1), line + text.toStdString()), expected);
    }
    QCOMPARE(fixture.PinnedTokens(), pinned);
}

void tst_PinnedStreamsBroadcastHandler::appliesDifferenceOfPins()
{
    PinnedFixture fixture(RoomMode::Recording);
    const auto send = [&](const QStringList &tokens) {
        nlohmann::json ids = nlohmann::json::array();
        for (const auto &token : tokens)
            ids.push_back(RoomStreamsFixture::IdOf(token));
        fixture.Receive("me", PinMessage("me", true, ids));
    };
    send({"B", "C"});
    // Starts after the first message, so that the pinning of B by that message does not count
    // below.
    LogCapture log;
    // From {B, C} to {A, B}: A is pinned, C is unpinned, and B stays without being pinned anew.
    send({"A", "B"});
    QCOMPARE(fixture.PinnedTokens(), QStringList({"A", "B"}));
    QCOMPARE(log.Count(4, "Pinning stream: " + RoomStreamsFixture::IdOf("A")), 1);
    QCOMPARE(log.Count(4, "Pinning stream: " + RoomStreamsFixture::IdOf("B")), 0);
    QCOMPARE(log.Count(4, "Unpinning stream: " + RoomStreamsFixture::IdOf("C")), 1);
}

void tst_PinnedStreamsBroadcastHandler::otherModesIgnoreMessages()
{
    for (const auto mode : {RoomMode::Conference, RoomMode::StreamOnly, RoomMode::ViewOnly}) {
        PinnedFixture fixture(mode);
        LogCapture log;
        fixture.Receive("me", PinMessage("me", true, {RoomStreamsFixture::IdOf("A")}));
        // Has no pins and a false control flag, so Recording mode would log it at level 1; here it
        // must pass without a word.
        fixture.Receive("me", PinMessage("me", false, nullptr));
        QVERIFY(fixture.PinnedTokens().isEmpty());
        // The word "message" occurs in each level 1 line that receives() knows, so one count
        // covers them.
        QCOMPARE(log.Count(1, "message"), 0);
        QCOMPARE(log.Count(4, "Accepting"), 0);
    }
}

QTEST_GUILESS_MAIN(tst_PinnedStreamsBroadcastHandler)
#include "tst_pinnedstreamsbroadcasthandler.moc"
