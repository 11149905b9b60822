// When the blocks read of a microphone were recorded: one recording without a break, whatever pieces the
// sound server hands it over in, until the source truly stops or its clock runs away.
#include "Streams/RecordingTimeline.h"

#include <QTest>

#include <vector>

namespace {

constexpr int32_t Rate = 48000;

struct Read {
    int64_t frames = 0;
    int64_t readUs = 0;
    // The start the block is to be stamped with.
    int64_t startUs = 0;
    int32_t rate = Rate;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Read>)

class TestRecordingTimeline : public QObject {
    Q_OBJECT
private slots:
    void blocksFollowTheRecording_data();
    void blocksFollowTheRecording();
};

void TestRecordingTimeline::blocksFollowTheRecording_data()
{
    QTest::addColumn<std::vector<Read>>("reads");
    // 20 ms a read, each read a few milliseconds late or early: the blocks follow each other exactly.
    QTest::newRow("small blocks read unevenly") << std::vector<Read>{
        {960, 1'020'000, 1'000'000}, {960, 1'043'000, 1'020'000}, {960, 1'058'000, 1'040'000}, {960, 1'081'000, 1'060'000}};
    // A source of a fixed latency hands over two seconds at once; one such stretch read in two parts
    // 10 ms apart (the second part came while the first was read) goes on where the last ended, not as
    // two stretches that each just ended, the first 1.7 s late and the second overlapping it.
    QTest::newRow("a long stretch read in two parts") << std::vector<Read>{
        {96000, 3'000'000, 1'000'000}, {96000, 5'000'000, 3'000'000},
        {15000, 7'002'000, 5'000'000}, {81000, 7'012'000, 5'312'500}, {96000, 9'001'000, 7'000'000}};
    // The source stopped for a second (suspended, or its sound lost): the next block starts afresh.
    QTest::newRow("the source stopped") << std::vector<Read>{
        {960, 1'020'000, 1'000'000}, {960, 1'040'000, 1'020'000}, {960, 2'040'000, 2'020'000}, {960, 2'060'000, 2'040'000}};
    // A source whose clock runs far ahead of this one: the blocks follow each other until the newest
    // frame would be later than its reading by more than a wake-up explains, then start afresh as
    // ending when read.
    QTest::newRow("a source's clock runs ahead") << std::vector<Read>{
        {960, 1'020'000, 1'000'000}, {960, 1'030'000, 1'020'000}, {960, 1'040'000, 1'040'000},
        {960, 1'050'000, 1'030'000}, {960, 1'060'000, 1'050'000}};
    // Another rate is another recording.
    QTest::newRow("blocks at another rate") << std::vector<Read>{{960, 1'020'000, 1'000'000},
                                                                 {480, 1'030'000, 1'010'000, Rate / 2}};
}

void TestRecordingTimeline::blocksFollowTheRecording()
{
    QFETCH(std::vector<Read>, reads);
    Corvanta::RecordingTimeline timeline;
    for (size_t i = 0; i < reads.size(); ++i) {
        const int64_t start = timeline.Stamp(reads[i].frames, reads[i].rate, reads[i].readUs);
        QVERIFY2(start == reads[i].startUs,
                 qPrintable(QString("block %1 starts at %2 us, not %3").arg(i).arg(start).arg(reads[i].startUs)));
    }
}

QTEST_APPLESS_MAIN(TestRecordingTimeline)

#include "tst_recordingtimeline.moc"
