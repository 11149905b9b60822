/*
 * Checks the controller behind the active speaker frame: which tile it holds, the aspect ratio it
 * takes from the stream's source size, and when it lets go of the tile. Each test builds its own
 * room with RoomStreamsFixture, puts its streams into StreamController tiles and hands the wrapper
 * plain pointers, while the test keeps ownership of the tiles.
 */
#include "RoomStreamsFixture.h"

#include "components/ActiveSpeakerWrapper/ActiveSpeakerWrapperController.h"
#include "components/Stream/StreamController.h"

#include <QSignalSpy>
#include <QTest>

class TestActiveSpeakerWrapper : public QObject {
    Q_OBJECT
private slots:
    void aspectRatioFollowsTheSource_data();
    void aspectRatioFollowsTheSource();
    void showsOneTileAtATime();
    void forgetsALeavingOrDestroyedTile();
};

void TestActiveSpeakerWrapper::aspectRatioFollowsTheSource_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("ratio");
    QTest::newRow("landscape") << 1920 << 1080 << 1920.0f / 1080.0f;
    QTest::newRow("portrait") << 1080 << 1920 << 0.5625f;
    // A side of zero gives no usable ratio, so 16:9 is expected instead of 0 or a division by
    // zero.
    QTest::newRow("no width yet") << 0 << 1080 << 16.0f / 9.0f;
    QTest::newRow("no height yet") << 1920 << 0 << 16.0f / 9.0f;
}

void TestActiveSpeakerWrapper::aspectRatioFollowsTheSource()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, ratio);
    RoomStreamsFixture fixture;
    fixture.Add("C1");
    const auto stream = fixture.room->GetStream(RoomStreamsFixture::IdOf("C1"));
    StreamController tile;
    tile.SetStream(stream);
    ActiveSpeakerWrapperController wrapper;
    // The square default holds until a tile is set.
    QCOMPARE(wrapper.GetAspectRatio(), 1.0f);
    wrapper.SetStreamController(&tile);
    QVERIFY(wrapper.IsContentStream());
    // Set after the tile was attached, so the wrapper has to follow the change and not just read
    // the size once.
    stream->SetSourceSize(width, height);
    QTRY_COMPARE(wrapper.GetAspectRatio(), ratio);
}

void TestActiveSpeakerWrapper::showsOneTileAtATime()
{
    RoomStreamsFixture fixture;
    fixture.AddAll({"A", "C1"});
    StreamController a, c;
    a.SetStream(fixture.room->GetStream(RoomStreamsFixture::IdOf("A")));
    c.SetStream(fixture.room->GetStream(RoomStreamsFixture::IdOf("C1")));
    ActiveSpeakerWrapperController wrapper;
    QSignalSpy changed(&wrapper, &ActiveSpeakerWrapperController::StreamControllerChanged);
    wrapper.SetStreamController(&a);
    wrapper.SetStreamController(&a);
    // Setting the same tile again is not a change and sends no signal.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!wrapper.IsContentStream());
    wrapper.SetStreamController(&c);
    QVERIFY(wrapper.IsContentStream());
    // Cleared, the frame keeps what it knew of the last stream.
    wrapper.SetStreamController(nullptr);
    QVERIFY(wrapper.IsContentStream());
    QVERIFY(!wrapper.GetStreamController());
}

void TestActiveSpeakerWrapper::forgetsALeavingOrDestroyedTile()
{
    RoomStreamsFixture fixture;
    fixture.AddAll({"A", "B"});
    auto tile = std::make_unique<StreamController>();
    tile->SetStream(fixture.room->GetStream(RoomStreamsFixture::IdOf("A")));
    ActiveSpeakerWrapperController wrapper;
    wrapper.SetStreamController(tile.get());
    // Only the id of the stream on show clears the tile; B is in the room but not shown.
    wrapper.ResetIfShowingStream(RoomStreamsFixture::IdOf("B"));
    QCOMPARE(wrapper.GetStreamController(), tile.get());
    wrapper.ResetIfShowingStream(RoomStreamsFixture::IdOf("A"));
    QVERIFY(!wrapper.GetStreamController());

    wrapper.SetStreamController(tile.get());
    // Created after the tile is set, so it counts only the change caused by the destruction.
    QSignalSpy changed(&wrapper, &ActiveSpeakerWrapperController::StreamControllerChanged);
    // The wrapper holds a pointer it does not own, so it has to drop it and signal once when the
    // tile dies.
    tile.reset();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!wrapper.GetStreamController());
}

QTEST_MAIN(TestActiveSpeakerWrapper)
#include "tst_activespeakerwrapper.moc"
