// A real file on its timeline: its sound decoded and converted as the stream asks, in step with the
// position, and its pictures held, sought and followed as the timeline moves.
#include "../Audio/SoundAnalysis.h"
#include "ProbeTestMedia.h"

#include "Media/MediaFileReader.h"
#include "Media/MediaFileReaderSound.h"
#include "Streams/FilePlaybackMedia.h"

#include <Corvanta/FilePlayback.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using Corvanta::AudioBlock;
using Corvanta::MediaFileSoundReader;

class tst_MediaFilePlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void soundIsTheFilesTone_data();
    void soundIsTheFilesTone();
    void readsFollowOnWithoutGaps();
    void aSeekLandsOnItsPosition();
    void pastItsSoundTheFileIsSilent();
    void aFileWithoutSoundHasNone();
    void aStandingTimelineSoundsSilent();
    void aTimelineAtItsEnd_data();
    void aTimelineAtItsEnd();
    void picturesFollowTheTimeline();
    void picturesOfAFileWhoseDataEndsEarlyEndWithWhy_data();
    void picturesOfAFileWhoseDataEndsEarlyEndWithWhy();

private:
    QTemporaryDir folder;
    std::string tone;
    std::string silentFile;
};

namespace {

constexpr double Tone = 440.0;

double Frequency(const AudioBlock &block)
{
    return SoundAnalysis::ToneFrequency(SoundAnalysis::Channel(block.samples, block.channels, 0), block.sampleRate);
}

double Peak(const AudioBlock &block)
{
    return SoundAnalysis::PeakDb(SoundAnalysis::Channel(block.samples, block.channels, 0));
}

} // namespace

void tst_MediaFilePlayback::initTestCase()
{
    QVERIFY(folder.isValid());
    tone = folder.filePath("tone.mkv").toStdString();
    ProbeTestMedia media;
    media.width = 64;
    media.height = 36;
    media.channels = 2;
    media.pictures = 72;
    media.soundMs = 2000;
    media.toneHz = Tone;
    QVERIFY(WriteProbeTestMedia(QString::fromStdString(tone), media));
    silentFile = folder.filePath("pictures.mkv").toStdString();
    media.channels = 0;
    QVERIFY(WriteProbeTestMedia(QString::fromStdString(silentFile), media));
}

