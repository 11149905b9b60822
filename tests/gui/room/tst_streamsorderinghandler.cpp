/*
 * Checks the order of a room's streams when they are added, pinned, moved, removed or promoted
 * because someone speaks. The tests build their own RoomStreamsFixture, add streams under short
 * names and reach them through the ids that IdOf() gives. Order() then returns the short names,
 * with a trailing * on a pinned stream. Where announcements matter, a QSignalSpy made after the
 * setup counts StreamsChanged, so that only the step under test is counted.
 */
#include "RoomStreamsFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

class tst_StreamsOrderingHandler : public QObject {
    Q_OBJECT

private slots:
    void insertsByKind();
    void addingTwiceKeepsOneEntry();
    // Qt Test pairs this slot with reorders() by the _data suffix and runs reorders() once for
    // each row.
    void reorders_data();
    void reorders();
    void pinningUnknownOrUncountedChangesNothing();
    void activeSpeakerExchangesWithLeastRecentlyActive();
    void activeSpeakerPromotedOverPinnedAndRestored();
    void visibleActiveSpeakerStaysPut();
    void removingUnknownEmitsNothing();
    void destroyedRoomMakesAddingInert();
};

void tst_StreamsOrderingHandler::insertsByKind()
{
    RoomStreamsFixture fixture;
    // The kinds arrive mixed, so the result shows both rules: the kinds are grouped as L, S, C, R,
    // and within a kind the order of arrival is kept (C1 before C2, R1 before R2).
    fixture.AddAll({"L", "R1", "S", "C1", "R2", "C2"});
    QCOMPARE(fixture.Order(), QStringList({"L", "S", "C1", "C2", "R1", "R2"}));
}

void tst_StreamsOrderingHandler::addingTwiceKeepsOneEntry()
{
    RoomStreamsFixture fixture;
    fixture.Add("R1");
    QSignalSpy changed(&fixture.Ordering(), &StreamsOrderingHandler::StreamsChanged);
    // The room already holds this item, and adding the fixture's stream has put it in the order,
    // so the direct AddStream() below is a second add of the same stream.
    const auto item = fixture.room->GetStream(RoomStreamsFixture::IdOf("R1"));
    fixture.Ordering().AddStream(item);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fixture.Order(), QStringList({"R1"}));
}

// Each row: the streams, the pins to make first, the operation ("pin X", "unpin X", "move X Y") and
// the order afterwards.
void tst_StreamsOrderingHandler::reorders_data()
{
    // The column names and types must match the QFETCH calls in reorders().
    QTest::addColumn<QStringList>("streams");
    QTest::addColumn<QStringList>("pins");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expected");

    // The place stays the same and only the pin mark changes, yet reorders() still expects one
    // StreamsChanged for it.
    QTest::newRow("pin first unpinned stays") << QStringList{"U1", "U2"} << QStringList{} << "pin U1"
                                              << QStringList{"U1*", "U2"};
    QTest::newRow("pin gathers ahead") << QStringList{"U1", "U2", "U3"} << QStringList{} << "pin U3"
                                       << QStringList{"U3*", "U1", "U2"};
    // With no unpinned stream present, P1 goes behind the remaining pinned ones, which is the end
    // of the list.
    QTest::newRow("unpin all pinned goes last") << QStringList{"P1", "P2", "P3"} << QStringList{"P1", "P2", "P3"}
                                                << "unpin P1" << QStringList{"P2*", "P3*", "P1"};
    // With unpinned streams present, P1 does not go to the end: it lands one place behind the
    // first unpinned stream, between U1 and U2.
    QTest::newRow("unpin among unpinned") << QStringList{"P1", "P2", "U1", "U2"} << QStringList{"P1", "P2"}
                                          << "unpin P1" << QStringList{"P2*", "U1", "P1", "U2"};
    // Moving forward puts M1 behind its target M3, while the next row, moving backward, puts M4
    // ahead of its target M2. In both cases the moved stream takes the place that the target had.
    QTest::newRow("move forward") << QStringList{"M1", "M2", "M3", "M4"} << QStringList{} << "move M1 M3"
                                  << QStringList{"M2", "M3", "M1", "M4"};
    QTest::newRow("move backward") << QStringList{"M1", "M2", "M3", "M4"} << QStringList{} << "move M4 M2"
                                   << QStringList{"M1", "M4", "M2", "M3"};
    // M3 was not pinned but becomes so by taking the place of the pinned M1, which keeps its own
    // pin.
    QTest::newRow("move takes target's pin") << QStringList{"M1", "M2", "M3"} << QStringList{"M1"} << "move M3 M1"
                                             << QStringList{"M3*", "M1*", "M2"};
    QTest::newRow("move onto unknown goes last") << QStringList{"M1", "M2", "M3"} << QStringList{} << "move M1 Q9"
                                                 << QStringList{"M2", "M3", "M1"};
    QTest::newRow("pin content moves among cameras") << QStringList{"C1", "U1"} << QStringList{} << "pin C1"
                                                     << QStringList{"U1", "C1*"};
}

