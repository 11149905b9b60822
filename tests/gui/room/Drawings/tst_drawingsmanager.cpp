/*
 * Runs the drawings manager inside a test room and looks at both of its directions: the messages
 * it sends and what received messages do to the shapes of the streams. A test adds streams and
 * shapes through the fixture, then calls the manager or feeds it a message as a given sender. Sent
 * messages are collected, and reading them empties the collection, so a check sees what was sent
 * since the last one. Shapes are kept per author on each stream, which is why checks ask for one
 * author's ids.
 */
#include "DrawingsRoomFixture.h"

#include "room/Drawings/DrawingsActionEngine.h"
#include "room/Drawings/DrawingsLine.h"
#include "room/Drawings/DrawingsRectangle.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RoomMessage.h"
#include "SettingsKeys.h"

#include <QSignalSpy>
#include <QTest>

using Corvanta::StreamType;

namespace {

// Geometry, colors and width are fixed so that two calls with the same id give the same JSON.
// encodesMessages relies on this: the expected record and the sent one come from separate calls.
std::shared_ptr<DrawingsShape> Rectangle(const char *id)
{
    auto shape = std::make_shared<DrawingsRectangle>();
    shape->StartAt(1, 2);
    shape->ExtendTo(4, 6);
    shape->SetFillColor(QColor(Qt::white));
    shape->SetStrokeColor(QColor(92, 65, 255));
    shape->SetStrokeWidth(10);
    shape->SetControlId(id);
    return shape;
}

std::string RecordText(const char *id)
{
    return Rectangle(id)->ToJson().dump();
}

// Pastes its arguments into the message unescaped. An empty shapes text gives an empty list, and
// extra must bring its own leading comma, as in ,"clearCanvas":true. Without extra both clear
// flags are absent, which the receiver has to accept.
std::string Broadcast(const std::string &streamId, const std::string &shapes, const std::string &extra = {},
                      const std::string &streamType = "basic")
{
    return R"({"type":"draw-canvas-broadcast","streamType":")" + streamType + R"(","streamId":")" + streamId
        + R"(","message":{"shapes":[)" + shapes + "]" + extra + "}}";
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<DrawingsShape>> &shapes)
{
    std::vector<std::string> ids;
    for (const auto &shape : shapes)
        ids.push_back(shape->GetControlId());
    return ids;
}

} // namespace

class tst_DrawingsManager : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and data row, so settings stored by one run,
    // such as the tool state, do not reach the next.
    void init() { Corvanta::Configuration::ResetForTesting(); }
    void encodesMessages_data();
    void encodesMessages();
    void receives_data();
    void receives();
    void clearAllCanvasNeedsTheSendersRight();
    void ignoresWhileRoomDrawingsDisabled();
    void receivesOnTheCoreThread();
    void undoRedoAndClearBroadcast();
    void clearAllDrawings_data();
    void clearAllDrawings();
    void failedSendsEachLog();
    void signalsOfStateChanges();
    void removedStreamTakesItsAuthorsShapes();
    void doesNothingWithoutRoom();
};

void tst_DrawingsManager::encodesMessages_data()
{
    QTest::addColumn<int>("streamType");
    QTest::addColumn<int>("shapeCount");
    QTest::addColumn<bool>("clearCanvas");
    QTest::addColumn<bool>("clearAllCanvas");
    QTest::addColumn<QString>("expected");
    // The expected texts are compared character by character, so their keys stand in the
    // alphabetical order in which nlohmann::json writes an object.
    const QString record = QString::fromStdString(RecordText("c-1"));
    QTest::newRow("one rectangle, basic")
        << int(StreamType::Participant) << 1 << false << false
        << QStringLiteral(R"({"message":{"clearAllCanvas":false,"clearCanvas":false,"shapes":[%1]},"streamId":"0:alice:cam","streamType":"basic","type":"draw-canvas-broadcast"})").arg(record);
    // For this stream type the message carries the bare core id cam, while the other rows carry
    // type, user and core id joined by colons, as in 0:alice:cam.
    QTest::newRow("asset library uses core id")
        << int(StreamType::DAM) << 1 << false << false
        << QStringLiteral(R"({"message":{"clearAllCanvas":false,"clearCanvas":false,"shapes":[%1]},"streamId":"cam","streamType":"DAM","type":"draw-canvas-broadcast"})").arg(record);
    QTest::newRow("clear own")
        << int(StreamType::Screenshare) << 0 << true << false
        << R"({"message":{"clearAllCanvas":false,"clearCanvas":true,"shapes":[]},"streamId":"14:alice:cam","streamType":"basic","type":"draw-canvas-broadcast"})";
    QTest::newRow("clear all")
        << int(StreamType::Participant) << 0 << true << true
        << R"({"message":{"clearAllCanvas":true,"clearCanvas":true,"shapes":[]},"streamId":"0:alice:cam","streamType":"basic","type":"draw-canvas-broadcast"})";
}

