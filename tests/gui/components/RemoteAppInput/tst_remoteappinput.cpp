/*
 * Drives the remote input area through real QML, once inside a small host item with synthetic
 * mouse events and once inside the stream tile's own component. Both tests start from one fixture
 * that registers a room, a stream and its connected application with the core's shared instances
 * and takes them down again. Pointer events pass through the QML area to the controller and leave
 * as data channel messages, which the first test takes back from the core's testing hooks and
 * compares as JSON.
 */
#include "QmlViewFixture.h"
#include "ToastRecordingContext.h"

#include "components/RemoteAppInput/RemoteAppInputController.h"
#include "components/Stream/StreamController.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QQmlProperty>

#include <nlohmann/json.hpp>

namespace {

// The input area over a view that takes presses, as a tile's overlay lies over the tile.
const QByteArray InputHost = R"(
import QtQuick
import gui

Item {
    id: host

    property int pressesBelow: 0
    property int movesPassed: 0

    width: 400
    height: 300

    MouseArea {
        anchors.fill: parent
        onPressed: host.pressesBelow++
    }

    RemoteAppInput {
        objectName: "input"
        anchors.fill: parent
        mousePositionChangePassthrough: mouse => host.movesPassed++
    }
}
)";

// "me" in a room that shows another member's shared application of 1920 × 1080, open to everybody.
struct SharedAppFixture {
    SharedAppFixture()
    {
        room->GetDetails().SetUserId("me");
        Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
        room->Init();
        // The last part of the identifier, "suite", is also the id of the application below; an
        // application's stream and its application are matched by that name.
        const std::string id = Corvanta::StreamIdentifier(Corvanta::StreamType::RemoteApp, "u-ada", "suite").ToString(true);
        stream = std::make_shared<StreamItem>(room, id, Corvanta::StreamType::RemoteApp,
                                              Corvanta::StreamDirection::Incoming, "Suite", true, nullptr);
        stream->SetSourceSize(1920, 1080);
        Corvanta::Backend::RemoteAppService::Instance()->OnRemoteAppConnected(app);
        // Discards whatever the setup sent, so a test's counts start at zero.
        Corvanta::Testing::TakeSentDataChannelMessages();
    }
    // The body runs before the members are destroyed, so room and stream still exist while the
    // application is reported gone. It also runs when a failed check returns early from a test,
    // which keeps the shared instances from carrying state into the next one.
    ~SharedAppFixture()
    {
        Corvanta::Backend::RemoteAppService::Instance()->OnRemoteAppDisconnected("suite");
        Corvanta::VideoRoom::Instance()->Terminate();
    }

    // Taking the messages empties the core's store, so a call yields just what was sent since the
    // previous one. Text that is not JSON makes parse() throw.
    static std::vector<nlohmann::json> Sent()
    {
        std::vector<nlohmann::json> sent;
        for (const auto &text : Corvanta::Testing::TakeSentDataChannelMessages())
            sent.push_back(nlohmann::json::parse(text));
        return sent;
    }

    std::shared_ptr<StreamRoom> room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    // The tile's window, which hands out the room engine the input's messages take.
    std::shared_ptr<ToastRecordingContext> context =
        std::make_shared<ToastRecordingContext>(Corvanta::VideoRoom::Instance());
    std::shared_ptr<StreamItem> stream;
    std::shared_ptr<Corvanta::Backend::RemoteApp> app =
        std::make_shared<Corvanta::Backend::RemoteApp>("suite", "u-ada", true);
};

} // namespace

class TestRemoteAppInput : public QObject {
    Q_OBJECT
private slots:
    void pointerOverThePicture();
    void tilesPlayBarReachesTheInput();
};

