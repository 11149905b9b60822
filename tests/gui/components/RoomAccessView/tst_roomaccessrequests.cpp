/*
 * Checks how back-end answers about a room become one decision: let the user in, or refuse with a
 * numeric code and sometimes the room hash. A test signs a user in, makes a call and flattens the
 * returned future with OutcomeOf, where -1 stands for success; the captured log then shows whether
 * a failure was reported. Some tests go through the demo service, others hand made-up answers
 * straight to the decision or make the next service call fail. Demo data and sign-in are shared
 * state, so they are reset around each test row.
 */
#include "RoomAccessTestSupport.h"

#include "LogCapture.h"
#include "components/RoomAccessView/RoomAccessRequests.h"

#include <Corvanta/Backend/RoomAccessEntity.h>

#include <QTest>

using namespace RoomAccessTest;
using Corvanta::Backend::RoomAccessEntity;

namespace {

constexpr int Error = 1;

// Builds a full answer for a signed-in user, with a room record and a user record. Fields not
// named here keep their defaults, so a test changes only what its case is about. The four flags
// are plain bools in a row, so a swapped pair compiles without a warning.
RoomAccessEntity SignedInAnswer(bool canJoin, bool hasAccess, bool mfaRequired, bool locked)
{
    RoomAccessEntity entity;
    entity.accessKind = 2;
    entity.room = Corvanta::Backend::RoomEntity{};
    entity.room->isMfaRequired = mfaRequired;
    entity.room->isLocked = locked;
    entity.userAccess = Corvanta::Backend::UserAccessEntity{};
    entity.userAccess->canJoin = canJoin;
    entity.userAccess->hasAccess = hasAccess;
    return entity;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the slot
// of the same name ending in _data. init and cleanup run around each data row, not just around
// each function.
class tst_RoomAccessRequests : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void decidesByTheDemoService_data();
    void decidesByTheDemoService();
    void decidesByTheAnswer_data();
    void decidesByTheAnswer();
    void mapsRoomQueryFailures_data();
    void mapsRoomQueryFailures();
    void specialInvites_data();
    void specialInvites();
    void acceptedInviteLetsTheUserIn();
    void inviteFailuresAreUnexpected_data();
    void inviteFailuresAreUnexpected();
    void exceptionTravelsWithItsType();
};

void tst_RoomAccessRequests::init()
{
    // A failed check in init makes Qt Test skip the test that follows, so no test runs on demo
    // data left changed by the one before.
    QVERIFY(ResetDemo());
}

void tst_RoomAccessRequests::cleanup()
{
    Corvanta::Testing::ResetSignIn();
}

void tst_RoomAccessRequests::decidesByTheDemoService_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("code");
    // True for the refusals that the user can resolve by a further step: signing in (4, 5) or the
    // second factor (1, 2). The view needs the hash to ask for the same room again afterwards;
    // final refusals such as 3 or 8 carry none.
    QTest::addColumn<bool>("withHash");

    const QString editor = QString::fromStdString(EditorEmail);
    const QString producer = QString::fromStdString(ProducerEmail);
    QTest::newRow("public room, nobody signed in") << "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f" << "" << 4 << true;
    QTest::newRow("private room, nobody signed in") << "3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64" << "" << 5 << true;
    QTest::newRow("locked room, nobody signed in") << "9b2e4c6a-1d3f-4a5b-8c7d-e9f0a1b2c3d4" << "" << 5 << true;
    QTest::newRow("public room") << "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f" << editor << -1 << false;
    QTest::newRow("private room, member") << "3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64" << producer << -1 << false;
    QTest::newRow("private room, stranger") << "3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64" << editor << 3 << false;
    // A lock alone does not refuse a user who has access: the decision lets the editor through.
    // The same room with nobody signed in gives 5, because signing in comes first.
    QTest::newRow("locked room, may ask the host") << "9b2e4c6a-1d3f-4a5b-8c7d-e9f0a1b2c3d4" << editor << -1 << false;
    QTest::newRow("two-factor room, code") << "e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8" << producer << 1 << true;
    // The same room gives the producer 1 and the editor 2: the first is asked for a code, the
    // second has to set up the second factor before there is a code to ask for.
    QTest::newRow("two-factor room, set-up") << "e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8" << editor << 2 << true;
    QTest::newRow("view-only room") << "6e1f3a5b-7c9d-4b2e-a4f6-8d0c2e4a6b8f" << editor << -1 << false;
    QTest::newRow("view-only room, producer") << "6e1f3a5b-7c9d-4b2e-a4f6-8d0c2e4a6b8f" << producer << -1 << false;
    QTest::newRow("suspended") << "0a5f2b8c-4e1d-4c3a-9b7e-f2d4c6a8e0b1" << editor << 8 << false;
    QTest::newRow("deleted") << "d7c3e9a1-5b4f-4a2d-8e6c-1f3b5d7a9c2e" << editor << 9 << false;
    QTest::newRow("unknown") << "nowhere-00" << editor << 10 << false;
    QTest::newRow("unknown, nobody signed in") << "nowhere-00" << "" << 10 << false;
}

