/*
 * Checks the forensic watermark: building its image URL, timing its refresh, and how it fetches,
 * fails and recovers as its room changes. The demo rooms decide the answer, so choosing a room id
 * chooses between an image, a refusal and nothing. Enabling the watermark or changing the room of
 * an enabled one starts a fetch, whose result comes later through the event loop and sets the
 * image with a refresh timer or the failed flag. The last test puts a controller and a stream on
 * top and checks that a refusal stops the stream's video.
 */
#include "LogCapture.h"
#include "RoomStreamsFixture.h"
#include "WatermarkRooms.h"

#include "components/Watermark/ForensicWatermarkController.h"
#include "room/ForensicWatermark.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

using Corvanta::ForensicWatermark;

class tst_ForensicWatermark : public QObject {
    Q_OBJECT
private slots:
    void init() { LoadWatermarkRooms(); }

    void dataUrl_data();
    void dataUrl();
    void refreshDelay_data();
    void refreshDelay();
    void fetchesAgainAtExpiry();
    void refusalFailsUntilAnotherRoomIssues();
    void disablingClearsTheFailure();
    void retargetingFollowsTheRoomId();
    void resultForAnEarlierRoomIsDropped();
    void refusalBlocksTheVideoOfEveryStream_data();
    void refusalBlocksTheVideoOfEveryStream();
};

// Data that already starts with the lower-case scheme is passed through and its media type
// ignored: the first row keeps image/png although image/jpeg is given. Other data is taken as
// base64 and gets the prefix.
void tst_ForensicWatermark::dataUrl_data()
{
    QTest::addColumn<QString>("imageData");
    QTest::addColumn<QString>("mediaType");
    QTest::addColumn<QString>("expected");
    QTest::newRow("data URL") << "data:image/png;base64,AAAA" << "image/jpeg" << "data:image/png;base64,AAAA";
    QTest::newRow("base64") << "iVBORw0K" << "image/png" << "data:image/png;base64,iVBORw0K";
    QTest::newRow("upper-case scheme is base64") << "DATA:xyz" << "image/png" << "data:image/png;base64,DATA:xyz";
    QTest::newRow("bare scheme") << "data:" << "image/png" << "data:";
}

void tst_ForensicWatermark::dataUrl()
{
    QFETCH(QString, imageData);
    QFETCH(QString, mediaType);
    QFETCH(QString, expected);
    QCOMPARE(ForensicWatermark::DataUrl({"id", imageData.toStdString(), mediaType.toStdString(), {}}), expected);
}

// The delay is the plain difference in milliseconds. It is negative for a past expiry, not cut off
// at zero, and zero when there is no expiry.
void tst_ForensicWatermark::refreshDelay_data()
{
    // Ten minutes before midnight, so an expiry 20 minutes later falls on the next day at 00:10.
    const QDateTime now(QDate(2026, 3, 5), QTime(23, 50), Qt::UTC);
    QTest::addColumn<QDateTime>("expiresAt");
    QTest::addColumn<qint64>("delayMs");
    QTest::newRow("later today") << now.addSecs(300) << qint64(300000);
    QTest::newRow("past") << now.addSecs(-60) << qint64(-60000);
    // Comparing the times of day alone would take this for the past and never refresh.
    QTest::newRow("after midnight") << now.addSecs(20 * 60) << qint64(20 * 60000);
    QTest::newRow("same time tomorrow") << now.addDays(1) << qint64(86400000);
    QTest::newRow("no expiry") << QDateTime() << qint64(0);
}

void tst_ForensicWatermark::refreshDelay()
{
    QFETCH(QDateTime, expiresAt);
    QFETCH(qint64, delayMs);
    const QDateTime now(QDate(2026, 3, 5), QTime(23, 50), Qt::UTC);
    QCOMPARE(ForensicWatermark::RefreshDelayMs(now, expiresAt), delayMs);
}

