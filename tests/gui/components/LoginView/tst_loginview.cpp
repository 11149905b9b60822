/*
 * Drives the main window's own sign-in view against the demo service, from the typed address to
 * the dashboard. The window lives for the whole run and may keep its view from one test to the
 * next, so init loads the sign-in view again and clears the address, the toast and the caught
 * pages. A sign-in begins in the view, sends its page to BrowserProbe or to a test's own opener,
 * and ends when the callback link comes back through the window. The tests follow it through the
 * account state's signals, the log, the toast and the view's named items.
 */
#include "DemoSignIn.h"
#include "LogCapture.h"
#include "ShownMainWindow.h"
#include "TypeText.h"

#include "components/LoginView/LoginViewController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "modules/Renderer/QmlScene.h"

#include <Corvanta/Testing.h>

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// Lets the access type travel through a test table's column and QFETCH. It has to stand at global
// scope and before the first such use.
Q_DECLARE_METATYPE(LoginViewAccessType)

using namespace ShownMainWindow;

namespace {

// When the browser's opener tells that no browser took the sign-in page: never, at once, or once the
// waiting view shows the page.
enum BrowserFailure { NeverFails, FailsAtOnce, FailsLater };

// Joins heading and message so that one comparison covers both. The result is empty when no toast
// is current, which is how a test sees that none is left.
QString ToastText(const MainWindow &window)
{
    QQuickItem *toast = window.GetToastNotifier() ? window.GetToastNotifier()->GetCurrent() : nullptr;
    return toast ? toast->property("heading").toString() + " – " + toast->property("message").toString() : QString();
}

// How many loads the account state began: every sign-in begins exactly one.
int LoadsBegun(const QSignalSpy &stateChanges)
{
    // Each recorded change carries the new state as its first argument, and a match adds one.
    // Changes to Loading, Error and Loading again give 2.
    int loads = 0;
    for (const auto &change : stateChanges)
        loads += change.at(0).value<LoadableStateBase::State>() == LoadableStateBase::Loading;
    return loads;
}

} // namespace

class TestLoginView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void enterAndContinueEachStartOneSignIn_data();
    void enterAndContinueEachStartOneSignIn();
    void invalidEmailIsShownAndTypingClearsIt();
    void sameEmailChangesNothing();
    void waitingForTheBrowserShowsThePageAndGoesBack_data();
    void waitingForTheBrowserShowsThePageAndGoesBack();
    void invitationHintOnlyForPrivateRooms_data();
    void invitationHintOnlyForPrivateRooms();
    void signInThroughTheBrowserLoadsTheDashboardOnce();
    void roomLinkGoesToTheWindow();

private:
    void Click(QQuickItem *item);

    std::shared_ptr<MainWindow> window;
    // The window may destroy this view when it moves on to another one, and the pointer then turns
    // null. Each init looks the view up afresh.
    QPointer<LoginViewController> login;
    BrowserProbe browser;
};

void TestLoginView::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
    window = MakeReady();
    QVERIFY(window);
}

void TestLoginView::cleanupTestCase()
{
    window.reset();
}

void TestLoginView::init()
{
    Corvanta::Testing::ResetSignIn();
    browser.opened.clear();
    SetCachedAccount(false);
    // Loaded before each test rather than once, because a test may leave the window on the
    // dashboard or at a room's access.
    window->LoadLogin();
    // The macro evaluates its expression again on each try, so the assignment repeats until the
    // view is found and login then holds it.
    QTRY_VERIFY((login = Find<LoginViewController>(*window)));
    QVERIFY(QTest::qWaitFor([&] { return window->isExposed(); }));
    // The address may be left from the previous test, or be the one that signed in last, with
    // which a new view starts. Emptying it gives every test the same beginning.
    login->SetEmail({});
    window->GetToastNotifier()->DismissCurrent();
}

