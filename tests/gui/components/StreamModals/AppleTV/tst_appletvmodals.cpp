/*
 * Runs the two Apple TV dialogs, one that submits a TV's code and one that answers a TV's request
 * to join, in the application's main window against the backend's test service. The window is
 * opened once for the whole run, while init sets up a live room and connects the service to it and
 * cleanup takes both down again. The tests follow a call from the dialog to the service and back
 * by the dialog's state, the toasts and the requests that the service recorded. Answers arrive
 * later, so the tests wait or drain the core before they look.
 */
#include "LogCapture.h"
#include "PopupTestSupport.h"

#include "components/StreamModals/AppleTV/AppleTVAttachModalController.h"
#include "components/StreamModals/AppleTV/AppleTVRequestModalController.h"
#include "room/LiveRoom.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Testing.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace PopupTestSupport;

namespace {

// The room the client is in during the tests; the dashboard test names a different one to show the
// contrast.
const std::string StudioId = "room-studio";
const std::string StudioHash = "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
// A code the test service accepts, for a device it calls "Living Room Apple TV"; "NOPE" below is
// one it refuses.
const QString TvCode = QStringLiteral("TV4821");

// Drains the core first, so that calls still under way are recorded. Taking the list also empties
// it, so a test compares only what was sent since the last take.
std::vector<std::string> TakeRequests()
{
    DrainCore();
    return Corvanta::Testing::TakeAppleTVRequests();
}

// The dialog's pop-up, which is no item of the scene.
QObject *PopupOf(QObject *dialog, const char *name)
{
    // Accepts null, so it can be called on a QPointer whose dialog has already gone; the result is
    // then null as well.
    return dialog ? dialog->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

class TestAppleTVModals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void codeIsStoredTrimmed_data();
    void codeIsStoredTrimmed();
    void acceptedCodeToastsAndClosesThenTheRequestArrives();
    void refusedCodeKeepsTheDialogForAnotherTry();
    void pendingCallDisablesTheFormButNotClosing();
    void dashboardNamesTheRoom();
    void unknownAttachModeSendsNothing();
    void requestShowsTheNameAsReceived_data();
    void requestShowsTheNameAsReceived();
    void answeredRequestClosesWithoutToast_data();
    void answeredRequestClosesWithoutToast();
    void failedAnswerToastsLogsAndStaysOpen();
    void closingWhileAnsweringSendsANewerDenial();

private:
    AppleTVAttachModalController *OpenAttachInRoom();
    AppleTVRequestModalController *ShownRequest() const;

    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
};

void TestAppleTVModals::initTestCase()
{
    // A skip in initTestCase skips the remaining tests too, so a machine without Vulkan reports a
    // skip and not a row of failures.
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = ShowApplicationWindow();
    QVERIFY(window);
}

void TestAppleTVModals::cleanupTestCase()
{
    // The references held here are dropped before the application closes its window.
    room.reset();
    window.reset();
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestAppleTVModals::init()
{
    QVERIFY(StartAsEditor(*window));
    room = window->CreateRoom();
    room->GetDetails().SetUserId("user-editor");
    room->GetDetails().SetRoomInformation(StudioId, StudioHash);
    room->EnterLiveRoom();
    // The set-up of a connected room: it listens to the TV service, which knows the room.
    room->CompleteInit();
    Corvanta::Backend::AppleTVServiceClient::Instance()->ConnectRoom(StudioId, nullptr);
    // Throws away what the set-up itself may have sent, so the test starts with an empty list.
    Corvanta::Testing::TakeAppleTVRequests();
}

void TestAppleTVModals::cleanup()
{
    // A test may have left a latency of up to 2000 ms, even by failing half-way, so it is reset
    // before the drain. Draining comes before the disconnect, so that pending answers arrive while
    // the room still exists.
    Corvanta::Testing::SetLatencyMs(0);
    DrainCore();
    Corvanta::Backend::AppleTVServiceClient::Instance()->DisconnectRoom();
    window->TerminateLiveRoom();
    room.reset();
    // One turn of the event loop runs posted events and deferred deletions before the next test
    // builds its room.
    QTest::qWait(0);
}

AppleTVAttachModalController *TestAppleTVModals::OpenAttachInRoom()
{
    // Goes through the room's own dialogs and then looks the dialog up in the window, giving null
    // if none opened. The dialog can delete itself, which is why callers keep the result in a
    // QPointer.
    room->GetDialogs().ShowAppleTVAttachModal();
    return ShownMainWindow::Root(*window)->findChild<AppleTVAttachModalController *>();
}

AppleTVRequestModalController *TestAppleTVModals::ShownRequest() const
{
    // Null while no request is shown, so it serves both to wait for the dialog and to prove that
    // none came.
    return ShownMainWindow::Root(*window)->findChild<AppleTVRequestModalController *>();
}

void TestAppleTVModals::codeIsStoredTrimmed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("blanks around") << "  TV4821 \t" << "TV4821" << true;
    // Trims to the empty code the dialog already holds, so neither a signal nor an enabled button
    // is expected.
    QTest::newRow("blanks only") << "   " << "" << false;
    QTest::newRow("inner blanks stay") << " TV 4821 " << "TV 4821" << true;
}

void TestAppleTVModals::codeIsStoredTrimmed()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, enabled);
    QPointer<AppleTVAttachModalController> dialog = OpenAttachInRoom();
    QVERIFY(dialog);
    QVERIFY(!dialog->IsAttachEnabled());
    QVERIFY(!dialog->IsDeviceCodeReusable());
    auto *input = Named(dialog, "codeTextInput");
    QVERIFY(input);
    QSignalSpy changed(dialog.data(), &AppleTVAttachModalController::DeviceCodeChanged);

    dialog->SetDeviceCode(typed);
    QCOMPARE(dialog->GetDeviceCode(), stored);
    // For example "  TV4821 \t" becomes "TV4821" and is announced once, while "   " becomes "" and
    // is not announced.
    QCOMPARE(changed.count(), stored.isEmpty() ? 0 : 1);
    if (!stored.isEmpty())
        QCOMPARE(changed.first().first().toString(), stored);
    // The text field shows the stored code, not the blanks around what was typed.
    QCOMPARE(input->property("text").toString(), stored);
    QCOMPARE(dialog->IsAttachEnabled(), enabled);

    // A change that trims to the same code is no change.
    dialog->SetDeviceCode(stored + " ");
    QCOMPARE(changed.count(), stored.isEmpty() ? 0 : 1);
}

