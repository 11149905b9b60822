/*
 * Drives the room access view inside a real main window and checks what the user gets for each
 * outcome: the lobby, a sign-in view, a second-factor step or an error page. Open creates the
 * view, starts the request and then listens for its signals; answers come back from the core's
 * threads through the event loop, hence the many waiting checks. One window serves the whole run,
 * so init clears the toast, the counters and the demo data, and cleanup lets outstanding answers
 * arrive before it deletes the view. Some tests skip the core and hand the view an error directly.
 */
#include "RoomAccessTestSupport.h"

#include "LogCapture.h"
#include "ShownMainWindow.h"
#include "components/LoginView/GuestLoginViewController.h"
#include "components/LoginView/LoginViewController.h"
#include "components/RoomAccessView/RoomAccessErrorViewController.h"
#include "components/RoomAccessView/RoomAccessViewController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "components/TwoFactorAuth/TwoFactorAuthController.h"
#include "components/TwoFactorAuth/TwoFactorAuthSetupController.h"
#include "modules/Renderer/QmlScene.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/RoomAccessEntity.h>

#include <QPointer>
#include <QTest>

using namespace RoomAccessTest;
using namespace ShownMainWindow;

namespace {

constexpr int Error = 1;
// The middle of a two-factor step, so that the code the test reads is still current when it is checked.
constexpr qint64 PinnedTime = 1800000015;
const QString GenericTitle = QStringLiteral("Let's try this again.");
const QString GenericMessage =
    QStringLiteral("An unexpected error occurred. If this issue continues, please contact support.");

// Returns an empty string both when no toast is showing and when its message is empty, so a test
// can compare with QString() to check that there is none.
QString ToastMessage(const MainWindow &window)
{
    QQuickItem *toast = window.GetToastNotifier() ? window.GetToastNotifier()->GetCurrent() : nullptr;
    return toast ? toast->property("message").toString() : QString();
}

// Everything the core was asked so far has answered, and the answers have reached this thread.
void DrainCore()
{
    // The order matters: the workers post their results to this thread as they finish, so
    // processing events before the wait would miss the last ones.
    Corvanta::Async::CoreThreadPool()->waitForDone();
    QCoreApplication::processEvents();
}

// "invite:<token>" opens the private room's special invite, anything else is a room hash.
RoomAccessTarget TargetOf(const QString &text)
{
    // The prefix is 7 characters long, so "invite:abc" becomes the pair of "abc" and the private
    // room's id, while "nowhere-00" passes through as a hash.
    if (text.startsWith("invite:"))
        return std::make_pair(text.mid(7).toStdString(), PrivateRoomId);
    return text.toStdString();
}

// Follows the visual parents, not the QObject owners, and starts with the item itself. A null item
// gives false.
bool HasAncestorNamed(QQuickItem *item, const char *name)
{
    for (QQuickItem *up = item; up; up = up->parentItem())
        if (up->objectName() == QLatin1String(name))
            return true;
    return false;
}

} // namespace

class tst_RoomAccessView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roomQuerySuccessOpensTheLobby();
    void outcomeShowsItsStep_data();
    void outcomeShowsItsStep();
    void codesWithoutTheirStepShowTheGenericPage_data();
    void codesWithoutTheirStepShowTheGenericPage();
    void everyChildCancelsOnce_data();
    void everyChildCancelsOnce();
    void setupCompleteThanksAndLeaves();
    void specialInviteWhileSignedIn();
    void specialInviteSignsInFirst();
    void guestAsksForTheSignInView();
    void verifiedCodeLeadsIn();
    void accessStateErrorIsShownWithAWayBack();
    void lateAnswersAfterTheViewIsGoneTouchNothing();

