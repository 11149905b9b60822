// The speaker's mix without a device: each stream's sound brought to 48 kHz stereo, its queue's lead
// and limit, the gains, and the limiter that keeps the sum from clipping.
#include "SoundAnalysis.h"
#include "Streams/AudioMix.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using Corvanta::AudioBlock;
using Corvanta::AudioMix;

Q_DECLARE_METATYPE(Corvanta::AudioBlock)

class tst_AudioMix : public QObject {
    Q_OBJECT

private slots:
    void rateChangeKeepsTheTone_data();
    void rateChangeKeepsTheTone();
    void channelsFoldIntoStereo_data();
    void channelsFoldIntoStereo();
    void aQueuePlaysOnceItHoldsItsLead();
    void aStalledOutputDropsTheOldestSound();
    void aStreamAheadOfItsFirstPullStartsAtItsLead();
    void aStalledOutputResumesAtTheLead_data();
    void aStalledOutputResumesAtTheLead();
    void aSenderAheadOfTheOutputPlaysWithoutAJump_data();
    void aSenderAheadOfTheOutputPlaysWithoutAJump();
    void aQueueAboveItsMarkCatchesUpToItsLead();
    void gainsScaleEachStream();
    void aFeedStartsItsStreamAfreshOnceLetGo();
    void theSumIsLimited_data();
    void theSumIsLimited();
    void theLimiterLetsGoAfterTheLoudPart();
};

namespace {

// `frames` frames of a sine on every channel, continuing from frame `first`.
AudioBlock Tone(int32_t rate, int32_t channels, double frequency, double amplitude, int64_t frames, int64_t first = 0)
{
    AudioBlock block;
    block.sampleRate = rate;
    block.channels = channels;
    for (int64_t frame = first; frame < first + frames; ++frame) {
        const double phase = 2.0 * M_PI * frequency * double(frame) / rate;
        const auto value = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(phase)));
        for (int32_t channel = 0; channel < channels; ++channel)
            block.samples.push_back(value);
    }
    return block;
}

AudioBlock Constant(int32_t channels, std::vector<int16_t> values, int64_t frames)
{
    AudioBlock block;
    block.sampleRate = AudioMix::SampleRate;
    block.channels = channels;
    for (int64_t frame = 0; frame < frames; ++frame)
        block.samples.insert(block.samples.end(), values.begin(), values.end());
    return block;
}

const AudioMix::GainOf Unity = [](const std::string &) { return 1.0f; };

// The steepest step of a tone's samples, a little faster: a cut in the tone would step far more.
double SteepestStep(double amplitude, double frequency)
{
    return amplitude * 32767 * 2 * M_PI * frequency / AudioMix::SampleRate * 1.01 + 2;
}

// The largest step between neighbouring samples from `from` on, and where it is; empty when none
// exceeds `most`.
QString StepBeyond(const std::vector<int16_t> &samples, size_t from, double most)
{
    double worst = 0;
    size_t worstAt = 0;
    for (size_t i = std::max<size_t>(from, 1); i < samples.size(); ++i)
        if (const double step = std::abs(double(samples[i]) - samples[i - 1]); step > worst) {
            worst = step;
            worstAt = i;
        }
    return worst <= most ? QString() : QString("a step of %1 at frame %2 against the tone's %3").arg(worst).arg(worstAt).arg(most);
}

// The left channel of interleaved stereo, appended to `left`.
void AppendLeft(const std::vector<int16_t> &stereo, std::vector<int16_t> &left)
{
    for (size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
}

} // namespace

void tst_AudioMix::rateChangeKeepsTheTone_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("blockFrames");
    QTest::newRow("44.1 kHz in odd blocks") << 44100 << 441;
    QTest::newRow("48 kHz as it is") << 48000 << 960;
    QTest::newRow("16 kHz") << 16000 << 160;
    QTest::newRow("96 kHz") << 96000 << 1024;
}

