/*
 * Runs the two-factor code view and the setup view inside a real main window against the demo
 * backend, typing keys and clicking buttons as a user would. The window is made once and shared,
 * while init() gives each test fresh demo data, zero latency, a pinned clock and a signed-in
 * account. A test creates a controller, drives it, then looks at its signals, its loading state
 * and the error label. Since answers come back through the event loop, checks made straight after
 * an action see the request still open, and the waiting checks see its result. Tests store their
 * view in the shared member so that cleanup() can delete it.
 */
#include "ShownMainWindow.h"
#include "TypeText.h"

#include "components/DigitCodeInput/DigitCodeInputController.h"
#include "components/TwoFactorAuth/TwoFactorAuthController.h"
#include "components/TwoFactorAuth/TwoFactorAuthSetupController.h"
#include "utils/LoadableState.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Testing.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace ShownMainWindow;

namespace {

const char *RoomHash = "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
// The demo account with two-factor authentication on.
const std::string ProducerEmail = "producer@corvanta.example";
// The middle of a two-factor step, so that the codes of the steps around it are the test's own.
constexpr qint64 PinnedTime = 1800000015;

// Both steps block until they finish. The order matters: the first one has to mail a code before
// LastMailedCode() can read it for the second.
void SignInByCode(const std::string &email)
{
    auto accounts = Corvanta::Backend::AccountService::Instance();
    accounts->StartPasswordless(email).waitForFinished();
    accounts->LogInPasswordless(email, Corvanta::Testing::LastMailedCode(email)).waitForFinished();
}

// Computed anew at each call, so it belongs to the moment at which init() pinned the clock.
QString RightCode()
{
    return QString::fromStdString(Corvanta::Testing::CurrentTotpCode(ProducerEmail));
}

// The right code with its last digit changed: no code of the neighbouring steps either.
QString WrongCode()
{
    QString code = RightCode();
    const QChar last = code.back();
    // A 9 wraps to 0 and other digits go up by one, so 123456 gives 123457 and 123459 gives
    // 123450. The result keeps its length and stays numeric, so it is refused for its value and
    // not for its form.
    code.back() = last == u'9' ? QChar(u'0') : QChar(last.unicode() + 1);
    return code;
}

QQuickItem *Named(QObject *view, const char *name)
{
    return view->findChild<QQuickItem *>(QString::fromLatin1(name));
}

// Empty when the label is missing or hidden, so text left in a hidden label does not count as an
// error.
QString ErrorShown(QObject *view)
{
    QQuickItem *label = Named(view, "errorLabel");
    return label && label->isVisible() ? label->property("text").toString() : QString();
}

// Everything the core was asked so far has answered, and the answers have reached this thread.
void DrainCore()
{
    // The pool has to finish first: only then are its answers queued for this thread, where
    // processEvents() can deliver them.
    Corvanta::Async::CoreThreadPool()->waitForDone();
    QCoreApplication::processEvents();
}

} // namespace

class TestTwoFactorAuth : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void codeIsCheckedWhenItsLastDigitIsTyped_data();
    void codeIsCheckedWhenItsLastDigitIsTyped();
    void editingClearsTheErrorAndVerifyChecksAgain();
    void codeFieldHasTheKeyboardFocus();
    void cancelAsksToLeaveAtOnce();
    void lateAnswerAfterTheViewIsGoneTouchesNothing();
    void setupRequest_data();
    void setupRequest();

private:
    void Type(const QString &keys) { TypeText(window.get(), keys); }

    // Shared by all tests and kept until the test object goes.
    std::shared_ptr<MainWindow> window;
    // Clears itself when the item is destroyed elsewhere, so the delete in cleanup() then does
    // nothing.
    QPointer<QQuickItem> view;
};

void TestTwoFactorAuth::initTestCase()
{
    // Qt Quick settles on its graphics API when the first window comes up, so this precedes
    // MakeReady().
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = MakeReady();
    QVERIFY(window);
    // Without an active window no item can have active focus, and codeFieldHasTheKeyboardFocus()
    // would wait in vain.
    window->requestActivate();
    QTRY_VERIFY(window->isActive());
}

