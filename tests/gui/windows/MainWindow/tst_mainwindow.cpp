/*
 * Drives a real main window through start-up, links, rooms, failures and closing, with demo data
 * in place of the service. A test sets up account, credentials and configuration first, then makes
 * the window, either with Make, to act before the scene is ready, or with MakeReady. It then calls
 * loaders or emits the signals that the core or a view would emit, and checks the current view,
 * the room's lifetime, the toasts and the log order. Services and configuration are shared by the
 * whole process, so init resets them before each test and cleanup closes the window after it.
 */
#include "OrderedLog.h"
#include "ShownMainWindow.h"
#include "XcbTestDisplay.h"

#include "SettingsKeys.h"
#include "components/LinkHandler/LinkHandlerViewController.h"
#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/LobbyView/LobbyController.h"
#include "components/LoginView/LoginViewController.h"
#include "components/RoomAccessView/RoomAccessViewController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "room/LiveRoom.h"
#include "room/RoomWindows.h"
#include "services/Toast.h"
#include "windows/MainWindow/MainWindowRoomHost.h"
#include "windows/ThumbnailsWindow/ThumbnailsWindow.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Backend/Auth0Service.h>
#include <Corvanta/Backend/AuthWebDelegate.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <xcb/xfixes.h>

#include <algorithm>
#include <thread>

using namespace ShownMainWindow;
using ViewType = MainWindow::ViewType;

namespace {

DeepLink RoomLink(const std::string &roomId, const QString &host = QString::fromStdString(GetConfiguredHost()))
{
    DeepLink link;
    link.type = DeepLink::Type::Room;
    link.roomId = roomId;
    link.url = QUrl(QStringLiteral("https://%1/rooms/%2").arg(host, QString::fromStdString(roomId)));
    return link;
}

Corvanta::Backend::RoomAccessEntity AccessTo(const std::string &roomId)
{
    Corvanta::Backend::RoomAccessEntity access;
    access.accessKind = 2;
    // The room record has to exist before its id can be written through the arrow on the next
    // line.
    access.room = Corvanta::Backend::RoomEntity{};
    access.room->id = roomId;
    return access;
}

// A demo room that lets the signed-in user straight in, with one camera in it.
const char *const OpenRoomData =
    "{\"latencyMs\": 0, \"accounts\": [], \"rooms\": [{\"id\": \"room-open\", \"hash\": \"open-hash\","
    " \"name\": \"Open Room\", \"owner\": \"Olive Owner\", \"public\": false, \"locked\": false,"
    " \"features\": [28, 8], \"signalingUrl\": \"wss://signal.test/room-open\","
    " \"members\": {\"user-1\": {\"permissions\": [11, 21]}},"
    " \"live\": {\"participants\": [{\"userId\": \"u-a\", \"displayName\": \"Ann\", \"joinAfterMs\": 0,"
    " \"streams\": [{\"type\": 0, \"coreId\": \"camera\","
    " \"pattern\": {\"width\": 64, \"height\": 48, \"frameRate\": 30}}]}]}}]}";

bool LoadingIndicatorShown(const MainWindow &window)
{
    return Root(window)->property("loadingIndicatorVisible").toBool();
}

// The demo service's account that signs in with a password.
const std::string DemoEditor = "editor@corvanta.example";

// Stands in for the browser: keeps the sign-in page the core asks for, opens nothing.
class QuietBrowser : public Corvanta::Backend::AuthWebDelegate {
public:
    bool IsWebViewAvailable() override { return false; }
    // Drops both the URL and the callback and counts the call, so a test can wait for the page
    // count and then submit the page through Corvanta::Testing.
    void OpenAuthorizationUrl(const QUrl &, std::function<bool(const QUrl &)>) override { ++pages; }
    int pages = 0;
};

// Keeps the event loop running while it polls, so queued view changes can happen. Gives up after
// 10 seconds and returns false, which the caller must check.
bool WaitForView(MainWindow &window, ViewType view)
{
    return QTest::qWaitFor([&] { return window.GetCurrentView() == view; }, 10000);
}

QString ToastMessage(const MainWindow &window)
{
    // Without a notifier or a current toast the result is an empty string, so a comparison with an
    // expected toast fails instead of reading through a null pointer.
    QQuickItem *toast = window.GetToastNotifier() ? window.GetToastNotifier()->GetCurrent() : nullptr;
    return toast ? toast->property("heading").toString() + " – " + toast->property("message").toString() : QString();
}

// Whether the pointer the X server shows now has no visible pixel.
bool ShownPointerIsBlank(const XcbTestDisplay &x)
{
    // The reply is allocated by xcb and belongs to the caller, hence the free below. The pixels
    // point into the reply, so the answer is worked out before it is freed. A failed request
    // counts as not blank.
    auto *image = xcb_xfixes_get_cursor_image_reply(x.Get(), xcb_xfixes_get_cursor_image(x.Get()), nullptr);
    if (!image)
        return false;
    const uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(image);
    // Each pixel is ARGB with alpha in the top byte: 0x00ffffff is invisible and passes,
    // 0x01000000 is faintly visible and makes the pointer count as shown.
    const bool blank = std::all_of(pixels, pixels + xcb_xfixes_get_cursor_image_cursor_image_length(image),
                                   [](uint32_t argb) { return argb >> 24 == 0; });
    free(image);
    return blank;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// run. A slot whose name ends in _data fills the table for the slot named without the suffix,
// which then runs once per row.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstViewFollowsThePulsingLogo();
    void loadsBeforeTheSceneRunInOrder();
    void accountLoad_data();
    void accountLoad();
    void streamOnlyRoomReopensAfterFreshLoad();
    void roomAccessLeadsIntoTheRoom();
    void leavingARoomEndsItInOrder();
    void roomViewLoadersKeepTheRoom();
    void terminationGoesOnAfterAFailure();
    void startUpLinks_data();
    void startUpLinks();
    void handOffInALiveRoom_data();
    void handOffInALiveRoom();
    void roomLinkWhileInARoomAsksFirst();
    void credentialsExpired();
    void connectionFailure_data();
    void connectionFailure();
    void roomDialogsReturnToTheDashboard();
    void unattendedRoomEndsInsteadOfMovingOn_data();
    void unattendedRoomEndsInsteadOfMovingOn();
    void unattendedRoomShowsNoPointer();
    void closingEndsTheRoomAndSavesTheState();
    void closingInARoomLeavesNoWindowStanding();
    void deviceResetShowsTheLogoAgain();
    void lobbyWaitingForItsRoomShowsTheLogo_data();
    void lobbyWaitingForItsRoomShowsTheLogo();
    void loadingScreenFadesIntoTheLiveRoom();

private:
    // A member rather than a local, so that cleanup can close the window even when a failed check
    // has returned early from the test. Shared ownership lets connectionFailure hand a weak
    // pointer to another thread.
    std::shared_ptr<MainWindow> window;
};

void TestMainWindow::initTestCase()
{
    // Comes before any test makes a window, because Qt Quick takes its graphics API before the
    // first window's scene is set up. Skipping here skips all tests of the class.
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
}

void TestMainWindow::init()
{
    // Starts each test with a cached account and no stored credentials or remembered room. A test
    // that needs a fresh account load turns the cache off itself, before it makes the window.
    SetCachedAccount(true);
    Corvanta::Backend::CredentialStore::Clear();
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomId);
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomHash);
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomsStreamOnlyMode);
    // Fetching left on by an earlier test would let the IsFetching checks pass without the window
    // having started it.
    Corvanta::Backend::AlertsService::Instance()->StopAlertsFetching();
    Corvanta::Backend::BackendAPIService::Instance()->ReloadConnectionConfig();
}

