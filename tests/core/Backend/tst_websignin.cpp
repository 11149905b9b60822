// The web sign-in: the core has the client's delegate show the demo service's sign-in page, the page
// redirects the browser to the callback link, and the link completes the sign-in it belongs to.
#include "SignInFixture.h"

#include "LogCapture.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/Auth0Service.h>
#include <Corvanta/Backend/AuthWebDelegate.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

using namespace Corvanta::Backend;

namespace {

// The client's side as a browser would play it: every page the core asks for is recorded, with the
// thread it was asked on; a test may submit the page there and then.
class BrowserDelegate : public AuthWebDelegate {
public:
    bool IsWebViewAvailable() override { return false; }
    void OpenAuthorizationUrl(const QUrl &url, std::function<bool(const QUrl &)> handler) override
    {
        pages.push_back(url.toString().toStdString());
        // Once a page was asked for on another thread the flag stays false, so a later call on the
        // right thread cannot hide it.
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        // Each page replaces the handler of the one before: a test can call back only through the
        // latest page's handler.
        urlHandler = std::move(handler);
    }

    std::vector<std::string> pages;
    bool onGuiThread = true;
    std::function<bool(const QUrl &)> urlHandler;
};

// What the shell does with a callback link from the browser.
bool DeliverCallback(const std::string &link)
{
    const QUrl url(QString::fromStdString(link));
    // True means that the state belonged to the sign-in in progress, not that the sign-in
    // succeeded: lateCallbackFails gets true here and the failure through the future.
    return Auth0Service::Instance()->AuthorizationCodeReceived(Auth0Service::ParseAuthorizationCode(url),
                                                              Auth0Service::ParseAuthorizationState(url));
}

} // namespace

// A test starts a sign-in through AccountService, takes the page's address from the delegate,
// submits it to the demo service and delivers the link that comes back. The future then tells how
// it ended. Both services are singletons, so init() and cleanup() have to clear what one test
// would leave to the next.
class tst_WebSignIn : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signsInThroughThePageAndTheCallback_data();
    void signsInThroughThePageAndTheCallback();
    void refusedPageKeepsTheSignInPending();
    void signUpCreatesTheAccount();
    void singleSignOnNeedsNoPassword();
    void callbackOfNoSignInIsRefused();
    void newSignInCancelsTheOneInProgress();
    void lateCallbackFails();
    void failsWithoutDelegate();
    void recognisesCallbackLinks_data();
    void recognisesCallbackLinks();
    void logHoldsNoSecret();

private:
    // Waits until the delegate was asked to show `count` pages in all.
    bool PagesShown(size_t count);
    std::shared_ptr<BrowserDelegate> browser;
};

void tst_WebSignIn::init()
{
    ResetSignInFixture();
    // A new delegate for each test: its list of pages starts empty, which PagesShown relies on
    // when it counts.
    browser = std::make_shared<BrowserDelegate>();
    // The service does not keep the delegate alive; the fixture's pointer does.
    // failsWithoutDelegate builds on that by dropping it.
    Auth0Service::Instance()->SetWebDelegate(browser);
}

void tst_WebSignIn::cleanup()
{
    Corvanta::Testing::ResetSignIn();
    browser.reset();
}

bool tst_WebSignIn::PagesShown(size_t count)
{
    // qWaitFor runs the event loop until enough pages were asked for or its time is up. The second
    // comparison refuses a surplus: with count 1, two recorded pages give false.
    return QTest::qWaitFor([&] { return browser->pages.size() >= count; }) && browser->pages.size() == count;
}

void tst_WebSignIn::signsInThroughThePageAndTheCallback_data()
{
    // The link can come back in two ways: false takes it through the static parsers and
    // AuthorizationCodeReceived, as DeliverCallback does; true hands the whole link to the handler
    // that came with the page.
    QTest::addColumn<bool>("throughUrlHandler");
    QTest::newRow("browser, link from the shell") << false;
    QTest::newRow("web view, link through the core's handler") << true;
}

