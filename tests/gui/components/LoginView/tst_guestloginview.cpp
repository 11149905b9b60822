/*
 * Drives the guest sign-in view inside a real main window against the demo service, whose mail,
 * clock and latency the tests control. One window serves the whole run, while init builds a fresh
 * view under its own holder item before each test and cleanup deletes both. From the entered
 * address a test follows either the mailed code, typed into the code step, or single sign-on,
 * whose page goes to BrowserProbe or to an opener of the test's own. Outcomes are read from the
 * controller's state, its AccountAvailable signal, the named items and the toast.
 */
#include "DemoSignIn.h"
#include "LogCapture.h"
#include "ShownMainWindow.h"
#include "TypeText.h"

#include "components/DigitCodeInput/DigitCodeInputController.h"
#include "components/LoginView/GuestLoginViewController.h"
#include "components/LoginView/WebAuthHandler.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "modules/Renderer/QmlScene.h"

#include <Corvanta/Async.h>
#include <Corvanta/Testing.h>

#include <QSignalSpy>
#include <QTest>

using namespace ShownMainWindow;
using State = GuestLoginViewController::GuestLoginState;

namespace {

// The tests expect a mailed code for this address, whereas the studio-sso.example address leads to
// the SSO state.
constexpr auto GuestEmail = "guest@corvanta.example";

// Gives an empty string when there is no notifier or no current toast, so comparing it with a real
// message fails instead of crashing.
QString ToastMessage(const MainWindow &window)
{
    QQuickItem *toast = window.GetToastNotifier() ? window.GetToastNotifier()->GetCurrent() : nullptr;
    return toast ? toast->property("message").toString() : QString();
}

} // namespace

// The guest view as the room-access view places it, in the client's main window, on the demo service.
class TestGuestLoginView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsOnTheEmailWithItsInputFocused();
    void invalidAddressStartsNothing();
    void mailedCodeSignsInOnce();
    void refusedCodeStaysOnTheCode_data();
    void refusedCodeStaysOnTheCode();
    void singleSignOnGoesThroughTheBrowser();
    void singleSignOnWithoutABrowserOffersTheAddress();
    void lateAnswerAfterTheViewIsGoneTouchesNothing();

private:
    void Click(QQuickItem *item);
    QQuickItem *Named(const char *name) const { return FindNamedItem(guest, QString::fromLatin1(name)); }
    // Enters the address and waits for the code step.
    void ReachCodeStep();

    std::shared_ptr<MainWindow> window;
    // Both pointers turn null when their item is destroyed. The last test relies on this to see
    // that the view went away together with its holder.
    QPointer<QQuickItem> holder;
    QPointer<GuestLoginViewController> guest;
    BrowserProbe browser;
};

void TestGuestLoginView::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase skips all test functions of the class, so a machine without Vulkan
    // reports a skip rather than failures, and window stays null.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
    SetCachedAccount(false);
    window = MakeReady();
    QVERIFY(window);
    window->LoadLogin();
    QTRY_COMPARE(window->GetCurrentView(), MainWindow::ViewType::Login);
}

void TestGuestLoginView::cleanupTestCase()
{
    // Lets go of the window while the probe still catches pages. Left to the destructor, members
    // go in reverse order and browser would be destroyed first.
    window.reset();
}

void TestGuestLoginView::init()
{
    // Service, probe and window are shared by the tests, so what an earlier one left must go
    // first. The last test, for one, expects no mailed code for an address that earlier tests had
    // codes mailed to.
    Corvanta::Testing::ResetSignIn();
    browser.opened.clear();
    window->GetToastNotifier()->DismissCurrent();
    // On top of the sign-in view, as the room-access view's container would hold it.
    holder = new QQuickItem(Root(*window));
    holder->setParentItem(Root(*window));
    // The size is taken once and not bound, so the holder does not follow a later resize of the
    // root item.
    holder->setSize(Root(*window)->size());
    holder->setZ(10);
    guest = GuestLoginViewController::CreateView(window, holder);
    QVERIFY(guest);
}

void TestGuestLoginView::cleanup()
{
    // The view goes with its holder. After the last test, which deletes the holder itself, the
    // pointer is null and the delete does nothing.
    delete holder;
    Corvanta::Testing::SetLatencyMs(0);
}