void TestMainWindow::cleanup()
{
    // Also runs after a failed test, and the pointer is null if that test never got as far as
    // making a window.
    if (window)
        window->close();
    window.reset();
    // Runs the event loop for a moment, so that deferred deletions and queued calls of the closed
    // window are done before the next test starts.
    QTest::qWait(50);
}

void TestMainWindow::firstViewFollowsThePulsingLogo()
{
    // Made before the window, so that lines logged while the window is constructed are kept too.
    OrderedLog log;
    window = Make();
    QCOMPARE(window->title(), QStringLiteral("Corvanta Atelier 4.2.2"));
    window->ShowWithPendingLink(std::nullopt);
    QVERIFY(window->isVisible());
    QVERIFY(log.Contains(3, "Using cached account info"));
    // The view is asked for while the scene is still loading, so the request has to wait; the
    // dashboard check below shows that it is carried out afterwards.
    QVERIFY(log.Contains(4, "Waiting for QML to be ready"));
    QVERIFY(Corvanta::Backend::AlertsService::Instance()->IsFetching());

    QVERIFY(WaitForScene(*window));
    QVERIFY(WaitForView(*window, ViewType::Dashboard));
    QCOMPARE(Root(*window)->property("loadingIndicatorVisible").toBool(), false);
    QVERIFY(window->minimumSize() == QSize(800, 600));
}

void TestMainWindow::loadsBeforeTheSceneRunInOrder()
{
    OrderedLog log;
    window = Make();
    window->LoadDashboard();
    window->LoadLogin();
    window->LoadRoomAccess(std::string("hash-1"), RoomMode::Conference, false);
    // Each early load logs one waiting line and leaves the view alone: three loads, a count of
    // three, and still no view.
    QCOMPARE(log.Count("Waiting for QML to be ready"), 3);
    QCOMPARE(window->GetCurrentView(), ViewType::None);

    window->show();
    QVERIFY(WaitForScene(*window));
    // All three ran when the scene became ready; the last one decides the view.
    QCOMPARE(window->GetCurrentView(), ViewType::RoomAccess);
    QVERIFY(!Root(*window)->property("loadingIndicatorVisible").toBool());
    auto *roomAccess = Find<RoomAccessViewController>(*window);
    QVERIFY(roomAccess);
    QCOMPARE(std::get<std::string>(roomAccess->GetTarget()), std::string("hash-1"));
    // The replaced log-in view may be deleted a little later than the view changes, so its absence
    // is waited for.
    QTRY_VERIFY(!Find<LoginViewController>(*window));
}

void TestMainWindow::accountLoad_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("expectedLine");
    // The view is stored as an int and cast back to ViewType in accountLoad.
    QTest::addColumn<int>("expectedView");
    QTest::newRow("signed in") << true << "Account info loaded" << int(ViewType::Dashboard);
    QTest::newRow("nobody signed in") << false << "Failed to load account info" << int(ViewType::Login);
}

void TestMainWindow::accountLoad()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, expectedLine);
    QFETCH(int, expectedView);

    // With a cached account the window would take the path of firstViewFollowsThePulsingLogo and
    // load nothing. This has to precede Make.
    SetCachedAccount(false);
    Corvanta::Testing::LoadDemoDataJson(R"({"accounts": [{"id": "user-1", "email": "ann@example.com", "displayName": "Ann"}]})");
    // The stored user id matches the demo account's id, so the load finds an account. In the other
    // row nothing is stored, the load fails and the log-in view comes.
    if (signedIn)
        Corvanta::Backend::CredentialStore::Store({"access", "refresh", "user-1", 0});

    OrderedLog log;
    window = Make();
    window->ShowWithPendingLink(std::nullopt);
    QVERIFY(log.Contains(3, "Loading account info"));
    QVERIFY(WaitForView(*window, ViewType(expectedView)));
    QVERIFY(log.Contains(3, expectedLine.toStdString()));
    QVERIFY(Corvanta::Backend::AlertsService::Instance()->IsFetching());
    QCOMPARE(Corvanta::Backend::AccountService::Instance()->GetAccountInfo().has_value(), signedIn);
}