void tst_AudioMix::rateChangeKeepsTheTone()
{
    QFETCH(int, rate);
    QFETCH(int, blockFrames);
    // Room for all of it well below the limit, so that the queue plays at its pace.
    AudioMix mix(0, 2 * AudioMix::SampleRate);
    // Half a second in blocks: the interpolation carries its phase across their edges.
    for (int64_t first = 0; first < rate / 2; first += blockFrames)
        mix.Push("10:user:file", Tone(rate, 1, 440.0, 0.5, blockFrames, first));
    const auto mixed = mix.Mix(AudioMix::SampleRate / 2 - 100, Unity);
    for (int channel = 0; channel < 2; ++channel) {
        const auto samples = SoundAnalysis::Channel(mixed, 2, channel);
        QVERIFY2(std::abs(SoundAnalysis::ToneFrequency(samples, AudioMix::SampleRate) - 440.0) < 0.5,
                 qPrintable(QString::number(SoundAnalysis::ToneFrequency(samples, AudioMix::SampleRate))));
        QVERIFY(std::abs(SoundAnalysis::PeakDb(samples) + 6.02) < 0.2);
        // A seam between blocks would show as energy away from the tone.
        QVERIFY(SoundAnalysis::AmplitudeAt(samples, AudioMix::SampleRate, 1000.0) < 0.005);
    }
}

void tst_AudioMix::channelsFoldIntoStereo_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<int>>("frame");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("mono on both sides") << 1 << QList<int>{1000} << 1000 << 1000;
    QTest::newRow("stereo as it is") << 2 << QList<int>{1000, -2000} << 1000 << -2000;
    // Centre and surrounds at -3 dB, low frequencies left out, the sum kept within the channels' range.
    QTest::newRow("5.1 folded") << 6 << QList<int>{3000, 0, 3000, 30000, 0, 0} << 2121 << 879;
}

void tst_AudioMix::channelsFoldIntoStereo()
{
    QFETCH(int, channels);
    QFETCH(QList<int>, frame);
    QFETCH(int, left);
    QFETCH(int, right);
    std::vector<int16_t> values(frame.begin(), frame.end());
    AudioMix mix(0, AudioMix::SampleRate);
    mix.Push("10:user:file", Constant(channels, values, 100));
    const auto mixed = mix.Mix(50, Unity);
    QVERIFY(std::abs(mixed[20] - left) <= 2);
    QVERIFY(std::abs(mixed[21] - right) <= 2);
}

void tst_AudioMix::aQueuePlaysOnceItHoldsItsLead()
{
    AudioMix mix(1000, 10000);
    mix.Push("10:user:file", Constant(2, {1000, 1000}, 600));
    // Not yet its lead: silence, and the queue keeps its sound.
    auto mixed = mix.Mix(100, Unity);
    QCOMPARE(mixed[0], int16_t(0));
    QCOMPARE(mix.QueuedFrames("10:user:file"), int64_t(600));
    mix.Push("10:user:file", Constant(2, {1000, 1000}, 600));
    mixed = mix.Mix(1500, Unity);
    QCOMPARE(mixed[0], int16_t(1000));
    // Run dry after 1200 frames: the rest is silence, and the queue waits for its lead again.
    QCOMPARE(mixed[2 * 1199], int16_t(1000));
    QCOMPARE(mixed[2 * 1200], int16_t(0));
    mix.Push("10:user:file", Constant(2, {1000, 1000}, 500));
    QCOMPARE(mix.Mix(100, Unity)[0], int16_t(0));
}

void tst_AudioMix::aStalledOutputDropsTheOldestSound()
{
    AudioMix mix(0, 1000);
    // An output that takes nothing for a while: each stream keeps its newest 1000 frames only.
    for (int16_t value = 1; value <= 10; ++value)
        mix.Push("10:user:file", Constant(1, {value}, 480));
    QCOMPARE(mix.QueuedFrames("10:user:file"), int64_t(1000));
    const auto mixed = mix.Mix(1000, Unity);
    QCOMPARE(mixed.front(), int16_t(8));
    QCOMPARE(mixed.back(), int16_t(10));
}

void tst_AudioMix::aStalledOutputResumesAtTheLead_data()
{
    QTest::addColumn<int>("stallMs");
    // Shorter than the lead: the output's buffer takes up what came meanwhile, none of it skipped.
    QTest::newRow("40 ms") << 40;
    // Longer: every queue is back at its lead at once, with no fast catch-up after it.
    QTest::newRow("300 ms") << 300;
}

