/*
 * Loads StreamMenu.qml for one stream at a time and checks which rows it shows for the kind of
 * stream and the user's permissions, and what a click on a row sets off. MenuFixture builds the
 * room, grants the permissions and hands the menu a bare StreamController; the tests then read the
 * rows from the item tree and click them by invoking their signal. No window is opened, so nothing
 * here depends on positions or mouse events.
 */
#include "RoomStreamsFixture.h"

#include "components/Stream/StreamController.h"
#include "room/RoomAccess.h"

#include <Corvanta/Backend/RoomAccessEntity.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// Permission numbers as they stand in UserAccessEntity. In the rows below, 19 brings up "Remove
// from room" and 20 "Mute for everyone".
constexpr int KickPermission = 19;
constexpr int MuteAllPermission = 20;

// A menu for one stream of a room in which the user holds the given permissions.
struct MenuFixture {
    MenuFixture(QQmlEngine &engine, const QString &token, std::set<int> permissions, bool participantList = false)
    {
        Corvanta::Backend::UserAccessEntity user;
        user.permissions = std::move(permissions);
        // Set before the streams are added and the menu is loaded, so the rows see the permissions
        // from their first evaluation.
        room.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(Corvanta::Backend::RoomEntity{}, user));
        room.AddAll({"L", "A", "S1", "V"});
        tile = std::make_unique<StreamController>();
        tile->SetStream(room.room->GetStream(RoomStreamsFixture::IdOf(token)));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/Stream/StreamMenu.qml")));
        // Initial properties are in place before the bindings run, so the menu does not evaluate
        // its rows without a controller. It receives a plain pointer, and tile keeps the
        // ownership.
        menu.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("streamMenuController"), QVariant::fromValue(tile.get())},
             {QStringLiteral("participantListStream"), participantList}})));
        if (!menu)
            qWarning() << component.errorString();
    }

    // The labels of the shown rows, top to bottom; the separator as "--".
    QStringList Entries() const
    {
        QStringList shown;
        // childItems lists direct children in their stacking order, normally that of the document,
        // so the rows have to sit directly under the menu's root item.
        for (QQuickItem *row : menu->childItems()) {
            if (!row->isVisible())
                continue;
            // The separator has no label to compare, so it is recognised by its object name.
            shown << (row->objectName() == "separator" ? QStringLiteral("--") : row->property("text").toString());
        }
        return shown;
    }

    // Finds hidden rows as well, and returns null for an unknown name.
    QQuickItem *Row(const QString &name) const { return menu->findChild<QQuickItem *>(name); }

    RoomStreamsFixture room;
    std::unique_ptr<StreamController> tile;
    // Declared after tile and so destroyed before it, as the menu still points to the controller.
    std::unique_ptr<QQuickItem> menu;
};

} // namespace

class TestStreamMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { engine.addImportPath(QStringLiteral("qrc:/corvanta")); }
    void entriesByStreamAndRights_data();
    void entriesByStreamAndRights();
    void entriesActThenClose_data();
    void entriesActThenClose();
    void removalAsksFirst();

private:
    QQmlEngine engine;
};

