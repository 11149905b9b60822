#include "RoomStreamsFixture.h"

#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/Stream/StreamController.h"
#include "components/Thumbnails/ThumbnailsController.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {

struct StripFixture {
    StripFixture()
    {
        engine.addImportPath(QStringLiteral("qrc:/corvanta"));
        QQmlComponent component(&engine,
                                QUrl(QStringLiteral("qrc:/corvanta/gui/components/Thumbnails/Thumbnails.qml")));
        strip.reset(qobject_cast<ThumbnailsController *>(component.create()));
    }

    // The most tiles a row or column may show, as the main viewer's layout says.
    void SetMaximum(int maximum)
    {
        layout.SetMaxThumbnailsCount(maximum);
        streams.Ordering().SetMainViewerLayoutController(&layout);
    }

    void Bind(const QStringList &tokens, QSizeF size)
    {
        streams.AddAll(tokens);
        strip->setSize(size);
        strip->SetStreamRoom(streams.room);
        strip->SetStreamsOrderingHandler(streams.room->GetStreamsOrderingHandler());
    }

    StreamController *Tile(const QString &token) const
    {
        return strip->GetStreamController(RoomStreamsFixture::IdOf(token));
    }

    QQmlEngine engine;
    RoomStreamsFixture streams;
    MainViewerLayoutController layout;
    std::unique_ptr<ThumbnailsController> strip;
};

} // namespace

class TestThumbnailsController : public QObject {
    Q_OBJECT
private slots:
    void tilesFollowTheContributors();
    void laysOutTiles_data();
    void laysOutTiles();
    void hiddenOrClosedStripShowsNoTile();
};

void TestThumbnailsController::tilesFollowTheContributors()
{
    StripFixture fixture;
    QVERIFY(fixture.strip);
    fixture.Bind({"A", "V"}, {1000, 90});
    QVERIFY(fixture.Tile("A"));
    QVERIFY(!fixture.Tile("V"));
    QCOMPARE(fixture.Tile("A")->GetStream(), fixture.streams.room->GetStream(RoomStreamsFixture::IdOf("A")));

    fixture.streams.Add("C1");
    QTRY_VERIFY(fixture.Tile("C1"));
    QPointer<StreamController> gone = fixture.Tile("A");
    fixture.streams.room->RemoveStream(RoomStreamsFixture::IdOf("A"));
    QTRY_VERIFY(!fixture.Tile("A"));
    QTRY_VERIFY(!gone);
    QCOMPARE(fixture.strip->GetVisibleThumbnailsCount(), 1);
}

void TestThumbnailsController::laysOutTiles_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("visible");
    QTest::addColumn<QRectF>("second");
    QTest::newRow("row") << 0 << QSizeF(1000, 90) << 0 << 3 << QRectF(166, 0, 160, 90);
    QTest::newRow("row too short") << 0 << QSizeF(300, 90) << 0 << 1 << QRectF(166, 0, 160, 90);
    QTest::newRow("row with a maximum") << 0 << QSizeF(1000, 90) << 2 << 2 << QRectF(166, 0, 160, 90);
    QTest::newRow("column") << 1 << QSizeF(160, 1000) << 0 << 3 << QRectF(0, 96, 160, 90);
    QTest::newRow("grid") << 2 << QSizeF(646, 186) << 1 << 3 << QRectF(406, 0, 160, 90);
}

void TestThumbnailsController::laysOutTiles()
{
    QFETCH(int, layout);
    QFETCH(QSizeF, size);
    QFETCH(int, maximum);
    QFETCH(int, visible);
    QFETCH(QRectF, second);
    StripFixture fixture;
    QVERIFY(fixture.strip);
    fixture.SetMaximum(maximum);
    fixture.strip->SetThumbnailsLayout(layout);
    fixture.Bind({"A", "B", "C1"}, size);
    QCOMPARE(fixture.strip->GetVisibleThumbnailsCount(), visible);
    int shown = 0;
    for (const QString token : {"A", "B", "C1"})
        shown += fixture.Tile(token)->isVisible() ? 1 : 0;
    QCOMPARE(shown, visible);
    // Tiles follow the room's display order.
    const StreamController *tile = fixture.Tile(fixture.streams.Order().at(1));
    QCOMPARE(QRectF(tile->position(), tile->size()), second);
}

void TestThumbnailsController::hiddenOrClosedStripShowsNoTile()
{
    StripFixture fixture;
    fixture.Bind({"A", "B"}, {1000, 90});
    QSignalSpy hidden(fixture.strip.get(), &ThumbnailsController::thumbnailsHiddenChanged);
    fixture.strip->SetIsThumbnailsHidden(true);
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!fixture.Tile("A")->isVisible());
    fixture.strip->SetIsThumbnailsHidden(false);
    QVERIFY(fixture.Tile("A")->isVisible());
    fixture.strip->SetCanReceiveFrames(false);
    QVERIFY(!fixture.Tile("B")->isVisible());
}

QTEST_MAIN(TestThumbnailsController)
#include "tst_thumbnailscontroller.moc"
