/*
 * Loads the watermark overlay in a 1000 x 1000 QML host over one demo stream and checks what a
 * viewer would see. The fixture builds the room, the stream and the view. A test then sets names,
 * sizes or features on the room, binds room and stream to the overlay, and reads the QML items
 * back by name. Controller values can be read at once, while item sizes and visibility are
 * awaited. The tests cover placement over the scaled picture, the visible text and its clock, and
 * the notice that covers a stream when the forensic watermark is refused.
 */
#include "BrowserSpy.h"
#include "QmlViewFixture.h"
#include "RoomStreamsFixture.h"
#include "WatermarkRooms.h"

#include "components/Watermark/WatermarkController.h"
#include "components/Watermark/WatermarkOverlayController.h"
#include "room/ForensicWatermark.h"
#include "room/RoomAccess.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The square, round-numbered host keeps the expected sizes easy to work out.
const QByteArray Host = R"(
import QtQuick
import gui

Item {
    width: 1000
    height: 1000

    WatermarkOverlay {
        anchors.fill: parent
    }
}
)";

// Builds room access that differs only in its features; the user's own access keeps its defaults.
std::shared_ptr<RoomAccess> AccessWith(const std::set<int> &features)
{
    Corvanta::Backend::RoomEntity room;
    room.features = features;
    return std::make_shared<RoomAccess>(room, Corvanta::Backend::UserAccessEntity{});
}

} // namespace

// One overlay over one stream of a room, as a stream tile holds it.
struct OverlayFixture {
    // The features are in place before the QML loads. If loading fails, the overlay pointer stays
    // null, which is why each test checks it before going on.
    explicit OverlayFixture(const QString &token, const std::set<int> &features = {})
    {
        streams.Add(token);
        stream = streams.room->GetStream(RoomStreamsFixture::IdOf(token));
        streams.room->GetDetails().SetRoomAccess(AccessWith(features));
        if (!view.Load(Host))
            return;
        overlay = view.Find<WatermarkOverlayController>("watermarkOverlayController");
    }

    // Kept out of the constructor so that a test can set names and sizes first. Needs a loaded
    // overlay.
    void Bind()
    {
        overlay->SetStreamRoom(streams.room);
        overlay->SetStream(stream);
    }

    // True only if the item and all its parents are visible, so an item inside a hidden overlay
    // counts as not shown. The name has to exist in the loaded view.
    bool Shown(const char *name) { return view.Find(name)->isVisible(); }

    // Declared before the view, so the room outlives the QML that refers to it.
    RoomStreamsFixture streams;
    std::shared_ptr<StreamItem> stream;
    QmlViewFixture view;
    // Belongs to the loaded view and is not deleted here.
    WatermarkOverlayController *overlay = nullptr;
};

class tst_WatermarkOverlay : public QObject {
    Q_OBJECT
private slots:
    void init() { LoadWatermarkRooms(); }

    void placementFollowsTheScaleMode_data();
    void placementFollowsTheScaleMode();
    void visibleWatermarkText_data();
    void visibleWatermarkText();
    void timestampFormat_data();
    void timestampFormat();
    void switchingTheFeatureOffStopsTheRefresh();
    void refusalCoversTheStreamWithTheNotice_data();
    void refusalCoversTheStreamWithTheNotice();
};

void tst_WatermarkOverlay::placementFollowsTheScaleMode_data()
{
    QTest::addColumn<bool>("withStream");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSizeF>("videoSize");
    QTest::addColumn<QSizeF>("area");
    // Fit takes the smaller scale: 1000 / 1920 is below 1000 / 1080, so the picture is 1000 wide
    // and 1080 * 1000 / 1920 = 562.5 high.
    QTest::newRow("fit wide") << true << QSize(1920, 1080) << 0 << QSizeF(1000, 562.5) << QSizeF(1000, 562.5);
    QTest::newRow("fit tall") << true << QSize(1080, 1920) << 0 << QSizeF(562.5, 1000) << QSizeF(562.5, 1000);
    // Fill takes the larger scale, so the picture is about 1777.8 wide and sticks out at the
    // sides. The watermark area is cut to the visible 1000.
    QTest::newRow("fill wide") << true << QSize(1920, 1080) << 1 << QSizeF(1000 * 1920.0 / 1080, 1000)
                               << QSizeF(1000, 1000);
    QTest::newRow("stretch") << true << QSize(1920, 1080) << 2 << QSizeF(1000, 1000) << QSizeF(1000, 1000);
    // Without a source size there is no ratio to keep, so the whole host is used.
    QTest::newRow("no picture yet") << true << QSize(0, 0) << 0 << QSizeF(1000, 1000) << QSizeF(1000, 1000);
    // The video size is invalid here and not compared; the area shrinks to nothing.
    QTest::newRow("no stream") << false << QSize(1920, 1080) << 0 << QSizeF() << QSizeF(0, 0);
}