// Buttons are pressed through their signal and text fields focused directly: the main window's scene
// is rendered offscreen and its pointer routing is covered by the renderer's own tests.
void TestLoginView::Click(QQuickItem *item)
{
    QVERIFY(item && item->isVisible());
    if (item->metaObject()->indexOfSignal("clicked()") >= 0)
        QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    else
        item->forceActiveFocus(Qt::MouseFocusReason);
}

void TestLoginView::enterAndContinueEachStartOneSignIn_data()
{
    QTest::addColumn<bool>("pressEnter");
    QTest::newRow("Enter in the field") << true;
    QTest::newRow("Continue") << false;
}

void TestLoginView::enterAndContinueEachStartOneSignIn()
{
    QFETCH(bool, pressEnter);
    QSignalSpy stateChanges(login->GetAccountState(), &LoadableStateBase::StateChanged);
    auto *input = FindNamedItem(login, QStringLiteral("emailInput"));
    QVERIFY(input);
    Click(input);
    // Keys go to the window, so typing has to wait until the input holds the focus.
    QTRY_VERIFY(input->hasActiveFocus());
    TypeText(window.get(), QStringLiteral("ann@example.com"));
    QTRY_COMPARE(login->GetEmail(), QStringLiteral("ann@example.com"));

    if (pressEnter)
        QTest::keyClick(window.get(), Qt::Key_Return);
    else
        Click(FindNamedItem(login, QStringLiteral("continueButton")));

    // One sign-in: one load, one page in the browser.
    QTRY_COMPARE(browser.opened.size(), 1);
    // Counted only after the page has arrived, so a second load set off by the same key or press
    // would be noticed by then.
    QCOMPARE(LoadsBegun(stateChanges), 1);
    // Nobody submits the page in this test, so the sign-in stays under way.
    QVERIFY(login->GetAccountState()->IsLoading());
}

void TestLoginView::invalidEmailIsShownAndTypingClearsIt()
{
    LogCapture log;
    QSignalSpy errors(login->GetAccountState(), &LoadableStateBase::ErrorMessageChanged);
    login->SetEmail(QStringLiteral("ann@localhost"));
    // Here a sign-in with an invalid address ends in an error that is shown, while the guest view
    // does not start one at all.
    Click(FindNamedItem(login, QStringLiteral("continueButton")));

    QTRY_COMPARE(ToastText(*window), QStringLiteral("Error – Please enter a valid email address."));
    QCOMPARE(login->GetAccountState()->GetErrorMessage(), QStringLiteral("Please enter a valid email address."));
    // The whole message is matched here; the later check counts the bare prefix, so it would also
    // notice a second error with other words.
    QCOMPARE(log.Count(Corvanta::Logger::Error, "Login error: Please enter a valid email address."), 1);
    QCOMPARE(login->GetEmail(), QStringLiteral("ann@localhost"));
    auto *fieldError = FindNamedItem(login, QStringLiteral("emailError"));
    QVERIFY(fieldError);
    QTRY_VERIFY(fieldError->isVisible());
    QCOMPARE(fieldError->property("text").toString(), QStringLiteral("Please enter a valid email address."));

    // The old toast is removed first, so that an empty toast text at the end means the corrected
    // address raised no new one.
    window->GetToastNotifier()->DismissCurrent();
    login->SetEmail(QStringLiteral("ann@localhost.com"));
    // Message and state are checked without waiting: they must be reset by the time SetEmail
    // returns.
    QVERIFY(login->GetAccountState()->GetErrorMessage().isEmpty());
    QCOMPARE(login->GetAccountState()->GetState(), LoadableStateBase::Idle);
    QCOMPARE(log.Count(Corvanta::Logger::Error, "Login error:"), 1);
    QTRY_VERIFY(ToastText(*window).isEmpty());
    QVERIFY(!fieldError->isVisible());
}

