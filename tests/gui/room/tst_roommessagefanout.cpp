// Every received message is announced as it came, read once, and handed to the handlers of its type
// held at that moment, in their order; a text that does not read reaches no handler; nothing a handler
// throws stops the others or leaves the fan-out.
#include "LogCapture.h"
#include "room/RoomMessageFanOut.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RoomMessage.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// Writes down who got which message, in one list for all handlers, and what each was handed.
struct Calls {
    RoomMessageFanOut::Receive Record(const QString &name)
    {
        return [this, name](const Corvanta::RoomMessage &message) {
            seen << name + ":" + QString::fromStdString(message.senderUserId + ":" + message.type);
            handed.push_back(&message);
        };
    }
    RoomMessageFanOut::Announce Announce()
    {
        return [this](const Corvanta::DataChannelMessage &message) {
            seen << "announced:" + QString::fromStdString(message.senderUserId + ":" + message.text);
        };
    }
    QStringList seen;
    std::vector<const Corvanta::RoomMessage *> handed;
};

// A handler its owner may hold or not, reached through a member function as the room's are.
struct Handler {
    Handler(Calls &calls, QString name) : record(calls.Record(std::move(name))) {}
    void Receive(const Corvanta::RoomMessage &message) { record(message); }
    void Fail(const Corvanta::RoomMessage &) { throw std::logic_error("held boom"); }
    RoomMessageFanOut::Receive record;
};

using Types = std::vector<std::string>;

} // namespace

class tst_RoomMessageFanOut : public QObject {
    Q_OBJECT

private slots:
    void messagesGoToTheHandlersOfTheirType_data();
    void messagesGoToTheHandlersOfTheirType();
    void textsThatDoNotReadReachNoHandler_data();
    void textsThatDoNotReadReachNoHandler();
    void handlersAreTakenAtEachMessage();
    void failingHandlersStopNeitherTheOthersNorTheDelivery();
};

void tst_RoomMessageFanOut::messagesGoToTheHandlersOfTheirType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("handlers");
    QTest::newRow("a drawing") << R"({"type":"draw-canvas-broadcast","streamId":"x"})"
                               << QStringList{"every", "drawings", "drawings and pins", "last"};
    QTest::newRow("a pin") << R"({"type":"pinned-streams-broadcast"})"
                           << QStringList{"every", "drawings and pins", "last"};
    // A type nobody named still goes to those that take every message.
    QTest::newRow("an unknown type") << R"({"type":"no-such-type"})" << QStringList{"every", "last"};
    QTest::newRow("a known type nobody named") << R"({"type":"keep-alive"})" << QStringList{"every", "last"};
}

void tst_RoomMessageFanOut::messagesGoToTheHandlersOfTheirType()
{
    QFETCH(QString, text);
    QFETCH(QStringList, handlers);
    Calls calls;
    const auto held = std::make_shared<Handler>(calls, "drawings and pins");
    const RoomMessageFanOut fanOut(calls.Announce(), {
        {"every", {}, calls.Record("every")},
        {"drawings", {"draw-canvas-broadcast"}, calls.Record("drawings")},
        RoomMessageFanOut::IfHeld("drawings and pins", {"draw-canvas-broadcast", "pinned-streams-broadcast"},
                                  [&] { return held; }, &Handler::Receive),
        RoomMessageFanOut::IfHeld("absent", {}, [] { return std::shared_ptr<Handler>(); }, &Handler::Receive),
        {"last", {}, calls.Record("last")},
    });
    fanOut.Deliver(Corvanta::DataChannelMessage{"peer", text.toStdString()});
    const std::string type = nlohmann::json::parse(text.toStdString())["type"];
    QStringList expected{"announced:peer:" + text};
    for (const auto &handler : handlers)
        expected << handler + ":peer:" + QString::fromStdString(type);
    QCOMPARE(calls.seen, expected);
    // Read once: every handler was handed the same message.
    QVERIFY(std::all_of(calls.handed.begin(), calls.handed.end(), [&](auto *m) { return m == calls.handed[0]; }));
}

void tst_RoomMessageFanOut::textsThatDoNotReadReachNoHandler_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    QTest::newRow("no type") << R"({"streamId":"x"})" << "no type";
    QTest::newRow("a type that is no string") << R"({"type":7})" << "type is not a string";
    QTest::newRow("not an object") << R"([{"type":"app-ctrl"}])" << "not a JSON object";
    QTest::newRow("not JSON") << "draw-canvas-broadcast" << "not JSON";
    QTest::newRow("empty") << "" << "not JSON";
}

void tst_RoomMessageFanOut::textsThatDoNotReadReachNoHandler()
{
    QFETCH(QString, text);
    QFETCH(QString, fault);
    Calls calls;
    const RoomMessageFanOut fanOut(calls.Announce(), {
        {"every", {}, calls.Record("every")},
        {"app-ctrl", {"app-ctrl"}, calls.Record("app-ctrl")},
    });
    LogCapture log;
    fanOut.Deliver(Corvanta::DataChannelMessage{"peer", text.toStdString()});
    // Announced as it came, as every received message is, and no further.
    QCOMPARE(calls.seen, QStringList{"announced:peer:" + text});
    const QString line = "Dropped a data channel message from peer: " + fault;
    QCOMPARE(log.Count(Corvanta::Logger::Warning, line.toStdString()), 1);
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "Dropped a data channel message"), 1);
}

// The owner makes and lets go of its handlers while messages arrive: each message finds what is held
// when it arrives.
void tst_RoomMessageFanOut::handlersAreTakenAtEachMessage()
{
    Calls calls;
    std::shared_ptr<Handler> held;
    const RoomMessageFanOut fanOut({}, {
        RoomMessageFanOut::IfHeld("held", {}, [&] { return held; }, &Handler::Receive),
        {"always", {}, calls.Record("always")},
    });
    const auto deliver = [&](const std::string &sender) {
        fanOut.Deliver(Corvanta::DataChannelMessage{sender, R"({"type":"t"})"});
    };
    deliver("a");
    held = std::make_shared<Handler>(calls, "held");
    deliver("b");
    held.reset();
    deliver("c");
    QCOMPARE(calls.seen, (QStringList{"always:a:t", "held:b:t", "always:b:t", "always:c:t"}));
}

void tst_RoomMessageFanOut::failingHandlersStopNeitherTheOthersNorTheDelivery()
{
    Calls calls;
    const auto held = std::make_shared<Handler>(calls, "held");
    const RoomMessageFanOut fanOut([](const Corvanta::DataChannelMessage &) { throw std::runtime_error("loud"); }, {
        {"thrower", {}, [](const Corvanta::RoomMessage &) { throw std::runtime_error("boom"); }},
        {"between", {}, calls.Record("between")},
        {"odd thrower", {}, [](const Corvanta::RoomMessage &) { throw 7; }},
        RoomMessageFanOut::IfHeld("held thrower", {}, [&] { return held; }, &Handler::Fail),
        {"after", {}, calls.Record("after")},
    });
    LogCapture log;
    fanOut.Deliver(Corvanta::DataChannelMessage{"peer", R"({"type":"x"})"});
    QCOMPARE(calls.seen, (QStringList{"between:peer:x", "after:peer:x"}));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler announcement failed: loud"));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler thrower failed: boom"));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler odd thrower failed"));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler held thrower failed: held boom"));
}

QTEST_GUILESS_MAIN(tst_RoomMessageFanOut)
#include "tst_roommessagefanout.moc"
