/*
 * Checks how LodestarPlaybackManager turns delivered metadata, a position in seconds, into
 * playback info in milliseconds. StartMetadataObserver makes a stream the followed one, and
 * GetPlaybackInfo answers for that stream alone. Deliveries reach the info through the event loop,
 * so progress is polled; DeliverLodestarMetadata returns whether an observer was there to take the
 * value. The volume has two homes: the local capture for an own stream, and the manager for
 * another member's.
 */
#include "AssetLibraryRoomFixture.h"

#include "assetlibrary/LocalFilePlayback.h"
#include "assetlibrary/LodestarPlaybackManager.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoRoom.h>

#include <QTest>

namespace {

// Builds the same text form of a key that the room uses, so observers and deliveries meet on equal
// strings.
std::string LodestarKey(const std::string &owner, const std::string &coreId)
{
    return Corvanta::StreamIdentifier(Corvanta::StreamType::Lodestar, owner, coreId).ToString(true);
}

} // namespace

class tst_LodestarPlaybackManager : public QObject {
    Q_OBJECT

private slots:
    void positionFromMetadata_data();
    void positionFromMetadata();
    void followsTheStreamStartedLast();
    void volume();
};

void tst_LodestarPlaybackManager::positionFromMetadata_data()
{
    QTest::addColumn<float>("seconds");
    QTest::addColumn<qint64>("progress");
    QTest::newRow("start") << 0.0f << qint64(0);
    QTest::newRow("whole") << 1.5f << qint64(1500);
    // The single-precision product 12345.6 is truncated.
    QTest::newRow("fraction") << 12.3456f << qint64(12345);
}

void tst_LodestarPlaybackManager::positionFromMetadata()
{
    QFETCH(float, seconds);
    QFETCH(qint64, progress);
    // No room is joined here: the manager gets by with the observer that the case starts by hand.
    LodestarPlaybackManager manager(Corvanta::VideoRoom::Instance());
    const auto key = LodestarKey("u-a", "timeline");
    manager.StartMetadataObserver(key);
    // Moves the progress to 250 first. A fresh observer stands at 0, so the "start" row would
    // otherwise pass without its delivery having any effect.
    QVERIFY(Corvanta::Testing::DeliverLodestarMetadata(key, 0.25f));
    QTRY_COMPARE(manager.GetPlaybackInfo(key)->progress, 250);
    QVERIFY(Corvanta::Testing::DeliverLodestarMetadata(key, seconds));
    QTRY_COMPARE(manager.GetPlaybackInfo(key)->progress, progress);
    // The application's timeline cannot be driven from the room, and has no preview.
    manager.Pause(key);
    manager.Seek(key, 100, false);
    // Just positions were delivered, so the length stays 0, and the info names the publisher as
    // the one in control.
    const auto info = manager.GetPlaybackInfo(key);
    QVERIFY(info->isPaused && info->duration == 0 && !info->isBuffering);
    QCOMPARE(info->privileges, Corvanta::PlaybackControlPrivileges::PublisherOnly);
    std::shared_ptr<Corvanta::VideoFrameBuffer> frame;
    bool loading = true;
    manager.GetPreviewFrame(key, 100, frame, loading);
    QVERIFY(!frame && !loading);
}

