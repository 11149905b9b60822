/*
 * Drives stream tiles against rooms built by RoomStreamsFixture and checks what passes between a
 * tile, its StreamItem, the room and the play bar. Pictures, names and visibility come to the tile
 * from the stream, while the tile's setters and its being on screen act back on the stream.
 * TileFixture completes Stream.qml by hand without a window; WindowTileFixture goes through
 * CreateView into a QQuickWindow, which the play bar and visibility tests need. Both engines
 * belong to the test class, so they outlive the fixtures' tiles, and initTestCase must add the
 * import path before a fixture loads any QML.
 */
#include "RoomStreamsFixture.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Stream/StreamController.h"
#include "room/Drawings/DrawingsRectangle.h"
#include "room/Drawings/DrawingsToolState.h"
#include "room/RoomAccess.h"

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/TestPatternSource.h>
#include <Corvanta/VideoRoom.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace {

// A tile made from its document, bound to one stream of a room ("A" a remote camera by default).
struct TileFixture {
    // All five tokens are added whichever one is asked for, so the token only chooses the stream
    // to bind. When the document fails to load, tile stays null and the QML error is logged;
    // callers check tile before they use it.
    explicit TileFixture(QQmlEngine &engine, const QString &token = QStringLiteral("A"))
    {
        room.AddAll({"L", "A", "S1", "C1", "V"});
        stream = room.room->GetStream(RoomStreamsFixture::IdOf(token));
        // Bound before the document completes, as the tiles' creation does.
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/Stream/Stream.qml")));
        // beginCreate returns the root object with its bindings still pending. The component has
        // to stay alive until completeCreate has run, so both calls sit in this scope.
        tile.reset(qobject_cast<StreamController *>(component.beginCreate(engine.rootContext())));
        if (!tile) {
            qWarning() << component.errorString();
            return;
        }
        tile->SetStream(stream);
        component.completeCreate();
    }

    // Members are destroyed in reverse order: first the tile, then this reference to the stream,
    // then the room that both were made from.
    RoomStreamsFixture room;
    std::shared_ptr<StreamItem> stream;
    std::unique_ptr<StreamController> tile;
};

// A tile made as the thumbnails make theirs: through CreateView, into an item of a window, in a room
// that allows drawings.
struct WindowTileFixture {
    // The token is "A", "C1" or "F". The first two are looked up among the streams just added; "F"
    // stands for a file stream that the constructor builds itself.
    explicit WindowTileFixture(const std::shared_ptr<QQmlEngine> &engine, const QString &token)
    {
        // Access and drawing tools are set up before the tile exists, so the tile is created in a
        // room that already allows drawing.
        room.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, false));
        DrawingsToolState tools;
        tools.enabled = true;
        room.room->GetDrawings().SetToolState(tools, false);
        room.AddAll({"A", "C1"});
        if (token == "F") {
            // An incoming file stream without a capture. In the play bar rows it is the content
            // that gets a timeline, where "C1" gets none.
            stream = std::make_shared<StreamItem>(
                room.room, Corvanta::StreamIdentifier(Corvanta::StreamType::File, "peer-f", "clip").ToString(true),
                Corvanta::StreamType::File, Corvanta::StreamDirection::Incoming, "clip", true, nullptr);
            room.room->AddStream(stream);
        } else {
            stream = room.room->GetStream(RoomStreamsFixture::IdOf(token));
        }
        stream->SetVideoDisplayEnabled(true);
        // The window has no QML root of its own, so host hangs under its content item. A tile
        // below host is then part of the window's scene, and hiding host hides the tile through an
        // ancestor.
        host.setParentItem(window.contentItem());
        tile = StreamController::CreateView(engine, stream, &host, &host, false);
    }

    RoomStreamsFixture room;
    std::shared_ptr<StreamItem> stream;
    QQuickWindow window;
    // Declared after window and so destroyed before it, while the content item it hangs under
    // still exists.
    QQuickItem host;
    // The fixture does not delete this pointer; CreateView was given host for both of its item
    // arguments.
    StreamController *tile = nullptr;
};

} // namespace

class TestStreamController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        engine.addImportPath(QStringLiteral("qrc:/corvanta"));
        windowEngine = std::make_shared<QQmlEngine>();
        windowEngine->addImportPath(QStringLiteral("qrc:/corvanta"));
    }
    void picturesFromTheCoreReachTheTile();
    void bindsItsCanvasAndContent();
    void mirrorsItsStream_data();
    void mirrorsItsStream();
    void streamOfAnEndedRoomStaysSilent();
    void ownerSettingsAnnounceOnlyChanges_data();
    void ownerSettingsAnnounceOnlyChanges();
    void writesGoToTheStream();
    void playBarFollowsTheTile_data();
    void playBarFollowsTheTile();
    void tellsItsStreamWhetherItShowsIt_data();
    void tellsItsStreamWhetherItShowsIt();

