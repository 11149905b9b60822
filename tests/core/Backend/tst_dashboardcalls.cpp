// The dashboard's and the room management's requests as the demo service answers them: whose rooms,
// whose rights, what each change leaves behind, and the service's outage.
#include "SignInFixture.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/DashboardEntities.h>
#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/Backend/RoomConnectionInfo.h>
#include <Corvanta/Backend/SpecialInviteEntity.h>

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

using namespace Corvanta::Backend;

namespace {

// Ids and hashes are separate keys: the calls that change a room take its id, while
// GetRoomAccessByHash takes its hash. Private is an id although it is shaped like a hash; that
// room's own hash is the other value that AcceptSpecialInvite returns further down.
const std::string Studio = "room-studio";
const std::string Review = "room-review";
const std::string Private = "7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a9d03";
const std::string Theater = "room-theater";
const std::string StudioHash = "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
const std::string ReviewHash = "9b2e4c6a-1d3f-4a5b-8c7d-e9f0a1b2c3d4";

// The short names are the keys that the data rows put in their "who" column. The map is built on
// first use and lives until the program ends, so the reference may be kept.
const std::map<std::string, AccountInfoEntity> &Accounts()
{
    static const std::map<std::string, AccountInfoEntity> accounts{
        {"editor", {"user-editor", EditorEmail, "Demo Editor"}},
        {"producer", {"user-producer", ProducerEmail, "Demo Producer"}},
        {"guest", {"user-guest", GuestEmail, "Demo Guest", false, true}},
        {"director", {"user-director", SsoEmail, "Studio Director", false, false, true}},
    };
    return accounts;
}

// Signs in as one of the accounts above; "nobody" signs out.
void SignInAs(const std::string &who)
{
    // A name missing from the map ends in nullopt, so a misspelled one signs out silently as well
    // and shows up as 401 answers rather than as a lookup error.
    const auto it = Accounts().find(who);
    AccountService::Instance()->SetAccountInfo(it == Accounts().end() ? std::nullopt
                                                                      : std::optional(it->second));
}

std::shared_ptr<BackendAPIService> Api()
{
    return BackendAPIService::Instance();
}

// Blocks the test's thread until the call has finished. An exception stored in the future is
// thrown again here and ends the test, so calls that are expected to fail go through FailureOf
// instead, which turns the failure into a status and a code to compare.
template<typename T>
T ResultOf(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

std::vector<std::string> DashboardRoomIds()
{
    std::vector<std::string> ids;
    for (const auto &room : ResultOf(Api()->GetDashboardRooms()))
        ids.push_back(room.id);
    // Sorting makes the list independent of the order the service answers in. Duplicates stay, so
    // the size checks built on this count rows, not distinct rooms.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool Contains(const std::vector<std::string> &list, const std::string &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Every call that the outage stops, with arguments that succeed for the editor.
const std::map<QString, std::function<Failure(const std::string &room)>> &Calls()
{
    // The table holds lambdas, so a request starts when an entry is run, not when the table is
    // built. Calls without a room ignore the argument. The keys double as the names in the "call"
    // column of checksRights_data, where a name without an entry here makes at() throw. An entry
    // added here also joins the signed-out rows and the outage test.
    static const std::map<QString, std::function<Failure(const std::string &)>> calls{
        {"GetDashboardRooms", [](const std::string &) { return FailureOf(Api()->GetDashboardRooms()); }},
        {"GetPermissions", [](const std::string &) { return FailureOf(Api()->GetPermissions()); }},
        {"GetUnusedCredits", [](const std::string &) { return FailureOf(Api()->GetUnusedCredits()); }},
        {"CreateRoom",
         [](const std::string &) { return FailureOf(Api()->CreateRoom("credit-demo-1", "New Room", false)); }},
        {"EditRoom", [](const std::string &room) { return FailureOf(Api()->EditRoom(room, "Renamed", true)); }},
        {"DeleteRoom", [](const std::string &room) { return FailureOf(Api()->DeleteRoom(room)); }},
        {"RemoveRoomFromDashboard",
         [](const std::string &room) { return FailureOf(Api()->RemoveRoomFromDashboard(room)); }},
        {"GetFeaturesByRoomID", [](const std::string &room) { return FailureOf(Api()->GetFeaturesByRoomID(room)); }},
        {"GetFeaturesByOrganizationID",
         [](const std::string &) { return FailureOf(Api()->GetFeaturesByOrganizationID("org-demo")); }},
        {"InvitesByRoomId", [](const std::string &room) { return FailureOf(Api()->InvitesByRoomId(room)); }},
        {"CreateRoomInvite",
         [](const std::string &room) {
             // The address is well formed, so a refusal of this entry comes from rights, sign-in
             // or the outage and not from the check of addresses.
             return FailureOf(Api()->CreateRoomInvite(room, {"someone@example.com"}, RoomInviteEntity::Viewer));
         }},
        {"DeleteRoomInvite",
         [](const std::string &room) {
             return FailureOf(Api()->DeleteRoomInvite(room, "client@agency.example", RoomInviteEntity::Viewer));
         }},
        {"GenerateSpecialInvite",
         [](const std::string &room) { return FailureOf(Api()->GenerateSpecialInvite(room)); }},
        {"GetSpecialInviteExpiration",
         [](const std::string &room) { return FailureOf(Api()->GetSpecialInviteExpiration(room)); }},
    };
    return calls;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. init and cleanup run around each row as well as each plain test, so a row that deletes
// a room or spends a credit leaves nothing behind for the next one.
class tst_DashboardCalls : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsAccountsDashboard_data();
    void listsAccountsDashboard();
    void describesRooms();
    void checksRights_data();
    void checksRights();
    void createdRoomSpendsCreditAndIsEnterable();
    void editsRoom();
    void deletesRoomEverywhere();
    void removesRoomFromOneDashboardOnly();
    void managesInvitesByEmail();
    void refusesMalformedEmailsWhole();
    void activatedSingleUseLinkIsAccepted();
    void outageFailsEveryCallUntilOver();
    void deviceLoginAnswerComesFromServiceThread();
};

void tst_DashboardCalls::init()
{
    // Loads the demo data anew, which also ends an outage that a failed test may have left
    // switched on.
    ResetSignInFixture();
}

// Runs after a failed test too: a failing QCOMPARE or QVERIFY returns from the test at once, so
// the sign-in must be undone here and not at the end of a test body.
void tst_DashboardCalls::cleanup()
{
    Corvanta::Testing::ResetSignIn();
}

void tst_DashboardCalls::listsAccountsDashboard_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<QStringList>("credits");
    QTest::addColumn<bool>("allRooms");
    QTest::addColumn<bool>("adminPortal");
    QTest::addColumn<QList<int>>("studioRights");

    QTest::newRow("editor") << "editor" << 5 << QStringList{"credit-demo-1", "credit-demo-2", "credit-secure-1"}
                            << false << false << QList<int>{10, 14, 16, 17, 18};
    // The producer's rights come from the flag for all rooms, not from an entry per room, which is
    // why studioRights is empty although the producer may edit and delete.
    QTest::newRow("producer") << "producer" << 5 << QStringList{"credit-producer-1"} << true << true << QList<int>{};
    QTest::newRow("guest") << "guest" << 0 << QStringList{} << false << false << QList<int>{};
    QTest::newRow("no dashboard") << "director" << 0 << QStringList{} << false << false << QList<int>{};
}

void tst_DashboardCalls::listsAccountsDashboard()
{
    QFETCH(QString, who);
    QFETCH(int, rooms);
    QFETCH(QStringList, credits);
    QFETCH(bool, allRooms);
    QFETCH(bool, adminPortal);
    QFETCH(QList<int>, studioRights);
    SignInAs(who.toStdString());

    QCOMPARE(DashboardRoomIds().size(), std::size_t(rooms));
    QStringList creditIds;
    for (const auto &credit : ResultOf(Api()->GetUnusedCredits()))
        creditIds << QString::fromStdString(credit.id);
    // Compares the order too: the credits must arrive as the row lists them.
    QCOMPARE(creditIds, credits);
    const auto permissions = ResultOf(Api()->GetPermissions());
    QCOMPARE(permissions.hasAllRoomPermissions, allRooms);
    QCOMPARE(permissions.canViewAdminPortal, adminPortal);
    const auto studio = permissions.roomPermissions.find(Studio);
    const std::set<int> expected(studioRights.begin(), studioRights.end());
    // A room without an entry counts as an empty set, so accounts without rights of their own in
    // Studio need no special case. For the editor, the entry must match the expected numbers
    // exactly; one right too many fails as well.
    QCOMPARE(studio == permissions.roomPermissions.end() ? std::set<int>{} : studio->second, expected);
}

void tst_DashboardCalls::describesRooms()
{
    SignInAs("editor");
    std::map<std::string, DashboardRoomEntity> rooms;
    for (const auto &room : ResultOf(Api()->GetDashboardRooms()))
        rooms[room.id] = room;
    // Suspended and deleted rooms must be absent, not merely marked. at() in the lines below
    // throws if one of the expected rooms is missing.
    QVERIFY(!rooms.count("room-suspended") && !rooms.count("room-deleted"));
    const auto &studio = rooms.at(Studio);
    QCOMPARE(studio.hash, StudioHash);
    QCOMPARE(studio.name, std::string("Studio A"));
    QCOMPARE(studio.creatorDisplayName, std::string("Ada Lovelace"));
    QCOMPARE(studio.organizationName, std::string("Corvanta Demo Studio"));
    QCOMPARE(studio.participantCount, std::string("4")); // its live participants
    QVERIFY(studio.isPublic && !studio.isSanctum);
    QCOMPARE(rooms.at(Theater).participantCount, std::string("1")); // agrees with its lobby
    QCOMPARE(rooms.at("room-secure").organizationName, std::string("Secure Post House"));
    // The dashboard's order: the newest activity, or the creation of a room never used.
    const auto key = [&](const std::string &id) {
        const auto &room = rooms.at(id);
        return room.lastActivityAt.empty() ? room.createdAt : room.lastActivityAt;
    };
    // The map is sorted by id, so ages are compared through the key instead of by position. Stamps
    // are compared as text, which follows time as long as they share one format. Theater has no
    // activity, as the check below confirms, so its creation date takes part.
    QVERIFY(key(Studio) > key(Review) && key(Review) > key(Private) && key(Private) > key("room-secure") &&
            key("room-secure") > key(Theater));
    QVERIFY(rooms.at(Theater).lastActivityAt.empty());
}

void tst_DashboardCalls::checksRights_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");

    // The arguments are good ones, so 401 can only come from the missing sign-in, which must be
    // checked whatever the call is.
    for (const auto &[call, run] : Calls())
        QTest::addRow("nobody: %s", qPrintable(call)) << "nobody" << call << QString::fromStdString(Studio) << 401
                                                     << "unauthorized";
    QTest::newRow("edit without update right") << "editor" << "EditRoom" << QString::fromStdString(Review) << 403
                                               << "forbidden";
    // Status 0 with an empty code is how FailureOf reports a call that succeeded. The same editor
    // is refused in Review and accepted in Studio, so rights are looked up per room.
    QTest::newRow("edit with it") << "editor" << "EditRoom" << QString::fromStdString(Studio) << 0 << "";
    QTest::newRow("delete without delete right") << "editor" << "DeleteRoom" << QString::fromStdString(Review)
                                                 << 403 << "forbidden";
    QTest::newRow("delete with it") << "editor" << "DeleteRoom" << QString::fromStdString(Private) << 0 << "";
    QTest::newRow("all rooms' rights delete") << "producer" << "DeleteRoom" << QString::fromStdString(Review) << 0
                                              << "";
    QTest::newRow("invites without invite right") << "editor" << "InvitesByRoomId"
                                                  << QString::fromStdString(Theater) << 403 << "forbidden";
    QTest::newRow("single-use link without invite right")
        << "editor" << "GenerateSpecialInvite" << QString::fromStdString(Theater) << 403 << "forbidden";
    // Review is also the room where the editor may neither edit nor delete: the right to invite
    // stands alone and does not depend on the other two.
    QTest::newRow("invite with invite right only") << "editor" << "CreateRoomInvite"
                                                   << QString::fromStdString(Review) << 0 << "";
    QTest::newRow("guest's invites") << "guest" << "InvitesByRoomId" << QString::fromStdString(Studio) << 403
                                     << "forbidden";
    // The producer has rights in all rooms, so a 403 cannot come first and hide the 404. The next
    // row expects a suspended room to answer just like one that does not exist.
    QTest::newRow("unknown room") << "producer" << "EditRoom" << "room-nowhere" << 404 << "40400";
    QTest::newRow("suspended room") << "producer" << "GetFeaturesByRoomID" << "room-suspended" << 404 << "40400";
    // Theater refuses this editor's invite calls above, yet leaving it succeeds, because it
    // changes just the editor's own dashboard.
    QTest::newRow("anybody leaves a room") << "editor" << "RemoveRoomFromDashboard"
                                           << QString::fromStdString(Theater) << 0 << "";
    // The table passes credit-demo-1, which belongs to the editor. For the guest it is an invalid
    // credit, answered with 400, and not a missing right, answered with 403. The room column is
    // empty because CreateRoom ignores it.
    QTest::newRow("guest has no credit") << "guest" << "CreateRoom" << "" << 400 << "invalid_credit";
}

void tst_DashboardCalls::checksRights()
{
    QFETCH(QString, who);
    QFETCH(QString, call);
    QFETCH(QString, room);
    QFETCH(int, status);
    QFETCH(QString, code);
    SignInAs(who.toStdString());

    const Failure failure = Calls().at(call)(room.toStdString());
    QCOMPARE(failure.status, status);
    QCOMPARE(QString::fromStdString(failure.code), code);
}

void tst_DashboardCalls::createdRoomSpendsCreditAndIsEnterable()
{
    SignInAs("editor");
    // Each refusal spoils one argument and keeps the other good: a name of blanks counts as empty,
    // an empty credit is refused, and so is a real credit that belongs to another account.
    QCOMPARE(FailureOf(Api()->CreateRoom("credit-demo-1", "  ", false)).code, std::string("invalid_name"));
    QCOMPARE(FailureOf(Api()->CreateRoom("", "Grading", false)).code, std::string("invalid_credit"));
    QCOMPARE(FailureOf(Api()->CreateRoom("credit-producer-1", "Grading", false)).code, std::string("invalid_credit"));

    const DashboardRoomEntity room = ResultOf(Api()->CreateRoom("credit-secure-1", "Grading", false));
    // The id is "room-" and eight lower-case hex digits. The hash must be a random (version 4)
    // UUID: its third group starts with 4 and its fourth with 8, 9, a or b.
    QVERIFY(QRegularExpression("^room-[0-9a-f]{8}$").match(QString::fromStdString(room.id)).hasMatch());
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                .match(QString::fromStdString(room.hash))
                .hasMatch());
    QCOMPARE(room.name, std::string("Grading"));
    QCOMPARE(room.creatorDisplayName, std::string("Demo Editor"));
    // The organisation is not an argument of CreateRoom; it follows from the credit that was
    // spent.
    QCOMPARE(room.organizationId, std::string("org-secure"));
    QCOMPARE(room.participantCount, std::string("0"));
    QVERIFY(!room.isPublic);

