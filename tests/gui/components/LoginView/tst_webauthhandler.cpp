#include "components/LoginView/WebAuthHandler.h"

#include "DemoSignIn.h"
#include "LogCapture.h"

#include <Corvanta/Backend/Auth0Service.h>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <memory>

class TestWebAuthHandler : public QObject {
    Q_OBJECT
private slots:
    void everyPageOpensInTheBrowser();
    void coreLosesTheHandlerWithItsOwner();

private:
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

void TestWebAuthHandler::coreLosesTheHandlerWithItsOwner()
{
    auto service = Corvanta::Backend::Auth0Service::Instance();
    {
        QObject owner;
        auto handler = std::make_shared<WebAuthHandler>(&owner);
        service->SetWebDelegate(std::weak_ptr<Corvanta::Backend::AuthWebDelegate>(handler));
        QCOMPARE(service->GetWebDelegate().get(), handler.get());
    }
    QVERIFY(!service->GetWebDelegate());
}

QTEST_MAIN(TestWebAuthHandler)
#include "tst_webauthhandler.moc"
