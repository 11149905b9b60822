// The demo room's drawings, end to end through the room object: a simulated member draws every kind
// of shape on her screen share and later clears it on the room's script; what the local user draws
// leaves as messages that a member decodes back into the same shapes.
#include "RoomJoinFixture.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"

#include "room/Drawings/DrawingsManager.h"
#include "room/Drawings/DrawingsShape.h"
#include "room/Drawings/DrawingsSource.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

const std::string MemberScreen = "14:u-grace:screen";

std::string ShippedDemoData()
{
    QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

std::vector<std::string> ClassNames(const std::vector<std::shared_ptr<DrawingsShape>> &shapes)
{
    std::vector<std::string> names;
    for (const auto &shape : shapes)
        names.push_back(shape->ToJson().value("className", std::string()));
    return names;
}

} // namespace

class tst_StreamRoomDrawings : public QObject {
    Q_OBJECT

private slots:
    void demoRoomDrawsBothWays();
};

void tst_StreamRoomDrawings::demoRoomDrawsBothWays()
{
    JoinFixture fixture(true, true, ShippedDemoData());
    const auto &room = fixture.room;
    QVERIFY(Finish(room->GetStarts().StartInteractive("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    QVERIFY(room->GetDetails().GetRoomAccess()->IsRoomDrawingsEnabled());
    room->Connect();
    QTRY_VERIFY(room->GetStream(MemberScreen));
    const auto screen = room->GetStream(MemberScreen);

    // The member's script: every shape class on her screen, one after another, on that stream only.
    QTRY_COMPARE_WITH_TIMEOUT(screen->GetShapesOf("u-grace").size(), size_t(8), 10000);
    const auto drawn = screen->GetShapesOf("u-grace");
    QCOMPARE(ClassNames(drawn), (std::vector<std::string>{"Rectangle", "Ellipse", "Line", "Line", "Line",
                                                          "LinePath", "ErasedLinePath", "Text"}));
    for (const auto &stream : room->GetStreams())
        if (stream != screen)
            QVERIFY(stream->GetAuthors().empty());

    // The local user draws the same kinds on the own camera; the room carries the messages.
    QTRY_VERIFY(room->GetLocalStream());
    const auto camera = room->GetLocalStream();
    Corvanta::Testing::TakeSentDataChannelMessages();
    for (const auto &shape : drawn) {
        room->GetDrawings().SendShape(shape, camera->GetStreamIdentifier());
        camera->AddShape("me", shape);
    }
    DrawingsSource member;
    std::vector<std::string> records;
    for (const auto &text : Corvanta::Testing::TakeSentDataChannelMessages()) {
        const auto message = nlohmann::json::parse(text);
        if (message["type"] != "draw-canvas-broadcast")
            continue;
        QCOMPARE(message["streamId"].get<std::string>(), room->GetLocalStreamId());
        for (const auto &record : message["message"]["shapes"])
            records.push_back(record.dump());
        member.ApplyShapeRecords("me", message["message"]["shapes"], message["message"]["clearCanvas"].get<bool>());
    }
    const auto decoded = member.GetShapesOf("me");
    QCOMPARE(records.size(), drawn.size());
    QCOMPARE(decoded.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const auto original = drawn[i]->ToJson();
        QCOMPARE(QString::fromStdString(records[i]), QString::fromStdString(original.dump()));
        QCOMPARE(decoded[i]->GetType(), drawn[i]->GetType());
        QCOMPARE(decoded[i]->GetControlId(), drawn[i]->GetControlId());
        // A received path is smoothed again on arrival, as the sender's own was; everything else
        // comes back exactly.
        if (original["className"] != "LinePath" && original["className"] != "ErasedLinePath")
            QCOMPARE(QString::fromStdString(decoded[i]->ToJson().dump()), QString::fromStdString(original.dump()));
    }

    // The member clears her own canvas; the local drawing stays.
    QTRY_VERIFY_WITH_TIMEOUT(screen->GetShapesOf("u-grace").empty(), 10000);
    QCOMPARE(camera->GetShapesOf("me").size(), drawn.size());
}

QTEST_MAIN(tst_StreamRoomDrawings)
#include "tst_streamroomdrawings.moc"