void tst_LodestarPlaybackManager::followsTheStreamStartedLast()
{
    const auto first = LodestarKey("u-a", "first");
    const auto second = LodestarKey("u-a", "second");
    {
        // Lives in a block of its own, so that its destructor has run before the last two checks.
        LodestarPlaybackManager manager(Corvanta::VideoRoom::Instance());
        QVERIFY(!manager.GetPlaybackInfo(first));
        manager.StartMetadataObserver(first);
        manager.StartMetadataObserver(second);
        // Starting the second observer ends the info for the first key, although its observer is
        // still there.
        QVERIFY(!manager.GetPlaybackInfo(first));
        // The first stream's observer runs on, but its positions are not the followed stream's.
        QVERIFY(Corvanta::Testing::DeliverLodestarMetadata(first, 9.0f));
        QVERIFY(Corvanta::Testing::DeliverLodestarMetadata(second, 2.0f));
        QTRY_COMPARE(manager.GetPlaybackInfo(second)->progress, 2000);
        // The first stream's 9.0 may still be queued. Processing what is left would turn the
        // progress into 9000 if positions were not told apart by stream.
        QCoreApplication::processEvents();
        QCOMPARE(manager.GetPlaybackInfo(second)->progress, 2000);

        // Stopping another key changes nothing; stopping the followed one ends it.
        manager.StopMetadataObserver(first);
        // Still delivered: stopping a key that is not followed does not take its observer away.
        QVERIFY(Corvanta::Testing::DeliverLodestarMetadata(first, 1.0f));
        QCOMPARE(manager.GetPlaybackInfo(second)->progress, 2000);
        manager.StopMetadataObserver(second);
        QVERIFY(!manager.GetPlaybackInfo(second));
        QVERIFY(!Corvanta::Testing::DeliverLodestarMetadata(second, 3.0f));
        // Following again begins at 0; the 2000 from before the stop must not show up as a current
        // position.
        manager.StartMetadataObserver(second);
        QCOMPARE(manager.GetPlaybackInfo(second)->progress, 0);
    }
    // No observer outlives the manager.
    QVERIFY(!Corvanta::Testing::DeliverLodestarMetadata(first, 1.0f));
    // Both deliveries find no one: the destructor has to end the first observer as well, which
    // neither stop call had removed.
    QVERIFY(!Corvanta::Testing::DeliverLodestarMetadata(second, 1.0f));
}

void tst_LodestarPlaybackManager::volume()
{
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready);
    const auto manager = fixture.join.room->GetServices().GetLodestarPlaybackManager();
    const auto own = LodestarKey("me", "edit");
    Corvanta::Testing::PublishLocalStream(own, 8, "Edit");
    // The room follows the stream as it arrives.
    QTRY_VERIFY(Corvanta::Testing::DeliverLodestarMetadata(own, 3.0f));
    QTRY_COMPARE(manager->GetPlaybackInfo(own)->progress, 3000);

    // For an own stream the volume goes straight to the capture, so it is compared without
    // polling.
    manager->SetVolume(own, 0.4);
    QCOMPARE(Corvanta::GetCaptureVolume(*LocalStreamCapture(Corvanta::VideoRoom::Instance(), own)), 0.4f);
    Corvanta::SetCaptureVolume(*LocalStreamCapture(Corvanta::VideoRoom::Instance(), own), 0.7f);
    // Changed behind the manager's back, and the info still shows it: it reads the capture and
    // keeps no copy. The expected value is the float widened to double, which is not equal to 0.7.
    QCOMPARE(manager->GetPlaybackInfo(own)->volume, double(0.7f));
    // This key has no capture. Its volume must not land on the own stream that is being followed.
    manager->SetVolume(LodestarKey("me", "other"), 0.1);
    QCOMPARE(Corvanta::GetCaptureVolume(*LocalStreamCapture(Corvanta::VideoRoom::Instance(), own)), 0.7f);

    // Another member's stream: the volume is only what the play bar shows.
    const auto remote = LodestarKey("u-a", "edit");
    manager->StartMetadataObserver(remote);
    manager->SetVolume(remote, 0.2);
    // Compared with the plain double 0.2, so the value has not passed through a float as a
    // capture's volume does.
    QCOMPARE(manager->GetPlaybackInfo(remote)->volume, 0.2);
    QCOMPARE(Corvanta::GetCaptureVolume(*LocalStreamCapture(Corvanta::VideoRoom::Instance(), own)), 0.7f);
}

QTEST_MAIN(tst_LodestarPlaybackManager)
#include "tst_lodestarplaybackmanager.moc"
