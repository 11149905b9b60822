// Each received message, read once, reaches the handlers of its type and those of every type, in the
// order they were registered; nothing a handler throws stops the others or leaves the dispatch.
#include "LogCapture.h"
#include "room/RoomMessageDispatch.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RoomMessage.h"

#include <QTest>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

// Handlers that write down who got which message.
struct Calls {
    // The returned handler keeps a pointer to this object, so Calls has to outlive the deliveries;
    // the tests declare it before the dispatch. An entry reads name:type:sender, as in
    // "pins:pinned-streams-broadcast:peer".
    RoomMessageDispatch::Handler Record(const std::string &name)
    {
        return [this, name](const Corvanta::RoomMessage &message) {
            // Appends without a lock, so this recorder fits only tests that dispatch on one
            // thread.
            seen << QString::fromStdString(name + ":" + message.type + ":" + message.senderUserId);
        };
    }
    QStringList seen;
};

} // namespace

class tst_RoomMessageDispatch : public QObject {
    Q_OBJECT

private slots:
    void handsEachMessageToItsHandlers_data();
    void handsEachMessageToItsHandlers();
    void failingHandlersStopNeitherTheOthersNorTheDelivery();
    void registeringDuringDeliveryCountsFromTheNextMessage();
    void registersWhileAnotherThreadDelivers();
};

void tst_RoomMessageDispatch::handsEachMessageToItsHandlers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QString>("logged");
    // The handler for every type was registered between the two for drawings and is expected
    // between them: both sorts share one order.
    QTest::newRow("a drawing") << R"({"type":"draw-canvas-broadcast","streamId":"x"})"
                               << QStringList{"drawings:draw-canvas-broadcast:peer", "every:draw-canvas-broadcast:peer",
                                              "second drawings:draw-canvas-broadcast:peer"}
                               << "";
    QTest::newRow("a pin") << R"({"type":"pinned-streams-broadcast"})"
                           << QStringList{"every:pinned-streams-broadcast:peer", "pins:pinned-streams-broadcast:peer"}
                           << "";
    // Peers send it; nobody here takes it, and that is no news.
    QTest::newRow("a known type without a handler") << R"({"type":"keep-alive"})"
                                                    << QStringList{"every:keep-alive:peer"} << "";
    // The log calls the message dropped, but the handler for every type still gets it; only
    // handlers bound to a type miss out.
    QTest::newRow("an unknown type") << R"({"type":"no-such-type"})" << QStringList{"every:no-such-type:peer"}
                                     << "Dropped data channel message of unknown type no-such-type";
    // Without a readable type there is nothing to hand on, so here and in the next row not even
    // the handler for every type is called.
    QTest::newRow("not JSON") << "draw-canvas-broadcast" << QStringList{}
                              << "Dropped data channel message from peer: not JSON";
    QTest::newRow("no type") << R"({"streamId":"x"})" << QStringList{}
                             << "Dropped data channel message from peer: no type";
}

void tst_RoomMessageDispatch::handsEachMessageToItsHandlers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, seen);
    QFETCH(QString, logged);
    Calls calls;
    RoomMessageDispatch dispatch;
    // The rows above expect exactly this order of registration; moving a line here changes their
    // results.
    dispatch.Register(Corvanta::MessageTypes::DrawCanvasBroadcast, "drawings", calls.Record("drawings"));
    dispatch.RegisterForEveryType("every", calls.Record("every"));
    dispatch.Register(Corvanta::MessageTypes::PinnedStreamsBroadcast, "pins", calls.Record("pins"));
    dispatch.Register(Corvanta::MessageTypes::DrawCanvasBroadcast, "second drawings", calls.Record("second drawings"));
    LogCapture log;
    dispatch.Dispatch(Corvanta::DataChannelMessage{"peer", text.toStdString()});
    QCOMPARE(calls.seen, seen);
    // An empty text in the row means that no drop may be logged at all, not that the log goes
    // unchecked.
    if (!logged.isEmpty())
        QVERIFY(log.Contains(Corvanta::Logger::Debug, "LiveRoom", logged.toStdString()));
    else
        QVERIFY(!log.Mentions("Dropped data channel message"));
}