void TestLoginView::sameEmailChangesNothing()
{
    login->SetEmail(QStringLiteral("ann@localhost"));
    // Signing in with this invalid address puts the account state into Error. A changed address
    // would clear that, so finding Error at the end shows that setting the same address was
    // ignored.
    login->signIn();
    // The spies are attached only now, so the signals of the first SetEmail are not counted.
    QSignalSpy emailChanges(login, &LoginViewController::EmailChanged);
    QSignalSpy enabledChanges(login, &LoginViewController::LoginEnabledChanged);
    login->SetEmail(QStringLiteral("ann@localhost"));
    QCOMPARE(emailChanges.count(), 0);
    QCOMPARE(enabledChanges.count(), 0);
    QCOMPARE(login->GetAccountState()->GetState(), LoadableStateBase::Error);
}

void TestLoginView::waitingForTheBrowserShowsThePageAndGoesBack_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("note");
    // The enum is passed as an int, a type the table can hold without a declaration of its own.
    QTest::newRow("browser opened") << int(NeverFails) << QStringLiteral("Finish signing in");
    QTest::newRow("no browser") << int(FailsAtOnce) << QStringLiteral("No browser could be opened");
    QTest::newRow("browser gave up") << int(FailsLater) << QStringLiteral("No browser could be opened");
}

void TestLoginView::waitingForTheBrowserShowsThePageAndGoesBack()
{
    QFETCH(int, failure);
    QFETCH(QString, note);
    QList<QUrl> pages;
    // Filled only in the row where the browser fails later; in the other two it stays empty and
    // the step guarded by it below is skipped.
    std::function<void()> giveUp;
    // The opener refers to this function's local variables, so it must not stay in the view once
    // the test has returned.
    login->GetSignInPage()->SetBrowserOpener([&](const QUrl &url, std::function<void()> failed) {
        pages << url;
        if (failure == FailsAtOnce)
            failed();
        else if (failure == FailsLater)
            giveUp = std::move(failed);
    });
    // The window keeps its sign-in view between tests: the next one gets the desktop's browser again.
    const auto restoreBrowser = qScopeGuard([view = login] {
        if (view)
            view->GetSignInPage()->SetBrowserOpener(WebAuthHandler::DesktopServicesOpener());
    });
    auto *waiting = FindNamedItem(login, QStringLiteral("browserWaiting"));
    auto *field = FindNamedItem(login, QStringLiteral("emailField"));
    QVERIFY(waiting && field);
    QVERIFY(!waiting->isVisible());

    login->SetEmail(QStringLiteral("editor@corvanta.example"));
    Click(FindNamedItem(login, QStringLiteral("continueButton")));
    QTRY_COMPARE(pages.size(), 1);
    // In every row the waiting view appears with the page's address, whether a browser took the
    // page or not; only the note tells the cases apart.
    QTRY_VERIFY(waiting->isVisible());
    QVERIFY(!field->isVisible());
    QCOMPARE(FindNamedItem(login, QStringLiteral("pageAddress"))->property("text").toString(), pages.first().toString());
    auto *waitingNote = FindNamedItem(login, QStringLiteral("waitingNote"));
    // In the late row the note first says what it says for an opened browser, and must change
    // while giveUp runs, since the next check does not wait.
    if (giveUp) {
        QVERIFY(waitingNote->property("text").toString().startsWith(QStringLiteral("Finish signing in")));
        giveUp();
    }
    QVERIFY(waitingNote->property("text").toString().startsWith(note));
    QCOMPARE(login->GetSignInPage()->IsBrowserOpened(), failure == NeverFails);

    Click(FindNamedItem(login, QStringLiteral("backButton")));
    QTRY_VERIFY(field->isVisible());
    QVERIFY(!waiting->isVisible());
    // Going back ends the pending sign-in and forgets its page, but keeps the typed address.
    QCOMPARE(login->GetAccountState()->GetState(), LoadableStateBase::Idle);
    QVERIFY(login->GetSignInPage()->GetPageAddress().isEmpty());
    QCOMPARE(login->GetEmail(), QStringLiteral("editor@corvanta.example"));
}

