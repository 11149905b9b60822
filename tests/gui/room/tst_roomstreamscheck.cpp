// The room's consistency check finds each rule a room's streams, order and pins can break, and
// nothing in a room that keeps them: the one check the room tests run after every step.
#include "StreamItemFixture.h"

#include "room/RoomStreamsCheck.h"
#include "room/StreamsOrderingHandler.h"

#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"

#include <QTest>

#include <memory>
#include <string>

namespace {

using Corvanta::StreamDirection;
using Corvanta::StreamType;

std::string Id(StreamType type, const std::string &owner, const std::string &coreId)
{
    return Corvanta::StreamIdentifier(type, owner, coreId).ToString(true);
}

// A room of the user "me", which names an active speaker and a main viewer's stream as a live room's
// view would, with a remote camera, a remote screen and the local camera.
struct CheckedRoom {
    CheckedRoom()
    {
        room->GetDetails().SetUserId("me");
        room->Init();
        room->AddStream(Item(Id(StreamType::Participant, "ann", "camera"), StreamDirection::Incoming));
        room->AddStream(Item(Id(StreamType::Screenshare, "ann", "screen"), StreamDirection::Incoming));
        room->AddStream(Item(room->GetLocalStreamId(), StreamDirection::Outgoing, local));
    }
    std::shared_ptr<StreamItem> Item(const std::string &id, StreamDirection direction,
                                     const std::shared_ptr<Corvanta::StreamCapture> &capture = nullptr) const
    {
        const auto type = Corvanta::StreamIdentifier(id, true).GetStreamType();
        return std::make_shared<StreamItem>(room, id, type, direction, id, true, capture);
    }
    StreamsOrderingHandler &Ordering() const { return *room->GetServices().GetStreamsOrderingHandler(); }

    const std::shared_ptr<FixtureRoom> room = std::make_shared<FixtureRoom>();
    const std::shared_ptr<Corvanta::StreamCapture> local = std::make_shared<Corvanta::StreamCapture>(0);
};

} // namespace

class tst_RoomStreamsCheck : public QObject {
    Q_OBJECT

private slots:
    void findsEachBrokenRule_data();
    void findsEachBrokenRule();
    void aLeftRoomKeepsItsRules();
};

void tst_RoomStreamsCheck::findsEachBrokenRule_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("fault");
    // Steps the room takes itself break nothing.
    QTest::newRow("streams, pins and a pop-out") << "room" << "";
    QTest::newRow("the order lets a stream go behind the room's back")
        << "unordered" << "streams of the room missing from the order: 0:ann:camera";
    QTest::newRow("the order takes a stream the room has not")
        << "foreign" << "ordered but not streams of the room: 0:bob:camera";
    QTest::newRow("listed as popped out while it is not")
        << "popped in" << "listed as popped out but not a popped-out stream of the room: 0:ann:camera";
    QTest::newRow("another member's stream under the local id")
        << "impostor" << "the local stream id names another member's stream: 0:me:camera";
    QTest::newRow("a main viewer's stream that is gone")
        << "gone primary" << "the active speaker or the main viewer's stream is not a stream of the room: 0:gone:camera";
}

void tst_RoomStreamsCheck::findsEachBrokenRule()
{
    QFETCH(QString, step);
    QFETCH(QString, fault);
    CheckedRoom checked;
    const auto &room = checked.room;
    const std::string camera = Id(StreamType::Participant, "ann", "camera");
    if (step == "room") {
        checked.Ordering().PinStream(camera);
        room->GetStream(Id(StreamType::Screenshare, "ann", "screen"))->SetPoppedOut(true);
        room->activeSpeaker = camera;
        QCoreApplication::processEvents();
        room->RemoveStream(Id(StreamType::Screenshare, "ann", "screen"));
        QCoreApplication::processEvents();
    } else if (step == "unordered") {
        checked.Ordering().RemoveStream(camera);
    } else if (step == "foreign") {
        checked.Ordering().AddStream(checked.Item(Id(StreamType::Participant, "bob", "camera"), StreamDirection::Incoming));
    } else if (step == "popped in") {
        room->GetStream(camera)->SetPoppedOut(true);
        QCoreApplication::processEvents();
        // The room follows the change on its next turn; until then its list is behind.
        room->GetStream(camera)->SetPoppedOut(false);
    } else if (step == "impostor") {
        room->RemoveStream(room->GetLocalStreamId());
        room->AddStream(checked.Item(room->GetLocalStreamId(), StreamDirection::Incoming));
    } else {
        room->primaryStream = Id(StreamType::Participant, "gone", "camera");
    }
    const auto faults = CheckRoomStreams(*room);
    QStringList found;
    for (const auto &line : faults)
        found << QString::fromStdString(line);
    QCOMPARE(found, fault.isEmpty() ? QStringList{} : QStringList{fault});
}

// The leave lets the order go and keeps the popped-out list with the room object: nothing is held
// against the streams that are gone.
void tst_RoomStreamsCheck::aLeftRoomKeepsItsRules()
{
    CheckedRoom checked;
    checked.room->GetStream(Id(StreamType::Participant, "ann", "camera"))->SetPoppedOut(true);
    QCoreApplication::processEvents();
    QCOMPARE(checked.room->GetPoppedOutStreams().size(), size_t(1));
    checked.room->LeaveRoom();
    QVERIFY(CheckRoomStreams(*checked.room).empty());
}

QTEST_GUILESS_MAIN(tst_RoomStreamsCheck)
#include "tst_roomstreamscheck.moc"
