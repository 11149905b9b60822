/*
 * Checks the room's registry of stream items: one item per key, lookups by key, direction or
 * predicate, and a separate list of popped-out ids. Each test starts from an empty registry of its
 * own and takes its items from the shared fixture. The pop-out list is kept apart from the items:
 * an id can be listed before its item is added, removing an item drops its id, and clearing the
 * items leaves the list alone.
 */
#include "StreamItemFixture.h"

#include "room/RoomStreamRegistry.h"

#include <QTest>

class TestRoomStreamRegistry : public QObject {
    Q_OBJECT
private slots:
    void keepsFirstItemOfAKey();
    void removesOnlyWhatItHolds();
    void listsByDirection();
    void keepsPopOutOrderWithoutDuplicates();

private:
    StreamItemFixture fixture;
};

void TestRoomStreamRegistry::keepsFirstItemOfAKey()
{
    RoomStreamRegistry registry;
    const auto first = fixture.Incoming("a");
    QVERIFY(registry.Add("a", first));
    // The second item is a different object under the same key, so the lookup below tells whether
    // the first was replaced.
    QVERIFY(!registry.Add("a", fixture.Incoming("a")));
    QCOMPARE(registry.Find("a"), first);
    QCOMPARE(registry.List().size(), size_t(1));
}

void TestRoomStreamRegistry::removesOnlyWhatItHolds()
{
    RoomStreamRegistry registry;
    const auto item = fixture.Incoming("a");
    registry.Add("a", item);
    registry.Add("b", fixture.Incoming("b"));
    // A key that is not held gives null, so removing twice is harmless: the first removal of "a"
    // returns the item, the second returns null.
    QCOMPARE(registry.Remove("missing"), nullptr);
    QCOMPARE(registry.Remove("a"), item);
    QVERIFY(!registry.Contains("a"));
    QCOMPARE(registry.Remove("a"), nullptr);
    QVERIFY(registry.Contains("b"));
    registry.Clear();
    QVERIFY(registry.List().empty());
}

void TestRoomStreamRegistry::listsByDirection()
{
    RoomStreamRegistry registry;
    const auto outgoing = fixture.Outgoing("mine");
    registry.Add("mine", outgoing);
    registry.Add("theirs", fixture.Incoming("theirs", Corvanta::StreamType::Participant));
    registry.Add("content", fixture.Incoming("content"));
    const auto sent = registry.List(Corvanta::StreamDirection::Outgoing);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent.front(), outgoing);
    QCOMPARE(registry.List(Corvanta::StreamDirection::Incoming).size(), size_t(2));
    QCOMPARE(registry.Count([](const StreamItem &stream) { return stream.IsParticipant(); }), 2);
    QCOMPARE(registry.FindFirst([](const StreamItem &stream) { return !stream.IsParticipant(); }),
             registry.Find("content"));
}

void TestRoomStreamRegistry::keepsPopOutOrderWithoutDuplicates()
{
    RoomStreamRegistry registry;
    registry.SetPoppedOut("b", true);
    registry.SetPoppedOut("a", true);
    registry.SetPoppedOut("b", true);
    registry.SetPoppedOut("c", false);
    // Setting "b" again neither adds it twice nor moves it behind "a", and setting "c" to false
    // when it was never listed adds nothing.
    QCOMPARE(registry.PoppedOut(), (std::vector<std::string>{"b", "a"}));
    registry.SetPoppedOut("b", false);
    QCOMPARE(registry.PoppedOut(), std::vector<std::string>{"a"});
    // A stream that leaves is popped out of nothing; the leave's clearing keeps the list.
    registry.Add("a", fixture.Incoming("a"));
    registry.Add("b", fixture.Incoming("b"));
    registry.SetPoppedOut("b", true);
    QCOMPARE(registry.Remove("a") != nullptr, true);
    QCOMPARE(registry.PoppedOut(), std::vector<std::string>{"b"});
    registry.Clear();
    QCOMPARE(registry.PoppedOut(), std::vector<std::string>{"b"});
}

QTEST_MAIN(TestRoomStreamRegistry)
#include "tst_roomstreamregistry.moc"