private:
    RoomAccessViewController *Open(const RoomAccessTarget &target);
    // Counts AccessAvailable and keeps the last entity.
    void Watch(RoomAccessViewController *controller);
    // Passes a refusal straight to the view, so codes and missing hashes that the demo service
    // does not produce can be tested. The view must have been created before.
    void HandleAccessError(int code, std::optional<std::string> hash)
    {
        view->HandleAccessError(Corvanta::RoomAccessException(code, std::move(hash)));
    }
    // Sets the error on the access state itself, which is a different way into the view than a
    // refused request.
    void SetAccessError(const QString &message) { view->accessState->SetErrorMessage(message); }

    // Made once in initTestCase and shared by all tests, because whatever a test leaves in it is
    // seen by the next.
    std::shared_ptr<MainWindow> window;
    // Becomes null by itself when a test deletes the view, so cleanup can delete it without a
    // second check.
    QPointer<RoomAccessViewController> view;
    int available = 0;
    int cancelled = 0;
    Corvanta::Backend::RoomAccessEntity lastAccess;
    // The access state at the moment AccessAvailable arrived. It has to be recorded in the
    // handler, because the state moves on to Loaded soon after.
    LoadableStateBase::State stateWhenAvailable = LoadableStateBase::Idle;
};

void tst_RoomAccessView::initTestCase()
{
    // Has to come before the window is made, since Qt Quick settles on its graphics API with the
    // first window.
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase skips all tests of the class, so a machine without Vulkan reports no
    // failures.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = MakeReady();
    QVERIFY(window);
    // As the main window leaves it once it shows a view.
    Root(*window)->setProperty("loadingIndicatorVisible", false);
}

void tst_RoomAccessView::init()
{
    QVERIFY(ResetDemo());
    // The pinned second is 30 * 60000000 + 15, that is 15 seconds into a usual 30-second code
    // step, with 15 seconds left on either side.
    Corvanta::Testing::PinSignInClock(PinnedTime);
    // The window outlives the test, so a toast from the previous one could otherwise be read as
    // the result of this one.
    window->GetToastNotifier()->DismissCurrent();
    available = 0;
    cancelled = 0;
    lastAccess = {};
}

void tst_RoomAccessView::cleanup()
{
    // Answers still under way are delivered while the view exists and the user is signed in, and
    // cannot reach the next test.
    DrainCore();
    delete view;
    Corvanta::Testing::ResetSignIn();
}

// Returns null if the view could not be created, so callers check the result first. The view stays
// owned by the fixture, and cleanup deletes it.
RoomAccessViewController *tst_RoomAccessView::Open(const RoomAccessTarget &target)
{
    view = RoomAccessViewController::CreateView(window);
    if (!view)
        return nullptr;
    // The request starts before anyone listens. This works only as long as the view does not emit
    // its result from within AccessRoom; a result sent that early would be missed and available
    // would stay 0.
    view->AccessRoom(target);
    Watch(view);
    return view;
}

void tst_RoomAccessView::Watch(RoomAccessViewController *controller)
{
    // Connected after AccessRoom, as the main window does.
    connect(controller, &RoomAccessViewController::AccessAvailable, this,
            [this, controller](const Corvanta::Backend::RoomAccessEntity &access) {
                ++available;
                lastAccess = access;
                stateWhenAvailable = controller->GetAccessState()->GetState();
            });
    // Counts instead of setting a flag, so that a doubled signal shows up.
    connect(controller, &RoomAccessViewController::OnCancelled, this, [this] { ++cancelled; });
}

void tst_RoomAccessView::roomQuerySuccessOpensTheLobby()
{
    const bool screenshots = qEnvironmentVariableIsSet("CORVANTA_SCREENSHOT_DIR");
    // With the usual speed the loading screen could be gone before it is captured; the delay keeps
    // it up long enough.
    if (screenshots)
        Corvanta::Testing::SetLatencyMs(1500);
    SignIn(EditorEmail);
    auto *controller = Open(std::string("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"));
    QVERIFY(controller);
    QQuickItem *loading = FindNamedItem(controller, "loadingView");
    QVERIFY(loading);
    // Checked without waiting: the view must be loading as soon as AccessRoom returns, since no
    // event has been processed yet that could bring the answer.
    QVERIFY(controller->GetAccessState()->IsLoading());
    QVERIFY(loading->isVisible());
    if (screenshots)
        SaveScreenshot(QStringLiteral("room-access-loading"), window.get());

    QTRY_COMPARE(available, 1);
    // The listener is told while the state is still Loading, and Loaded follows afterwards. Code
    // that reacts to AccessAvailable therefore cannot count on a loaded state.
    QCOMPARE(stateWhenAvailable, LoadableStateBase::Loading);
    QVERIFY(lastAccess.room);
    QCOMPARE(lastAccess.room->hash, std::string("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"));
    QTRY_COMPARE(controller->GetAccessState()->GetState(), LoadableStateBase::Loaded);
    QVERIFY(!loading->isVisible());
    QVERIFY(!controller->GetChildView());
    // Checked again after the change to Loaded, which must not announce the room a second time.
    QCOMPARE(available, 1);
}

