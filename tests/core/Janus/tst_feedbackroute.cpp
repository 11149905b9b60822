// The feedback of a receiving peer, made into compound RTCP packets that the server applies to the
// stream they are about: the report block of the stream the feedback names goes first, and feedback
// about several streams is split into a packet for each.
#include "Janus/FeedbackRoute.h"

#include <QtTest>

#include <initializer_list>

using Corvanta::Janus::FloorRoundTrip;
using Corvanta::Janus::RouteFeedback;

namespace {

// Us stands as the sender in each packet built here; the other three are streams it receives and
// reports on.
constexpr uint32_t Us = 0x11111111;
constexpr uint32_t Sound = 0xA0A0A0A0;
constexpr uint32_t Video = 0xB0B0B0B0;
constexpr uint32_t Other = 0xC0C0C0C0;

void Add32(QByteArray &bytes, uint32_t value)
{
    // RTCP wants the highest byte first: 0x12345678 is appended as 12 34 56 78. The shift has to
    // be signed, since the loop ends when it drops from 0 to -8.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(value >> shift));
}

QByteArray Packet(uint8_t count, uint8_t type, const QByteArray &body)
{
    QByteArray packet;
    // The top bits say version 2 without padding; the low five hold the count, which therefore has
    // to stay below 32.
    packet.append(char(0x80 | count));
    packet.append(char(type));
    // The length field counts 32-bit words less one: a report with two blocks has a body of 52
    // bytes, so (52 + 4) / 4 - 1 = 13. The body must be a multiple of four bytes, or the division
    // drops the rest.
    const int words = int(body.size() + 4) / 4 - 1;
    packet.append(char(words >> 8));
    packet.append(char(words));
    return packet + body;
}

// A report block of `source`; `mark` tells one block's figures from another's.
QByteArray Block(uint32_t source, uint8_t mark)
{
    QByteArray block;
    Add32(block, source);
    // With the source this makes the 24 bytes of a report block. A mark of 0 gives an all-zero
    // block, the form expected where the router has to add one itself.
    block.append(20, char(mark));
    return block;
}

// A report block of `source` that answers a sender report: the middle of its time, and the delay
// since it in 1/65536 s.
QByteArray Timed(uint32_t source, uint32_t lastReport, uint32_t delay)
{
    QByteArray block;
    Add32(block, source);
    // These 12 bytes fill the loss, sequence and jitter fields, so that the last report lands at
    // byte 16 of the block and the delay at byte 20.
    block.append(12, char(5));
    Add32(block, lastReport);
    Add32(block, delay);
    return block;
}

QByteArray Report(std::initializer_list<QByteArray> blocks, const QByteArray &senderInfo = {})
{
    QByteArray body;
    Add32(body, Us);
    body += senderInfo;
    for (const QByteArray &block : blocks)
        body += block;
    // Sender information, 20 bytes when given, turns the receiver report (201) into a sender
    // report (200) and pushes the blocks back by as much.
    return Packet(uint8_t(blocks.size()), senderInfo.isEmpty() ? 201 : 200, body);
}

QByteArray Description()
{
    QByteArray body;
    Add32(body, Us);
    // One CNAME item of four letters, ended and padded with zeros to eight bytes. The literal is
    // split because "\x04" would otherwise swallow the letters as hex digits, and the length is
    // given because a zero would end the string early.
    body += QByteArray("\x01\x04" "abcd" "\x00\x00", 8);
    return Packet(1, 202, body);
}

QByteArray Feedback(uint8_t type, uint8_t format, uint32_t source, const QByteArray &items = {})
{
    QByteArray body;
    Add32(body, Us);
    Add32(body, source);
    // In feedback packets the five count bits carry the format instead.
    return Packet(format, type, body + items);
}

QByteArray Pli(uint32_t source) { return Feedback(206, 1, source); }
// Reports packet 0x2a lost, with an empty mask for the ones after it.
QByteArray Nack(uint32_t source) { return Feedback(205, 1, source, QByteArray("\x00\x2a\x00\x00", 4)); }
QByteArray Fir(uint32_t source)
{
    QByteArray entry;
    Add32(entry, source);
    entry += QByteArray("\x07\x00\x00\x00", 4);
    // A FIR leaves the header's media source at 0 and names its stream in the entry, so the router
    // has to look there to find the block to move.
    return Feedback(206, 4, 0, entry);
}
QByteArray Goodbye()
{
    QByteArray body;
    Add32(body, Us);
    return Packet(1, 203, body);
}

} // namespace

class TestFeedbackRoute : public QObject {
    Q_OBJECT

private slots:
    void feedbackLeadsWithItsStream_data();
    void feedbackLeadsWithItsStream();
    void reportsGiveARoundTripOfAMillisecond_data();
    void reportsGiveARoundTripOfAMillisecond();
};

