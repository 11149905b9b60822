// How late a microphone's sound reaches the core: sources of a sound server of the test's own that hand
// over their sound after it was recorded, as microphones do, captured as a stream's microphone is. A tone
// written into a source arrives soon after, also from a source whose stated latency is far above how often
// it hands over sound; a source whose latency its clients set hands over small blocks, each of which held
// its first sample back no longer than the block lasts.
#include "SoundServer.h"

#include "Streams/MicrophoneCapture.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr int WaitMs = 15000;
// Well within a conversation's turn: the part of a member's delay the capture may add.
constexpr auto LatestArrival = 150ms;

int64_t SteadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What a capture delivered: each block's frames and loudest sample, with the steady clock's time it came.
class Deliveries {
public:
    struct Block {
        int64_t arrivedUs = 0;
        int64_t frames = 0;
        double peak = 0;
    };

    Corvanta::AudioBlockSink Sink()
    {
        return [this](const Corvanta::AudioBlock &block) {
            const auto loudest = std::max_element(block.samples.begin(), block.samples.end(),
                                                  [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
            const double peak = loudest == block.samples.end() ? 0.0 : std::abs(*loudest) / 32768.0;
            std::lock_guard lock(mutex);
            blocks.push_back({SteadyMicroseconds(), block.Frames(), peak});
        };
    }
    std::vector<Block> Blocks() const
    {
        std::lock_guard lock(mutex);
        return blocks;
    }
    size_t Count() const { return Blocks().size(); }
    int64_t Frames() const
    {
        int64_t frames = 0;
        for (const Block &block : Blocks())
            frames += block.frames;
        return frames;
    }
    // The arrival of the first block from `from` on that holds sound louder than a quarter of full scale.
    std::optional<int64_t> LoudArrival(size_t from) const
    {
        const auto all = Blocks();
        for (size_t index = from; index < all.size(); ++index)
            if (all[index].peak > 0.25)
                return all[index].arrivedUs;
        return std::nullopt;
    }

private:
    mutable std::mutex mutex;
    std::vector<Block> blocks;
};

// The capture of the server's source of that name, once Qt Multimedia offers it.
std::unique_ptr<Corvanta::MicrophoneCapture> CaptureOnceOffered(const std::string &sourceName)
{
    std::unique_ptr<Corvanta::MicrophoneCapture> capture;
    const bool offered =
        QTest::qWaitFor([&] { return bool(capture = Corvanta::MicrophoneCapture::ForDevice(sourceName)); }, WaitMs);
    return offered ? std::move(capture) : nullptr;
}

// Mono 16-bit sound at that rate: a 440 Hz tone at half of full scale for `toneMs`, then silence.
QByteArray ToneThenSilence(int rate, int toneMs, int silenceMs)
{
    std::vector<int16_t> samples(size_t(rate) * (toneMs + silenceMs) / 1000);
    for (size_t index = 0; index < size_t(rate) * toneMs / 1000; ++index)
        samples[index] = int16_t(16384 * std::sin(2 * M_PI * 440 * double(index) / rate));
    return QByteArray(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size() * sizeof(int16_t)));
}

} // namespace

class tst_MicrophoneDelay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aToneArrivesSoonAfterItIsRecorded();
    void aSourceOfSettableLatencyHandsOverSmallBlocks();

private:
    SoundServer server;
};

void tst_MicrophoneDelay::initTestCase()
{
    QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
}

