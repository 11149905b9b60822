/*
 * Runs the lobby in a real main window on demo data and checks entering, waiting for the host,
 * being turned away, the texts, the camera preview and the layout. init() loads the data, signs in
 * the user "me", clears what earlier tests saved or recorded and makes a new window. OpenLobby()
 * then takes that window to a room's lobby and waits until it can be used. From there the tests
 * press the QML buttons, play the host through Corvanta::Testing, and compare the controller, the
 * items on screen, the saved settings and the tracked events. Without a Vulkan device the whole
 * class is skipped.
 */
#include "ShownMainWindow.h"
#include "TelemetryEvents.h"

#include "components/LobbyView/LobbyController.h"
#include "components/StreamModals/MainDeviceSettings/DeviceInfo.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "windows/MainWindow/MainWindowRoomHost.h"
#include "SettingsKeys.h"

#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/Testing.h>

#include <QFile>
#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace ShownMainWindow;
using ViewType = MainWindow::ViewType;

namespace {

// In milliseconds, and a limit rather than a delay: the waits end as soon as their condition
// holds.
constexpr int Timeout = 15000;

// Three rooms of the local user "me": open, locked with "me" a member (who may join), and locked and
// private to others (the host must let "me" in); a simulated camera stands in for a real one.
const char *DemoData = R"({
    "latencyMs": 0,
    "accounts": [],
    "cameras": [{"name": "Demo Camera", "pattern": {"width": 64, "height": 48, "frameRate": 30}}],
    "rooms": [
        {"id": "room-open", "hash": "open-hash", "name": "Open Room", "locked": false,
         "lobby": ["x", "y", "z"], "members": {"me": {}}},
        {"id": "room-member", "hash": "member-hash", "name": "Member Room", "locked": true,
         "members": {"me": {}}},
        {"id": "room-closed", "hash": "closed-hash", "name": "Closed Room", "locked": true, "public": false,
         "members": {"host": {}}}
    ]
})";