void TestAppleTVModals::acceptedCodeToastsAndClosesThenTheRequestArrives()
{
    QPointer<AppleTVAttachModalController> dialog = OpenAttachInRoom();
    QVERIFY(dialog);
    QSignalSpy closing(dialog.data(), &AppleTVAttachModalController::CloseAppleTVModal);
    dialog->SetDeviceCode(TvCode);
    // The click goes through the window, so the pop-up has to be open before its toggle can be
    // hit.
    QTRY_VERIFY(ShownMainWindow::IsOpen(PopupOf(dialog, "appleTvAttachModal")));
    ClickItem(*window, Named(dialog, "reusableToggle"));
    QVERIFY(dialog->IsDeviceCodeReusable());
    dialog->attachDevice();

    // The dialog deletes itself once the code is accepted. The spy keeps what it recorded, so its
    // counts can still be read afterwards.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(closing.count(), 1);
    QCOMPARE(closing.first().first().value<AppleTVModal>(), AppleTVModal::Attach);
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->heading, QString("Code accepted"));
    QCOMPARE(CurrentToast(*window)->message, QString("Waiting for approval from room admin"));
    // From the live room the call names no room: the service takes the one the client is in.
    QCOMPARE(TakeRequests(), std::vector<std::string>{"attach:TV4821|1|"});

    // The service asks the room's admin, here the same client.
    QTRY_VERIFY(ShownRequest());
    QCOMPARE(ShownRequest()->GetDeviceName(), QString("Living Room Apple TV"));
}

