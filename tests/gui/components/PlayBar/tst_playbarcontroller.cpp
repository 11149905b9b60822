#include "PlayBarFixture.h"

#include "assetlibrary/LocalFilePlayback.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/StreamItem.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>


class TestPlayBarController : public QObject {
    Q_OBJECT

private slots:
    void bindsAPlayedFileAndControlsIt()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        fixture.bar.SetStream(fixture.file);
        QVERIFY(fixture.bar.IsPlayBarVisible());
        QVERIFY(fixture.bar.IsMetadataButtonVisible());
        QCOMPARE(fixture.bar.GetTotalTime(), QStringLiteral("01:00"));
        QVERIFY(fixture.bar.ArePlaybackControlsVisible());
        QVERIFY(fixture.bar.CanControlPlayback());
        QVERIFY(fixture.bar.IsVolumeControlVisible() && fixture.bar.IsVolumeControlEnabled());

        fixture.bar.activeStreamPause();
        fixture.bar.activeStreamSeek(0.5);
        QTRY_VERIFY(fixture.bar.IsPaused());
        QTRY_COMPARE(fixture.bar.GetCurrentTime(), QStringLiteral("00:30"));
        QCOMPARE(fixture.bar.GetVideoProgress(), 0.5);
        // A frame step from a paused position moves by one frame of the file only.
        fixture.bar.activeStreamNextFrame();
        QTRY_VERIFY(fixture.bar.GetVideoProgress() > 0.5);
        QVERIFY(fixture.bar.GetVideoProgress() < 0.501);

        fixture.bar.activeStreamSetVolume(0.0);
        QTRY_COMPARE(fixture.bar.GetCurrentVolume(), 0.0);
        QCOMPARE(fixture.bar.GetCurrentVolumeDB(), QStringLiteral("-\u221EdB"));
        fixture.bar.activeStreamSetVolume(fixture.bar.GetDefaultVolumePosition());
        QTRY_COMPARE(fixture.bar.GetCurrentVolumeDB(), QStringLiteral("0.0dB"));