    // Spent: the credit is gone and cannot be used twice.
    for (const auto &credit : ResultOf(Api()->GetUnusedCredits()))
        QVERIFY(credit.id != "credit-secure-1");
    QCOMPARE(FailureOf(Api()->CreateRoom("credit-secure-1", "Again", false)).code, std::string("invalid_credit"));

    // On the creator's dashboard, newest of all, with the owner's rights and the organisation's features.
    const auto rooms = ResultOf(Api()->GetDashboardRooms());
    // The new room is skipped, since it cannot be newer than itself. For a room never used,
    // lastActivityAt is empty and sorts before any text, so std::max picks createdAt. The
    // comparison is strict: a room with an equal stamp fails the test.
    QVERIFY(std::all_of(rooms.begin(), rooms.end(), [&](const DashboardRoomEntity &other) {
        return other.id == room.id || room.lastActivityAt > std::max(other.lastActivityAt, other.createdAt);
    }));
    // The parentheses around the set keep the macro from taking the commas inside the braces as
    // separators between its arguments.
    QCOMPARE(ResultOf(Api()->GetPermissions()).roomPermissions.at(room.id), (std::set<int>{10, 14, 16, 17, 18}));
    QCOMPARE(ResultOf(Api()->GetFeaturesByRoomID(room.id)).features, (std::set<int>{1, 6}));

