/*
 * Checks how RoomAccess turns a room record and a user record into yes-or-no answers, and when two
 * such objects are equal. Make() builds the records from feature numbers, permission numbers and
 * named flags, and TrueProperties() reads the declared properties through Qt's meta-object. A data
 * row therefore names exactly the properties that must be true, and any other true one fails it.
 * Two getters that are not properties are compared by direct calls. The equality test builds two
 * matching pairs of records and alters at most one field of the second.
 */
#include "room/RoomAccess.h"

#include <QMetaProperty>
#include <QTest>

using Corvanta::Backend::RoomEntity;
using Corvanta::Backend::UserAccessEntity;

namespace {

struct Records {
    RoomEntity room;
    UserAccessEntity user;
};

// Flags by name: "public", "viewOnly", "sanctum", "canJoin", "exempt".
Records Make(const QList<int> &features, const QList<int> &permissions, const QStringList &flags)
{
    Records records;
    // The records hold sets, so neither the order nor a repeated number in the list matters.
    records.room.features = {features.begin(), features.end()};
    records.user.permissions = {permissions.begin(), permissions.end()};
    // A name that matches none of these flags is ignored, so the rows must spell them exactly.
    records.room.isPublic = flags.contains("public");
    records.room.isViewOnly = flags.contains("viewOnly");
    records.room.isSanctum = flags.contains("sanctum");
    records.user.canJoin = flags.contains("canJoin");
    records.user.viewOnlyExempt = flags.contains("exempt");
    return records;
}

// The names of the properties that read true.
QStringList TrueProperties(const RoomAccess &access)
{
    QStringList names;
    const QMetaObject *meta = access.metaObject();
    // Starting at propertyOffset() skips inherited properties such as QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        if (meta->property(i).read(&access).toBool())
            names << QString::fromLatin1(meta->property(i).name());
    names.sort();
    return names;
}

} // namespace

class tst_RoomAccess : public QObject {
    Q_OBJECT
private slots:
    void defaultAllowsNothing();
    void propertiesReadTheirNumbers_data();
    void propertiesReadTheirNumbers();
    void equality_data();
    void equality();
};

void tst_RoomAccess::defaultAllowsNothing()
{
    const RoomAccess access;
    const QMetaObject *meta = access.metaObject();
    // Counts only the properties RoomAccess itself declares. Adding or removing one means changing
    // this number, and a new one needs a row below that turns it on.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 40);
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        // QML may read a constant property once and keep the value, so an object's answers must
        // not change after construction; changed records need a new RoomAccess.
        QVERIFY(meta->property(i).isConstant());
        QVERIFY(!meta->property(i).isWritable());
    }
    QCOMPARE(TrueProperties(access), QStringList());
    // These two are not properties, so TrueProperties() does not see them.
    QVERIFY(!access.IsRoomNonLegacyRecordingEnabled());
    QVERIFY(!access.UserCanAccessRecordings());
}

