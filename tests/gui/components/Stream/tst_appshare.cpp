/*
 * Starts, shows and stops App Shares in a joined demo room, using the tool bar's RemoteWebAppShare
 * and the tiles' StreamController. ShareRoom loads the demo data, joins as "me" and waits for
 * Ann's shared board; the tests then make tiles for streams and check the room, the remote app
 * service and the toasts recorded by the window context. The backend services are singletons that
 * outlive a ShareRoom, so the browsers are cleared before each test. Since answers arrive later,
 * expected changes are polled for, while expected non-changes are checked after the room engine
 * has come to rest.
 */
#include "JoinedLiveRoom.h"
#include "LogCapture.h"
#include "ToastRecordingContext.h"

#include "components/Stream/StreamController.h"
#include "components/ToolBar/RemoteWebAppShare.h"
#include "room/StreamItem.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

using Corvanta::StreamIdentifier;
using Corvanta::StreamType;

// One room that allows one App Share; Ann, known by her camera, shares a board of her own. One line a
// piece: moc reads no raw string that spans lines.
constexpr auto DemoData =
    R"({)"
    R"("latencyMs": 0,)"
    R"("accounts": [],)"
    R"("sidecarsPerRoom": 1,)"
    R"("rooms": [{)"
    R"("id": "room-share", "hash": "share-hash", "name": "Share Room", "owner": "Olive Owner", "public": false,)"
    R"("locked": false, "features": [],)"
    R"("signalingUrl": "wss://signal.test/room-share",)"
    R"("members": {"me": {"permissions": []}},)"
    R"("live": {"participants": [)"
    R"({"userId": "u-a", "displayName": "Ann", "joinAfterMs": 0, "streams": [)"
    R"({"type": 0, "coreId": "camera", "pattern": {"width": 64, "height": 48, "frameRate": 30}},)"
    R"({"type": 13, "coreId": "board", "name": "Board",)"
    R"("pattern": {"width": 64, "height": 48, "frameRate": 30}}]})"
    R"(]})"
    R"(}])"
    R"(})";

// The user "me" in the share room, with tiles made as the thumbnails make theirs.
struct ShareRoom {

    // True once Ann's board is in the room as well, because her streams may follow the join; tests
    // can then use the board at once. False if it doesn't show within 5 seconds.
    bool Join()
    {
        if (!joined.Join("share-hash"))
            return false;
        return QTest::qWaitFor([&] { return Stream(AnnsBoard()) != nullptr; }, 5000);
    }
    std::shared_ptr<StreamItem> Stream(const std::string &id) const { return joined.room->GetStream(id); }
    static std::string AnnsBoard() { return StreamIdentifier(StreamType::RemoteApp, "u-a", "board").ToString(true); }

    // Starts an App Share as the tool bar does and answers its stream id once the stream is in the room.
    std::string StartAppShare(const QString &title, const QString &url)
    {
        share.Start(title, url);
        std::string id;
        // Ann's board is of the same type, so the owner "me" picks out the user's own stream.
        // CanStart() must be true again too, which means that the start has run its course.
        const bool published = QTest::qWaitFor([&] {
            for (const auto &stream : joined.room->GetStreams())
                if (stream->GetStreamType() == StreamType::RemoteApp
                    && stream->GetStreamIdentifier().GetOwnerID() == "me")
                    id = stream->GetStreamIdentifier().ToString(true);
            return !id.empty() && share.CanStart();
        }, 5000);
        // The id counts only if both conditions were met in time: a stream that came while
        // CanStart() stayed false still gives an empty string.
        return published ? id : std::string();
    }

    StreamController *Tile(const std::shared_ptr<StreamItem> &stream)
    {
        return StreamController::CreateView(engine, stream, &host, &host, false, context);
    }