// Two streams play at the output's pace until the output takes nothing for a while; as it resumes its
// buffer asks for what it played meanwhile, up to its 100 ms.
void tst_AudioMix::aStalledOutputResumesAtTheLead()
{
    QFETCH(int, stallMs);
    const int64_t lead = AudioMix::SampleRate * 6 / 100;
    AudioMix mix(lead, AudioMix::SampleRate / 4);
    constexpr double Amplitude = 0.5;
    constexpr double Frequency = 440;
    constexpr int64_t Block = 960;
    const std::vector<std::string> streams{"1:peer:tone", "2:peer:tone"};
    // Only the first is heard, so that its tone can be followed in the mix.
    const AudioMix::GainOf firstOnly = [&](const std::string &id) { return id == streams[0] ? 1.0f : 0.0f; };
    int64_t sent = 0;
    const auto send = [&] {
        for (const auto &id : streams)
            mix.Push(id, Tone(AudioMix::SampleRate, 2, Frequency, Amplitude, Block, sent));
        sent += Block;
    };
    while (sent < lead)
        send();
    std::vector<int16_t> left;
    for (int pull = 0; pull < 50; ++pull) {
        AppendLeft(mix.Mix(Block, firstOnly), left);
        send();
    }
    const int64_t stalled = AudioMix::SampleRate * stallMs / 1000;
    for (int64_t frames = 0; frames < stalled; frames += Block)
        send();
    const size_t resumedAt = left.size();
    AppendLeft(mix.Mix(std::min<int64_t>(Block + stalled, AudioMix::SampleRate / 10), firstOnly), left);
    // Ten seconds on at the output's pace.
    for (int pull = 0; pull < 500; ++pull) {
        for (const auto &id : streams)
            QVERIFY2(mix.QueuedFrames(id) <= lead,
                     qPrintable(QString("%1: %2 frames queued %3 pulls after the stall")
                                    .arg(id.c_str()).arg(mix.QueuedFrames(id)).arg(pull)));
        send();
        AppendLeft(mix.Mix(Block, firstOnly), left);
    }
    // What was skipped steps once, where the output resumed; a short stall skips nothing.
    const bool skips = stalled > lead;
    const QString step = StepBeyond(left, skips ? resumedAt + 1 : 1, SteepestStep(Amplitude, Frequency));
    QVERIFY2(step.isEmpty(), qPrintable(step));
}

void tst_AudioMix::aSenderAheadOfTheOutputPlaysWithoutAJump_data()
{
    // Frames the sender hands in for each 960 the output takes.
    QTest::addColumn<int>("sentFrames");
    QTest::newRow("0.1 % ahead") << 961;
    QTest::newRow("0.4 % ahead") << 964;
}

void tst_AudioMix::aSenderAheadOfTheOutputPlaysWithoutAJump()
{
    QFETCH(int, sentFrames);
    // A lead of 20 ms and a limit of 25 ms: 10 s at that pace would overrun the limit many times.
    AudioMix mix(960, 1200);
    constexpr double Amplitude = 0.5;
    constexpr double Frequency = 440;
    std::vector<int16_t> left;
    int64_t sent = 0;
    for (int block = 0; block < 500; ++block) {
        mix.Push("1:peer:tone", Tone(AudioMix::SampleRate, 2, Frequency, Amplitude, sentFrames, sent));
        sent += sentFrames;
        AppendLeft(mix.Mix(960, Unity), left);
    }
    QVERIFY(mix.QueuedFrames("1:peer:tone") <= 1200);
    const QString step = StepBeyond(left, 961, SteepestStep(Amplitude, Frequency));
    QVERIFY2(step.isEmpty(), qPrintable(step));
}

