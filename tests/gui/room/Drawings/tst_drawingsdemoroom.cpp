// A simulated member of the stand-in room draws every kind of shape and clears on a script; the local
// user's drawing goes out as messages that a member decodes back into the same shapes.
#include "DrawingsRoomFixture.h"

#include "room/Drawings/DrawingsEllipse.h"
#include "room/Drawings/DrawingsErasedLinePath.h"
#include "room/Drawings/DrawingsLine.h"
#include "room/Drawings/DrawingsRectangle.h"
#include "room/Drawings/DrawingsTextBox.h"

#include <QFile>
#include <QTest>

namespace {

// Returns a null JSON value if the file cannot be opened, which the caller's is_object() check
// turns into a test failure. Malformed JSON makes parse throw instead.
nlohmann::json Script()
{
    QFile file(QStringLiteral(CORVANTA_TEST_DATA_DIR "/host_drawing_script.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return nlohmann::json::parse(file.readAll().toStdString());
}

// Builds eight shapes in a fixed order, with ids local-0 to local-7, so that the receiving side
// can be compared index by index.
std::vector<std::shared_ptr<DrawingsShape>> LocalShapes()
{
    std::vector<std::shared_ptr<DrawingsShape>> shapes;
    auto rectangle = std::make_shared<DrawingsRectangle>();
    rectangle->StartAt(10, 10);
    rectangle->ExtendTo(50, 40);
    auto ellipse = std::make_shared<DrawingsEllipse>();
    ellipse->StartAt(60, 10);
    // The end point lies left of the start, so a drag against the x axis is covered as well.
    ellipse->ExtendTo(20, 90);
    shapes = {rectangle, ellipse};
    // The three lines share their geometry and differ in arrow and dash alone: plain, arrow,
    // dashed.
    for (auto [arrow, dash] : {std::pair{false, 0u}, {true, 0u}, {false, 20u}}) {
        auto line = std::make_shared<DrawingsLine>();
        line->StartAt(1, 1);
        line->ExtendTo(300, 200);
        line->SetArrow(arrow);
        line->SetDash(dash);
        line->SetColor(QColor(Qt::red));
        shapes.push_back(line);
    }
    auto path = std::make_shared<DrawingsLinePath>();
    for (QPointF point : {QPointF(0, 0), QPointF(10, 5), QPointF(20, 30), QPointF(40, 10)})
        path->AddPoint(point);
    shapes.push_back(path);
    // Built from the path after its points were added. The two are separate objects, so the loop
    // below gives each its own id and stroke width.
    shapes.push_back(std::make_shared<DrawingsErasedLinePath>(*path));
    auto text = std::make_shared<DrawingsTextBox>();
    text->SetText("Hello");
    text->SetFontPixelSize(24);
    text->StartAt(100, 100);
    shapes.push_back(text);
    for (size_t i = 0; i < shapes.size(); ++i) {
        // A text box's stroke width travels but is never read back.
        if (shapes[i]->GetType() != DrawingsShapeType::Text)
            shapes[i]->SetStrokeWidth(4.5);
        shapes[i]->SetControlId("local-" + std::to_string(i));
    }
    return shapes;
}

} // namespace

class tst_DrawingsDemoRoom : public QObject {
    Q_OBJECT
private slots:
    void memberDrawsAndClearsOnScript();
    void localDrawingReachesTheMembers();
};

void tst_DrawingsDemoRoom::memberDrawsAndClearsOnScript()
{
    const auto script = Script();
    QVERIFY(script.is_object());
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(Corvanta::StreamType::Participant, "host", "cam");
    const auto screen = fixture.AddStream(Corvanta::StreamType::Screenshare, "host", "screen");
    // A shape by another author has to be there first: the own clear must leave it and the clear
    // of everything must remove it.
    camera->AddShape("local", std::make_shared<DrawingsRectangle>());

    Corvanta::Testing::PlayDataChannelScript(script["draw"].dump());
    // Delivery is awaited before the shapes are read, because playing the script does not by
    // itself mean that they have arrived.
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    const auto drawn = camera->GetShapesOf("host");
    QCOMPARE(drawn.size(), size_t(8));
    QList<DrawingsShapeType> types;
    for (const auto &shape : drawn)
        types << shape->GetType();
    QCOMPARE(types, (QList<DrawingsShapeType>{DrawingsShapeType::Square, DrawingsShapeType::Circle,
                                              DrawingsShapeType::DrawingsLine, DrawingsShapeType::Arrow,
                                              DrawingsShapeType::Dash, DrawingsShapeType::DrawingsLinePath,
                                              DrawingsShapeType::DrawingsErasedLinePath, DrawingsShapeType::Text}));
    // Both streams belong to host, so this shows that the messages are routed by stream and not by
    // their sender.
    QVERIFY(screen->GetAuthors().empty());

    Corvanta::Testing::PlayDataChannelScript(script["clearOwn"].dump());
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    // The host's eight shapes give way to one, while the shape by local stays.
    QCOMPARE(camera->GetShapesOf("host").size(), size_t(1));
    QCOMPARE(camera->GetShapesOf("local").size(), size_t(1));

    Corvanta::Testing::PlayDataChannelScript(script["clearAll"].dump());
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    QVERIFY(camera->GetAuthors().empty());
}

void tst_DrawingsDemoRoom::localDrawingReachesTheMembers()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(Corvanta::StreamType::Participant, "local", "cam");
    const auto shapes = LocalShapes();
    for (const auto &shape : shapes) {
        // SendShape produces the message; AddShape just stores the shape in the local stream.
        fixture.Manager().SendShape(shape, camera->GetStreamIdentifier());
        camera->AddShape("local", shape);
    }
    // A bare source plays the receiver: it gets nothing but the records taken from the sent
    // messages.
    DrawingsSource member;
    for (const auto &message : DrawingsRoomFixture::Sent()) {
        QCOMPARE(message["streamId"].get<std::string>(), camera->GetStreamIdentifier().ToString(true));
        member.ApplyShapeRecords("local", message["message"]["shapes"], message["message"]["clearCanvas"].get<bool>());
    }
    const auto decoded = member.GetShapesOf("local");
    QCOMPARE(decoded.size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        QCOMPARE(decoded[i]->GetType(), shapes[i]->GetType());
        QCOMPARE(decoded[i]->GetControlId(), shapes[i]->GetControlId());
        // Type and id are compared for each shape, the full JSON for those that are not paths. The
        // text box can take part because LocalShapes leaves its stroke width alone.
        const auto original = shapes[i]->ToJson();
        if (original["className"] != "LinePath" && original["className"] != "ErasedLinePath")
            QCOMPARE(QString::fromStdString(decoded[i]->ToJson().dump()), QString::fromStdString(original.dump()));
    }
}

QTEST_MAIN(tst_DrawingsDemoRoom)
#include "tst_drawingsdemoroom.moc"