private:
    QQmlEngine engine;
    // Shared because CreateView takes its engine as a shared_ptr; the hand-made tiles use the
    // plain one above.
    std::shared_ptr<QQmlEngine> windowEngine;
};

// Pictures arrive on the core's threads; the tile takes them on its own.
void TestStreamController::picturesFromTheCoreReachTheTile()
{
    TileFixture fixture(engine);
    const auto &tile = fixture.tile;
    const auto &stream = fixture.stream;
    QVERIFY(tile);
    QVERIFY(!tile->IsFrameAvailable());

    Corvanta::TestPatternSettings settings;
    // The tile can only learn this size from the pictures, so reading 320 by 180 below proves that
    // a frame came through.
    settings.width = 320;
    settings.height = 180;
    settings.frameRate = 60;
    Corvanta::TestPatternSource source(settings);
    // Frames enter through the stream item, as the late one does further down; the tile is not
    // called directly.
    source.Start([&](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) { stream->HandleVideoFrame(frame); });
    // The waiting macro runs the event loop, which lets a frame handed over on another thread
    // reach the tile. At 60 a second the first one is due after about 17 ms.
    QTRY_VERIFY(tile->IsFrameAvailable());
    source.Stop();
    QCOMPARE(tile->GetSourceWidth(), 320);
    QCOMPARE(tile->GetSourceHeight(), 180);

    // A picture still on its way when the tile lets go of the stream does not show.
    QTRY_VERIFY(tile->IsFrameAvailable());
    auto late = Corvanta::RGBFrameBuffer::Create(64, 36);
    // A million frames at 60 a second take over four hours, so the late frame ranks as newer than
    // anything the source can have counted up to here.
    late->SetFrameNumber(1'000'000);
    // join makes the hand-over finish before the tile lets go, yet no event loop runs in between.
    // A delivery queued for the tile's thread is therefore still waiting when SetStream(nullptr)
    // is called.
    std::thread([&] { stream->HandleVideoFrame(late); }).join();
    tile->SetStream(nullptr);
    QVERIFY(!tile->IsFrameAvailable());
    // Lets such a queued delivery run now; it has to find the tile unbound and change nothing.
    QCoreApplication::processEvents();
    QVERIFY(!tile->IsFrameAvailable());
    // A width of 64 would mean that the late frame got in. The size of the last picture shown
    // survives the unbinding.
    QCOMPARE(tile->GetSourceWidth(), 320);
}

void TestStreamController::bindsItsCanvasAndContent()
{
    TileFixture fixture(engine);
    const auto &tile = fixture.tile;
    QVERIFY(tile);
    auto *canvas = tile->GetDrawingsCanvasController();
    QVERIFY(canvas);
    QCOMPARE(canvas->GetStream(), fixture.stream);
    QCOMPARE(canvas->GetVideoScaleMode(), tile->GetVideoScaleMode());
    // Changed after the binding and checked without running the event loop: the canvas must follow
    // the tile at once, not just copy the mode when it is created.
    tile->SetVideoScaleMode(1);
    QCOMPARE(canvas->GetVideoScaleMode(), 1);

    // Fetched after the mode change, as the target is a copy that carries the scale mode with it.
    const RenderTarget target = tile->GetRenderTarget();
    QVERIFY(target.item);
    QCOMPARE(target.item->objectName(), QStringLiteral("streamContent"));
    QCOMPARE(target.videoScaleMode, 1);
    QCOMPARE(tile->GetName(), QStringLiteral("A"));
    QCOMPARE(tile->GetStreamId(), RoomStreamsFixture::IdOf("A"));
    // Only content and remote-application tiles drive a play bar.
    QVERIFY(!tile->GetPlayBarController());
}

void TestStreamController::mirrorsItsStream_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<bool>("owned");
    QTest::addColumn<bool>("canStop");
    QTest::addColumn<bool>("content");
    QTest::addColumn<bool>("publisher");
    QTest::addColumn<int>("direction");
    // The direction is 0 for the user's own streams and 1 for received ones. Being content does
    // not follow from ownership: "S1" and "C1" are both content, one own and one remote.
    QTest::newRow("own camera") << "L" << true << true << false << true << 0;
    QTest::newRow("own screen share") << "S1" << true << true << true << true << 0;
    QTest::newRow("remote camera") << "A" << false << false << false << true << 1;
    QTest::newRow("remote content") << "C1" << false << false << true << true << 1;
    QTest::newRow("viewer") << "V" << false << false << false << false << 1;
}