// A queue that a burst left just over its catch-up mark, its sender at the output's pace but handing in
// two blocks every other pull: played a little faster, it comes back to its lead and stays there,
// rather than sitting just under the mark with its jitter turning the catch-up on and off.
void tst_AudioMix::aQueueAboveItsMarkCatchesUpToItsLead()
{
    const int64_t lead = AudioMix::SampleRate * 6 / 100;
    const int64_t limit = AudioMix::SampleRate / 4;
    const int64_t mark = (lead + limit) / 2;
    AudioMix mix(lead, limit);
    constexpr double Amplitude = 0.5;
    constexpr double Frequency = 440;
    constexpr int64_t Block = 960;
    const std::string id = "1:peer:tone";
    int64_t sent = 0;
    const auto send = [&](int64_t frames) {
        mix.Push(id, Tone(AudioMix::SampleRate, 2, Frequency, Amplitude, frames, sent));
        sent += frames;
    };
    send(lead);
    std::vector<int16_t> left;
    AppendLeft(mix.Mix(Block, Unity), left);
    // The burst, over a few pulls (all at once it would read as an output that stalled): the queue is
    // a block over its mark.
    for (;;) {
        send(std::min(Block + lead, mark + 2 * Block - mix.QueuedFrames(id)));
        if (mix.QueuedFrames(id) >= mark + 2 * Block)
            break;
        AppendLeft(mix.Mix(Block, Unity), left);
    }
    // At 1/200 faster its surplus takes about 28 s; 40 s are given.
    int64_t queuedAtEnd = 0;
    for (int pull = 0; pull < 2000; ++pull) {
        if (pull % 2 == 0)
            send(2 * Block);
        AppendLeft(mix.Mix(Block, Unity), left);
        QVERIFY2(mix.QueuedFrames(id) > 0, qPrintable(QString("ran dry after %1 pulls").arg(pull + 1)));
        if (pull >= 1900)
            queuedAtEnd = std::max(queuedAtEnd, mix.QueuedFrames(id));
    }
    QVERIFY2(queuedAtEnd <= lead + Block, qPrintable(QString("%1 frames queued, the lead is %2").arg(queuedAtEnd).arg(lead)));
    const QString step = StepBeyond(left, 1, SteepestStep(Amplitude, Frequency));
    QVERIFY2(step.isEmpty(), qPrintable(step));
}

// A stream's first 200 ms queued before the output takes any of it (the burst a jitter buffer hands
// out at a stream's start, an output that begins late): the stream is heard at its lead's delay from
// its first sound, its newest sound first, and nothing of it jumps afterwards.
void tst_AudioMix::aStreamAheadOfItsFirstPullStartsAtItsLead()
{
    const int64_t lead = AudioMix::SampleRate * 6 / 100;
    AudioMix mix(lead, AudioMix::SampleRate / 4);
    constexpr double Amplitude = 0.5;
    constexpr double Frequency = 440;
    constexpr int64_t Block = 960;
    int64_t sent = 0;
    for (; sent < AudioMix::SampleRate / 5; sent += Block)
        mix.Push("1:peer:tone", Tone(AudioMix::SampleRate, 2, Frequency, Amplitude, Block, sent));
    std::vector<int16_t> left;
    // Ten seconds at the output's pace.
    for (int pull = 0; pull < 500; ++pull) {
        AppendLeft(mix.Mix(Block, Unity), left);
        mix.Push("1:peer:tone", Tone(AudioMix::SampleRate, 2, Frequency, Amplitude, Block, sent));
        sent += Block;
        QVERIFY2(mix.QueuedFrames("1:peer:tone") <= lead,
                 qPrintable(QString("%1 frames queued after %2 pulls").arg(mix.QueuedFrames("1:peer:tone")).arg(pull + 1)));
    }
    // The first sound heard is the one a lead before the newest.
    const auto first = Tone(AudioMix::SampleRate, 1, Frequency, Amplitude, 1, AudioMix::SampleRate / 5 - lead);
    QVERIFY2(std::abs(left.front() - first.samples.front()) <= 2, qPrintable(QString::number(left.front())));
    const QString step = StepBeyond(left, 1, SteepestStep(Amplitude, Frequency));
    QVERIFY2(step.isEmpty(), qPrintable(step));
}

void tst_AudioMix::gainsScaleEachStream()
{
    AudioMix mix(0, AudioMix::SampleRate);
    mix.Push("10:user:a", Constant(1, {8000}, 100));
    mix.Push("1:peer:b", Constant(1, {4000}, 100));
    mix.Push("1:peer:muted", Constant(1, {30000}, 100));
    const auto mixed = mix.Mix(100, [](const std::string &id) {
        return id == "10:user:a" ? 0.5f : id == "1:peer:b" ? 1.0f : 0.0f;
    });
    QCOMPARE(mixed[0], int16_t(8000));
    QCOMPARE(mix.StreamIds().size(), size_t(3));
    mix.Remove("1:peer:muted");
    QCOMPARE(mix.StreamIds().size(), size_t(2));
}