void tst_RoomAccess::propertiesReadTheirNumbers_data()
{
    QTest::addColumn<QList<int>>("features");
    QTest::addColumn<QList<int>>("permissions");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QStringList>("readTrue");
    QTest::addColumn<bool>("nonLegacyRecording");
    QTest::addColumn<bool>("accessRecordings");

    using L = QList<int>;
    using S = QStringList;
    // Features 7 and 8 both turn on isRoomRecordingEnabled, but only 8 counts as non-legacy
    // recording.
    QTest::newRow("legacy recording") << L{7} << L{} << S{} << S{"isRoomRecordingEnabled"} << false << false;
    QTest::newRow("recording") << L{8} << L{} << S{} << S{"isRoomRecordingEnabled"} << true << false;
    // Permission 11 has no effect until the room itself can record: alone it gives nothing, with
    // feature 7 it gives userCanRecord.
    QTest::newRow("may record, room does not") << L{} << L{11} << S{} << S{} << false << false;
    QTest::newRow("may record") << L{7} << L{11} << S{} << S{"isRoomRecordingEnabled", "userCanRecord"} << false
                                << false;
    // Needs feature 27 and permission 4 together; either half alone gives nothing.
    QTest::newRow("chat download, no feature") << L{} << L{4} << S{} << S{} << false << false;
    QTest::newRow("chat download, no permission") << L{27} << L{} << S{} << S{} << false << false;
    QTest::newRow("chat download") << L{27} << L{4} << S{} << S{"userCanDownloadChats"} << false << false;
    QTest::newRow("delete drawings, no feature") << L{} << L{23} << S{} << S{} << false << false;
    QTest::newRow("delete drawings") << L{28} << L{23} << S{} << S{"isRoomDrawingsEnabled", "userCanDeleteAllDrawings"}
                                     << false << false;
    // Permission 21 shows by itself as userIsDndAdmin, while userCanEnableDnD also needs feature
    // 4. Features and permissions are numbered separately, so feature 4 has nothing to do with
    // permission 4 above.
    QTest::newRow("DnD admin alone") << L{} << L{21} << S{} << S{"userIsDndAdmin"} << false << false;
    QTest::newRow("DnD in a room with it") << L{4} << L{21} << S{} << S{"userCanEnableDnD", "userIsDndAdmin"} << false
                                           << false;
    QTest::newRow("asset library") << L{16} << L{} << S{} << S{"isRoomDamBoxEnabled", "isRoomDamEnabled"} << false
                                   << false;
    // One permission, two properties: 19 covers both kicking a user and ending the session.
    QTest::newRow("kick") << L{} << L{19} << S{} << S{"userCanEndSession", "userCanKickFromRoom"} << false << false;
    // Indexed by feature number minus 17, so the order matters: 17 reads the first name and 23 the
    // seventh, isAppSyncSketchEnabled.
    const char *apps[] = {"isAppBoxHubsEnabled",   "isAppDisguiseCloudEnabled", "isAppFlowProductionTrackingEnabled",
                          "isAppFrameioEnabled",   "isAppIconikEnabled",        "isAppMediaSiloEnabled",
                          "isAppSyncSketchEnabled"};
    // Each of these features also turns on isAppShareEnabled, whichever app it belongs to.
    for (int feature = 17; feature <= 23; ++feature)
        QTest::addRow("app feature %d", feature)
            << L{feature} << L{} << S{} << S{"isAppShareEnabled", apps[feature - 17]} << false << false;
    // A view-only room makes the user a viewer unless the user is exempt. The exemption leaves
    // isRoomViewOnly true and means nothing in an open room, as the next two rows show.
    QTest::newRow("view-only room") << L{} << L{} << S{"viewOnly"} << S{"isRoomViewOnly", "userIsViewerOnly"} << false
                                    << false;
    QTest::newRow("view-only, exempt") << L{} << L{} << S{"viewOnly", "exempt"} << S{"isRoomViewOnly"} << false << false;
    QTest::newRow("exempt in an open room") << L{} << L{} << S{"exempt"} << S{} << false << false;
    QTest::newRow("room flags") << L{} << L{} << S{"public", "sanctum", "canJoin"}
                                << S{"isRoomPublic", "isSanctum", "userCanJoinRoom"} << false << false;
    // These properties follow from the room's features alone; the user has no permissions here.
    QTest::newRow("single features") << L{1, 5, 6, 10, 13, 14, 15, 24, 25, 26} << L{} << S{}
                                     << S{"isLodestarAvidEnabled",
                                          "isLodestarPremiereProEnabled",
                                          "isParallelStreamsEnabled",
                                          "isRoomChatsEnabled",
                                          "isRoomForensicWatermarkEnabled",
                                          "isRoomMfaRequired",
                                          "isRoomNotesDownloadEnabled",
                                          "isRoomNotesEnabled",
                                          "isRoomWatermarkEnabled",
                                          "isWHIPIngestEnabled"}
                                     << false << false;
    // These permissions need no room feature, unlike the recording, download and drawing ones
    // above.
    QTest::newRow("single permissions") << L{} << L{3, 14, 16, 17, 20} << S{}
                                        << S{"userCanAttachDevice", "userCanDeleteChats", "userCanInvite",
                                             "userCanMuteAll", "userCanUpdateRoom"}
                                        << false << false;
    QTest::newRow("notes download") << L{25} << L{8} << S{} << S{"isRoomNotesDownloadEnabled", "userCanDownloadNotes"}
                                    << false << false;
    QTest::newRow("notes download, no feature") << L{} << L{8} << S{} << S{} << false << false;
    // Permission 9 shows only in UserCanAccessRecordings(); no property turns true.
    QTest::newRow("recordings list") << L{} << L{9} << S{} << S{} << false << true;
    // Numbers without a property are ignored and do not fail, so records may carry values this
    // class does not know.
    QTest::newRow("unknown numbers") << L{2, 99} << L{1, 99} << S{} << S{} << false << false;
}

