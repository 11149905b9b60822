/*
 * Checks the About window and its pages, either by loading one QML component into a fixture or by
 * opening the whole window. The release-notes tests point a ReleaseNotes item at a local server
 * through its releaseNotesUrl property, then wait for the lists, the console or the log to show
 * the outcome. Requests finish in the event loop, so results are awaited with the QTRY macros
 * before exact contents are compared. Console lines are gathered in a static list and the
 * application keeps its About window between calls, so cleanup resets both after each test
 * function and data row.
 */
#include "BrowserSpy.h"
#include "ListViewEntries.h"
#include "LoopbackHttpServer.h"
#include "LogCapture.h"
#include "QmlViewFixture.h"
#include "StallingHttpServer.h"

#include "CorvantaApp.h"
#include "services/Version.h"
#include "utils/GuardedQmlNetworkAccess.h"
#include "windows/AboutModal/AboutModal.h"

#include <Corvanta/Network/TransferGuard.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDesktopServices>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The QML console's lines while it lives.
class ConsoleCapture {
public:
    // qInstallMessageHandler returns the handler it replaces. Keeping that one lets the destructor
    // put it back, so a capture lasts exactly as long as its scope.
    ConsoleCapture() { previous = qInstallMessageHandler(&ConsoleCapture::Handle); }
    ~ConsoleCapture() { qInstallMessageHandler(previous); }
    // Matches a part of a line, so a test can look for "JSON.parse" without knowing the rest of
    // the engine's message. It reads the shared list and therefore needs no instance.
    static bool Mentions(const QString &text)
    {
        for (const QString &line : std::as_const(lines))
            if (line.contains(text))
                return true;
        return false;
    }
    // A Qt message handler is a plain function without user data, so the lines have to be static.
    // They outlive the capture that gathered them, and without the clearing in cleanup one data
    // row could be satisfied by a line from the row before.
    static inline QStringList lines;

private:
    // The message is kept without its type or context and is not handed on to the previous
    // handler, so it does not reach the usual output while a capture lives.
    static void Handle(QtMsgType, const QMessageLogContext &, const QString &message) { lines.append(message); }
    QtMessageHandler previous = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot whose name ends in
// _data supplies the rows for the slot of the same name. The class is declared in a source file,
// which is why the moc output is included at the end.
class TestAboutModal : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void releaseNotesAnswers_data();
    void releaseNotesAnswers();
    void releaseNotesShowTheirMarkupSafely_data();
    void releaseNotesShowTheirMarkupSafely();
    void emptyReleaseNotesSayWhy_data();
    void emptyReleaseNotesSayWhy();
    void releaseNotesTimeOut_data();
    void releaseNotesTimeOut();
    void releaseNotesRedirectKeepsToSafeAddresses_data();
    void releaseNotesRedirectKeepsToSafeAddresses();
    void oneWindowAtATimeAndClosingReleasesIt();
    void versionLineAndSize();
    void licencesScrollToTheirEnd();
    void pagesAndOutsideLinks();
    void licencesLinkAndPointer();
};

// Qt Test calls this after each test function and after each data row, also when a check has
// failed part-way.
void TestAboutModal::cleanup()
{
    // oneWindowAtATimeAndClosingReleasesIt ends with its second window still open, and this closes
    // it.
    CorvantaApp::Instance()->CloseAboutModal();
    ConsoleCapture::lines.clear();
}

// Every view starts from a document it has shown, so that "keeps what it shows" can be seen.
void TestAboutModal::releaseNotesAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<QStringList>("bugfixes");
    // An empty text marks a row whose document loads, which the test sees by the sizes of the
    // lists. The other rows wait for this text on the console and expect the lists to keep their
    // earlier entries.
    QTest::addColumn<QString>("consoleLine");

    const QStringList before{QStringLiteral("earlier")};
    QTest::newRow("two features, no fixes") << 200 << QByteArray(R"({"features":["a","b"],"bugfixes":[]})") << false
                                            << QStringList{"a", "b"} << QStringList{} << QString();
    QTest::newRow("not found") << 404 << QByteArray() << false << before << before
                               << QStringLiteral("Release notes not found: 404");
    // No HTTP answer arrives in this row, so the page reports status 0. The 0 in the first column
    // is never sent, because the address asked for points to a different port.
    QTest::newRow("server unreachable") << 0 << QByteArray() << true << before << before
                                        << QStringLiteral("Release notes not found: 0");
    // Status 200 gets the reply past the status check, so that it is the parsing which fails.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << before << before
                              << QStringLiteral("JSON.parse");
    QTest::newRow("empty body") << 200 << QByteArray() << false << before << before << QStringLiteral("JSON.parse");
    // A missing member counts as an empty list: the fixes go from the one earlier entry to none,
    // and nothing is expected on the console.
    QTest::newRow("no bugfixes member") << 200 << QByteArray(R"({"features":["only"]})") << false
                                        << QStringList{"only"} << QStringList{} << QString();
    // An array is valid JSON but has neither member, so both lists become empty instead of keeping
    // the earlier entries.
    QTest::newRow("top level is an array") << 200 << QByteArray("[1,2]") << false << QStringList{} << QStringList{}
                                           << QString();
}