// Buttons are pressed through their signal and text fields focused directly: the main window's scene
// is rendered offscreen and its pointer routing is covered by the renderer's own tests.
void TestGuestLoginView::Click(QQuickItem *item)
{
    QVERIFY(item && item->isVisible());
    // The signature must match exactly: only an item with a clicked() signal without parameters is
    // treated as a button, and emitting the signal runs its handlers. Anything else gets the
    // focus.
    if (item->metaObject()->indexOfSignal("clicked()") >= 0)
        QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    else
        item->forceActiveFocus(Qt::MouseFocusReason);
}

void TestGuestLoginView::ReachCodeStep()
{
    guest->SetEmail(QString::fromLatin1(GuestEmail));
    QVERIFY(guest->IsLoginEnabled());
    Click(Named("continueButton"));
    QTRY_COMPARE(guest->GetLoginState(), State::Code);
    QCOMPARE(Named("guestTitle")->property("text").toString(), QStringLiteral("Enter verification code"));
    QVERIFY(!guest->IsLoginEnabled());
    QVERIFY(!Named("emailField")->isEnabled());
    // The tests send keys to the window, not to an item, so typed digits reach the code only once
    // this input has the focus.
    QTRY_VERIFY(Named("codeTextInput")->hasActiveFocus());
    SaveScreenshot(QStringLiteral("guest-code"), window.get());
}

void TestGuestLoginView::startsOnTheEmailWithItsInputFocused()
{
    // None of these checks waits: the view must be in this state as soon as CreateView has
    // returned.
    QCOMPARE(guest->GetLoginState(), State::Email);
    QVERIFY(guest->GetEmail().isEmpty());
    QVERIFY(!guest->IsLoginEnabled());
    QVERIFY(!Named("continueButton")->isEnabled());
    QVERIFY(Named("emailInput")->hasActiveFocus());
    QVERIFY(!Named("codeColumn")->isVisible());
    SaveScreenshot(QStringLiteral("guest-email"), window.get());
}

void TestGuestLoginView::invalidAddressStartsNothing()
{
    QSignalSpy stateChanges(guest->GetAccountState(), &LoadableStateBase::StateChanged);
    // The address has no dot after the at sign, which is enough to make it invalid.
    TypeText(window.get(), QStringLiteral("guest@localhost"));
    QTRY_COMPARE(guest->GetEmail(), QStringLiteral("guest@localhost"));
    QVERIFY(!guest->IsLoginEnabled());
    QVERIFY(!Named("continueButton")->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Return);
    // Lets work that was merely queued by the Enter key run, so that a sign-in begun that way
    // would show up in the count.
    QCoreApplication::processEvents();
    QCOMPARE(stateChanges.count(), 0);
    QVERIFY(Corvanta::Testing::LastMailTo("guest@localhost").empty());
}

void TestGuestLoginView::mailedCodeSignsInOnce()
{
    // Watching starts before the code is requested, which lets the test show that asking for a
    // code does not yet deliver an account.
    QSignalSpy accounts(guest, &GuestLoginViewController::AccountAvailable);
    ReachCodeStep();
    QCOMPARE(accounts.count(), 0);
    const std::string code = Corvanta::Testing::LastMailedCode(GuestEmail);
    QCOMPARE(code.size(), size_t(6));

    // One digit is enough to allow a try; the whole code and Enter sign in.
    QTest::keyClick(window.get(), code[0]);
    QTRY_VERIFY(guest->IsLoginEnabled());
    TypeText(window.get(), QString::fromStdString(code.substr(1)));
    QTRY_COMPARE(guest->GetCode(), QString::fromStdString(code));
    QTest::keyClick(window.get(), Qt::Key_Return);

    QTRY_COMPARE(accounts.count(), 1);
    QCOMPARE(accounts.first().first().value<Corvanta::Backend::AccountInfoEntity>().email, std::string(GuestEmail));
    // The wait above ends at the first signal. Another round of events gives a second one, still
    // queued, the chance to arrive before the final count.
    QCoreApplication::processEvents();
    QCOMPARE(accounts.count(), 1);
}

void TestGuestLoginView::refusedCodeStaysOnTheCode_data()
{
    QTest::addColumn<bool>("expired");
    QTest::newRow("wrong code") << false;
    QTest::newRow("expired code") << true;
}

