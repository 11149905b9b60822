// The dashboard's model against the demo service: what one combined fetch applies, what a silent
// poll announces, the retries of an explicit refresh and what a failure leaves in place.
#include "services/DashboardState.h"

#include "FireTimer.h"
#include "LogCapture.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Testing.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <future>

#include <nlohmann/json.hpp>

using Corvanta::Backend::AccountInfoEntity;
using Corvanta::Backend::AccountService;

namespace {

// Tests that need a guest or a renamed account change a copy, so this one stays the same for all.
const AccountInfoEntity Ann{"user-ann", "ann@example.com", "Ann Example"};

// Only room a is public and only room b is sanctum, so the flags tell the rooms apart. The
// participant count is text, as it is in the record that the state hands out.
nlohmann::json Room(const std::string &id, const std::string &lastActivityAt, const std::string &createdAt)
{
    return {{"id", id},           {"hash", "hash-" + id},  {"name", "Room " + id}, {"owner", "Ann Example"},
            {"public", id == "a"}, {"sanctum", id == "b"}, {"participantCount", "1"},
            {"lastActivityAt", lastActivityAt}, {"createdAt", createdAt}};
}

// Ann's dashboard: rooms a (newest), b and c, two credits.
nlohmann::json DemoData()
{
    const nlohmann::json credits = {{{"id", "credit-1"}, {"organizationId", "org"}},
                                    {{"id", "credit-2"}, {"organizationId", "org"}}};
    // The service lists the rooms as c, a, b on purpose: the expected a, b, c can then only come
    // from the state's own sorting. Room c has no entry in the permissions map, which
    // derivesRoomRights() uses for the case without rights.
    const nlohmann::json dashboard = {{"rooms", {"c", "a", "b"}},
                                      {"permissions", {{"a", {14, 18}}, {"b", {10, 16, 17}}}},
                                      {"allRoomPermissions", false},
                                      {"adminPortal", false},
                                      {"credits", credits}};
    const nlohmann::json ann = {
        {"id", Ann.userId}, {"email", Ann.email}, {"displayName", Ann.displayName}, {"dashboard", dashboard}};
    nlohmann::json data = nlohmann::json::object();
    data["latencyMs"] = 0;
    // json::array() is spelled out for lists of one element, because braces around a single JSON
    // value may be read as the value itself, depending on the compiler.
    data["organizations"] = nlohmann::json::array({{{"id", "org"}, {"name", "Org"}, {"features", {2}}}});
    data["accounts"] = nlohmann::json::array({ann});
    // Room c has no activity, so its creation time of June 2024 is its sort key and places it
    // behind b, last active in February 2025.
    data["rooms"] = nlohmann::json::array({Room("a", "2025-03-01T10:00:00Z", "2024-01-01T00:00:00Z"),
                                           Room("b", "2025-02-01T10:00:00Z", "2024-01-01T00:00:00Z"),
                                           Room("c", "", "2024-06-01T00:00:00Z")});
    return data;
}

QStringList RoomIds(const DashboardState &state)
{
    QStringList ids;
    for (const auto *room : state.GetDashboardRooms())
        ids << room->GetValues().id;
    return ids;
}

// What a test keeps of the state's announcements.
struct Spies {
    // Counting starts here. Tests of later fetches therefore make the spies after Loaded(), and a
    // test of the first fetch makes them while a CoreGate is closed.
    explicit Spies(DashboardState *state)
        : rooms(state, &DashboardState::DashboardRoomsChanged), credits(state, &DashboardState::UnusedCreditsChanged),
          adminPortal(state, &DashboardState::CanViewAdminPortalChanged),
          loading(state, &DashboardState::IsLoadingChanged),
          connectionErrors(state, &DashboardState::ConnectionErrorEncountered),
          account(state, &DashboardState::AccountInfoChanged)
    {
    }
    QSignalSpy rooms;
    QSignalSpy credits;
    QSignalSpy adminPortal;
    QSignalSpy loading;
    QSignalSpy connectionErrors;
    QSignalSpy account;
};

// Holds every core thread at a gate until it opens, so that the requests made meanwhile stay queued:
// an idle core could otherwise answer them before the state has even returned from its creation.
class CoreGate {
public:
    CoreGate()
    {
        // One waiting task for each thread the pool may have, so none is left to take a request
        // queued later. Each task holds its own copy of the shared future and does not depend on
        // this object's lifetime.
        QThreadPool *core = Corvanta::Async::CoreThreadPool();
        for (int thread = 0; thread < core->maxThreadCount(); ++thread)
            core->start([opened = opened] { opened.wait(); });
    }
    // Also opens the gate when a failed check leaves the test early, so that waitForDone() in
    // cleanup() can end.
    ~CoreGate() { Open(); }
    // May be called more than once: a test opens the gate itself and the destructor calls this
    // again, while a second set_value() on the promise would throw.
    void Open()
    {
        if (!isOpen)
            gate.set_value();
        isOpen = true;
    }

private:
    std::promise<void> gate;
    // Must stay below the promise, since members are initialised in the order of their declaration
    // and this one is taken from it.
    const std::shared_future<void> opened = gate.get_future().share();
    bool isOpen = false;
};

} // namespace