void tst_RoomAccessView::outcomeShowsItsStep_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("email");
    // Name of a service call to fail with status 503, or empty to let all calls through.
    QTest::addColumn<QString>("failingCall");
    QTest::addColumn<QByteArray>("child");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Text that the log must contain exactly once; empty means the log is not checked for that
    // row. The sign-in views use this, as they are no errors.
    QTest::addColumn<QString>("logged");

    const QString editor = QString::fromStdString(EditorEmail);
    const QString producer = QString::fromStdString(ProducerEmail);
    const QByteArray page = "RoomAccessErrorViewController";
    QTest::newRow("public room, nobody signed in") << "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f" << "" << "" << QByteArray("GuestLoginViewController")
                                                   << "" << "" << "";
    QTest::newRow("private room, nobody signed in") << "3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64" << "" << "" << QByteArray("LoginViewController")
                                                    << "" << "" << "";
    QTest::newRow("second-factor code") << "e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8" << producer << "" << QByteArray("TwoFactorAuthController") << ""
                                        << "" << "RoomAccessError::MfaCodeInput";
    QTest::newRow("second-factor set-up") << "e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8" << editor << "" << QByteArray("TwoFactorAuthSetupController")
                                          << "" << "" << "RoomAccessError::MfaSetup";
    QTest::newRow("private room") << "3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64" << editor << "" << page << "Private room"
                                  << "Oops, you don't have access to this private room.\nPlease contact the room "
                                     "owner and ask for an invite."
                                  << "RoomAccessError::PrivateRoomError";
    QTest::newRow("suspended room")
        << "0a5f2b8c-4e1d-4c3a-9b7e-f2d4c6a8e0b1" << editor << "" << page << "Suspended room"
        << "This room is temporarily unavailable. Please contact your room admin for more information."
        << "RoomAccessError::SuspendedRoom";
    QTest::newRow("deleted room") << "d7c3e9a1-5b4f-4a2d-8e6c-1f3b5d7a9c2e" << editor << "" << page << "Deleted room"
                                  << "Sorry, the room you are trying to access has been deleted."
                                  << "RoomAccessError::DeletedRoom";
    QTest::newRow("room not found") << "nowhere-00" << editor << "" << page << "Room not found"
                                    << "The room you are trying to access does not exist."
                                    << "RoomAccessError::RoomNotFound";
    // The editor would normally be let into this public room, so the page can only come from the
    // failed call.
    QTest::newRow("unexpected refusal") << "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f" << editor << "BackendAPIService.GetRoomAccessByHash" << page
                                        << GenericTitle << GenericMessage << "RoomAccessError::Unknown";
    QTest::newRow("invalid invite") << "invite:" + QString::fromStdString(UsedInvite) << editor << "" << page
                                    << "Invalid invite"
                                    << "The invite to this room is no longer valid. Please contact a room "
                                       "administrator and ask for a new invite."
                                    << "RoomAccessError::InviteInvalid";
    // This invite passes validation and is refused on acceptance, so it gets its own message
    // instead of the one for an invalid invite. The text needs fromUtf8 because it contains a
    // typographic apostrophe.
    QTest::newRow("expired invite") << "invite:" + QString::fromStdString(ExpiredInvite) << editor << "" << page
                                    << "Private room"
                                    << QString::fromUtf8("It looks like this link is expired. It looks like you\u2019re "
                                                         "not invited to this private room. Please contact the owner "
                                                         "for access.")
                                    << "RoomAccessError::InviteNotAccepted";
    QTest::newRow("invite check fails") << "invite:" + QString::fromStdString(ValidInvite) << editor
                                        << "BackendAPIService.ValidateSpecialInvite" << page << GenericTitle
                                        << GenericMessage << "RoomAccessError::Unknown";
}