        fixture.bar.activeStreamPlay();
        QTRY_VERIFY(!fixture.bar.IsPaused());
    }

    // A file that does not loop stands at its end: the bar offers to play it, and playing starts it
    // again from its beginning.
    void aFilePlayedToItsEndOffersPlay()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        const auto capture = LocalStreamCapture(Corvanta::VideoRoom::Instance(), fixture.fileId);
        QVERIFY(capture);
        const auto timeline = std::make_shared<Corvanta::FilePlayback>(2000, 24.0, false);
        timeline->Seek(2000, false);
        capture->SetFilePlayback(timeline);
        // Binding reads the playback at once.
        fixture.bar.SetStream(fixture.file);
        QVERIFY(fixture.bar.IsPaused());
        QCOMPARE(fixture.bar.GetVideoProgress(), 1.0);

        fixture.bar.activeStreamPlay();
        QVERIFY(!timeline->IsPaused());
        QVERIFY(timeline->GetPositionMs() < 1000);
    }

    // A file of the asset library plays on the service's sidecar: the bar's commands go there, and
    // the local copy that the bar shows follows the sidecar.
    void assetLibraryFilePlaysLikeAPublishedFile()
    {
        PlayBarFixture fixture;
        const auto library = fixture.StartLibraryFile();
        QVERIFY(library);
        fixture.bar.SetStream(library);
        QVERIFY(fixture.bar.IsPlayBarVisible());
        QTRY_COMPARE(fixture.bar.GetTotalTime(), QStringLiteral("02:00"));
        QVERIFY(fixture.bar.ArePlaybackControlsVisible() && fixture.bar.CanControlPlayback());
        QVERIFY(fixture.bar.IsVolumeControlEnabled());

        fixture.bar.activeStreamPause();
        QTRY_VERIFY(fixture.bar.IsPaused());
        fixture.bar.activeStreamSeek(0.5);
        QTRY_COMPARE(fixture.bar.GetCurrentTime(), QStringLiteral("01:00"));
        fixture.bar.activeStreamNextFrame();
        QTRY_VERIFY(fixture.bar.GetVideoProgress() > 0.5);
        QVERIFY(fixture.bar.GetVideoProgress() < 0.501);
        fixture.bar.activeStreamSetVolume(0.25);
        QTRY_COMPARE(fixture.bar.GetCurrentVolume(), 0.25);
        fixture.bar.activeStreamPlay();
        QTRY_VERIFY(!fixture.bar.IsPaused());

        // A file the library does not have fails its start and publishes nothing.
        const auto sidecar = fixture.join.room->GetServices().GetDAMSidecarPlaybackManager();
        auto missing = sidecar->StartDAMSidecarStream("no-such-file", Corvanta::PlaybackControlPrivileges::AllParticipants);
        QTRY_VERIFY(missing.isFinished());
        QVERIFY_THROWS_EXCEPTION(Corvanta::Backend::Exception, missing.waitForFinished());

        // Stopping ends the local copy, and the room loses the stream.
        const std::string key = library->GetStreamIdentifier().ToString(true);
        sidecar->StopAllDAMSidecarStreams();
        QTRY_VERIFY(!fixture.join.room->GetStream(key));
        QVERIFY(!sidecar->GetDAMPlaybackInfo(library->GetStreamIdentifier().GetCoreID()));
    }

    void streamBeforeRoomIsIgnored()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        PlayBarController early;
        early.SetStream(fixture.file);
        QVERIFY(!early.GetActiveStream());
        QVERIFY(!early.IsPlayBarVisible());
        early.SetStreamRoom(fixture.join.room);
        early.SetStream(fixture.file);
        QCOMPARE(early.GetActiveStream(), fixture.file);
    }

    // The meter reports on a core thread; the levels reach the bar on its own thread, normalised.
    void audioLevelsArriveFromTheCoreThread()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        fixture.bar.SetStream(fixture.file);
        QSignalSpy levels(&fixture.bar, &PlayBarController::AudioLevelsChanged);
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-30.0, -60.0}, -60.0, 0.0);
        QTRY_COMPARE(fixture.bar.GetAudioLevels(), (QList<double>{0.5, 0.0}));
        QCOMPARE(fixture.bar.GetAudioChannelCount(), 2);
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-30.0, -60.0}, -60.0, 0.0);
        QCoreApplication::processEvents();
        QCOMPARE(levels.count(), 1);

        // Unbinding ends the subscription: later reports reach nobody.
        fixture.bar.SetStream(nullptr);
        QCOMPARE(fixture.bar.GetAudioLevels(), (QList<double>{0.5, 0.0}));
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {0.0, 0.0}, -60.0, 0.0);
        QCoreApplication::processEvents();
        QCOMPARE(fixture.bar.GetAudioLevels(), (QList<double>{0.5, 0.0}));
    }

    // Only a bar that is shown is kept current: hidden, its levels wait on the core's side and its
    // playback is not followed; shown again, it shows the newest levels and the playback at once.
    // Reports that come while one is on its way to the bar reach it as one, the newest.
    void aBarIsKeptCurrentWhileItIsShown()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        const auto timeline = std::make_shared<Corvanta::FilePlayback>(60000, 24.0, false);
        LocalStreamCapture(Corvanta::VideoRoom::Instance(), fixture.fileId)->SetFilePlayback(timeline);
        fixture.bar.SetStream(fixture.file);
        QVERIFY(!fixture.bar.IsPaused());
        QSignalSpy levels(&fixture.bar, &PlayBarController::AudioLevelsChanged);

        fixture.bar.setVisible(false);
        timeline->Pause();
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-30.0, -60.0}, -60.0, 0.0);
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-15.0, -30.0}, -60.0, 0.0);
        QCoreApplication::processEvents();
        QCOMPARE(levels.count(), 0);

        fixture.bar.setVisible(true);
        QCOMPARE(levels.count(), 1);
        QCOMPARE(fixture.bar.GetAudioLevels(), (QList<double>{0.75, 0.5}));
        QVERIFY(fixture.bar.IsPaused());

        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-30.0, -60.0}, -60.0, 0.0);
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-6.0, -60.0}, -60.0, 0.0);
        QCoreApplication::processEvents();
        QCOMPARE(levels.count(), 2);
        QCOMPARE(fixture.bar.GetAudioLevels(), (QList<double>{0.9, 0.0}));
    }

    // A report already handed over when its bar goes away is dropped, not delivered to freed memory.
    void levelsHandedOverOutliveTheirBar()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        auto bar = std::make_unique<PlayBarController>();
        bar->SetStreamRoom(fixture.join.room);
        bar->SetStream(fixture.file);
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-30.0}, -60.0, 0.0);
        bar.reset();
        QCoreApplication::processEvents();
        Corvanta::Testing::DeliverAudioLevels(fixture.fileId, {-30.0}, -60.0, 0.0);
        QCoreApplication::processEvents();
    }

    void removedStreamUnbindsOnlyItsOwnBar()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        fixture.bar.SetStream(fixture.file);
        QSignalSpy removed(&fixture.bar, &PlayBarController::streamRemoved);
        fixture.bar.HandleStreamRemoved("some-other-stream");
        QCOMPARE(removed.count(), 0);
        QVERIFY(fixture.bar.IsPlayBarVisible());
        fixture.bar.HandleStreamRemoved(fixture.fileId);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!fixture.bar.GetActiveStream());
        QVERIFY(!fixture.bar.IsPlayBarVisible() && !fixture.bar.IsVolumeControlVisible());
    }

    // One's own stream plays at its capture's volume: a new one starts at 0 dB, and what the bar sets,
    // a mute included, is what the capture feeds into the stream.
    void ownStreamsVolumeIsItsCaptures_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("device") << int(Corvanta::StreamType::Device);
        QTest::newRow("screen") << int(Corvanta::StreamType::Screenshare);
        QTest::newRow("NDI") << int(Corvanta::StreamType::NDI);
        QTest::newRow("editing application") << int(Corvanta::StreamType::Lodestar);
    }

    void ownStreamsVolumeIsItsCaptures()
    {
        QFETCH(int, type);
        PlayBarFixture fixture;
        const std::string id = Corvanta::StreamIdentifier(Corvanta::StreamType(type), "me", "own").ToString(true);
        Corvanta::Testing::PublishLocalStream(id, type, "Own");
        std::shared_ptr<StreamItem> stream;
        QTRY_VERIFY((stream = fixture.join.room->GetStream(id)) != nullptr);
        const auto capture = LocalStreamCapture(Corvanta::VideoRoom::Instance(), id);
        QVERIFY(capture);
        fixture.bar.SetStream(stream);
        QVERIFY(fixture.bar.IsVolumeControlEnabled());
        QCOMPARE(fixture.bar.GetCurrentVolumeDB(), QStringLiteral("0.0dB"));

        fixture.bar.activeStreamSetVolume(0.0);
        QCOMPARE(Corvanta::GetCaptureVolume(*capture), 0.0f);
        QTRY_COMPARE(fixture.bar.GetCurrentVolumeDB(), QStringLiteral("-\u221EdB"));
        fixture.bar.activeStreamSetVolume(0.5);
        QCOMPARE(Corvanta::GetCaptureVolume(*capture), 0.5f);
        QTRY_COMPARE(fixture.bar.GetCurrentVolume(), 0.5);
    }

    // A camera is bound without a bar: nothing to play and no meter.
    void participantStreamShowsNoBar()
    {
        PlayBarFixture fixture;
        const auto camera =
            fixture.join.room->GetStream(Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "me", "camera")
                                             .ToString(true));
        QVERIFY(camera);
        fixture.bar.SetStream(camera);
        QCOMPARE(fixture.bar.GetActiveStream(), camera);
        QVERIFY(!fixture.bar.IsPlayBarVisible() && !fixture.bar.AreAudioLevelsVisible());
        QVERIFY(!fixture.bar.ArePlaybackControlsVisible());
    }

    void viewOnlyRoomMayNotControl()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        auto options = fixture.join.room->GetDetails().GetRoomOptions();
        options.mode = RoomMode::ViewOnly;
        fixture.join.room->GetDetails().SetRoomOptions(options);
        fixture.bar.SetStream(fixture.file);
        QVERIFY(!fixture.bar.CanControlPlayback());
        QVERIFY(fixture.bar.IsVolumeControlEnabled());
    }

    void previewWithoutSurfaceShowsNone()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        fixture.bar.SetStream(fixture.file);
        fixture.bar.SetHasPreview(true);
        fixture.bar.SetPreviewProgress(0.25);
        QVERIFY(!fixture.bar.HasPreview());
        QCOMPARE(fixture.bar.GetPreviewProgress(), 0.0);
        QCOMPARE(fixture.bar.getTimeForProgress(0.25), QStringLiteral("00:15"));
    }

    // The owner of a shared file sees the picture at the time under the pointer.
    void previewShowsTheFilesPictureAtThatTime()
    {
        PlayBarFixture fixture;
        QVERIFY(fixture.file);
        QQuickItem tile;
        auto *surface = new VideoFrameController(&tile);
        surface->setObjectName(QStringLiteral("videoFramePreviewController"));
        auto *bar = new PlayBarController(&tile);
        // As the QML engine completes it: the surface is looked up among the tile's items.
        static_cast<QQmlParserStatus *>(bar)->classBegin();
        static_cast<QQmlParserStatus *>(bar)->componentComplete();
        bar->SetStreamRoom(fixture.join.room);
        bar->SetStream(fixture.file);
        QSignalSpy previews(bar, &PlayBarController::PreviewProgressChanged);
        bar->SetPreviewProgress(0.25);
        QCOMPARE(previews.count(), 1);
        QCOMPARE(bar->GetPreviewProgress(), 0.25);
        QVERIFY(bar->HasPreview());
        QVERIFY(!bar->IsPreviewLoading());
    }
};

QTEST_MAIN(TestPlayBarController)
#include "tst_playbarcontroller.moc"