void TestMainWindow::streamOnlyRoomReopensAfterFreshLoad()
{
    SetCachedAccount(false);
    Corvanta::Testing::LoadDemoDataJson(R"({"accounts": [{"id": "user-1", "email": "ann@example.com"}]})");
    Corvanta::Backend::CredentialStore::Store({"access", "refresh", "user-1", 0});
    // The remembered room has an id and a hash. The hash is what the room-access view is opened
    // with, while the id is what stands in the stream-only list.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomId, "room-7");
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::RoomHash, "hash-7");
    Corvanta::Configuration::AddStringToArrayProperty(Corvanta::Settings::RoomsStreamOnlyMode, "room-7");

    window = Make();
    window->ShowWithPendingLink(std::nullopt);
    QVERIFY(WaitForView(*window, ViewType::RoomAccess));
    auto *roomAccess = Find<RoomAccessViewController>(*window);
    QVERIFY(roomAccess);
    // The target is a variant. A plain string holds a room hash; the invite form, used in
    // roomAccessLeadsIntoTheRoom, is a pair.
    QCOMPARE(std::get<std::string>(roomAccess->GetTarget()), std::string("hash-7"));

    // Its access leads into the lobby in stream-only mode, which enters by itself.
    emit roomAccess->AccessAvailable(AccessTo("room-7"));
    // The signal is handled before emit returns, so the view is checked without waiting.
    QCOMPARE(window->GetCurrentView(), ViewType::Lobby);
    const auto room = window->GetRoom().lock();
    QVERIFY(room);
    QCOMPARE(room->GetDetails().GetRoomOptions().mode, RoomMode::StreamOnly);
}

void TestMainWindow::roomAccessLeadsIntoTheRoom()
{
    window = MakeReady();
    QVERIFY(window);
    // The pair holds the invite token first and the room id second, which makes it the second
    // alternative of the target variant, read below with std::get<1>.
    window->LoadRoomAccess(std::make_pair(std::string("invite-token"), std::string("room-9")), RoomMode::Conference,
                           false);
    auto *roomAccess = Find<RoomAccessViewController>(*window);
    QVERIFY(roomAccess);
    QCOMPARE(std::get<1>(roomAccess->GetTarget()).first, std::string("invite-token"));

    // An answer without a room record enters nothing.
    emit roomAccess->AccessAvailable(Corvanta::Backend::RoomAccessEntity{});
    // The empty answer has neither a room nor a minimal room, so the room-access view has to stay
    // for the next answer.
    QCOMPARE(window->GetCurrentView(), ViewType::RoomAccess);

    auto access = AccessTo("room-9");
    // This answer carries both records with different ids, and it must still lead into the lobby
    // with a Service room.
    access.minimalRoom = Corvanta::Backend::MinimalRoomEntity{};
    access.minimalRoom->id = "minimal-room";
    emit roomAccess->AccessAvailable(access);
    QCOMPARE(window->GetCurrentView(), ViewType::Lobby);
    const auto room = window->GetRoom().lock();
    QVERIFY(room);
    QCOMPARE(room->GetDetails().GetRoomOptions().roomKind, RoomKind::Service);
    QCOMPARE(room->GetDetails().GetRoomOptions().maxVisibleStreams, 25);

    window->LoadLiveRoomView();
    QCOMPARE(window->GetCurrentView(), ViewType::LiveRoom);
    // Going from the lobby to the live room must carry the same room object along; a second one
    // would mean a second connection.
    QCOMPARE(window->GetRoom().lock(), room);

    // Leaving the room-access view by cancelling returns to the dashboard.
    window->LoadRoomAccess(std::string("hash-2"), RoomMode::Conference, false);
    // The local pointer above still holds the old room, so this doesn't show that the object is
    // gone. It shows that the window no longer hands out a room.
    QVERIFY(window->GetRoom().expired());
    emit Find<RoomAccessViewController>(*window)->OnCancelled();
    QCOMPARE(window->GetCurrentView(), ViewType::Dashboard);
}

void TestMainWindow::leavingARoomEndsItInOrder()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLobbyView("room-1", RoomMode::Conference, true);
    // Kept weak on purpose: a shared pointer here would keep the room alive and the expired check
    // after LoadDashboard would fail.
    std::weak_ptr<LiveRoom> room = window->GetRoom();
    QVERIFY(!room.expired());
    // The stream manager is reached through the VideoRoom singleton, not through the room, so it
    // can still be asked after the room has ended.
    const auto incoming = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    incoming->SetRemoteVolume("stream-1", 0.5);

    // Made after the lobby has loaded, so that the order is checked on the lines of the teardown
    // alone.
    OrderedLog log;
    window->LoadDashboard();
    QCOMPARE(window->GetCurrentView(), ViewType::Dashboard);
    // The test holds no shared pointer, so expired means that the room object has been destroyed
    // by the time LoadDashboard returns.
    QVERIFY(room.expired());
    QVERIFY(log.InOrder({"Terminating live room", "All local captures ended", "Room connection terminated"}));
    // A volume set in one room must not carry over to the next: 0.5 is back at 1.0 once the room
    // has ended.
    QCOMPARE(incoming->GetRemoteVolume("stream-1"), 1.0);

    // The next room view makes a new room object.
    window->LoadLobbyView("room-2", RoomMode::Conference, false);
    QVERIFY(window->GetRoom().lock());
}