// The same data with the closed room's host answering by itself at once.
std::string WithHostAnswer(bool admit)
{
    // Qt's JSON types are values, so each level taken out here is a copy. The changed room has to
    // be put back into the array and the array back into the object, or the change would be lost.
    QJsonObject data = QJsonDocument::fromJson(DemoData).object();
    QJsonArray rooms = data["rooms"].toArray();
    // Index 2 is "room-closed", so the order of the rooms in DemoData matters here.
    QJsonObject closed = rooms[2].toObject();
    closed["hostAnswer"] = QJsonObject{{"admit", admit}, {"afterMs", 0}};
    rooms[2] = closed;
    data["rooms"] = rooms;
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

// The local user's microphones: the first (the default) with a short name, the second with one longer
// than the device box.
const QString LongMicrophoneName = QStringLiteral("Headset Microphone of the Edit Suite on the Second Floor (Analog Stereo)");

std::string WithMicrophones()
{
    QJsonObject data = QJsonDocument::fromJson(DemoData).object();
    // The order counts: the first entry is the default, which the lobby shows as "Default: Desk
    // Mic".
    data["microphones"] = QJsonArray{QJsonObject{{"name", "Desk Mic"}}, QJsonObject{{"name", LongMicrophoneName}}};
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

// The text item under `from` that shows `text`.
QQuickItem *TextShowing(QQuickItem *from, const QString &text)
{
    // Searches depth first and returns the first match. A null start gives null, so a missing
    // parent simply reads as "not found".
    if (!from)
        return nullptr;
    // Text items have a "truncated" property. Asking for it passes over controls that merely carry
    // the same text, and callers can then read whether the name was elided.
    if (from->property("text").toString() == text && from->property("truncated").isValid())
        return from;
    for (QQuickItem *child : from->childItems())
        if (QQuickItem *found = TextShowing(child, text))
            return found;
    return nullptr;
}

// Takes the whole key out, so the data describes a machine without any camera.
std::string WithoutCameras()
{
    QJsonObject data = QJsonDocument::fromJson(DemoData).object();
    data.remove("cameras");
    return QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString();
}

int EntryRequests()
{
    int count = 0;
    // rfind() with position 0 tests for a prefix: "entry-request:me" counts, "entry-request:other"
    // does not.
    for (const auto &request : Corvanta::Testing::TakeModerationRequests())
        count += request.rfind("entry-request:me", 0) == 0 ? 1 : 0;
    return count;
}

// What a design-system button shows now.
QString ShownText(QQuickItem *button)
{
    // The text is read from the button's content item, which is what the user sees. A null button
    // or one without content gives an empty string, which fails a comparison instead of crashing.
    auto *content = button ? button->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->property("text").toString() : QString();
}

QString Text(const MainWindow &window, const char *name)
{
    QQuickItem *item = FindNamed(window, name);
    // A missing item yields "<missing roomNameLabel>", for instance, so the failed comparison says
    // which name was not found.
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

class tst_LobbyView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entryRequest_data();
    void entryRequest();
    void hostAnswer_data();
    void hostAnswer();
    void lobbyEnteredIsSentOnce();
    void backToDashboardFromAccessDenied();
    void participantLine_data();
    void participantLine();
    void buttonTexts_data();
    void buttonTexts();
    void streamOnlyToggleWritesTheRoomMode();
    void cameraPreview_data();
    void cameraPreview();
    void withoutRoom();
    void devicePanelFitsTheLobby_data();
    void devicePanelFitsTheLobby();
    void thePictureStaysPutWhenTheDeviceChanges_data();
    void thePictureStaysPutWhenTheDeviceChanges();

private:
    // The lobby of that room on the window, initialised; null when it did not get there.
    LobbyController *OpenLobby(const char *hash);
    QQuickItem *EnterButton() const { return FindNamed(*window, "enterRoomButton"); }
    // Emits the signal itself, so the button's position and enabled state play no part. That is
    // how a test can press a button a second time after it was used.
    void Press(QQuickItem *button) { QVERIFY(QMetaObject::invokeMethod(button, "clicked")); }

    std::shared_ptr<MainWindow> window;
    // Keeps the room alive while a test changes its details directly; cleanup() has to release it.
    std::shared_ptr<LiveRoom> room;
    // Turns null when the lobby is destroyed, which lets a test see that the live room has
    // replaced it.
    QPointer<LobbyController> shownLobby;
};

void tst_LobbyView::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::TelemetryService::Instance()->Init();
}

void tst_LobbyView::init()
{
    // Tests that need other data load it again before OpenLobby(), since the lobby takes its room
    // and devices from there.
    Corvanta::Testing::LoadDemoDataJson(DemoData);
    Corvanta::Testing::SetLatencyMs(0);
    // The id "me" has to match the member in DemoData and the prefix that EntryRequests() counts.
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    // An empty camera setting is how the tests recognise that nothing was applied, so a value
    // saved by an earlier row has to go.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::DeviceCameraName);
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomsStreamOnlyMode);
    // The result is dropped on purpose: requests left from an earlier row must not be counted in
    // this one.
    Corvanta::Testing::TakeModerationRequests();
    // With the events file gone, a test can expect exactly one event instead of comparing with an
    // earlier count.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    window = MakeReady();
    QVERIFY(window);
}

void tst_LobbyView::cleanup()
{
    // The test's own reference goes first, so that it does not keep the room alive while the
    // window closes.
    room.reset();
    // The window is null when init() did not get as far as making one.
    if (window)
        window->close();
    window.reset();
}