void TestAboutModal::releaseNotesAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, serverDown);
    QFETCH(QStringList, features);
    QFETCH(QStringList, bugfixes);
    QFETCH(QString, consoleLine);

    LoopbackHttpServer server;
    // One entry in each list gives the test a state to recognise, both when it waits for this
    // first document and when a failed second one must leave it in place.
    server.SetResponse(QStringLiteral("/earlier.json"), {200, R"({"features":["earlier"],"bugfixes":["earlier"]})", {}});
    server.SetResponse(QStringLiteral("/notes.json"), {status, body, {}});
    QUrl target = server.Url(QStringLiteral("/notes.json"));
    if (serverDown) {
        // A port nobody listens on any more.
        QTcpServer closed;
        // Without a port argument the system picks a free one. The listener closes at the end of
        // this block, while its port number stays in the target address.
        closed.listen(QHostAddress::LocalHost);
        target.setPort(closed.serverPort());
    }

    QmlViewFixture fixture;
    QQuickItem *root = fixture.Load(R"(
        import QtQuick
        import gui
        Item { width: 500; height: 500
            ReleaseNotes { objectName: "notes"; anchors.fill: parent }
        })");
    QVERIFY(root);
    auto *notes = fixture.Find("notes");
    auto *featureList = fixture.Find<QObject>("featureList");
    auto *bugfixList = fixture.Find<QObject>("bugfixList");
    // The pointers are used without further checks below, so a renamed object has to end the test
    // here.
    QVERIFY(notes && featureList && bugfixList);

    // Installed after the component has loaded, so messages from the load itself are not among the
    // lines searched.
    ConsoleCapture console;
    notes->setProperty("releaseNotesUrl", server.Url(QStringLiteral("/earlier.json")).toString());
    // The first document must be on show before the second is asked for. Otherwise a list that was
    // merely still empty could not be told from one that had been emptied.
    QTRY_COMPARE(ListViewEntries(featureList).size(), 1);
    QTRY_COMPARE(ListViewEntries(bugfixList).size(), 1);

    notes->setProperty("releaseNotesUrl", target.toString());
    if (!consoleLine.isEmpty()) {
        // In a failing row the lists do not change, so comparing them straight away would pass
        // before the reply had arrived. The console line is the sign that the request is over.
        QTRY_VERIFY(ConsoleCapture::Mentions(consoleLine));
    } else {
        // Both sizes are awaited because one may match from the start. With {"features":["only"]}
        // the features have one entry before and after, and it is the fixes going from 1 to 0 that
        // shows the new document is in.
        QTRY_COMPARE(ListViewEntries(featureList).size(), features.size());
        QTRY_COMPARE(ListViewEntries(bugfixList).size(), bugfixes.size());
    }
    // A document that was served but cannot be parsed must not be reported as not found as well.
    // For rows with another console line the first half is already true.
    QVERIFY(!consoleLine.startsWith(QLatin1String("JSON")) || !ConsoleCapture::Mentions("Release notes not found"));

    QCOMPARE(ListViewEntries(featureList), features);
    QCOMPARE(ListViewEntries(bugfixList), bugfixes);
}

void TestAboutModal::emptyReleaseNotesSayWhy_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("featureNotice");
    QTest::addColumn<QString>("bugfixNotice");
    // An empty text stands for no visible notice: the features list has an entry in this row, so
    // it needs no explanation.
    QTest::newRow("no fixes listed") << 200 << QString() << QStringLiteral("Nothing listed for this version.");
    QTest::newRow("not served") << 404 << QStringLiteral("The release notes could not be loaded.")
                                << QStringLiteral("The release notes could not be loaded.");
}