void TestMainWindow::roomViewLoadersKeepTheRoom()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLiveRoomView();
    QCOMPARE(window->GetCurrentView(), ViewType::LiveRoom);
    // Holding the room keeps its address from being reused, so the comparison below really tells
    // the same object from a new one.
    const auto room = window->GetRoom().lock();
    QVERIFY(room);

    // The lobby of the same room object, connection started again.
    window->LoadLobbyView("room-3", RoomMode::ViewOnly, false);
    QCOMPARE(window->GetCurrentView(), ViewType::Lobby);
    QCOMPARE(window->GetRoom().lock(), room);
    QCOMPARE(room->GetDetails().GetRoomOptions().mode, RoomMode::ViewOnly);

    // Nothing of these while a room view is shown.
    window->LoadGenericJanusVideoRoom({"wss://janus.example", "t", "janus-room", "Ann"});
    window->LoadStreamToPodium({1, {"wss://podium.example", "t", "podium-room", "Ann"}});
    window->LoadLiveRoomViewNoninteractive(std::nullopt);
    // One check for each way an ignored call could show: a podium or generic room would change the
    // kind, and a noninteractive load would change the mode or suppress the toasts.
    QCOMPARE(room->GetDetails().GetRoomOptions().roomKind, RoomKind::Service);
    QCOMPARE(room->GetDetails().GetRoomOptions().mode, RoomMode::ViewOnly);
    QVERIFY(!window->GetToastNotifier()->IsSuppressed());

    window->LoadDashboard();
    // The same call that was ignored above now goes through, because the dashboard has ended the
    // room.
    window->LoadStreamToPodium({1, {"wss://podium.example", "t", "podium-room", "Ann"}});
    QCOMPARE(window->GetCurrentView(), ViewType::Lobby);
    QCOMPARE(window->GetRoom().lock()->GetDetails().GetRoomOptions().roomKind, RoomKind::Podium);
}

void TestMainWindow::terminationGoesOnAfterAFailure()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLobbyView("room-1", RoomMode::Conference, false);
    // Arms a failure for the next call of that name, which the teardown makes. The text given here
    // comes back in the log line checked below.
    Corvanta::Testing::FailNextCall("OutgoingStreamManager.EndAllCaptures", "capture stuck", "500");

    OrderedLog log;
    window->LoadDashboard();
    QVERIFY(log.Contains(2, "Cleanup failed with exception: capture stuck"));
    // The connection must still be terminated after the failed step. Stopping at the exception
    // would leave the room connected behind the dashboard.
    QVERIFY(log.InOrder({"Cleanup failed", "Room connection terminated"}));
    QVERIFY(window->GetRoom().expired());
    QCOMPARE(window->GetCurrentView(), ViewType::Dashboard);
}

void TestMainWindow::startUpLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("expectedView");
    const QString host = QString::fromStdString(GetConfiguredHost());
    QTest::newRow("room") << "https://" + host + "/rooms/7f1c1d70-9f3e-4d5e-8a8c-3e3d1c0f2a10" << int(ViewType::RoomAccess);
    QTest::newRow("special invite")
        << "https://" + host + "/accept_special_invite/tok?roomId=7f1c1d70-9f3e-4d5e-8a8c-3e3d1c0f2a10"
        << int(ViewType::RoomAccess);
    QTest::newRow("reset password") << "https://" + host + "/reset-password?token=abc" << int(ViewType::Dashboard);
    // Acted on without a view of its own: the logo stays.
    QTest::newRow("single sign-on") << "https://" + host + "/sso" << int(ViewType::None);
    QTest::newRow("box integration") << "https://" + host + "/integrations/box" << int(ViewType::None);
}

void TestMainWindow::startUpLinks()
{
    QFETCH(QString, link);
    QFETCH(int, expectedView);
    const auto parsed = ParseDeepLink(QUrl(link));
    QVERIFY(parsed);

    window = Make();
    window->ShowWithPendingLink(parsed);
    // The link is taken over during the call itself, before the scene is ready, so it can't be
    // acted on a second time later.
    QVERIFY(!window->GetPendingLink());
    QVERIFY(WaitForScene(*window));
    // Rows that expect no view have nothing to wait for. The pause gives a wrongly loaded view the
    // time to appear.
    QTest::qWait(100);
    QCOMPARE(int(window->GetCurrentView()), expectedView);
    // The logo shows exactly when no view is loaded, so one expected value decides both checks.
    QCOMPARE(Root(*window)->property("loadingIndicatorVisible").toBool(), expectedView == int(ViewType::None));
    if (expectedView == int(ViewType::None))
        SaveScreenshot(QStringLiteral("mainwindow-loading"), window.get());
}

// What another start hands over while the user is in a room: only a link the user must answer
// can take them out of it, and only after asking.
void TestMainWindow::handOffInALiveRoom_data()
{
    // The text selects how handOffInALiveRoom builds the link: "callback" in it makes a sign-in
    // callback, an "@other" ending a link to another server, and the rest is used as the room id
    // in a link.
    QTest::addColumn<QString>("handOff");
    QTest::addColumn<bool>("asks");
    QTest::newRow("callback, no sign-in waiting") << "callback" << false;
    QTest::newRow("callback of the sign-in waiting") << "waited-for callback" << false;
    QTest::newRow("callback of an earlier sign-in") << "stale callback" << false;
    QTest::newRow("own room's link") << "room-a" << false;
    QTest::newRow("own room's link, by hash") << "hash-a" << false;
    // The id equals the own room's, but the host differs, so it counts as another room and the
    // user is asked.
    QTest::newRow("own room's id on another server") << "room-a@other" << true;
    QTest::newRow("another room's link") << "room-b" << true;
}