void TestGuestLoginView::refusedCodeStaysOnTheCode()
{
    QFETCH(bool, expired);
    LogCapture log;
    ReachCodeStep();
    std::string code = Corvanta::Testing::LastMailedCode(GuestEmail);
    // The expired row keeps the mailed code and moves the service's clock on by 86400. The wrong
    // row changes the last digit, so 123454 becomes 123455 and 123459 becomes 123450: still six
    // digits, but not the mailed code.
    if (expired)
        Corvanta::Testing::AdvanceSignInClock(24 * 3600);
    else
        code.back() = code.back() == '9' ? '0' : char(code.back() + 1);
    guest->SetCode(QString::fromStdString(code));
    guest->loginAction();

    auto *error = Named("codeError");
    QTRY_VERIFY(error->isVisible());
    // The account state's message is the reference: the text under the code, the toast and the
    // single log entry must all carry it.
    const QString message = guest->GetAccountState()->GetErrorMessage();
    QVERIFY(!message.isEmpty());
    QCOMPARE(error->property("text").toString(), message);
    QCOMPARE(guest->GetLoginState(), State::Code);
    QCOMPARE(ToastMessage(*window), message);
    QCOMPARE(log.Count(Corvanta::Logger::Error, "Guest login error: " + message.toStdString()), 1);

    // Another digit clears the message.
    QTest::keyClick(window.get(), '1');
    QTRY_VERIFY(!error->isVisible());
    QVERIFY(guest->GetAccountState()->GetErrorMessage().isEmpty());
}

void TestGuestLoginView::singleSignOnGoesThroughTheBrowser()
{
    QSignalSpy accounts(guest, &GuestLoginViewController::AccountAvailable);
    guest->SetEmail(QStringLiteral("director@studio-sso.example"));
    guest->loginAction();
    QTRY_COMPARE(guest->GetLoginState(), State::SSO);
    // The SSO state may be reached before the page is opened; the helper itself waits up to ten
    // seconds for it. This address signs in with an empty password.
    QVERIFY(CompleteSignInPage(browser, *window, "director@studio-sso.example", ""));
    QTRY_COMPARE(accounts.count(), 1);
    QCOMPARE(accounts.first().first().value<Corvanta::Backend::AccountInfoEntity>().email,
             std::string("director@studio-sso.example"));
}

// No browser takes the single sign-on's page: the view says so, offers the page's address, and goes
// back to the address field.
void TestGuestLoginView::singleSignOnWithoutABrowserOffersTheAddress()
{
    QList<QUrl> pages;
    // The failure is reported before the opener returns, so the view has to cope with it while it
    // is still handing over the page. The probe gets nothing here, since this opener replaces the
    // desktop's.
    guest->GetSignInPage()->SetBrowserOpener([&](const QUrl &url, const std::function<void()> &failed) {
        pages << url;
        failed();
    });
    auto *waiting = Named("browserWaiting");
    QVERIFY(waiting && !waiting->isVisible());
    guest->SetEmail(QStringLiteral("director@studio-sso.example"));
    guest->loginAction();
    QTRY_COMPARE(pages.size(), 1);
    QTRY_VERIFY(waiting->isVisible());
    QCOMPARE(guest->GetLoginState(), State::SSO);
    QVERIFY(!Named("emailField")->isVisible());
    QCOMPARE(FindNamedItem(waiting, QStringLiteral("pageAddress"))->property("text").toString(),
             pages.first().toString());
    QVERIFY(FindNamedItem(waiting, QStringLiteral("waitingNote"))
                ->property("text")
                .toString()
                .startsWith(QStringLiteral("No browser could be opened")));

    Click(FindNamedItem(waiting, QStringLiteral("backButton")));
    QTRY_VERIFY(!waiting->isVisible());
    QCOMPARE(guest->GetLoginState(), State::Email);
    QVERIFY(Named("emailField")->isVisible());
    // Going back keeps the address, so the user can try again without typing it anew.
    QCOMPARE(guest->GetEmail(), QStringLiteral("director@studio-sso.example"));
}

void TestGuestLoginView::lateAnswerAfterTheViewIsGoneTouchesNothing()
{
    // An answer at once could arrive inside the call, while the view is still there to send the code.
    Corvanta::Testing::SetLatencyMs(200);
    guest->SetEmail(QString::fromLatin1(GuestEmail));
    guest->loginAction();
    delete holder;
    QVERIFY(!guest);
    // The service's answer arrives after the view is gone: nothing is left to change, and no code is
    // sent for a view that no longer waits for it.
    Corvanta::Async::CoreThreadPool()->waitForDone();
    // The order matters: the pool's work has to finish first, because only then is everything it
    // queued for this thread there to be delivered. The other way round, a late answer could slip
    // past the check.
    QCoreApplication::processEvents();
    QVERIFY(Corvanta::Testing::LastMailedCode(GuestEmail).empty());
}

QTEST_MAIN(TestGuestLoginView)
#include "tst_guestloginview.moc"