    // A room of the service like any other: the creator passes its access check and can connect.
    const RoomAccessEntity access = ResultOf(Api()->GetRoomAccessByHash(room.hash));
    // Kind 2 carries the full room and the user's access; kind 1 carries the minimal record only.
    // userAccess is tested before it is read because it may be empty.
    QCOMPARE(access.accessKind, 2);
    QVERIFY(access.userAccess && access.userAccess->canJoin && access.userAccess->hasAccess);
    QCOMPARE(access.room->name, std::string("Grading"));
    QCOMPARE(FailureOf(Api()->GetRoomConnectionInfo(room.id)).status, 0);
    SignInAs("producer");
    // Rights in all rooms do not make the producer a member: by the link, the new private room
    // shows just its minimal record.
    QCOMPARE(ResultOf(Api()->GetRoomAccessByHash(room.hash)).accessKind, 1);
}

void tst_DashboardCalls::editsRoom()
{
    SignInAs("editor");
    QCOMPARE(FailureOf(Api()->EditRoom(Studio, "", true)).code, std::string("invalid_name"));
    // The last argument is the public flag, so this one call renames the room and makes it
    // private. Both effects are checked below, the first as the editor and both as the guest.
    QCOMPARE(FailureOf(Api()->EditRoom(Studio, "Studio B", false)).status, 0);
    QCOMPARE(ResultOf(Api()->GetRoomAccessByHash(StudioHash)).room->name, std::string("Studio B"));
    // The guest is no member of Studio A: now that it is private, the link tells only the minimal record.
    SignInAs("guest");
    const auto access = ResultOf(Api()->GetRoomAccessByHash(StudioHash));
    QCOMPARE(access.accessKind, 1);
    QCOMPARE(access.minimalRoom->name, std::string("Studio B"));
    QVERIFY(!access.minimalRoom->isPublic);
}