void tst_RoomAccessView::outcomeShowsItsStep()
{
    QFETCH(QString, target);
    QFETCH(QString, email);
    QFETCH(QString, failingCall);
    QFETCH(QByteArray, child);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, logged);
    SignIn(email.toStdString());
    LogCapture log;
    // Set before Open, because opening the view sends the request at once.
    if (!failingCall.isEmpty())
        Corvanta::Testing::FailNextCall(failingCall.toStdString(), "Service down", "down", 503);

    auto *controller = Open(TargetOf(target));
    QVERIFY(controller);
    QTRY_VERIFY(controller->GetChildView());
    QQuickItem *shown = controller->GetChildView();
    // inherits compares by class name, which lets the table hold names instead of types. On
    // failure the message shows the class that did appear.
    QVERIFY2(shown->inherits(child.constData()), shown->metaObject()->className());
    // The step has to sit in the view's container; a child that exists but hangs elsewhere would
    // not be laid out with the view.
    QCOMPARE(shown->parentItem(), FindNamedItem(controller, "containerItem"));
    QCOMPARE(available, 0);
    if (!logged.isEmpty())
        QCOMPARE(log.Count(Error, logged.toStdString()), 1);
    if (auto *login = qobject_cast<LoginViewController *>(shown))
        QCOMPARE(login->GetAccessType(), int(LoginViewAccessType::PrivateRoom));
    // Checks the page's values and also the labels that show them, since the getters could be
    // right while the QML displays something else. The title belongs in the header and the message
    // in the body.
    if (auto *page = qobject_cast<RoomAccessErrorViewController *>(shown)) {
        QCOMPARE(page->GetTitle(), title);
        QCOMPARE(page->GetMessage(), message);
        QQuickItem *titleLabel = FindNamedItem(page, "errorTitle");
        QQuickItem *messageLabel = FindNamedItem(page, "errorMessage");
        QVERIFY(titleLabel && messageLabel);
        QVERIFY(HasAncestorNamed(titleLabel, "landingHeader"));
        QVERIFY(HasAncestorNamed(messageLabel, "landingBody"));
        QCOMPARE(titleLabel->property("text").toString(), title);
        QCOMPARE(messageLabel->property("text").toString(), message);
        QVERIFY(messageLabel->isVisible());
        // The row name becomes part of the file name: "deleted room" is saved as
        // room-access-error-deleted-room.
        SaveScreenshot(QStringLiteral("room-access-error-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'),
                       window.get());
    }
}

// Two kinds of code end on the generic page: 0, 11 and -1, which have no step of their own, and 1,
// 4 and 5 without the hash their step needs to ask for the room again.
void tst_RoomAccessView::codesWithoutTheirStepShowTheGenericPage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logged");
    QTest::newRow("0") << 0 << "RoomAccessError::Unknown";
    QTest::newRow("11") << 11 << "RoomAccessError::Unknown";
    QTest::newRow("-1") << -1 << "RoomAccessError::Unknown";
    QTest::newRow("1 without hash") << 1 << "RoomAccessError::MfaCodeInput";
    QTest::newRow("4 without hash") << 4 << "";
    QTest::newRow("5 without hash") << 5 << "";
}

void tst_RoomAccessView::codesWithoutTheirStepShowTheGenericPage()
{
    QFETCH(int, code);
    QFETCH(QString, logged);
    view = RoomAccessViewController::CreateView(window);
    QVERIFY(view);
    LogCapture log;
    // Handled synchronously, so the page can be read on the next line without waiting.
    HandleAccessError(code, std::nullopt);
    auto *page = qobject_cast<RoomAccessErrorViewController *>(view->GetChildView());
    QVERIFY(page);
    QCOMPARE(page->GetTitle(), GenericTitle);
    QCOMPARE(page->GetMessage(), GenericMessage);
    // The shared prefix counts log lines for any error name. Together with the check below, this
    // proves that the expected name is the only one logged. Codes 4 and 5 only lead to signing in,
    // and log no name even when the hash is missing.
    QCOMPARE(log.Count(Error, "RoomAccessError::"), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty())
        QCOMPARE(log.Count(Error, logged.toStdString()), 1);
}

// The rows cover each kind of child: both sign-in views, both second-factor steps and the error
// page, which is reached here through a private room the editor has no access to.
void tst_RoomAccessView::everyChildCancelsOnce_data()
{
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("email");
    QTest::newRow("guest log-in") << "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f" << "";
    QTest::newRow("log-in") << "3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64" << "";
    QTest::newRow("second-factor code") << "e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8" << QString::fromStdString(ProducerEmail);
    QTest::newRow("second-factor set-up") << "e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8" << QString::fromStdString(EditorEmail);
    QTest::newRow("error page") << "3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64" << QString::fromStdString(EditorEmail);
}

