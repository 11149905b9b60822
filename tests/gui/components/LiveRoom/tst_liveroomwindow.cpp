#include "ShownMainWindow.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/DrawingsCanvas/DrawingsCanvasParticipantController.h"
#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "components/TopMenu/TopMenuController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <functional>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace ShownMainWindow;

namespace {

const std::string DemoRoomHash = "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";

// The shipped demo data with no drawing in the scripts, and the scripted member's drawing on Studio A's
// shared screen, to be sent once the room shows: a script's drawing arrives on the demo's own clock,
// which on a loaded machine runs ahead of the room (the drawing then reaches a stream the room does not
// know yet, or is cleared before the room shows at all).
struct DemoData {
    std::string json;
    std::string drawing; // the drawing's script steps, each sent at once
};

DemoData DemoDataWithDrawingHeldBack()
{
    QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray rooms = data.value("rooms").toArray();
    QJsonArray drawing;
    for (auto room = rooms.begin(); room != rooms.end(); ++room) {
        QJsonObject roomObject = room->toObject();
        QJsonObject live = roomObject.value("live").toObject();
        QJsonArray kept;
        for (const QJsonValue &step : live.value("script").toArray()) {
            const QJsonObject message = step.toObject().value("message").toObject();
            if (message.value("type").toString() != "draw-canvas-broadcast") {
                kept.append(step);
                continue;
            }
            const bool clears = message.value("message").toObject().value("clearCanvas").toBool();
            if (roomObject.value("hash").toString() == QString::fromStdString(DemoRoomHash) && !clears) {
                QJsonObject now = step.toObject();
                now["delayMs"] = 0;
                drawing.append(now);
            }
        }
        live["script"] = kept;
        roomObject["live"] = live;
        *room = roomObject;
    }
    data["rooms"] = rooms;
    return {QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString(),
            QJsonDocument(drawing).toJson(QJsonDocument::Compact).toStdString()};
}

// The demo room of the shipped demo data: three cameras and a shared screen publish in it.
const QStringList RemoteStreams = {"0:u-ada:camera", "0:u-grace:camera", "14:u-grace:screen", "0:u-alan:camera"};

// How many different colours a grid of points inside the item shows on screen: a tile that shows
// nothing, or only its background, shows one or two.
int ColoursShown(const QImage &shot, const QQuickItem &item)
{
    const QPointF origin = item.mapToScene(QPointF(0, 0));
    QSet<QRgb> colours;
    for (int row = 1; row < 10; ++row)
        for (int column = 1; column < 10; ++column) {
            const QPoint point((origin.x() + item.width() * column / 10.0), (origin.y() + item.height() * row / 10.0));
            if (shot.rect().contains(point))
                colours.insert(shot.pixel(point));
        }
    return colours.size();
}

// A canvas keeps one painting layer per author as a child item.
bool HasLayer(const QQuickItem &canvas)
{
    const auto children = canvas.childItems();
    return std::any_of(children.begin(), children.end(), [](QQuickItem *child) {
        return qobject_cast<DrawingsCanvasParticipantController *>(child) != nullptr;
    });
}

} // namespace

class TestLiveRoomWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheDemoRoomsStreams();

private:
    std::shared_ptr<MainWindow> window;
    DemoData demoData;
};

void TestLiveRoomWindow::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    demoData = DemoDataWithDrawingHeldBack();
    QVERIFY(!demoData.json.empty());
    QVERIFY(demoData.drawing != "[]");
    Corvanta::Testing::LoadDemoDataJson(demoData.json);
    SetCachedAccount(true);
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    window = MakeReady();
    QVERIFY(window);
    window->setPosition(0, 0);
}

void TestLiveRoomWindow::cleanupTestCase()
{
    if (window)
        window->TerminateLiveRoom();
    window.reset();
}

// The client joins the demo room, loads the live room and shows every remote stream's pictures in
// its tile, with a toast on top.
void TestLiveRoomWindow::showsTheDemoRoomsStreams()
{
    const auto room = window->CreateRoom();
    auto start = room->GetStarts().StartInteractive(DemoRoomHash, {RoomKind::Service, RoomMode::Conference, 0, 25});
    QTRY_VERIFY(start.isFinished());
    QVERIFY(!start.isCanceled());
    room->Connect();
    window->LoadLiveRoomView();
    QTRY_VERIFY(MainWindowRoomHost::Of(*room)->GetLiveRoomViewController());
    LiveRoomViewController *view = MainWindowRoomHost::Of(*room)->GetLiveRoomViewController();
    QTRY_VERIFY(view->isVisible());

    auto *strip = view->findChild<ThumbnailsController *>("thumbnailsController");
    QVERIFY(strip);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(RemoteStreams.begin(), RemoteStreams.end(),
                                         [&](const QString &id) {
                                             auto *tile = strip->GetStreamController(id.toStdString());
                                             return tile && tile->IsFrameAvailable() && tile->isVisible();
                                         }),
                             15000);
    // The top menu is bound to the room and names it.
    auto *topMenu = view->findChild<TopMenuController *>("topMenuController");
    QVERIFY(topMenu);
    QVERIFY(!topMenu->GetRoomName().isEmpty());
    QCOMPARE(topMenu->GetRoomName(), QString::fromStdString(room->GetDetails().GetRoomName()));
    QCOMPARE(topMenu->GetParticipantCount(), room->GetStreamQueries().GetParticipantCount());
    view->ShowRecordingNotice(3);
    QVERIFY(window->GetToastNotifier()->GetCurrent());

    // Pictures reach the screen a few frames later; every tile must end up showing one.
    QString blank;
    const bool allShown = QTest::qWaitFor(
        [&] {
            const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
            blank.clear();
            for (const QString &id : RemoteStreams) {
                const int colours = ColoursShown(shot, *strip->GetStreamController(id.toStdString()));
                if (colours < 4)
                    blank += QStringLiteral("%1 shows %2 colours; ").arg(id).arg(colours);
            }
            return blank.isEmpty();
        },
        10000);
    QVERIFY2(allShown, qPrintable(blank));
    SaveScreenshot(QStringLiteral("liveroom-4streams"), window.get());

    // A member draws on the shared screen: the drawing lands on that stream, whose canvases (its tile's
    // and the big area's, since it is the primary stream) gain a layer for the author.
    Corvanta::Testing::PlayDataChannelScript(demoData.drawing);
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(10000));
    const auto screen = room->GetStream("14:u-grace:screen");
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->GetShapesOf("u-grace").empty(), 10000);
    QVERIFY(room->GetStream("0:u-grace:camera")->GetShapesOf("u-grace").empty());
    auto *bigCanvas = view->findChild<DrawingsCanvasController *>("activeSpeakerDrawingsCanvas");
    auto *tileCanvas = strip->GetStreamController("14:u-grace:screen")
                           ->findChild<DrawingsCanvasController *>("drawingsCanvasController");
    QVERIFY(bigCanvas && tileCanvas);
    // The big area follows the primary stream, which the main viewer settles on its own beat.
    QTRY_COMPARE(bigCanvas->GetStream(), screen);
    QCOMPARE(tileCanvas->GetStream(), screen);
    QTRY_VERIFY(HasLayer(*bigCanvas));
    QTRY_VERIFY(HasLayer(*tileCanvas));
    SaveScreenshot(QStringLiteral("liveroom-4streams-drawing"), window.get());
}

QTEST_MAIN(TestLiveRoomWindow)
#include "tst_liveroomwindow.moc"