void tst_WatermarkOverlay::placementFollowsTheScaleMode()
{
    QFETCH(bool, withStream);
    QFETCH(QSize, source);
    QFETCH(int, mode);
    QFETCH(QSizeF, videoSize);
    QFETCH(QSizeF, area);
    OverlayFixture fixture("C1", {5});
    QVERIFY(fixture.overlay);
    fixture.stream->SetSourceSize(source.width(), source.height());
    fixture.overlay->SetStreamRoom(fixture.streams.room);
    if (withStream)
        fixture.overlay->SetStream(fixture.stream);
    // Created after the stream is set, so that it sees only the effect of the scale mode.
    QSignalSpy sized(fixture.overlay, &WatermarkOverlayController::VideoSizeChanged);
    fixture.overlay->SetVideoScaleMode(mode);
    // Mode 0 is what the overlay starts with, so setting it again announces nothing, while the
    // other modes do.
    QCOMPARE(sized.isEmpty(), mode == 0);

    QCOMPARE(fixture.overlay->GetVideoSize().isValid(), withStream);
    if (withStream) {
        QCOMPARE(fixture.overlay->GetVideoSize().width(), videoSize.width());
        QCOMPARE(fixture.overlay->GetVideoSize().height(), videoSize.height());
    }
    QQuickItem *placed = fixture.view.Find("watermarkArea");
    // The item follows the controller's size through QML, so this may take a moment.
    QTRY_COMPARE(QSizeF(placed->width(), placed->height()), area);
    // The area is centred: a height of 562.5 leaves 218.75 above it.
    QCOMPARE(placed->x(), (1000 - area.width()) / 2);
    QCOMPARE(placed->y(), (1000 - area.height()) / 2);
    QCOMPARE(fixture.overlay->isVisible(), withStream);
}

// The second line is the e-mail address, or the room name when a guest has none. The name line is
// hidden when it would only repeat the address. Nothing is shown over a participant's camera or
// without the feature.
void tst_WatermarkOverlay::visibleWatermarkText_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("feature");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("nameShown");
    QTest::addColumn<QString>("secondLine");
    QTest::newRow("member") << "C1" << "Ada Lovelace" << "ada@example.com" << true << true << true << "ada@example.com";
    QTest::newRow("name is the address") << "C1" << "ada@example.com" << "ada@example.com" << true << true << false
                                         << "ada@example.com";
    QTest::newRow("guest") << "C1" << "Guest Ada" << "" << true << true << true << "Studio A";
    QTest::newRow("participant camera") << "A" << "Ada Lovelace" << "ada@example.com" << true << false << true
                                        << "ada@example.com";
    QTest::newRow("room without the feature") << "C1" << "Ada Lovelace" << "ada@example.com" << false << false << true
                                              << "ada@example.com";
}

void tst_WatermarkOverlay::visibleWatermarkText()
{
    QFETCH(QString, token);
    QFETCH(QString, displayName);
    QFETCH(QString, email);
    QFETCH(bool, feature);
    QFETCH(bool, shown);
    QFETCH(bool, nameShown);
    QFETCH(QString, secondLine);
    // Feature 5 is the one that lets the visible watermark appear.
    OverlayFixture fixture(token, feature ? std::set<int>{5} : std::set<int>{});
    QVERIFY(fixture.overlay);
    // The texts are set before binding, so the overlay finds them complete.
    fixture.streams.room->GetDetails().SetRoomName("Studio A");
    fixture.streams.room->GetDetails().SetUserDisplayName(displayName.toStdString());
    fixture.streams.room->GetDetails().SetUserEmail(email.toStdString());
    fixture.stream->SetSourceSize(1920, 1080);
    fixture.Bind();

    QTRY_COMPARE(fixture.overlay->isVisible(), shown);
    // Nothing inside a hidden overlay counts as visible, so the checks below would have no
    // meaning.
    if (!shown)
        return;
    QCOMPARE(fixture.Shown("watermarkName"), nameShown);
    // The text is set even when the line itself is hidden.
    QCOMPARE(fixture.view.Find("watermarkName")->property("text").toString(), displayName);
    QVERIFY(fixture.Shown("watermarkEmail"));
    QCOMPARE(fixture.view.Find("watermarkEmail")->property("text").toString(), secondLine);
    QVERIFY(fixture.Shown("watermarkTimestamp"));
    // The clock is the real one here, so only the year is compared; timestampFormat() covers the
    // exact form with fixed times.
    QVERIFY(fixture.view.Find("watermarkTimestamp")->property("text").toString().contains(
        QString::number(QDate::currentDate().year())));
    // The letters scale with the picture: a thirty-second of its width.
    QCOMPARE(fixture.view.Find("watermarkController")->property("fontPixelSize").toReal(), 1000.0 / 32);
}