void TestFeedbackRoute::feedbackLeadsWithItsStream_data()
{
    QTest::addColumn<QByteArray>("sent");
    // Empty: the packet goes as it is.
    QTest::addColumn<QList<QByteArray>>("routed");
    // Different marks show that a block moves together with its figures, not just its source.
    const QByteArray sound = Block(Sound, 1), video = Block(Video, 2), other = Block(Other, 3);

    QTest::newRow("a PLI behind the sound's block")
        << Report({sound, video}) + Description() + Pli(Video)
        << QList<QByteArray>{Report({video, sound}) + Description() + Pli(Video)};
    QTest::newRow("a FIR, by the source of its entry")
        << Report({sound, video}) + Fir(Video) << QList<QByteArray>{Report({video, sound}) + Fir(Video)};
    // Packets come in the order their streams are first named. Both NACKs of Video are gathered
    // into the first although the PLI for Other stands between them; the description is repeated
    // in each, and the goodbye is sent only once, at the end. Blocks that do not lead keep their
    // order.
    QTest::newRow("NACKs of two streams, a packet each; the goodbye with the last")
        << Report({sound, video, other}) + Description() + Nack(Video) + Pli(Other) + Nack(Video) + Goodbye()
        << QList<QByteArray>{Report({video, sound, other}) + Description() + Nack(Video) + Nack(Video),
                             Report({other, sound, video}) + Description() + Pli(Other) + Goodbye()};
    // The added block raises the report's count from 1 to 2 and its length by six words.
    QTest::newRow("a stream without a block gets one")
        << Report({sound}) + Description() + Pli(Video)
        << QList<QByteArray>{Report({Block(Video, 0), sound}) + Description() + Pli(Video)};
    // The report is made from nothing here: its sender can only come from the feedback's own
    // sender field.
    QTest::newRow("feedback without a report") << Pli(Video)
                                               << QList<QByteArray>{Report({Block(Video, 0)}) + Pli(Video)};

    QTest::newRow("already first") << Report({video, sound}) + Description() + Pli(Video) << QList<QByteArray>{};
    QTest::newRow("reports only") << Report({sound, video}) + Description() << QList<QByteArray>{};
    QByteArray cut = Report({sound, video}) + Pli(Video);
    // The PLI still claims 12 bytes but only 10 are left.
    cut.chop(2);
    QTest::newRow("cut short") << cut << QList<QByteArray>{};
    QByteArray padded = Report({sound, video}) + Pli(Video);
    // Sets the padding bit in the first header only; the length and the bytes stay as they were.
    padded[0] = char(padded[0] | 0x20);
    QTest::newRow("padded") << padded << QList<QByteArray>{};
}

void TestFeedbackRoute::feedbackLeadsWithItsStream()
{
    QFETCH(QByteArray, sent);
    QFETCH(QList<QByteArray>, routed);
    const auto result = RouteFeedback(reinterpret_cast<const uint8_t *>(sent.constData()), size_t(sent.size()));
    // No value means that the caller sends its packet unchanged, which the rows write as an empty
    // list.
    QCOMPARE(result.has_value(), !routed.isEmpty());
    if (!result)
        return;
    QList<QByteArray> packets;
    for (const auto &packet : *result)
        packets.append(QByteArray(reinterpret_cast<const char *>(packet.data()), qsizetype(packet.size())));
    QCOMPARE(packets, routed);
    // What is routed is left as it is the next time.
    for (const QByteArray &packet : packets)
        QVERIFY(!RouteFeedback(reinterpret_cast<const uint8_t *>(packet.constData()), size_t(packet.size())));
}

// The server's round trip, counted in whole milliseconds, is one at the least wherever a block answers
// a sender report; a millisecond is 66 of the delay's units.
void TestFeedbackRoute::reportsGiveARoundTripOfAMillisecond_data()
{
    QTest::addColumn<QByteArray>("sent");
    // Empty: the packet is left as it is.
    QTest::addColumn<QByteArray>("floored");
    const QByteArray senderInfo(20, char(9));

    // The server subtracts the delay from the time since its report, so a smaller delay means a
    // longer round trip: 1000 - 66 = 934. A millisecond is 65.536 units, rounded up so that it is
    // reached in full.
    QTest::newRow("a receiver report")
        << Report({Timed(Video, 0x12345678, 1000)}) << Report({Timed(Video, 0x12345678, 934)});
    // The subtraction stops at 0; 40 - 66 would wrap round to 4294967270 as an unsigned delay.
    QTest::newRow("a delay of less than a millisecond")
        << Report({Timed(Video, 0x12345678, 40)}) << Report({Timed(Video, 0x12345678, 0)});
    QTest::newRow("each block of a sender report, behind its sender information")
        << Report({Timed(Sound, 7, 70000), Timed(Video, 8, 66)}, senderInfo) + Description()
        << Report({Timed(Sound, 7, 69934), Timed(Video, 8, 0)}, senderInfo) + Description();
    QTest::newRow("with feedback behind")
        << Report({Timed(Video, 7, 500)}) + Description() + Nack(Video)
        << Report({Timed(Video, 7, 434)}) + Description() + Nack(Video);
    // A last report of 0 means that none has arrived. One block that does answer is enough for the
    // packet to count as changed.
    QTest::newRow("only the blocks that answer a sender report")
        << Report({Timed(Sound, 0, 0), Timed(Video, 7, 500)}) << Report({Timed(Sound, 0, 0), Timed(Video, 7, 434)});

    QTest::newRow("no sender report answered yet") << Report({Timed(Video, 0, 0)}) << QByteArray();
    QTest::newRow("feedback only") << Pli(Video) << QByteArray();
    QByteArray cut = Report({Timed(Video, 7, 500)});
    cut.chop(2);
    QTest::newRow("cut short") << cut << QByteArray();
}

void TestFeedbackRoute::reportsGiveARoundTripOfAMillisecond()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, floored);
    // The function writes in place. Taking data() detaches this copy, so `sent` keeps the original
    // bytes for the comparison below.
    QByteArray packet = sent;
    QCOMPARE(FloorRoundTrip(reinterpret_cast<uint8_t *>(packet.data()), size_t(packet.size())), !floored.isEmpty());
    QCOMPARE(packet, floored.isEmpty() ? sent : floored);
}

QTEST_GUILESS_MAIN(TestFeedbackRoute)

#include "tst_feedbackroute.moc"