void TestAboutModal::emptyReleaseNotesSayWhy()
{
    QFETCH(int, status);
    QFETCH(QString, featureNotice);
    QFETCH(QString, bugfixNotice);
    LoopbackHttpServer server;
    // Both rows send the same valid body and differ in the status alone. With 404 the listed
    // feature must not count, and both lists carry the failure notice.
    server.SetResponse(QStringLiteral("/notes.json"), {status, R"({"features":["a"],"bugfixes":[]})", {}});
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(R"(
        import QtQuick
        import gui
        Item { width: 500; height: 500
            ReleaseNotes { objectName: "notes"; anchors.fill: parent }
        })"));
    auto *notes = fixture.Find("notes");
    QVERIFY(notes);
    notes->setProperty("releaseNotesUrl", server.Url(QStringLiteral("/notes.json")).toString());
    // The state settles when the reply has been dealt with. Reading the notices earlier could find
    // the texts of a request still under way.
    QTRY_COMPARE(notes->property("notesState").toString(), status == 200 ? QStringLiteral("loaded") : QStringLiteral("failed"));
    // Gives the text the user can see, so a notice that is hidden or absent reads as empty even if
    // its text property is set.
    const auto shown = [&](const char *name) {
        auto *notice = fixture.Find(name);
        return notice && notice->isVisible() ? notice->property("text").toString() : QString();
    };
    QCOMPARE(shown("featureListNotice"), featureNotice);
    QCOMPARE(shown("bugfixListNotice"), bugfixNotice);
}

// Entries are written in rich text's mark-up and come from the network: their emphasis, breaks,
// entities and https links show, through styled text, and nothing else of the mark-up does.
void TestAboutModal::releaseNotesShowTheirMarkupSafely_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");

    // The four kinds of emphasis are kept, with strong written as b.
    QTest::newRow("emphasis") << "New <b>thing</b>, <i>faster</i> and <u>safer</u> <strong>now</strong>"
                              << "New <b>thing</b>, <i>faster</i> and <u>safer</u> <b>now</b>";
    // Entities for ordinary characters turn into the characters, while those for angle brackets,
    // ampersands and quotes stay escaped. If &lt;b&gt; were decoded, text meant to be read would
    // become a tag.
    QTest::newRow("entities") << "caf&eacute; &#8212; &lt;b&gt; &amp; &quot;x&quot;"
                              << "café — &lt;b&gt; &amp; &quot;x&quot;";
    // The border between two paragraphs becomes one break, with none left over at the start or the
    // end: two paragraphs, the second with a break of its own, give three lines.
    QTest::newRow("breaks and paragraphs") << "<p>one</p><p>two<br>three</p>" << "one<br>two<br>three";
    QTest::newRow("https link") << R"(<a href="https://corvanta.example/n?a=1&amp;b=2">notes</a>)"
                                << R"(<a href="https://corvanta.example/n?a=1&amp;b=2">notes</a>)";
    // The raw strings carry the delimiter x because the text itself contains a bracket followed by
    // a quote, which would end a plain raw string. The two literals join into one entry, and of
    // each link just its words remain.
    QTest::newRow("links of other kinds") << R"x(<a href="javascript:alert(1)">js</a> <a href="http://x.example/">plain</a> )x"
                                             R"x(<a href="file:///etc/passwd">file</a>)x"
                                          << "js plain file";
    // The picture goes together with the space after it, so the entry does not begin with a blank.
    QTest::newRow("picture") << R"(<img src="https://tracker.example/pixel.png"> Pictures)" << "Pictures";
    // Font tags go but their words stay, whereas script and style elements go with all they
    // contain.
    QTest::newRow("colour, size, script and style") << "<font color=red size=7>loud</font> <script>alert(1)</script>"
                                                       "<style>p{color:red}</style>fine"
                                                    << "loud fine";
    // The missing end tag is supplied, so the emphasis ends with the entry.
    QTest::newRow("unclosed tag") << "<b>bold to the end" << "<b>bold to the end</b>";
}