void tst_StreamsOrderingHandler::reorders()
{
    QFETCH(QStringList, streams);
    QFETCH(QStringList, pins);
    QFETCH(QString, operation);
    QFETCH(QStringList, expected);
    RoomStreamsFixture fixture;
    fixture.AddAll(streams);
    // The pins come before the spy, because each of them may announce a change of its own.
    for (const auto &pin : pins)
        fixture.Ordering().PinStream(RoomStreamsFixture::IdOf(pin));
    const QStringList words = operation.split(' ');
    QSignalSpy changed(&fixture.Ordering(), &StreamsOrderingHandler::StreamsChanged);
    // Whatever is neither pin nor unpin is run as a move and therefore needs two names.
    if (words[0] == "pin")
        fixture.Ordering().PinStream(RoomStreamsFixture::IdOf(words[1]));
    else if (words[0] == "unpin")
        fixture.Ordering().UnpinStream(RoomStreamsFixture::IdOf(words[1]));
    else
        fixture.Ordering().MoveStream(RoomStreamsFixture::IdOf(words[1]), RoomStreamsFixture::IdOf(words[2]));
    QCOMPARE(fixture.Order(), expected);
    QCOMPARE(changed.count(), 1);
}

void tst_StreamsOrderingHandler::pinningUnknownOrUncountedChangesNothing()
{
    RoomStreamsFixture fixture;
    fixture.AddAll({"U1", "V1"});
    // Popping out happens before the spy exists, so an announcement caused by it cannot be
    // mistaken for one caused by pinning.
    fixture.room->GetStream(RoomStreamsFixture::IdOf("U1"))->SetPoppedOut(true);
    QSignalSpy changed(&fixture.Ordering(), &StreamsOrderingHandler::StreamsChanged);
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("X"));
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("U1"));
    fixture.Ordering().PinStream(RoomStreamsFixture::IdOf("V1"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fixture.Order(), QStringList({"U1", "V1"}));
}

void tst_StreamsOrderingHandler::activeSpeakerExchangesWithLeastRecentlyActive()
{
    RoomStreamsFixture fixture;
    fixture.AddAll({"U1", "U2", "U3", "U4", "U5"});
    fixture.Ordering().VisibleThumbnailsCountChanged(3);
    fixture.Ordering().OnActiveSpeakerChanged(RoomStreamsFixture::IdOf("U5"), {});
    // The two streams swap places and the others do not shift: U5 was outside the three visible
    // places and takes U1's, while U1 goes to the fifth place that U5 left.
    QCOMPARE(fixture.Order(), QStringList({"U5", "U2", "U3", "U4", "U1"}));
}

