/*
 * Checks the support chat from its address to its window: how BuildChatUrl turns the configured
 * address, the signed-in account and the room into a URL, what OpenInBrowser passes on, and what
 * ShowSupportChatWindow puts on screen. Configuration, account and application object are shared
 * by the whole process, so init() sets the address anew and cleanup() signs out and closes the
 * window around each test and each data row. BrowserSpy and a toast sink catch what would reach
 * the user, which lets a test prove that nothing was opened. Two tests skip themselves where the
 * user or the machine does not fit.
 */
#include "BrowserSpy.h"
#include "CorvantaApp.h"
#include "SettingsKeys.h"
#include "services/AppToast.h"
#include "services/Version.h"
#include "windows/SupportChatWindow/SupportChatWindow.h"
#include "windows/WebViewWindow/WebView2Window.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Configuration.h>

#include <QDesktopServices>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <unistd.h>

namespace {

using Corvanta::Backend::AccountInfoEntity;
using Corvanta::Backend::AccountService;


SupportChatWindow *ShownChatWindow()
{
    // Qt lists hidden top-level windows too, so visibility is tested as well as type. The result
    // is null when no chat window is on screen.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *chat = qobject_cast<SupportChatWindow *>(window); chat && chat->isVisible())
            return chat;
    return nullptr;
}

} // namespace

// QTest runs the private slots in the order they are declared. The class lives in a .cpp file, so
// its moc output has to be included at the end.
class TestSupportChatWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chatAddress_data();
    void chatAddress();
    void noConfiguredAddress();
    void unsetAddressIsTheDemoServicesPage();
    void browserFallbackHandsOverTheEncodedAddress();
    void rootIsToldInsteadOfABrowser();
    void oneWindowKeepsItsAddress();
};

void TestSupportChatWindow::init()
{
    Corvanta::Configuration::ResetForTesting();
    // The address brings its own query and fragment, so that chatAddress() can see old=1 disappear
    // and #top stay.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatSupportURL,
                                               "https://chat.corvanta.example/live?old=1#top");
}

void TestSupportChatWindow::cleanup()
{
    AccountService::Instance()->SetAccountInfo(std::nullopt);
    CorvantaApp::Instance()->CloseSupportChatWindow();
}

void TestSupportChatWindow::chatAddress_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("roomName");
    QTest::addColumn<QString>("roomHash");
    QTest::addColumn<QString>("expectedItems");

    // To QString::arg, %20 and %7C look like the markers 20 and 7. Two arguments passed in one
    // call fill just the two lowest markers, %1 and %2, so the escapes survive.
    const QString client = QStringLiteral("client=Desktop%20client%20%1%20%7C%20%2")
                               .arg(QString::fromLatin1(Version::Number()),
                                    QString::fromLatin1(QUrl::toPercentEncoding(QOperatingSystemVersion::current().name())));
    // The room link is built on the backend's host, so the expected text asks for it instead of
    // fixing a name.
    const QString host = QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetConnectionInfo().hostname);
    QTest::newRow("not signed in, dashboard") << false << QString() << QString() << QString() << QString()
                                              << "noBrowserCheck=true&" + client;
    // Signed in without details, the name item stays with no value while the e-mail item reads
    // None. Not signed in, both items are absent.
    QTest::newRow("signed in, no e-mail") << true << QString() << QString() << QString() << QString()
                                          << "noBrowserCheck=true&display_name=&email=None&" + client;
    // The ampersand in the room name must arrive as %26, or it would split the query into another
    // item. The @ and the :// stay as they are.
    QTest::newRow("from a room") << true << QStringLiteral("Ada") << QStringLiteral("ada@corvanta.example")
                                 << QStringLiteral("Cut & Grade") << QStringLiteral("5f0c1d2e")
                                 << "noBrowserCheck=true&display_name=Ada&email=ada@corvanta.example"
                                    "&room_name=Cut%20%26%20Grade&room_url=https://" + host +
                                    "/rooms/5f0c1d2e&" + client;
}

// The configured address keeps its scheme, host, path and fragment; its own query gives way to ours.
void TestSupportChatWindow::chatAddress()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, displayName);
    QFETCH(QString, email);
    QFETCH(QString, roomName);
    QFETCH(QString, roomHash);
    QFETCH(QString, expectedItems);
    // Rows that are not signed in rely on cleanup() having removed the account of the row before.
    if (signedIn)
        AccountService::Instance()->SetAccountInfo(AccountInfoEntity{"u-1", email.toStdString(), displayName.toStdString()});

    const QUrl url = SupportChatWindow::BuildChatUrl(roomName.toStdString(), roomHash.toStdString());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), QStringLiteral("chat.corvanta.example"));
    QCOMPARE(url.path(), QStringLiteral("/live"));
    QCOMPARE(url.fragment(), QStringLiteral("top"));
    // The fully encoded form is compared, since a decoded one could not tell an ampersand inside a
    // value from a separator. Comparing the whole text also pins the order of the items.
    QCOMPARE(url.query(QUrl::FullyEncoded), expectedItems);
}

