// The packets of a stream nobody renders are dropped as they arrive, all but the one in a while that
// keeps the decryption's count of the sequence; everything else on the connection passes.
#include "Janus/PacketGate.h"

#include <QtTest>

#include <vector>

using Corvanta::Janus::PacketGate;

namespace {

constexpr uint32_t Closed = 0xB0B0B0B0;
constexpr uint32_t Shown = 0xC0C0C0C0;

std::vector<uint8_t> Rtp(uint32_t source, uint16_t sequence, uint8_t type = 96)
{
    std::vector<uint8_t> packet(1200, 0);
    packet[0] = 0x80;
    packet[1] = type;
    packet[2] = uint8_t(sequence >> 8);
    packet[3] = uint8_t(sequence);
    for (int i = 0; i < 4; ++i)
        packet[8 + i] = uint8_t(source >> (24 - 8 * i));
    return packet;
}

bool Arrives(PacketGate &gate, const std::vector<uint8_t> &packet)
{
    return gate.PassesArrival(packet.data(), packet.size());
}

} // namespace

class TestPacketGate : public QObject {
    Q_OBJECT

private slots:
    void closedStreamsArriveOnlyToKeepTheCount();
};

void TestPacketGate::closedStreamsArriveOnlyToKeepTheCount()
{
    PacketGate gate;
    gate.Close("1", {Closed});
    QVERIFY(gate.IsClosed("1"));
    // From 60000 on, across the sequence's wrap: the first, then one each PassEvery.
    std::vector<uint16_t> passed;
    for (uint32_t i = 0; i < 20000; ++i) {
        const auto sequence = uint16_t(60000 + i);
        if (Arrives(gate, Rtp(Closed, sequence))) {
            passed.push_back(sequence);
            // What the decryption lets through is dropped after it all the same.
            const auto packet = Rtp(Closed, sequence);
            QVERIFY(!gate.PassesDecrypted(packet.data(), packet.size()));
        }
    }
    QCOMPARE(passed, (std::vector<uint16_t>{60000, uint16_t(60000 + 8192), uint16_t(60000 + 16384)}));
    QCOMPARE(gate.Dropped("1"), int64_t(20000));

    // The other streams, the closed stream's RTCP (a receiver report's type in the payload type's
    // place), DTLS and STUN pass.
    QVERIFY(Arrives(gate, Rtp(Shown, 7)));
    QVERIFY(Arrives(gate, Rtp(Closed, 7, 200)));
    QVERIFY(Arrives(gate, {22, 0xfe, 0xfd, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(Arrives(gate, {0, 1, 0, 0, 0x21, 0x12, 0xa4, 0x42, 0, 0, 0, 0}));
    QVERIFY(Arrives(gate, {0x80, 96, 0}));

    gate.Open("1");
    QVERIFY(!gate.IsClosed("1"));
    for (uint16_t sequence = 0; sequence < 100; ++sequence)
        QVERIFY(Arrives(gate, Rtp(Closed, sequence)));
    QCOMPARE(gate.Dropped("1"), int64_t(20000));
}

QTEST_GUILESS_MAIN(TestPacketGate)

#include "tst_packetgate.moc"
