// An App Share of the demo service: the browser that the service starts for the user publishes into the
// user's room as the user's remote-application stream, and ends with the application.
#include "Demo/RoomEngine.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoRoomDelegate.h>

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

using Corvanta::RoomEngine;
using Corvanta::Backend::RemoteAppService;

namespace {

// Upper bound in milliseconds for one wait on the room engine. Join reports a timeout as a null
// member, the tests as a failed check.
constexpr int WaitMs = 5000;
const std::string RoomId = "room-share";

// Stands in for the user's client: it writes down the ids of the streams the engine adds and
// removes, and counts pictures. Both lists share one mutex, so the engine may report from a thread
// of its own while the test reads them. Ids are only appended, so Added stays true after the
// stream has gone, and Removed has to be asked separately.
class Member : public Corvanta::VideoRoomDelegate {
public:
    explicit Member(std::string userId) : userId(std::move(userId)) {}

    std::string GetRoomId() const override { return RoomId; }
    std::string GetUserId() const override { return userId; }
    std::string GetUserDisplayName() const override { return "Me"; }
    void IncomingStreamAdded(const std::string &id) override { Record(added, id); }
    void StreamRemoved(const std::string &id, int) override { Record(removed, id); }
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &) override
    {
        // The engine's picture thread may still deliver after the member is gone: the count outlives it.
        return [frames = frames](const auto &) { ++*frames; };
    }
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &) override {}

    bool Added(const std::string &id) const { return Has(added, id); }
    bool Removed(const std::string &id) const { return Has(removed, id); }
    // One count for the pictures of all streams, since GetVideoFrameCallback ignores the id. The
    // callback copies the pointer rather than capturing the member.
    const std::shared_ptr<std::atomic<int>> frames = std::make_shared<std::atomic<int>>(0);

private:
    void Record(std::vector<std::string> &list, const std::string &id)
    {
        std::lock_guard lock(mutex);
        list.push_back(id);
    }
    bool Has(const std::vector<std::string> &list, const std::string &id) const
    {
        std::lock_guard lock(mutex);
        return std::find(list.begin(), list.end(), id) != list.end();
    }

    const std::string userId;
    // Mutable so that the const Has can lock it.
    mutable std::mutex mutex;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

// The id under which the share is expected in the room. It is built from the owner and the
// application id, so the same application under another user would give a different stream.
std::string AppShareOf(const std::string &userId, const std::string &appId)
{
    return Corvanta::StreamIdentifier(Corvanta::StreamType::RemoteApp, userId, appId).ToString(true);
}

// Blocks until the start is answered; a failed start throws here and ends the test. No user is
// passed, so a test has to Join first: the application is expected to belong to the member who
// joined.
std::string StartBrowser(const std::string &roomId)
{
    auto started = RemoteAppService::Instance()->StartRemoteBrowser(roomId, "Board | Me", "Board",
                                                                    "https://board.example/");
    started.waitForFinished();
    return started.result();
}

// The status of the stop's failure; 0 when it succeeded.
int StopStatus(const std::string &appId)
{
    // Waiting on a failed future rethrows its exception, which is how the status gets here. Only
    // HTTP failures are turned into a number; any other exception passes through to the test.
    try {
        RemoteAppService::Instance()->StopRemoteApp(appId).waitForFinished();
    } catch (const Corvanta::HTTP::Exception &failure) {
        return failure.GetHttpStatusCode();
    }
    return 0;
}

// With the limit of one that init loads, this tells whether a browser still counts against the
// room: true while one runs, false once it is stopped.
bool LimitReached(const std::string &roomId)
{
    auto answer = Corvanta::Backend::BackendAPIService::Instance()->IsSidecarsLimitReached(roomId);
    answer.waitForFinished();
    return answer.result();
}

} // namespace

class TestDemoAppShare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(0); }
    void init();
    void cleanup();
    void startPublishesAndStopEnds();
    void anotherRoomSeesNothing();
    void stopsThatFail_data();
    void stopsThatFail();
    void oneMemberDrivesTheApplication();

private:
    std::shared_ptr<Member> Join(const std::string &userId);
};

void TestDemoAppShare::init()
{
    // The limit of one lets a single browser fill a room, which LimitReached relies on.
    Corvanta::Testing::LoadDemoDataJson(
        R"({"latencyMs": 0, "sidecarsPerRoom": 1, "rooms": [{"id": "room-share", "live": {}}]})");
}

void TestDemoAppShare::cleanup()
{
    // The engine and the services are shared by all tests of the process, and several tests end
    // with a browser still running, one of them in "room-else". With one place per room, a
    // leftover could get in the way of the next test's start, so both rooms are emptied. Qt Test
    // runs this after a failed test too.
    RoomEngine::Instance().Stop();
    Corvanta::Backend::BackendAPIService::Instance()->DestroyAllSidecars(RoomId).waitForFinished();
    Corvanta::Backend::BackendAPIService::Instance()->DestroyAllSidecars("room-else").waitForFinished();
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
}

