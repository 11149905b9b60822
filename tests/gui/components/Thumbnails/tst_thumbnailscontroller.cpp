/*
 * Runs the real thumbnail strip in a shown window against a room filled by the test, and checks
 * which tiles exist, where they lie and when their video is subscribed. StripFixture joins the
 * two: Ready has to succeed first, since it finds the strip, and Bind then fills the room and
 * hands it over. Changes are made on the room, on a tile, on the window or on the layout
 * controller, and their effect is read from the strip. Effects that arrive later are polled, while
 * plain comparisons mark those that must hold at once.
 */
#include "LogCapture.h"
#include "RoomStreamsFixture.h"
#include "VulkanTestSupport.h"

#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <Corvanta/Testing.h>
#include <Corvanta/Render/VulkanContext.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The strip as the root of a shown window, bound to a room the test fills.
struct StripFixture {
    explicit StripFixture(QSize size = {1600, 900})
        : size(size), window(QUrl(QStringLiteral("qrc:/corvanta/gui/components/Thumbnails/Thumbnails.qml")))
    {
        window.resize(size);
        window.show();
    }

    // The strip is the scene's root, which no container sizes: it takes the window's size here.
    bool Ready()
    {
        if (!QTest::qWaitFor([&] { return window.IsQmlReady(); }))
            return false;
        // The strip belongs to the window; the pointer kept here does not own it. The cast gives
        // null when the root is of another type, and Ready then reports false.
        strip = qobject_cast<ThumbnailsController *>(window.GetRootItem().lock().get());
        if (strip)
            strip->setSize(size);
        return strip != nullptr;
    }

    // Needs a strip, so Ready must have returned true. The room is filled first, so the strip
    // meets all its streams at once when the room is set.
    void Bind(const QStringList &tokens)
    {
        streams.AddAll(tokens);
        strip->SetWindow(&window);
        strip->SetStreamRoom(streams.room);
        strip->SetStreamsOrderingHandler(streams.room->GetServices().GetStreamsOrderingHandler());
    }

    // Null when the stream has no tile, which the tests use to see that a tile is gone or was
    // never made.
    StreamController *Tile(const QString &token) const
    {
        return strip->GetStreamController(RoomStreamsFixture::IdOf(token));
    }

    // Names in the strip's own order, so comparing the list checks the order as well as the set of
    // tiles.
    QStringList Shown() const
    {
        QStringList tokens;
        for (const StreamController *tile : strip->GetThumbnails())
            tokens << tile->GetStream()->GetName();
        return tokens;
    }

    QSizeF size;
    RoomStreamsFixture streams;
    // The room and this controller are declared before the window and so outlive it: the strip
    // goes with the window while the objects it was given still exist.
    MainViewerLayoutController layout;
    VulkanWindow window;
    ThumbnailsController *strip = nullptr;
};

// Video subscriptions the strip applied to that stream since the last call: 1 on, 0 off.
QList<int> VideoSubscriptions(const QString &token)
{
    QList<int> found;
    for (const auto &record : Corvanta::Testing::TakeStreamConfigurations())
        if (record.streamId == RoomStreamsFixture::IdOf(token) && record.video != -1)
            found << record.video;
    return found;
}

} // namespace

class TestThumbnailsController : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void tilesFollowThePublishingStreams();
    void dragReordersAndNamesTheTileToKeepInView();
    void offScreenVideoIsDroppedOnlyLater();
    void minimisedWindowLetsItsVideoGo();
    void mainGridGivesTheLastCellToTheOverflowTile();
    void rowLaysOutAndReportsVisibleTiles();
    void bindingTheSameRoomAgainChangesNothing();
};

void TestThumbnailsController::init()
{
    // Runs before each test, so without a Vulkan device each one is skipped before it makes a
    // window.
    CV_SKIP_WITHOUT_VULKAN();
}

void TestThumbnailsController::cleanupTestCase()
{
    // Comes last on purpose: every fixture is local to its test, so by now the windows that could
    // use a context are gone.
    Corvanta::Render::VulkanContext::DestroyAllContexts();
}