void TestStreamMenu::entriesByStreamAndRights_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QList<int>>("permissions");
    QTest::addColumn<bool>("participantList");
    QTest::addColumn<QStringList>("entries");
    // No picture has arrived yet, so the video shows as off.
    const QStringList remoteCamera{"Pin thumbnail", "Show video", "Turn off audio", "Mix audio", "Output to DeckLink"};
    QTest::newRow("remote camera, all rights")
        << "A" << QList<int>{KickPermission, MuteAllPermission} << false
        << remoteCamera + QStringList{"--", "Mute for everyone", "Remove from room"};
    // Without rights the separator goes too, as there is nothing left below it.
    QTest::newRow("remote camera, no rights") << "A" << QList<int>{} << false << remoteCamera;
    QTest::newRow("remote camera, mute only")
        << "A" << QList<int>{MuteAllPermission} << false << remoteCamera + QStringList{"--", "Mute for everyone"};
    // A viewer has none of the stream rows, so removal stands alone, without a separator above it.
    QTest::newRow("viewer, remove right") << "V" << QList<int>{KickPermission} << false
                                          << QStringList{"Remove from room"};
    // Both permissions are held, yet the user's own stream gets neither moderation row. It can be
    // popped out instead of pinned.
    QTest::newRow("own screen share") << "S1" << QList<int>{KickPermission, MuteAllPermission} << false
                                      << QStringList{"Pop out stream", "Hide video", "Turn off audio", "Mix audio",
                                                     "Output to DeckLink"};
    // The same stream with participantList set: only the "Pop out stream" row drops out.
    QTest::newRow("own screen share in the participant list")
        << "S1" << QList<int>{} << true
        << QStringList{"Hide video", "Turn off audio", "Mix audio", "Output to DeckLink"};
}

void TestStreamMenu::entriesByStreamAndRights()
{
    QFETCH(QString, stream);
    QFETCH(QList<int>, permissions);
    QFETCH(bool, participantList);
    QFETCH(QStringList, entries);
    MenuFixture fixture(engine, stream, std::set<int>(permissions.begin(), permissions.end()), participantList);
    QVERIFY(fixture.menu);
    QCOMPARE(fixture.Entries(), entries);
}

void TestStreamMenu::entriesActThenClose_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<QString>("labelAfter");
    // The label names the next action, so it turns into the reverse of what was clicked. For the
    // video the label reads "Show video" before the click too, as no picture has arrived; there
    // the property is what changes.
    QTest::newRow("pin") << "pinItem" << QByteArray("isPinned") << QVariant(true) << "Unpin thumbnail";
    QTest::newRow("video") << "videoItem" << QByteArray("videoDisplayEnabled") << QVariant(false) << "Show video";
    QTest::newRow("audio") << "audioItem" << QByteArray("audioPlaybackEnabled") << QVariant(false)
                           << "Turn on audio";
}

void TestStreamMenu::entriesActThenClose()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, after);
    QFETCH(QString, labelAfter);
    MenuFixture fixture(engine, QStringLiteral("A"), {});
    QVERIFY(fixture.menu);
    // QQuickItem has no closed signal to point to, so the string form looks it up on the object at
    // run time.
    QSignalSpy closed(fixture.menu.get(), SIGNAL(closed()));
    QQuickItem *item = fixture.Row(row);
    QVERIFY(item);
    // Sends the row's own signal, so no window or pointer position is needed. The bool has to
    // match the signal's parameter for the call to be found.
    QMetaObject::invokeMethod(item, "clicked", Q_ARG(bool, true));
    // Checked without waiting, as the menu closes within the click; the property and label may
    // follow through the event loop.
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE(fixture.tile->property(property), after);
    QTRY_COMPARE(item->property("text").toString(), labelAfter);
}

void TestStreamMenu::removalAsksFirst()
{
    MenuFixture fixture(engine, QStringLiteral("A"), {KickPermission, MuteAllPermission});
    QVERIFY(fixture.menu);
    QSignalSpy removal(fixture.menu.get(), SIGNAL(showRemoveFromRoomPopup()));
    QSignalSpy mixer(fixture.menu.get(), SIGNAL(showAudioMixer()));
    // The click only makes the menu ask for the pop-up by a signal. The menu object outlives its
    // closing, so the mixer row can be clicked straight after.
    QMetaObject::invokeMethod(fixture.Row("removeItem"), "clicked", Q_ARG(bool, true));
    QMetaObject::invokeMethod(fixture.Row("mixAudioItem"), "clicked", Q_ARG(bool, true));
    QCOMPARE(removal.count(), 1);
    QCOMPARE(mixer.count(), 1);
}

QTEST_MAIN(TestStreamMenu)
#include "tst_streammenu.moc"