void tst_DashboardCalls::deletesRoomEverywhere()
{
    // The producer is needed here, since the editor has no right to delete Review.
    SignInAs("producer");
    QCOMPARE(FailureOf(Api()->DeleteRoom(Private)).status, 0);
    // A link to a deleted room is not an error: the call succeeds and says the link is not valid.
    // Access by hash, checked below, fails with 404 instead.
    QVERIFY(!ResultOf(Api()->ValidateSpecialInvite(Private, "inv-7Kq2wX9mPz")).isValid);
    QCOMPARE(FailureOf(Api()->DeleteRoom(Review)).status, 0);
    QVERIFY(!Contains(DashboardRoomIds(), Review));
    QCOMPARE(FailureOf(Api()->GetRoomAccessByHash(ReviewHash)).status, 404);
    // The editor had this room too, so the second sign-in shows that deletion reaches the other
    // dashboards and their rights.
    SignInAs("editor");
    QVERIFY(!Contains(DashboardRoomIds(), Review));
    QVERIFY(!ResultOf(Api()->GetPermissions()).roomPermissions.count(Review));
}

void tst_DashboardCalls::removesRoomFromOneDashboardOnly()
{
    SignInAs("editor");
    QCOMPARE(FailureOf(Api()->RemoveRoomFromDashboard(Studio)).status, 0);
    // Five rooms before, four now. The room's entry in the editor's permissions goes with it,
    // while the producer keeps both the room and full access.
    QCOMPARE(DashboardRoomIds().size(), std::size_t(4));
    QVERIFY(!Contains(DashboardRoomIds(), Studio));
    QVERIFY(!ResultOf(Api()->GetPermissions()).roomPermissions.count(Studio));
    SignInAs("producer");
    QVERIFY(Contains(DashboardRoomIds(), Studio));
    QCOMPARE(ResultOf(Api()->GetRoomAccessByHash(StudioHash)).accessKind, 2);
}