    // The room's data comes before the room.
    bool loaded = [] {
        // Members are initialized in the order of their declaration, so a lambda in an initializer
        // gets the data loaded before `joined` is constructed. Moving `loaded` down would break
        // that.
        Corvanta::Testing::LoadDemoDataJson(DemoData);
        return true;
    }();
    JoinedLiveRoom joined;
    std::shared_ptr<ToastRecordingContext> context = std::make_shared<ToastRecordingContext>();
    // Copied from `joined` and `context`, so these two must stay below them, and `share`, which is
    // built from both, below these.
    std::weak_ptr<LiveRoom> toolBarRoom = joined.room;
    std::weak_ptr<ViewContext> toolBarWindow = context;
    RemoteWebAppShare share{toolBarRoom, toolBarWindow};
    std::shared_ptr<QQmlEngine> engine = [] {
        auto made = std::make_shared<QQmlEngine>();
        made->addImportPath(QStringLiteral("qrc:/corvanta"));
        return made;
    }();
    QQuickWindow window;
    // The window's content item is its parent. Declared after the window, the host is destroyed
    // first and leaves the parent's children; the other way round the window would try to delete a
    // plain member.
    QQuickItem host{window.contentItem()};
};

// Blocks until the service has answered. The demo data allows one App Share a room, so the answer
// turns true with the first one that the user starts; Ann's board does not count.
bool LimitReached(const std::string &roomId)
{
    auto answer = Corvanta::Backend::BackendAPIService::Instance()->IsSidecarsLimitReached(roomId);
    answer.waitForFinished();
    return answer.result();
}

} // namespace

class TestAppShare : public QObject {
    Q_OBJECT
private slots:
    // The engine's own beat would keep it from ever falling idle.
    void initTestCase() { Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(0); }
    // The service's browsers outlive a room's visit; each test starts with none.
    void init() { Corvanta::Backend::BackendAPIService::Instance()->DestroyAllSidecars("room-share").waitForFinished(); }
    void startPublishesTheUsersAppShareAndStopEndsIt();
    void stopEndsAnOutgoingStreamThroughTheWindowsEngine_data();
    void stopEndsAnOutgoingStreamThroughTheWindowsEngine();
    void stopThatDoesNotHappenLeavesTheStream_data();
    void stopThatDoesNotHappenLeavesTheStream();
    void controllersReachTheTile_data();
    void controllersReachTheTile();
    void tileWaitsForItsApplication();
};

void TestAppShare::startPublishesTheUsersAppShareAndStopEndsIt()
{
    ShareRoom fixture;
    QVERIFY(fixture.Join());
    const std::string id = fixture.StartAppShare("Iconik", "https://app.iconik.io/");
    QVERIFY(!id.empty());
    const auto stream = fixture.Stream(id);
    // The name is made of the title and the user's display name.
    QCOMPARE(stream->GetName(), QStringLiteral("Iconik | Me Myself"));
    // The stream is the user's own and yet incoming, because its pictures are made by the
    // service's browser and not on this machine.
    QCOMPARE(stream->GetStreamDirection(), Corvanta::StreamDirection::Incoming);
    // The service's browser sends its page's pictures.
    QTRY_VERIFY(stream->GetCurrentFrame());
    QVERIFY(LimitReached("room-share"));

    StreamController *tile = fixture.Tile(stream);
    QVERIFY(tile);
    QVERIFY(tile->IsStreamOwned());
    QVERIFY(tile->CanStopStream());
    QTRY_VERIFY(tile->GetRemoteApp());
    // Kept before the stop, to ask the service for this very application afterwards.
    const std::string appId = stream->GetRemoteAppId();

    tile->stopStream();
    // The stream leaves the room some time after the call. Once it is gone, the application must
    // be gone from the service too.
    QTRY_VERIFY(!fixture.Stream(id));
    QVERIFY(!Corvanta::Backend::RemoteAppService::Instance()->GetRemoteApp(appId));
    // The room may run another one now.
    QVERIFY(!LimitReached("room-share"));
    QVERIFY(fixture.context->toasts.empty());
    // Ann's share is hers and stays.
    QVERIFY(fixture.Stream(ShareRoom::AnnsBoard()));
}