LobbyController *tst_LobbyView::OpenLobby(const char *hash)
{
    window->LoadLobbyView(hash, RoomMode::Conference, false);
    room = window->GetRoom().lock();
    // Each step that fails returns null, so a test needs only one check on the result before it
    // goes on.
    if (!room)
        return nullptr;
    LobbyController *lobby = MainWindowRoomHost::Of(*room)->GetLobbyController();
    shownLobby = lobby;
    // Initialising goes on after LoadLobbyView() has returned, so the event loop has to run here.
    // A null lobby is ruled out first.
    if (!lobby || !QTest::qWaitFor([&] { return lobby->IsInitialized(); }, Timeout))
        return nullptr;
    // Black until then, the lobby fades in once it is initialised.
    QQuickItem *cover = FindNamed(*window, "fadeIn");
    // Compares with exactly 0.0: the fade has to be complete, so that screenshots and visibility
    // checks do not meet a half-covered lobby.
    if (!cover || !QTest::qWaitFor([&] { return cover->opacity() == 0.0; }, Timeout))
        return nullptr;
    return lobby;
}

void tst_LobbyView::entryRequest_data()
{
    QTest::addColumn<QString>("hash");
    // Tells apart the two outcomes of the same press: entering right away, or sending a request
    // and waiting.
    QTest::addColumn<bool>("entersAtOnce");
    QTest::addColumn<QString>("buttonText");
    QTest::newRow("open room") << "open-hash" << true << "Enter room";
    QTest::newRow("locked, the user may join") << "member-hash" << true << "Enter room";
    QTest::newRow("locked, the host decides") << "closed-hash" << false << "Request to enter room";
}

void tst_LobbyView::entryRequest()
{
    QFETCH(QString, hash);
    QFETCH(bool, entersAtOnce);
    QFETCH(QString, buttonText);
    LobbyController *lobby = OpenLobby(qPrintable(hash));
    QVERIFY(lobby);
    QCOMPARE(ShownText(EnterButton()), buttonText);
    // Set up before the first press, so that the change to waiting is caught.
    QSignalSpy waiting(lobby, &LobbyController::IsWaitingForAccessChanged);

    Press(EnterButton());
    // The button keeps its pressed look and never asks twice.
    Press(EnterButton());

    if (entersAtOnce) {
        // Checked without a wait: the state has to change within the press itself.
        QCOMPARE(lobby->GetViewState(), int(LobbyController::LoadingRoom));
        // The loading screen alone, without the top bar.
        QVERIFY(FindNamed(*window, "loadingRoom")->isVisible());
        QVERIFY(!FindNamed(*window, "topBarController")->isVisible());
        QVERIFY(!FindNamed(*window, "lobby")->isVisible());
        // A user who may join does not ask the host, even when the room is locked.
        QCOMPARE(EntryRequests(), 0);
        QVERIFY(!lobby->IsWaitingForAccess());
        // The chosen devices were applied and the settings closed; nothing chosen is the system's default.
        QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::DeviceCameraName, {}, {}),
                 std::string("default"));
        QVERIFY(!lobby->GetDeviceSettings()->GetPreviewCapture().IsCameraRunning());
        QTRY_VERIFY_WITH_TIMEOUT(window->GetCurrentView() == ViewType::LiveRoom, Timeout);
        // The raw lobby pointer must not be used from here on; the guarded pointer is the one that
        // shows it is gone.
        QTRY_VERIFY2(!shownLobby, "the live room replaces the lobby");
    } else {
        QCOMPARE(lobby->GetViewState(), int(LobbyController::Lobby));
        // Two presses, one request: the second press must not ask again.
        QCOMPARE(EntryRequests(), 1);
        QVERIFY(lobby->IsWaitingForAccess());
        QCOMPARE(waiting.count(), 1);
        QCOMPARE(ShownText(EnterButton()), QString("Waiting for the host to respond"));
        // Still empty while the user waits: the chosen devices are applied on entering, not on
        // asking.
        QVERIFY(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::DeviceCameraName, {}, {}).empty());
    }
}