// A narrow-band microphone that hands over its sound as soon as it has it, but states a fixed latency of
// 256 ms (a pipe's 4 KiB of 8 kHz mono): the capture does not wait for a stretch of that length before it
// looks for sound.
void tst_MicrophoneDelay::aToneArrivesSoonAfterItIsRecorded()
{
    constexpr int Rate = 8000;
    constexpr int Onsets = 10;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The server makes the pipe, and holds it open for reading and writing: this end opens at once.
    const QByteArray fifo = QFile::encodeName(folder.filePath("microphone"));
    const int module = SoundServer::LoadModule({"module-pipe-source", "source_name=corvanta_narrow_microphone",
                                                "file=" + QString::fromLocal8Bit(fifo), "format=s16le",
                                                "rate=" + QString::number(Rate), "channels=1",
                                                "source_properties=device.description=Corvanta-Narrow-Microphone"});
    QVERIFY(module >= 0);
    const auto unload = qScopeGuard([&] { server.UnloadModule(module); });
    const int pipe = open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    QVERIFY(pipe >= 0);
    const auto closePipe = qScopeGuard([&] { close(pipe); });

    const auto capture = CaptureOnceOffered("corvanta_narrow_microphone");
    QVERIFY(capture);
    Deliveries delivered;
    capture->Start(delivered.Sink());
    const auto stop = qScopeGuard([&] { capture->Stop(); });

    // Silence first, so that the stream runs before the first tone is recorded.
    const QByteArray silence = ToneThenSilence(Rate, 0, 50);
    QCOMPARE(write(pipe, silence.constData(), size_t(silence.size())), ssize_t(silence.size()));
    int64_t written = silence.size() / qsizetype(sizeof(int16_t));
    const QByteArray sound = ToneThenSilence(Rate, 100, 50);
    std::vector<int64_t> delaysUs;
    for (int onset = 0; onset < Onsets; ++onset) {
        // All that was written has arrived, but for what the resampler holds back of the silence after
        // the tone; a block with the tone is then the new one's.
        QTRY_VERIFY_WITH_TIMEOUT(delivered.Frames() >= written * 48000 / Rate - 1200, WaitMs);
        const size_t from = delivered.Count();
        const int64_t recordedUs = SteadyMicroseconds();
        QCOMPARE(write(pipe, sound.constData(), size_t(sound.size())), ssize_t(sound.size()));
        written += sound.size() / qsizetype(sizeof(int16_t));
        QTRY_VERIFY_WITH_TIMEOUT(delivered.LoudArrival(from), WaitMs);
        delaysUs.push_back(*delivered.LoudArrival(from) - recordedUs);
    }
    std::sort(delaysUs.begin(), delaysUs.end());
    qInfo("From a tone written into the source to its delivery: median %.1f ms, at most %.1f ms",
          delaysUs[delaysUs.size() / 2] / 1000.0, delaysUs.back() / 1000.0);
    // The median, so that one late wake-up of a loaded machine's threads does not count: a capture that
    // waits for the source's stated latency is late every time.
    const int64_t medianUs = delaysUs[delaysUs.size() / 2];
    QVERIFY2(medianUs < std::chrono::microseconds(LatestArrival).count(),
             qPrintable(QString("tones arrived %1 ms after they were recorded (median)").arg(medianUs / 1000.0)));
}

// A source whose latency its clients choose, as a sound card's microphone under the server's timer: it
// hands over what it recorded in blocks of the latency asked for, so a block's first sample waited as
// long as the block lasts before it left the server.
void tst_MicrophoneDelay::aSourceOfSettableLatencyHandsOverSmallBlocks()
{
    constexpr int Blocks = 50;
    constexpr int64_t LongestBlockFrames = 48000 * 40 / 1000;
    const int room = server.LoadSink("corvanta_room", "Corvanta-Room");
    QVERIFY(room >= 0);
    const auto unloadRoom = qScopeGuard([&] { server.UnloadModule(room); });
    const int module = SoundServer::LoadModule({"module-remap-source", "master=corvanta_room.monitor",
                                                "source_name=corvanta_card_microphone",
                                                "source_properties=device.description=Corvanta-Card-Microphone"});
    QVERIFY(module >= 0);
    const auto unload = qScopeGuard([&] { server.UnloadModule(module); });

    const auto capture = CaptureOnceOffered("corvanta_card_microphone");
    QVERIFY(capture);
    Deliveries delivered;
    capture->Start(delivered.Sink());
    const auto stop = qScopeGuard([&] { capture->Stop(); });
    // The first block comes at the pace the idle source had before.
    QTRY_VERIFY_WITH_TIMEOUT(delivered.Count() > Blocks, WaitMs);

    const auto blocks = delivered.Blocks();
    std::vector<int64_t> frames;
    for (size_t index = 1; index < blocks.size(); ++index)
        frames.push_back(blocks[index].frames);
    std::sort(frames.begin(), frames.end());
    const int64_t median = frames[frames.size() / 2];
    qInfo("Blocks of a source of settable latency: median %.1f ms, longest %.1f ms", median / 48.0,
          frames.back() / 48.0);
    // The median, so that a late wake-up of a loaded machine's audio thread does not count.
    QVERIFY2(median <= LongestBlockFrames, qPrintable(QString("blocks of %1 ms").arg(median / 48.0)));
}

QTEST_GUILESS_MAIN(tst_MicrophoneDelay)

#include "tst_microphonedelay.moc"
