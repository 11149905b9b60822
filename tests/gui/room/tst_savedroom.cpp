/*
 * Checks what is kept in the configuration about the last room: its id, its hash, and whether it
 * was joined in stream-only mode. The mode is a list of room ids under a key of its own, which
 * remembering a room updates and forgetting one leaves alone. The tests read the raw properties
 * next to the class's own answers, so the stored form is checked too.
 */
#include "room/SavedRoom.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>

#include <QTest>

namespace {

std::vector<std::string> StreamOnlyRooms()
{
    // The empty default makes a missing property read as an empty list, which the row of a
    // conference room that was never listed expects.
    return Corvanta::Configuration::GetPropertyStringArray(Corvanta::Settings::RoomsStreamOnlyMode, {});
}

} // namespace

class TestSavedRoom : public QObject {
    Q_OBJECT
private slots:
    void init();
    void rememberKeepsTheRoomAndItsMode_data();
    void rememberKeepsTheRoomAndItsMode();
    void forgetKeepsTheStreamOnlyList();
};

void TestSavedRoom::init()
{
    // The configuration outlives a single test, and this runs before each data row as well, so no
    // row sees the list or room that an earlier one stored.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomsStreamOnlyMode);
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomId);
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomHash);
}

void TestSavedRoom::rememberKeepsTheRoomAndItsMode_data()
{
    QTest::addColumn<QStringList>("before");
    // A text where the list belongs, which the list replaces.
    QTest::addColumn<bool>("notAList");
    QTest::addColumn<bool>("streamOnly");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("stream-only joins the list") << QStringList{"room-2"} << false << true
                                                << QStringList{"room-2", "room-1"};
    QTest::newRow("stream-only already listed") << QStringList{"room-1"} << false << true << QStringList{"room-1"};
    // Only the remembered room's own id is taken out: "room-2, room-1" becomes "room-2", since the
    // other entry belongs to another room.
    QTest::newRow("conference leaves the list") << QStringList{"room-2", "room-1"} << false << false
                                                << QStringList{"room-2"};
    QTest::newRow("conference never listed") << QStringList{} << false << false << QStringList{};
    QTest::newRow("a text in the list's place") << QStringList{} << true << true << QStringList{"room-1"};
}

void TestSavedRoom::rememberKeepsTheRoomAndItsMode()
{
    QFETCH(QStringList, before);
    QFETCH(bool, notAList);
    QFETCH(bool, streamOnly);
    QFETCH(QStringList, after);
    if (notAList)
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomsStreamOnlyMode, "room-1");
    // The list grows one id at a time, in the order of the row, because the comparison after
    // remembering is sensitive to order.
    for (const QString &room : before)
        Corvanta::Configuration::AddStringToArrayProperty(Corvanta::Settings::RoomsStreamOnlyMode, room.toStdString());

    SavedRoom::Remember("room-1", "hash-1", streamOnly);

    std::vector<std::string> expected;
    for (const QString &room : after)
        expected.push_back(room.toStdString());
    QCOMPARE(StreamOnlyRooms(), expected);
    QCOMPARE(SavedRoom::WasStreamOnly("room-1"), streamOnly);
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomId, {}), std::string("room-1"));
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomHash, {}), std::string("hash-1"));
}

void TestSavedRoom::forgetKeepsTheStreamOnlyList()
{
    SavedRoom::Remember("room-1", "hash-1", true);
    SavedRoom::Forget();
    // The default "unset" would come back if the property were gone. Getting an empty text instead
    // shows that forgetting stores empty values rather than removing the keys.
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomId, "unset"), std::string());
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomHash, "unset"), std::string());
    QVERIFY(SavedRoom::WasStreamOnly("room-1"));
    // No room id names no room, whatever the list holds.
    Corvanta::Configuration::AddStringToArrayProperty(Corvanta::Settings::RoomsStreamOnlyMode, "");
    QVERIFY(!SavedRoom::WasStreamOnly(""));
}

QTEST_MAIN(TestSavedRoom)
#include "tst_savedroom.moc"