void TestThumbnailsController::tilesFollowThePublishingStreams()
{
    StripFixture fixture;
    QVERIFY(fixture.Ready());
    // Capturing starts after the strip is ready and before the room is bound, so that it sees the
    // tiles being added.
    LogCapture log;
    fixture.Bind({"A", "VB", "D"});
    QCOMPARE(fixture.Shown(), QStringList({"A", "D"}));
    QPointer<StreamController> a = fixture.Tile("A");
    QPointer<StreamController> d = fixture.Tile("D");
    // Adding a stream that has a tile returns that tile. The log count below stays at 2, for A and
    // D; VB is not publishing yet and has none.
    QCOMPARE(fixture.strip->AddStreamController(a->GetStream()), a.data());
    QCOMPARE(log.Count(Corvanta::Logger::Debug, "Adding stream controller"), 2);

    // Tiles that stay are the same objects.
    fixture.streams.room->GetStream(RoomStreamsFixture::IdOf("VB"))->SetPublisher(true);
    // VB takes its place between the two, as in the room, and is not appended at the end.
    QTRY_COMPARE(fixture.Shown(), QStringList({"A", "VB", "D"}));
    QCOMPARE(fixture.Tile("A"), a.data());
    QCOMPARE(fixture.Tile("D"), d.data());

    fixture.streams.room->RemoveStream(RoomStreamsFixture::IdOf("A"));
    // The list is right as soon as the stream is removed, but the tile object itself may live a
    // little longer, which is why its pointer is polled.
    QCOMPARE(fixture.Shown(), QStringList({"VB", "D"}));
    QVERIFY(!fixture.Tile("A"));
    QTRY_VERIFY(!a);
    QVERIFY(log.Mentions("Removing stream controller: " + RoomStreamsFixture::IdOf("A")));

    // A tile removed directly leaves the list too, so the view never reaches a deleted tile.
    fixture.strip->RemoveStreamController(RoomStreamsFixture::IdOf("D"), false);
    // Here the tile is deleted before the call returns, so the pointer is checked without waiting.
    QVERIFY(!d);
    QCOMPARE(fixture.Shown(), QStringList({"VB"}));
}

void TestThumbnailsController::dragReordersAndNamesTheTileToKeepInView()
{
    StripFixture fixture({1000, 160});
    QVERIFY(fixture.Ready());
    fixture.Bind({"A", "B", "C", "D", "E"});
    QSignalSpy dragging(fixture.strip, &ThumbnailsController::draggingUpdated);

    // Taken from the strip and not assumed, and kept as a copy because the drag changes the order.
    const QStringList before = fixture.Shown();
    StreamController *dragged = fixture.Tile(before.at(3));
    // Emits what a tile reports when it is dragged over another: first the id of the tile entered,
    // then its own.
    emit dragged->dragEnteredItem(fixture.Tile(before.at(4))->GetStreamIdText(), dragged->GetStreamIdText());
    QCOMPARE(fixture.Shown().at(4), before.at(3));
    // The second number is the dragged tile's new index, 4, after moving there from 3.
    QCOMPARE(dragging.takeFirst(), QVariantList({5, 4}));

    StreamController *third = fixture.strip->GetThumbnails().at(2);
    third->SetIsDragging(true);
    // A drag that only begins moves nothing: both numbers are the tile's own index.
    QCOMPARE(dragging.takeFirst(), QVariantList({2, 2}));
    QVERIFY(third->IsDragEnabled());

    emit dragged->dragEnteredItem({}, QStringLiteral("not in the strip"));
    // An id without a tile gives 0 and 0 and must not disturb the order.
    QCOMPARE(dragging.takeFirst(), QVariantList({0, 0}));
}