void TestSupportChatWindow::noConfiguredAddress()
{
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatSupportURL, "");
    QVERIFY(SupportChatWindow::BuildChatUrl("Room", "hash").isEmpty());
    // The spy has to exist before the call it observes. An empty chat address must not reach the
    // browser at all.
    BrowserSpy browser;
    SupportChatWindow::OpenInBrowser("Room", "hash");
    QVERIFY(browser.opened.isEmpty());
}

// The demo's page greets whom it was opened for, and shows what the address carried as text only.
void TestSupportChatWindow::unsetAddressIsTheDemoServicesPage()
{
    // Removing the property is not the same as setting it in the test above: here BuildChatUrl
    // answers with a page on the loopback address.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::ChatSupportURL);
    AccountService::Instance()->SetAccountInfo(AccountInfoEntity{"u-1", "ada@corvanta.example", "<b>Ada</b>"});
    const QUrl url = SupportChatWindow::BuildChatUrl("Cut & Grade", "h1");
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(url.path(), QStringLiteral("/support-chat"));

    QTcpSocket socket;
    socket.connectToHost(url.host(), url.port());
    QVERIFY(socket.waitForConnected(5000));
    // Without scheme and authority the URL shrinks to the path and what follows it, the form a
    // request line takes. HTTP/1.1 also demands the Host header.
    socket.write("GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    // The loop ends when the server closes the connection or sends nothing for five seconds, so a
    // reply in several pieces is collected whole.
    while (socket.waitForReadyRead(5000))
        reply += socket.readAll();
    QVERIFY2(reply.startsWith("HTTP/1.1 200"), reply.constData());
    QVERIFY(reply.contains("Hello, &lt;b&gt;Ada&lt;/b&gt;!"));
    QVERIFY(reply.contains("Cut &amp; Grade"));
}

void TestSupportChatWindow::browserFallbackHandsOverTheEncodedAddress()
{
    BrowserSpy browser;
    SupportChatWindow::OpenInBrowser("A \"quoted\" room", "h1");
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first(), SupportChatWindow::BuildChatUrl("A \"quoted\" room", "h1"));
    // The quotes of the room name must be percent-encoded by the time the address is handed over.
    QVERIFY(!browser.opened.first().toEncoded().contains('"'));
}

// As root neither a web view nor a browser shows the page: the user hears why instead of seeing nothing.
void TestSupportChatWindow::rootIsToldInsteadOfABrowser()
{
    if (::geteuid() != 0)
        QSKIP("Only a client that runs as root is told");
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    QList<ToastRequest> toasts;
    SetAppToastSink([&toasts](const ToastRequest &request) { toasts.append(request); });
    BrowserSpy browser;
    CorvantaApp::Instance()->ShowSupportChatWindow("Studio A", "hash-a");
    // The sink refers to the local list, so it is removed before the first check: a failed check
    // returns from the function at once.
    SetAppToastSink({});
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    QVERIFY(!ShownChatWindow());
    QVERIFY(browser.opened.isEmpty());
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().type, Toast::Type::Error);
    QCOMPARE(toasts.first().message, std::string(SupportChatWindow::RootNotice));
}

void TestSupportChatWindow::oneWindowKeepsItsAddress()
{
    if (!WebView2Window::IsWebView2Available())
        QSKIP("No web view on this machine");
    auto *app = CorvantaApp::Instance();
    app->ShowSupportChatWindow("Studio A", "hash-a");
    // The pointer turns null when the window is destroyed, which the last check of this test waits
    // for.
    QPointer<SupportChatWindow> window = ShownChatWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QCOMPARE(window->size(), QSize(SupportChatWindow::Width, SupportChatWindow::Height));
    // Size and maximum size agree, so the window cannot grow beyond its opening size.
    QCOMPARE(window->maximumSize(), QSize(SupportChatWindow::Width, SupportChatWindow::Height));
    QCOMPARE(window->geometry().center(), window->screen()->availableGeometry().center());
    QObject *content = window->rootObject()->findChild<QObject *>(QStringLiteral("supportChatView"));
    QVERIFY(content);
    const QUrl first = content->property("url").toUrl();
    QVERIFY(first.query().contains(QLatin1String("room_url=https://")));
    QVERIFY(first.query().contains(QLatin1String("hash-a")));

    // A second request for another room must neither open a second window nor reload the first:
    // the page still belongs to hash-a.
    app->ShowSupportChatWindow("Review", "hash-b");
    QCOMPARE(ShownChatWindow(), window.data());
    QCOMPARE(content->property("url").toUrl(), first);

    window->close();
    QTRY_VERIFY(!window);
}

int main(int argc, char **argv)
{
    // The web view backend and the graphics API are set up before the application object exists.
    // Keep that order, as Qt WebView expects to be initialised before QGuiApplication.
    WebView2Window::InitializeWebViewBackend();
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestSupportChatWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_supportchatwindow.moc"