void TestLoginView::invitationHintOnlyForPrivateRooms_data()
{
    QTest::addColumn<LoginViewAccessType>("accessType");
    QTest::addColumn<bool>("hintShown");
    QTest::newRow("default") << LoginViewAccessType::Default << false;
    QTest::newRow("private room") << LoginViewAccessType::PrivateRoom << true;
}

void TestLoginView::invitationHintOnlyForPrivateRooms()
{
    QFETCH(LoginViewAccessType, accessType);
    QFETCH(bool, hintShown);
    // A second view is built under its own holder because the access type is given at creation;
    // the window's own sign-in view is left as it is.
    QPointer<QQuickItem> holder = new QQuickItem(Root(*window));
    holder->setParentItem(Root(*window));
    auto *view = LoginViewController::CreateView(window, holder, accessType);
    QVERIFY(view);
    QCOMPARE(view->parentItem(), holder.data());
    auto *hint = FindNamedItem(view, QStringLiteral("invitationHint"));
    QVERIFY(hint);
    // An item counts as visible only if its ancestors are too, so the holder has to be part of the
    // window's scene for the private room row.
    QCOMPARE(hint->isVisible(), hintShown);
    delete holder;
}

void TestLoginView::signInThroughTheBrowserLoadsTheDashboardOnce()
{
    LogCapture log;
    QSignalSpy accounts(login, &LoginViewController::AccountAvailable);
    QSignalSpy enabledChanges(login, &LoginViewController::LoginEnabledChanged);
    login->SetEmail(QStringLiteral("editor@corvanta.example"));
    // Drops the signals caused by setting the address, so the later check sees only those that the
    // sign-in itself brings.
    enabledChanges.clear();
    Click(FindNamedItem(login, QStringLiteral("continueButton")));
    QVERIFY(CompleteSignInPage(browser, *window, "editor@corvanta.example", "corvanta-demo"));

    QTRY_COMPARE(window->GetCurrentView(), MainWindow::ViewType::Dashboard);
    // Reaching the dashboard must have taken exactly one account signal, and its first argument is
    // the account that signed in.
    QCOMPARE(accounts.count(), 1);
    QCOMPARE(accounts.first().first().value<Corvanta::Backend::AccountInfoEntity>().email,
             std::string("editor@corvanta.example"));
    QVERIFY(!enabledChanges.isEmpty());
    // The page reaches the browser as a fallback, and that is logged once for the one sign-in.
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "Web view not available, falling back to browser for login"), 1);
    QCOMPARE(log.Count(Corvanta::Logger::Error, "Login error:"), 0);

    // The next sign-in view starts with the address that signed in last.
    SetCachedAccount(false);
    window->LoadLogin();
    // The view is looked up anew instead of using login, which was set before the window went to
    // the dashboard.
    QTRY_VERIFY(Find<LoginViewController>(*window));
    QCOMPARE(Find<LoginViewController>(*window)->GetEmail(), QStringLiteral("editor@corvanta.example"));
}

void TestLoginView::roomLinkGoesToTheWindow()
{
    // Text that does not parse as a link leaves the window where it is and leaves no link pending
    // for later.
    login->joinRoomWithLink(QStringLiteral("no link at all"));
    QCOMPARE(window->GetCurrentView(), MainWindow::ViewType::Login);
    QVERIFY(!window->GetPendingLink());

    // A room link is handled at once: the window goes on to the room's access.
    login->joinRoomWithLink(QStringLiteral("corvanta://app/rooms/6e1b7c55-2f0d-4c1e-9c1a-4d1f2a3b4c5d"));
    // The change of view is waited for, as it need not be complete when the call returns.
    QTRY_COMPARE(window->GetCurrentView(), MainWindow::ViewType::RoomAccess);
}

QTEST_MAIN(TestLoginView)
#include "tst_loginview.moc"