void TestStreamController::mirrorsItsStream()
{
    QFETCH(QString, stream);
    QFETCH(bool, owned);
    QFETCH(bool, canStop);
    QFETCH(bool, content);
    QFETCH(bool, publisher);
    QFETCH(int, direction);
    TileFixture fixture(engine, stream);
    const auto &tile = fixture.tile;
    QVERIFY(tile);
    QCOMPARE(tile->IsStreamOwned(), owned);
    QCOMPARE(tile->CanStopStream(), canStop);
    // Reading by name goes through the meta-object, as QML does. A name that does not exist would
    // give an invalid QVariant, which converts to false or 0, so the rows that expect true or 1
    // are the ones that prove the name.
    QCOMPARE(tile->property("isContentStream").toBool(), content);
    QCOMPARE(tile->property("isPublisher").toBool(), publisher);
    QCOMPARE(tile->property("streamDirection").toInt(), direction);
    QCOMPARE(tile->property("isRemoteApp").toBool(), false);
    QCOMPARE(tile->property("userId").toString(), QStringLiteral("me"));
    QCOMPARE(tile->property("roomMode").toInt(), 0);
    QVERIFY(tile->property("roomAccess").value<QObject *>());
    QVERIFY(tile->GetRemoteControllers().isEmpty());
}

void TestStreamController::streamOfAnEndedRoomStaysSilent()
{
    // Outlives the inner scope, which destroys the fixture and its room. The stream refers to its
    // room weakly, so lock() returns null from then on while the stream itself stays usable.
    std::shared_ptr<StreamItem> stream;
    {
        RoomStreamsFixture fixture;
        fixture.Add("A");
        stream = fixture.room->GetStream(RoomStreamsFixture::IdOf("A"));
    }
    QVERIFY(!stream->GetRoom().lock());
    // Made directly in C++, without engine or document, as only the controller's own behaviour
    // matters here.
    StreamController tile;
    QSignalSpy name(&tile, &StreamController::NameChanged);
    QSignalSpy type(&tile, &StreamController::StreamTypeChanged);
    // The spies are attached before this call, so a signal sent during the binding itself would be
    // counted.
    tile.SetStream(stream);
    QCOMPARE(name.count(), 0);
    QCOMPARE(type.count(), 0);
    QCOMPARE(tile.GetUserId(), QString());
    // With no room to ask, the getters fall back to an empty user, conference mode and not owned.
    QCOMPARE(tile.GetRoomMode(), RoomMode::Conference);
    QVERIFY(!tile.IsStreamOwned());
}

void TestStreamController::ownerSettingsAnnounceOnlyChanges_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Each value has to differ from the property's initial one; otherwise the test would see no
    // change where it expects one signal.
    QTest::newRow("drag axis") << QByteArray("dragAxis") << QVariant(1);
    QTest::newRow("drag enabled") << QByteArray("isDragEnabled") << QVariant(true);
    QTest::newRow("dragging") << QByteArray("isDragging") << QVariant(true);
    QTest::newRow("background") << QByteArray("backgroundColor") << QVariant(QColor(Qt::red));
    QTest::newRow("border") << QByteArray("borderWidth") << QVariant(4);
    QTest::newRow("detached") << QByteArray("isDetached") << QVariant(true);
    QTest::newRow("drawing") << QByteArray("enableDrawing") << QVariant(true);
}

void TestStreamController::ownerSettingsAnnounceOnlyChanges()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    StreamController tile;
    // Finds the notify signal through the property's name, so one body serves all rows. A new row
    // needs a property that has a notify signal.
    const QMetaProperty meta = tile.metaObject()->property(tile.metaObject()->indexOfProperty(property));
    QSignalSpy changed(&tile, meta.notifySignal());
    const QVariant initial = tile.property(property);
    // Writes back whatever the property holds, so a row need not state the default. This must stay
    // silent.
    tile.setProperty(property, initial);
    QCOMPARE(changed.count(), 0);
    tile.setProperty(property, value);
    // The second, equal write must be recognised as no change: two writes, one signal.
    tile.setProperty(property, value);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tile.property(property), value);
}