void tst_RoomAccessRequests::decidesByTheDemoService()
{
    QFETCH(QString, hash);
    QFETCH(QString, email);
    QFETCH(int, code);
    QFETCH(bool, withHash);
    SignIn(email.toStdString());
    LogCapture log;

    const Outcome outcome = OutcomeOf(Corvanta::RoomAccessWithHash(hash.toStdString()));
    QCOMPARE(outcome.code, code);
    // Compares the optional as a whole, so a hash that comes with a final refusal fails the test
    // just as a missing one does.
    QCOMPARE(outcome.hash, withHash ? std::optional<std::string>(hash.toStdString()) : std::nullopt);
    // The decision itself writes nothing; only back-end failures are logged.
    QCOMPARE(log.Count(Error, "Error getting room access information"), code >= 8 ? 1 : 0);
}

void tst_RoomAccessRequests::decidesByTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("code");

    // Answers that the demo service never gives.
    QTest::newRow("no room record, not signed in") << 0 << 3;
    QTest::newRow("full room record decides over the minimal") << 1 << 4;
    QTest::newRow("full user record decides over the minimal") << 2 << -1;
    QTest::newRow("may join: nothing else counts") << 3 << -1;
    QTest::newRow("waiver A, locked") << 4 << -1;
    // The user has access and the second factor is waived, but canJoin is false in a room that is
    // not locked. Nothing in the answer explains that, so the result is the unexpected error 0.
    // With the lock in the row above, the same kind of answer gives -1.
    QTest::newRow("waiver B, open") << 5 << 0;
    // The answer says signed in but lacks the user record. The expected -2 lies outside the codes
    // 0 to 10 and differs from the -1 of a successful call.
    QTest::newRow("signed in, no user record") << 6 << -2;
    QTest::newRow("no access") << 7 << 3;
}

void tst_RoomAccessRequests::decidesByTheAnswer()
{
    QFETCH(int, answer);
    QFETCH(int, code);
    // Starting point for the cases that change only one thing: the user has access but cannot join
    // yet, and the room asks for a second factor and is not locked.
    RoomAccessEntity entity = SignedInAnswer(false, true, true, false);
    // The numbers match the answer column of the data slot. There is no default branch, so a new
    // row without its own case would silently test the starting entity.
    switch (answer) {
    case 0:
        entity = RoomAccessEntity{};
        entity.userAccess = Corvanta::Backend::UserAccessEntity{};
        break;
    case 1:
        entity.accessKind = 0;
        entity.room->isPublic = true;
        // The empty minimal record stands beside a full one marked public. Code 4, the one for a
        // public room with nobody signed in, shows that the full record was read.
        entity.minimalRoom = Corvanta::Backend::MinimalRoomEntity{};
        break;
    case 2:
        entity.userAccess->canJoin = true;
        entity.minimalUserAccess = Corvanta::Backend::MinimalUserAccessEntity{};
        break;
    case 3:
        // hasAccess is false and a second factor is required, yet canJoin alone decides for -1.
        entity = SignedInAnswer(true, false, true, false);
        break;
    case 4:
        entity = SignedInAnswer(false, true, true, true);
        entity.userAccess->mfaWaiverA = true;
        break;
    case 5:
        entity.userAccess->mfaWaiverB = true;
        break;
    case 6:
        entity.userAccess.reset();
        break;
    case 7:
        entity = SignedInAnswer(false, false, false, true);
        break;
    }
    // The decision is called inside a continuation, so an exception thrown directly from the call
    // ends up in the future, like one from its asynchronous part, and OutcomeOf sees both the same
    // way. unwrap flattens the future of a future that then returns here.
    const Outcome outcome = OutcomeOf(QtFuture::makeReadyFuture(entity).then(
        [entity](const RoomAccessEntity &) { return Corvanta::DecideRoomAccess(entity, "hash"); }).unwrap());
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.hash.has_value(), code == 4);
}