void TestMainWindow::handOffInALiveRoom()
{
    QFETCH(QString, handOff);
    QFETCH(bool, asks);
    window = MakeReady();
    QVERIFY(window);
    auto browser = std::make_shared<QuietBrowser>();
    auto auth = Corvanta::Backend::Auth0Service::Instance();
    // The delegate belongs to a service shared by the whole process, so the application's own one
    // is kept to be put back.
    const auto appBrowser = auth->GetWebDelegate();
    auth->SetWebDelegate(browser);
    // Runs on every way out, including the early return of a failed check, so a waiting sign-in or
    // the quiet browser can't reach the next test.
    const auto restore = qScopeGuard([&] {
        Corvanta::Testing::ResetSignIn();
        auth->SetWebDelegate(appBrowser);
    });
    QSignalSpy unexpected(auth.get(), &Corvanta::Backend::Auth0Service::UnexpectedAuthorizationCode);
    window->LoadLiveRoomView();
    const auto room = window->GetRoom().lock();
    // Gives the room the id and hash that the own-room rows must match; without them those links
    // would have nothing to be compared with.
    room->GetDetails().SetRoomInformation("room-a", "hash-a");

    std::optional<QFuture<Corvanta::Backend::AccountInfoEntity>> signIn;
    std::optional<DeepLink> link;
    if (handOff.contains("callback")) {
        // The state belongs to no sign-in. The first row uses this callback as it stands; the
        // other two replace it with one from a real sign-in page.
        std::string callback = "corvanta://callback?code=the-code&state=no-such-sign-in";
        if (handOff != "callback") {
            // The shipped demo accounts, which sign in with the demo password.
            QVERIFY(Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
            // Set after loading, because demo data can bring a latency of its own, as the
            // latencyMs entry in OpenRoomData shows.
            Corvanta::Testing::SetLatencyMs(0);
            signIn = Corvanta::Backend::AccountService::Instance()->LogIn(DemoEditor);
            // The page is opened asynchronously, and its URL can't be submitted before it exists.
            QTRY_COMPARE(browser->pages, 1);
            const auto page =
                Corvanta::Testing::SubmitSignInPage(Corvanta::Testing::LastSignInPageUrl(), {}, "corvanta-demo");
            callback = page.callbackLink;
            // On failure this prints the page that came back, which is where a refused sign-in
            // would explain itself.
            QVERIFY2(!callback.empty(), page.page.c_str());
        }
        if (handOff == "stale callback") {
            // A newer sign-in replaces the one the callback was made for.
            Corvanta::Backend::AccountService::Instance()->LogIn(DemoEditor);
            // Waiting for the second page makes sure that the newer sign-in has taken over before
            // the older callback is delivered.
            QTRY_COMPARE(browser->pages, 2);
        }
        link = ParseDeepLink(callback);
    } else if (handOff.endsWith("@other")) {
        // Cuts off the six characters of "@other": "room-a@other" becomes the id "room-a" on a
        // foreign host.
        link = RoomLink(handOff.chopped(6).toStdString(), "app.other.example");
    } else {
        link = RoomLink(handOff.toStdString());
    }
    QVERIFY(link);

    window->OpenDeepLink(*link);
    QCOMPARE(window->GetCurrentView(), ViewType::LiveRoom);
    // Checked straight after the call: even a link to another room must leave the user where they
    // are until they answer.
    QCOMPARE(window->GetRoom().lock(), room);
    auto *links = Find<LinkHandlerViewController>(*window);
    QVERIFY(links);
    QObject *question = DialogIn(*window, "roomJoinConfirmationModal");
    // Waits only where the question is expected. The other rows process pending events once and
    // then check that it has stayed closed.
    if (asks)
        QTRY_VERIFY(IsOpen(question));
    QCoreApplication::processEvents();
    QCOMPARE(IsOpen(question), asks);
    if (handOff == "waited-for callback") {
        // The callback must finish the sign-in that waits for it and must not be reported as
        // unexpected as well.
        QTRY_VERIFY(signIn->isFinished());
        QCOMPARE(signIn->result().email, DemoEditor);
        QCOMPARE(unexpected.count(), 0);
    } else if (handOff.contains("callback")) {
        // Covers the made-up and the stale callback: each is reported once and changes nothing in
        // the room.
        QCOMPARE(unexpected.count(), 1);
    }
    if (asks) {
        // Declining the question must keep both the view and the very same room object.
        links->roomJoinCancel();
        QCOMPARE(window->GetCurrentView(), ViewType::LiveRoom);
        QCOMPARE(window->GetRoom().lock(), room);
    }
    QCoreApplication::processEvents();
    QCOMPARE(window->GetCurrentView(), ViewType::LiveRoom);
}

void TestMainWindow::roomLinkWhileInARoomAsksFirst()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLobbyView("room-a", RoomMode::Conference, false);
    window->GetRoom().lock()->GetDetails().SetRoomInformation("room-a", "hash-a");
    auto *links = Find<LinkHandlerViewController>(*window);
    QVERIFY(links);

    // A second link while asked: only the newer one can open a room.
    QVERIFY(window->OpenDeepLink(RoomLink("room-b")));
    // Opened before the first question is answered. The single confirmation below must lead to
    // room-c, with room-b forgotten.
    QVERIFY(window->OpenDeepLink(RoomLink("room-c")));
    links->roomJoinConfirm();
    QCOMPARE(window->GetCurrentView(), ViewType::RoomAccess);
    // The link's room id arrives as the plain string form of the target.
    QCOMPARE(std::get<std::string>(Find<RoomAccessViewController>(*window)->GetTarget()), std::string("room-c"));
    QVERIFY(window->GetRoom().expired());
}