void tst_LobbyView::hostAnswer_data()
{
    QTest::addColumn<QString>("answer");
    // The state that the lobby has to reach after the answer. The rows cover answers for somebody
    // else, for this user, for the whole room and from the demo host.
    QTest::addColumn<int>("viewState");
    QTest::addColumn<bool>("stillWaiting");
    QTest::newRow("another user admitted") << "admit other" << int(LobbyController::Lobby) << true;
    QTest::newRow("another user turned away") << "deny other" << int(LobbyController::Lobby) << true;
    QTest::newRow("admitted") << "admit me" << int(LobbyController::LoadingRoom) << false;
    QTest::newRow("turned away") << "deny me" << int(LobbyController::AccessDenied) << false;
    QTest::newRow("room unlocked") << "unlock" << int(LobbyController::LoadingRoom) << false;
    QTest::newRow("the demo host admits") << "demo admits" << int(LobbyController::LoadingRoom) << false;
    QTest::newRow("the demo host turns away") << "demo denies" << int(LobbyController::AccessDenied) << false;
}

void tst_LobbyView::hostAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, viewState);
    QFETCH(bool, stillWaiting);
    // The host's own answer is part of the data, so it has to be loaded before the lobby opens.
    if (answer.startsWith("demo"))
        Corvanta::Testing::LoadDemoDataJson(WithHostAnswer(answer == "demo admits"));
    const QPointer<LobbyController> lobby = OpenLobby("closed-hash");
    QVERIFY(lobby);
    Press(EnterButton());
    // Holds for the demo host too: even with "afterMs" at 0 the answer comes only after the press
    // has returned.
    QVERIFY(lobby->IsWaitingForAccess());
    // An admitted user's lobby goes with the live room while the test waits: what it showed is
    // recorded as it changes, never read from a lobby that may be gone.
    int shownState = lobby->GetViewState();
    bool waiting = lobby->IsWaitingForAccess();
    // The lobby is the context object as well, so the connection ends with it and the lambda does
    // not run for a destroyed lobby.
    connect(lobby.data(), &LobbyController::ViewStateChanged, lobby.data(),
            [&shownState, &lobby] { shownState = lobby->GetViewState(); });
    connect(lobby.data(), &LobbyController::IsWaitingForAccessChanged, lobby.data(),
            [&waiting, &lobby] { waiting = lobby->IsWaitingForAccess(); });

    if (answer == "admit other" || answer == "deny other")
        Corvanta::Testing::AnswerEntryRequest("someone-else", answer == "admit other");
    else if (answer == "admit me" || answer == "deny me")
        Corvanta::Testing::AnswerEntryRequest("me", answer == "admit me");
    else if (answer == "unlock")
        Corvanta::Testing::SetRoomLockdown(false);

    // Looks at the recorded state and not at the lobby, because the wait runs the event loop and
    // the lobby may be destroyed meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(shownState, viewState, Timeout);
    QCOMPARE(waiting, stillWaiting);
    if (stillWaiting) {
        QCOMPARE(ShownText(EnterButton()), QString("Waiting for the host to respond"));
        SaveScreenshot(QStringLiteral("lobby-waiting-for-host"), window.get());
    }
    // Being let in, by whichever answer, must lead on to the live room without a further press.
    if (viewState == LobbyController::LoadingRoom)
        QTRY_VERIFY_WITH_TIMEOUT(window->GetCurrentView() == ViewType::LiveRoom, Timeout);
    if (viewState == LobbyController::AccessDenied) {
        QVERIFY(FindNamed(*window, "lobbyAccessDenied")->isVisible());
        QVERIFY(!FindNamed(*window, "lobby")->isVisible());
        QCOMPARE(Text(*window, "accessDeniedTitle"), QString("The host did not grant you access"));
        QCOMPARE(Text(*window, "accessDeniedExplanation"),
                 QString("If you were invited to this room, please contact the person who invited you."));
        // A late answer for the user changes nothing any more.
        Corvanta::Testing::AnswerEntryRequest("me", true);
        // A user who was turned away keeps the lobby, unlike one who was admitted, so the pointer
        // must still be valid here.
        QVERIFY(lobby);
        QCOMPARE(lobby->GetViewState(), int(LobbyController::AccessDenied));
    }
}

