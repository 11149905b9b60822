/*
 * Tests WebView2Window with a real web view and pages from a local server: navigation, redirects,
 * scripts, messages from the page, clearing of data, reset, and finally the QML component that
 * embeds the window. Most tests get a prepared window from ReadyWindow(), load a page with Load()
 * and look inside it with Evaluate(); those about the time before the window is ready build their
 * own. Script results travel as JSON text through a JavaScript callback held by ScriptAnswers. The
 * server and its request counts are shared by the tests, so their order matters.
 */
#include "LoopbackHttpServer.h"
#include "QmlViewFixture.h"
#include "windows/WebViewWindow/WebView2Window.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// In milliseconds. It replaces QTest's five-second default where a web view has to load a page,
// answer a script or clear its data.
constexpr int LoadTimeout = 30000;

// Answers of scripts, collected by a JavaScript callback as a page would collect them.
class ScriptAnswers {
public:
    ScriptAnswers()
    {
        // The value of the evaluated text is its last expression, the function. Each call of it
        // appends a pair of result and failure flag to a global array of this engine.
        callback = engine.evaluate(QStringLiteral("var answers = []; (function (result, failed) { answers.push([result, failed]); })"));
    }
    int Count() { return engine.evaluate(QStringLiteral("answers.length")).toInt(); }
    // Ask Count() first: for an index without an answer the expression throws, and the text of
    // that error would be returned as if it were a result.
    QString Result(int index) { return engine.evaluate(QStringLiteral("answers[%1][0]").arg(index)).toString(); }
    bool Failed(int index) { return engine.evaluate(QStringLiteral("answers[%1][1]").arg(index)).toBool(); }

    // Declared before the callback, so it is destroyed after it; the callback's value belongs to
    // this engine.
    QJSEngine engine;
    QJSValue callback;
};

// The title is put into the markup unescaped, so pass plain text. The colour fills the body
// without a margin, which lets a single pixel away from the text identify the page.
QByteArray Page(const QByteArray &title, const QByteArray &colour = "white")
{
    return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body style=\"margin:0;background:" + colour +
           "\"><p>" + title + "</p></body></html>";
}

} // namespace

class TestWebView2Window : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Keep this test first. It expects exact request counts for /first and /second, and later
    // tests load both pages from the same server.
    void navigatesToTheLastAddressSetBeforeReady();
    void announcesEveryAddressOfARedirect();
    void reportsFailedNavigation();
    void handsScriptResultsToTheCallback_data();
    void handsScriptResultsToTheCallback();
    void ignoresScriptsBeforeReady();
    void forwardsMessagesPostedByThePage();
    void clearsCookiesAndStorage();
    void resetStartsAnEmptyWebViewAndKeepsTheAddress();
    void componentShowsThePageOverItsItem();

private:
    std::unique_ptr<WebView2Window> ReadyWindow();
    static bool Load(WebView2Window &window, const QUrl &url);
    static QString Evaluate(WebView2Window &window, const QString &script);

    LoopbackHttpServer server;
};

void TestWebView2Window::initTestCase()
{
    // A skip in initTestCase() skips all the tests of the class, so they need no check of their
    // own.
    if (!WebView2Window::IsWebView2Available())
        QSKIP("Qt WebView's backend is not installed here");
    server.SetPage(QStringLiteral("/first"), Page("First"));
    server.SetPage(QStringLiteral("/second"), Page("Second"));
    server.SetPage(QStringLiteral("/landed"), Page("Landed"));
    // A chain of two redirects: /start leads to /hop, and /hop to /landed.
    server.SetRedirect(QStringLiteral("/start"), QStringLiteral("/hop"));
    server.SetRedirect(QStringLiteral("/hop"), QStringLiteral("/landed"));
    server.SetPage(QStringLiteral("/blue"), Page("Blue", "rgb(0,128,255)"));
}

// Returns null when the window is not exposed or not ready, so callers verify the pointer before
// use. reset() has to make the window ready within the call, as nothing waits between it and the
// check.
std::unique_ptr<WebView2Window> TestWebView2Window::ReadyWindow()
{
    auto window = std::make_unique<WebView2Window>();
    window->resize(400, 300);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    window->reset();
    if (!window->IsInitialized())
        return nullptr;
    return window;
}

bool TestWebView2Window::Load(WebView2Window &window, const QUrl &url)
{
    // The spy is connected before the address is set, so an early signal counts too. False means
    // either a failed navigation or no signal within the timeout; reportsFailedNavigation() needs
    // to tell these apart and therefore does not use this method.
    QSignalSpy completed(&window, &WebView2Window::navigationCompleted);
    window.SetUrl(url);
    return completed.wait(LoadTimeout) && completed.first().first().toBool();
}

