/*
 * Hands playback and stream reports straight to a play bar's state, with no controller or real
 * stream behind it, and compares what the bar then shows. One test turns each table row into a
 * single report on a fresh bar. The other takes one bar through a fixed sequence (stream, report,
 * show, the same report again, no stream), and each check there depends on the calls before it.
 */
#include "assetlibrary/SharedPlaybackManagerInterface.h"
#include "components/PlayBar/PlayBarState.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// The bar as its controller reports to it.
class ReportedBar : public PlayBarState {
public:
    // The using-declarations below put the reporting methods in this class's public part, so the
    // tests can call them directly.
    ReportedBar() : PlayBarState(nullptr) {}
    using PlayBarState::ShowBar;
    using PlayBarState::ShowNoStream;
    using PlayBarState::ShowPlayback;
    using PlayBarState::ShowStream;
};

// Times are in milliseconds: a duration of 10000 shows as "00:10". The report is never paused,
// which the table test checks at its end.
PlaybackInfo Report(int64_t duration, int64_t progress, double volume = 1.0, bool buffering = false)
{
    PlaybackInfo info;
    info.duration = duration;
    info.progress = progress;
    info.isPaused = false;
    info.isBuffering = buffering;
    info.volume = volume;
    return info;
}

} // namespace

class TestPlayBarState : public QObject {
    Q_OBJECT

private slots:
    void playbackReport_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("showsBuffering");
        QTest::addColumn<QString>("totalTime");
        QTest::addColumn<QString>("currentTime");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("shownVolume");
        QTest::addColumn<bool>("buffering");
        QTest::newRow("halfway") << qint64(10000) << qint64(5000) << 0.25 << false << "00:10" << "00:05" << 0.5
                                 << 0.25 << false;
        // 1500 of 1000 ms gives a progress of 1.5, and the time text drops the half second:
        // "00:01".
        QTest::newRow("past the end is not clamped")
            << qint64(1000) << qint64(1500) << 1.0 << false << "00:01" << "00:01" << 1.5 << 1.0 << false;
        // With a duration of 0 there is nothing to divide by, so progress stays 0.0 while the
        // position still shows as "00:03".
        QTest::newRow("no length yet") << qint64(0) << qint64(3000) << 1.0 << false << "00:00" << "00:03" << 0.0
                                       << 1.0 << false;
        // Each row starts with a new bar, whose volume is 1.0 before any report; that is the value
        // kept here.
        QTest::newRow("negative volume keeps the last")
            << qint64(1000) << qint64(0) << -1.0 << false << "00:01" << "00:00" << 0.0 << 1.0 << false;
        QTest::newRow("not-a-number volume keeps the last")
            << qint64(1000) << qint64(0) << std::numeric_limits<double>::quiet_NaN() << false << "00:01" << "00:00"
            << 0.0 << 1.0 << false;
        QTest::newRow("library stream buffers")
            << qint64(1000) << qint64(0) << 1.0 << true << "00:01" << "00:00" << 0.0 << 1.0 << true;
    }
    void playbackReport()
    {
        QFETCH(qint64, duration);
        QFETCH(qint64, position);
        QFETCH(double, volume);
        QFETCH(bool, showsBuffering);
        QFETCH(QString, totalTime);
        QFETCH(QString, currentTime);
        QFETCH(double, progress);
        QFETCH(double, shownVolume);
        QFETCH(bool, buffering);
        ReportedBar bar;
        // Only the library's sidecar says whether it buffers; every report claims it does.
        bar.ShowPlayback(Report(duration, position, volume, true), {true, true, true, showsBuffering});
        QCOMPARE(bar.GetTotalTime(), totalTime);
        QCOMPARE(bar.GetCurrentTime(), currentTime);
        QCOMPARE(bar.GetVideoProgress(), progress);
        QCOMPARE(bar.GetCurrentVolume(), shownVolume);
        QCOMPARE(bar.IsBuffering(), buffering);
        QVERIFY(!bar.IsPaused());
    }

    // The bar is polled every 30 ms: a report that repeats the last one announces nothing, and a bar
    // that loses its stream hides its parts but keeps where the playback stood.
    void repeatsAreSilentAndUnbindingKeepsThePlayback()
    {
        ReportedBar bar;
        bar.ShowStream({QStringLiteral("Clip"), true, false, true, true, true});
        bar.ShowPlayback(Report(60000, 30000, 0.5), {true, true, true, false});
        bar.ShowBar();
        QVERIFY(bar.IsPlayBarVisible() && bar.IsMetadataButtonVisible() && bar.ArePlaybackControlsVisible());

        // The spies are attached after the first report, so they count only what the repeated one
        // announces.
        QSignalSpy progress(&bar, &PlayBarState::VideoProgressChanged);
        QSignalSpy time(&bar, &PlayBarState::CurrentTimeChanged);
        QSignalSpy volume(&bar, &PlayBarState::CurrentVolumeChanged);
        QSignalSpy control(&bar, &PlayBarState::CanControlPlaybackChanged);
        bar.ShowPlayback(Report(60000, 30000, 0.5), {true, true, true, false});
        // Counts cannot be negative, so a sum of 0 proves that none of the four signals fired.
        QCOMPARE(progress.count() + time.count() + volume.count() + control.count(), 0);

        bar.ShowNoStream();
        QVERIFY(!bar.IsPlayBarVisible() && !bar.ArePlaybackControlsVisible() && !bar.IsVolumeControlVisible());
        QVERIFY(bar.GetStreamName().isEmpty());
        // 30000 of 60000 ms was reported before the stream went, and that 0.5 must survive; the
        // stream's name, checked above, must not.
        QCOMPARE(bar.GetVideoProgress(), 0.5);
        QCOMPARE(bar.GetCurrentVolume(), 0.5);
        QVERIFY(bar.CanControlPlayback());
    }
};

QTEST_MAIN(TestPlayBarState)
#include "tst_playbarstate.moc"