void TestThumbnailsController::offScreenVideoIsDroppedOnlyLater()
{
    StripFixture fixture({1000, 160});
    QVERIFY(fixture.Ready());
    fixture.Bind({"L", "A"});
    QTRY_VERIFY(fixture.Tile("A")->IsVideoVisible());
    // Takes away what binding and first showing have recorded, so that the checks below see later
    // changes only.
    VideoSubscriptions("A");
    VideoSubscriptions("L");

    StreamController *tile = fixture.Tile("A");
    tile->SetVideoVisible(false);
    // Hiding records nothing yet, because the video is dropped after a delay.
    QCOMPARE(VideoSubscriptions("A"), QList<int>());
    // Back on screen within the delay: it never lost its video.
    tile->SetVideoVisible(true);
    tile->SetVideoVisible(false);
    // The single 1 comes from showing the tile again. The hide after it is waiting once more, and
    // neither hide has recorded a 0.
    QCOMPARE(VideoSubscriptions("A"), QList<int>({1}));
    // A tile that goes while its video waits to be dropped drops it at once.
    fixture.streams.room->GetStream(RoomStreamsFixture::IdOf("A"))->SetPublisher(false);
    QTRY_VERIFY(!fixture.Tile("A"));
    // The tile's end does not wait for the delay: the pending drop is recorded by the time the
    // tile is gone.
    QCOMPARE(VideoSubscriptions("A"), QList<int>({0}));

    // Own streams keep their subscription as they are.
    fixture.Tile("L")->SetVideoVisible(false);
    fixture.Tile("L")->SetVideoVisible(true);
    QCOMPARE(VideoSubscriptions("L"), QList<int>());
}

// Nothing shows a minimised window's tiles: their streams are not rendered, and their subscription
// waits for the delay as one scrolled away; shown again, they have their video back at once.
void TestThumbnailsController::minimisedWindowLetsItsVideoGo()
{
    StripFixture fixture({1000, 160});
    QVERIFY(fixture.Ready());
    fixture.Bind({"L", "A"});
    QTRY_VERIFY(fixture.Tile("A")->IsVideoVisible());
    // The stream is held here so that its watchers can be read independently of the tile.
    const auto stream = fixture.Tile("A")->GetStream();
    QVERIFY(stream->GetWatchers().IsWatched());
    VideoSubscriptions("A");

    fixture.window.showMinimized();
    // Two things are kept apart: watching, and with it rendering, stops soon after minimising,
    // while the subscription is still untouched in the next line.
    QTRY_VERIFY(!stream->GetWatchers().IsWatched());
    QCOMPARE(VideoSubscriptions("A"), QList<int>());
    fixture.window.showNormal();
    QTRY_VERIFY(stream->GetWatchers().IsWatched());
    QCOMPARE(VideoSubscriptions("A"), QList<int>({1}));
}