void TestAboutModal::releaseNotesShowTheirMarkupSafely()
{
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    LoopbackHttpServer server;
    // Building the document through QJsonDocument escapes the quotes inside an entry. Pasted into
    // a literal, an entry with href="..." would break the JSON.
    server.SetResponse(QStringLiteral("/notes.json"),
                       {200, QJsonDocument(QJsonObject{{"features", QJsonArray{entry}}, {"bugfixes", QJsonArray{}}}).toJson(),
                        {}});
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(R"(
        import QtQuick
        import gui
        Item { width: 500; height: 500
            ReleaseNotes { objectName: "notes"; anchors.fill: parent }
        })"));
    fixture.Find("notes")->setProperty("releaseNotesUrl", server.Url(QStringLiteral("/notes.json")).toString());
    auto *featureList = fixture.Find<QObject>("featureList");
    QTRY_COMPARE(ListViewEntries(featureList).size(), 1);
    // The text is compared twice: here as the list reports it, and below in the item that draws
    // it, together with the format it is drawn in.
    QCOMPARE(ListViewEntries(featureList).first(), shown);
    // Styled text (Text.StyledText, 4), never Qt's full rich text, which would load what the notes name.
    QQuickItem *shownEntry = nullptr;
    // The list is known here just as a QObject, so ListView's itemAtIndex is called by name. It
    // gives null when no delegate exists for the index, hence the check that follows.
    QMetaObject::invokeMethod(featureList, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, shownEntry), Q_ARG(int, 0));
    QVERIFY(shownEntry);
    auto *text = shownEntry->findChild<QQuickItem *>(QStringLiteral("entryText"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), shown);
    QCOMPARE(text->property("textFormat").toInt(), 4);
}

void TestAboutModal::releaseNotesTimeOut_data()
{
    // The first column sets how the server behaves, the second names the timer to expire, and the
    // third is the text that must appear in the log for that timer.
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("timer");
    QTest::addColumn<QString>("logged");
    QTest::newRow("server never answers") << false << "connectionTimeout" << "connection time-out";
    QTest::newRow("server stops sending") << true << "stallTimeout" << "stall time-out";
}

// A release-notes server that holds the request open is given up, and the log says which time-out.
void TestAboutModal::releaseNotesTimeOut()
{
    QFETCH(bool, answers);
    QFETCH(QString, timer);
    QFETCH(QString, logged);
    StallingHttpServer server({answers, 4096, 100, -1, {}, QByteArray("{")});
    QmlViewFixture fixture;
    // Comes before the load because a QML engine creates its network access manager once and then
    // keeps it.
    UseGuardedNetworkAccess(fixture.engine);
    QQuickItem *root = fixture.Load(R"(
        import QtQuick
        import gui
        Item { width: 500; height: 500
            ReleaseNotes { objectName: "notes"; anchors.fill: parent }
        })");
    QVERIFY(root);
    // Two captures are needed, since the time-out is reported in the program's own log and the
    // failed request on the QML console.
    LogCapture log;
    ConsoleCapture console;
    fixture.Find("notes")->setProperty("releaseNotesUrl", server.Url(QStringLiteral("/notes.json")).toString());
    // The stall timer runs once the first bytes have come.
    QTRY_VERIFY(Corvanta::Network::TransferGuard::ExpireTimersForTesting(timer) > 0);
    // The timer was made to expire by the repeated call above, which succeeds once it reports at
    // least one timer of that name. The test thus does not sit out the real time-out, and what
    // remains is to wait for the log.
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Warning, "Network", logged.toStdString()));
    // Checked without waiting: when the time-out has been logged, the line naming the failed
    // address must be there too.
    QVERIFY(log.Contains(Corvanta::Logger::Warning, "Network", "/notes.json failed"));
    // For the page a request given up looks like an unreachable server, with status 0.
    QTRY_VERIFY(ConsoleCapture::Mentions(QStringLiteral("Release notes not found: 0")));
}

void TestAboutModal::releaseNotesRedirectKeepsToSafeAddresses_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("followed");
    // The target lies in an address range reserved for documentation, so the row does not depend
    // on a real host.
    QTest::newRow("plain http to another host") << "http://192.0.2.2:9/notes.json" << false;
    // The empty target is filled in by the test, because the local server's port is not known
    // until it runs.
    QTest::newRow("this machine") << "" << true;
}

