/*
 * Feeds sign-in addresses to a WebAuthHandler and checks which browser they reach and what the
 * handler then reports about its page. With no opener set, the addresses arrive in the probe
 * shared by the tests; an opener set by a test takes them instead and can report failure later
 * through a callback. IsBrowserOpened stays true until such a failure arrives for the page shown.
 * The last test covers the weak hold that the sign-in service has on the handler.
 */
#include "components/LoginView/WebAuthHandler.h"
#include "services/DesktopBrowser.h"

#include "DemoSignIn.h"
#include "LogCapture.h"

#include <Corvanta/Backend/Auth0Service.h>

#include <QDesktopServices>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <memory>

class TestWebAuthHandler : public QObject {
    Q_OBJECT
private slots:
    void everyPageOpensInTheBrowser();
    void browserFailureCountsForTheShownPageOnly();
    void pagesGoThroughTheApplicationsBrowser_data();
    void pagesGoThroughTheApplicationsBrowser();
    void coreLosesTheHandlerWithItsOwner();

private:
    // One probe serves all tests of the object and is not emptied between them: a test either
    // relies on nothing having been opened before it, as the first does, or compares with a size
    // it noted itself.
    BrowserProbe browser;
};

void TestWebAuthHandler::everyPageOpensInTheBrowser()
{
    LogCapture log;
    WebAuthHandler handler;
    QVERIFY(!handler.IsWebViewAvailable());
    int handlerCalls = 0;
    const auto urlHandler = [&](const QUrl &) { return ++handlerCalls > 0; };
    const QUrl first(QStringLiteral("https://id.example.com/authorize?state=1"));
    const QUrl second(QStringLiteral("https://id.example.com/authorize?state=2"));

    handler.OpenAuthorizationUrl(first, urlHandler);
    handler.OpenAuthorizationUrl(second, urlHandler);

    QCOMPARE(browser.opened, (QList<QUrl>{first, second}));
    QCOMPARE(handlerCalls, 0);
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "Web view not available, falling back to browser for login"), 2);
}

void TestWebAuthHandler::browserFailureCountsForTheShownPageOnly()
{
    LogCapture log;
    const QUrl first(QStringLiteral("https://id.example.com/authorize?state=1"));
    const QUrl second(QStringLiteral("https://id.example.com/authorize?state=2"));
    // Holds the failure callbacks in the order of opening: 0 and 1 belong to the first two pages,
    // 2 to the page cleared later and 3 to the last one. It is declared outside the handler's
    // block because callback 3 is called after the handler is gone.
    QList<std::function<void()>> giveUp;
    const auto laterFailing = [&](const QUrl &, std::function<void()> failed) { giveUp << std::move(failed); };
    {
        WebAuthHandler handler;
        handler.SetBrowserOpener(laterFailing);
        QSignalSpy changes(&handler, &WebAuthHandler::PageChanged);
        handler.OpenAuthorizationUrl(first, {});
        handler.OpenAuthorizationUrl(second, {});
        QCOMPARE(giveUp.size(), 2);
        QVERIFY(handler.IsBrowserOpened());

        // The browser of a page that another replaced gives up: the page shown is still waited for.
        giveUp[0]();
        QVERIFY(handler.IsBrowserOpened());
        // Drops the signals of the two openings, so the count of 1 below is the failure alone.
        changes.clear();
        giveUp[1]();
        QVERIFY(!handler.IsBrowserOpened());
        QCOMPARE(handler.GetPageAddress(), second.toString());
        QCOMPARE(changes.count(), 1);
        // The same failure reported twice changes nothing the second time: no signal and no second
        // warning.
        giveUp[1]();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(log.Count(Corvanta::Logger::Warning, "No browser could open the sign-in page"), 1);

        // Back at the form, a browser that gives up afterwards says nothing.
        handler.OpenAuthorizationUrl(first, {});
        QVERIFY(handler.IsBrowserOpened());
        handler.ClearPage();
        giveUp[2]();
        // The flag is true with no page at all, so it has to be read together with the address.
        QVERIFY(handler.IsBrowserOpened());
        QVERIFY(handler.GetPageAddress().isEmpty());

        handler.OpenAuthorizationUrl(second, {});
    }
    // The handler went before its browser gave up.
    giveUp[3]();
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "No browser could open the sign-in page"), 1);
}

void TestWebAuthHandler::pagesGoThroughTheApplicationsBrowser_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("browserLives");
    QTest::addColumn<bool>("taken");
    // Stand-in openers: `true` ends as xdg-open does once a browser has the page, `false` as it does
    // when none would start.
    QTest::newRow("a browser took the page") << "true" << true << true;
    QTest::newRow("no browser took it") << "false" << true << false;
    // A handler made while the application lived keeps its opener after the application's browser went.
    QTest::newRow("the browser is gone") << "true" << false << false;
}

void TestWebAuthHandler::pagesGoThroughTheApplicationsBrowser()
{
    QFETCH(QString, opener);
    QFETCH(bool, browserLives);
    QFETCH(bool, taken);
    const QString program = QStandardPaths::findExecutable(opener);
    QVERIFY(!program.isEmpty());
    // Held by pointer so that a row can destroy it between making the opener and using it.
    auto desktop = std::make_unique<DesktopBrowser>(program);
    WebAuthHandler handler;
    handler.SetBrowserOpener(WebAuthHandler::OpenerThrough(desktop.get()));
    if (!browserLives)
        desktop.reset();
    const qsizetype handedToDesktopServices = browser.opened.size();

    handler.OpenAuthorizationUrl(QUrl(QStringLiteral("https://id.example.com/authorize?state=3")), {});
    // The opener has ended once its process is gone.
    if (desktop)
        QTRY_VERIFY(desktop->findChildren<QProcess *>().isEmpty());
    // For `false` the failure is known only once the process has ended, so reading this before the
    // wait above could still give true.
    QCOMPARE(handler.IsBrowserOpened(), taken);
    // Even with the browser gone, the page is not passed on to the desktop services.
    QCOMPARE(browser.opened.size(), handedToDesktopServices);
}

void TestWebAuthHandler::coreLosesTheHandlerWithItsOwner()
{
    auto service = Corvanta::Backend::Auth0Service::Instance();
    {
        QObject owner;
        // Locals are destroyed in reverse order, so the shared pointer lets go of the handler
        // before the owner ends.
        auto handler = std::make_shared<WebAuthHandler>(&owner);
        service->SetWebDelegate(std::weak_ptr<Corvanta::Backend::AuthWebDelegate>(handler));
        QCOMPARE(service->GetWebDelegate().get(), handler.get());
    }
    QVERIFY(!service->GetWebDelegate());
}

QTEST_MAIN(TestWebAuthHandler)
#include "tst_webauthhandler.moc"