void tst_RoomAccess::propertiesReadTheirNumbers()
{
    QFETCH(QList<int>, features);
    QFETCH(QList<int>, permissions);
    QFETCH(QStringList, flags);
    QFETCH(QStringList, readTrue);
    QFETCH(bool, nonLegacyRecording);
    QFETCH(bool, accessRecordings);

    const Records records = Make(features, permissions, flags);
    const RoomAccess access(records.room, records.user);
    // TrueProperties() returns sorted names, so the expected ones are sorted too and a row may
    // list them in any order.
    readTrue.sort();
    QCOMPARE(TrueProperties(access), readTrue);
    QCOMPARE(access.IsRoomNonLegacyRecordingEnabled(), nonLegacyRecording);
    QCOMPARE(access.UserCanAccessRecordings(), accessRecordings);
}

void tst_RoomAccess::equality_data()
{
    QTest::addColumn<bool>("equal");
    QTest::addColumn<int>("change");
    // 0: the sets filled in another order; 1: an empty optional list on one side; 2: a room text;
    // 3: a user flag; 4: one permission more; 5: one feature less.
    QTest::newRow("sets in another order") << true << 0;
    // An absent list and a present but empty one must count as different.
    QTest::newRow("empty optional list against none") << false << 1;
    QTest::newRow("room name") << false << 2;
    QTest::newRow("second-factor waiver") << false << 3;
    QTest::newRow("permission added") << false << 4;
    QTest::newRow("feature removed") << false << 5;
}

void tst_RoomAccess::equality()
{
    QFETCH(bool, equal);
    QFETCH(int, change);
    const Records first = Make({28, 8, 16}, {11, 4, 23}, {"public"});
    // The same numbers as above in another order. Change 0 has no case in the switch, so it
    // compares these records as they are.
    Records second = Make({16, 28, 8}, {23, 11, 4}, {"public"});
    switch (change) {
    case 1:
        second.room.lobbyParticipants = std::vector<std::string>();
        break;
    case 2:
        // Equality covers more than the feature and permission numbers; a differing text is
        // enough.
        second.room.name = "Other";
        break;
    case 3:
        second.user.mfaWaiverB = true;
        break;
    case 4:
        // 3 is not among 23, 11 and 4, so the set really grows; likewise 8 below is present and
        // really goes.
        second.user.permissions.insert(3);
        break;
    case 5:
        second.room.features.erase(8);
        break;
    }
    const RoomAccess a(first.room, first.user);
    const RoomAccess b(second.room, second.user);
    QCOMPARE(a.Equals(b), equal);
    // Asked from the other side and through the operator, so the answer must be the same in both
    // directions.
    QCOMPARE(b == a, equal);
}

QTEST_GUILESS_MAIN(tst_RoomAccess)
#include "tst_roomaccess.moc"