void TestTwoFactorAuth::init()
{
    QVERIFY(Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    // Also undoes the 50 ms that cancelAsksToLeaveAtOnce() leaves set.
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::ResetSignIn();
    // Pinned before the sign-in, and after the reset that starts the sign-in state over.
    Corvanta::Testing::PinSignInClock(PinnedTime);
    SignInByCode(ProducerEmail);
    QVERIFY(Corvanta::Backend::AccountService::Instance()->GetAccountInfo());
}

void TestTwoFactorAuth::cleanup()
{
    // A test may end with a check still running, as the cancel test does. Its answer is taken in
    // here, before the view and the sign-in state go, so it cannot leak into the next test.
    DrainCore();
    delete view;
    Corvanta::Testing::ResetSignIn();
}

void TestTwoFactorAuth::codeIsCheckedWhenItsLastDigitIsTyped_data()
{
    QTest::addColumn<bool>("rightCode");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("shownError");
    QTest::newRow("accepted") << true << "" << "";
    QTest::newRow("wrong") << false << "" << "The code is invalid!";
    // Uses the right code, so that the message can only come from the failing service.
    QTest::newRow("service fails") << true << "Service unavailable" << "Service unavailable";
}

void TestTwoFactorAuth::codeIsCheckedWhenItsLastDigitIsTyped()
{
    QFETCH(bool, rightCode);
    QFETCH(QString, failure);
    QFETCH(QString, shownError);

    auto *controller = TwoFactorAuthController::CreateView(window, Root(*window), RoomHash);
    QVERIFY(controller);
    view = controller;
    QSignalSpy verified(controller, &TwoFactorAuthController::CodeVerified);
    QQuickItem *verify = Named(controller, "verifyButton");
    // Has to be set up before the last digit is typed, because that digit starts the call.
    if (!failure.isEmpty())
        Corvanta::Testing::FailNextCall("AccountService.VerifyRoomMFA", failure.toStdString(), "unavailable", 503);
    const QString code = rightCode ? RightCode() : WrongCode();

    // Five digits are one short of a full code: the button stays disabled and no check starts.
    Type(code.left(5));
    QVERIFY(!verify->isEnabled());
    QVERIFY(!controller->GetMfaState()->IsLoading());
    Type(code.right(1));
    // No events are awaited between the key and this line, so the check starts within the typing
    // itself.
    QVERIFY(controller->GetMfaState()->IsLoading());
    QVERIFY(!verify->isEnabled());

    if (shownError.isEmpty()) {
        // wait() needs a signal that is still to come. The loading state seen above shows that the
        // answer is not in yet.
        QVERIFY(verified.wait());
        QCOMPARE(ErrorShown(controller), QString());
    } else {
        QTRY_COMPARE(ErrorShown(controller), shownError);
        QCOMPARE(verified.count(), 0);
        // The button is enabled again after a failure, so the same code can be retried.
        QVERIFY(verify->isEnabled());
    }
    if (!rightCode)
        SaveScreenshot(QStringLiteral("two-factor-wrong-code"), window.get());
}

void TestTwoFactorAuth::editingClearsTheErrorAndVerifyChecksAgain()
{
    auto *controller = TwoFactorAuthController::CreateView(window, Root(*window), RoomHash);
    QVERIFY(controller);
    view = controller;
    Type(WrongCode());
    QTRY_COMPARE(ErrorShown(controller), QStringLiteral("The code is invalid!"));

    // VERIFY checks the same code again, clearing the message first.
    QVERIFY(QMetaObject::invokeMethod(Named(controller, "verifyButton"), "clicked"));
    QCOMPARE(ErrorShown(controller), QString());
    // The message was empty just before, so its return shows that a second check really ran.
    QTRY_COMPARE(ErrorShown(controller), QStringLiteral("The code is invalid!"));

    // Any edit removes the message at once, without a check.
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    QCOMPARE(ErrorShown(controller), QString());
    // The backspace leaves five digits, too few for a check.
    QVERIFY(!controller->GetMfaState()->IsLoading());
}

void TestTwoFactorAuth::codeFieldHasTheKeyboardFocus()
{
    auto *controller = TwoFactorAuthController::CreateView(window, Root(*window), RoomHash);
    QVERIFY(controller);
    view = controller;
    auto *field = controller->findChild<DigitCodeInputController *>(QStringLiteral("codeTextInput"));
    QVERIFY(field);
    QTRY_VERIFY(field->hasActiveFocus());
    Type("12");
    QCOMPARE(field->GetCode(), QStringLiteral("12"));
    SaveScreenshot(QStringLiteral("two-factor-entry"), window.get());
}

void TestTwoFactorAuth::cancelAsksToLeaveAtOnce()
{
    auto *controller = TwoFactorAuthController::CreateView(window, Root(*window), RoomHash);
    QVERIFY(controller);
    view = controller;
    QSignalSpy cancelled(controller, &TwoFactorAuthController::OnCancelled);
    // Keeps the check open long enough for the cancel click to fall in the middle of it.
    Corvanta::Testing::SetLatencyMs(50);
    Type(WrongCode());
    QVERIFY(controller->GetMfaState()->IsLoading());
    QVERIFY(QMetaObject::invokeMethod(Named(controller, "cancelButton"), "clicked"));
    QCOMPARE(cancelled.count(), 1);
    // The check goes on.
    QVERIFY(controller->GetMfaState()->IsLoading());
}

void TestTwoFactorAuth::lateAnswerAfterTheViewIsGoneTouchesNothing()
{
    Corvanta::Testing::SetLatencyMs(50);
    // Not stored in the shared view member, because this test deletes the controller itself.
    QPointer<TwoFactorAuthController> controller =
        TwoFactorAuthController::CreateView(window, Root(*window), RoomHash);
    QVERIFY(controller);
    QSignalSpy verified(controller.data(), &TwoFactorAuthController::CodeVerified);
    // The right code is used because its answer would emit CodeVerified if the view were still
    // there.
    Type(RightCode());
    QVERIFY(controller->GetMfaState()->IsLoading());
    delete controller;
    // The answer arrives here, after the controller is gone. The spy outlives the controller and
    // has to stay empty.
    DrainCore();
    Corvanta::Testing::SetLatencyMs(0);
    QCOMPARE(verified.count(), 0);
}

void TestTwoFactorAuth::setupRequest_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("e-mail sent") << "";
    QTest::newRow("service fails") << "Too many requests";
}