void tst_DrawingsManager::encodesMessages()
{
    QFETCH(int, streamType);
    QFETCH(int, shapeCount);
    QFETCH(bool, clearCanvas);
    QFETCH(bool, clearAllCanvas);
    QFETCH(QString, expected);
    DrawingsRoomFixture fixture;
    std::vector<std::shared_ptr<DrawingsShape>> shapes;
    if (shapeCount)
        shapes.push_back(Rectangle("c-1"));
    fixture.Manager().BroadcastShapes(shapes, Corvanta::StreamIdentifier(StreamType(streamType), "alice", "cam"),
                                      clearCanvas, clearAllCanvas);
    const auto sent = Corvanta::Testing::TakeSentDataChannelMessages();
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(QString::fromStdString(sent[0]), expected);
    QCOMPARE(QString::fromStdString(DrawingsManager::EncodeKeepAlive()), QStringLiteral(R"({"type":"keep-alive"})"));
}

// Before each row the camera holds old by peer and the library holds lib by other; the message
// then comes from peer. The expected lists name peer's shapes first, so a record that reaches the
// library appears as new, lib.
void tst_DrawingsManager::receives_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cameraShapes");
    QTest::addColumn<QStringList>("libraryShapes");
    const auto record = QString::fromStdString(RecordText("new"));
    const auto rec = [&](const std::string &s) { return QString::fromStdString(s); };
    QTest::newRow("basic by identifier") << rec(Broadcast("0:peer:cam", record.toStdString())) << QStringList{"old", "new"} << QStringList{"lib"};
    // No stream has file-7 as its full identifier, so the lookup goes on to the core id and finds
    // the library, although the message says basic.
    QTest::newRow("basic falls back to core id") << rec(Broadcast("file-7", record.toStdString())) << QStringList{"old"} << QStringList{"new", "lib"};
    QTest::newRow("asset library by core id") << rec(Broadcast("file-7", record.toStdString(), "", "DAM")) << QStringList{"old"} << QStringList{"new", "lib"};
    // With DAM the long form of an identifier finds nothing, even though its last part is the core
    // id of the library.
    QTest::newRow("asset library never by identifier") << rec(Broadcast("3:peer:file-7", record.toStdString(), "", "DAM")) << QStringList{"old"} << QStringList{"lib"};
    QTest::newRow("missing stream type") << QStringLiteral(R"({"type":"draw-canvas-broadcast","streamId":"0:peer:cam","message":{"shapes":[%1]}})").arg(record) << QStringList{"old", "new"} << QStringList{"lib"};
    QTest::newRow("unknown stream") << rec(Broadcast("0:peer:nothing", record.toStdString())) << QStringList{"old"} << QStringList{"lib"};
    QTest::newRow("keep-alive") << R"({"type":"keep-alive"})" << QStringList{"old"} << QStringList{"lib"};
    QTest::newRow("other type") << QStringLiteral(R"({"type":"pinned-streams-broadcast","streamId":"0:peer:cam","message":{"shapes":[]}})") << QStringList{"old"} << QStringList{"lib"};
    QTest::newRow("not json") << "{nope" << QStringList{"old"} << QStringList{"lib"};
    // An empty list counts as a clear of the sender's shapes even without the clearCanvas flag.
    QTest::newRow("empty list clears sender") << rec(Broadcast("0:peer:cam", "")) << QStringList{} << QStringList{"lib"};
    QTest::newRow("replace sender") << rec(Broadcast("0:peer:cam", record.toStdString(), R"(,"clearCanvas":true)")) << QStringList{"new"} << QStringList{"lib"};
    // The number 1 is not accepted as a boolean, and the message is refused as a whole: the
    // well-formed record new is not added either.
    QTest::newRow("flag of wrong type after apply") << rec(Broadcast("0:peer:cam", record.toStdString(), R"(,"clearCanvas":1)")) << QStringList{"old"} << QStringList{"lib"};
    QTest::newRow("shapes not an array") << QStringLiteral(R"({"type":"draw-canvas-broadcast","streamId":"0:peer:cam","message":{"shapes":{}}})") << QStringList{"old"} << QStringList{"lib"};
    QTest::newRow("stream id not text") << QStringLiteral(R"({"type":"draw-canvas-broadcast","streamId":5,"message":{"shapes":[]}})") << QStringList{"old"} << QStringList{"lib"};
    QTest::newRow("top level array") << "[1,2]" << QStringList{"old"} << QStringList{"lib"};
}

