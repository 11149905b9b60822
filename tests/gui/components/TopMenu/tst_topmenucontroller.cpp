/*
 * Exercises the top menu's controller without its QML. Tests bind a TopMenuController to a room
 * from MakeRoom, then compare its getters, the names and order of its signals, the clipboard and
 * the toast shown in the application window. The window is shared by the whole run, while init
 * signs in again and resets the clipboard before each test or row. Commands that ask the service
 * get their answers through the event loop, so tests wait for a toast or call SettleAnswers before
 * they check, and cleanup does so before it resets the sign-in.
 */
#include "BrowserSpy.h"
#include "RoomAccessOf.h"
#include "LogCapture.h"
#include "PopupTestSupport.h"
#include "SignalLog.h"

#include "components/TopMenu/TopMenuController.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <set>

using namespace PopupTestSupport;

namespace {

// A private room of the demo data in which the demo editor may invite.
const std::string PrivateRoomId = "7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a9d03";

constexpr int MfaFeature = RoomAccess::MfaRequired;
constexpr int ForensicWatermarkFeature = RoomAccess::ForensicWatermark;

// A live room without a window; Init gives it the recorder its access calls for.
std::shared_ptr<LiveRoom> MakeRoom(const std::shared_ptr<RoomAccess> &access, RoomMode mode = RoomMode::Conference)
{
    // Wraps the VideoRoom singleton, so rooms made by successive tests share one engine.
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    MainWindowRoomHost::Install({}, *room);
    // The identifier must be one the demo data knows, because the single-use link is requested
    // from the service for this room.
    room->GetDetails().SetRoomInformation(PrivateRoomId, "hash-1");
    room->GetDetails().SetUserId("me");
    // Has to precede Init, which looks at the access to choose the recorder.
    room->GetDetails().SetRoomAccess(access);
    room->Init();
    room->CompleteInit();
    // After completion, which decides the mode from the access.
    room->GetDetails().SetRoomMode(mode);
    return room;
}

// The text is "before" at the start of each test, so finding it again means that nothing was
// copied.
QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

// The top menu's controller against live rooms: what it reads, what it announces, and its commands,
// with the application's window showing the toasts.
class TestTopMenuController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void unboundControllerReadsDefaultsAndDoesNothing();
    void bindingAnnouncesEveryValueOnce();
    void roomChangesArePassedOn();
    void canRecord_data();
    void canRecord();
    void specialInviteAvailability_data();
    void specialInviteAvailability();
    void recordingStatesAndTime();
    void streamChangesAreAnnouncedOnce();
    void linksHaveTheirForms_data();
    void linksHaveTheirForms();
    void singleUseLink_data();
    void singleUseLink();
    void singleUseLinkStopsWithTheController();

private:
    // The window whose toasts the tests read, shared by all of them. Empty when the run is
    // skipped.
    std::shared_ptr<MainWindow> window;
};

void TestTopMenuController::initTestCase()
{
    // A skip in initTestCase skips all the tests, since none of them can start without the window.
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = ShowApplicationWindow();
    QVERIFY(window);
}