void tst_DashboardCalls::managesInvitesByEmail()
{
    SignInAs("editor");
    const RoomInviteEntity before = ResultOf(Api()->InvitesByRoomId(Studio));
    QCOMPARE(before.contributors.emails,
             (std::vector<std::string>{"colourist@corvanta.example", "sound@corvanta.example"}));
    QCOMPARE(before.contributors.users, (std::vector<RoomInviteEntity::InvitedUser>{{"user-producer", "Demo Producer"}}));

    QCOMPARE(FailureOf(Api()->CreateRoomInvite(Studio, {" New.Person@Example.com ", "COLOURIST@corvanta.example"},
                                               RoomInviteEntity::Contributor))
                 .status,
             0);
    QCOMPARE(FailureOf(Api()->DeleteRoomInvite(Studio, "sound@corvanta.example", RoomInviteEntity::Contributor)).status,
             0);
    // Another role's list is another list.
    QCOMPARE(FailureOf(Api()->DeleteRoomInvite(Studio, "colourist@corvanta.example", RoomInviteEntity::Viewer)).status,
             0);

    const RoomInviteEntity after = ResultOf(Api()->InvitesByRoomId(Studio));
    QCOMPARE(after.contributors.emails,
             (std::vector<std::string>{"colourist@corvanta.example", "new.person@example.com"}));
    // Removing an address from a role that does not list it succeeds and changes nothing.
    QCOMPARE(after.viewers, before.viewers);
}

