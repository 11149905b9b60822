// A received stream's Opus packets become the mix's 48 kHz stereo blocks, and what the jitter buffer
// gave up on is made up when the next packet comes: as long as what was lost, timed before that packet,
// and from its in-band copy where the sender put one in; a break longer than a few packets is a new
// start, with nothing made up.
#include "Janus/OpusFeedDecoder.h"

#include <QtTest>

#include <opus/opus.h>

#include <cmath>
#include <vector>

using Corvanta::AudioBlock;
using Corvanta::Janus::OpusFeedDecoder;

namespace {

constexpr int Rate = OpusFeedDecoder::SampleRate;
constexpr int FrameSize = Rate / 50;
constexpr int64_t PacketUs = 20000;

// Packets of 20 ms of a 440 Hz tone at half of full scale, each with an in-band copy of the one before,
// as a sender that expects some loss makes them.
std::vector<std::vector<uint8_t>> TonePackets(int count)
{
    int error = OPUS_OK;
    OpusEncoder *encoder = opus_encoder_create(Rate, 2, OPUS_APPLICATION_VOIP, &error);
    opus_encoder_ctl(encoder, OPUS_SET_BITRATE(32000));
    opus_encoder_ctl(encoder, OPUS_SET_INBAND_FEC(1));
    opus_encoder_ctl(encoder, OPUS_SET_PACKET_LOSS_PERC(20));
    std::vector<std::vector<uint8_t>> packets;
    std::vector<int16_t> pcm(FrameSize * 2);
    for (int p = 0; p < count; ++p) {
        for (int i = 0; i < FrameSize; ++i) {
            const double t = double(p * FrameSize + i) / Rate;
            pcm[2 * i] = pcm[2 * i + 1] = int16_t(16384 * std::sin(2 * M_PI * 440 * t));
        }
        std::vector<uint8_t> packet(1500);
        const int size = opus_encode(encoder, pcm.data(), FrameSize, packet.data(), int(packet.size()));
        packet.resize(size_t(std::max(size, 0)));
        packets.push_back(std::move(packet));
    }
    opus_encoder_destroy(encoder);
    return packets;
}

double Rms(const AudioBlock &block)
{
    double sum = 0;
    for (const int16_t sample : block.samples)
        sum += double(sample) * sample;
    return block.samples.empty() ? 0 : std::sqrt(sum / double(block.samples.size()));
}

} // namespace

class TestOpusFeedDecoder : public QObject {
    Q_OBJECT

private slots:
    void lossIsMadeUpFromTheNextPacket_data();
    void lossIsMadeUpFromTheNextPacket();
    void theInBandCopyBringsBackTheLostSound();
};

void TestOpusFeedDecoder::lossIsMadeUpFromTheNextPacket_data()
{
    // Each loss as it is told: where it starts (-1: not known) and how long it lasts.
    QTest::addColumn<QList<qint64>>("lostAt");
    QTest::addColumn<QList<qint64>>("lostUs");
    QTest::addColumn<bool>("brokenPacketFirst");
    QTest::addColumn<qint64>("madeUpFrames");
    // Whether the packet after the loss is decoded as the first of a stream.
    QTest::addColumn<bool>("afresh");
    QTest::newRow("nothing lost") << QList<qint64>{} << QList<qint64>{} << false << qint64(0) << false;
    QTest::newRow("one packet") << QList<qint64>{PacketUs} << QList<qint64>{PacketUs} << false << qint64(FrameSize) << false;
    // The jitter buffer may tell of each packet or of a run at once.
    QTest::newRow("three told one by one") << QList<qint64>{PacketUs, 2 * PacketUs, 3 * PacketUs}
                                           << QList<qint64>{PacketUs, PacketUs, PacketUs} << false
                                           << qint64(3 * FrameSize) << false;
    // The jitter buffer's loss and the depayloader's gap for it, a rounding apart.
    QTest::newRow("one loss told twice") << QList<qint64>{PacketUs, PacketUs - 1} << QList<qint64>{PacketUs, PacketUs + 1}
                                         << false << qint64(FrameSize) << false;
    // The decoder conceals in steps of 2.5 ms.
    QTest::newRow("not a whole step") << QList<qint64>{-1} << QList<qint64>{21000} << false << qint64(FrameSize) << false;
    QTest::newRow("less than a step") << QList<qint64>{-1} << QList<qint64>{2000} << false << qint64(0) << false;
    // As much as a real loss costs is made up; more is the sender's time stamps jumping (its line or its
    // sender changed, it paused), whose next packet starts afresh with nothing made up.
    QTest::newRow("six packets") << QList<qint64>{-1} << QList<qint64>{6 * PacketUs} << false
                                 << qint64(OpusFeedDecoder::MostConcealedFrames) << false;
    QTest::newRow("a jump of two seconds") << QList<qint64>{PacketUs} << QList<qint64>{2000000} << false << qint64(0) << true;
    QTest::newRow("a jump of four, told twice") << QList<qint64>{PacketUs, PacketUs} << QList<qint64>{4000000, 4000001}
                                                << false << qint64(0) << true;
    QTest::newRow("seven packets told one by one")
        << QList<qint64>{PacketUs, 2 * PacketUs, 3 * PacketUs, 4 * PacketUs, 5 * PacketUs, 6 * PacketUs, 7 * PacketUs}
        << QList<qint64>{PacketUs, PacketUs, PacketUs, PacketUs, PacketUs, PacketUs, PacketUs} << false << qint64(0) << true;
    // A packet it cannot read plays nothing and leaves the loss to the next one.
    QTest::newRow("broken packet after the loss") << QList<qint64>{PacketUs} << QList<qint64>{PacketUs} << true
                                                  << qint64(FrameSize) << false;
}