void tst_WebSignIn::signsInThroughThePageAndTheCallback()
{
    QFETCH(bool, throughUrlHandler);
    auto future = AccountService::Instance()->LogIn(EditorEmail);
    QVERIFY(PagesShown(1));
    QVERIFY(browser->onGuiThread);
    QVERIFY(Auth0Service::Instance()->HasPendingAuthorization());
    // The delegate turned the address into a QUrl's text; it must still be the very address the
    // core made, since the tests submit the recorded text.
    QCOMPARE(browser->pages.back(), Corvanta::Testing::LastSignInPageUrl());

    // The page comes with the e-mail filled in.
    const auto page = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, DemoPassword);
    // The redirect is not followed: the demo service answers 302 and the test carries the link to
    // the core itself.
    QCOMPARE(page.status, 302);
    QVERIFY2(QString::fromStdString(page.callbackLink).startsWith("corvanta://callback?code="), page.callbackLink.c_str());
    if (throughUrlHandler)
        QVERIFY(browser->urlHandler(QUrl(QString::fromStdString(page.callbackLink))));
    else
        QVERIFY(DeliverCallback(page.callbackLink));

    // Delivering the link only hands over the code. The sign-in may end later, so the event loop
    // has to run before the result is read.
    QTRY_VERIFY(future.isFinished());
    QCOMPARE(future.result().email, EditorEmail);
    QCOMPARE(future.result().displayName, std::string("Demo Editor"));
    // A finished sign-in is no longer pending, which is why the same link is refused at the end of
    // this test.
    QVERIFY(!Auth0Service::Instance()->HasPendingAuthorization());
    QCOMPARE(AccountService::Instance()->GetAccountInfo()->userId, std::string("user-editor"));
    QCOMPARE(AccountService::Instance()->GetLastLoggedEmail(), EditorEmail);
    QVERIFY(Auth0Service::Instance()->GetDomain().size() > 0);

    const auto credentials = CredentialStore::Load();
    // The first half guards the second: Load() answers nullopt when nothing is stored.
    QVERIFY(credentials && !credentials->accessToken.empty());
    const QString credentialsFile = QString::fromStdString(Corvanta::Configuration::GetFileLocation()) + "/credentials.json";
    QVERIFY(OwnerOnly(credentialsFile));

    // The code was for one use.
    QVERIFY(!DeliverCallback(page.callbackLink));
}

void tst_WebSignIn::refusedPageKeepsTheSignInPending()
{
    auto future = AccountService::Instance()->LogIn(EditorEmail);
    QVERIFY(PagesShown(1));
    // The same page address is submitted five times in this test. The four refusals give a 401 and
    // do not use it up, so the last submission can still succeed.
    const auto wrong = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), EditorEmail, "not-the-password");
    QCOMPARE(wrong.status, 401);
    // Without a link there is nothing to deliver, and so the core never hears of the refusal: the
    // future stays open.
    QVERIFY(wrong.callbackLink.empty());
    QVERIFY(QString::fromStdString(wrong.page).contains("Wrong email or password."));
    const auto unknown = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), "nobody@corvanta.example", DemoPassword);
    QCOMPARE(unknown.status, 401);
    QVERIFY(!future.isFinished());
    // The guest has no password, and an organisation's sign-in knows only its members: the page says so.
    const auto guest = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), "guest@corvanta.example", DemoPassword);
    QCOMPARE(guest.status, 401);
    QVERIFY(QString::fromStdString(guest.page).contains("joins rooms as a guest"));
    // The password is left empty because single sign-on asks for none; the refusal can then come
    // only from the address.
    const auto stranger = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), "ann@studio-sso.example", "");
    QCOMPARE(stranger.status, 401);
    QVERIFY(QString::fromStdString(stranger.page).contains("knows no one with this email address"));
    QVERIFY(!future.isFinished());

    const auto right = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), EditorEmail, DemoPassword);
    QVERIFY(DeliverCallback(right.callbackLink));
    QTRY_VERIFY(future.isFinished());
    QCOMPARE(future.result().userId, std::string("user-editor"));
}