void tst_MediaFilePlayback::soundIsTheFilesTone_data()
{
    QTest::addColumn<int>("askedRate");
    QTest::addColumn<int>("askedChannels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("the file's own") << 0 << 0 << 48000 << 2;
    QTest::newRow("44.1 kHz") << 44100 << 0 << 44100 << 2;
    QTest::newRow("mono") << 0 << 1 << 48000 << 1;
    QTest::newRow("5.1") << 48000 << 6 << 48000 << 6;
}

void tst_MediaFilePlayback::soundIsTheFilesTone()
{
    QFETCH(int, askedRate);
    QFETCH(int, askedChannels);
    QFETCH(int, rate);
    QFETCH(int, channels);
    MediaFileSoundReader reader(tone, askedRate, askedChannels);
    QVERIFY(reader.IsOpen());
    QCOMPARE(reader.GetSampleRate(), rate);
    QCOMPARE(reader.GetChannels(), channels);
    const AudioBlock block = reader.ReadUntil(1000000);
    QCOMPARE(block.sampleRate, rate);
    QCOMPARE(block.channels, channels);
    QCOMPARE(block.Frames(), int64_t(rate));
    QCOMPARE(block.timestampUs, int64_t(0));
    QVERIFY(std::abs(Frequency(block) - Tone) < 1.0);
    QVERIFY2(Peak(block) > -7.5 && Peak(block) < -5.5, qPrintable(QString::number(Peak(block))));
}

void tst_MediaFilePlayback::readsFollowOnWithoutGaps()
{
    MediaFileSoundReader reader(tone);
    const AudioBlock first = reader.ReadUntil(100000);
    const AudioBlock second = reader.ReadUntil(250000);
    QCOMPARE(first.Frames(), int64_t(4800));
    QCOMPARE(second.timestampUs, int64_t(100000));
    QCOMPARE(second.Frames(), int64_t(7200));
    QCOMPARE(reader.GetPositionUs(), int64_t(250000));
    // Asked again for where it stands: nothing more.
    QCOMPARE(reader.ReadUntil(250000).Frames(), int64_t(0));
    AudioBlock joined = first;
    joined.samples.insert(joined.samples.end(), second.samples.begin(), second.samples.end());
    QVERIFY(std::abs(Frequency(joined) - Tone) < 1.0);
    // The tone crosses the seam smoothly: no jump larger than its steepest step.
    const int16_t before = first.samples[first.samples.size() - 2];
    const int16_t after = second.samples[0];
    QVERIFY(std::abs(after - before) < 0.5 * 32767 * 2 * M_PI * Tone / 48000 + 2);
}

void tst_MediaFilePlayback::aSeekLandsOnItsPosition()
{
    MediaFileSoundReader reader(tone);
    reader.ReadUntil(200000);
    reader.SeekTo(1500000);
    const AudioBlock block = reader.ReadUntil(1600000);
    QCOMPARE(block.timestampUs, int64_t(1500000));
    QCOMPARE(block.Frames(), int64_t(4800));
    // The samples are the tone as it stands at 1.5 s, not where the reader was.
    double difference = 0.0;
    for (int64_t frame = 0; frame < block.Frames(); ++frame) {
        const double expected = 0.5 * std::sin(2.0 * M_PI * Tone * double(72000 + frame) / 48000.0);
        difference += std::abs(block.samples[size_t(frame * 2)] / 32768.0 - expected);
    }
    const double meanDifference = difference / double(block.Frames());
    QVERIFY2(meanDifference < 0.01, qPrintable(QString::number(meanDifference)));
}

void tst_MediaFilePlayback::pastItsSoundTheFileIsSilent()
{
    MediaFileSoundReader reader(tone);
    const AudioBlock block = reader.ReadUntil(2500000);
    QCOMPARE(block.Frames(), int64_t(120000));
    const auto left = SoundAnalysis::Channel(block.samples, 2, 0);
    QVERIFY(SoundAnalysis::PeakDb({left.begin() + 96500, left.end()}) < -90.0);
    QVERIFY(SoundAnalysis::PeakDb({left.begin() + 90000, left.begin() + 95000}) > -7.0);
}

void tst_MediaFilePlayback::aFileWithoutSoundHasNone()
{
    MediaFileSoundReader reader(silentFile);
    QVERIFY(!reader.IsOpen());
    QCOMPARE(reader.ReadUntil(100000).Frames(), int64_t(0));
    MediaFileSoundReader nowhere("/no/such/file.mkv");
    QVERIFY(!nowhere.IsOpen());
}

void tst_MediaFilePlayback::aStandingTimelineSoundsSilent()
{
    auto timeline = std::make_shared<Corvanta::FilePlayback>(2000, 24.0, false);
    timeline->Pause();
    timeline->Seek(1000, false);
    Corvanta::FilePlaybackSound sound(std::make_unique<MediaFileSoundReader>(tone), timeline);
    const auto start = std::chrono::steady_clock::now();
    sound.Step(start);
    // 40 ms later the timeline still stands: 40 ms of silence, stamped where it stands.
    const AudioBlock block = sound.Step(start + std::chrono::milliseconds(40));
    QCOMPARE(block.Frames(), int64_t(1920));
    QCOMPARE(block.timestampUs, int64_t(1000000));
    QVERIFY(Peak(block) < -90.0);
}

void tst_MediaFilePlayback::aTimelineAtItsEnd_data()
{
    QTest::addColumn<int64_t>("durationMs");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("pausedThere");
    QTest::newRow("a file that stops") << int64_t(2000) << false << true;
    QTest::newRow("a looping file") << int64_t(2000) << true << false;
    QTest::newRow("a live URL") << int64_t(0) << false << false;
}

// A file that stops at its end is paused there (a play bar offers to play it), and playing it
// then starts it again from its beginning; a seek from the end lands and stays put.
void tst_MediaFilePlayback::aTimelineAtItsEnd()
{
    QFETCH(int64_t, durationMs);
    QFETCH(bool, loop);
    QFETCH(bool, pausedThere);
    Corvanta::FilePlayback timeline(durationMs, 24.0, loop);
    timeline.Seek(2000, false);
    QCOMPARE(timeline.IsPaused(), pausedThere);
    if (!pausedThere)
        return;
    QCOMPARE(timeline.GetPositionMs(), int64_t(2000));
    timeline.Seek(500, false);
    QVERIFY(timeline.IsPaused());
    QCOMPARE(timeline.GetPositionMs(), int64_t(500));

    timeline.Seek(2000, false);
    timeline.Play();
    QVERIFY(!timeline.IsPaused());
    QVERIFY(timeline.GetPositionMs() < 1000);
    // Paused by hand at the end, it plays again from the beginning too.
    timeline.Seek(2000, false);
    timeline.Pause();
    timeline.Play();
    QVERIFY(!timeline.IsPaused());
    QVERIFY(timeline.GetPositionMs() < 1000);
}

void tst_MediaFilePlayback::picturesFollowTheTimeline()
{
    auto timeline = std::make_shared<Corvanta::FilePlayback>(3000, 24.0, false);
    timeline->Pause();
    auto reader = std::make_shared<Corvanta::MediaFileReader>(tone);
    QVERIFY(reader->GetMetadata());
    QCOMPARE(reader->GetDurationMs() / 100, int64_t(30));
    Corvanta::FilePlaybackPictures pictures(reader, timeline);
    const auto first = pictures.Current();
    QVERIFY(first);
    QCOMPARE(pictures.CurrentTimeMs(), int64_t(0));
    // Standing still: the same picture.
    QCOMPARE(pictures.Current(), first);
    for (const int64_t position : {int64_t(2000), int64_t(500), int64_t(520)}) {
        timeline->Seek(position, false);
        const auto picture = pictures.Current();
        QVERIFY(picture);
        QVERIFY(picture != first);
        // The picture shown at a time is the last one that starts at or before it.
        QVERIFY2(pictures.CurrentTimeMs() <= position && pictures.CurrentTimeMs() > position - 42,
                 qPrintable(QString("%1 at %2").arg(pictures.CurrentTimeMs()).arg(position)));
    }
}

// A file cut short still opens and plays up to its cut; there its pictures end, and the reader says
// where, instead of holding the last picture for the rest of the length the file declares. A whole
// file ends without a word.
void tst_MediaFilePlayback::picturesOfAFileWhoseDataEndsEarlyEndWithWhy_data()
{
    QTest::addColumn<double>("kept"); // the share of the file's bytes left

    QTest::newRow("whole") << 1.0;
    QTest::newRow("cut at half") << 0.5;
}

void tst_MediaFilePlayback::picturesOfAFileWhoseDataEndsEarlyEndWithWhy()
{
    QFETCH(double, kept);
    const QString cut = folder.filePath(QStringLiteral("cut-%1.mkv").arg(kept));
    QVERIFY(QFile::copy(QString::fromStdString(silentFile), cut));
    QVERIFY(QFile::resize(cut, qint64(double(QFileInfo(cut).size()) * kept)));

    auto reader = std::make_shared<Corvanta::MediaFileReader>(cut.toStdString());
    QVERIFY(reader->GetMetadata());
    auto timeline = std::make_shared<Corvanta::FilePlayback>(reader->GetDurationMs(), 24.0, false);
    timeline->Pause();
    Corvanta::FilePlaybackPictures pictures(reader, timeline);
    int64_t lastShownMs = -1;
    for (int64_t position = 0; position <= 3000; position += 100) {
        timeline->Seek(position, false);
        if (!pictures.Current())
            break;
        lastShownMs = pictures.CurrentTimeMs();
    }
    const QString failure = QString::fromStdString(reader->GetFailure());
    if (kept == 1.0) {
        QCOMPARE(failure, QString());
        // The end of a whole file holds its last picture.
        QVERIFY(pictures.Current());
        QVERIFY2(lastShownMs >= 2900, qPrintable(QString::number(lastShownMs)));
        return;
    }
    QVERIFY(!pictures.Current());
    QVERIFY2(lastShownMs > 0 && lastShownMs < 2500, qPrintable(QString::number(lastShownMs)));
    QVERIFY2(failure.startsWith(QLatin1String("the file's data ends early, at ")) && failure.endsWith(QLatin1String(" of 3.0 s")),
             qPrintable(failure));
}

QTEST_GUILESS_MAIN(tst_MediaFilePlayback)

#include "tst_mediafileplayback.moc"