// A 12-hour clock without seconds or a leading zero on the hour: 15:07:42 becomes 3:07 PM, 09:05
// becomes 9:05 AM, and 00:00 becomes 12:00 AM.
void tst_WatermarkOverlay::timestampFormat_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 5), QTime(15, 7, 42), Qt::UTC) << "Mar 5, 2026, 3:07 PM UTC";
    QTest::newRow("morning") << QDateTime(QDate(2026, 12, 18), QTime(9, 5), Qt::UTC) << "Dec 18, 2026, 9:05 AM UTC";
    QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC) << "Jan 1, 2027, 12:00 AM UTC";
}

void tst_WatermarkOverlay::timestampFormat()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(WatermarkController::FormatTimestamp(time), text);
}

void tst_WatermarkOverlay::switchingTheFeatureOffStopsTheRefresh()
{
    OverlayFixture fixture("C1", {5});
    QVERIFY(fixture.overlay);
    fixture.Bind();
    auto *watermark = fixture.view.Find<WatermarkController>("watermarkController");
    QVERIFY(watermark->GetTimestampTimerId() >= 0);
    QSignalSpy ticks(watermark, &WatermarkController::TimestampChanged);
    // Delivers the tick directly, so the test does not depend on the timer's interval.
    QTimerEvent tick(watermark->GetTimestampTimerId());
    QCoreApplication::sendEvent(watermark, &tick);
    QCOMPARE(ticks.count(), 1);

    fixture.streams.room->GetDetails().SetRoomAccess(AccessWith({}));
    // The timer stops within the call that takes the feature away, so no ticks go to a hidden
    // watermark. Giving the feature back starts it again.
    QCOMPARE(watermark->GetTimestampTimerId(), -1);
    QTRY_VERIFY(!fixture.overlay->isVisible());
    fixture.streams.room->GetDetails().SetRoomAccess(AccessWith({5}));
    QVERIFY(watermark->GetTimestampTimerId() >= 0);
    QTRY_VERIFY(fixture.overlay->isVisible());
}

void tst_WatermarkOverlay::refusalCoversTheStreamWithTheNotice_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("noticeShown");
    QTest::newRow("content") << "C1" << true;
    QTest::newRow("participant camera") << "A" << false;
}

void tst_WatermarkOverlay::refusalCoversTheStreamWithTheNotice()
{
    QFETCH(QString, token);
    QFETCH(bool, noticeShown);
    OverlayFixture fixture(token, {5, 6});
    QVERIFY(fixture.overlay);
    // The id has to match a demo room, as it decides the service's answer. It is set before
    // binding so that the first fetch already goes to the refusing room.
    fixture.streams.room->GetDetails().SetRoomInformation("room-refused", "refused-hash");
    fixture.stream->SetSourceSize(1920, 1080);
    fixture.Bind();

    // Belongs to the room's services, not to the overlay. The same object is used below after the
    // room changes.
    const auto watermark = fixture.streams.room->GetServices().GetForensicWatermark();
    QTRY_VERIFY(watermark->IsFailed());
    // The video stops for the participant's camera too, though the notice appears only over
    // content.
    QVERIFY(!fixture.stream->IsVideoRenderEnabled());
    QTRY_COMPARE(fixture.Shown("forensicWatermarkNotice"), noticeShown);
    if (!noticeShown)
        return;
    // In place before the click, so that the opened link is recorded.
    BrowserSpy browser;
    fixture.view.Click(fixture.view.Find("forensicWatermarkSupportLink"));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first().path(), QStringLiteral("/hc/en-us/requests/new"));
    QCOMPARE(browser.opened.first().scheme(), QStringLiteral("https"));

    // Once the room's image is issued the video comes back and the notice goes.
    fixture.streams.room->GetDetails().SetRoomInformation("room-issued", "issued-hash");
    QTRY_VERIFY(!watermark->IsFailed());
    // Enabled again as soon as the failure is gone; the notice and the image follow through QML
    // and are awaited.
    QVERIFY(fixture.stream->IsVideoRenderEnabled());
    QTRY_VERIFY(!fixture.Shown("forensicWatermarkNotice"));
    QTRY_VERIFY(!fixture.view.Find("forensicWatermarkImage")->property("source").toString().isEmpty());
}

QTEST_MAIN(tst_WatermarkOverlay)
#include "tst_watermarkoverlay.moc"