void tst_WebSignIn::signUpCreatesTheAccount()
{
    auto future = AccountService::Instance()->SignUp();
    QVERIFY(PagesShown(1));
    // SignUp and LogIn share the whole path through delegate and callback; the page's address is
    // what tells them apart here.
    QVERIFY(QString::fromStdString(browser->pages.back()).contains("/signup?"));
    const auto taken = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), EditorEmail, "a-new-password", "Ed");
    // An address that has an account already is a conflict. As with a wrong password, the page can
    // be submitted again.
    QCOMPARE(taken.status, 409);
    const auto created =
        Corvanta::Testing::SubmitSignInPage(browser->pages.back(), "new@corvanta.example", "a-new-password", "New Person");
    QVERIFY(DeliverCallback(created.callbackLink));
    QTRY_VERIFY(future.isFinished());
    QCOMPARE(future.result().displayName, std::string("New Person"));

    // The new password signs in again.
    auto again = AccountService::Instance()->LogIn("new@corvanta.example");
    // The count covers the whole test, so the second sign-in waits for page 2; waiting for 1 would
    // fail, as one more page has been shown by then.
    QVERIFY(PagesShown(2));
    QVERIFY(DeliverCallback(Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, "a-new-password").callbackLink));
    QTRY_VERIFY(again.isFinished());
    QCOMPARE(again.result().email, std::string("new@corvanta.example"));
}

void tst_WebSignIn::singleSignOnNeedsNoPassword()
{
    auto future = AccountService::Instance()->LogIn(SsoEmail);
    QVERIFY(PagesShown(1));
    // Neither address nor password is given: the page has the address from LogIn, and for this
    // account that is enough for the redirect.
    const auto page = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, {});
    QCOMPARE(page.status, 302);
    QVERIFY(DeliverCallback(page.callbackLink));
    QTRY_VERIFY(future.isFinished());
    QVERIFY(future.result().isSso);
}

void tst_WebSignIn::callbackOfNoSignInIsRefused()
{
    LogCapture log;
    // The spy has to exist before the link is delivered. It lives through the whole test, so its
    // count goes from 1 here to 2 after the forged link.
    QSignalSpy unexpected(Auth0Service::Instance().get(), &Auth0Service::UnexpectedAuthorizationCode);
    QVERIFY(!DeliverCallback("corvanta://callback?code=abc&state=xyz"));
    QCOMPARE(unexpected.count(), 1);
    QVERIFY(log.Contains(2, "belongs to no sign-in in progress"));

    // Nor does a state that only resembles the one in progress.
    auto future = AccountService::Instance()->LogIn(EditorEmail);
    QVERIFY(PagesShown(1));
    const auto page = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, DemoPassword);
    QUrl forged(QString::fromStdString(page.callbackLink));
    // The code is the real one and only the state is exchanged, so the refusal below shows that a
    // valid code alone does not complete a sign-in.
    forged.setQuery("code=" + QUrlQuery(forged).queryItemValue("code") + "&state=other");
    QVERIFY(!DeliverCallback(forged.toString().toStdString()));
    QCOMPARE(unexpected.count(), 2);
    // A refused link neither ends nor fails the sign-in that waits, and nothing was stored for it.
    QVERIFY(!future.isFinished());
    QVERIFY(Corvanta::Backend::CredentialStore::Load() == std::nullopt);
}

void tst_WebSignIn::newSignInCancelsTheOneInProgress()
{
    auto first = AccountService::Instance()->LogIn(EditorEmail);
    QVERIFY(PagesShown(1));
    // The link is fetched while the first sign-in is still in progress: it is a valid one, and
    // what makes it useless later is only the second sign-in.
    const auto firstPage = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, DemoPassword);
    auto second = AccountService::Instance()->LogIn(SsoEmail);
    QVERIFY(PagesShown(2));
    QTRY_VERIFY(first.isCanceled());

    // The first page's link no longer signs anybody in; the second sign-in goes on.
    QSignalSpy unexpected(Auth0Service::Instance().get(), &Auth0Service::UnexpectedAuthorizationCode);
    // This link carries the first sign-in's state, while the one in progress has its own.
    QVERIFY(!DeliverCallback(firstPage.callbackLink));
    QCOMPARE(unexpected.count(), 1);
    QVERIFY(!second.isFinished());
    QVERIFY(DeliverCallback(Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, {}).callbackLink));
    QTRY_VERIFY(second.isFinished());
    QCOMPARE(second.result().email, SsoEmail);
}

