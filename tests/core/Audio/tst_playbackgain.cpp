// How loud the speaker plays a stream: the capture's playback switch and volume for a stream this
// client publishes, the engine's for a received one, the room's mute over both; and how loud a
// published stream's source goes out: at its capture's volume.
#include "SoundRoom.h"
#include "Streams/StreamAudio.h"
#include "Streams/StreamPlaybackGain.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/CaptureVolume.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoRoom.h>

#include <QTest>

#include <algorithm>
#include <cmath>

// Each test puts a stream or a setting into the shared VideoRoom and reads the result back by
// stream id through GetStreamPlaybackGain, or runs a block of samples through OutgoingAudio and
// compares what comes out. The room, its stream managers and its mute outlive a single test, so
// cleanup() has to undo them between data rows. Gains are linear factors: 1.0 leaves a sample as
// it is, 0.0 silences it.
class tst_PlaybackGain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void gainOfAPosition_data();
    void gainOfAPosition();
    void outgoingStreamFollowsItsCapture_data();
    void outgoingStreamFollowsItsCapture();
    void incomingStreamFollowsTheEngine_data();
    void incomingStreamFollowsTheEngine();
    void roomMuteSilencesEverything();
    void sourceGoesOutAtItsCaptureVolume_data();
    void sourceGoesOutAtItsCaptureVolume();

private:
    // Held here as well as handed to VideoRoom, so that a test can mute the very room the gain is
    // computed from.
    std::shared_ptr<SoundRoom> room = std::make_shared<SoundRoom>();
};

namespace {

const std::string OwnFile = "10:user-sound:file";
const std::string PeerCamera = "0:peer:camera";
// -6 dB on the slider's curve, where the default position is 0 dB.
const double MinusSixPosition = 0.75 * (1.0 - 6.0 / 60.0);

} // namespace

void tst_PlaybackGain::initTestCase()
{
    // Runs once, before any test: the tests reach the stream managers through this instance.
    Corvanta::VideoRoom::Instance()->Init(room);
}

void tst_PlaybackGain::cleanup()
{
    // Runs after each data row, also a failed one. A mute left on would turn the expected gains of
    // the following tests to 0, and OwnFile is added again by each row that publishes it.
    room->SetMuted(false);
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveAllStreams();
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
}

void tst_PlaybackGain::gainOfAPosition_data()
{
    // Gain is 10^(dB/20): -6 dB gives 0.501 and +12 dB gives 3.981. MinusSixPosition works out as
    // 0.75 * 0.9 = 0.675.
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("gain");
    QTest::newRow("default") << 0.75 << 1.0;
    QTest::newRow("-6 dB halves") << MinusSixPosition << 0.501;
    QTest::newRow("top, +12 dB") << 1.0 << 3.981;
    QTest::newRow("bottom mutes") << 0.0 << 0.0;
    QTest::newRow("not a number mutes") << std::nan("") << 0.0;
}

void tst_PlaybackGain::gainOfAPosition()
{
    QFETCH(double, position);
    QFETCH(double, gain);
    // The expected gains are rounded to three decimals, hence the tolerance. A NaN result fails
    // too, since no comparison with NaN is true.
    QVERIFY(std::abs(Corvanta::AudioUtils::ConvertVolumePositionToGain(position) - gain) < 0.001);
}

void tst_PlaybackGain::outgoingStreamFollowsItsCapture_data()
{
    QTest::addColumn<bool>("playback");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("gain");
    QTest::newRow("default volume") << true << 0.75 << 1.0;
    QTest::newRow("-6 dB") << true << MinusSixPosition << 0.501;
    // The volume stays at the default here, so the 0 can come from the switch alone.
    QTest::newRow("playback off") << false << 0.75 << 0.0;
}

void tst_PlaybackGain::outgoingStreamFollowsItsCapture()
{
    QFETCH(bool, playback);
    QFETCH(double, volume);
    QFETCH(double, gain);
    const auto capture = std::make_shared<Corvanta::StreamCapture>(10);
    capture->SetAudioPlaybackEnabled(playback);
    capture->SetPlaybackVolume(float(volume));
    // The gain is looked up by id, so the stream has to be among the outgoing ones before it is
    // asked for.
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(
        std::make_shared<Corvanta::OutgoingStream>(OwnFile, capture, Corvanta::OutgoingStreamSettings{10, "File"}));
    QVERIFY(std::abs(Corvanta::GetStreamPlaybackGain(OwnFile) - gain) < 0.001);
}

