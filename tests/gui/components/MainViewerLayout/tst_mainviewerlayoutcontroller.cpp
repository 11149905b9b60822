/*
 * Puts a layout controller over a room of streams and checks three results that can differ: the
 * stream in the frame, the stream marked as speaker and the stream locked. Streams are named by
 * short tokens that IdOf turns into ids, and the speaker is set in the engine's test state,
 * outside the fixture. A change in the room or of the speaker takes effect when the selection runs
 * again, which the tests mostly bring about with UpdateStreams, often through Refresh. Changes
 * made with Origin::Room leave the stored settings alone, while those left to the default origin
 * count as the user's.
 */
#include "RoomStreamsFixture.h"
#include "LogCapture.h"

#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// An empty token stands for nobody and gives an empty id, the value the controller returns when it
// has no such stream; rows can thus expect a missing speaker or an empty frame with "".
std::string IdOf(const QString &token)
{
    return token.isEmpty() ? std::string() : RoomStreamsFixture::IdOf(token);
}

// A layout bound to a room of the given streams; the room's speaker is the one named.
struct LayoutFixture {
    LayoutFixture(const QStringList &streams, const QString &speaker)
    {
        Corvanta::Testing::SetActiveSpeaker(IdOf(speaker));
        room.AddAll(streams);
    }
    // The speaker is not part of the fixture and would outlive it, so it is cleared for the next
    // test.
    ~LayoutFixture() { Corvanta::Testing::SetActiveSpeaker({}); }

    // The room with the engine that answers who speaks, as the live room's view binds its layout.
    void Bind(bool withEngine = true)
    {
        layout.SetStreamRoom(room.room, withEngine ? Corvanta::VideoRoom::Instance() : nullptr);
    }
    // A departure of a stream the room never had: only the selection runs again.
    void Refresh() { layout.UpdateStreams("0:nobody:none"); }

    // The room is declared before the layout, so it is destroyed after it and outlasts the
    // controller bound to it.
    RoomStreamsFixture room;
    MainViewerLayoutController layout;
};

} // namespace

class TestMainViewerLayoutController : public QObject {
    Q_OBJECT
private slots:
    void startsWithoutRoom();
    void choosesPrimaryStream_data();
    void choosesPrimaryStream();
    void lockedStreamHoldsTheFrame();
    void lockingRules();
    void departedLockedStreamPassesToContent();
    void autoAdjustedFollowsContent();
    void settingsWrittenOnlyForTheUsersChanges();
    void selectionAnnouncedOnlyOnChange();
};

void TestMainViewerLayoutController::startsWithoutRoom()
{
    MainViewerLayoutController layout;
    QCOMPARE(layout.GetMainViewerLayout(), MainViewerLayout::AutoAdjusted);
    QCOMPARE(layout.GetMaxThumbnailsCount(), 9);
    QVERIFY(!layout.IsActiveSpeakerLayout());
    QCOMPARE(layout.GetContributorsCount(), 0);
    QVERIFY(!layout.IsRecordingMode());
}

void TestMainViewerLayoutController::choosesPrimaryStream_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("streams");
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("activeSpeaker");
    QTest::addColumn<bool>("engine");
    const int speakerLayout = int(MainViewerLayout::ActiveSpeaker);
    QTest::newRow("the speaker") << speakerLayout << QStringList{"L", "A", "B"} << "B" << "B" << "B" << true;
    // A fills the frame though V comes first in the room, and no speaker is marked: being shown
    // does not make a stream the speaker.
    QTest::newRow("nobody speaks: a publisher") << speakerLayout << QStringList{"V", "A"} << "" << "A" << "" << true;
    QTest::newRow("non-publisher never chosen") << speakerLayout << QStringList{"V", "A"} << "V" << "A" << "" << true;
    QTest::newRow("empty room") << speakerLayout << QStringList{} << "" << "" << "" << true;
    // Frame and mark part here: C1 is shown while A stays marked as the speaker. Without content,
    // in the next row, the frame is empty but A is marked all the same.
    QTest::newRow("auto: content") << int(MainViewerLayout::AutoAdjusted) << QStringList{"A", "C1"} << "A" << "C1"
                                   << "A" << true;
    QTest::newRow("auto: no content") << int(MainViewerLayout::AutoAdjusted) << QStringList{"A"} << "A" << ""
                                      << "A" << true;
    QTest::newRow("grid") << int(MainViewerLayout::Grid) << QStringList{"A", "C1"} << "A" << "" << "A" << true;
    // Only the engine handed in says who speaks.
    QTest::newRow("no engine: nobody speaks") << speakerLayout << QStringList{"V", "A"} << "A" << "A" << "" << false;
}