// The JSON text of the script's result, or "error" when it failed; empty when no answer came.
QString TestWebView2Window::Evaluate(WebView2Window &window, const QString &script)
{
    ScriptAnswers answers;
    window.evaluateJavaScript(script, answers.callback);
    // The event loop runs while waiting, since the answer arrives through it.
    if (!QTest::qWaitFor([&] { return answers.Count() > 0; }, LoadTimeout))
        return {};
    return answers.Failed(0) ? QStringLiteral("error") : answers.Result(0);
}

void TestWebView2Window::navigatesToTheLastAddressSetBeforeReady()
{
    WebView2Window window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both spies are in place before the first address, to show that nothing is announced until
    // the window is ready.
    QSignalSpy addresses(&window, &WebView2Window::URLChanged);
    QSignalSpy completed(&window, &WebView2Window::navigationCompleted);

    window.SetUrl(server.Url(QStringLiteral("/first")));
    window.SetUrl(server.Url(QStringLiteral("/second")));
    QVERIFY(addresses.isEmpty());
    // Becoming ready starts the navigation. Of the two waiting addresses only the last is loaded:
    // one announcement, no request for /first and one for /second.
    window.reset();

    QVERIFY(completed.wait(LoadTimeout));
    QCOMPARE(completed.first().first().toBool(), true);
    QCOMPARE(window.GetUrl(), server.Url(QStringLiteral("/second")));
    QCOMPARE(addresses.size(), 1);
    QCOMPARE(server.Requests(QStringLiteral("/first")), 0);
    QCOMPARE(server.Requests(QStringLiteral("/second")), 1);
    // The result is JSON, so the title comes back with its quotes.
    QCOMPARE(Evaluate(window, QStringLiteral("document.title")), QStringLiteral("\"Second\""));

    // The address already shown is loaded again, and announced again.
    QVERIFY(Load(window, server.Url(QStringLiteral("/second"))));
    QCOMPARE(addresses.size(), 2);
    QCOMPARE(server.Requests(QStringLiteral("/second")), 2);
}

void TestWebView2Window::announcesEveryAddressOfARedirect()
{
    const auto window = ReadyWindow();
    QVERIFY(window);
    QSignalSpy addresses(window.get(), &WebView2Window::URLChanged);

    QVERIFY(Load(*window, server.Url(QStringLiteral("/start"))));

    QCOMPARE(window->GetUrl(), server.Url(QStringLiteral("/landed")));
    // The ends of the chain are fixed, but whether /hop is announced in between is left open. The
    // loop below only rules out equal neighbours.
    QCOMPARE(addresses.first().first().toUrl(), server.Url(QStringLiteral("/start")));
    QCOMPARE(addresses.last().first().toUrl(), server.Url(QStringLiteral("/landed")));
    for (int i = 1; i < addresses.size(); ++i)
        QVERIFY2(addresses.at(i).first() != addresses.at(i - 1).first(), "an address announced twice in a row");
}

void TestWebView2Window::reportsFailedNavigation()
{
    const auto window = ReadyWindow();
    QVERIFY(window);
    // Listening and closing again yields a port number that nobody serves, so the connection is
    // refused at once.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/nobody-here").arg(closed.serverPort()));
    closed.close();

    QSignalSpy completed(window.get(), &WebView2Window::navigationCompleted);
    window->SetUrl(refused);
    // The signal has to arrive and carry false; silence would fail here.
    QVERIFY(completed.wait(LoadTimeout));
    QCOMPARE(completed.first().first().toBool(), false);
}

void TestWebView2Window::handsScriptResultsToTheCallback_data()
{
    // A result is the JSON text of the script's last value. What JSON cannot express, such as
    // undefined or a cycle, becomes null without counting as a failure. Scripts that throw or do
    // not parse give one fixed text and the failure flag.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("failed");
    QTest::newRow("number") << "6 * 7" << "42" << false;
    QTest::newRow("text, as JSON") << "'say \"hi\"'" << "\"say \\\"hi\\\"\"" << false;
    QTest::newRow("object") << "({list: [1, 'two'], none: null})" << "{\"list\":[1,\"two\"],\"none\":null}" << false;
    QTest::newRow("undefined") << "undefined" << "null" << false;
    QTest::newRow("not expressible") << "var cycle = {}; cycle.self = cycle; cycle" << "null" << false;
    QTest::newRow("statements at global scope") << "var counted = 2; function twice(x) { return 2 * x; } twice(counted)"
                                                << "4" << false;
    QTest::newRow("page's document") << "document.title" << "\"First\"" << false;
    QTest::newRow("throws") << "throw new Error('no')" << "Error executing script" << true;
    QTest::newRow("does not parse") << "1 +" << "Error executing script" << true;
}