void TestTopMenuController::cleanupTestCase()
{
    // Our own reference goes first; held any longer, it would keep the window alive past
    // CloseMainWindow.
    window.reset();
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestTopMenuController::init()
{
    // Runs for each data row too, so no row depends on the sign-in left by the one before.
    QVERIFY(StartAsEditor(*window));
    // Taking the list empties it. What an earlier test activated is dropped here, so singleUseLink
    // can expect exactly one entry.
    Corvanta::Testing::TakeActivatedSpecialInvites();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestTopMenuController::cleanup()
{
    // Answers still on their way arrive while this test's sign-in is valid, and not in the middle
    // of the next test.
    SettleAnswers();
    Corvanta::Testing::ResetSignIn();
}

void TestTopMenuController::unboundControllerReadsDefaultsAndDoesNothing()
{
    TopMenuController controller;
    // Read by property name, as QML does, so a renamed or missing property would not go unnoticed
    // in the getters. The name is printed when a check fails.
    for (const char *name : {"userId", "userDisplayName", "userEmail", "userDeviceId", "userAuthType", "roomId",
                             "roomName", "roomOwner", "streamId"})
        QVERIFY2(controller.property(name).toString().isEmpty(), name);
    for (const char *name : {"isRoomLocked", "isSpecialInviteAvailable", "canRecord", "canStartRecording",
                             "isRecordingLoading", "isRecording", "isDeviceSettingsOpened"})
        QVERIFY2(!controller.property(name).toBool(), name);
    QCOMPARE(controller.GetRoomMode(), 0);
    QCOMPARE(controller.GetParticipantCount(), 0);
    QCOMPARE(controller.GetRecordingTime(), 0);
    QVERIFY(!controller.GetRoomAccess());
    QVERIFY(!controller.GetStreamItem());

    BrowserSpy browser;
    controller.copyRoomLink();
    controller.copySpecialInviteLink();
    controller.showRecordings();
    controller.toggleRecording();
    // The checks below expect that nothing happened, so any late answer must have had its chance
    // to arrive first.
    SettleAnswers();
    QCOMPARE(Clipboard(), QStringLiteral("before"));
    QVERIFY(!CurrentToast(*window));
    QVERIFY(browser.opened.isEmpty());

    // The help centre needs no room.
    controller.showHelpCenterModal();
    QCOMPARE(browser.opened.size(), 1);

    // A room that is already gone binds nothing and announces nothing.
    SignalLog log(&controller, QQuickItem::staticMetaObject);
    // The only shared pointer is a temporary that dies at the end of this statement, so the weak
    // pointer is already expired when it is passed on.
    std::weak_ptr<LiveRoom> expired = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    controller.SetStreamRoom(expired);
    QVERIFY(log.TakeNames().isEmpty());
}

void TestTopMenuController::bindingAnnouncesEveryValueOnce()
{
    const auto room = MakeRoom(RoomAccessOf({}, {InvitePermission}));
    room->GetDetails().SetRoomName("Grading suite");
    room->GetDetails().SetUserDisplayName("Ann");
    TopMenuController controller;
    // Connected before the binding, so that the log holds all the signals the binding emits.
    SignalLog log(&controller, QQuickItem::staticMetaObject);

    controller.SetStreamRoom(room);

    // The lists are compared with order and length, so a signal that is missing, emitted twice or
    // moved fails the test. The signals come during SetStreamRoom itself, which is why no wait is
    // needed.
    QCOMPARE(log.TakeNames(),
             (QStringList{"CanRecordChanged", "UserDeviceIdChanged", "UserAuthTypeChanged", "UserEmailChanged",
                          "UserDisplayNameChanged", "RoomNameChanged", "RoomOwnerChanged", "ParticipantListChanged",
                          "RoomIdChanged", "UserIdChanged", "RoomModeChanged", "IsRoomLockedChanged",
                          "RecordingStatusChanged", "RoomAccessChanged", "IsSpecialInviteAvailableChanged"}));
    QCOMPARE(controller.GetRoomName(), QStringLiteral("Grading suite"));
    QCOMPARE(controller.GetUserDisplayName(), QStringLiteral("Ann"));
    QCOMPARE(controller.GetRoomId(), QString::fromStdString(PrivateRoomId));
    // Compares addresses: the controller hands out the room's own access object and not a copy.
    QCOMPARE(controller.GetRoomAccess(), room->GetDetails().GetRoomAccess().get());
    // True although this room has neither the recording feature nor the permission: it tells that
    // no recording is under way, while CanRecord covers the rights.
    QVERIFY(controller.CanStartRecording());
}

void TestTopMenuController::roomChangesArePassedOn()
{
    const auto room = MakeRoom(RoomAccessOf({}, {}));
    TopMenuController controller;
    controller.SetStreamRoom(room);
    // Created after the binding, so the initial announcements are not in the log and each
    // TakeNames below holds only the changes since the last one.
    SignalLog log(&controller, QQuickItem::staticMetaObject);

    // The user's identifier reaches QML only as the device identifier, which reads the same text.
    room->GetDetails().SetUserId("device-7");
    QCOMPARE(log.TakeNames(), QStringList{"UserDeviceIdChanged"});
    QCOMPARE(controller.property("userId").toString(), QStringLiteral("device-7"));
    QCOMPARE(controller.property("userDeviceId").toString(), QStringLiteral("device-7"));

    // Replaces the whole access object. CanRecordChanged is emitted even though neither the old
    // nor the new access allows recording, while the single-use invite really turns from
    // unavailable to available.
    room->GetDetails().SetRoomAccess(RoomAccessOf({}, {InvitePermission}));
    QCOMPARE(log.TakeNames(), (QStringList{"CanRecordChanged", "IsSpecialInviteAvailableChanged", "RoomAccessChanged"}));
    QVERIFY(controller.IsSpecialInviteAvailable());

    room->GetDetails().SetRoomName("Renamed");
    room->GetDetails().SetRoomLockedFlag(true);
    room->GetDetails().SetRoomMode(RoomMode::StreamOnly);
    // One signal for each of the three setters, in the order they were called.
    QCOMPARE(log.TakeNames(), (QStringList{"RoomNameChanged", "IsRoomLockedChanged", "RoomModeChanged"}));
    QCOMPARE(controller.GetRoomMode(), static_cast<int>(RoomMode::StreamOnly));
    QVERIFY(controller.IsRoomLocked());
}

void TestTopMenuController::canRecord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("expected");
    // The only row that expects true. The other permitted rows differ from it just in the mode,
    // which shows that recording is offered in a conference alone.
    QTest::newRow("conference, permitted") << int(RoomMode::Conference) << true << true;
    QTest::newRow("conference, not permitted") << int(RoomMode::Conference) << false << false;
    QTest::newRow("stream only, permitted") << int(RoomMode::StreamOnly) << true << false;
    QTest::newRow("view only, permitted") << int(RoomMode::ViewOnly) << true << false;
    QTest::newRow("recording, permitted") << int(RoomMode::Recording) << true << false;
}

void TestTopMenuController::canRecord()
{
    QFETCH(int, mode);
    QFETCH(bool, permitted);
    QFETCH(bool, expected);
    const std::set<int> permissions = permitted ? std::set<int>{RoomAccess::Record} : std::set<int>{};
    // The recording feature is on in all rows, leaving the mode and the permission to decide.
    // MakeRoom sets the mode last, otherwise completing the room would replace the row's mode.
    const auto room = MakeRoom(RoomAccessOf({RoomAccess::Recording}, permissions), static_cast<RoomMode>(mode));
    TopMenuController controller;
    controller.SetStreamRoom(room);
    QCOMPARE(controller.CanRecord(), expected);
}

void TestTopMenuController::specialInviteAvailability_data()
{
    QTest::addColumn<QList<int>>("features");
    QTest::addColumn<QList<int>>("permissions");
    QTest::addColumn<bool>("isPublic");
    QTest::addColumn<bool>("expected");
    // The case where all conditions hold. Each row below changes one of them: the permission, the
    // public flag or one feature.
    QTest::newRow("private, may invite") << QList<int>{} << QList<int>{InvitePermission} << false << true;
    QTest::newRow("may not invite") << QList<int>{} << QList<int>{} << false << false;
    QTest::newRow("public") << QList<int>{} << QList<int>{InvitePermission} << true << false;
    QTest::newRow("multi-factor") << QList<int>{MfaFeature} << QList<int>{InvitePermission} << false << false;
    QTest::newRow("forensic watermark") << QList<int>{ForensicWatermarkFeature} << QList<int>{InvitePermission}
                                        << false << false;
}

void TestTopMenuController::specialInviteAvailability()
{
    QFETCH(QList<int>, features);
    QFETCH(QList<int>, permissions);
    QFETCH(bool, isPublic);
    QFETCH(bool, expected);
    const auto room = MakeRoom(RoomAccessOf({features.begin(), features.end()}, {permissions.begin(), permissions.end()},
                                      isPublic));
    TopMenuController controller;
    controller.SetStreamRoom(room);
    QCOMPARE(controller.IsSpecialInviteAvailable(), expected);
}

void TestTopMenuController::recordingStatesAndTime()
{
    const auto room = MakeRoom(RoomAccessOf({RoomAccess::Recording}, {RoomAccess::Record}));
    // Present because the access has both the recording feature and the permission. The test calls
    // its notifications itself, in place of the engine.
    const auto recording = room->GetServices().GetRecordingManager();
    QVERIFY(recording);
    TopMenuController controller;
    controller.SetStreamRoom(room);
    // The spies start after the binding, so the signal emitted while binding is not counted.
    QSignalSpy statusChanged(&controller, &TopMenuController::RecordingStatusChanged);
    QSignalSpy timeChanged(&controller, &TopMenuController::RecordingTimeChanged);
    // In the order idle, loading, recording. Exactly one is true in each state checked below, and
    // comparing all three also catches two states that overlap.
    const auto flags = [&] {
        return QList<bool>{controller.CanStartRecording(), controller.IsRecordingLoading(), controller.IsRecording()};
    };
    QCOMPARE(flags(), (QList<bool>{true, false, false}));

    // A start that is asked for but not yet confirmed reads as loading, so it can be neither
    // started again nor seen as recording.
    recording->OnRecordingStarting();
    QTRY_COMPARE(statusChanged.count(), 1);
    QCOMPARE(flags(), (QList<bool>{false, true, false}));

    // The engine confirms a recording that started five seconds ago; the time is then announced.
    recording->RecordingStateChanged(true, QDateTime::currentMSecsSinceEpoch() - 5000);
    QTRY_COMPARE(statusChanged.count(), 2);
    QCOMPARE(flags(), (QList<bool>{false, false, true}));
    QTRY_VERIFY(timeChanged.count() >= 1);
    // The start lies 5000 ms back, which gives 5 seconds. More is accepted because time passes
    // before the value is read.
    QVERIFY(controller.GetRecordingTime() >= 5);

    // While recording, the record button asks to stop.
    controller.toggleRecording();
    // Asking to stop leads back to loading; the recording counts as ended only when the engine
    // confirms it, as the next call does.
    QTRY_COMPARE(flags(), (QList<bool>{false, true, false}));

    recording->RecordingStateChanged(false, 0);
    QTRY_COMPARE(flags(), (QList<bool>{true, false, false}));
    // The time does not keep its last value once the recording has ended.
    QCOMPARE(controller.GetRecordingTime(), 0);
}

void TestTopMenuController::streamChangesAreAnnouncedOnce()
{
    const auto room = MakeRoom(RoomAccessOf({}, {}));
    const std::string id = Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "me", "camera").ToString(true);
    auto stream = std::make_shared<StreamItem>(room, id, Corvanta::StreamType::Participant,
                                               Corvanta::StreamDirection::Outgoing, "camera", true,
                                               std::make_shared<Corvanta::StreamCapture>(0));
    // No room is bound here: the stream alone is enough for the controller to report its
    // identifier.
    TopMenuController controller;
    SignalLog log(&controller, QQuickItem::staticMetaObject);

    controller.SetStream(stream);
    QCOMPARE(log.TakeNames(), (QStringList{"StreamChanged", "StreamIdChanged"}));
    QCOMPARE(controller.GetStreamItem(), stream.get());
    QCOMPARE(controller.GetStreamId(), QString::fromStdString(id));

    // Setting the same stream again changes nothing and must stay silent.
    controller.SetStream(stream);
    QVERIFY(log.TakeNames().isEmpty());

    // Null is a valid argument. It clears the stream and its identifier and is announced like any
    // other change.
    controller.SetStream(nullptr);
    QCOMPARE(log.TakeNames(), (QStringList{"StreamChanged", "StreamIdChanged"}));
    QVERIFY(controller.GetStreamId().isEmpty());
}