void tst_LobbyView::lobbyEnteredIsSentOnce()
{
    LobbyController *lobby = OpenLobby("open-hash");
    QVERIFY(lobby);
    // A later report of the room changes nothing: the lobby was entered once.
    emit room->InitCompleted();
    const auto entered = TrackedEvents("room_lobby_entered");
    // Exactly one event, although the room has reported its completion again by hand. This relies
    // on init() having removed the events file.
    QCOMPARE(entered.size(), 1);
    QCOMPARE(entered[0]["room_id"].toString(), QString("room-open"));
    QCOMPARE(entered[0]["room_name"].toString(), QString("Open Room"));

    // Unlocking a room while nobody waits only tells the view.
    QSignalSpy locked(lobby, &LobbyController::IsRoomLockedChanged);
    Corvanta::Testing::SetRoomLockdown(true);
    Corvanta::Testing::SetRoomLockdown(false);
    // One signal for locking and one for unlocking.
    QTRY_COMPARE(locked.count(), 2);
    // Unlocking lets a waiting user in, as the "room unlocked" row of hostAnswer() shows. Here
    // nobody asked, so the lobby has to stay.
    QCOMPARE(lobby->GetViewState(), int(LobbyController::Lobby));
}

void tst_LobbyView::backToDashboardFromAccessDenied()
{
    LobbyController *lobby = OpenLobby("closed-hash");
    QVERIFY(lobby);
    Press(EnterButton());
    Corvanta::Testing::AnswerEntryRequest("me", false);
    // Read straight after the answer: the refusal has to take effect within the call.
    QCOMPARE(lobby->GetViewState(), int(LobbyController::AccessDenied));
    SaveScreenshot(QStringLiteral("lobby-access-denied"), window.get());
    // A guarded pointer, because leaving the lobby may destroy its settings before they are looked
    // at again.
    const QPointer<MainDeviceSettingsController> settings = lobby->GetDeviceSettings();

    Press(FindNamed(*window, "backToDashboardButton"));
    // Checked before the window changes its view: the lobby closes within the press, and the
    // dashboard follows later.
    QVERIFY(!lobby->IsInitialized());
    // Closed without applying: nothing saved.
    QVERIFY(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::DeviceCameraName, {}, {}).empty());
    // Either the settings are gone or their camera has stopped; both mean that the camera was
    // released.
    QVERIFY(!settings || !settings->GetPreviewCapture().IsCameraRunning());
    const auto left = TrackedEvents("room_lobby_left");
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0]["room_id"].toString(), QString("room-closed"));
    QCOMPARE(left[0]["room_name"].toString(), QString("Closed Room"));
    QTRY_VERIFY_WITH_TIMEOUT(window->GetCurrentView() == ViewType::Dashboard, Timeout);
}

void tst_LobbyView::participantLine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("line");
    QTest::newRow("nobody") << 0 << "0 participants in the room";
    // The singular form is used for 1 alone; 0 takes the plural like 2.
    QTest::newRow("one") << 1 << "1 participant in the room";
    QTest::newRow("two") << 2 << "2 participants in the room";
    // A room on a video-room server: the service does not know who is in it, and the lobby claims nothing.
    QTest::newRow("not known") << -1 << "";
}