void tst_ForensicWatermark::fetchesAgainAtExpiry()
{
    ForensicWatermark watermark("room-issued");
    QSignalSpy data(&watermark, &ForensicWatermark::DataChanged);
    // -1 stands for no timer running. Nothing is scheduled before the watermark is enabled.
    QCOMPARE(watermark.GetRefreshTimerId(), -1);
    watermark.SetEnabled(true);
    QTRY_VERIFY(!watermark.GetData().isEmpty());
    const QString first = watermark.GetData();
    QVERIFY(first.startsWith("data:image/png;base64,"));
    const int timer = watermark.GetRefreshTimerId();
    QVERIFY(timer >= 0);

    // Another timer's expiry is not the refresh.
    QTimerEvent other(timer + 1000);
    QCoreApplication::sendEvent(&watermark, &other);
    QCOMPARE(watermark.GetRefreshTimerId(), timer);

    // The image lasts ten minutes, so the test delivers the timer event itself instead of waiting.
    QTimerEvent expiry(timer);
    QCoreApplication::sendEvent(&watermark, &expiry);
    // An emptied image also differs from the first one, so the check asks for new data as well as
    // different data.
    QTRY_VERIFY(!watermark.GetData().isEmpty() && watermark.GetData() != first);
    QVERIFY(watermark.GetRefreshTimerId() >= 0);
    QVERIFY(!watermark.IsFailed());
}

void tst_ForensicWatermark::refusalFailsUntilAnotherRoomIssues()
{
    // Created before the watermark so that it catches the first refusal too.
    LogCapture log;
    ForensicWatermark watermark("room-refused");
    QSignalSpy failed(&watermark, &ForensicWatermark::FailedChanged);
    watermark.SetEnabled(true);
    QTRY_VERIFY(watermark.IsFailed());
    QVERIFY(watermark.GetData().isEmpty());
    QCOMPARE(watermark.GetRefreshTimerId(), -1);
    QVERIFY(log.Contains(1, "viewer not enrolled"));

    // A refusal while already failed is logged again, but the flag does not change again.
    failed.clear();
    // This room would issue an image, so the forced error is what makes a second refusal in a row.
    Corvanta::Testing::FailNextCall("BackendAPIService.GetWatermarks", "refused again", "watermark_refused", 403);
    watermark.SetRoomId("room-issued");
    // The failed flag stays as it is, so the log is what shows that the second answer has arrived.
    QTRY_VERIFY(log.Contains(1, "refused again"));
    QVERIFY(watermark.IsFailed());
    QVERIFY(failed.isEmpty());

    watermark.SetRoomId("room-plain");
    QTRY_VERIFY(!watermark.IsFailed());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toBool(), false);
    // An empty answer is no failure: nothing is shown and nothing is scheduled.
    QVERIFY(watermark.GetData().isEmpty());
    QCOMPARE(watermark.GetRefreshTimerId(), -1);
}

void tst_ForensicWatermark::disablingClearsTheFailure()
{
    ForensicWatermark watermark("room-refused");
    watermark.SetEnabled(true);
    QTRY_VERIFY(watermark.IsFailed());
    // One list for three signals, because their order is part of what is checked.
    QStringList order;
    connect(&watermark, &ForensicWatermark::EnabledChanged, this, [&](bool on) { order << QString("enabled %1").arg(on); });
    connect(&watermark, &ForensicWatermark::FailedChanged, this, [&](bool on) { order << QString("failed %1").arg(on); });
    connect(&watermark, &ForensicWatermark::DataChanged, this, [&] { order << "data"; });
    // Enabling twice is no change and raises nothing.
    watermark.SetEnabled(true);
    QVERIFY(order.isEmpty());
    watermark.SetEnabled(false);
    // Receivers hear that the watermark is off before they hear that the failure is gone, and
    // DataChanged comes last. All three arrive within the call, without the event loop.
    QCOMPARE(order, QStringList({"enabled 0", "failed 0", "data"}));
    QVERIFY(!watermark.IsFailed());
}