class tst_DashboardState : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for table tests
    // around each row.
    void init();
    void cleanup();
    void firstFetchAppliesEverything();
    void guestAsksForNoCredits();
    void unchangedRefreshAnnouncesNothing();
    void changedRoomReplacesWholeList();
    void otherOrderFromServiceIsNoChange();
    void ordersByKeyBytes_data();
    void ordersByKeyBytes();
    void derivesRoomRights_data();
    void derivesRoomRights();
    void explicitRefreshRetriesTwice();
    void silentRefreshFailsOnceAndPollsOn();
    void failedCreditsApplyNothing();
    void followsAccountButNotItsAbsence();
    void releasedStateIgnoresFetchInFlight();

private:
    // A state for the account whose polls only the test fires, however long the test takes.
    std::shared_ptr<DashboardState> Create(const AccountInfoEntity &account);
    // A state of the signed-in account whose first fetch has ended.
    std::shared_ptr<DashboardState> Loaded(const AccountInfoEntity &account);
    // Runs the 10-second poll now and waits until it has ended.
    void Poll(DashboardState &state);
    // Finds the timer by its object name, so it must remain a child of the state called
    // refreshTimer; otherwise this returns null.
    QTimer *RefreshTimer(DashboardState &state) { return state.findChild<QTimer *>("refreshTimer"); }
    void LoadData(const nlohmann::json &data) { Corvanta::Testing::LoadDemoDataJson(data.dump()); }
};

void tst_DashboardState::init()
{
    // Loads the data afresh, so that rooms or counts changed by one test do not show in the next.
    LoadData(DemoData());
    Corvanta::Testing::SetLatencyMs(0);
}

void tst_DashboardState::cleanup()
{
    // Nothing of one test's requests reaches the next.
    Corvanta::Async::CoreThreadPool()->waitForDone();
    // Comes after the wait, because the finishing requests may still post events to this thread up
    // to that point.
    QCoreApplication::sendPostedEvents();
    AccountService::Instance()->SetAccountInfo(std::nullopt);
}

std::shared_ptr<DashboardState> tst_DashboardState::Create(const AccountInfoEntity &account)
{
    auto state = DashboardState::Create(account);
    HoldTimer(*RefreshTimer(*state));
    return state;
}

std::shared_ptr<DashboardState> tst_DashboardState::Loaded(const AccountInfoEntity &account)
{
    // The account is signed in before the state exists, so that its first requests are already
    // made on that account's behalf.
    AccountService::Instance()->SetAccountInfo(account);
    auto state = Create(account);
    // Waiting this way runs the event loop, which brings the results to this thread. QVERIFY
    // cannot be used in a function that returns a value, so a timeout gives a null pointer, which
    // the callers check.
    if (!QTest::qWaitFor([&] { return !state->IsLoading(); }))
        return nullptr;
    return state;
}

void tst_DashboardState::Poll(DashboardState &state)
{
    // The capture below is made before the timer fires, so its count covers this poll alone. The
    // awaited message marks the end of an attempt and not its success:
    // silentRefreshFailsOnceAndPollsOn() gets through here during an outage.
    QTimer *timer = RefreshTimer(state);
    QVERIFY(timer && timer->isActive());
    LogCapture log;
    FireTimer(*timer);
    // One attempt, which may end before FireTimer returns when the core was quick.
    QTRY_COMPARE(log.Count(4, "Fetched dashboard data"), 1);
    // The timer is single-shot and stops when it fires, so being active again means that the next
    // poll has been armed.
    QVERIFY(timer->isActive());
}