void tst_RoomAccessRequests::mapsRoomQueryFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");

    const QString query = "BackendAPIService.GetRoomAccessByHash";
    // The description is searched for a number first, in the order 40402, 40400, 40401, wherever
    // it stands in the text. "x40400 40402" therefore gives 8, and "40401/40400" gives 10 although
    // 40401 comes first. Only without such a number does the status count: 401 and 404 give 3, the
    // other statuses tested give 0.
    QTest::newRow("suspended before not found") << query << "x40400 40402" << 404 << 8;
    QTest::newRow("not found before deleted") << query << "40401/40400" << 410 << 10;
    QTest::newRow("deleted, code inside text") << query << "Room gone: E40401!" << 500 << 9;
    QTest::newRow("code wins over status") << query << "40402" << 404 << 8;
    QTest::newRow("404") << query << "Missing" << 404 << 3;
    QTest::newRow("401") << query << "Who are you" << 401 << 3;
    QTest::newRow("403") << query << "Forbidden" << 403 << 0;
    QTest::newRow("500") << query << "Broken" << 500 << 0;
    QTest::newRow("no answer") << query << "Timeout" << 0 << 0;
    // The second-factor check that the decision starts for the producer maps like the room query.
    QTest::newRow("second-factor check 401") << "AccountService.CheckMFAState" << "Expired" << 401 << 3;
    QTest::newRow("second-factor check 503") << "AccountService.CheckMFAState" << "Down" << 503 << 0;
}

void tst_RoomAccessRequests::mapsRoomQueryFailures()
{
    QFETCH(QString, operation);
    QFETCH(QString, description);
    QFETCH(int, status);
    QFETCH(int, code);
    // The producer in the two-factor room is the pairing whose decision goes on to the
    // second-factor check, so one room and one user serve both kinds of row.
    SignIn(ProducerEmail);
    LogCapture log;
    // The failure is tied to an operation name. In the second-factor rows the room query still
    // succeeds and only the later check fails.
    Corvanta::Testing::FailNextCall(operation.toStdString(), description.toStdString(), "failure", status);

    const Outcome outcome = OutcomeOf(Corvanta::RoomAccessWithHash("e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8"));
    QCOMPARE(outcome.code, code);
    // Without the failure this room would give code 1 with its hash; a failed call must not carry
    // the hash along.
    QVERIFY(!outcome.hash);
    const std::string line = "Error getting room access information: code=" + std::to_string(status) + ", " +
                             description.toStdString();
    QCOMPARE(log.Count(Error, line), 1);
}

void tst_RoomAccessRequests::specialInvites_data()
{
    QTest::addColumn<QString>("invite");
    QTest::addColumn<QString>("roomId");
    // Validation and acceptance have their own refusal codes, 6 and 7, so one invite is expected
    // to give different results from the two calls.
    QTest::addColumn<int>("validateCode");
    QTest::addColumn<int>("acceptCode");
    QTest::addColumn<QString>("logged");

    const QString room = QString::fromStdString(PrivateRoomId);
    QTest::newRow("valid") << QString::fromStdString(ValidInvite) << room << -1 << -1 << "";
    QTest::newRow("used") << QString::fromStdString(UsedInvite) << room << 6 << 7
                          << "Special invite is not valid: isUsed=1 roomId=" + room + " inviteId=inv-...";
    QTest::newRow("unknown") << "inv-none" << room << 6 << 7
                             << "Special invite is not valid: isUsed=0 roomId=" + room + " inviteId=inv-...";
    QTest::newRow("for another room") << QString::fromStdString(ValidInvite) << "room-studio" << 6 << 7 << "";
    // Expiry is noticed only on acceptance: validation still succeeds with -1, and the refusal 7
    // comes from the second call.
    QTest::newRow("expired") << QString::fromStdString(ExpiredInvite) << room << -1 << 7
                             << "Special invite not accepted: expiration=2025-01-31T00:00:00Z roomId=" + room +
                                    " inviteId=inv-...";
}