// A write goes to the stream, whose own signal brings the change back.
void TestStreamController::writesGoToTheStream()
{
    TileFixture fixture(engine);
    const auto &tile = fixture.tile;
    QVERIFY(tile);
    QSignalSpy visible(tile.get(), &StreamController::IsVideoVisibleChanged);
    tile->SetVideoVisible(false);
    // Waits because the change comes back by way of the stream and may need the event loop.
    QTRY_COMPARE(visible.count(), 1);
    QVERIFY(!fixture.stream->IsVideoVisible());

    // Without a stream there is nothing to write to: no signal is sent, and the volume reads 0.0
    // and not the 0.5 just set.
    StreamController unbound;
    QSignalSpy unboundVisible(&unbound, &StreamController::IsVideoVisibleChanged);
    unbound.SetVideoVisible(false);
    unbound.SetPlaybackVolume(0.5f);
    QCOMPARE(unboundVisible.count(), 0);
    QCOMPARE(unbound.GetPlaybackVolume(), 0.0f);
}

// A grid cell hands its play bar its layout: small below 500 px, the time alone in a recording, one
// row without the volume while the drawing actions show. Only grid cells of content and shared
// applications show a bar; a small or recording bar keeps to the bottom-left corner.
void TestStreamController::playBarFollowsTheTile_data()
{
    // Names for the numbers in the bar's type and mode properties, counted from 0 in this order,
    // so NoVolume is 2 and TimeLabel is 3. Reordering them here would make the comparisons fail.
    enum Type { Regular, NoScrubber, NoVolume, Small, Compact };
    enum Mode { Panel, Volume, RemoteControl, TimeLabel };
    QTest::addColumn<QString>("stream");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("drawing");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("inCorner");
    QTest::newRow("wide cell") << "F" << 640 << true << false << false << true << int(Regular) << int(Panel) << false;
    QTest::newRow("500 px cell") << "F" << 500 << true << false << false << true << int(Regular) << int(Panel)
                                 << false;
    // 499 and 500 lie on either side of the limit: the test is width < 500, so 500 itself is still
    // a regular bar.
    QTest::newRow("499 px cell") << "F" << 499 << true << false << false << true << int(Small) << int(Panel) << true;
    // Recording changes the mode and the corner but not the type: at 640 px the bar stays Regular
    // and shows TimeLabel.
    QTest::newRow("recording") << "F" << 640 << true << true << false << true << int(Regular) << int(TimeLabel)
                               << true;
    QTest::newRow("drawing") << "F" << 640 << true << false << true << true << int(NoVolume) << int(Panel) << false;
    // Both conditions at once give a type of their own, Compact, and the small width still puts
    // the bar in the corner.
    QTest::newRow("small and drawing") << "F" << 400 << true << false << true << true << int(Compact) << int(Panel)
                                       << true;
    QTest::newRow("content without a timeline") << "C1" << 640 << true << false << false << true << int(NoScrubber)
                                                << int(Panel) << false;
    // A hidden bar still works out its type and mode, so those columns count here too: "F" stays
    // Regular, and the camera below gets NoScrubber.
    QTest::newRow("thumbnail") << "F" << 640 << false << false << false << false << int(Regular) << int(Panel)
                               << false;
    QTest::newRow("camera cell") << "A" << 640 << true << false << false << false << int(NoScrubber) << int(Panel)
                                 << false;
}