// The views' documents follow a redirect only to https or to this machine, decided before it is followed.
void TestAboutModal::releaseNotesRedirectKeepsToSafeAddresses()
{
    QFETCH(QString, target);
    QFETCH(bool, followed);
    LoopbackHttpServer server;
    server.SetPage(QStringLiteral("/moved.json"), R"({"features": ["Moved"], "bugfixes": []})");
    const QByteArray location = target.isEmpty() ? server.Url(QStringLiteral("/moved.json")).toEncoded() : target.toUtf8();
    // The header is given as raw text and therefore brings its own line end.
    server.SetResponse(QStringLiteral("/notes.json"), {302, {}, "Location: " + location + "\r\n"});
    QmlViewFixture fixture;
    UseGuardedNetworkAccess(fixture.engine);
    QQuickItem *root = fixture.Load(R"(
        import QtQuick
        import gui
        Item { width: 500; height: 500
            ReleaseNotes { objectName: "notes"; anchors.fill: parent }
        })");
    QVERIFY(root);
    LogCapture log;
    ConsoleCapture console;
    fixture.Find("notes")->setProperty("releaseNotesUrl", server.Url(QStringLiteral("/notes.json")).toString());
    // A followed redirect shows the one entry of the second document after exactly one request for
    // it. The return keeps this row away from the checks for a refused redirect.
    if (followed) {
        auto *featureList = fixture.Find<QObject>("featureList");
        QTRY_COMPARE(ListViewEntries(featureList).size(), 1);
        QCOMPARE(server.Requests(QStringLiteral("/moved.json")), 1);
        return;
    }
    // A refused redirect leaves two traces: a warning in the log that gives the reason, and status
    // 0 on the page, as for a failed connection.
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Warning, "Network", "redirected to a refused address"));
    QTRY_VERIFY(ConsoleCapture::Mentions(QStringLiteral("Release notes not found: 0")));
}

void TestAboutModal::oneWindowAtATimeAndClosingReleasesIt()
{
    auto *app = CorvantaApp::Instance();
    app->ShowAboutModal();
    auto windows = QGuiApplication::topLevelWindows();
    // A QPointer becomes null when its object is deleted, which lets the test tell a destroyed
    // window from a hidden one further down.
    QPointer<AboutModal> first;
    for (QWindow *window : windows)
        if (auto *about = qobject_cast<AboutModal *>(window))
            first = about;
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first.data()));
    // The window's requests are guarded against servers that stall.
    QVERIFY(qobject_cast<Corvanta::Network::GuardedNetworkAccessManager *>(first->engine()->networkAccessManager()));
    app->ShowAboutModal();
    int aboutWindows = 0;
    // The list of windows is fetched again after the second call, and each About window in it adds
    // 1. A total of 2 would mean the call had opened another window instead of using the one
    // there.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        aboutWindows += qobject_cast<AboutModal *>(window) != nullptr;
    QCOMPARE(aboutWindows, 1);

    // Away from the first page, then OK: the next window starts on the release notes again.
    auto *pages = first->rootObject()->findChild<QObject *>(QStringLiteral("aboutPages"));
    QVERIFY(pages);
    auto *licensesTab = first->rootObject()->findChild<QQuickItem *>(QStringLiteral("licensesTab"));
    QVERIFY(licensesTab);
    // Emits the tab's signal by name instead of sending a mouse event. The handlers run before the
    // call returns, so the page index can be compared at once.
    QMetaObject::invokeMethod(licensesTab, "clicked");
    QCOMPARE(pages->property("currentIndex").toInt(), 1);

    auto *ok = first->rootObject()->findChild<QQuickItem *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    QMetaObject::invokeMethod(ok, "clicked");
    // Deletion may need the event loop, so it is awaited.
    QTRY_VERIFY(!first);

    app->ShowAboutModal();
    AboutModal *second = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *about = qobject_cast<AboutModal *>(window))
            second = about;
    QVERIFY(second);
    // A window that had been hidden and shown again would still have index 1 from the click on the
    // licences tab.
    QCOMPARE(second->rootObject()->findChild<QObject *>(QStringLiteral("aboutPages"))->property("currentIndex").toInt(), 0);
}