void tst_DrawingsManager::receives()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cameraShapes);
    QFETCH(QStringList, libraryShapes);
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(StreamType::Participant, "peer", "cam");
    const auto library = fixture.AddStream(StreamType::DAM, "peer", "file-7");
    camera->AddShape("peer", Rectangle("old"), false);
    library->AddShape("other", Rectangle("lib"), false);
    fixture.Receive("peer", text.toStdString());
    auto ids = [](const std::shared_ptr<StreamItem> &stream) {
        QStringList result;
        for (const auto &author : {"peer", "other"})
            for (const auto &id : Ids(stream->GetShapesOf(author)))
                result << QString::fromStdString(id);
        return result;
    };
    QCOMPARE(ids(camera), cameraShapes);
    QCOMPARE(ids(library), libraryShapes);
    // Applying a received message must not send anything, or two members could answer each other
    // without end.
    QVERIFY(DrawingsRoomFixture::Sent().empty());
}

void tst_DrawingsManager::clearAllCanvasNeedsTheSendersRight()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(StreamType::Participant, "peer", "cam");
    camera->AddShape("local", Rectangle("mine"), false);
    camera->AddShape("peer", Rectangle("theirs"), false);
    QStringList warnings;
    const int observer = Corvanta::Logger::AddObserver([&](int level, const std::string &, const std::string &message) {
        if (level == Corvanta::Logger::Warning)
            warnings << QString::fromStdString(message);
    });
    // peer lacks the right to clear everything, so the request shrinks to a clear of its own
    // shapes: theirs is replaced by again, mine stays, and one warning is logged.
    fixture.Receive("peer", Broadcast("0:peer:cam", RecordText("again"), R"(,"clearAllCanvas":true)"));
    QCOMPARE(Ids(camera->GetShapesOf("local")), std::vector<std::string>{"mine"});
    QCOMPARE(Ids(camera->GetShapesOf("peer")), std::vector<std::string>{"again"});
    QCOMPARE(warnings.size(), 1);

    // host has the right. Its request empties the stream for all authors, and the record sent
    // along is not added, since no author is left afterwards.
    fixture.Receive("host", Broadcast("0:peer:cam", RecordText("hosts"), R"(,"clearAllCanvas":true)"));
    QVERIFY(camera->GetAuthors().empty());
    Corvanta::Logger::RemoveObserver(observer);
}

void tst_DrawingsManager::ignoresWhileRoomDrawingsDisabled()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(StreamType::Participant, "peer", "cam");
    // The first argument decides whether the room takes drawings. While it is false the message
    // leaves no shape behind; the same message is applied once it is true.
    fixture.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(false, false));
    fixture.Receive("peer", Broadcast("0:peer:cam", RecordText("new")));
    QVERIFY(camera->GetAuthors().empty());
    fixture.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, false));
    fixture.Receive("peer", Broadcast("0:peer:cam", RecordText("new")));
    QCOMPARE(camera->GetAuthors().size(), size_t(1));
}

void tst_DrawingsManager::receivesOnTheCoreThread()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(StreamType::Participant, "peer", "cam");
    QSignalSpy changed(camera.get(), &DrawingsSource::DrawingsChanged);
    QObject receiver;
    int queued = 0;
    // With receiver as context the lambda runs on the thread that owns receiver, here the test's
    // own, so queued needs no lock. Signals raised on another thread wait in this thread's event
    // queue until QTRY_COMPARE below lets it run.
    connect(camera.get(), &DrawingsSource::DrawingsChanged, &receiver, [&] {
        QCOMPARE(QThread::currentThread(), receiver.thread());
        ++queued;
    });
    for (int i = 0; i < 50; ++i)
        Corvanta::Testing::DeliverDataChannelMessage("peer", Broadcast("0:peer:cam", RecordText(std::to_string(i).c_str())));
    // These bytes are not valid UTF-8. They come last, so the wait covers them, and the count of
    // 50 shows that they neither add a shape nor disturb the earlier ones.
    Corvanta::Testing::DeliverDataChannelMessage("peer", "\xff\xfe not even text");
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
    QTRY_COMPARE(queued, 50);
    QCOMPARE(camera->GetShapesOf("peer").size(), size_t(50));
}