void tst_LobbyView::participantLine()
{
    QFETCH(int, count);
    QFETCH(QString, line);
    LobbyController *lobby = OpenLobby("open-hash");
    QVERIFY(lobby);
    // The three people are "x", "y" and "z" in the open room's "lobby" list.
    QCOMPARE(Text(*window, "participantsNumberLabel"), QString("3 participants in the room"));
    QCOMPARE(Text(*window, "roomNameLabel"), QString("Open Room"));
    // The top bar reads the same room.
    QCOMPARE(FindNamed(*window, "topBarController")->property("roomName").toString(), QString("Open Room"));
    // Written straight into the room, so the label has to follow a change of the room's details
    // while the lobby is open.
    room->GetDetails().SetLobbyParticipantCount(count);
    // A count of -1 hides the label, and its text is then not compared.
    QCOMPARE(FindNamed(*window, "participantsNumberLabel")->property("visible").toBool(), !line.isEmpty());
    if (!line.isEmpty())
        QCOMPARE(Text(*window, "participantsNumberLabel"), line);
}

void tst_LobbyView::buttonTexts_data()
{
    // Two rules meet in the text. A locked room that the user may not join asks for entry in
    // either mode; otherwise view only adds "as a viewer". The pill depends on the mode alone and
    // shows even when entry has to be requested.
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("mayJoin");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("theaterPill");
    const int conference = int(RoomMode::Conference);
    const int viewOnly = int(RoomMode::ViewOnly);
    // In an open room the right to join plays no part: mayJoin is false here and the user can
    // still enter.
    QTest::newRow("open") << false << false << conference << "Enter room" << false;
    QTest::newRow("open, stream only") << false << false << int(RoomMode::StreamOnly) << "Enter room" << false;
    QTest::newRow("open, view only") << false << false << viewOnly << "Enter room as a viewer" << true;
    QTest::newRow("locked, may join") << true << true << conference << "Enter room" << false;
    QTest::newRow("locked, may join, view only") << true << true << viewOnly << "Enter room as a viewer" << true;
    QTest::newRow("locked") << true << false << conference << "Request to enter room" << false;
    QTest::newRow("locked, view only") << true << false << viewOnly << "Request to enter room" << true;
}

void tst_LobbyView::buttonTexts()
{
    QFETCH(bool, locked);
    QFETCH(bool, mayJoin);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, theaterPill);
    LobbyController *lobby = OpenLobby("open-hash");
    QVERIFY(lobby);
    // Left at its defaults; the right to join is the only value of the two records that a row
    // sets.
    Corvanta::Backend::RoomEntity record;
    Corvanta::Backend::UserAccessEntity user;
    user.canJoin = mayJoin;
    // The open room's details are overwritten in place, so one demo room serves every combination
    // of lock, right and mode.
    room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(record, user));
    room->GetDetails().SetRoomLockedFlag(locked);
    room->GetDetails().SetRoomMode(static_cast<RoomMode>(mode));
    QCOMPARE(ShownText(EnterButton()), text);
    QCOMPARE(FindNamed(*window, "theaterModePill")->isVisible(), theaterPill);
    if (theaterPill)
        SaveScreenshot(QStringLiteral("lobby-theater-mode"), window.get());
}

void tst_LobbyView::streamOnlyToggleWritesTheRoomMode()
{
    LobbyController *lobby = OpenLobby("open-hash");
    QVERIFY(lobby);
    SaveScreenshot(QStringLiteral("lobby"), window.get());
    QSignalSpy modeChanged(lobby, &LobbyController::RoomModeChanged);
    QQuickItem *toggle = FindNamed(*window, "streamOnlyToggle");
    QVERIFY(toggle);
    // In Qt Quick Controls toggle() changes the checked state without emitting toggled, which is
    // kept for the user's own action. Both are called to act as a real click does.
    QVERIFY(QMetaObject::invokeMethod(toggle, "toggle"));
    QVERIFY(QMetaObject::invokeMethod(toggle, "toggled"));
    QCOMPARE(room->GetDetails().GetRoomMode(), RoomMode::StreamOnly);
    QCOMPARE(lobby->GetRoomMode(), int(RoomMode::StreamOnly));
    QCOMPARE(modeChanged.count(), 1);
    // Back to a conference: the camera preview starts again.
    QVERIFY(QMetaObject::invokeMethod(toggle, "toggle"));
    QVERIFY(QMetaObject::invokeMethod(toggle, "toggled"));
    QCOMPARE(room->GetDetails().GetRoomMode(), RoomMode::Conference);
    // The spy is not cleared in between, so 2 means one signal for each of the two switches.
    QCOMPARE(modeChanged.count(), 2);
    QVERIFY(lobby->GetDeviceSettings()->GetPreviewCapture().IsCameraRunning());
}