void TestAboutModal::versionLineAndSize()
{
    AboutModal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(AboutModal::Width, AboutModal::Height));
    // With the minimum equal to the size, the window cannot be made smaller than its layout was
    // made for.
    QCOMPARE(window.minimumSize(), QSize(AboutModal::Width, AboutModal::Height));
    const QRect available = window.screen()->availableGeometry();
    // The centre is taken from the available geometry, which leaves out areas such as a task bar.
    QCOMPARE(window.geometry().center(), available.center());

    auto *text = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("versionText"));
    QVERIFY(text);
    // value() gives an empty string for a line that is not there, so a text of one line fails the
    // comparison instead of reading past the end.
    const QStringList lines = text->property("text").toString().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Corvanta Atelier version %1 (%2)").arg(Version::Number(), Version::Revision()));
    QVERIFY(lines.value(1).startsWith(QStringLiteral("© %1 ").arg(QDate::currentDate().year())));
    // The service (here the demo's) keeps this version's notes, and the window lists them.
    QVERIFY(AboutModal::ReleaseNotesUrl().contains(QString::fromLatin1(Version::Number())));
    auto *features = window.rootObject()->findChild<QObject *>(QStringLiteral("featureList"));
    QVERIFY(features);
    // The notes arrive through a request, so the list is still empty for a while after the window
    // is exposed.
    QTRY_VERIFY(features->property("count").toInt() > 0);

    // The bottom bar lies inside the window, below the pages, whichever page shows.
    auto *pages = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("aboutPages"));
    QVERIFY(pages);
    // Both pages are tried, since a page taller than the other could push the bar down or out of
    // the window.
    for (const char *tab : {"releaseNotesTab", "licensesTab"}) {
        QMetaObject::invokeMethod(window.rootObject()->findChild<QObject *>(QString::fromLatin1(tab)), "clicked");
        // Lets pending events run after the change of page, before positions are measured.
        QCoreApplication::processEvents();
        // Pages and bar items are all mapped to scene coordinates, which start at the window's
        // top-left corner and so compare directly with its size.
        const QRectF pagesArea = pages->mapRectToScene(pages->boundingRect());
        for (const char *name : {"versionText", "okButton"}) {
            auto *item = window.rootObject()->findChild<QQuickItem *>(QString::fromLatin1(name));
            QVERIFY(item && item->isVisible());
            const QRectF area = item->mapRectToScene(item->boundingRect());
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(window.size())).contains(area),
                     qPrintable(QStringLiteral("%1 on %2 at %3,%4 %5x%6").arg(name, tab).arg(area.x()).arg(area.y())
                                    .arg(area.width()).arg(area.height())));
            QVERIFY2(area.top() >= pagesArea.bottom(), name);
        }
    }
}

// The licences are more than a page holds: the page scrolls by the wheel down to its last entry,
// which then lies within the page.
void TestAboutModal::licencesScrollToTheirEnd()
{
    AboutModal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMetaObject::invokeMethod(window.rootObject()->findChild<QObject *>(QStringLiteral("licensesTab")), "clicked");
    auto *page = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("licenses"));
    auto *last = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("fontsLicense"));
    QVERIFY(page && last);
    QTRY_VERIFY(page->isVisible() && page->height() > 0);
    // Makes sure there is something to scroll. If everything fitted, the rest of the test would
    // prove nothing.
    QVERIFY(page->property("contentHeight").toReal() > page->height());
    // Measures in the page's own coordinates, where 0 is its visible top. The entry must lie
    // inside with its full height, give or take one pixel for rounding: in a page 400 high, a
    // bottom edge at 401 still counts.
    const auto lastInPage = [&] {
        const QRectF area = last->mapRectToItem(page, last->boundingRect());
        return area.top() >= 0 && area.bottom() <= page->height() + 1;
    };
    QVERIFY(!lastInPage());

    const QPointF over = page->mapToScene(QPointF(page->width() / 2, page->height() / 2));
    // The largest contentY the page can reach: content 1000 high in a page of 400 ends at 600. The
    // loop stops within one pixel of it.
    const qreal end = page->property("contentHeight").toReal() - page->height();
    // The limit of 40 notches ends the loop even if the page never reaches its end.
    for (int notch = 0; notch < 40 && page->property("contentY").toReal() < end - 1; ++notch) {
        const qreal before = page->property("contentY").toReal();
        // An angle delta of 120 is one notch of an ordinary wheel, and a negative y value scrolls
        // down. The event takes the position both within the window and on the screen.
        QWheelEvent wheel(over, window.mapToGlobal(over), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the event may live on the stack.
        QCoreApplication::sendEvent(&window, &wheel);
        // Each notch is one step down, animated: it has moved the page before the next comes.
        QTRY_VERIFY(page->property("contentY").toReal() > before);
    }
    // The last notch may still be moving the page when the loop ends.
    QTRY_VERIFY(lastInPage());
    // An entry squeezed to almost no width could lie within the page and still be unreadable.
    QVERIFY(last->width() > 100);
}