void tst_DashboardState::firstFetchAppliesEverything()
{
    LogCapture log;
    AccountService::Instance()->SetAccountInfo(Ann);
    auto state = Create(Ann);
    QVERIFY(log.Contains(4, "Creating dashboard state"));
    // A quick core may have ended the loading before Create returned.
    QTRY_VERIFY(!state->IsLoading());

    // The service sent c, a, b; the newest activity comes first.
    QCOMPARE(RoomIds(*state), (QStringList{"a", "b", "c"}));
    const auto a = state->GetDashboardRooms().at(0)->GetValues();
    QCOMPARE(a.hash, "hash-a");
    QCOMPARE(a.displayName, "Room a");
    QCOMPARE(a.creatorDisplayName, "Ann Example");
    QCOMPARE(a.participantCount, "1");
    QVERIFY(a.isPublic && !a.isSanctum);
    QVERIFY(state->GetDashboardRooms().at(1)->GetValues().isSanctum);
    QCOMPARE(state->GetUnusedCreditsCount(), 2);
    QCOMPARE(state->GetUnusedCredits().at(1)->id, "credit-2");
    // The credit itself carries only the organization's id, org; the name comes from the separate
    // list of organizations.
    QCOMPARE(state->GetUnusedCredits().at(1)->organizationName, "Org");
    QVERIFY(!state->CanViewAdminPortal());
    QCOMPARE(state->GetUserDisplayName(), "Ann Example");
    QCOMPARE(state->GetUserId(), "user-ann");
    QCOMPARE(state->GetUserEmail(), "ann@example.com");
    QVERIFY(log.Contains(4, "Fetched dashboard data"));
    QCOMPARE(RefreshTimer(*state)->interval(), 10000);
    QVERIFY(RefreshTimer(*state)->isActive() && RefreshTimer(*state)->isSingleShot());
}

void tst_DashboardState::guestAsksForNoCredits()
{
    // The service would hand out Ann's credits, and fail the next credits request; the state made for a
    // guest asks for none, so neither reaches it.
    Corvanta::Testing::FailNextCall("BackendAPIService.GetUnusedCredits", "down", "unavailable", 503);
    // The service still has Ann signed in as a full user, and only the copy given to the state is
    // a guest. Leaving out the credits request must therefore depend on the state's own account.
    AccountService::Instance()->SetAccountInfo(Ann);
    AccountInfoEntity guest = Ann;
    guest.isGuest = true;
    auto state = Create(guest);
    QTRY_VERIFY(!state->IsLoading());
    QCOMPARE(RoomIds(*state), (QStringList{"a", "b", "c"}));
    QCOMPARE(state->GetUnusedCreditsCount(), 0);
    QVERIFY(state->IsUserGuest());
    // The armed failure is still waiting for the first credits request.
    bool failed = false;
    try {
        // waitForFinished() rethrows the request's exception here. Had the state asked for
        // credits, it would have used up the single armed failure and this call would succeed.
        // Using it up here also keeps it from the next test.
        Corvanta::Backend::BackendAPIService::Instance()->GetUnusedCredits().waitForFinished();
    } catch (const Corvanta::Backend::Exception &) {
        failed = true;
    }
    QVERIFY(failed);
}

void tst_DashboardState::unchangedRefreshAnnouncesNothing()
{
    auto state = Loaded(Ann);
    QVERIFY(state);
    // These are pointers, so the comparison at the end shows that the same record objects are
    // still in place, not just equal ones.
    const QList<DashboardRoomInfo *> before = state->GetDashboardRooms();
    Spies spies(state.get());

    Poll(*state);
    state->Refresh(true);
    // This works only because Refresh(true) raises the loading flag before it returns; otherwise
    // the wait would end at once.
    QTRY_VERIFY(!state->IsLoading());

    QCOMPARE(spies.rooms.count(), 0);
    QCOMPARE(spies.credits.count(), 0);
    QCOMPARE(spies.adminPortal.count(), 0);
    // Only the explicit refresh flips the loading flag, on and off.
    QCOMPARE(spies.loading.count(), 2);
    QCOMPARE(spies.loading.at(0).at(0).toBool(), true);
    QCOMPARE(spies.loading.at(1).at(0).toBool(), false);
    QCOMPARE(state->GetDashboardRooms(), before);
}