void tst_RoomAccessView::everyChildCancelsOnce()
{
    QFETCH(QString, hash);
    QFETCH(QString, email);
    SignIn(email.toStdString());
    auto *controller = Open(hash.toStdString());
    QVERIFY(controller);
    QTRY_VERIFY(controller->GetChildView());
    QQuickItem *child = controller->GetChildView();
    // A child with an OK button is left through that button, so its connection is tested too; the
    // others are cancelled through their QML function. invokeMethod returns false when no such
    // member exists, so a renamed one fails here.
    if (QQuickItem *ok = FindNamedItem(child, "okButton"))
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
    else
        QVERIFY(QMetaObject::invokeMethod(child, "cancel"));
    QCOMPARE(cancelled, 1);
    // The view stays until the main window replaces it; a second press leaves again.
    QCOMPARE(controller->GetChildView(), child);
    // Works for the error page as well, so every child in the table has a cancel function of its
    // own besides any button.
    QVERIFY(QMetaObject::invokeMethod(child, "cancel"));
    QCOMPARE(cancelled, 2);
}

void tst_RoomAccessView::setupCompleteThanksAndLeaves()
{
    SignIn(EditorEmail);
    auto *controller = Open(std::string("e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8"));
    QVERIFY(controller);
    QTRY_VERIFY(qobject_cast<TwoFactorAuthSetupController *>(controller->GetChildView()));
    // Plays the press on the set-up button. The request runs in the core, so leaving the view is
    // awaited on the next line.
    QVERIFY(QMetaObject::invokeMethod(controller->GetChildView(), "setupMfa"));
    QTRY_COMPARE(cancelled, 1);
    QCOMPARE(ToastMessage(*window), QStringLiteral("Please check your email for instructions on how to activate 2FA"));
    // The toast only promises a mail; this checks that one was really sent.
    QVERIFY(!Corvanta::Testing::LastMailTo(EditorEmail).empty());
}

void tst_RoomAccessView::specialInviteWhileSignedIn()
{
    SignIn(EditorEmail);
    auto *controller = Open(std::make_pair(ValidInvite, PrivateRoomId));
    QVERIFY(controller);
    // No loading screen while the invite is checked and accepted.
    QVERIFY(!controller->GetAccessState()->IsLoading());
    // Several calls lie behind this single signal: the invite is validated, then accepted, and the
    // hash that acceptance returns is used to query the room.
    QTRY_COMPARE(available, 1);
    QVERIFY(lastAccess.room);
    QCOMPARE(lastAccess.room->hash, std::string("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64"));
    QVERIFY(!controller->GetChildView());
}

// Nobody is signed in here. An invite leads to the guest sign-in although the room is private; the
// same room opened by its hash shows the full sign-in view instead.
void tst_RoomAccessView::specialInviteSignsInFirst()
{
    auto *controller = Open(std::make_pair(ValidInvite, PrivateRoomId));
    QVERIFY(controller);
    QTRY_VERIFY(qobject_cast<GuestLoginViewController *>(controller->GetChildView()));
    auto *guest = qobject_cast<GuestLoginViewController *>(controller->GetChildView());

    // The sign-in must come before the signal: GetAccountInfo is dereferenced on the next line,
    // and the view's next calls need the signed-in user.
    SignIn(EditorEmail);
    emit guest->AccountAvailable(*Corvanta::Backend::AccountService::Instance()->GetAccountInfo());
    // The view has kept the invite while the sign-in was showing and carries on with it by itself.
    QTRY_COMPARE(available, 1);
    QCOMPARE(lastAccess.room->hash, std::string("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64"));
    // Replacing the sign-in view after success must not count as the user leaving.
    QCOMPARE(cancelled, 0);
}