void TestMainViewerLayoutController::choosesPrimaryStream()
{
    QFETCH(int, layout);
    QFETCH(QStringList, streams);
    QFETCH(QString, speaker);
    QFETCH(QString, primary);
    QFETCH(QString, activeSpeaker);
    QFETCH(bool, engine);
    LayoutFixture fixture(streams, speaker);
    fixture.Bind(engine);
    fixture.layout.SetMainViewerLayout(static_cast<MainViewerLayout>(layout), {}, MainViewerLayoutController::Origin::Room);
    fixture.Refresh();
    QCOMPARE(fixture.layout.GetPrimaryStream(), IdOf(primary));
    QCOMPARE(fixture.layout.GetActiveSpeaker(), IdOf(activeSpeaker));
}

// While the held stream may be shown, the frame keeps it and the speaker is not followed.
void TestMainViewerLayoutController::lockedStreamHoldsTheFrame()
{
    LayoutFixture fixture({"A", "B"}, "A");
    auto &layout = fixture.layout;
    fixture.Bind();
    // The second argument locks a stream along with the layout, so B is shown although A speaks.
    layout.SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, IdOf("B"), MainViewerLayoutController::Origin::Room);
    QCOMPARE(layout.GetPrimaryStream(), IdOf("B"));
    QSignalSpy speaker(&layout, &MainViewerLayoutController::ActiveSpeakerChanged);
    Corvanta::Testing::SetActiveSpeaker(IdOf("A"));
    fixture.Refresh();
    QCOMPARE(speaker.count(), 0);
    QCOMPARE(layout.GetPrimaryStream(), IdOf("B"));

    // Popped out, it no longer may be shown: the speaker takes the frame.
    fixture.room.room->GetStream(IdOf("B"))->SetPoppedOut(true);
    fixture.Refresh();
    QCOMPARE(layout.GetPrimaryStream(), IdOf("A"));
    // Losing the frame does not end the lock: the locked stream and the one shown can differ.
    QCOMPARE(layout.GetLockedStream(), IdOf("B"));
}

void TestMainViewerLayoutController::lockingRules()
{
    LayoutFixture fixture({"A", "B"}, "");
    auto &layout = fixture.layout;
    fixture.Bind();
    LogCapture log;
    const std::string b = IdOf("B");

    layout.SetMainViewerLayout(MainViewerLayout::Grid, {}, MainViewerLayoutController::Origin::Room);
    // In the grid the call locks nothing and logs no lock. This has to be checked before the
    // successful lock below, which writes that very line to the same log.
    layout.SetStreamLocked(b, false, true);
    QCOMPARE(layout.GetLockedStream(), std::string());
    QVERIFY(!log.Contains(Corvanta::Logger::Debug, "Locking stream: " + b));

    layout.SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {}, MainViewerLayoutController::Origin::Room);
    // Locking also marks B as the speaker, though nobody speaks. The same call for a stream
    // already held works as a toggle: the first one locks B, the repeated one lets go of it.
    layout.SetStreamLocked(b, true, true);
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Locking stream: " + b));
    QCOMPARE(layout.GetPrimaryStream(), b);
    QCOMPARE(layout.GetActiveSpeaker(), b);
    layout.SetStreamLocked(b, true, true);
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Unlocking stream: " + b));
    QCOMPARE(layout.GetLockedStream(), std::string());

    // Only content streams lock the viewer when they arrive.
    layout.LockContentStream(fixture.room.room->GetStream(IdOf("A")));
    QCOMPARE(layout.GetLockedStream(), std::string());
    fixture.room.Add("C1");
    layout.LockContentStream(fixture.room.room->GetStream(IdOf("C1")));
    QCOMPARE(layout.GetLockedStream(), IdOf("C1"));

    // Leaving for the grid or the automatic layout lets go of it.
    layout.SetMainViewerLayout(MainViewerLayout::AutoAdjusted, {}, MainViewerLayoutController::Origin::Room);
    QCOMPARE(layout.GetLockedStream(), std::string());
}