void tst_DashboardState::changedRoomReplacesWholeList()
{
    auto state = Loaded(Ann);
    QVERIFY(state);
    // A QPointer turns null when its object is destroyed, which makes it possible to check later
    // that the old records are gone.
    QList<QPointer<DashboardRoomInfo>> before;
    for (auto *room : state->GetDashboardRooms())
        before << room;
    Spies spies(state.get());

    Corvanta::Testing::SetRoomParticipantCount("b", 7);
    Poll(*state);

    // The list is announced once as a whole, not once for each room.
    QCOMPARE(spies.rooms.count(), 1);
    QCOMPARE(state->GetDashboardRooms().at(1)->GetValues().participantCount, "7");
    // Every record is new, also those of the rooms that did not change; the old ones are gone.
    for (const auto &old : before)
        QVERIFY(!old);
    QCOMPARE(spies.credits.count(), 0);
}

void tst_DashboardState::otherOrderFromServiceIsNoChange()
{
    auto state = Loaded(Ann);
    QVERIFY(state);
    Spies spies(state.get());

    auto data = DemoData();
    // The service's order goes from c, a, b to b, c, a with the same content. Both sort to a, b,
    // c, so there is nothing to announce.
    data["accounts"][0]["dashboard"]["rooms"] = {"b", "c", "a"};
    LoadData(data);
    Poll(*state);

    QCOMPARE(spies.rooms.count(), 0);
    QCOMPARE(RoomIds(*state), (QStringList{"a", "b", "c"}));
}

void tst_DashboardState::ordersByKeyBytes_data()
{
    QTest::addColumn<QString>("firstActivity");
    QTest::addColumn<QString>("firstCreated");
    QTest::addColumn<QString>("secondActivity");
    QTest::addColumn<QString>("secondCreated");
    QTest::addColumn<QStringList>("order");

    // The key is the last activity or, if that is empty, the creation time, and the greatest key
    // comes first. The first pair of columns belongs to room a, the second to room b.
    QTest::newRow("greater key first") << "a" << "" << "b" << "" << QStringList{"b", "a"};
    // "ab" is greater than its prefix "a", so in this descending list the longer key is shown
    // first.
    QTest::newRow("longer key after its prefix") << "a" << "" << "ab" << "" << QStringList{"b", "a"};
    // Room a falls back to its creation key "b", which beats b's activity "a". The "z" must not
    // count, because b has an activity; if it did, b would come first.
    QTest::newRow("empty activity: creation decides") << "" << "b" << "a" << "z" << QStringList{"a", "b"};
    // As bytes, "B" is 0x42 and "a" is 0x61, so b wins. Ignoring case would put a first.
    QTest::newRow("no case folding") << "B" << "" << "a" << "" << QStringList{"b", "a"};
    // The second key begins with byte 0xc3, which is 195 unsigned and beats "z" with 122. Compared
    // as signed characters it would be -61, and a would come first.
    QTest::newRow("bytes as unsigned") << "z" << "" << QString::fromUtf8("\xc3\xa9") << "" << QStringList{"b", "a"};
    // Timestamps of one fixed format sort by time as plain text: here the first difference is the
    // 0 of day 02 against the 1 of day 10.
    QTest::newRow("timestamps") << "2025-01-02T00:00:00Z" << "" << "2025-01-10T00:00:00Z" << ""
                                << QStringList{"b", "a"};
}

void tst_DashboardState::ordersByKeyBytes()
{
    QFETCH(QString, firstActivity);
    QFETCH(QString, firstCreated);
    QFETCH(QString, secondActivity);
    QFETCH(QString, secondCreated);
    QFETCH(QStringList, order);
    auto data = DemoData();
    // Both the rooms and the account's list are replaced, so that room c takes no part.
    // toStdString() gives UTF-8, so the key from the unsigned row reaches the service with the
    // bytes written there.
    data["rooms"] = {Room("a", firstActivity.toStdString(), firstCreated.toStdString()),
                     Room("b", secondActivity.toStdString(), secondCreated.toStdString())};
    data["accounts"][0]["dashboard"]["rooms"] = {"a", "b"};
    LoadData(data);

    auto state = Loaded(Ann);
    QVERIFY(state);
    QCOMPARE(RoomIds(*state), order);
}