void TestAboutModal::pagesAndOutsideLinks()
{
    BrowserSpy browser;
    AboutModal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QObject *root = window.rootObject();
    auto *pages = root->findChild<QObject *>(QStringLiteral("aboutPages"));
    auto tab = [&](const char *name) { return root->findChild<QQuickItem *>(QString::fromLatin1(name)); };

    // These tabs lead to the browser instead of a page. Each of the two signals must open the
    // address once, so three tabs give six entries: 0 and 1 for privacy, 2 and 3 for the
    // conditions, 4 and 5 for the terms of service.
    for (const char *name : {"privacyTab", "termsConditionsTab", "termsServiceTab"}) {
        QMetaObject::invokeMethod(tab(name), "clicked");
        QMetaObject::invokeMethod(tab(name), "openWindow");
        // The selection has to stay where it was, as the window has no page for such a tab.
        QVERIFY(!tab(name)->property("isSelected").toBool());
    }
    QCOMPARE(pages->property("currentIndex").toInt(), 0);
    QVERIFY(tab("releaseNotesTab")->property("isSelected").toBool());
    QCOMPARE(browser.opened.size(), 6);
    QCOMPARE(browser.opened.at(0).path(), QStringLiteral("/privacy"));
    QCOMPARE(browser.opened.at(1), browser.opened.at(0));
    QCOMPARE(browser.opened.at(2).path(), QStringLiteral("/terms-conditions"));
    QCOMPARE(browser.opened.at(4).path(), QStringLiteral("/terms-of-service"));
}

void TestAboutModal::licencesLinkAndPointer()
{
    BrowserSpy browser;
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(R"(
        import QtQuick
        import gui
        Item { width: 500; height: 600
            Licenses { objectName: "licenses"; width: parent.width }
        })"));
    auto *qt = fixture.Find("qtLicense");
    QVERIFY(qt);
    // Emits the signal that a text item sends when one of its links is clicked. The address must
    // reach the browser unchanged.
    QMetaObject::invokeMethod(qt, "linkActivated", Q_ARG(QString, QStringLiteral("https://www.gnu.org/licenses/lgpl-3.0.html")));
    QCOMPARE(browser.opened.value(0), QUrl(QStringLiteral("https://www.gnu.org/licenses/lgpl-3.0.html")));

    // Every link is a secure address, and each body names where its component comes from.
    for (const char *name : {"qtLicense", "ffmpegLicense", "xcbLicense", "gstreamerLicense", "pulseaudioLicense",
                             "vulkanLicense", "jsonLicense", "cli11License", "fontsLicense"}) {
        // The name serves as the failure message, so a failure in the loop tells which entry is
        // meant. The check also has to come before the item is used on the next line.
        QVERIFY2(fixture.Find(name), name);
        const QString text = fixture.Find(name)->property("text").toString();
        QVERIFY2(text.contains(QLatin1String("<a href=\"https://")), name);
        QVERIFY2(!text.contains(QLatin1String("href=\"http:")), name);
    }
    // Qt's entry names the release the program runs on and links that release's source.
    const QString version = QString::fromLatin1(qVersion());
    const QString qtText = qt->property("text").toString();
    QVERIFY(qtText.contains(QStringLiteral("Qt</u></a> ") + version));
    QVERIFY(qtText.contains(QStringLiteral("/qt-everywhere-src-%1.tar.xz").arg(version)));
    QVERIFY(fixture.Find("ffmpegLicense")->property("text").toString().contains(QLatin1String("LGPLv2.1")));
}

// Written out instead of using a QTEST macro because the tests need a CorvantaApp. The graphics
// API is chosen before the application object exists, and the test object, declared last, is
// destroyed before it.
int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestAboutModal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aboutmodal.moc"