void tst_DashboardCalls::refusesMalformedEmailsWhole()
{
    SignInAs("editor");
    const RoomInviteEntity before = ResultOf(Api()->InvitesByRoomId(Studio));
    // The cases are an empty text, no at sign, two of them, a space, and a domain without a dot.
    // Each is sent after a good address, so a service that stored addresses one by one would
    // already have kept the good one when it met the bad one. The comparison after the loop
    // catches that.
    for (const std::string bad : {"", "no-at-sign", "two@@example.com", "spaced out@example.com", "x@nodot"}) {
        const Failure failure =
            FailureOf(Api()->CreateRoomInvite(Studio, {"fine@example.com", bad}, RoomInviteEntity::Viewer));
        QCOMPARE(failure.status, 400);
        QCOMPARE(failure.code, std::string("invalid_email"));
    }
    QCOMPARE(ResultOf(Api()->InvitesByRoomId(Studio)), before);
}

void tst_DashboardCalls::activatedSingleUseLinkIsAccepted()
{
    SignInAs("editor");
    // Discards activations recorded earlier, so the comparison below finds this test's entry
    // alone.
    Corvanta::Testing::TakeActivatedSpecialInvites();
    const std::string token = ResultOf(Api()->GenerateSpecialInvite(Private)).token;
    QVERIFY(QRegularExpression("^inv-[A-Za-z0-9]{10}$").match(QString::fromStdString(token)).hasMatch());
    QCOMPARE(ResultOf(Api()->GetSpecialInviteExpiration(Private)).seconds, 3600);
    // A link passes through three states: generated but not yet valid, valid and unused once
    // activated, then used once accepted. The steps below follow that order, and accepting before
    // activating would find no valid link.
    QVERIFY(!ResultOf(Api()->ValidateSpecialInvite(Private, token)).isValid);

    QCOMPARE(FailureOf(Api()->ActivateSpecialInvite(Private, token)).status, 0);
    QCOMPARE(Corvanta::Testing::TakeActivatedSpecialInvites(), (std::vector<std::string>{Private + ":" + token}));
    QCOMPARE(FailureOf(Api()->ActivateSpecialInvite(Private, "inv-unknown000")).status, 404);
    const auto validated = ResultOf(Api()->ValidateSpecialInvite(Private, token));
    QVERIFY(validated.isValid && !validated.isUsed);

    // The link is accepted by another account than the one that made it, and one that has no rooms
    // on its dashboard.
    SignInAs("director");
    const auto accepted = ResultOf(Api()->AcceptSpecialInvite(Private, token));
    QVERIFY(accepted.isAccepted);
    QCOMPARE(accepted.roomHash, std::string("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64"));
    QVERIFY(ResultOf(Api()->ValidateSpecialInvite(Private, token)).isUsed);
}