void TestTopMenuController::linksHaveTheirForms_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("expected");
    // The host, the token and the room identifier go into the link unchanged: "app.example",
    // "tok-1" and "room-9" give the address below.
    QTest::newRow("plain") << "app.example" << "tok-1" << "room-9"
                           << "https://app.example/accept_special_invite/tok-1?roomId=room-9";
    // The port stays part of the host, and the hyphens of the room identifier are not escaped.
    QTest::newRow("uuid room, port") << "app.example:8443" << "A1b2" << QString::fromStdString(PrivateRoomId)
                                     << "https://app.example:8443/accept_special_invite/A1b2?roomId="
                                            + QString::fromStdString(PrivateRoomId);
}

void TestTopMenuController::linksHaveTheirForms()
{
    QFETCH(QString, host);
    QFETCH(QString, token);
    QFETCH(QString, roomId);
    QFETCH(QString, expected);
    // A static function of its three arguments, so the form can be checked without a room or the
    // service.
    QCOMPARE(TopMenuController::SpecialInviteLink(host.toStdString(), token.toStdString(), roomId.toStdString()),
             expected);

    // The room link is the one the room keeps, copied as it stands.
    const auto room = MakeRoom(RoomAccessOf({}, {}));
    const QString roomLink = "https://" + host + "/rooms/hash-1";
    room->GetDetails().SetRoomLink(roomLink.toStdString());
    TopMenuController controller;
    controller.SetStreamRoom(room);
    // Needs no answer from the service, so the clipboard and the toast can be checked straight
    // away.
    controller.copyRoomLink();
    QCOMPARE(Clipboard(), roomLink);
    // Checked first because the next two lines dereference the toast.
    QVERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->heading, QStringLiteral("Success"));
    QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Room link copied to your clipboard"));
}