void TestMainWindow::credentialsExpired()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLiveRoomView();
    emit Corvanta::Backend::BackendAPIService::Instance()->CredentialsExpired();
    // No wait is needed: the room has ended and the view has changed by the time emit returns.
    QCOMPARE(window->GetCurrentView(), ViewType::Login);
    QVERIFY(window->GetRoom().expired());
    QCOMPARE(ToastMessage(*window), QStringLiteral("Error – Credentials expired"));

    // Already at the log-in view: the toast, and no view change.
    auto *login = Find<LoginViewController>(*window);
    emit Corvanta::Backend::BackendAPIService::Instance()->CredentialsExpired();
    // The same pointer shows that the view was kept. A reload would make a new controller and lose
    // what the user had typed.
    QCOMPARE(Find<LoginViewController>(*window), login);
}

void TestMainWindow::connectionFailure_data()
{
    // The kind is an int because OnRoomConnectionFailed takes one. The toast follows this reported
    // number, as the window is in the same live room in each row.
    QTest::addColumn<int>("roomKind");
    QTest::addColumn<QString>("toast");
    QTest::newRow("room") << 0 << "Error – Room connection failed";
    QTest::newRow("generic video room") << 3 << "Error – Room connection failed";
    QTest::newRow("podium") << 2 << "Error – Podium connection failed";
}

void TestMainWindow::connectionFailure()
{
    QFETCH(int, roomKind);
    QFETCH(QString, toast);
    window = MakeReady();
    QVERIFY(window);
    window->LoadLiveRoomView();

    // The core reports on a thread of its own; nothing happens before the window's thread gets to it.
    std::thread([weak = std::weak_ptr<MainWindow>(window), roomKind] {
        // The thread holds the window weakly and locks it for the length of the call, so the
        // report can't run on a destroyed window.
        if (const auto locked = weak.lock())
            locked->OnRoomConnectionFailed(roomKind);
    }).join();
    // The report has been made, since the thread is joined, but no events have run since. The view
    // can therefore change only in the wait that follows.
    QCOMPARE(window->GetCurrentView(), ViewType::LiveRoom);
    QVERIFY(WaitForView(*window, ViewType::Dashboard));
    QCOMPARE(ToastMessage(*window), toast);
    QVERIFY(window->GetRoom().expired());
}

void TestMainWindow::roomDialogsReturnToTheDashboard()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLiveRoomView();
    window->ShowKickedFromRoomModal("Review");
    // Queued: the dashboard comes after the caller has returned.
    QCOMPARE(window->GetCurrentView(), ViewType::LiveRoom);
    // Runs the event loop, which lets the queued move happen.
    QVERIFY(WaitForView(*window, ViewType::Dashboard));
    QObject *modal = DialogIn(*window, "kickedFromRoomModal");
    QVERIFY(modal);
    // The dialog may open a moment after the dashboard has loaded, so its open state is waited
    // for.
    QTRY_VERIFY(IsOpen(modal));
    SaveScreenshot(QStringLiteral("mainwindow-kicked-from-room"), window.get());
}

void TestMainWindow::unattendedRoomEndsInsteadOfMovingOn_data()
{
    QTest::addColumn<QString>("event");
    // Only the regular end of a session gives 0; the four rows where the room was lost or refused
    // give 1.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("why");
    QTest::newRow("refused before it entered the window") << "refused" << 1 << "Room connection failed";
    QTest::newRow("key refused by the service") << "unknown key" << 1 << "Room connection failed: Unknown stream key";
    QTest::newRow("removed") << "removed" << 1 << "Removed from the room";
    QTest::newRow("session ended") << "ended" << 0 << "The room's session has ended";
    QTest::newRow("credentials expired") << "expired" << 1 << "The room was left";
}

// A recorder has nobody to sign in or to pick another room: what would move an attended window on
// ends the room and the recorder, once, and neither the log-in page nor the dashboard comes.
void TestMainWindow::unattendedRoomEndsInsteadOfMovingOn()
{
    QFETCH(QString, event);
    QFETCH(int, exitCode);
    QFETCH(QString, why);
    SetCachedAccount(false);
    window = MakeReady();
    QVERIFY(window);
    // Collects every call instead of the last one, so that a second end would show in the count.
    QList<QPair<int, QString>> ends;
    window->SetUnattendedEnd(
        [&ends](int code, const std::string &text) { ends.append({code, QString::fromStdString(text)}); });
    // The window owns the new room and the test keeps it weak, so that the expired check below can
    // hold once the recorder has ended.
    const std::weak_ptr<LiveRoom> room = window->CreateRoom();
    if (event == "refused") {
        // The core's notice, on a thread of its own, before the room entered the window.
        std::thread([room] {
            // The lock lasts only for the call and is released before the thread is joined, so it
            // doesn't keep the room alive past its end.
            if (const auto held = room.lock())
                held->GetCoreDelegate()->RoomConnectionFailed();
        }).join();
    } else if (event == "unknown key") {
        // The service's reason goes along to the recorder's end.
        room.lock()->GetStarts().StartNoninteractive(
            {"app.corvanta.example", "443", "wss://signal.corvanta.example/room-studio", 0}, {"sk-nobody", {}, {}, {}},
            "room-studio", RoomOptions{RoomKind::Service, RoomMode::Recording, 1, 25});
    } else {
        // These three events need a room that is already shown, unlike the two above, which end it
        // before a view is loaded.
        window->LoadLiveRoomViewNoninteractive(std::nullopt);
        QVERIFY(WaitForView(*window, ViewType::Lobby));
        if (event == "removed")
            window->ShowKickedFromRoomModal("Studio A");
        else if (event == "ended")
            window->ShowRoomSessionEndedModal();
        else
            emit Corvanta::Backend::BackendAPIService::Instance()->CredentialsExpired();
    }
    // The end may come through the event loop, so the first one is waited for. Its code and text
    // are compared as one pair.
    QTRY_COMPARE(ends.size(), 1);
    QCOMPARE(ends.first(), qMakePair(exitCode, why));
    QVERIFY(room.expired());
    // Later notices, and the moves they ask for, end nothing again.
    window->OnRoomConnectionFailed(0);
    window->LoadDashboard();
    // Gives the queued part of the late failure notice time to run, so that a second end would be
    // counted.
    QTest::qWait(50);
    QCOMPARE(ends.size(), 1);
    // The view is checked by what it must not be, because some rows never loaded one and others
    // were in the lobby.
    QVERIFY(window->GetCurrentView() != ViewType::Login && window->GetCurrentView() != ViewType::Dashboard);
}

