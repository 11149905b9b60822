#include "RoomStreamsFixture.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/Stream/StreamController.h"

#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/TestPatternSource.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <thread>

namespace {

// A tile made from its document, bound to a remote camera of a room.
struct TileFixture {
    explicit TileFixture(QQmlEngine &engine)
    {
        room.Add("A");
        stream = room.room->GetStream(RoomStreamsFixture::IdOf("A"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/Stream/Stream.qml")));
        tile.reset(qobject_cast<StreamController *>(component.create()));
        if (!tile)
            qWarning() << component.errorString();
        else
            tile->SetStream(stream);
    }

    RoomStreamsFixture room;
    std::shared_ptr<StreamItem> stream;
    std::unique_ptr<StreamController> tile;
};

} // namespace

class TestStreamController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { engine.addImportPath(QStringLiteral("qrc:/corvanta")); }
    void picturesFromTheCoreReachTheTile();
    void bindsItsCanvasAndContent();

private:
    QQmlEngine engine;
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
    settings.width = 320;
    settings.height = 180;
    settings.frameRate = 60;
    Corvanta::TestPatternSource source(settings);
    source.Start([&](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) { stream->HandleVideoFrame(frame); });
    QTRY_VERIFY(tile->IsFrameAvailable());
    source.Stop();
    QCOMPARE(tile->GetSourceWidth(), 320);
    QCOMPARE(tile->GetSourceHeight(), 180);

    // A picture still on its way when the tile lets go of the stream does not show.
    QTRY_VERIFY(tile->IsFrameAvailable());
    auto late = Corvanta::RGBFrameBuffer::Create(64, 36);
    late->SetFrameNumber(1'000'000);
    std::thread([&] { stream->HandleVideoFrame(late); }).join();
    tile->SetStream(nullptr);
    QVERIFY(!tile->IsFrameAvailable());
    QCoreApplication::processEvents();
    QVERIFY(!tile->IsFrameAvailable());
    QCOMPARE(tile->GetSourceWidth(), 320);
}

void TestStreamController::bindsItsCanvasAndContent()
{
    TileFixture fixture(engine);
    const auto &tile = fixture.tile;
    QVERIFY(tile);
    auto *canvas = tile->findChild<DrawingsCanvasController *>(QStringLiteral("drawingsCanvasController"));
    QVERIFY(canvas);
    QCOMPARE(canvas->GetStream(), fixture.stream);
    QCOMPARE(canvas->GetVideoScaleMode(), tile->GetVideoScaleMode());
    tile->SetVideoScaleMode(1);
    QCOMPARE(canvas->GetVideoScaleMode(), 1);

    const RenderTarget target = tile->GetRenderTarget();
    QVERIFY(target.item);
    QCOMPARE(target.item->objectName(), QStringLiteral("streamContent"));
    QCOMPARE(target.videoScaleMode, 1);
    QCOMPARE(tile->GetStreamName(), QStringLiteral("A"));
    QCOMPARE(tile->GetStreamId(), RoomStreamsFixture::IdOf("A"));
}

QTEST_MAIN(TestStreamController)
#include "tst_streamcontroller.moc"