void TestOpusFeedDecoder::lossIsMadeUpFromTheNextPacket()
{
    QFETCH(QList<qint64>, lostAt);
    QFETCH(QList<qint64>, lostUs);
    QFETCH(bool, brokenPacketFirst);
    QFETCH(qint64, madeUpFrames);
    QFETCH(bool, afresh);
    const auto packets = TonePackets(3);
    OpusFeedDecoder decoder;
    std::vector<AudioBlock> blocks;
    const auto sink = [&blocks](const AudioBlock &block) { blocks.push_back(block); };
    decoder.Decode(packets[0].data(), packets[0].size(), 0, sink);
    QCOMPARE(blocks.size(), size_t(1));
    for (qsizetype i = 0; i < lostUs.size(); ++i)
        decoder.Lost(lostAt[i], lostUs[i]);
    if (brokenPacketFirst) {
        // A code byte of a frame count that no packet of this size can hold.
        const std::vector<uint8_t> broken{0x03, 0xff};
        decoder.Decode(broken.data(), broken.size(), 1000000, sink);
        QCOMPARE(blocks.size(), size_t(1));
    }
    const int64_t at = 1000000;
    decoder.Decode(packets[1].data(), packets[1].size(), at, sink);
    QCOMPARE(decoder.LostFrames(), int64_t(0));
    QCOMPARE(blocks.size(), madeUpFrames > 0 ? size_t(3) : size_t(2));
    for (const AudioBlock &block : blocks) {
        QCOMPARE(block.sampleRate, Rate);
        QCOMPARE(block.channels, 2);
    }
    QCOMPARE(blocks.back().Frames(), int64_t(FrameSize));
    QCOMPARE(blocks.back().timestampUs, at);
    // Decoded afresh, the packet sounds as it does to a decoder that never heard the stream before.
    OpusFeedDecoder fresh;
    std::vector<int16_t> alone;
    fresh.Decode(packets[1].data(), packets[1].size(), at, [&alone](const AudioBlock &block) { alone = block.samples; });
    QCOMPARE(blocks.back().samples == alone, afresh);
    if (madeUpFrames > 0) {
        const AudioBlock &madeUp = blocks[1];
        QCOMPARE(madeUp.Frames(), madeUpFrames);
        // It ends where the packet's sound begins.
        QCOMPARE(madeUp.timestampUs + madeUp.DurationUs(), at);
    }
}

void TestOpusFeedDecoder::theInBandCopyBringsBackTheLostSound()
{
    // The tone settles over the first packets; packet 10 is lost and made up from packet 11.
    const auto packets = TonePackets(12);
    OpusFeedDecoder whole;
    OpusFeedDecoder lossy;
    std::vector<AudioBlock> heard;
    std::vector<AudioBlock> made;
    for (int p = 0; p < 12; ++p) {
        const int64_t at = p * PacketUs;
        whole.Decode(packets[p].data(), packets[p].size(), at, [&](const AudioBlock &block) { heard.push_back(block); });
        if (p == 10) {
            lossy.Lost(at, PacketUs);
            continue;
        }
        lossy.Decode(packets[p].data(), packets[p].size(), at, [&](const AudioBlock &block) { made.push_back(block); });
    }
    QCOMPARE(made.size(), heard.size());
    const AudioBlock &original = heard[10];
    const AudioBlock &madeUp = made[10];
    QCOMPARE(madeUp.Frames(), original.Frames());
    QCOMPARE(madeUp.timestampUs, original.timestampUs);
    // The same tone at about the same level, in step with it: the difference is small beside the sound.
    AudioBlock difference = original;
    for (size_t i = 0; i < difference.samples.size(); ++i)
        difference.samples[i] = int16_t(original.samples[i] - madeUp.samples[i]);
    QVERIFY2(Rms(original) > 5000, qPrintable(QString::number(Rms(original))));
    QVERIFY2(Rms(difference) < Rms(original) / 3,
             qPrintable(QString("difference %1 against the sound's %2").arg(Rms(difference)).arg(Rms(original))));
}

QTEST_GUILESS_MAIN(TestOpusFeedDecoder)
#include "tst_janusopusdecoder.moc"