// Nobody watches a recorder: its window shows no pointer over the pictures or the stand-by text, the
// scene's own pointer shapes included; a window that leaves the room view shows it again.
void TestMainWindow::unattendedRoomShowsNoPointer()
{
    window = MakeReady();
    QVERIFY(window);
    // A connection of its own to the X server, so the test reads the pointer the server really
    // shows and not the shape Qt believes it has set.
    XcbTestDisplay x;
    QVERIFY(x.IsOpen());
    // XFixes wants a client to state its version before other requests, and cursor images need at
    // least version 1. The reply isn't used, but it has to be freed.
    free(xcb_xfixes_query_version_reply(x.Get(), xcb_xfixes_query_version(x.Get(), 4, 0), nullptr));
    // Takes fractions of the window size: 0.1 in a window 1000 pixels wide is x = 100, which
    // mapToGlobal then turns into screen coordinates.
    const auto pointAt = [&](double fx, double fy) {
        const QPoint at = window->mapToGlobal(QPoint(int(window->width() * fx), int(window->height() * fy)));
        // With no source window and the root as destination, the position is absolute on the
        // screen. The X protocol carries it in 16 bits, hence the casts.
        xcb_warp_pointer(x.Get(), XCB_NONE, x.Root(), 0, 0, 0, 0, int16_t(at.x()), int16_t(at.y()));
        x.Sync();
    };
    pointAt(0.5, 0.5);
    // The starting point: the pointer is visible in an ordinary view, so a blank one later is the
    // work of the noninteractive room.
    QTRY_VERIFY(!ShownPointerIsBlank(x));

    window->LoadLiveRoomViewNoninteractive(std::nullopt);
    QVERIFY(WaitForView(*window, ViewType::Lobby));
    // The centre, a corner and the lower edge, since items in different places may each set a
    // pointer shape of their own.
    for (const auto &[fx, fy] : std::vector<std::pair<double, double>>{{0.5, 0.5}, {0.1, 0.1}, {0.5, 0.9}}) {
        pointAt(fx, fy);
        QTRY_VERIFY(ShownPointerIsBlank(x));
    }

    window->LoadDashboard();
    QVERIFY(WaitForView(*window, ViewType::Dashboard));
    pointAt(0.5, 0.5);
    QTRY_VERIFY(!ShownPointerIsBlank(x));
}

void TestMainWindow::closingEndsTheRoomAndSavesTheState()
{
    window = MakeReady();
    QVERIFY(window);
    window->setGeometry(100, 80, 1024, 700);
    // The window system applies the size later. Closing before that would save the old one.
    QTRY_COMPARE(window->geometry().size(), QSize(1024, 700));

    OrderedLog log;
    window->close();
    // The state is saved before the room is torn down, and all of it has happened by the time
    // close returns.
    QVERIFY(log.InOrder({"Window closed", "Saving window state", "Terminating live room", "Room connection terminated"}));
    // The state is one string of five fields parted by spaces. The size set above comes back as
    // the third and fourth, 1024 and 700; the first two are left out of the comparison.
    const QStringList saved =
        QString::fromStdString(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::MainWindowState, {}))
            .split(' ');
    QCOMPARE(saved.size(), 5);
    QCOMPARE(saved.mid(2), (QStringList{"1024", "700", "0"}));
}

// One close ends the program from a live room: the room's own top-level windows (here the detached
// thumbnails) close with it, so none is left that keeps the main loop running.
void TestMainWindow::closingInARoomLeavesNoWindowStanding()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLiveRoomView();
    const auto room = window->GetRoom().lock();
    QVERIFY(room);
    // The thumbnails are detached from the live room view, so its controller has to exist first.
    QTRY_VERIFY(MainWindowRoomHost::Of(*room)->GetLiveRoomViewController());
    room->GetWindows().DetachThumbnails(0);
    // Makes sure that a second top-level window really stands. Without it the check after close
    // would pass with nothing to prove.
    QTRY_COMPARE(VisibleWindows<ThumbnailsWindow>().size(), 1);

    window->close();
    QStringList standing;
    // Picks the windows that keep Qt from quitting when the last window closes: visible ones
    // without a transient parent that aren't tooltips.
    for (QWindow *shown : QGuiApplication::topLevelWindows())
        if (shown->isVisible() && !shown->transientParent() && shown->type() != Qt::ToolTip)
            standing << QString::fromLatin1(shown->metaObject()->className());
    // Names the classes of the windows left open in the failure message.
    QVERIFY2(standing.isEmpty(), qPrintable(standing.join(", ")));
}