void tst_StreamsOrderingHandler::activeSpeakerPromotedOverPinnedAndRestored()
{
    RoomStreamsFixture fixture;
    fixture.AddAll({"P1", "P2", "P3", "U1", "U2"});
    // All three visible places are pinned, so there is no unpinned visible stream for the speaker
    // to swap with.
    for (const auto &pin : {"P1", "P2", "P3"})
        fixture.Ordering().PinStream(RoomStreamsFixture::IdOf(pin));
    QCOMPARE(fixture.Order(), QStringList({"P1*", "P2*", "P3*", "U1", "U2"}));
    fixture.Ordering().VisibleThumbnailsCountChanged(3);
    fixture.Ordering().OnActiveSpeakerChanged(RoomStreamsFixture::IdOf("U2"), {});
    // U2 is put in the third place, the last visible one, and pushes P3 out of view without
    // unpinning it.
    QCOMPARE(fixture.Order(), QStringList({"P1*", "P2*", "U2", "P3*", "U1"}));
    fixture.Ordering().OnActiveSpeakerChanged(RoomStreamsFixture::IdOf("P1"), {});
    // P1 is already visible, so it needs no promotion. The earlier one is undone, and P3 and U2
    // are back where they were.
    QCOMPARE(fixture.Order(), QStringList({"P1*", "P2*", "P3*", "U1", "U2"}));
}

void tst_StreamsOrderingHandler::visibleActiveSpeakerStaysPut()
{
    RoomStreamsFixture fixture;
    fixture.AddAll({"U1", "U2", "U3"});
    fixture.Ordering().VisibleThumbnailsCountChanged(3);
    const auto before = fixture.Ordering().GetOrderedStreams()[1].lastActiveTime;
    // The last check needs a strictly later time, so the clock must have moved on before U2
    // speaks.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    QSignalSpy changed(&fixture.Ordering(), &StreamsOrderingHandler::StreamsChanged);
    fixture.Ordering().OnActiveSpeakerChanged(RoomStreamsFixture::IdOf("U2"), {});
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fixture.Order(), QStringList({"U1", "U2", "U3"}));
    QVERIFY(fixture.Ordering().GetOrderedStreams()[1].lastActiveTime > before);
}

void tst_StreamsOrderingHandler::removingUnknownEmitsNothing()
{
    RoomStreamsFixture fixture;
    fixture.Add("U1");
    QSignalSpy changed(&fixture.Ordering(), &StreamsOrderingHandler::StreamsChanged);
    fixture.Ordering().RemoveStream("0:nobody:camera");
    QCOMPARE(changed.count(), 0);
    // Behind the room's back: the room still holds the stream the order lets go.
    fixture.watch.Stop();
    fixture.Ordering().RemoveStream(RoomStreamsFixture::IdOf("U1"));
    // The spy has run since before the unknown id was removed, so the count of one belongs to U1
    // alone.
    QCOMPARE(changed.count(), 1);
    QVERIFY(fixture.Order().isEmpty());
}

void tst_StreamsOrderingHandler::destroyedRoomMakesAddingInert()
{
    // Both pointers are declared outside the inner block so that the handler and the item outlive
    // the fixture and its room.
    std::shared_ptr<StreamsOrderingHandler> ordering;
    std::shared_ptr<StreamItem> item;
    {
        RoomStreamsFixture fixture;
        fixture.Add("U1");
        ordering = fixture.room->GetServices().GetStreamsOrderingHandler();
        item = fixture.room->GetStream(RoomStreamsFixture::IdOf("U1"));
    }
    // Takes out whatever is left of U1 first; otherwise the final check could not tell an old
    // entry from one that AddStream() had added.
    ordering->RemoveStream(RoomStreamsFixture::IdOf("U1"));
    ordering->AddStream(item);
    QVERIFY(ordering->GetOrderedStreams().empty());
}

// Runs the slots under a QCoreApplication, without a display. The .moc file is included because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_StreamsOrderingHandler)
#include "tst_streamsorderinghandler.moc"