void tst_WebSignIn::lateCallbackFails()
{
    auto future = AccountService::Instance()->LogIn(EditorEmail);
    QVERIFY(PagesShown(1));
    const auto page = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, DemoPassword);
    // The clock moves after the page gave out the code and before the link is delivered, so it is
    // the code that has grown too old.
    Corvanta::Testing::AdvanceSignInClock(600);
    // The state still matches, hence true; the expiry shows only when the code is used, as the
    // future's failure.
    QVERIFY(DeliverCallback(page.callbackLink));
    QTRY_VERIFY(future.isFinished());
    const Failure failure = FailureOf(future);
    QCOMPARE(failure.code, std::string("expired_code"));
    QVERIFY(!failure.description.empty());
    QVERIFY(!AccountService::Instance()->GetAccountInfo());
}

void tst_WebSignIn::failsWithoutDelegate()
{
    // Registered once, then gone with its owner.
    browser.reset();
    auto future = AccountService::Instance()->LogIn(EditorEmail);
    // No page can be shown and so no link will come: the sign-in has to end by itself instead of
    // waiting.
    QTRY_VERIFY(future.isFinished());
    QCOMPARE(FailureOf(future).code, std::string("no_web_delegate"));
    // Nothing may stay pending after the failure, or the state would claim a sign-in that no page
    // can complete.
    QVERIFY(!Auth0Service::Instance()->HasPendingAuthorization());
}

void tst_WebSignIn::recognisesCallbackLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("state");
    QTest::newRow("app scheme") << "corvanta://callback?code=abc&state=xyz" << "abc" << "xyz";
    QTest::newRow("web host") << "https://app.corvanta.example/callback?code=abc&state=xyz" << "abc" << "xyz";
    // Both values are percent-decoded: %2B becomes a plus sign and %20 a space.
    QTest::newRow("encoded") << "corvanta://callback?code=a%2Bb&state=x%20y" << "a+b" << "x y";
    // Half a callback counts as none: when either part is missing, both parsers answer with an
    // empty string, even for the part that is there.
    QTest::newRow("no state") << "corvanta://callback?code=abc" << "" << "";
    QTest::newRow("no code") << "corvanta://callback?state=xyz" << "" << "";
}

void tst_WebSignIn::recognisesCallbackLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, code);
    QFETCH(QString, state);
    QCOMPARE(QString::fromStdString(Auth0Service::ParseAuthorizationCode(QUrl(link))), code);
    QCOMPARE(QString::fromStdString(Auth0Service::ParseAuthorizationState(QUrl(link))), state);
}

void tst_WebSignIn::logHoldsNoSecret()
{
    // Capturing starts before LogIn, so the log of the whole sign-in is searched, from the page's
    // address to the stored credentials.
    LogCapture log;
    auto future = AccountService::Instance()->LogIn(EditorEmail);
    QVERIFY(PagesShown(1));
    const auto page = Corvanta::Testing::SubmitSignInPage(browser->pages.back(), {}, DemoPassword);
    QVERIFY(DeliverCallback(page.callbackLink));
    QTRY_VERIFY(future.isFinished());
    // The code and the state are known only from this link, so they are read back from it for the
    // search.
    const QUrlQuery callback(QUrl(QString::fromStdString(page.callbackLink)));
    const auto credentials = CredentialStore::Load();
    QVERIFY(credentials);
    for (const std::string &secret :
         {DemoPassword, callback.queryItemValue("code").toStdString(), callback.queryItemValue("state").toStdString(),
          credentials->accessToken, credentials->refreshToken})
        QVERIFY2(!log.Mentions(secret), secret.c_str());
    // Proof that the capture works: an empty log would mention no secret either.
    QVERIFY(log.Mentions("Signed in"));
}

QTEST_GUILESS_MAIN(tst_WebSignIn)
#include "tst_websignin.moc"