void tst_DrawingsManager::undoRedoAndClearBroadcast()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(StreamType::Participant, "alice", "cam");
    const std::string id = camera->GetStreamIdentifier().ToString(true);
    camera->AddShape("peer", Rectangle("P"), false);
    camera->AddShape("local", Rectangle("A"));
    camera->AddShape("local", Rectangle("B"));
    // Turns a message into a short text: clear and all stand for the two flags, and the brackets
    // hold the shape ids. A message with clearCanvas and no shapes reads clear[], one that adds B
    // reads [B].
    auto summary = [](const std::vector<nlohmann::json> &messages) {
        QStringList lines;
        for (const auto &message : messages) {
            QStringList ids;
            for (const auto &shape : message["message"]["shapes"])
                ids << QString::fromStdString(shape["controlId"].get<std::string>());
            lines << QStringLiteral("%1%2[%3]")
                         .arg(message["message"]["clearCanvas"].get<bool>() ? "clear" : "")
                         .arg(message["message"]["clearAllCanvas"].get<bool>() ? "all" : "")
                         .arg(ids.join(','));
        }
        return lines;
    };

    // Taking back B is sent as a clear of the user's own shapes followed by what remains, here A.
    // The AddShape calls above sent nothing, or their messages would show up first.
    fixture.Manager().Undo(id);
    QCOMPARE(summary(DrawingsRoomFixture::Sent()), (QStringList{"clear[]", "[A]"}));
    QCOMPARE(Ids(camera->GetShapesOf("local")), std::vector<std::string>{"A"});
    QCOMPARE(Ids(camera->GetShapesOf("peer")), std::vector<std::string>{"P"});

    fixture.Manager().Redo(id);
    QCOMPARE(summary(DrawingsRoomFixture::Sent()), QStringList{"[B]"});

    fixture.Manager().ClearStreamDrawings(id);
    QCOMPARE(summary(DrawingsRoomFixture::Sent()), QStringList{"clear[]"});
    QVERIFY(camera->GetShapesOf("local").empty());
    // Nothing by local is left, so the second clear sends nothing and adds no step: the undo below
    // still takes back the first clear and restores A and B.
    fixture.Manager().ClearStreamDrawings(id);
    QVERIFY(DrawingsRoomFixture::Sent().empty());

    fixture.Manager().Undo(id);
    QCOMPARE(summary(DrawingsRoomFixture::Sent()), (QStringList{"clear[]", "[A]", "[B]"}));
    fixture.Manager().Redo(id);
    QCOMPARE(summary(DrawingsRoomFixture::Sent()), QStringList{"clear[]"});
    fixture.Manager().Undo("0:nobody:none");
    QVERIFY(DrawingsRoomFixture::Sent().empty());
}

void tst_DrawingsManager::clearAllDrawings_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("without the right") << false;
    QTest::newRow("with the right") << true;
}

void tst_DrawingsManager::clearAllDrawings()
{
    QFETCH(bool, right);
    DrawingsRoomFixture fixture(right);
    const auto camera = fixture.AddStream(StreamType::Participant, "alice", "cam");
    const auto screen = fixture.AddStream(StreamType::Screenshare, "alice", "screen");
    camera->AddShape("local", Rectangle("A"));
    camera->AddShape("peer", Rectangle("P"), false);
    screen->AddShape("peer", Rectangle("Q"), false);

    fixture.room->GetDrawings().ClearAll();
    const auto sent = DrawingsRoomFixture::Sent();
    int clearAll = 0;
    for (const auto &message : sent)
        clearAll += message["message"]["clearAllCanvas"].get<bool>();
    // With the right, each of the two streams gets a message that clears everything, and one more
    // goes out without that flag, 3 in total. Without the right there is a single message, since
    // screen holds nothing by local.
    QCOMPARE(clearAll, right ? 2 : 0);
    QCOMPARE(int(sent.size()), right ? 3 : 1);
    QCOMPARE(camera->GetShapesOf("peer").empty(), right);
    QCOMPARE(screen->GetShapesOf("peer").empty(), right);
    QVERIFY(camera->GetShapesOf("local").empty());
    const auto engine = camera->GetActionEngine();
    // A clear of the user's own shapes can be undone; a clear of everything leaves neither undo
    // nor redo behind.
    QCOMPARE(engine->CanUndo(), !right);
    QVERIFY(!engine->CanRedo());
}