void TestAppleTVModals::refusedCodeKeepsTheDialogForAnotherTry()
{
    QPointer<AppleTVAttachModalController> dialog = OpenAttachInRoom();
    QVERIFY(dialog);
    dialog->SetDeviceCode(QStringLiteral("NOPE"));
    dialog->attachDevice();
    QTRY_COMPARE(dialog->GetAttachState()->GetState(), LoadableStateBase::Error);
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->heading, QString("Error"));
    QCOMPARE(CurrentToast(*window)->message,
             QString("This code is not valid. Check the code on your TV and try again."));
    // After a refusal the code stays in place and can be submitted again without typing.
    QCOMPARE(dialog->GetDeviceCode(), QString("NOPE"));
    QVERIFY(dialog->IsAttachEnabled());
    QVERIFY(dialog->parentItem());

    // A second submission sends the same code again.
    QVERIFY(DismissToasts(*window));
    // attachDevice goes to loading at once, so the wait below ends on the second error and not on
    // the one left from the first try.
    dialog->attachDevice();
    QTRY_COMPARE(dialog->GetAttachState()->GetState(), LoadableStateBase::Error);
    QCOMPARE(TakeRequests(), (std::vector<std::string>{"attach:NOPE|0|", "attach:NOPE|0|"}));

    // Editing the code clears the error without a toast.
    QVERIFY(DismissToasts(*window));
    dialog->SetDeviceCode(QStringLiteral("NOPE2"));
    // Clearing the error empties its message, and that change must not be taken for a new error to
    // toast.
    QCOMPARE(dialog->GetAttachState()->GetState(), LoadableStateBase::Idle);
    QCOMPARE(dialog->GetAttachState()->GetErrorMessage(), QString());
    QTest::qWait(0);
    QVERIFY(!CurrentToast(*window));
}

void TestAppleTVModals::pendingCallDisablesTheFormButNotClosing()
{
    // Two seconds keep the call pending while the form is checked and closed.
    Corvanta::Testing::SetLatencyMs(2000);
    QPointer<AppleTVAttachModalController> dialog = OpenAttachInRoom();
    QVERIFY(dialog);
    dialog->SetDeviceCode(TvCode);
    QSignalSpy enabled(dialog.data(), &AppleTVAttachModalController::AttachEnabledChanged);
    dialog->attachDevice();
    // Checked without waiting: loading starts within attachDevice itself, which leaves no moment
    // for a second submission.
    QVERIFY(dialog->GetAttachState()->IsLoading());
    QVERIFY(!dialog->IsAttachEnabled());
    QVERIFY(enabled.count() >= 1);
    QVERIFY(!Named(dialog, "codeTextInput")->isEnabled());

    // CANCEL still closes; the pending answer is no longer observed.
    QObject *popup = PopupOf(dialog, "appleTvAttachModal");
    QVERIFY(QMetaObject::invokeMethod(popup, "cancel"));
    QTRY_VERIFY(dialog.isNull());
    // The answer is now brought in with the dialog gone; a toast here would mean that something
    // still listened to it.
    Corvanta::Testing::SetLatencyMs(0);
    DrainCore();
    QTest::qWait(0);
    QVERIFY(!CurrentToast(*window));
}