void tst_DashboardState::derivesRoomRights_data()
{
    QTest::addColumn<bool>("allRooms");
    QTest::addColumn<QString>("room");
    // canInvite, canDelete, canUpdate, canSeeRecordings, canAttachDevice
    QTest::addColumn<QList<bool>>("rights");

    // Rooms a and b have no right in common, so a right read from the wrong room or the wrong code
    // shows up. Between them they cover all five.
    QTest::newRow("invite and delete") << false << "a" << QList<bool>{true, true, false, false, false};
    QTest::newRow("update, recordings, device") << false << "b" << QList<bool>{false, false, true, true, true};
    QTest::newRow("not in the map") << false << "c" << QList<bool>{false, false, false, false, false};
    // With allRoomPermissions set, the map no longer matters: a gets rights beyond its own entry,
    // and c gets all of them without having one.
    QTest::newRow("every room: in the map") << true << "a" << QList<bool>{true, true, true, true, true};
    QTest::newRow("every room: not in the map") << true << "c" << QList<bool>{true, true, true, true, true};
}

void tst_DashboardState::derivesRoomRights()
{
    QFETCH(bool, allRooms);
    QFETCH(QString, room);
    QFETCH(QList<bool>, rights);
    auto data = DemoData();
    data["accounts"][0]["dashboard"]["allRoomPermissions"] = allRooms;
    LoadData(data);

    auto state = Loaded(Ann);
    QVERIFY(state);
    const auto rooms = state->GetDashboardRooms();
    // Looks the room up by id, so the test does not depend on the sort order.
    const auto found = std::find_if(rooms.begin(), rooms.end(), [&](auto *info) { return info->GetValues().id == room; });
    QVERIFY(found != rooms.end());
    const auto values = (*found)->GetValues();
    // The values must stand in the same order as in the rights column. The outer parentheses keep
    // the list a single macro argument.
    QCOMPARE((QList<bool>{values.canInvite, values.canDelete, values.canUpdate, values.canSeeRecordings,
                          values.canAttachDevice}),
             rights);
}

void tst_DashboardState::explicitRefreshRetriesTwice()
{
    LogCapture log;
    Corvanta::Testing::SetServiceOutage(true);
    AccountService::Instance()->SetAccountInfo(Ann);
    // Holds back the first attempt until the spies are attached; otherwise its signals could be
    // missed.
    CoreGate gate;
    auto state = Create(Ann);
    Spies spies(state.get());
    gate.Open();
    QTRY_VERIFY(!state->IsLoading());
    // The error may be announced after the loading flag has gone down, so it gets a wait of its
    // own.
    QTRY_COMPARE(spies.connectionErrors.count(), 1);

    QCOMPARE(log.Count(4, "Dashboard fetch failed, retrying (2 retries remaining)"), 1);
    QCOMPARE(log.Count(4, "Dashboard fetch failed, retrying (1 retries remaining)"), 1);
    // Three attempts in all: the first fails with 2 retries left, the second with 1, and the third
    // ends the fetch. That makes two retry messages and three errors, but a single connection
    // error, announced for the whole refresh.
    QCOMPARE(log.Count(4, "Dashboard fetch failed, retrying"), 2);
    QCOMPARE(log.Count(1, "Error fetching dashboard data"), 3);
    QVERIFY(RoomIds(*state).isEmpty());
    QCOMPARE(spies.loading.count(), 1); // off, once, at the end
    // Giving up does not end the polling, which is what lets the state recover below.
    QVERIFY(RefreshTimer(*state)->isActive());

    // The next poll is silent: one attempt, which succeeds once the service is back.
    Corvanta::Testing::SetServiceOutage(false);
    Poll(*state);
    QCOMPARE(RoomIds(*state), (QStringList{"a", "b", "c"}));
    QCOMPARE(spies.connectionErrors.count(), 1);
}