void TestMainWindow::deviceResetShowsTheLogoAgain()
{
    window = MakeReady();
    QVERIFY(window);
    window->LoadLiveRoomViewNoninteractive(Corvanta::AudioPlaybackSettings{3, true});
    // The noninteractive room suppresses toasts. This is checked first, so that the opposite check
    // after the reset means something.
    QVERIFY(window->GetToastNotifier()->IsSuppressed());
    const auto room = window->GetRoom().lock();
    QVERIFY(room);

    // Made after the first scene is ready and before the reset, so it counts the rebuilt scene
    // alone and can't miss it.
    QSignalSpy ready(window.get(), &VulkanWindow::QmlReady);
    window->GetVulkanContext()->ResetDevice();
    // The view is dropped within the call, before the new scene exists.
    QCOMPARE(window->GetCurrentView(), ViewType::None);
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, 30000);
    // The rebuilt scene shows only the logo until a view is loaded; the room lives on.
    QCOMPARE(window->GetCurrentView(), ViewType::None);
    QVERIFY(Root(*window)->property("loadingIndicatorVisible").toBool());
    QCOMPARE(window->GetRoom().lock(), room);
    // The suppression belonged to the view that went with the old scene and must not outlive it.
    QVERIFY(!window->GetToastNotifier()->IsSuppressed());
    // The objects that aren't part of a view have to be made anew too, or links would find no
    // handler after a reset.
    QVERIFY(Find<LinkHandlerViewController>(*window));
}

void TestMainWindow::lobbyWaitingForItsRoomShowsTheLogo_data()
{
    QTest::addColumn<bool>("enterAtOnce");
    QTest::newRow("the user enters") << false;
    QTest::newRow("entered at once") << true;
}

// Until its room is ready the lobby has nothing but black to show: the window's logo stands over it
// then. A lobby that enters at once shows its own loading screen instead.
void TestMainWindow::lobbyWaitingForItsRoomShowsTheLogo()
{
    QFETCH(bool, enterAtOnce);
    // Loaded before the latency is set, because this data carries a latencyMs of 0.
    Corvanta::Testing::LoadDemoDataJson(OpenRoomData);
    // The service answers late enough for the lobby to be seen waiting.
    Corvanta::Testing::SetLatencyMs(300);
    // The latency holds for the whole process. The guard puts it back to 0 even when a check fails
    // and returns early.
    const auto restore = qScopeGuard([] { Corvanta::Testing::SetLatencyMs(0); });
    window = MakeReady();
    QVERIFY(window);
    window->LoadLobbyView("open-hash", RoomMode::Conference, enterAtOnce);
    const auto room = window->GetRoom().lock();
    QVERIFY(room);
    // A guarded pointer, since the lobby can be deleted while the event loop runs; a plain one
    // would then dangle.
    QPointer<LobbyController> lobby = MainWindowRoomHost::Of(*room)->GetLobbyController();
    QVERIFY(lobby);
    // The precondition for the next check: the delayed answer hasn't arrived yet, so the lobby is
    // still waiting.
    QVERIFY(!room->IsInitialized());
    // The logo is expected only in the row where the user enters; a lobby that enters at once
    // covers the wait itself.
    QCOMPARE(LoadingIndicatorShown(*window), !enterAtOnce);

    if (!enterAtOnce) {
        // Once the room is ready the lobby has something to show, so the logo must be gone. This
        // row ends here.
        QTRY_VERIFY_WITH_TIMEOUT(lobby->IsInitialized(), 15000);
        QVERIFY(!LoadingIndicatorShown(*window));
        return;
    }
    // Leaving before the room is ready takes the logo away with the lobby.
    window->LoadDashboard();
    QVERIFY(!LoadingIndicatorShown(*window));
}

// The lobby's loading screen stays over the live room while the room's black curtain fades out, and
// fades with it: no black window between the two.
void TestMainWindow::loadingScreenFadesIntoTheLiveRoom()
{
    Corvanta::Testing::LoadDemoDataJson(OpenRoomData);
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    window = MakeReady();
    QVERIFY(window);
    // The last argument makes the lobby enter by itself, so the live room comes without any action
    // of the user.
    window->LoadLobbyView("open-hash", RoomMode::Conference, true);
    const auto room = window->GetRoom().lock();
    QVERIFY(room);
    auto *host = MainWindowRoomHost::Of(*room);
    // Turns null when the lobby is deleted, which is how the end of the loading screen is noticed
    // below.
    QPointer<LobbyController> lobby = host->GetLobbyController();
    QVERIFY(lobby);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetCurrentView() == ViewType::LiveRoom, 15000);

    auto *liveRoom = host->GetLiveRoomViewController();
    QVERIFY(liveRoom);
    auto *curtain = FindNamed(*window, "enterTransition");
    QVERIFY(curtain);
    QVERIFY(lobby);
    QCOMPARE(lobby->GetViewState(), int(LobbyController::LoadingRoom));
    QVERIFY(lobby->isVisible());
    // Being higher in z paints the loading screen over the live room; being disabled keeps it from
    // taking the input meant for the room.
    QVERIFY(lobby->z() > liveRoom->z());
    QVERIFY(!lobby->isEnabled());
    // The loading screen follows every step the curtain's fade takes. A loaded machine may give the fade
    // only a step or two, so the test follows its changes rather than trying to catch it half-way.
    int steps = 0;
    bool followed = true;
    // The context object of the connection. Declared after the variables the lambda refers to, it
    // is destroyed before them, so the lambda can't run on dead locals after an early return.
    QObject watch;
    connect(curtain, &QQuickItem::opacityChanged, &watch, [&] {
        ++steps;
        // Compared only while the curtain is still visible: qFuzzyCompare is of no use against 0,
        // and at 0 the lobby may already be going.
        if (lobby && curtain->opacity() > 0 && !qFuzzyCompare(lobby->opacity(), curtain->opacity()))
            followed = false;
    });
    QTRY_VERIFY2(!lobby, "the loading screen goes with the curtain");
    // Without a single step nothing would have been compared, and followed would still be true
    // from its start value.
    QVERIFY(steps > 0);
    QVERIFY(followed);
    QVERIFY(liveRoom->isVisible());
    QVERIFY(!LoadingIndicatorShown(*window));
}

// Supplies main with a GUI application. The generated moc source is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