void TestAppleTVModals::dashboardNamesTheRoom()
{
    // Opened directly with a room id and the RoomById mode, not through the live room's dialogs,
    // so the request has to carry "room-review" as its last field.
    QPointer<AppleTVAttachModalController> dialog = AppleTVAttachModalController::Open(
        window, ShownMainWindow::Root(*window), "room-review", AppleTVAttachModalController::RoomById);
    QVERIFY(dialog);
    dialog->SetDeviceCode(QStringLiteral("LOBBY7"));
    QSignalSpy closing(dialog.data(), &AppleTVAttachModalController::CloseAppleTVModal);
    dialog->attachDevice();
    QTRY_COMPARE(closing.count(), 1);
    QCOMPARE(TakeRequests(), std::vector<std::string>{"attach:LOBBY7|0|room-review"});
    // The client is in another room: nobody here is asked.
    QTest::qWait(0);
    DrainCore();
    QVERIFY(!ShownRequest());
    // Deleting a null pointer does nothing, so this holds whether or not the dialog has already
    // gone.
    delete dialog.data();
}

void TestAppleTVModals::unknownAttachModeSendsNothing()
{
    // 2 is no mode the dialog knows: attachDevice then stays idle and sends nothing, although the
    // code itself would be accepted.
    QPointer<AppleTVAttachModalController> dialog =
        AppleTVAttachModalController::Open(window, ShownMainWindow::Root(*window), StudioId, 2);
    QVERIFY(dialog);
    dialog->SetDeviceCode(TvCode);
    dialog->attachDevice();
    QCOMPARE(dialog->GetAttachState()->GetState(), LoadableStateBase::Idle);
    QVERIFY(TakeRequests().empty());
    delete dialog.data();
    // Open needs both a parent item and a window; without either one it returns null and creates
    // no dialog.
    QVERIFY(!AppleTVAttachModalController::Open(window, nullptr, StudioId, 1));
    QVERIFY(!AppleTVAttachModalController::Open({}, ShownMainWindow::Root(*window), StudioId, 1));
}

void TestAppleTVModals::requestShowsTheNameAsReceived_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Living Room Apple TV";
    QTest::newRow("empty") << "";
    QTest::newRow("markup stays text") << "<b>Bar</b> & \"TV\"";
}

void TestAppleTVModals::requestShowsTheNameAsReceived()
{
    QFETCH(QString, name);
    // Shown without asking the service, and the request is not answered here, so its id can be
    // made up.
    room->GetDialogs().ShowAppleTVRequestModal("tv-request-x", name.toStdString());
    QPointer<AppleTVRequestModalController> dialog = ShownRequest();
    QVERIFY(dialog);
    QObject *popup = PopupOf(dialog, "appleTvRequestModal");
    QTRY_VERIFY(ShownMainWindow::IsOpen(popup));
    // The name goes in unchanged. An empty one leaves two blanks in a row, as in "allow  to join".
    QCOMPARE(popup->property("description").toString(),
             "Do you want to allow " + name + " to join and view any stream in the room?");
    // Plain text keeps a name such as "<b>Bar</b>" from being rendered as markup.
    QCOMPARE(popup->property("descriptionFormat").toInt(), int(Qt::PlainText));
}

void TestAppleTVModals::answeredRequestClosesWithoutToast_data()
{
    QTest::addColumn<bool>("approved");
    QTest::newRow("accept") << true;
    QTest::newRow("deny") << false;
}

void TestAppleTVModals::answeredRequestClosesWithoutToast()
{
    QFETCH(bool, approved);
    QPointer<AppleTVAttachModalController> attach = OpenAttachInRoom();
    // The request is raised by a real submission, so the service knows its id and can accept the
    // answer.
    attach->SetDeviceCode(TvCode);
    attach->attachDevice();
    QTRY_VERIFY(ShownRequest());
    QVERIFY(DismissToasts(*window));
    // Drops the record of the submission, so the list taken below holds the answer alone. The
    // toast for the accepted code was dismissed for the same reason.
    TakeRequests();

    QPointer<AppleTVRequestModalController> dialog = ShownRequest();
    QSignalSpy closing(dialog.data(), &AppleTVRequestModalController::CloseAppleTVModal);
    // The pop-up's confirm signal approves and its cancel signal denies.
    QVERIFY(QMetaObject::invokeMethod(PopupOf(dialog, "appleTvRequestModal"), approved ? "confirm" : "cancel"));
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(closing.count(), 1);
    QCOMPARE(closing.first().first().value<AppleTVModal>(), AppleTVModal::Request);
    const auto sent = TakeRequests();
    QCOMPARE(sent.size(), std::size_t(1));
    // The service chooses the rest of the id, so only its beginning is compared. The last
    // character is the answer, 1 for approved and 0 for denied.
    QVERIFY(sent.front().rfind("approve:tv-request-", 0) == 0);
    QCOMPARE(sent.front().back(), approved ? '1' : '0');
    // The only toast is the room's own, for the service's outcome.
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->message,
             approved ? QString("Your Apple TV is connected") : QString("Please check with your room admin"));
}