void tst_DashboardState::silentRefreshFailsOnceAndPollsOn()
{
    auto state = Loaded(Ann);
    QVERIFY(state);
    const QList<DashboardRoomInfo *> before = state->GetDashboardRooms();
    Spies spies(state.get());
    LogCapture log;
    Corvanta::Testing::SetServiceOutage(true);

    Poll(*state);
    // The signal may arrive after the log message that Poll() waits for.
    QTRY_COMPARE(spies.connectionErrors.count(), 1);
    Poll(*state);
    QTRY_COMPARE(spies.connectionErrors.count(), 2);

    QVERIFY(!log.Mentions("retrying"));
    // One error for each of the two polls shows that neither was retried. This capture goes on
    // counting while Poll() has one of its own.
    QCOMPARE(log.Count(1, "Error fetching dashboard data"), 2);
    QCOMPARE(spies.loading.count(), 0);
    QVERIFY(!state->IsLoading());
    // A failed poll leaves the very same records and the credits in place, so the dashboard goes
    // on showing its last good data.
    QCOMPARE(state->GetDashboardRooms(), before);
    QCOMPARE(state->GetUnusedCreditsCount(), 2);
}

void tst_DashboardState::failedCreditsApplyNothing()
{
    auto state = Loaded(Ann);
    QVERIFY(state);
    Spies spies(state.get());
    LogCapture log;
    Corvanta::Testing::SetRoomParticipantCount("a", 9);
    Corvanta::Testing::FailNextCall("BackendAPIService.GetUnusedCredits", "down", "unavailable", 503);

    Poll(*state);

    QCOMPARE(log.Count(1, "Error fetching unused credits"), 1);
    QCOMPARE(spies.rooms.count(), 0);
    // The rooms request itself succeeded and brought 9 for room a, but rooms and credits are
    // applied together or not at all, so the old 1 stays.
    QCOMPARE(state->GetDashboardRooms().at(0)->GetValues().participantCount, "1");
    QCOMPARE(state->GetUnusedCreditsCount(), 2);
    // Only a failed rooms request counts as a connection error.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(spies.connectionErrors.count(), 0);
}

void tst_DashboardState::followsAccountButNotItsAbsence()
{
    auto state = Loaded(Ann);
    QVERIFY(state);
    Spies spies(state.get());

    AccountService::Instance()->SetAccountInfo(std::nullopt);
    // Delivers a change that may still be queued, so that the zero below does not just mean that
    // nothing has arrived yet.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(spies.account.count(), 0);
    QCOMPARE(state->GetUserDisplayName(), "Ann Example");
    QCOMPARE(state->GetUserEmail(), "ann@example.com");

    AccountInfoEntity renamed = Ann;
    renamed.displayName = "Ann Renamed";
    renamed.isSso = true;
    AccountService::Instance()->SetAccountInfo(renamed);
    AccountService::Instance()->SetAccountInfo(renamed);
    // Two from the two calls with the same account; the earlier sign-out added none. The state
    // does not compare the new account with the one it has.
    QTRY_COMPARE(spies.account.count(), 2); // also when nothing changed
    QCOMPARE(state->GetUserDisplayName(), "Ann Renamed");
    QVERIFY(state->DidUserLogInWithSSO());
}

void tst_DashboardState::releasedStateIgnoresFetchInFlight()
{
    AccountService::Instance()->SetAccountInfo(Ann);
    LogCapture log;
    // The state's requests are still queued when it goes.
    CoreGate gate;
    // Goes past the helper that holds the timer, since the state is gone before a poll could fall
    // due.
    auto state = DashboardState::Create(Ann);
    QPointer<DashboardState> watched = state.get();
    state.reset();
    // The null pointer proves that the state was destroyed at once: none of its queued requests
    // keeps it alive.
    QVERIFY(!watched);
    gate.Open();

    // The order matters: first the requests run to their end, then whatever they posted to this
    // thread is delivered. Only after that does the absence of messages mean that the results were
    // ignored.
    Corvanta::Async::CoreThreadPool()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Shows that the capture was working, so the two missing messages below are not just the
    // result of an empty log.
    QVERIFY(log.Contains(4, "Creating dashboard state"));
    QVERIFY(!log.Mentions("Fetched dashboard data"));
    QVERIFY(!log.Mentions("Error fetching"));
}

QTEST_GUILESS_MAIN(tst_DashboardState)
#include "tst_dashboardstate.moc"
