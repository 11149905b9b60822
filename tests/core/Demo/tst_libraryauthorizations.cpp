// Linking an asset library: the demo service's authorisation page, reached through the address the
// core hands out, records the account and sends the browser back with the provider's link, once.
#include "../Backend/SignInFixture.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/DAMBackendAPI.h>

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using Corvanta::DAMIntegrationType;
namespace DAMBackendAPI = Corvanta::Backend::DAMBackendAPI;

namespace {

// Blocks until the service has answered, so a test gets the page's address as plain text and can
// go on in straight steps.
std::string AuthorizationPage(DAMIntegrationType type)
{
    auto address = DAMBackendAPI::GetDAMAuthorizationURL(type);
    address.waitForFinished();
    return address.result();
}

// The connected account of that provider; empty when there is none.
std::string ConnectedAccount(DAMIntegrationType type)
{
    // The account is asked for anew at each call and nothing is kept here, so the tests call this
    // after a submit to see what was recorded.
    auto info = DAMBackendAPI::GetAccountInfo();
    info.waitForFinished();
    for (const auto &integration : info.result().integrations)
        if (integration.type == type)
            return integration.email;
    return {};
}

} // namespace

class tst_LibraryAuthorizations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void allowingLinksTheAccount_data();
    void allowingLinksTheAccount();
    void refusedAddressKeepsThePageOpen();
    void unknownOrUsedStateIsRefused();
};

void tst_LibraryAuthorizations::init()
{
    // Qt Test runs init before each test function and each data row, so the Frame.io row starts
    // from a reset fixture rather than from what the Box row left.
    ResetSignInFixture();
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", EditorEmail, "Ed"});
}

void tst_LibraryAuthorizations::allowingLinksTheAccount_data()
{
    QTest::addColumn<DAMIntegrationType>("type");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("link");
    // Literals streamed into a row are stored as QString, which is why the two text columns are
    // declared with that type. For this row the page must carry provider=box and the redirect must
    // lead to the link ending in /box.
    QTest::newRow("Box") << DAMIntegrationType::Box << "box" << "corvanta://app/integrations/box";
    QTest::newRow("Frame.io") << DAMIntegrationType::FrameIO << "frameio" << "corvanta://app/integrations/frameio";
}

void tst_LibraryAuthorizations::allowingLinksTheAccount()
{
    QFETCH(DAMIntegrationType, type);
    const QUrl page(QString::fromStdString(AuthorizationPage(type)));
    QCOMPARE(page.host(), QString("127.0.0.1"));
    // QTEST compares with the named column of the current row, so one body serves both providers.
    QTEST(QUrlQuery(page).queryItemValue("provider"), "provider");
    const auto answer = Corvanta::Testing::SubmitSignInPage(page.toString().toStdString(), "ann@studio.example", {});
    QCOMPARE(answer.status, 302);
    QTEST(QString::fromStdString(answer.callbackLink), "link");
    // The redirect alone is not enough: the address typed into the page must also be the one
    // recorded for this provider.
    QCOMPARE(ConnectedAccount(type), std::string("ann@studio.example"));
}

void tst_LibraryAuthorizations::refusedAddressKeepsThePageOpen()
{
    // One address serves all three submits below. A refused submit must not use up its state, or
    // the last one would get the 404 that a used state gets instead of 302.
    const std::string page = AuthorizationPage(DAMIntegrationType::Box);
    const auto refused = Corvanta::Testing::SubmitSignInPage(page, "not an address", {});
    QCOMPARE(refused.status, 400);
    QVERIFY(refused.callbackLink.empty());
    QVERIFY(refused.page.find("Please enter the e-mail address") != std::string::npos);
    // Typed text comes back escaped.
    const auto markup = Corvanta::Testing::SubmitSignInPage(page, "<b>x</b>", {});
    QVERIFY(markup.page.find("<b>x</b>") == std::string::npos);
    // Checked before the accepted submit, which would itself link an account.
    QCOMPARE(ConnectedAccount(DAMIntegrationType::Box), std::string());
    const auto allowed = Corvanta::Testing::SubmitSignInPage(page, "box@studio.example", {});
    QCOMPARE(allowed.status, 302);
}

void tst_LibraryAuthorizations::unknownOrUsedStateIsRefused()
{
    // Not const, because the query is replaced further down.
    QUrl page(QString::fromStdString(AuthorizationPage(DAMIntegrationType::FrameIO)));
    QCOMPARE(Corvanta::Testing::SubmitSignInPage(page.toString().toStdString(), "ann@studio.example", {}).status, 302);
    // The same page a second time, and a state the service never handed out.
    QCOMPARE(Corvanta::Testing::SubmitSignInPage(page.toString().toStdString(), "eve@studio.example", {}).status, 404);
    // Replaces the whole query but keeps host and path, so the request still reaches the same page
    // and differs only in its state.
    page.setQuery("state=0123456789abcdef&provider=frameio");
    QCOMPARE(Corvanta::Testing::SubmitSignInPage(page.toString().toStdString(), "eve@studio.example", {}).status, 404);
    // Both refused submits carried another address; the account linked by the first one must still
    // stand.
    QCOMPARE(ConnectedAccount(DAMIntegrationType::FrameIO), std::string("ann@studio.example"));
}

QTEST_GUILESS_MAIN(tst_LibraryAuthorizations)
#include "tst_libraryauthorizations.moc"