// A stream's feed hands its sound in without its id; the stream removed or the mix cleared meanwhile,
// its next block starts the stream's queue afresh, beside what came by the stream's id.
void tst_AudioMix::aFeedStartsItsStreamAfreshOnceLetGo()
{
    AudioMix mix(0, AudioMix::SampleRate);
    const auto feed = mix.FeedOf("1:peer:a");
    mix.Push(*feed, Constant(2, {1000, 1000}, 100));
    QCOMPARE(mix.QueuedFrames("1:peer:a"), int64_t(100));
    mix.Remove("1:peer:a");
    QVERIFY(mix.StreamIds().empty());
    mix.Push(*feed, Constant(2, {2000, 2000}, 50));
    QCOMPARE(mix.QueuedFrames("1:peer:a"), int64_t(50));
    mix.Clear();
    mix.Push("1:peer:a", Constant(2, {3000, 3000}, 10));
    mix.Push(*feed, Constant(2, {3000, 3000}, 20));
    QCOMPARE(mix.QueuedFrames("1:peer:a"), int64_t(30));
    QCOMPARE(mix.Mix(30, Unity)[58], int16_t(3000));
}

void tst_AudioMix::theSumIsLimited_data()
{
    QTest::addColumn<AudioBlock>("first");
    QTest::addColumn<AudioBlock>("second");
    const int64_t frames = AudioMix::SampleRate / 2;
    QTest::newRow("two loud constants") << Constant(1, {30000}, frames) << Constant(1, {30000}, frames);
    QTest::newRow("two loud constants below zero") << Constant(1, {-30000}, frames) << Constant(1, {-30000}, frames);
    // A file's sound peaking at -2.4 dBFS and a voice at -6.8 dBFS: each well below full scale, their
    // sum up to +1.7 dBFS.
    QTest::newRow("a file and a voice")
        << Tone(AudioMix::SampleRate, 2, 440.0, std::pow(10.0, -2.4 / 20.0), frames)
        << Tone(AudioMix::SampleRate, 1, 330.0, std::pow(10.0, -6.8 / 20.0), frames);
}

// No sample of the sum reaches full scale, and the sum is turned down only to the limiter's threshold,
// not below it.
void tst_AudioMix::theSumIsLimited()
{
    QFETCH(AudioBlock, first);
    QFETCH(AudioBlock, second);
    AudioMix mix(0, AudioMix::SampleRate);
    mix.Push("10:user:file", first);
    mix.Push("1:peer:voice", second);
    const auto mixed = mix.Mix(AudioMix::SampleRate / 2, Unity);
    const auto fullScale = std::count_if(mixed.begin(), mixed.end(),
                                         [](int16_t sample) { return sample >= 32767 || sample <= -32767; });
    QCOMPARE(fullScale, 0);
    int peak = 0;
    for (const int16_t sample : mixed)
        peak = std::max(peak, std::abs(int(sample)));
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    const double thresholdDb = 20.0 * std::log10(double(Corvanta::SumLimiter::Threshold));
    QVERIFY2(peakDb <= thresholdDb + 0.01 && peakDb >= thresholdDb - 0.5, qPrintable(QString::number(peakDb)));
}

// The gain comes back once the sum is quiet: at first the quiet sound after a loud one is still turned
// down (the limiter works on the sum's level, not on each peak), a second later it passes as it is.
void tst_AudioMix::theLimiterLetsGoAfterTheLoudPart()
{
    AudioMix mix(0, AudioMix::SampleRate);
    mix.Push("10:user:a", Constant(1, {30000}, 480));
    mix.Push("10:user:b", Constant(1, {30000}, 480));
    mix.Mix(480, Unity);
    mix.Push("10:user:a", Constant(1, {1000}, AudioMix::SampleRate));
    const auto mixed = mix.Mix(AudioMix::SampleRate, Unity);
    QVERIFY2(mixed.front() < 800, qPrintable(QString::number(mixed.front())));
    QCOMPARE(mixed.back(), int16_t(1000));
}

QTEST_GUILESS_MAIN(tst_AudioMix)

#include "tst_audiomix.moc"