void TestWebView2Window::handsScriptResultsToTheCallback()
{
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(bool, failed);
    // Each row gets a new window, so names defined at global scope, such as counted, do not reach
    // the next row.
    const auto window = ReadyWindow();
    QVERIFY(window);
    QVERIFY(Load(*window, server.Url(QStringLiteral("/first"))));

    ScriptAnswers answers;
    window->evaluateJavaScript(script, answers.callback);
    QTRY_COMPARE_WITH_TIMEOUT(answers.Count(), 1, LoadTimeout);
    QCOMPARE(answers.Result(0), result);
    QCOMPARE(answers.Failed(0), failed);
}

void TestWebView2Window::ignoresScriptsBeforeReady()
{
    WebView2Window window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Its callback belongs to a script sent too early. That script is dropped, not kept for later.
    ScriptAnswers early;
    window.evaluateJavaScript(QStringLiteral("1"), early.callback);
    window.reset();
    QVERIFY(Load(window, server.Url(QStringLiteral("/first"))));

    // A script without a callback still runs; its effect is seen by the next one.
    window.evaluateJavaScript(QStringLiteral("document.title = 'Changed'"));
    // A value that cannot be called is accepted as a callback and simply gets no answer.
    window.evaluateJavaScript(QStringLiteral("2"), QJSValue(QStringLiteral("not a function")));
    QCOMPARE(Evaluate(window, QStringLiteral("document.title")), QStringLiteral("\"Changed\""));
    // Checked last, after a later script has answered, so a delayed answer to the early one would
    // have had time to show up.
    QCOMPARE(early.Count(), 0);
}

void TestWebView2Window::forwardsMessagesPostedByThePage()
{
    const auto window = ReadyWindow();
    QVERIFY(window);
    QVERIFY(Load(*window, server.Url(QStringLiteral("/first"))));
    QSignalSpy messages(window.get(), &WebView2Window::messageReceived);

    // Three messages leave in one script, and they must arrive one by one and in order. The object
    // is not dropped: it comes through as an empty text, which keeps the count at three.
    window->evaluateJavaScript(QStringLiteral("window.corvanta.postMessage('hello');"
                                              "window.corvanta.postMessage({not: 'a text'});"
                                              "window.corvanta.postMessage('{\"kind\":\"json\"}');"));

    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 3, LoadTimeout);
    QCOMPARE(messages.at(0).first().toString(), QStringLiteral("hello"));
    QCOMPARE(messages.at(1).first().toString(), QString());
    QCOMPARE(messages.at(2).first().toString(), QStringLiteral("{\"kind\":\"json\"}"));
    // The page's own title comes back once the texts were taken.
    QTRY_COMPARE_WITH_TIMEOUT(Evaluate(*window, QStringLiteral("document.title")), QStringLiteral("\"First\""),
                              LoadTimeout);

    // Every page gets the bridge, not only the first one.
    QVERIFY(Load(*window, server.Url(QStringLiteral("/second"))));
    window->evaluateJavaScript(QStringLiteral("window.corvanta.postMessage('again')"));
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 4, LoadTimeout);
    QCOMPARE(messages.at(3).first().toString(), QStringLiteral("again"));
}

void TestWebView2Window::clearsCookiesAndStorage()
{
    const auto window = ReadyWindow();
    QVERIFY(window);
    QVERIFY(Load(*window, server.Url(QStringLiteral("/first"))));
    // Cookie, local count and session count in one text, such as flavour=plain|1|1 before clearing
    // and |0|0 after it.
    const auto stored = QStringLiteral("document.cookie + '|' + localStorage.length + '|' + sessionStorage.length");
    QCOMPARE(Evaluate(*window, QStringLiteral("document.cookie = 'flavour=plain; path=/';"
                                              "localStorage.setItem('kept', 'yes');"
                                              "sessionStorage.setItem('kept', 'yes');") +
                                   stored),
             QStringLiteral("\"flavour=plain|1|1\""));

    window->clearBrowsingData();

    // The cookie store empties on its own time: ask again until it has.
    QTRY_COMPARE_WITH_TIMEOUT(Evaluate(*window, stored), QStringLiteral("\"|0|0\""), LoadTimeout);
    // Another page of the same origin shares cookies and storage, so it shows that the data is
    // gone from the store and not only from the open document.
    QVERIFY(Load(*window, server.Url(QStringLiteral("/second"))));
    QCOMPARE(Evaluate(*window, stored), QStringLiteral("\"|0|0\""));
}