// An outgoing stream is ended by the room engine, which the tile gets from its window's context,
// and not by the remote app service.
void TestAppShare::stopEndsAnOutgoingStreamThroughTheWindowsEngine_data()
{
    QTest::addColumn<bool>("engine");
    QTest::newRow("the window's engine ends it") << true;
    QTest::newRow("a window without an engine leaves it") << false;
}

void TestAppShare::stopEndsAnOutgoingStreamThroughTheWindowsEngine()
{
    QFETCH(bool, engine);
    ShareRoom fixture;
    QVERIFY(fixture.Join());
    if (engine)
        fixture.context->engine = Corvanta::VideoRoom::Instance();
    // The owner "me" makes this screen share the user's own. It is published straight through the
    // test interface, with no capture behind it.
    const std::string id = StreamIdentifier(StreamType::Screenshare, "me", "screen-1").ToString(true);
    Corvanta::Testing::PublishLocalStream(id, 1, "My screen");
    QTRY_VERIFY(fixture.Stream(id));
    StreamController *tile = fixture.Tile(fixture.Stream(id));
    QVERIFY(tile);
    QVERIFY(tile->CanStopStream());

    tile->stopStream();
    if (engine) {
        QTRY_VERIFY(!fixture.Stream(id));
    } else {
        // There is no event to wait for when nothing should happen. The engine is allowed to
        // finish its work and the events it posted are handled, so a removal would show by now.
        QVERIFY(Corvanta::Testing::WaitForRoomEngine(5000));
        QCoreApplication::processEvents();
        QVERIFY(fixture.Stream(id));
    }
    QVERIFY(fixture.context->toasts.empty());
}

// The user may stop their own share, and a refusal is reported in a toast; for Ann's board no
// request is sent, so there is nothing to report.
void TestAppShare::stopThatDoesNotHappenLeavesTheStream_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("toast");
    QTest::newRow("the service refuses the user's own") << true << true;
    QTest::newRow("someone else's is not asked for") << false << false;
}

void TestAppShare::stopThatDoesNotHappenLeavesTheStream()
{
    QFETCH(bool, own);
    QFETCH(bool, toast);
    ShareRoom fixture;
    QVERIFY(fixture.Join());
    const std::string id = own ? fixture.StartAppShare("Iconik", "https://app.iconik.io/") : ShareRoom::AnnsBoard();
    QVERIFY(!id.empty());
    StreamController *tile = fixture.Tile(fixture.Stream(id));
    QVERIFY(tile);
    QTRY_VERIFY(tile->GetRemoteApp());

    LogCapture log;
    // The failure stays armed until the next StopRemoteApp call, whoever makes it. The second row
    // relies on this.
    Corvanta::Testing::FailNextCall("RemoteAppService.StopRemoteApp", "refused", "500", 500);
    tile->stopStream();
    if (toast) {
        QTRY_VERIFY(log.Contains(1, "RemoteApp", "Error stopping remote app: status=500, refused"));
        // Waiting for a size of exactly 1 also makes sure that a single refusal isn't shown twice.
        QTRY_COMPARE(fixture.context->toasts.size(), size_t(1));
        QCOMPARE(fixture.context->toasts.front().type, Toast::Type::Error);
        QCOMPARE(fixture.context->toasts.front().heading, std::string());
        QCOMPARE(fixture.context->toasts.front().message, std::string("Failed to stop remote app"));
    } else {
        QVERIFY(!log.Contains(1, "RemoteApp", "Error stopping remote app"));
        QVERIFY(fixture.context->toasts.empty());
        // No request went out: the armed failure still waits for one.
        int status = 0;
        try {
            // The test makes the call that the tile did not. If it meets the armed failure, status
            // goes from 0 to 500; had the tile used it up, the check would fail. This also keeps
            // the failure from reaching a later test.
            Corvanta::Backend::RemoteAppService::Instance()->StopRemoteApp("board").waitForFinished();
        } catch (const Corvanta::HTTP::Exception &failure) {
            status = failure.GetHttpStatusCode();
        }
        QCOMPARE(status, 500);
    }
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(5000));
    // In both rows the stream and its application must survive an attempt that came to nothing.
    QVERIFY(fixture.Stream(id));
    QVERIFY(tile->GetRemoteApp());
}

