/*
 * Checks the statistics panel at two levels: its controller alone, and the QML view built on top
 * of it. A test that needs a room builds a ConnectedRoom, waits until the room has a statistics
 * client, hands the controller one of the room's streams and then emits the client's
 * ParticipantStatsReceived itself, so the test decides which record arrives and when. Results are
 * read from the controller's getters or from the footerText of a named row in the view. The QML
 * engine is shared by the tests and needs its import path before the first view is created.
 */
#include "RoomStreamsFixture.h"

#include "components/ConnectivityPanel/ConnectivityPanelController.h"

#include <Corvanta/Backend/ConnectivityStatsClient.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {

// A connected room whose statistics client a panel finds through a remote camera "A".
struct ConnectedRoom {
    // The streams are in place before the room's delegate hears that the room is connected. The
    // client need not exist yet when the constructor returns, so tests wait for Client() before
    // they use it.
    ConnectedRoom()
    {
        room.AddAll({"L", "A", "C1"});
        room.room->GetCoreDelegate()->RoomConnected();
    }

    std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> Client() const
    {
        return room.room->GetServices().GetConnectivityStatsClient();
    }
    std::shared_ptr<StreamItem> Stream(const QString &token) const
    {
        return room.room->GetStream(RoomStreamsFixture::IdOf(token));
    }

    RoomStreamsFixture room;
};

// A record in which no two fields share a value, so a getter or row that shows the wrong field is
// noticed.
Corvanta::Backend::ConnectivityStats Record()
{
    Corvanta::Backend::ConnectivityStats stats;
    stats.downloadBitrate = 12345678;
    stats.uploadBitrate = 2500000;
    stats.roundTripTime = 42;
    stats.jitter = 3;
    stats.connectionType = "Wi-Fi";
    stats.applicationVersion = "3.4.1";
    stats.operatingSystem = "Windows";
    stats.platformVersion = "11";
    stats.cpuType = "Intel";
    stats.cpuAppUsage = "12%";
    stats.cpuSystemUsage = "40%";
    return stats;
}

} // namespace

class TestConnectivityPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { engine.addImportPath(QStringLiteral("qrc:/corvanta")); }
    void bitRateText_data();
    void bitRateText();
    void viewTexts_data();
    void viewTexts();
    void asksOnlyForRemoteParticipants_data();
    void asksOnlyForRemoteParticipants();
    void takesRecordsOfItsOwnStreamOnly();

private:
    QObject *CreateView(ConnectivityPanelController *controller);
    QQmlEngine engine;
};

void TestConnectivityPanel::bitRateText_data()
{
    QTest::addColumn<double>("bitsPerSecond");
    QTest::addColumn<QString>("text");
    QTest::newRow("rounded") << 12345678.0 << "12.346";
    QTest::newRow("zero") << 0.0 << "0.000";
    QTest::newRow("whole") << 2500000.0 << "2.500";
    // -1 bit/s is -0.000001 Mbps; three decimals round it to zero but keep the sign. The view's
    // rows show "--" before data instead.
    QTest::newRow("no figure") << -1.0 << "-0.000";
    // 1234567890 / 1000000 = 1234.56789, rounded to three decimals and written without a thousands
    // separator.
    QTest::newRow("no grouping") << 1234567890.0 << "1234.568";
}

void TestConnectivityPanel::bitRateText()
{
    QFETCH(double, bitsPerSecond);
    QFETCH(QString, text);
    ConnectivityPanelController controller;
    QCOMPARE(controller.convertBpsToMbpsValue(bitsPerSecond), text);
}

// Returns null when the component cannot be created, after logging why. The controller goes in as
// an initial property, so the view's bindings find it from their first evaluation. The caller owns
// the view.
QObject *TestConnectivityPanel::CreateView(ConnectivityPanelController *controller)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/ConnectivityPanel/ConnectivityPanel.qml")));
    QObject *view = component.createWithInitialProperties(
        {{QStringLiteral("connectivityPanelController"), QVariant::fromValue(controller)}});
    if (!view)
        qWarning() << component.errorString();
    return view;
}