void TestAppleTVModals::failedAnswerToastsLogsAndStaysOpen()
{
    // Created before the dialog, so that it is in place when the failure is logged.
    LogCapture log;
    // The service has no pending request with this id, so any answer to it fails.
    room->GetDialogs().ShowAppleTVRequestModal("tv-request-unknown", "Kitchen TV");
    QPointer<AppleTVRequestModalController> dialog = ShownRequest();
    QVERIFY(dialog);
    dialog->approveRequest(true);
    QTRY_COMPARE(dialog->GetApproveState()->GetState(), LoadableStateBase::Error);
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->heading, QString("Error"));
    QCOMPARE(CurrentToast(*window)->message, QString("This request is no longer pending"));
    QCOMPARE(log.Count(Corvanta::Logger::Error, "This request is no longer pending"), 1);
    QVERIFY(dialog->parentItem());
    QObject *popup = PopupOf(dialog, "appleTvRequestModal");
    // Both buttons work again after the failure, so the user can answer once more or leave.
    QVERIFY(popup->property("confirmEnabled").toBool());
    QVERIFY(popup->property("cancelEnabled").toBool());
}

void TestAppleTVModals::closingWhileAnsweringSendsANewerDenial()
{
    // Long enough for the denial to be sent while the approval is still unanswered, so that two
    // calls overlap.
    Corvanta::Testing::SetLatencyMs(300);
    room->GetDialogs().ShowAppleTVRequestModal("tv-request-unknown", "Kitchen TV");
    QPointer<AppleTVRequestModalController> dialog = ShownRequest();
    QVERIFY(dialog);
    QObject *popup = PopupOf(dialog, "appleTvRequestModal");
    // Attached before the first answer, so it records the message changes of both calls.
    QSignalSpy errors(dialog->GetApproveState(), &LoadableStateBase::ErrorMessageChanged);
    dialog->approveRequest(true);
    QVERIFY(!popup->property("confirmEnabled").toBool());
    QVERIFY(!popup->property("cancelEnabled").toBool());
    // The header's close button is not held back, and denies.
    QVERIFY(QMetaObject::invokeMethod(popup, "closeButtonClicked"));
    QTRY_COMPARE(dialog->GetApproveState()->GetState(), LoadableStateBase::Error);
    // One error is enough to end the wait above. The other answer is let in as well, so that a
    // second report would still be counted.
    SettleAnswers();
    QTest::qWait(0);
    auto sent = TakeRequests();
    // The calls overlap, so the order in which they are recorded is not relied on; sorting puts
    // the denial, 0, before the approval, 1.
    std::sort(sent.begin(), sent.end());
    QCOMPARE(sent, (std::vector<std::string>{"approve:tv-request-unknown|0", "approve:tv-request-unknown|1"}));
    // Only the newer answer's failure is reported.
    int failures = 0;
    // The spy also records a message being cleared, so only the non-empty ones count as failures.
    for (const auto &arguments : errors)
        failures += arguments.first().toString().isEmpty() ? 0 : 1;
    QCOMPARE(failures, 1);
}

// Written out in place of QTEST_MAIN because the graphics API has to be chosen before the
// application object exists, and because the tests reach that object through
// CorvantaApp::Instance().
int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestAppleTVModals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appletvmodals.moc"