void TestTopMenuController::singleUseLink_data()
{
    QTest::addColumn<QString>("failingCall");
    QTest::addColumn<int>("status");
    // An empty name means that no failure is arranged, and the status is then unused.
    QTest::newRow("activated") << QString() << 0;
    QTest::newRow("generation forbidden") << "BackendAPIService.GenerateSpecialInvite" << 403;
    // Here the first step succeeds and the second fails. The user must see the same error as when
    // no invite was generated at all; only the logged code differs.
    QTest::newRow("activation refused") << "BackendAPIService.ActivateSpecialInvite" << 500;
}

void TestTopMenuController::singleUseLink()
{
    QFETCH(QString, failingCall);
    QFETCH(int, status);
    const auto room = MakeRoom(RoomAccessOf({}, {InvitePermission}));
    TopMenuController controller;
    controller.SetStreamRoom(room);
    // Arranged after the binding and right before the command, so that the command's calls are the
    // next ones to be made.
    if (!failingCall.isEmpty())
        Corvanta::Testing::FailNextCall(failingCall.toStdString(), "Not allowed", "refused", status);
    // Starts listening before the command, or the logged error could be missed.
    LogCapture log;

    controller.copySpecialInviteLink();
    // Success and failure both end in a toast, so its arrival tells that the outcome is settled in
    // either case.
    QTRY_VERIFY(CurrentToast(*window));

    const auto activated = Corvanta::Testing::TakeActivatedSpecialInvites();
    if (failingCall.isEmpty()) {
        QCOMPARE(activated.size(), std::size_t(1));
        // An entry holds the room identifier, one separator and the token. The identifier has 36
        // characters, so the token starts at index 37.
        const std::string token = activated.front().substr(PrivateRoomId.size() + 1);
        // The link must use the host the service is reached at, so the expected value is taken
        // from the connection and not written out here.
        const std::string host = Corvanta::Backend::BackendAPIService::Instance()->GetConnectionInfo().hostname;
        QCOMPARE(Clipboard(), TopMenuController::SpecialInviteLink(host, token, PrivateRoomId));
        QCOMPARE(CurrentToast(*window)->heading, QStringLiteral("Success"));
        QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Single-use room link copied to your clipboard"));
        return;
    }
    // Nothing unusable reaches the clipboard, and the failure is told and logged once.
    QVERIFY(activated.empty());
    QCOMPARE(Clipboard(), QStringLiteral("before"));
    QCOMPARE(CurrentToast(*window)->heading, QStringLiteral("Error"));
    QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Failed to generate a single-use room link"));
    // For the forbidden row this gives "Error getting single-use room link: code=403, Not
    // allowed".
    const std::string line = "Error getting single-use room link: code=" + std::to_string(status) + ", Not allowed";
    QCOMPARE(log.Count(1, line), 1);
}

void TestTopMenuController::singleUseLinkStopsWithTheController()
{
    // Delays the answers, so the request is still open when the controller is destroyed a few
    // lines below.
    Corvanta::Testing::SetLatencyMs(30);
    const auto room = MakeRoom(RoomAccessOf({}, {InvitePermission}));
    auto controller = std::make_unique<TopMenuController>();
    controller->SetStreamRoom(room);
    controller->copySpecialInviteLink();
    controller.reset();

    // Lets the delay run out. Without this the checks would hold merely because no answer had
    // arrived yet.
    SettleAnswers();
    // The invite is not activated after the controller has gone, so no working link is left behind
    // that nobody received.
    QVERIFY(Corvanta::Testing::TakeActivatedSpecialInvites().empty());
    QCOMPARE(Clipboard(), QStringLiteral("before"));
    QVERIFY(!CurrentToast(*window));
}

// Written out in place of QTEST_MAIN because the window and the toasts need a CorvantaApp as the
// application object.
int main(int argc, char **argv)
{
    // Must come before the application is constructed.
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestTopMenuController test;
    // Returns zero when all tests passed, so the result can serve as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_topmenucontroller.moc"
