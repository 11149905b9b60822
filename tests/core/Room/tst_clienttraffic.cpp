// What the client sends is kept for tests only while recording is on, and never more than the newest
// few thousand entries: a room that runs for days must not keep its whole traffic.
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"

#include <QTest>

class tst_ClientTraffic : public QObject {
    Q_OBJECT

private slots:
    void init();
    void recordsWhatWasSentOldestFirst();
    void keepsNothingWhileRecordingIsOff();
    void keepsOnlyTheNewestEntries();
};

void tst_ClientTraffic::init()
{
    Corvanta::Testing::RecordClientTraffic(true);
    Corvanta::Testing::TakeSentDataChannelMessages();
}

void tst_ClientTraffic::recordsWhatWasSentOldestFirst()
{
    QVERIFY(Corvanta::VideoRoom::Instance()->SendDataChannelMessage("first"));
    QVERIFY(Corvanta::VideoRoom::Instance()->SendDataChannelMessage("second"));
    QCOMPARE(Corvanta::Testing::TakeSentDataChannelMessages(), (std::vector<std::string>{"first", "second"}));
    QVERIFY(Corvanta::Testing::TakeSentDataChannelMessages().empty());
}

void tst_ClientTraffic::keepsNothingWhileRecordingIsOff()
{
    Corvanta::Testing::RecordClientTraffic(false);
    // Sending still succeeds: only the record is off.
    QVERIFY(Corvanta::VideoRoom::Instance()->SendDataChannelMessage("unrecorded"));
    Corvanta::Testing::RecordClientTraffic(true);
    QVERIFY(Corvanta::Testing::TakeSentDataChannelMessages().empty());
}

void tst_ClientTraffic::keepsOnlyTheNewestEntries()
{
    constexpr int Sent = 5000;
    for (int i = 0; i < Sent; ++i)
        Corvanta::VideoRoom::Instance()->SendDataChannelMessage(std::to_string(i));
    const auto kept = Corvanta::Testing::TakeSentDataChannelMessages();
    QVERIFY(!kept.empty());
    QVERIFY(kept.size() < size_t(Sent));
    QCOMPARE(kept.back(), std::to_string(Sent - 1));
    QCOMPARE(kept.front(), std::to_string(Sent - static_cast<int>(kept.size())));
}

QTEST_GUILESS_MAIN(tst_ClientTraffic)
#include "tst_clienttraffic.moc"