void tst_PlaybackGain::incomingStreamFollowsTheEngine_data()
{
    QTest::addColumn<bool>("playback");
    QTest::addColumn<double>("remoteVolume");
    QTest::addColumn<double>("gain");
    // The scale differs from a capture's: here 1.0 is 0 dB, where a capture has 0.75. A remote
    // volume of 0.9 thus matches position 0.9 * 0.75 = 0.675, which is -6 dB.
    QTest::newRow("full") << true << 1.0 << 1.0;
    // The same fraction of the slider as the outgoing stream's -6 dB.
    QTest::newRow("nine tenths is -6 dB") << true << 0.9 << 0.501;
    QTest::newRow("zero") << true << 0.0 << 0.0;
    QTest::newRow("playback off") << false << 1.0 << 0.0;
}

void tst_PlaybackGain::incomingStreamFollowsTheEngine()
{
    QFETCH(bool, playback);
    QFETCH(double, remoteVolume);
    QFETCH(double, gain);
    const auto incoming = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    // Both settings are kept under the stream's id; no incoming stream has to be added for them to
    // count.
    incoming->SetAudioPlaybackEnabled(PeerCamera, playback);
    incoming->SetRemoteVolume(PeerCamera, remoteVolume);
    QVERIFY(std::abs(Corvanta::GetStreamPlaybackGain(PeerCamera) - gain) < 0.001);
}

void tst_PlaybackGain::roomMuteSilencesEverything()
{
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(std::make_shared<Corvanta::OutgoingStream>(
        OwnFile, std::make_shared<Corvanta::StreamCapture>(10), Corvanta::OutgoingStreamSettings{10, "File"}));
    // Both gains are checked at 1 first, so that the zeros below can come from the mute alone. The
    // peer's 1 also needs a clean start: the last row of the test before switched playback off for
    // the same id.
    QCOMPARE(Corvanta::GetStreamPlaybackGain(OwnFile), 1.0f);
    QCOMPARE(Corvanta::GetStreamPlaybackGain(PeerCamera), 1.0f);
    room->SetMuted(true);
    QCOMPARE(Corvanta::GetStreamPlaybackGain(OwnFile), 0.0f);
    QCOMPARE(Corvanta::GetStreamPlaybackGain(PeerCamera), 0.0f);
}

void tst_PlaybackGain::sourceGoesOutAtItsCaptureVolume_data()
{
    // A negative volume stands for one that is never set on the capture.
    QTest::addColumn<bool>("file");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("gain");
    QTest::newRow("unset: the default position") << false << -1.0 << 1.0;
    QTest::newRow("-6 dB") << false << MinusSixPosition << 0.501;
    // With this gain 10000 becomes 39810 and is held at 32767, -10000 is held at -32768, while
    // 4000 becomes 15924 and still fits.
    QTest::newRow("top, +12 dB clips") << false << 1.0 << 3.981;
    QTest::newRow("muted") << false << 0.0 << 0.0;
    // A file's sound leaves its timeline at the file's volume: it is not scaled a second time.
    QTest::newRow("a file's") << true << MinusSixPosition << 1.0;
}

void tst_PlaybackGain::sourceGoesOutAtItsCaptureVolume()
{
    QFETCH(bool, file);
    QFETCH(double, volume);
    QFETCH(double, gain);
    const auto capture = std::make_shared<Corvanta::StreamCapture>(file ? 10 : 5);
    if (file)
        capture->SetFilePlayback(std::make_shared<Corvanta::FilePlayback>(60000, 25.0, true));
    // Skipped for -1, so that row sees the capture as it was constructed.
    if (volume >= 0)
        Corvanta::SetCaptureVolume(*capture, float(volume));
    std::vector<int16_t> sent;
    // The callback writes into sent by reference, so sent is declared first and outlives sound.
    const Corvanta::OutgoingAudio sound("5:user-sound:device", capture,
                                        [&sent](const Corvanta::AudioBlock &block) { sent = block.samples; }, false);
    Corvanta::AudioBlock block;
    block.samples = {10000, -10000, 4000, -4000};
    sound(block);
    // Also catches a callback that never ran: with sent empty, the loop below would check nothing
    // and pass.
    QCOMPARE(sent.size(), block.samples.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        const double expected = std::clamp(block.samples[i] * gain, -32768.0, 32767.0);
        // Two units of slack cover the rounded gain: at -6 dB 10000 really becomes about 5011.9,
        // against the 5010 expected from 0.501.
        QVERIFY2(std::abs(sent[i] - expected) <= 2.0, qPrintable(QString("%1 for %2").arg(sent[i]).arg(expected)));
    }
}

QTEST_GUILESS_MAIN(tst_PlaybackGain)

#include "tst_playbackgain.moc"