// Controllers come as user ids and are shown as names looked up in the room, the local user
// included. An id without a match, such as "ghost", is shown as "Unknown".
void TestAppShare::controllersReachTheTile_data()
{
    QTest::addColumn<std::vector<std::string>>("controllers");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a member") << std::vector<std::string>{"u-a"} << QStringList{"Ann"};
    QTest::newRow("the local user") << std::vector<std::string>{"me"} << QStringList{"Me Myself"};
    QTest::newRow("nobody the room knows") << std::vector<std::string>{"ghost"} << QStringList{"Unknown"};
}

// What the play bar shows of who drives the shared application follows the application.
void TestAppShare::controllersReachTheTile()
{
    QFETCH(std::vector<std::string>, controllers);
    QFETCH(QStringList, names);
    ShareRoom fixture;
    QVERIFY(fixture.Join());
    StreamController *tile = fixture.Tile(fixture.Stream(ShareRoom::AnnsBoard()));
    QVERIFY(tile);
    QTRY_VERIFY(tile->GetRemoteApp());
    // The application's arrival reaches the tile before the test watches it.
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(5000));
    QCoreApplication::processEvents();
    QVERIFY(tile->GetRemoteControllers().isEmpty());
    // The spy is attached after the arrival has been dealt with, so the counts below cover the two
    // changes made by the test.
    QSignalSpy changed(tile, &StreamController::RemoteControllersChanged);

    LogCapture log;
    // Called directly on the application, in the place of a report from the service.
    tile->GetRemoteApp()->OnRemoteControllersChanged(controllers);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(tile->property("remoteControllers").toStringList(), names);
    // Both sides must agree: the log line is required for "ghost" and forbidden for the two known
    // users.
    QCOMPARE(log.Contains(1, "RemoteApp", "No name found for controller ghost"), names == QStringList{"Unknown"});

    // An empty list is a change as well, and must clear the names in place of keeping the last
    // ones.
    tile->GetRemoteApp()->OnRemoteControllersChanged({});
    QTRY_COMPARE(changed.count(), 2);
    QVERIFY(tile->GetRemoteControllers().isEmpty());
}

// A tile of an application that has not connected yet follows it once it does.
void TestAppShare::tileWaitsForItsApplication()
{
    ShareRoom fixture;
    QVERIFY(fixture.Join());
    const auto id = StreamIdentifier(StreamType::RemoteApp, "u-a", "late").ToString(true);
    // The demo data knows no "late" stream, so the item is built by hand and added to the room,
    // which leaves it without an application for now.
    auto stream = std::make_shared<StreamItem>(fixture.joined.room, id, StreamType::RemoteApp,
                                               Corvanta::StreamDirection::Incoming, "late", true, nullptr);
    fixture.joined.room->AddStream(stream);
    StreamController *tile = fixture.Tile(stream);
    QVERIFY(tile);
    QVERIFY(!tile->GetRemoteApp());
    // Subscribed while there is no application yet, so that the connection below can reach the
    // tile.
    tile->SubscribeToRemoteAppStateChange();
    QSignalSpy changed(tile, &StreamController::RemoteControllersChanged);

    const auto app = std::make_shared<Corvanta::Backend::RemoteApp>("late", "u-a");
    Corvanta::Backend::RemoteAppService::Instance()->OnRemoteAppConnected(app);
    // The connection alone is announced once, though nobody controls the application yet. The
    // controller set next brings the second signal, which shows that the tile now listens to the
    // new application.
    QTRY_COMPARE(changed.count(), 1);
    app->OnRemoteControllersChanged({"u-a"});
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(tile->GetRemoteControllers(), QStringList{"Ann"});
    // The service outlives the fixture, so the application added by hand is taken out again.
    Corvanta::Backend::RemoteAppService::Instance()->OnRemoteAppDisconnected("late");
}

QTEST_MAIN(TestAppShare)
#include "tst_appshare.moc"
