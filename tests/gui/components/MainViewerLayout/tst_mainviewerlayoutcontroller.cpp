#include "RoomStreamsFixture.h"
#include "LogCapture.h"

#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>

#include <QSignalSpy>
#include <QTest>

class TestMainViewerLayoutController : public QObject {
    Q_OBJECT
private slots:
    void choosesPrimaryStream_data();
    void choosesPrimaryStream();
    void followsTheRoomsStreams();
    void lockingRules();
    void maxThumbnailsCountIsStored();
};

void TestMainViewerLayoutController::choosesPrimaryStream_data()
{
    QTest::addColumn<QStringList>("streams");
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<int>("contributors");
    QTest::newRow("remote before own") << QStringList{"L", "A"} << "" << "A" << "A" << 2;
    QTest::newRow("content first") << QStringList{"A", "C1"} << "" << "C1" << "A" << 2;
    QTest::newRow("alone") << QStringList{"L"} << "" << "L" << "L" << 1;
    QTest::newRow("viewers contribute nothing") << QStringList{"V"} << "" << "" << "" << 0;
    QTest::newRow("locked stream wins") << QStringList{"A", "B", "C1"} << "B" << "B" << "A" << 3;
    QTest::newRow("locked stream gone") << QStringList{"A"} << "B" << "A" << "A" << 1;
}

void TestMainViewerLayoutController::choosesPrimaryStream()
{
    QFETCH(QStringList, streams);
    QFETCH(QString, locked);
    QFETCH(QString, primary);
    QFETCH(QString, speaker);
    QFETCH(int, contributors);
    RoomStreamsFixture fixture;
    fixture.AddAll(streams);
    MainViewerLayoutController layout;
    if (!locked.isEmpty())
        layout.SetStreamLocked(RoomStreamsFixture::IdOf(locked), false, false);
    layout.SetStreamRoom(fixture.room);
    const auto idOf = [](const QString &token) { return token.isEmpty() ? std::string() : RoomStreamsFixture::IdOf(token); };
    QCOMPARE(layout.GetPrimaryStream(), idOf(primary));
    QCOMPARE(layout.GetActiveSpeaker(), idOf(speaker));
    QCOMPARE(layout.GetContributorsCount(), contributors);
}

// Later streams are judged after the view has seen them; a removed stream no longer counts even
// while the room still holds it.
void TestMainViewerLayoutController::followsTheRoomsStreams()
{
    RoomStreamsFixture fixture;
    fixture.Add("A");
    MainViewerLayoutController layout;
    layout.SetStreamRoom(fixture.room);
    QSignalSpy primary(&layout, &MainViewerLayoutController::PrimaryStreamChanged);
    fixture.Add("C1");
    QCOMPARE(primary.count(), 0);
    QTRY_COMPARE(layout.GetPrimaryStream(), RoomStreamsFixture::IdOf("C1"));
    QCOMPARE(primary.count(), 1);
    QCOMPARE(primary.at(0).at(1).value<std::string>(), RoomStreamsFixture::IdOf("A"));

    layout.UpdateStreams(RoomStreamsFixture::IdOf("C1"));
    QCOMPARE(layout.GetPrimaryStream(), RoomStreamsFixture::IdOf("A"));
    QCOMPARE(layout.GetContributorsCount(), 1);
}

void TestMainViewerLayoutController::lockingRules()
{
    RoomStreamsFixture fixture;
    fixture.AddAll({"A", "B"});
    MainViewerLayoutController layout;
    layout.SetStreamRoom(fixture.room);
    LogCapture log;
    const std::string b = RoomStreamsFixture::IdOf("B");

    layout.SetMainViewerLayout(MainViewerLayout::Grid, {});
    layout.SetStreamLocked(b, false, true);
    QCOMPARE(layout.GetLockedStream(), std::string());

    layout.SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {});
    layout.SetStreamLocked(b, false, false);
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Locking stream: " + b));
    QCOMPARE(layout.GetPrimaryStream(), RoomStreamsFixture::IdOf("A"));
    layout.SetStreamLocked(b, true, true);
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Unlocking stream: " + b));
    QCOMPARE(layout.GetLockedStream(), std::string());
    layout.SetStreamLocked(b, true, true);
    QCOMPARE(layout.GetPrimaryStream(), b);

    // Only content streams lock the viewer when they arrive.
    layout.UnlockStream(fixture.room->GetStream(RoomStreamsFixture::IdOf("A")));
    QCOMPARE(layout.GetLockedStream(), b);
}

void TestMainViewerLayoutController::maxThumbnailsCountIsStored()
{
    MainViewerLayoutController layout;
    QSignalSpy changed(&layout, &MainViewerLayoutController::maxThumbnailsCountChanged);
    layout.SetMaxThumbnailsCount(4);
    layout.SetMaxThumbnailsCount(4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 4);
    QCOMPARE(Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::LayoutMaxThumbnailsCount, 0), 4);
    QCOMPARE(layout.property("maxThumbnailsCount").toInt(), 4);
}

QTEST_MAIN(TestMainViewerLayoutController)
#include "tst_mainviewerlayoutcontroller.moc"