void TestTwoFactorAuth::setupRequest()
{
    QFETCH(QString, failure);
    auto *controller = TwoFactorAuthSetupController::CreateView(window, Root(*window));
    QVERIFY(controller);
    view = controller;
    QSignalSpy complete(controller, &TwoFactorAuthSetupController::SetupComplete);
    QQuickItem *setup = Named(controller, "setupButton");
    QVERIFY(setup && setup->isEnabled());
    if (!failure.isEmpty())
        Corvanta::Testing::FailNextCall("BackendAPIService.RequestMFAActivation", failure.toStdString(), "limited", 429);

    QVERIFY(QMetaObject::invokeMethod(setup, "clicked"));
    // Disabled as soon as it is clicked, so a second click cannot send another request while the
    // first is open.
    QVERIFY(!setup->isEnabled());
    if (failure.isEmpty()) {
        QVERIFY(complete.wait());
        QCOMPARE(ErrorShown(controller), QString());
    } else {
        QTRY_COMPARE(ErrorShown(controller), failure);
        // Enabled again after the failure, so the user can retry.
        QVERIFY(setup->isEnabled());
        QCOMPARE(complete.count(), 0);
        SaveScreenshot(QStringLiteral("two-factor-setup-failed"), window.get());
    }
}

QTEST_MAIN(TestTwoFactorAuth)
#include "tst_twofactorauth.moc"