void TestMainViewerLayoutController::departedLockedStreamPassesToContent()
{
    LayoutFixture fixture({"A", "C1", "C2"}, "A");
    auto &layout = fixture.layout;
    fixture.Bind();
    layout.SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {}, MainViewerLayoutController::Origin::Room);
    // Held and marked as the user clicks its tile.
    layout.SetStreamLocked(IdOf("C2"), true, true);
    QCOMPARE(layout.GetActiveSpeaker(), IdOf("C2"));
    // The stream leaves the room first and the controller hears of it by id afterwards, so the new
    // choice is made among the streams that remain, A and C1.
    fixture.room.room->RemoveStream(IdOf("C2"));
    layout.UpdateStreams(IdOf("C2"));
    // The lock is not dropped but handed to the remaining content stream; A is passed over
    // although it speaks.
    QCOMPARE(layout.GetLockedStream(), IdOf("C1"));
    QCOMPARE(layout.GetPrimaryStream(), IdOf("C1"));
    // The speaker marked was the stream that left: the room's speaker is marked again, held stream or not.
    QCOMPARE(layout.GetActiveSpeaker(), IdOf("A"));

    // The speaker leaves too while nobody else speaks; one who joins and speaks is marked.
    Corvanta::Testing::SetActiveSpeaker({});
    fixture.room.room->RemoveStream(IdOf("A"));
    layout.UpdateStreams(IdOf("A"));
    QCOMPARE(layout.GetActiveSpeaker(), std::string());
    fixture.room.Add("B");
    Corvanta::Testing::SetActiveSpeaker(IdOf("B"));
    fixture.Refresh();
    QCOMPARE(layout.GetLockedStream(), IdOf("C1"));
    // B can be marked because A's departure left the mark empty; the lock on C1 does not keep it
    // from being filled.
    QCOMPARE(layout.GetActiveSpeaker(), IdOf("B"));
}

void TestMainViewerLayoutController::autoAdjustedFollowsContent()
{
    LayoutFixture fixture({"A"}, "A");
    auto &layout = fixture.layout;
    fixture.Bind();
    // The value watched here is derived: no layout is set in this test, and the answer follows
    // whether a content stream may be shown. No content gives false, C1 gives true, and C1 popped
    // out gives false again though it is still in the room.
    QSignalSpy layoutChanged(&layout, &MainViewerLayoutController::isActiveSpeakerLayoutChanged);
    fixture.Refresh();
    QVERIFY(!layout.IsActiveSpeakerLayout());
    QCOMPARE(layoutChanged.count(), 0);

    fixture.room.Add("C1");
    fixture.Refresh();
    QVERIFY(layout.IsActiveSpeakerLayout());
    QCOMPARE(layoutChanged.count(), 1);
    QCOMPARE(layoutChanged.at(0).at(0).toBool(), true);
    QCOMPARE(layout.GetPrimaryStream(), IdOf("C1"));

    fixture.room.room->GetStream(IdOf("C1"))->SetPoppedOut(true);
    fixture.Refresh();
    QVERIFY(!layout.IsActiveSpeakerLayout());
    QCOMPARE(layout.GetPrimaryStream(), std::string());
}