// The area covers the letterboxed picture only; without control presses reach the view below and
// moves the passthrough, with control they become picture fractions.
void TestRemoteAppInput::pointerOverThePicture()
{
    SharedAppFixture shared;
    StreamController tile;
    tile.SetViewContext(shared.context);
    tile.SetStream(shared.stream);
    // Declared after the tile and so destroyed before it: the input inside the view is given a
    // plain pointer to the tile.
    QmlViewFixture view;
    auto *host = view.Load(InputHost);
    QVERIFY(host);
    auto *input = view.Find<RemoteAppInputController>("input");
    QVERIFY(input);
    input->SetStreamController(&tile);
    auto *area = view.Find("remoteAppInputArea", input);
    QVERIFY(area);
    // The width limits the scale: 400 / 1920 is less than 300 / 1080, so the height is 1080 × 400
    // / 1920 = 225. The bars share the other 75 rows, 37.5 each, and the area starts at the whole
    // pixel 37.
    QCOMPARE(QRectF(area->position(), area->size()), QRectF(0, 37, 400, 225));

    const QPoint centre(200, 150);
    QTest::mouseMove(view.window.get(), centre + QPoint(10, 10));
    QTest::mouseClick(view.window.get(), Qt::LeftButton, {}, centre);
    QCOMPARE(host->property("pressesBelow").toInt(), 1);
    QTRY_VERIFY(host->property("movesPassed").toInt() > 0);
    QCOMPARE(shared.Sent().size(), size_t(0));

    input->SetHasControl(true);
    // 90 of the area's 225 rows down: a fraction a double holds exactly.
    QTest::mouseClick(view.window.get(), Qt::LeftButton, {}, area->mapToScene(QPointF(200, 90)).toPoint(), 600);
    QCOMPARE(host->property("pressesBelow").toInt(), 1);
    std::vector<nlohmann::json> buttons;
    // Moves may accompany the click, so they are filtered out and the press and release are
    // compared alone.
    for (const auto &message : shared.Sent())
        if (message["e"] != "mouse-move")
            buttons.push_back(message["p"]);
    QCOMPARE(buttons.size(), size_t(2));
    // The JSON library sorts object keys, so the text does not depend on the order in which fields
    // were filled. The click gives x = 200 / 400 and y = 90 / 225; the press carries s 1, the
    // release s 0 and an additional h.
    QCOMPARE(QString::fromStdString(buttons[0].dump()), QStringLiteral(R"({"b":1,"f":0,"m":0,"s":1,"x":0.5,"y":0.4})"));
    QCOMPARE(QString::fromStdString(buttons[1].dump()),
             QStringLiteral(R"({"b":1,"f":0,"h":false,"m":0,"s":0,"x":0.5,"y":0.4})"));
    input->SetHasControl(false);
}

// The stream tile declares the input over its picture and hands it to its play bar, whose
// remote-control row then shows for a shared application.
void TestRemoteAppInput::tilesPlayBarReachesTheInput()
{
    SharedAppFixture shared;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/corvanta"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/Stream/Stream.qml")));
    // Creation is split in two so that the stream is in place before completeCreate() finishes the
    // component. The tile is declared after the engine and component, so it is destroyed before
    // them.
    std::unique_ptr<StreamController> tile(qobject_cast<StreamController *>(component.beginCreate(engine.rootContext())));
    QVERIFY2(tile, qPrintable(component.errorString()));
    tile->SetStream(shared.stream);
    component.completeCreate();

    auto *input = QmlViewFixture::FindObject(tile.get(), QStringLiteral("remoteAppInputController"));
    auto *bar = QmlViewFixture::FindObject(tile.get(), QStringLiteral("playBarController"));
    QVERIFY(input && bar);
    QCOMPARE(qvariant_cast<QObject *>(QQmlProperty::read(input, "streamController")), tile.get());
    QCOMPARE(qvariant_cast<QObject *>(QQmlProperty::read(bar, "remoteAppInput")), input);
    // The fixture's application is connected and open to everybody, so "me" may control it without
    // owning it.
    QVERIFY(QQmlProperty::read(bar, "remoteControlShown").toBool());
    QVERIFY(QQmlProperty::read(input, "mayControl").toBool());
}

QTEST_MAIN(TestRemoteAppInput)
#include "tst_remoteappinput.moc"