void TestWebView2Window::resetStartsAnEmptyWebViewAndKeepsTheAddress()
{
    const auto window = ReadyWindow();
    QVERIFY(window);
    QVERIFY(Load(*window, server.Url(QStringLiteral("/first"))));
    // Earlier tests have loaded /first as well, so the count is compared with this starting value
    // and not with a fixed number.
    const int requests = server.Requests(QStringLiteral("/first"));
    QList<bool> states;
    connect(window.get(), &WebView2Window::IsInitializedChanged, this,
            [&] { states.append(window->IsInitialized()); });

    window->reset();

    // The list is complete when reset() returns: the window reports not ready and then ready again
    // within that one call.
    QCOMPARE(states, (QList<bool>{false, true}));
    QCOMPARE(window->GetUrl(), server.Url(QStringLiteral("/first")));
    QCOMPARE(Evaluate(*window, QStringLiteral("document.title")), QStringLiteral("\"\""));
    // The address is kept but not requested again; the new view stays empty until an address is
    // set.
    QCOMPARE(server.Requests(QStringLiteral("/first")), requests);
}

// The component in a real window: the browser window sits over the item wherever the item goes,
// hides with it, and the page shows on the screen there.
void TestWebView2Window::componentShowsThePageOverItsItem()
{
    QmlViewFixture fixture;
    const QByteArray document = "import QtQuick\nimport gui\n"
                                "Rectangle { width: 640; height: 480; color: 'darkred'\n"
                                "  Item { objectName: 'frame'; x: 40; y: 30; width: 400; height: 300\n"
                                "    WebView2 { objectName: 'webView'; x: 20; y: 10; width: 300; height: 200\n"
                                "               url: '" + server.Url(QStringLiteral("/blue")).toEncoded() + "' } } }";
    QQuickItem *root = fixture.Load(document);
    QVERIFY(root);
    auto *webView = fixture.Find("webView");
    QVERIFY(webView);
    auto *window = qobject_cast<WebView2Window *>(webView->property("embeddedWindow").value<QWindow *>());
    QVERIFY(window);
    // The signal is found by its text signature at run time, because the item is known here only
    // as a general QML item.
    QSignalSpy completed(webView, SIGNAL(navigationCompleted(bool)));
    QVERIFY(completed.wait(LoadTimeout));
    QCOMPARE(completed.first().first().toBool(), true);

    QCOMPARE(window->parent(), fixture.window.get());
    // Relative to the window around it: the frame's 40 and 30 plus the item's own 20 and 10 give
    // 60 and 40.
    QTRY_COMPARE(window->geometry(), QRect(60, 40, 300, 200));
    QVERIFY(window->isVisible());
    const auto shownColour = [&] {
        // The middle of the 300 by 200 window, in screen coordinates, because the grab below reads
        // from the whole screen. The page's text sits at the top, clear of this point.
        const QPoint centre = window->mapToGlobal(QPoint(150, 100));
        return QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    // Loading ends before the picture is sure to be on the screen, so the pixel is read until it
    // matches the page's rgb(0,128,255).
    QTRY_COMPARE_WITH_TIMEOUT(shownColour(), QColor(0, 128, 255), LoadTimeout);

    // Only the parent moves, yet the window has to follow: 100 plus 20 gives 120. Hiding the
    // parent must hide the window in the same way.
    fixture.Find("frame")->setX(100);
    QTRY_COMPARE(window->geometry(), QRect(120, 40, 300, 200));
    fixture.Find("frame")->setVisible(false);
    QTRY_VERIFY(!window->isVisible());
    fixture.Find("frame")->setVisible(true);
    QTRY_VERIFY(window->isVisible());
}

int main(int argc, char **argv)
{
    // Runs before the application object is created, as Qt WebView expects.
    WebView2Window::InitializeWebViewBackend();
    QGuiApplication app(argc, argv);
    // As the client does, but with opaque windows: Xvfb shows windows with an alpha channel as black
    // to a screen grab, and the page is checked on the screen.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    TestWebView2Window test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview2window.moc"