void tst_ForensicWatermark::retargetingFollowsTheRoomId()
{
    ForensicWatermark watermark("room-plain");
    QSignalSpy data(&watermark, &ForensicWatermark::DataChanged);
    // The same id again is no change, so nothing is dropped or announced.
    watermark.SetRoomId("room-plain");
    QVERIFY(data.isEmpty());
    // Disabled, a new room only drops what was fetched.
    watermark.SetRoomId("room-issued");
    // Announced even though there was no image to drop.
    QCOMPARE(data.count(), 1);
    QCOMPARE(watermark.GetRoomId(), std::string("room-issued"));
    QVERIFY(watermark.GetData().isEmpty());

    watermark.SetEnabled(true);
    QTRY_VERIFY(!watermark.GetData().isEmpty());
    const int timer = watermark.GetRefreshTimerId();
    QVERIFY(timer >= 0);
    // Enabled, a new room fetches at once instead of waiting for the old image's expiry.
    watermark.SetRoomId("room-refused");
    // The old image and its timer go within the call, before the new room has answered, so one
    // room's image is never shown for another.
    QVERIFY(watermark.GetData().isEmpty());
    QCOMPARE(watermark.GetRefreshTimerId(), -1);
    QTRY_VERIFY(watermark.IsFailed());
}

void tst_ForensicWatermark::resultForAnEarlierRoomIsDropped()
{
    LogCapture log;
    ForensicWatermark watermark("room-refused");
    watermark.SetEnabled(true);
    // The room changes before the event loop has run, so the first room's refusal arrives when the
    // watermark already belongs to the second.
    watermark.SetRoomId("room-issued");
    // Both answers have arrived once the refusal is logged and the new room's image is shown.
    QTRY_VERIFY(log.Contains(1, "viewer not enrolled") && !watermark.GetData().isEmpty());
    // One more round of events, in case anything still queued would set the flag.
    QCoreApplication::processEvents();
    QVERIFY(!watermark.IsFailed());
    QVERIFY(!watermark.GetData().isEmpty());
}

// The watermark is active only over content, yet the refusal has to stop the video of a
// participant's camera as well.
void tst_ForensicWatermark::refusalBlocksTheVideoOfEveryStream_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("active");
    QTest::newRow("content") << "C1" << true;
    QTest::newRow("participant camera") << "A" << false;
}

void tst_ForensicWatermark::refusalBlocksTheVideoOfEveryStream()
{
    QFETCH(QString, token);
    QFETCH(bool, active);
    RoomStreamsFixture room;
    room.Add(token);
    const auto stream = room.room->GetStream(RoomStreamsFixture::IdOf(token));
    // Video starts enabled, so finding it disabled later is the work of the refusal.
    QVERIFY(stream->IsVideoRenderEnabled());

    ForensicWatermarkController view;
    QVERIFY(!view.IsWatermarkActive() && !view.IsWatermarkFailed() && view.GetWatermarkData().isEmpty());
    const auto watermark = std::make_shared<ForensicWatermark>("room-refused");
    view.SetForensicWatermark(watermark);
    view.SetStream(stream);
    view.SetWatermarkEnabled(true);
    // Active follows from the kind of stream and is settled before the service has answered.
    QCOMPARE(view.IsWatermarkActive(), active);
    QTRY_VERIFY(view.IsWatermarkFailed());
    QVERIFY(!stream->IsVideoRenderEnabled());

    // Switching off lifts the failure and the video block within the call.
    view.SetWatermarkEnabled(false);
    QVERIFY(!view.IsWatermarkFailed() && !view.IsWatermarkActive());
    QVERIFY(stream->IsVideoRenderEnabled());
}

QTEST_MAIN(tst_ForensicWatermark)
#include "tst_forensicwatermark.moc"
