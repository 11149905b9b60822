// Every received message, as it came, reaches every handler held at that moment, in their order;
// nothing a handler throws stops the others or leaves the fan-out.
#include "LogCapture.h"
#include "room/RoomMessageFanOut.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"

#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Writes down who got which message, in one list for all handlers.
struct Calls {
    RoomMessageFanOut::Receive Record(const QString &name)
    {
        return [this, name](const Corvanta::DataChannelMessage &message) {
            seen << name + ":" + QString::fromStdString(message.senderUserId + ":" + message.text);
        };
    }
    QStringList seen;
};

// A handler its owner may hold or not, reached through a member function as the room's are.
struct Handler {
    Handler(Calls &calls, QString name) : record(calls.Record(std::move(name))) {}
    void Receive(const Corvanta::DataChannelMessage &message) { record(message); }
    void Fail(const Corvanta::DataChannelMessage &) { throw std::logic_error("held boom"); }
    RoomMessageFanOut::Receive record;
};

} // namespace

class tst_RoomMessageFanOut : public QObject {
    Q_OBJECT

private slots:
    void everyMessageReachesEveryHeldHandlerInOrder_data();
    void everyMessageReachesEveryHeldHandlerInOrder();
    void handlersAreTakenAtEachMessage();
    void failingHandlersStopNeitherTheOthersNorTheDelivery();
};

void tst_RoomMessageFanOut::everyMessageReachesEveryHeldHandlerInOrder_data()
{
    // Nothing here reads the text: what no handler would take still reaches them all, unchanged.
    QTest::addColumn<QString>("text");
    QTest::newRow("a drawing") << R"({"type":"draw-canvas-broadcast","streamId":"x"})";
    QTest::newRow("a pin") << R"({"type":"pinned-streams-broadcast"})";
    QTest::newRow("an unknown type") << R"({"type":"no-such-type"})";
    QTest::newRow("no type") << R"({"streamId":"x"})";
    QTest::newRow("not an object") << R"([{"type":"keep-alive"}])";
    QTest::newRow("not JSON") << "draw-canvas-broadcast";
    QTest::newRow("empty") << "";
}

void tst_RoomMessageFanOut::everyMessageReachesEveryHeldHandlerInOrder()
{
    QFETCH(QString, text);
    Calls calls;
    const auto held = std::make_shared<Handler>(calls, "held");
    const RoomMessageFanOut fanOut({
        {"first", calls.Record("first")},
        RoomMessageFanOut::IfHeld("held", [&] { return held; }, &Handler::Receive),
        RoomMessageFanOut::IfHeld("absent", [] { return std::shared_ptr<Handler>(); }, &Handler::Receive),
        {"last", calls.Record("last")},
    });
    fanOut.Deliver(Corvanta::DataChannelMessage{"peer", text.toStdString()});
    const QString message = "peer:" + text;
    QCOMPARE(calls.seen, (QStringList{"first:" + message, "held:" + message, "last:" + message}));
}

// The owner makes and lets go of its handlers while messages arrive: each message finds what is held
// when it arrives.
void tst_RoomMessageFanOut::handlersAreTakenAtEachMessage()
{
    Calls calls;
    std::shared_ptr<Handler> held;
    const RoomMessageFanOut fanOut({
        RoomMessageFanOut::IfHeld("held", [&] { return held; }, &Handler::Receive),
        {"always", calls.Record("always")},
    });
    fanOut.Deliver(Corvanta::DataChannelMessage{"a", "1"});
    held = std::make_shared<Handler>(calls, "held");
    fanOut.Deliver(Corvanta::DataChannelMessage{"b", "2"});
    held.reset();
    fanOut.Deliver(Corvanta::DataChannelMessage{"c", "3"});
    QCOMPARE(calls.seen, (QStringList{"always:a:1", "held:b:2", "always:b:2", "always:c:3"}));
}

void tst_RoomMessageFanOut::failingHandlersStopNeitherTheOthersNorTheDelivery()
{
    Calls calls;
    const auto held = std::make_shared<Handler>(calls, "held");
    const RoomMessageFanOut fanOut({
        {"thrower", [](const Corvanta::DataChannelMessage &) { throw std::runtime_error("boom"); }},
        {"between", calls.Record("between")},
        {"odd thrower", [](const Corvanta::DataChannelMessage &) { throw 7; }},
        RoomMessageFanOut::IfHeld("held thrower", [&] { return held; }, &Handler::Fail),
        {"after", calls.Record("after")},
    });
    LogCapture log;
    fanOut.Deliver(Corvanta::DataChannelMessage{"peer", "x"});
    QCOMPARE(calls.seen, (QStringList{"between:peer:x", "after:peer:x"}));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler thrower failed: boom"));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler odd thrower failed"));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler held thrower failed: held boom"));
}

QTEST_GUILESS_MAIN(tst_RoomMessageFanOut)
#include "tst_roommessagefanout.moc"