void tst_RoomMessageDispatch::failingHandlersStopNeitherTheOthersNorTheDelivery()
{
    Calls calls;
    RoomMessageDispatch dispatch;
    // Throws a standard exception, whose text must appear in the log after the handler's name.
    dispatch.Register(Corvanta::MessageTypes::KeepAlive, "thrower", [](const Corvanta::RoomMessage &) {
        throw std::runtime_error("boom");
    });
    // An int carries no message and is not a std::exception, so catching that type alone would let
    // it escape; the log can give only the handler's name.
    dispatch.RegisterForEveryType("odd thrower", [](const Corvanta::RoomMessage &) { throw 7; });
    // Registered last, so it is reached only if both throws before it were contained.
    dispatch.RegisterForEveryType("after", calls.Record("after"));
    LogCapture log;
    dispatch.Dispatch(Corvanta::DataChannelMessage{"peer", R"({"type":"keep-alive"})"});
    QCOMPARE(calls.seen, QStringList{"after:keep-alive:peer"});
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler thrower failed: boom"));
    QVERIFY(log.Contains(Corvanta::Logger::Error, "LiveRoom", "Data channel handler odd thrower failed"));
}

void tst_RoomMessageDispatch::registeringDuringDeliveryCountsFromTheNextMessage()
{
    Calls calls;
    RoomMessageDispatch dispatch;
    // Registers from inside a delivery on the same thread. A plain mutex held while handlers run
    // would deadlock here, and a vector walked directly could be reallocated under the loop.
    dispatch.RegisterForEveryType("first", [&](const Corvanta::RoomMessage &message) {
        calls.Record("first")(message);
        // The call is recorded first, so the size is 1 only during message "a" and "late" is
        // registered once. It misses "a", whose delivery is already under way, and gets "b" after
        // "first".
        if (calls.seen.size() == 1)
            dispatch.RegisterForEveryType("late", calls.Record("late"));
    });
    dispatch.Dispatch(Corvanta::DataChannelMessage{"a", R"({"type":"keep-alive"})"});
    dispatch.Dispatch(Corvanta::DataChannelMessage{"b", R"({"type":"keep-alive"})"});
    QCOMPARE(calls.seen, (QStringList{"first:keep-alive:a", "first:keep-alive:b", "late:keep-alive:b"}));
}

// The room registers on its own thread while the core's thread delivers.
void tst_RoomMessageDispatch::registersWhileAnotherThreadDelivers()
{
    RoomMessageDispatch dispatch;
    // Both values are shared between the two threads, hence atomic, and they are declared before
    // the thread so that they exist as long as it runs.
    std::atomic<int> delivered = 0;
    std::atomic<bool> stop = false;
    // Dispatches without a pause, so that the registrations below can fall into the middle of a
    // delivery.
    std::thread core([&] {
        while (!stop)
            dispatch.Dispatch(Corvanta::DataChannelMessage{"peer", R"({"type":"keep-alive"})"});
    });
    for (int i = 0; i < 50; ++i)
        dispatch.Register(Corvanta::MessageTypes::KeepAlive, "counter",
                          [&](const Corvanta::RoomMessage &) { ++delivered; });
    // Read after the last registration: the 50 further calls awaited below show that delivery
    // still works once registering is over.
    const int before = delivered;
    while (delivered < before + 50)
        std::this_thread::yield();
    stop = true;
    // The thread uses the locals of this function by reference, so it must end before they do;
    // destroying a std::thread that is still joinable would also terminate the program.
    core.join();
    QVERIFY(delivered >= before + 50);
}

QTEST_GUILESS_MAIN(tst_RoomMessageDispatch)
#include "tst_roommessagedispatch.moc"