std::shared_ptr<Member> TestDemoAppShare::Join(const std::string &userId)
{
    // Gives null instead of checking in place, because QVERIFY returns without a value and so
    // cannot be used in a function that returns one. Callers check the pointer before they go on.
    auto member = std::make_shared<Member>(userId);
    if (RoomEngine::Instance().Start(member, RoomId, false) != 0 || !Corvanta::Testing::WaitForRoomEngine(WaitMs))
        return nullptr;
    return member;
}

void TestDemoAppShare::startPublishesAndStopEnds()
{
    const auto member = Join("me");
    QVERIFY(member);
    const std::string appId = StartBrowser(RoomId);
    const std::string stream = AppShareOf("me", appId);
    // The answer to the start does not show that the member has been told of the stream, so the
    // engine is waited for before the lists are read. The same holds after the stop below.
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QVERIFY(member->Added(stream));
    QCOMPARE(RoomEngine::Instance().GetStreamDisplayName(stream), std::string("Board | Me"));
    // Pictures come on the engine's picture thread, so the count is polled rather than read once.
    QTRY_VERIFY(*member->frames > 0);
    const auto app = RemoteAppService::Instance()->GetRemoteApp(appId);
    QVERIFY(app);
    QCOMPARE(app->GetOwnerId(), std::string("me"));
    QVERIFY(LimitReached(RoomId));

    QCOMPARE(StopStatus(appId), 0);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QVERIFY(member->Removed(stream));
    QVERIFY(!RemoteAppService::Instance()->GetRemoteApp(appId));
    QVERIFY(RoomEngine::Instance().GetStreamDisplayName(stream).empty());
    QVERIFY(!LimitReached(RoomId));
}

// The browser runs for the room it was started for; the user in another room sees nothing of it.
void TestDemoAppShare::anotherRoomSeesNothing()
{
    const auto member = Join("me");
    QVERIFY(member);
    const std::string appId = StartBrowser("room-else");
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    QVERIFY(!member->Added(AppShareOf("me", appId)));
    QVERIFY(!RemoteAppService::Instance()->GetRemoteApp(appId));
    // Shows that the browser does run and is counted for its own room; without this, the checks
    // above would also pass if nothing had started.
    QVERIFY(LimitReached("room-else"));
    QVERIFY(!LimitReached(RoomId));
}

void TestDemoAppShare::stopsThatFail_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("no such application") << "unknown" << 404;
    QTest::newRow("started by another user") << "other" << 403;
    QTest::newRow("the service refuses") << "refused" << 500;
}

void TestDemoAppShare::stopsThatFail()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    const auto owner = Join("me");
    QVERIFY(owner);
    std::string appId = StartBrowser(RoomId);
    // Holds the second member, when there is one, until the test ends.
    std::shared_ptr<Member> stopper = owner;
    // The real browser keeps running under its own id, so the room is still full at the end of
    // this row too.
    if (kind == "unknown")
        appId = "remote-browser-none";
    if (kind == "other") {
        // Joining as somebody else changes who asks for the stop, while the browser still belongs
        // to "me"; hence 403 and not 404.
        stopper = Join("somebody");
        QVERIFY(stopper);
    }
    if (kind == "refused")
        Corvanta::Testing::FailNextCall("RemoteAppService.StopRemoteApp", "refused", "500", 500);
    QCOMPARE(StopStatus(appId), status);
    QVERIFY(Corvanta::Testing::WaitForRoomEngine(WaitMs));
    // Only this row can ask about the owner's stream: in "unknown" the id no longer names the
    // browser, and in "other" a second member has joined since.
    if (kind == "refused") {
        QVERIFY(!owner->Removed(AppShareOf("me", appId)));
        QVERIFY(RemoteAppService::Instance()->GetRemoteApp(appId));
    }
    // In every row the failed stop leaves the browser running, so it still takes the room's only
    // place.
    QVERIFY(LimitReached(RoomId));
}

// One member drives the application at a time; each change is said once.
void TestDemoAppShare::oneMemberDrivesTheApplication()
{
    const auto member = Join("me");
    QVERIFY(member);
    // Built directly, without a browser or the service, so that only the object's own bookkeeping
    // is tested.
    Corvanta::Backend::RemoteApp app("board", "me");
    QSignalSpy changed(&app, &Corvanta::Backend::RemoteApp::RemoteControlStateChanged);

    app.OnRemoteControllersChanged({"u-a"});
    QCOMPARE(app.GetRemoteControllers(), std::vector<std::string>{"u-a"});
    QVERIFY(!app.HasControl());
    // The same list again is no change, so the signal count stays at 1.
    app.OnRemoteControllersChanged({"u-a"});
    QCOMPARE(changed.count(), 1);

    app.TakeControl();
    QCOMPARE(app.GetRemoteControllers(), std::vector<std::string>{"me"});
    QVERIFY(app.HasControl());
    app.RelinquishControl();
    QVERIFY(app.GetRemoteControllers().empty());
    QVERIFY(!app.HasControl());
    // Three changes in all: "u-a" gets control, "me" takes it over, "me" gives it up. The
    // take-over is one signal, not a loss followed by a gain.
    QCOMPARE(changed.count(), 3);
}

QTEST_GUILESS_MAIN(TestDemoAppShare)
#include "tst_demoappshare.moc"