// The user's choices are kept; what a stream-only or recording room imposes is not.
void TestMainViewerLayoutController::settingsWrittenOnlyForTheUsersChanges()
{
    namespace Configuration = Corvanta::Configuration;
    // Known values are stored first, so that a write caused by the room's changes would show: 1
    // and 16 have to survive them. The -1 in the reads below would appear only if a setting were
    // missing.
    Configuration::SetPropertyInt(Corvanta::Settings::LayoutThumbnailsMode, 1);
    Configuration::SetPropertyInt(Corvanta::Settings::LayoutMaxThumbnailsCount, 16);
    MainViewerLayoutController layout;
    QSignalSpy countChanged(&layout, &MainViewerLayoutController::maxThumbnailsCountChanged);
    layout.SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {}, MainViewerLayoutController::Origin::Room);
    layout.SetMaxThumbnailsCount(0, MainViewerLayoutController::Origin::Room);
    QCOMPARE(layout.GetMainViewerLayout(), MainViewerLayout::ActiveSpeaker);
    QCOMPARE(Configuration::GetPropertyInt(Corvanta::Settings::LayoutThumbnailsMode, -1), 1);
    QCOMPARE(Configuration::GetPropertyInt(Corvanta::Settings::LayoutMaxThumbnailsCount, -1), 16);

    layout.SetMainViewerLayout(MainViewerLayout::Grid, {});
    layout.SetMaxThumbnailsCount(4);
    layout.SetMaxThumbnailsCount(4);
    QCOMPARE(Configuration::GetPropertyInt(Corvanta::Settings::LayoutThumbnailsMode, -1), 1);
    QCOMPARE(Configuration::GetPropertyInt(Corvanta::Settings::LayoutMaxThumbnailsCount, -1), 4);
    // The two signals are the room's 0 and the first 4; the second 4 equals the value in force and
    // is not announced.
    QCOMPARE(countChanged.count(), 2);
    QCOMPARE(countChanged.at(1).at(0).toInt(), 4);

    // The stored layout again, without a stream, changes and writes nothing.
    Configuration::SetPropertyInt(Corvanta::Settings::LayoutThumbnailsMode, 2);
    QSignalSpy layoutChanged(&layout, &MainViewerLayoutController::mainViewerLayoutChanged);
    layout.SetMainViewerLayout(MainViewerLayout::Grid, {});
    QCOMPARE(layoutChanged.count(), 0);
    QCOMPARE(Configuration::GetPropertyInt(Corvanta::Settings::LayoutThumbnailsMode, -1), 2);
}

// A refresh that chooses what was chosen tells nobody; a change is told once, with what it replaced.
void TestMainViewerLayoutController::selectionAnnouncedOnlyOnChange()
{
    LayoutFixture fixture({"A", "B"}, "B");
    auto &layout = fixture.layout;
    fixture.Bind();
    // B is chosen and marked before the spies exist, so they start from a settled selection and
    // count only later changes.
    layout.SetMainViewerLayout(MainViewerLayout::ActiveSpeaker, {}, MainViewerLayoutController::Origin::Room);
    QSignalSpy primary(&layout, &MainViewerLayoutController::PrimaryStreamChanged);
    QSignalSpy speaker(&layout, &MainViewerLayoutController::ActiveSpeakerChanged);
    fixture.Refresh();
    fixture.Refresh();
    QCOMPARE(primary.count(), 0);
    QCOMPARE(speaker.count(), 0);

    Corvanta::Testing::SetActiveSpeaker(IdOf("A"));
    fixture.Refresh();
    fixture.Refresh();
    QCOMPARE(speaker.count(), 1);
    QCOMPARE(speaker.last().at(0).value<std::string>(), IdOf("A"));
    QCOMPARE(speaker.last().at(1).value<std::string>(), IdOf("B"));
    QCOMPARE(primary.count(), 1);
    QCOMPARE(primary.last().at(0).value<std::string>(), IdOf("A"));
    QCOMPARE(primary.last().at(1).value<std::string>(), IdOf("B"));

    // Locking the stream already shown selects nothing new.
    layout.SetStreamLocked(IdOf("A"), false, true);
    QCOMPARE(primary.count(), 1);
    QCOMPARE(speaker.count(), 1);

    // Nobody speaking twice is still nobody.
    Corvanta::Testing::SetActiveSpeaker({});
    // A has been locked since the step above, so this call lets go of it, as the repeated call in
    // lockingRules does. The mark then goes from A to nobody, which takes the count from 1 to 2
    // however many refreshes follow, while the frame keeps A.
    layout.SetStreamLocked(IdOf("A"), true, true);
    fixture.Refresh();
    fixture.Refresh();
    QCOMPARE(speaker.count(), 2);
    QCOMPARE(speaker.last().at(0).value<std::string>(), std::string());
    QCOMPARE(primary.count(), 1);
}

QTEST_MAIN(TestMainViewerLayoutController)
#include "tst_mainviewerlayoutcontroller.moc"