void TestConnectivityPanel::viewTexts_data()
{
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("download before data") << false << "downloadRow" << "--";
    QTest::newRow("upload before data") << false << "uploadRow" << "--";
    QTest::newRow("round trip before data") << false << "roundTripRow" << "--";
    QTest::newRow("jitter before data") << false << "jitterRow" << "--";
    // This row joins two texts, system and version, and each has its own placeholder.
    QTest::newRow("system before data") << false << "systemRow" << "-- --";
    QTest::newRow("download") << true << "downloadRow" << "12.346 Mbps";
    QTest::newRow("upload") << true << "uploadRow" << "2.500 Mbps";
    QTest::newRow("round trip") << true << "roundTripRow" << "42 ms";
    QTest::newRow("jitter") << true << "jitterRow" << "3 ms";
    QTest::newRow("system") << true << "systemRow" << "Windows 11";
}

void TestConnectivityPanel::viewTexts()
{
    QFETCH(bool, withRecord);
    QFETCH(QString, row);
    QFETCH(QString, text);
    ConnectedRoom connected;
    QTRY_VERIFY(connected.Client());
    ConnectivityPanelController controller;
    controller.SetStream(connected.Stream("A"));
    if (withRecord)
        emit connected.Client()->ParticipantStatsReceived(RoomStreamsFixture::IdOf("A"), Record());
    // Declared after the controller so that it is destroyed first: the view holds a bare pointer
    // to the controller. It is built after the record was emitted, so the rows show what the
    // controller already held.
    std::unique_ptr<QObject> view(CreateView(&controller));
    QVERIFY(view);
    QObject *found = view->findChild<QObject *>(row);
    QVERIFY(found);
    QCOMPARE(found->property("footerText").toString(), text);
}

void TestConnectivityPanel::asksOnlyForRemoteParticipants_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<bool>("asks");
    QTest::newRow("remote camera") << "A" << true;
    QTest::newRow("own camera") << "L" << false;
    QTest::newRow("content") << "C1" << false;
}

void TestConnectivityPanel::asksOnlyForRemoteParticipants()
{
    QFETCH(QString, stream);
    QFETCH(bool, asks);
    ConnectedRoom connected;
    QTRY_VERIFY(connected.Client());
    ConnectivityPanelController controller;
    controller.SetStream(connected.Stream(stream));
    // A timer id of -1 means no timer runs, which stands here for not asking.
    QCOMPARE(controller.GetRefreshTimerId() != -1, asks);

    // The title bar hands the stream again on every hover: the timer is not restarted.
    const int timer = controller.GetRefreshTimerId();
    controller.SetStream(connected.Stream(stream));
    QCOMPARE(controller.GetRefreshTimerId(), timer);
}

void TestConnectivityPanel::takesRecordsOfItsOwnStreamOnly()
{
    ConnectedRoom connected;
    QTRY_VERIFY(connected.Client());
    ConnectivityPanelController controller;
    QCOMPARE(controller.GetRoundTripTime(), -1);
    QCOMPARE(controller.GetCpuType(), QStringLiteral("--"));
    controller.SetStream(connected.Stream("A"));
    // Attached after SetStream, so that only changes made by records are counted.
    QSignalSpy roundTrip(&controller, &ConnectivityPanelController::RoundTripTimeChanged);

    emit connected.Client()->ParticipantStatsReceived(RoomStreamsFixture::IdOf("B"), Record());
    QCOMPARE(roundTrip.count(), 0);
    emit connected.Client()->ParticipantStatsReceived(RoomStreamsFixture::IdOf("A"), Record());
    emit connected.Client()->ParticipantStatsReceived(RoomStreamsFixture::IdOf("A"), Record());
    // The record for "B" was dropped by its id, and the second record for "A" brings the 42
    // already held, so one change is announced for three records.
    QCOMPARE(roundTrip.count(), 1);
    QCOMPARE(controller.GetDownloadBitrate(), 12345678.0);
    QCOMPARE(controller.GetCpuSystemUsage(), QStringLiteral("40%"));

    // A record that arrives after the stream left changes nothing.
    auto stats = Record();
    stats.roundTripTime = 99;
    connected.room.room->RemoveStream(RoomStreamsFixture::IdOf("A"));
    // The removal has to be complete before the late record is sent. Its 99 must not replace the
    // 42 of the earlier record.
    QTRY_VERIFY(!connected.Stream("A"));
    emit connected.Client()->ParticipantStatsReceived(RoomStreamsFixture::IdOf("A"), stats);
    QCOMPARE(controller.GetRoundTripTime(), 42);
}

QTEST_MAIN(TestConnectivityPanel)
#include "tst_connectivitypanel.moc"