void TestThumbnailsController::mainGridGivesTheLastCellToTheOverflowTile()
{
    StripFixture fixture;
    QVERIFY(fixture.Ready());
    // The maximum, the grid mode and the spacing are set before the room is bound, so the tiles
    // are laid out with them from the start.
    fixture.layout.SetMaxThumbnailsCount(9);
    fixture.streams.Ordering().SetMainViewerLayoutController(&fixture.layout);
    fixture.strip->setProperty("isAttachedGridView", true);
    fixture.strip->setProperty("spacing", 20);
    fixture.strip->SetThumbnailsLayout(ThumbnailsController::Grid);
    fixture.Bind({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "M"});

    // Twelve tiles and at most nine cells: eight tiles are shown and the ninth cell goes to the
    // overflow tile.
    QCOMPARE(fixture.strip->GetVisibleThumbnailsCount(), 8);
    const QList<StreamController *> tiles = fixture.strip->GetThumbnails();
    // The tiles that do not fit still exist; they are only hidden and without video.
    QCOMPARE(tiles.size(), 12);
    for (int index = 0; index < tiles.size(); ++index) {
        QCOMPARE(tiles[index]->isVisible(), index < 8);
        QCOMPARE(tiles[index]->IsVideoVisible(), index < 8);
    }
    QCOMPARE(tiles[4]->size(), QSizeF(498, 280));
    // Index 4 is the centre of the 3 x 3 grid: 33 + 498 + 20 = 551 across and 10 + 280 + 20 = 310
    // down.
    QCOMPARE(tiles[4]->position(), QPointF(551, 310));
    const QQuickItem *overflow = fixture.strip->findChild<QQuickItem *>("overflowThumbnail");
    QVERIFY(overflow && overflow->isVisible());
    QCOMPARE(overflow->position(), QPointF(1069, 610));
    QCOMPARE(overflow->property("participants").toInt(), 4);
    // The overflow tile shows the initials of the first tiles left out: index 8 comes first and
    // index 10 third.
    QCOMPARE(overflow->property("firstIntials"), tiles[8]->property("userNameInitials"));
    QCOMPARE(overflow->property("thirdInitials"), tiles[10]->property("userNameInitials"));
    QVERIFY(!tiles[3]->IsDragEnabled());

    // A new maximum reaches the view and lays the grid out again.
    QSignalSpy maximum(fixture.strip, &ThumbnailsController::maxThumbnailsCountChanged);
    QSignalSpy relaid(fixture.strip, &ThumbnailsController::thumbnailsLayoutChanged);
    fixture.layout.SetMaxThumbnailsCount(16);
    QCOMPARE(maximum.count(), 1);
    QCOMPARE(maximum.first().first().toInt(), 16);
    // One change of the maximum must lead to exactly one new layout. With up to 16 cells all
    // twelve tiles fit, so the overflow tile goes away.
    QCOMPARE(relaid.count(), 1);
    QCOMPARE(fixture.strip->GetVisibleThumbnailsCount(), 12);
    QVERIFY(!overflow->isVisible());
}

void TestThumbnailsController::rowLaysOutAndReportsVisibleTiles()
{
    StripFixture fixture({1000, 160});
    QVERIFY(fixture.Ready());
    fixture.strip->setProperty("spacing", 6);
    fixture.Bind({"A", "B", "C"});
    // A resize lays the row out in the shape the first pass settled on.
    fixture.strip->setHeight(161);
    fixture.strip->setHeight(160);
    const StreamController *second = fixture.strip->GetThumbnails().at(1);
    QTRY_COMPARE(second->size(), QSizeF(213, 160));
    QCOMPARE(second->position(), QPointF(394, 0));
    // Three tiles of 213 and two gaps of 6 make 651; the margins at the sides are not counted.
    QCOMPARE(fixture.strip->property("minContentSize").toSizeF(), QSizeF(651, 160));

    // Without frames a tile is hidden and its video counts as not visible; allowing frames again
    // shows the tile at once.
    fixture.strip->SetCanReceiveFrames(false);
    QVERIFY(!fixture.Tile("A")->isVisible());
    QVERIFY(!fixture.Tile("A")->IsVideoVisible());
    fixture.strip->SetCanReceiveFrames(true);
    QVERIFY(fixture.Tile("A")->isVisible());
}

void TestThumbnailsController::bindingTheSameRoomAgainChangesNothing()
{
    StripFixture fixture({1000, 160});
    QVERIFY(fixture.Ready());
    fixture.Bind({"A", "B"});
    QCOMPARE(fixture.strip->GetParticipantCount(), fixture.streams.room->GetStreamQueries().GetParticipantCount());
    QSignalSpy participants(fixture.strip, &ThumbnailsController::ParticipantListChanged);
    // The same room again must not be announced as a new participant list.
    fixture.strip->SetStreamRoom(fixture.streams.room);
    QCOMPARE(participants.count(), 0);

    // An empty room handle unbinds the strip. The count falls to 0, and a stream added to the old
    // room afterwards neither gets a tile nor raises the signal.
    fixture.strip->SetStreamRoom({});
    QCOMPARE(fixture.strip->GetParticipantCount(), 0);
    fixture.streams.Add("C");
    QCOMPARE(participants.count(), 0);
    QVERIFY(!fixture.Tile("C"));
}

QTEST_MAIN(TestThumbnailsController)
#include "tst_thumbnailscontroller.moc"