void tst_RoomAccessView::guestAsksForTheSignInView()
{
    auto *controller = Open(std::string("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"));
    QVERIFY(controller);
    QTRY_VERIFY(qobject_cast<GuestLoginViewController *>(controller->GetChildView()));
    // Held weakly, so that the test can tell whether the view was deleted or merely taken off the
    // screen.
    QPointer<QQuickItem> guest = controller->GetChildView();

    emit qobject_cast<GuestLoginViewController *>(guest.data())->OnSignInRequested();
    auto *login = qobject_cast<LoginViewController *>(controller->GetChildView());
    QVERIFY(login);
    QCOMPARE(login->GetAccessType(), int(LoginViewAccessType::PrivateRoom));
    // The guest view is the sender of the signal that replaces it. Deleting it inside that handler
    // would destroy an object whose code is still running, so it is only detached and has to be
    // alive here.
    QVERIFY(guest);
    QVERIFY(!guest->parentItem());

    SignIn(EditorEmail);
    emit login->AccountAvailable(*Corvanta::Backend::AccountService::Instance()->GetAccountInfo());
    QTRY_COMPARE(available, 1);
    // The hash of the first request survives the change from one sign-in view to the other.
    QCOMPARE(lastAccess.room->hash, std::string("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"));
}

void tst_RoomAccessView::verifiedCodeLeadsIn()
{
    SignIn(ProducerEmail);
    auto *controller = Open(std::string("e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8"));
    QVERIFY(controller);
    QTRY_VERIFY(qobject_cast<TwoFactorAuthController *>(controller->GetChildView()));
    auto *entry = qobject_cast<TwoFactorAuthController *>(controller->GetChildView());
    // Verifies the code with the service directly instead of typing it into the view, because the
    // room query that follows lets the user in only after a real verification. The pinned clock
    // keeps the code current.
    QVERIFY(Corvanta::Backend::AccountService::Instance()
                ->VerifyRoomMFA("e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8", Corvanta::Testing::CurrentTotpCode(ProducerEmail))
                .result());

    emit entry->CodeVerified();
    // The signal starts a new query of the same room at once; the verified code alone does not
    // open the lobby.
    QVERIFY(controller->GetAccessState()->IsLoading());
    QTRY_COMPARE(available, 1);
    QCOMPARE(lastAccess.room->hash, std::string("e4a7b9c1-2d5f-4e8a-b3c6-d9f1a2e5b7c8"));
    QVERIFY(lastAccess.userAccess && lastAccess.userAccess->canJoin);
}

void tst_RoomAccessView::accessStateErrorIsShownWithAWayBack()
{
    view = RoomAccessViewController::CreateView(window);
    QVERIFY(view);
    LogCapture log;
    // Setting an empty message means no error, so neither a page nor a toast may appear. The toast
    // check relies on init having dismissed any earlier one.
    SetAccessError(QString());
    QVERIFY(!view->GetChildView());
    QCOMPARE(ToastMessage(*window), QString());

    SetAccessError(QStringLiteral("Service down"));
    // One error message has three effects: a log line and a toast with the text itself, and a page
    // with the generic wording that gives the user a way to leave.
    QCOMPARE(log.Count(Error, "Service down"), 1);
    QCOMPARE(ToastMessage(*window), QStringLiteral("Service down"));
    auto *page = qobject_cast<RoomAccessErrorViewController *>(view->GetChildView());
    QVERIFY(page);
    QCOMPARE(page->GetTitle(), GenericTitle);
}

void tst_RoomAccessView::lateAnswersAfterTheViewIsGoneTouchNothing()
{
    SignIn(EditorEmail);
    // Keeps the answers outstanding long enough for the view to be deleted first.
    Corvanta::Testing::SetLatencyMs(50);
    LogCapture log;
    // The editor has no access to this room and the invite below is used up, so both requests
    // would end on an error page if the view still existed.
    auto *byHash = Open(std::string("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64"));
    QVERIFY(byHash);
    delete byHash;
    auto *byInvite = Open(std::make_pair(UsedInvite, PrivateRoomId));
    QVERIFY(byInvite);
    delete byInvite;
    // Lets both answers arrive now, while the log and the counters are still being watched.
    // Without it the checks below would pass simply because nothing had come back yet.
    DrainCore();
    QCOMPARE(available, 0);
    // Searches the whole window, because the deleted views can no longer be asked for their child.
    QVERIFY(!Find<RoomAccessErrorViewController>(*window));
    QCOMPARE(log.Count(Error, "RoomAccessError::"), 0);
}

// Unlike the tests of the requests alone, these need a GUI application for the window and its QML
// scene.
QTEST_MAIN(tst_RoomAccessView)
#include "tst_roomaccessview.moc"