void tst_LobbyView::cameraPreview_data()
{
    QTest::addColumn<bool>("camera");
    QTest::newRow("simulated camera") << true;
    QTest::newRow("no camera") << false;
}

void tst_LobbyView::cameraPreview()
{
    QFETCH(bool, camera);
    // Loaded before the lobby opens, since the preview camera is already started or absent once
    // OpenLobby() returns.
    if (!camera)
        Corvanta::Testing::LoadDemoDataJson(WithoutCameras());
    LobbyController *lobby = OpenLobby("open-hash");
    QVERIFY(lobby);
    auto *preview = qobject_cast<VideoFrameController *>(FindNamed(*window, "capturerController"));
    QVERIFY(preview);
    // The settings have to draw into the very item that is on the screen, not into another
    // controller.
    QCOMPARE(lobby->GetDeviceSettings()->GetPreviewVideo(), preview);
    QCOMPARE(lobby->GetDeviceSettings()->GetPreviewCapture().IsCameraRunning(), camera);
    QQuickItem *picture = FindNamed(*window, "cameraPicture");
    QVERIFY(picture);
    if (camera) {
        // The simulated camera's pictures reach the preview through the room.
        QTRY_VERIFY_WITH_TIMEOUT(preview->IsFrameAvailable(), Timeout);
        // The picture is shown only when there is a frame, so this check has to follow the wait
        // above.
        QVERIFY(picture->isVisible());
    } else {
        // Without a picture the preview's dark background shows, with the buttons.
        QVERIFY(!picture->isVisible());
        QVERIFY(FindNamed(*window, "camButton")->isVisible());
    }
}

void tst_LobbyView::withoutRoom()
{
    // A lobby on its own, with neither window nor room: the getters have to return fixed values
    // instead of reaching for a room.
    LobbyController lobby;
    // Without a room the answer is the stricter one: it counts as locked.
    QCOMPARE(lobby.IsRoomLocked(), true);
    QCOMPARE(lobby.GetRoomMode(), int(RoomMode::Conference));
    QCOMPARE(lobby.GetRoomName(), QString());
    QCOMPARE(lobby.GetRoomLink(), QString());
    QCOMPARE(lobby.GetParticipantsNumber(), 0);
    QVERIFY(!lobby.GetRoomAccess());
    QVERIFY(!lobby.GetDeviceSettings());
    // With no room to ask, the request changes neither the state nor the waiting flag.
    lobby.requestEnterRoom();
    QCOMPARE(lobby.GetViewState(), int(LobbyController::Lobby));
    QVERIFY(!lobby.IsWaitingForAccess());
    // An answer once the room is gone still ends a wait; there is none here to end.
    lobby.OnParticipantApproved("me");
    QCOMPARE(lobby.GetViewState(), int(LobbyController::Lobby));
    // With both arguments empty, no view may come back.
    QVERIFY(!LobbyController::CreateView({}, {}));
}

void tst_LobbyView::devicePanelFitsTheLobby_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("full HD") << 1920;
    QTest::newRow("half of full HD") << 958;
}