void tst_RoomAccessRequests::specialInvites()
{
    QFETCH(QString, invite);
    QFETCH(QString, roomId);
    QFETCH(int, validateCode);
    QFETCH(int, acceptCode);
    QFETCH(QString, logged);
    SignIn(EditorEmail);
    LogCapture log;

    // Validation has to come first, because accepting uses the invite up: in the other order the
    // valid row would get 6 here instead of -1.
    QCOMPARE(OutcomeOf(Corvanta::ValidateSpecialInvite(invite.toStdString(), roomId.toStdString())).code, validateCode);
    const Outcome accepted = OutcomeOf(Corvanta::AcceptSpecialInvite(invite.toStdString(), roomId.toStdString()));
    QCOMPARE(accepted.code, acceptCode);
    QVERIFY(!accepted.hash);
    // The count covers both calls, so a used invite may be logged as not valid only once, although
    // both calls refuse it. An empty text means that the row makes no claim about the log.
    if (!logged.isEmpty())
        QCOMPARE(log.Count(Error, logged.toStdString()), 1);
    // The token opens the room: no line carries it whole.
    QVERIFY(!log.Mentions(invite.toStdString()));
}

void tst_RoomAccessRequests::acceptedInviteLetsTheUserIn()
{
    SignIn(EditorEmail);
    // Establishes that the editor is a stranger to this room, so that the success further down can
    // only come from the accepted invite.
    QCOMPARE(OutcomeOf(Corvanta::RoomAccessWithHash("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64")).code, 3);
    auto accept = Corvanta::AcceptSpecialInvite(ValidInvite, PrivateRoomId);
    // Acceptance returns the room hash, which is what the caller needs to query the room next.
    // result() blocks until the answer is there.
    QCOMPARE(accept.result(), std::string("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64"));
    QCOMPARE(OutcomeOf(Corvanta::RoomAccessWithHash("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64")).code, -1);
    // Used once.
    QCOMPARE(OutcomeOf(Corvanta::ValidateSpecialInvite(ValidInvite, PrivateRoomId)).code, 6);
}

void tst_RoomAccessRequests::inviteFailuresAreUnexpected_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("description");
    // For a room query this text would give 10 and a plain 401 would give 3. Invite calls do not
    // use that mapping, so each row expects 0.
    QTest::newRow("validate, not found") << false << 404 << "Invite not found (40400)";
    QTest::newRow("validate, unauthorised") << false << 401 << "Expired";
    QTest::newRow("accept, not found") << true << 404 << "Invite not found (40400)";
    QTest::newRow("accept, suspended") << true << 403 << "40402";
}

void tst_RoomAccessRequests::inviteFailuresAreUnexpected()
{
    QFETCH(bool, accept);
    QFETCH(int, status);
    QFETCH(QString, description);
    SignIn(EditorEmail);
    LogCapture log;
    Corvanta::Testing::FailNextCall(accept ? "BackendAPIService.AcceptSpecialInvite"
                                           : "BackendAPIService.ValidateSpecialInvite",
                                    description.toStdString(), "failure", status);

    const Outcome outcome = accept ? OutcomeOf(Corvanta::AcceptSpecialInvite(ValidInvite, PrivateRoomId))
                                   : OutcomeOf(Corvanta::ValidateSpecialInvite(ValidInvite, PrivateRoomId));
    QCOMPARE(outcome.code, 0);
    const std::string line = std::string(accept ? "Error accepting special invite" : "Error accepting validating invite") +
                             ": code=" + std::to_string(status) + ", " + description.toStdString();
    QCOMPARE(log.Count(Error, line), 1);
}

void tst_RoomAccessRequests::exceptionTravelsWithItsType()
{
    // QException relies on raise and clone being overridden in the derived class. Without that, a
    // future would rethrow the plain base type, and the code and hash would be lost.
    const Corvanta::RoomAccessException original(5, std::string("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64"));
    try {
        original.raise();
        // Reached only if raise returns; without it, a raise that does nothing would pass
        // unnoticed.
        QFAIL("raise must throw");
    } catch (const Corvanta::RoomAccessException &raised) {
        QCOMPARE(raised.GetCode(), 5);
        QCOMPARE(raised.GetRoomHash(), std::optional<std::string>("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64"));
    }
    // clone hands over a new heap object, which the unique_ptr frees.
    const std::unique_ptr<Corvanta::RoomAccessException> copy(original.clone());
    QVERIFY(copy.get() != &original);
    QCOMPARE(copy->GetCode(), 5);
    QCOMPARE(copy->GetRoomHash(), original.GetRoomHash());
    // Across a thread, as the core's futures carry it.
    QCOMPARE(OutcomeOf(Corvanta::Async::Run([]() -> int { throw Corvanta::RoomAccessException(2, "x"); })).code, 2);
}

// These tests need an application object and its event loop but no window, so they run without a
// display.
QTEST_GUILESS_MAIN(tst_RoomAccessRequests)
#include "tst_roomaccessrequests.moc"