void tst_DrawingsManager::failedSendsEachLog()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(StreamType::Participant, "alice", "cam");
    camera->AddShape("local", Rectangle("A"));
    camera->AddShape("local", Rectangle("B"));
    QStringList errors;
    const int observer = Corvanta::Logger::AddObserver([&](int level, const std::string &category, const std::string &message) {
        if (level == Corvanta::Logger::Error && category == "Drawings")
            errors << QString::fromStdString(message);
    });
    // The undo of B has two messages to send, the clear and A. Both fail and both log, so a failed
    // first send does not stop the second.
    Corvanta::Testing::SetDataChannelOpen(false);
    fixture.Manager().Undo(camera->GetStreamIdentifier().ToString(true));
    // The observer refers to errors, a local variable, and a failed QCOMPARE returns at once, so
    // it is removed before the checks.
    Corvanta::Logger::RemoveObserver(observer);
    QCOMPARE(errors, (QStringList{"Failed to send drawing broadcast for stream 0:alice:cam",
                                  "Failed to send drawing broadcast for stream 0:alice:cam"}));
    QCOMPARE(camera->GetShapesOf("local").size(), size_t(1));
}

void tst_DrawingsManager::signalsOfStateChanges()
{
    DrawingsRoomFixture fixture;
    QSignalSpy roomEnabled(fixture.room.get(), &StreamRoom::DrawingsEnabledChanged);
    DrawingsToolState state;
    state.enabled = true;
    fixture.room->GetDrawings().SetToolState(state, false);
    QCOMPARE(roomEnabled.count(), 1);
    QVERIFY(fixture.room->GetDrawings().IsEnabled());
    fixture.room->GetDrawings().SetToolState(state, true);
    QCOMPARE(roomEnabled.count(), 1);
    QCOMPARE(Corvanta::Configuration::GetPropertyDouble(Corvanta::Settings::DrawingsFontSize, -1), 0.0);

    fixture.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, true));
    QCOMPARE(roomEnabled.count(), 2);
    fixture.Manager().OnRoomAccessChanged();
    QCOMPARE(roomEnabled.count(), 3);
    // The tool state is still enabled, so room access alone is enough to turn drawings off.
    fixture.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(false, true));
    QVERIFY(!fixture.room->GetDrawings().IsEnabled());
}

void tst_DrawingsManager::removedStreamTakesItsAuthorsShapes()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(StreamType::Participant, "alice", "cam");
    const auto screen = fixture.AddStream(StreamType::Screenshare, "bob", "screen");
    // Here the author is the identifier of a stream, not a user. Removing that stream takes S from
    // the camera, but B stays, although its author bob owned the removed stream.
    camera->AddShape(screen->GetStreamIdentifier().ToString(true), Rectangle("S"), false);
    camera->AddShape("bob", Rectangle("B"), false);
    fixture.room->RemoveStream(screen->GetStreamIdentifier().ToString(true));
    QCOMPARE(camera->GetAuthors(), std::unordered_set<std::string>{"bob"});
}

void tst_DrawingsManager::doesNothingWithoutRoom()
{
    // Declared outside the block so that the manager outlives the fixture, which is destroyed at
    // the closing brace together with its hold on the room.
    std::shared_ptr<DrawingsManager> manager;
    {
        DrawingsRoomFixture fixture;
        fixture.AddStream(StreamType::Participant, "alice", "cam");
        manager = fixture.room->GetServices().GetDrawingsManager();
    }
    manager->Undo("0:alice:cam");
    manager->ClearAllDrawings();
    manager->HandleDataChannelMessage(*Corvanta::ParseRoomMessage({"peer", Broadcast("0:alice:cam", RecordText("x"))}));
    QSignalSpy enabled(manager.get(), &DrawingsManager::DrawingsEnabledChanged);
    manager->OnRoomAccessChanged();
    QCOMPARE(enabled.count(), 0);
    // SendShape is given the stream identifier and so works without a room. The count of 1 also
    // shows that the calls above sent nothing.
    manager->SendShape(Rectangle("still"), Corvanta::StreamIdentifier(StreamType::Participant, "a", "b"));
    QCOMPARE(Corvanta::Testing::TakeSentDataChannelMessages().size(), size_t(1));
}

QTEST_MAIN(tst_DrawingsManager)
#include "tst_drawingsmanager.moc"