// Neither the preview nor the pickers reach past the lobby's sides, and the panel stands in the middle
// with room on either side.
void tst_LobbyView::devicePanelFitsTheLobby()
{
    QFETCH(int, width);
    // Resized before the lobby opens, so that it is laid out at this width from the start.
    window->resize(width, 1080);
    QVERIFY(OpenLobby("open-hash"));
    QQuickItem *lobby = FindNamed(*window, "lobby");
    QQuickItem *panel = FindNamed(*window, "userSettings");
    QVERIFY(lobby && panel);
    // The new width reaches the QML items only as events are handled, hence the retry before
    // anything is measured.
    QTRY_COMPARE(lobby->width(), double(width));
    // A lambda, so that each retry below measures the panel again, in the lobby's coordinates.
    const auto shown = [&] { return panel->mapRectToItem(lobby, QRectF(0, 0, panel->width(), panel->height())); };
    // At least 40 free on each side, and the two sides equal to within 2. A panel 800 wide in a
    // lobby of 958 would run from 79 to 879 and leave 79 on both sides.
    QTRY_VERIFY2(shown().left() >= 40 && lobby->width() - shown().right() >= 40 &&
                     qAbs(shown().left() - (lobby->width() - shown().right())) <= 2,
                 qPrintable(QStringLiteral("%1 .. %2 in %3").arg(shown().left()).arg(shown().right()).arg(lobby->width())));
    // At its own size: the pickers keep the room for the devices' names.
    QCOMPARE(panel->width(), panel->implicitWidth());
}

void tst_LobbyView::thePictureStaysPutWhenTheDeviceChanges_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("elided");
    QTest::newRow("a name longer than the box") << LongMicrophoneName << true;
    // "None" is not among the microphones in the data; it is an entry of the list that the
    // settings offer.
    QTest::newRow("no microphone") << "None" << false;
}

// The device boxes keep their width whatever they show, so the panel beside the camera picture does
// not move or shrink when a name or a pill changes; a name longer than its box is elided at its end.
void tst_LobbyView::thePictureStaysPutWhenTheDeviceChanges()
{
    QFETCH(QString, chosen);
    QFETCH(bool, elided);
    Corvanta::Testing::LoadDemoDataJson(WithMicrophones());
    window->resize(1600, 900);
    LobbyController *lobby = OpenLobby("open-hash");
    QVERIFY(lobby);
    QQuickItem *preview = FindNamed(*window, "videoPreviewItem");
    QQuickItem *micBox = FindNamed(*window, "micComboBoxInput");
    QVERIFY(preview && micBox);
    // Measured in scene coordinates, so a shift of any parent item counts as a move too.
    const auto place = [&] { return preview->mapRectToScene(QRectF(0, 0, preview->width(), preview->height())); };
    // The default name has to be on screen before the place is recorded, or the comparison would
    // start from an unfinished layout.
    QTRY_VERIFY(TextShowing(micBox, QStringLiteral("Default: Desk Mic")));
    const QRectF before = place();

    MainDeviceSettingsController *devices = lobby->GetDeviceSettings();
    const auto mics = devices->GetMics();
    const auto entry = std::find_if(mics.begin(), mics.end(), [&](DeviceInfo *mic) { return mic->GetName() == chosen; });
    // Ends the test when no entry has the chosen name, before the iterator is dereferenced below.
    QVERIFY(entry != mics.end());
    devices->SetSelectedMicId((*entry)->GetId());
    QQuickItem *shown = nullptr;
    // The assignment inside the condition keeps the item that the last attempt found; the checks
    // below go on using it.
    QTRY_VERIFY((shown = TextShowing(micBox, chosen)) != nullptr);
    QTRY_COMPARE(shown->property("truncated").toBool(), elided);
    SaveScreenshot(QStringLiteral("lobby-microphone-") + (elided ? "long" : "none"), window.get());
    // An exact comparison, made only after the new name is on screen: position and size must both
    // be unchanged.
    QCOMPARE(place(), before);
    const QRectF box = micBox->mapRectToScene(QRectF(0, 0, micBox->width(), micBox->height()));
    // The text item has to lie wholly inside its box, so a long name is cut short and does not run
    // over what stands beside it.
    QVERIFY(box.contains(shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()))));
}

QTEST_MAIN(tst_LobbyView)
#include "tst_lobbyview.moc"