void tst_DashboardCalls::outageFailsEveryCallUntilOver()
{
    SignInAs("producer");
    Corvanta::Testing::SetServiceOutage(true);
    for (const auto &[call, run] : Calls()) {
        // The table's arguments suit the editor, but the producer runs them: credit-demo-1 would
        // normally give this account invalid_credit. Getting 503 even there shows that the outage
        // is answered ahead of the call's own checks.
        const Failure failure = run(Studio);
        QVERIFY2(failure.status == 503, qPrintable(call));
    }
    Corvanta::Testing::SetServiceOutage(false);
    QCOMPARE(FailureOf(Api()->GetDashboardRooms()).status, 0);

    // Loading the data ends an outage too.
    Corvanta::Testing::SetServiceOutage(true);
    ResetSignInFixture();
    SignInAs("producer");
    QCOMPARE(DashboardRoomIds().size(), std::size_t(5));
}

void tst_DashboardCalls::deviceLoginAnswerComesFromServiceThread()
{
    struct Answer {
        std::string code;
        bool approved = false;
        QThread *thread = nullptr;
    };
    // The callback runs on another thread and may still be called after a timeout has ended this
    // test early. It therefore shares ownership of the answer and the mutex instead of referring
    // to locals of this function.
    auto answer = std::make_shared<std::optional<Answer>>();
    auto mutex = std::make_shared<std::mutex>();
    // Without a context object the lambda runs directly in the thread that emits the signal. A
    // context living in the test's thread would queue the call there, and the thread check at the
    // end would fail.
    const auto connection = QObject::connect(
        AppleTVServiceClient::Instance().get(), &AppleTVServiceClient::OnDeviceLoginApproved,
        [answer, mutex](const std::string &code, bool approved) {
            std::lock_guard lock(*mutex);
            *answer = Answer{code, approved, QThread::currentThread()};
        });

    Corvanta::Testing::AnswerDeviceLogin("TV-1234", true);

    // Polls while events are processed, until the answer is there or the macro's time runs out.
    // The lock is taken anew for each look, so the callback can get in between.
    QTRY_VERIFY([&] { std::lock_guard lock(*mutex); return answer->has_value(); }());
    QObject::disconnect(connection);
    QCOMPARE((*answer)->code, std::string("TV-1234"));
    QVERIFY((*answer)->approved);
    // The pointer is just compared, never followed, so it does not matter whether that thread is
    // still alive.
    QVERIFY((*answer)->thread != QThread::currentThread());
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_DashboardCalls)
#include "tst_dashboardcalls.moc"