void TestStreamController::playBarFollowsTheTile()
{
    QFETCH(QString, stream);
    QFETCH(int, width);
    QFETCH(bool, grid);
    QFETCH(bool, recording);
    QFETCH(bool, drawing);
    QFETCH(bool, shown);
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(bool, inCorner);
    WindowTileFixture fixture(windowEngine, stream);
    StreamController *tile = fixture.tile;
    QVERIFY(tile);
    // Width and modes are set once the tile is complete, so what the bar reports below has
    // followed changes and is not just its starting state.
    tile->setWidth(width);
    tile->setProperty("isAttachedGridView", grid);
    tile->setProperty("isRecordingMode", recording);
    tile->setProperty("isDrawMode", drawing);
    // Draw mode goes together with a shape of the local user, whose id in the fixture's room is
    // "me".
    if (drawing)
        fixture.stream->AddShape("me", std::make_shared<DrawingsRectangle>());

    // The bar is found by its object name in the QML, so the two have to be renamed together.
    auto *bar = tile->findChild<PlayBarController *>(QStringLiteral("playBarController"));
    QVERIFY(bar);
    const auto read = [bar](const char *name) { return QQmlProperty::read(bar, QString::fromLatin1(name)); };
    QCOMPARE(read("streamController").value<QObject *>(), tile);
    QVERIFY(tile->GetParentWindow());
    // The bar's parentWindow is an item, the window's content item, and not the QQuickWindow.
    QCOMPARE(read("parentWindow").value<QObject *>(), fixture.window.contentItem());
    QCOMPARE(read("isSmall").toBool(), width < 500);
    QCOMPARE(read("isRecording").toBool(), recording);
    QCOMPARE(read("isDrawing").toBool(), drawing);
    // isVisible takes the ancestors into account but not whether the window is shown, so this test
    // need not open the window.
    QCOMPARE(bar->isVisible(), shown);
    QCOMPARE(read("type").toInt(), type);
    QCOMPARE(read("mode").toInt(), mode);
    // The margins belong to the item around the bar. In the corner both are 12; elsewhere the bar
    // has no left margin and sits 30 above the bottom.
    QObject *anchors = bar->parentItem()->property("anchors").value<QObject *>();
    QCOMPARE(anchors->property("leftMargin").toReal(), inCorner ? 12.0 : 0.0);
    QCOMPARE(anchors->property("bottomMargin").toReal(), inCorner ? 12.0 : 30.0);
}

// The ways a tile can drop out of sight, one for each row. Used directly as a column type, which
// Qt 6 allows without declaring a metatype.
enum class SightChange { None, AncestorHidden, WindowMinimised, WindowHidden, TakenFromScene };

void TestStreamController::tellsItsStreamWhetherItShowsIt_data()
{
    QTest::addColumn<SightChange>("change");
    QTest::addColumn<bool>("watched");
    QTest::newRow("on screen") << SightChange::None << true;
    // As the main viewer in stand-by, or a strip that was hidden.
    QTest::newRow("an item above it hidden") << SightChange::AncestorHidden << false;
    QTest::newRow("its window minimised") << SightChange::WindowMinimised << false;
    QTest::newRow("its window hidden") << SightChange::WindowHidden << false;
    // On its way out of a strip: no viewer any more, so it leaves the stream as it found it.
    QTest::newRow("taken from its scene") << SightChange::TakenFromScene << true;
}

// What nothing shows is not rendered, and comes back once shown again.
void TestStreamController::tellsItsStreamWhetherItShowsIt()
{
    QFETCH(SightChange, change);
    QFETCH(bool, watched);
    WindowTileFixture fixture(windowEngine, QStringLiteral("A"));
    QVERIFY(fixture.tile);
    // The state is kept in two places, the stream item's watchers and the core's incoming manager,
    // which is asked by this id. The test expects both to agree at each step.
    const std::string id = fixture.stream->GetStreamIdentifier().ToString(true);
    const auto incoming = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    fixture.window.show();
    // Exposure comes from the window system some time after show(); until then the tile need not
    // count as seen.
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QTRY_VERIFY(fixture.stream->GetWatchers().IsWatched());
    QVERIFY(incoming->IsVideoRenderEnabled(id));

    switch (change) {
    case SightChange::None:
        break;
    case SightChange::AncestorHidden:
        // Only the ancestor is hidden; the tile's own visible flag is not touched.
        fixture.host.setVisible(false);
        break;
    case SightChange::WindowMinimised:
        fixture.window.showMinimized();
        break;
    case SightChange::WindowHidden:
        fixture.window.hide();
        break;
    case SightChange::TakenFromScene:
        // Leaves the scene without being destroyed, so the tile can still be asked about its state
        // below.
        fixture.tile->setParentItem(nullptr);
        break;
    }
    QTRY_COMPARE(fixture.stream->GetWatchers().IsWatched(), watched);
    // Read without waiting: once the watchers have changed, the core's switch must already match.
    QCOMPARE(incoming->IsVideoRenderEnabled(id), watched);
    // The tile's own view of the stream does not flicker to its placeholder meanwhile.
    QVERIFY(fixture.tile->IsVideoRenderEnabled());

    // Undoes each kind of hiding, whichever the row used; the calls that do not apply change
    // nothing. A tile taken from its scene is not put back, as its stream was left watched.
    fixture.host.setVisible(true);
    fixture.window.showNormal();
    QTRY_VERIFY(fixture.stream->GetWatchers().IsWatched());
    QVERIFY(incoming->IsVideoRenderEnabled(id));
}

// The tests open windows, so they need a GUI application object, which the guiless variant would
// not create. The moc include has to follow, because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(TestStreamController)
#include "tst_streamcontroller.moc"
