/*
 * Drives the real updater window against a local HTTP feed and checks what the user, the console
 * and the disk get to see. A test first shapes the feed, then Open() sets the command line,
 * creates the window, attaches a spy for its quit request and shows it; the creation itself starts
 * the check for updates. Window, core and console handler answer at different moments, so results
 * are polled, and that nothing happened is asserted after an event that comes later. The feed
 * server, the configuration, the core's controller and the argument vector are shared by the whole
 * run, hence the resets in init() and cleanup().
 */
#include "ListViewEntries.h"
#include "UpdaterTestFeed.h"

#include "MovableWindow.h"
#include "UpdateViewController.h"
#include "UpdaterWindow.h"

#include <Corvanta/Network/TransferGuard.h>
#include <Corvanta/UpdateController.h>

#include <FileMode.h>
#include <StallingHttpServer.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// The updater reads its command line through QCoreApplication::arguments(), which reads this
// vector: each test sets the arguments it starts the updater with.
char programName[] = "CorvantaUpdater";
// Two arguments of up to 31 characters each. The last byte of a row is never written, so it keeps
// the zero it starts with and ends the text.
char argumentText[2][32] = {};
// Both rows stay in the vector; updaterArgc alone decides how many of them the updater sees.
char *updaterArgv[] = {programName, argumentText[0], argumentText[1], nullptr};
// QGuiApplication holds this by reference, so a change made between tests takes effect without a
// new application object.
int updaterArgc = 1;

// Takes at most two arguments, the number of rows in argumentText. It has to run before the window
// is created: {"now", "force"} gives a count of 3, an empty list a count of 1, the program name
// alone.
void SetUpdaterArguments(const QStringList &arguments)
{
    updaterArgc = 1 + int(arguments.size());
    // strncpy fills the rest of its range with zeros, so a shorter argument leaves nothing of a
    // longer one before it: "force" after "forced" reads as "force".
    for (qsizetype index = 0; index < arguments.size(); ++index)
        std::strncpy(argumentText[index], arguments[index].toLatin1().constData(), sizeof argumentText[index] - 1);
}

// The program's messages while it lives, with their types.
class MessageCapture {
public:
    // From here on messages go to the list and are not passed on to the earlier handler. The list
    // is static, so captures must not overlap; a test makes one before Open() in order to hear
    // what the check says.
    MessageCapture() { previous = qInstallMessageHandler(&MessageCapture::Handle); }
    ~MessageCapture()
    {
        // The handler goes back before the list is emptied, so that the next capture starts with
        // no messages of this one.
        qInstallMessageHandler(previous);
        messages.clear();
    }
    // Both the type and the whole text must match, which lets a test demand that a line came
    // exactly once and at its level.
    static int Count(QtMsgType type, const QString &text)
    {
        return int(std::count(messages.cbegin(), messages.cend(), std::make_pair(type, text)));
    }
    // Looks for a part of the text, whatever the type: for messages that carry a port number or a
    // parser's own words.
    static bool Mentions(const QString &text)
    {
        return std::any_of(messages.cbegin(), messages.cend(), [&](const auto &message) { return message.second.contains(text); });
    }

private:
    // Qt takes a plain function as message handler, so this has no object to write to and the list
    // belongs to the class.
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &text) { messages.append({type, text}); }
    static inline QList<std::pair<QtMsgType, QString>> messages;
    QtMessageHandler previous = nullptr;
};


// Where a download is kept. init() removes the folder, so what a test finds in it was put there
// during that test.
QString UpdatesFolder()
{
    return QString::fromStdString(Corvanta::Configuration::GetFileLocation()) + QStringLiteral("/updates");
}

// Expires the running timer of that name of the request under way, as its interval would.
bool Expire(const char *timerName)
{
    // Polls for up to 10 s, since the request may not have started its timer yet. False means that
    // no timer of that name ran in all that time.
    return QTest::qWaitFor([&] { return Corvanta::Network::TransferGuard::ExpireTimersForTesting(timerName) > 0; }, 10000);
}

} // namespace

// QTest runs init() before and cleanup() after each test, a failed one included. The feed with its
// server lives as long as this object, while window, controller and spy are made anew by the test.
class TestUpdaterWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkDecidesWhetherTheWindowStays_data();
    void checkDecidesWhetherTheWindowStays();
    void answersShowApartOnceTheCheckHasEnded_data();
    void answersShowApartOnceTheCheckHasEnded();
    void windowIsFramelessAtItsSize();
    void releaseNotesFromTheFeed_data();
    void releaseNotesFromTheFeed();
    void answersThatEndTheUpdater_data();
    void answersThatEndTheUpdater();
    void tamperedInstallerEndsNothingAndRunsNothing();
    void installerHandOver_data();
    void installerHandOver();
    void requestsThatDoNotProgressSayWhichTimeOut_data();
    void requestsThatDoNotProgressSayWhichTimeOut();
    void redirectsLeaveNeitherHttpsNorThisMachine_data();
    void redirectsLeaveNeitherHttpsNorThisMachine();
    void installerLargerThanTheFeedSaysIsCutOff();
    void installerTheFeedDoesNotVouchForIsNotFetched_data();
    void installerTheFeedDoesNotVouchForIsNotFetched();
    void dragMovesTheWindowWithTheLeftButtonAlone_data();
    void dragMovesTheWindowWithTheLeftButtonAlone();
    void dragThroughTheWindowSystem();

private:
    // Returns once the window is exposed, which says nothing about the check: a test waits for the
    // notes, the offer or a quit by itself.
    void Open(const QStringList &arguments = {});
    // Finds an object of the QML scene by its objectName, at any depth below the root object. Null
    // when there is none, and for Item() also when the object found is not a visual item.
    QObject *Named(const char *name) const { return window->rootObject()->findChild<QObject *>(QString::fromLatin1(name)); }
    QQuickItem *Item(const char *name) const { return qobject_cast<QQuickItem *>(Named(name)); }
    // The view has shown the offer's release notes: the check's answer has long been handled.
    void WaitForNotes();

    // Declared before the window, so it is destroyed after it and the server outlasts the window
    // that sends it requests.
    UpdaterTestFeed feed;
    std::unique_ptr<MovableWindow> window;
    // Taken from the window and not deleted here. It is to be used only after the running test has
    // set it.
    UpdateViewController *controller = nullptr;
    // One entry for each QuitRequested; the signal's first argument is the exit code. The test
    // process itself goes on.
    std::unique_ptr<QSignalSpy> quits;
};

// The order counts: the configuration is reset first, because feed.Reset() then writes the feed's
// address into it.
void TestUpdaterWindow::init()
{
    Corvanta::Configuration::ResetForTesting();
    feed.Reset();
    // The mark is written by a detached process into the home folder and would otherwise still be
    // there from an earlier test.
    QFile::remove(UpdaterTestFeed::InstallerMark());
    QDir(UpdatesFolder()).removeRecursively();
    // The core keeps the last answer for the process's life: each test starts from one without notes.
    feed.SetFeed(200, R"({"version":"0.0.1"})");
    // Waited for here, so that this check has its answer before the test changes the feed. It also
    // counts as a request for /feed.json, which matters to tests that count those.
    auto check = Corvanta::UpdateController::Instance()->CheckForUpdate();
    QTRY_VERIFY(check.isFinished());
}

// The spy goes before the window its controller came from. The arguments go back to the bare
// program name for tests that create the window without Open().
void TestUpdaterWindow::cleanup()
{
    quits.reset();
    window.reset();
    SetUpdaterArguments({});
}

void TestUpdaterWindow::Open(const QStringList &arguments)
{
    // Comes before the creation, as the updater reads its arguments from the application.
    SetUpdaterArguments(arguments);
    window.reset(CreateUpdaterWindow());
    QVERIFY(window);
    controller = UpdaterController(window.get());
    QVERIFY(controller);
    // Attached before show() and the wait for exposure, which run the event loop: a check that
    // ends during that wait is still recorded.
    quits = std::make_unique<QSignalSpy>(controller, &UpdateViewController::QuitRequested);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestUpdaterWindow::WaitForNotes()
{
    // The usual notes hold a single feature, "Faster", hence the count of 1. A test that serves
    // notes with another number of features cannot wait with this.
    QTRY_COMPARE(Named("featureList")->property("count").toInt(), 1);
    QTRY_VERIFY(controller->IsOffered());
}

// Only the exact word "force", first after the program, forces the offer; a failed check always ends
// the updater, with its own exit code.
void TestUpdaterWindow::checkDecidesWhetherTheWindowStays_data()
{
    // An empty `latest` together with status 200 stands for a feed that is not JSON at all.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("feedStatus");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("exitCode"); // -1: the window stays
    QTest::addColumn<QString>("header");

    // The running version is 4.2.2, as windowIsFramelessAtItsSize() asserts, so 9.1.0 is newer
    // while 4.2.2 itself and 0.1.0 are not.
    const QString offered = QStringLiteral("New version available: Corvanta Atelier 9.1.0");
    QTest::newRow("newer version") << QStringList() << 200 << "9.1.0" << -1 << offered;
    QTest::newRow("newer version, forced") << QStringList{"force"} << 200 << "9.1.0" << -1
                                           << "Upgrade required: Corvanta Atelier 9.1.0";
    QTest::newRow("newer version, unknown argument") << QStringList{"later"} << 200 << "9.1.0" << -1 << offered;
    QTest::newRow("no newer version") << QStringList() << 200 << "4.2.2" << 0 << QString();
    // Forced, even an older version is offered. The rows below use the same 0.1.0, so that an
    // argument mistaken for "force" would keep the window open instead of ending with 0.
    QTest::newRow("no newer version, forced") << QStringList{"force"} << 200 << "0.1.0" << -1
                                              << "Upgrade required: Corvanta Atelier 0.1.0";
    QTest::newRow("other case") << QStringList{"FORCE"} << 200 << "0.1.0" << 0 << QString();
    QTest::newRow("leading dash") << QStringList{"--force"} << 200 << "0.1.0" << 0 << QString();
    QTest::newRow("further letters") << QStringList{"forced"} << 200 << "0.1.0" << 0 << QString();
    QTest::newRow("second argument") << QStringList{"now", "force"} << 200 << "0.1.0" << 0 << QString();
    // The status is what decides here: a newer version is named, but the failed answer takes the
    // place of that offer.
    QTest::newRow("check fails") << QStringList() << 500 << "9.1.0" << 1 << QString();
    QTest::newRow("check fails, forced") << QStringList{"force"} << 404 << "9.1.0" << 1 << QString();
    QTest::newRow("feed is not JSON, forced") << QStringList{"force"} << 200 << QString() << 1 << QString();
}

void TestUpdaterWindow::checkDecidesWhetherTheWindowStays()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, feedStatus);
    QFETCH(QString, latest);
    QFETCH(int, exitCode);
    QFETCH(QString, header);
    // Sets the normal offer first; the failing rows then replace the feed's answer and leave the
    // notes and the installer as they are.
    feed.Offer(latest);
    if (feedStatus != 200)
        feed.SetFeed(feedStatus, "{}");
    else if (latest.isEmpty())
        feed.SetFeed(200, "<html>maintenance</html>");

    // Must exist before Open(), as the check may fail while the window is still being shown.
    MessageCapture messages;
    Open(arguments);
    // Rows that end the updater stop here. The warning belongs to exit code 1 alone: "no newer
    // version" ends with 0 and must not print it.
    if (exitCode >= 0) {
        QTRY_COMPARE(quits->count(), 1);
        QCOMPARE(quits->first().first().toInt(), exitCode);
        QCOMPARE(MessageCapture::Count(QtWarningMsg, QStringLiteral("Update check failed")), exitCode == 1 ? 1 : 0);
        return;
    }
    // Once the notes are shown the check's answer has been handled, so an empty spy means that no
    // quit was asked for, not that it is still to come.
    WaitForNotes();
    QVERIFY(quits->isEmpty());
    QCOMPARE(Named("updateHeader")->property("text").toString(), header);
    // Derived from the expected header: "Upgrade required: …" means forced, "New version
    // available: …" not. A forced offer hides the two ways to put it off and renames the button.
    const bool forced = header.startsWith(QLatin1String("Upgrade"));
    QCOMPARE(controller->IsForceUpdate(), forced);
    QCOMPARE(Item("remindLaterButton")->isVisible(), !forced);
    QCOMPARE(Item("skipVersionButton")->isVisible(), !forced);
    QCOMPARE(Named("updateButton")->property("buttonText").toString(),
             forced ? QStringLiteral("UPGRADE") : QStringLiteral("UPDATE"));
    QVERIFY(Item("updateButton")->isEnabled());
    QCOMPARE(MessageCapture::Count(QtWarningMsg, QStringLiteral("Update check failed")), 0);
}

// The answers show once the check has ended, whether that comes before the window first shows or
// after it, and then stand apart from each other inside the window; until then the window offers
// nothing.
void TestUpdaterWindow::answersShowApartOnceTheCheckHasEnded_data()
{
    QTest::addColumn<bool>("answerFirst");
    QTest::newRow("check ends before the window shows") << true;
    QTest::newRow("check ends after the window shows") << false;
}

void TestUpdaterWindow::answersShowApartOnceTheCheckHasEnded()
{
    QFETCH(bool, answerFirst);
    feed.Offer(QStringLiteral("9.1.0"));
    // Holds back the feed's answer until Release(), so that the window certainly shows while the
    // check is still under way.
    if (!answerFirst)
        feed.server.Hold(QStringLiteral("/feed.json"));
    // Counted from here, since init() has already asked for the feed at least once.
    const int asked = feed.server.Requests(QStringLiteral("/feed.json"));
    // Done by hand instead of through Open(), which shows the window at once: here the request
    // must arrive, and in one row be answered, before show().
    window.reset(CreateUpdaterWindow());
    QVERIFY(window);
    controller = UpdaterController(window.get());
    QTRY_COMPARE(feed.server.Requests(QStringLiteral("/feed.json")), asked + 1);
    if (answerFirst)
        QTRY_VERIFY(controller->IsOffered());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (!answerFirst) {
        QCOMPARE(Named("updateHeader")->property("text").toString(), QStringLiteral("Checking for a new version…"));
        QVERIFY(!Item("updateButton")->isVisible());
        feed.server.Release(QStringLiteral("/feed.json"));
    }
    WaitForNotes();
    QList<QRectF> shown;
    // Each button is compared with those before it, which covers every pair once: none, one, then
    // two comparisons.
    for (const char *name : {"remindLaterButton", "skipVersionButton", "updateButton"}) {
        QQuickItem *button = Item(name);
        // Visibility alone is not enough, because an item not yet laid out has no width and would
        // overlap nothing.
        QTRY_VERIFY2(button->isVisible() && button->width() > 0, name);
        const QRectF area = button->mapRectToScene(button->boundingRect());
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(window->size())).contains(area), name);
        for (const QRectF &other : std::as_const(shown))
            QVERIFY2(!area.intersects(other), name);
        shown.append(area);
    }
}

void TestUpdaterWindow::windowIsFramelessAtItsSize()
{
    // Nothing waits for the check here: size, title, flags and version are expected as soon as the
    // window is shown. The flags are compared as a whole, so an extra one fails too.
    feed.Offer(QStringLiteral("9.1.0"));
    Open();
    QCOMPARE(window->size(), QSize(468, 527));
    QCOMPARE(window->title(), QStringLiteral("Corvanta Atelier Updater"));
    QCOMPARE(window->flags(), Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    QVERIFY(!window->icon().isNull());
    QCOMPARE(window->rootObject()->size(), QSizeF(468, 527));
    QCOMPARE(controller->GetCurrentVersion(), QStringLiteral("4.2.2"));
}

// The notes come from wherever the feed points; any answer but 200 leaves the lists empty and says so
// on the console, and an entry's mark-up shows only through styled text (no pictures).
void TestUpdaterWindow::releaseNotesFromTheFeed_data()
{
    // An empty `consoleLine` means that the lists are expected to fill; otherwise they must stay
    // empty and the line must appear.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<QStringList>("bugfixes");
    QTest::addColumn<QString>("consoleLine");

    QTest::newRow("200") << 200 << QByteArray(R"({"features":["Faster start","Sharper video"],"bugfixes":["No crash"],"other":1})")
                         << false << QStringList{"Faster start", "Sharper video"} << QStringList{"No crash"} << QString();
    // The picture is dropped, the bare ampersand is escaped and the bold mark-up stays. The answer
    // has no "bugfixes" key, which gives an empty list and no message.
    QTest::newRow("200, mark-up in an entry") << 200 << QByteArray(R"({"features":["<img src=x> & <b>bold</b>"]})") << false
                                              << QStringList{"&amp; <b>bold</b>"} << QStringList() << QString();
    QTest::newRow("404") << 404 << QByteArray("gone") << false << QStringList() << QStringList()
                         << "Release notes not found: 404";
    // Status and body play no part in this row, as the address leads to a closed port. 0 stands
    // where an HTTP status would be.
    QTest::newRow("unreachable") << 200 << QByteArray() << true << QStringList() << QStringList()
                                 << "Release notes not found: 0";
    // Only a part of the message is given, so the row does not depend on how the parser words its
    // error.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>notes</html>") << false << QStringList() << QStringList()
                              << "JSON";
}

void TestUpdaterWindow::releaseNotesFromTheFeed()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, unreachable);
    QFETCH(QStringList, features);
    QFETCH(QStringList, bugfixes);
    QFETCH(QString, consoleLine);

    QString notesUrl = feed.server.Url(QStringLiteral("/these-notes.json")).toString();
    if (unreachable) {
        // Listening gives a free port, and leaving this block closes it again. The address then
        // refuses connections at once, with no time-out to wait for.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        QUrl url(notesUrl);
        url.setPort(closed.serverPort());
        notesUrl = url.toString();
    }
    // Served under a path of its own, not the usual /notes.json, so the lists can only fill if the
    // window uses the address the feed gives.
    feed.server.SetResponse(QStringLiteral("/these-notes.json"), {status, body, {}});
    feed.Offer(QStringLiteral("9.1.0"), notesUrl);

    MessageCapture messages;
    Open();
    QTRY_COMPARE(controller->GetReleaseNotesUrl(), notesUrl);
    QObject *featureList = Named("featureList");
    QObject *bugfixList = Named("bugfixList");
    if (consoleLine.isEmpty()) {
        QTRY_COMPARE(ListViewEntries(featureList), features);
        QTRY_COMPARE(ListViewEntries(bugfixList), bugfixes);
        QVERIFY(!MessageCapture::Mentions(QStringLiteral("Release notes not found")));
    } else {
        // The message is awaited before the lists are read: empty lists then are the outcome and
        // not just a request still running.
        QTRY_VERIFY(MessageCapture::Mentions(consoleLine));
        QCOMPARE(ListViewEntries(featureList), QStringList());
        QCOMPARE(ListViewEntries(bugfixList), QStringList());
    }
    // For these rows the text is complete, so it can be counted: one line, at debug level. The row
    // with invalid JSON knows only a part of its line.
    if (status == 404 || unreachable)
        QCOMPARE(MessageCapture::Count(QtDebugMsg, consoleLine), 1);
    QVERIFY(quits->isEmpty());
}

// Later, skip and the close button end the updater at once with 0; only skipping is remembered. The
// clicks come through the window system, past the window's drag filter.
void TestUpdaterWindow::answersThatEndTheUpdater_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("skipped");

    QTest::newRow("remind me later") << QByteArray("remindLaterButton") << QString();
    QTest::newRow("skip this version") << QByteArray("skipVersionButton") << "9.2.0";
    QTest::newRow("close") << QByteArray("closeButton") << QString();
}

void TestUpdaterWindow::answersThatEndTheUpdater()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, skipped);
    feed.Offer(QStringLiteral("9.2.0"));
    Open();
    WaitForNotes();

    QQuickItem *target = Item(button.constData());
    QVERIFY(target && target->isVisible() && target->isEnabled());
    // The button's centre in scene coordinates, which are also the window's, as QTest::mouseClick
    // expects them.
    const QPoint center = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    // Kept to show that a press and release on a button is not taken for a drag of the window.
    const QPoint windowPosition = window->position();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, center);
    QTRY_COMPARE(quits->count(), 1);
    QCOMPARE(quits->first().first().toInt(), 0);
    QCOMPARE(window->position(), windowPosition);
    QCOMPARE(QString::fromStdString(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::UpdateSkippedVersion, {})),
             skipped);
}

// The installer's digest does not match the feed: the download fails, nothing is ended or started,
// and the window says so and offers the update again.
void TestUpdaterWindow::tamperedInstallerEndsNothingAndRunsNothing()
{
    // 64 characters are the length of a SHA-256 digest in hexadecimal, so the feed's entry is
    // accepted and the mismatch comes out only after the download. Compare the row "digest too
    // short" further down, where nothing is fetched.
    feed.Offer(QStringLiteral("9.3.0"), QStringLiteral("/notes.json"), QByteArray(64, 'a'));
    MessageCapture messages;
    Open();
    WaitForNotes();
    QSignalSpy failed(Corvanta::UpdateController::Instance().get(), &Corvanta::UpdateController::DownloadFailed);

    // Emits the button's own signal without a mouse event, so the pointer has not been on the
    // button yet when the hover check below begins.
    QMetaObject::invokeMethod(Named("updateButton"), "clicked");
    QVERIFY(failed.wait());
    // Polled, because the window hears of the failure after the core has announced it.
    QTRY_COMPARE(MessageCapture::Count(QtWarningMsg, QStringLiteral("Download failed")), 1);
    QCOMPARE(MessageCapture::Count(QtInfoMsg, QStringLiteral("Running installer")), 0);
    QVERIFY(Item("failureNotice")->isVisible());
    // Back to 0 with the button enabled: the window is ready for another try.
    QCOMPARE(controller->GetDownloadProgress(), 0.0);
    QVERIFY(Item("updateButton")->isEnabled());
    QVERIFY(quits->isEmpty());
    QVERIFY(!QFile::exists(UpdaterTestFeed::InstallerMark()));

    // The pointer still rests on the button it pressed: its label stays dark on the light fill.
    QQuickItem *button = Item("updateButton");
    QTest::mouseMove(window.get(), button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QTRY_VERIFY(button->property("hovered").toBool());
    QCOMPARE(button->property("iconColor").value<QColor>(), button->property("textColor").value<QColor>());
}

// A verified installer is started and the updater ends; one that cannot be started leaves the window
// open with a notice. Progress rises through the download and ends at 1.
void TestUpdaterWindow::installerHandOver_data()
{
    QTest::addColumn<QByteArray>("installer");
    QTest::addColumn<bool>("starts");

    // The digest fits this file, so it passes verification; it fails only at its start, because
    // the interpreter in its first line does not exist.
    QTest::newRow("cannot be started") << QByteArray("#!/nonexistent/interpreter\n") << false;
    QTest::newRow("starts") << UpdaterTestFeed::Installer << true;
}

void TestUpdaterWindow::installerHandOver()
{
    QFETCH(QByteArray, installer);
    QFETCH(bool, starts);
    // Must come before Offer(), which takes digest and size from the installer set at that moment.
    // The other way round the feed would describe the earlier one.
    feed.SetInstaller(installer);
    feed.Offer(QStringLiteral("9.4.0"));
    MessageCapture messages;
    Open({QStringLiteral("force")});
    WaitForNotes();
    // Read where the core announces each step; the view re-reads later and may see only the last.
    QList<double> progress;
    // The slot runs on whichever thread emits the signal, so the list is written under a lock.
    std::mutex progressMutex;
    auto core = Corvanta::UpdateController::Instance();
    // A direct connection runs inside the emission, so the value read belongs to that step. The
    // slot refers to local variables of this test, hence the disconnect further down.
    const auto connection = connect(core.get(), &Corvanta::UpdateController::DownloadProgressChanged, core.get(), [&] {
        std::lock_guard lock(progressMutex);
        progress.append(core->GetDownloadProgress());
    }, Qt::DirectConnection);

    QMetaObject::invokeMethod(Named("updateButton"), "clicked");
    QTRY_COMPARE(MessageCapture::Count(QtInfoMsg, QStringLiteral("Running installer")), 1);
    // At least one value strictly between 0 and 1 shows that progress was announced during the
    // download, not merely at its end.
    QVERIFY(std::any_of(progress.cbegin(), progress.cend(), [](double value) { return value > 0 && value < 1; }));
    QCOMPARE(progress.last(), 1.0);
    disconnect(connection);
    QVERIFY(!Item("updateButton")->isEnabled());
    // The verified installer waits where only the user may look.
    QCOMPARE(FileModeOf(UpdatesFolder()), 0700);
    QCOMPARE(FileModeOf(UpdatesFolder() + QStringLiteral("/CorvantaInstaller")), 0700);
    if (starts) {
        QTRY_COMPARE(quits->count(), 1);
        QCOMPARE(quits->first().first().toInt(), 0);
        // Polled, since the installer is a process of its own and may write its mark after the
        // updater has asked to quit.
        QTRY_VERIFY(QFile::exists(UpdaterTestFeed::InstallerMark()));
        QVERIFY(!Item("failureNotice")->isVisible());
    } else {
        QVERIFY(Item("failureNotice")->isVisible());
        QCOMPARE(Named("failureNotice")->property("text").toString(), QStringLiteral("The installer could not be started."));
        // Lets a quit that is already queued arrive, so that the empty spy below means something.
        QCoreApplication::processEvents();
        QVERIFY(quits->isEmpty());
        QVERIFY(Item("closeButton")->isEnabled());
    }
}

// Each request of the updater, the feed, the release notes and the installer, gives up on a server
// that does not answer, stops sending, or drips its answer a byte at a time (never silent long
// enough for a stall: the overall limit ends it), and the warning says which time-out it was. Until
// its check has ended the window offers nothing.
void TestUpdaterWindow::requestsThatDoNotProgressSayWhichTimeOut_data()
{
    // `answer` tells whether the server begins to reply at all; `timer` is the name handed to
    // Expire().
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("timer");
    QTest::addColumn<QString>("reason"); // "%1": the stalling server's host and port

    QTest::newRow("feed never answers") << "feed" << false << QByteArray("connectionTimeout")
                                        << "connection time-out: %1 did not answer within 15 s";
    QTest::newRow("feed stops sending") << "feed" << true << QByteArray("stallTimeout")
                                        << "stall time-out: no data from %1 for 10 s";
    QTest::newRow("notes never answer") << "notes" << false << QByteArray("connectionTimeout")
                                        << "connection time-out: %1 did not answer within 15 s";
    QTest::newRow("notes stop coming") << "notes" << true << QByteArray("stallTimeout")
                                       << "stall time-out: no data from %1 for 10 s";
    QTest::newRow("installer never answers") << "installer" << false << QByteArray("connectionTimeout")
                                             << "connection time-out: %1 did not answer within 15 s";
    QTest::newRow("installer stops coming") << "installer" << true << QByteArray("stallTimeout")
                                            << "stall time-out: no data from %1 for 10 s";
    // Both places are filled in one pass, and "%1" is put in for itself: the text keeps its place
    // for the host, which the test fills in once the server has its port.
    const QString overall = QStringLiteral("overall time-out: the transfer from %1 took longer than %2 s");
    QTest::newRow("feed drips") << "feed" << true << QByteArray("totalTimeout") << overall.arg("%1", "60");
    QTest::newRow("notes drip") << "notes" << true << QByteArray("totalTimeout") << overall.arg("%1", "60");
    // 300 s, and one more for every 64 KiB of the installer's size.
    QTest::newRow("installer drips") << "installer" << true << QByteArray("totalTimeout") << overall.arg("%1", "303");
}

void TestUpdaterWindow::requestsThatDoNotProgressSayWhichTimeOut()
{
    QFETCH(QString, request);
    QFETCH(bool, answer);
    QFETCH(QByteArray, timer);
    QFETCH(QString, reason);
    // With 65536 bytes to each further second, 200000 bytes add 3 whole seconds to the 300, which
    // gives the 303 s in the row "installer drips".
    const QByteArray body(200000, 'i');
    const bool drips = timer == "totalTimeout";
    // Either 50000 of the 200000 bytes are sent and then nothing more, or the body drips. At one
    // byte in 20 ms it would take 4000 s, so the transfer cannot finish before its timer is
    // expired.
    StallingHttpServer stalling({.answer = answer,
                                 .sendBytes = drips ? 10 : 50000,
                                 .body = body,
                                 .dripEvery = std::chrono::milliseconds(drips ? 20 : 0)});
    const QUrl url = stalling.Url(QStringLiteral("/") + request);
    reason = reason.arg(QStringLiteral("127.0.0.1:%1").arg(url.port()));
    // Puts the stalling server in place of just one of the three requests; the others are still
    // answered by the usual feed server, so the updater gets as far as the request meant.
    if (request == "feed")
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::UpdateFeedURL, url.toString().toStdString());
    else if (request == "notes")
        feed.Offer(QStringLiteral("9.5.0"), url.toString());
    else
        feed.OfferInstallerAt(QStringLiteral("9.5.0"), url, QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex(),
                              body.size());
    MessageCapture messages;
    Open({QStringLiteral("force")});
    if (request == "installer") {
        WaitForNotes();
        QMetaObject::invokeMethod(Named("updateButton"), "clicked");
    }
    if (drips) {
        // More than three further bytes show that data is still flowing, so this is not the stall
        // case.
        const qint64 sent = stalling.BytesSent();
        QTRY_VERIFY(stalling.BytesSent() > sent + 3);
    } else {
        QTRY_VERIFY(stalling.Stalled());
    }
    // The feed is still unanswered at this point: the window shows that it is checking and can be
    // closed, but offers no update.
    if (request == "feed") {
        QCOMPARE(Named("updateHeader")->property("text").toString(), QStringLiteral("Checking for a new version…"));
        QVERIFY(!Item("updateButton")->isVisible());
        QVERIFY(Item("closeButton")->isVisible());
    }
    // Fires the timer now instead of waiting it out. The warning still names the full limit, such
    // as 15 s, as that is part of its fixed text.
    QVERIFY(Expire(timer.constData()));

    if (request == "feed") {
        QTRY_COMPARE(quits->count(), 1);
        QCOMPARE(quits->first().first().toInt(), 1);
        QCOMPARE(MessageCapture::Count(QtWarningMsg, QStringLiteral("Update check failed")), 1);
        QVERIFY(!controller->IsOffered());
    } else if (request == "notes") {
        // The status is given as 0 in the rows where the server had begun to answer, too. Missing
        // notes do not end the updater.
        QTRY_VERIFY(MessageCapture::Mentions(QStringLiteral("Release notes not found: 0")));
        QVERIFY(quits->isEmpty());
    } else {
        QTRY_COMPARE(MessageCapture::Count(QtWarningMsg, QStringLiteral("Download failed")), 1);
        QTRY_VERIFY(Item("failureNotice")->isVisible());
        QCOMPARE(controller->GetDownloadProgress(), 0.0);
        // Nothing of the partial installer stays behind.
        QCOMPARE(QDir(UpdatesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    // The reason is passed along as the failure text, so the log names the line that did not
    // appear.
    QVERIFY2(MessageCapture::Mentions(reason), qPrintable(reason));
}

// A redirect is judged before it is followed: to plain http off this machine it is refused and the
// other address hears nothing; within this machine it is followed.
void TestUpdaterWindow::redirectsLeaveNeitherHttpsNorThisMachine_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("away");

    QTest::newRow("feed, away") << "feed" << true;
    QTest::newRow("release notes, away") << "notes" << true;
    QTest::newRow("installer, away") << "installer" << true;
    QTest::newRow("feed, within this machine") << "feed" << false;
    QTest::newRow("release notes, within this machine") << "notes" << false;
    QTest::newRow("installer, within this machine") << "installer" << false;
}

void TestUpdaterWindow::redirectsLeaveNeitherHttpsNorThisMachine()
{
    QFETCH(QString, request);
    QFETCH(bool, away);
    // The other server answers every path as the feed's own server would. "0.0.0.0" is no address of
    // this machine's to the updater, while a connection to it would still reach this one.
    LoopbackHttpServer other;
    const QString path = QStringLiteral("/moved-") + request;
    QUrl target = other.Url(path);
    if (away)
        target.setHost(QStringLiteral("0.0.0.0"));
    // A complete header line with its line end, as the server puts it into the answer as it
    // stands.
    const QByteArray redirect = "Location: " + target.toEncoded() + "\r\n";
    // All three addresses work at first; the branch below then turns one of them into a redirect.
    feed.Offer(QStringLiteral("9.8.0"));
    if (request == "feed") {
        // The moved feed names no installer, as this row only checks that the offer arrives. Its
        // notes are served by the first server.
        other.SetResponse(path, {200, R"({"version":"9.8.0","releaseNotesUrl":")" + feed.server.Url("/notes.json").toEncoded()
                                          + R"("})", {}});
        feed.server.SetResponse(QStringLiteral("/feed.json"), {302, {}, redirect});
    } else if (request == "notes") {
        other.SetResponse(path, {200, R"({"features":["Moved"],"bugfixes":[]})", {}});
        feed.server.SetResponse(QStringLiteral("/notes.json"), {302, {}, redirect});
    } else {
        other.SetResponse(path, {200, UpdaterTestFeed::Installer, {}});
        feed.server.SetResponse(QStringLiteral("/CorvantaInstaller"), {302, {}, redirect});
    }
    MessageCapture messages;
    Open({QStringLiteral("force")});
    if (request == "feed") {
        // A refused redirect of the feed counts as a failed check, so the updater ends with 1
        // although "force" was given.
        if (away) {
            QTRY_COMPARE(quits->count(), 1);
            QCOMPARE(quits->first().first().toInt(), 1);
        } else {
            QTRY_VERIFY(controller->IsOffered());
            QCOMPARE(controller->GetLatestVersion(), QStringLiteral("9.8.0"));
        }
    } else if (request == "notes") {
        if (away)
            QTRY_VERIFY(MessageCapture::Mentions(QStringLiteral("Release notes not found: 0")));
        else
            QTRY_COMPARE(ListViewEntries(Named("featureList")), QStringList{QStringLiteral("Moved")});
    } else {
        WaitForNotes();
        QMetaObject::invokeMethod(Named("updateButton"), "clicked");
        if (away) {
            QTRY_COMPARE(MessageCapture::Count(QtWarningMsg, QStringLiteral("Download failed")), 1);
        } else {
            QTRY_COMPARE(MessageCapture::Count(QtInfoMsg, QStringLiteral("Running installer")), 1);
            QTRY_VERIFY(QFile::exists(UpdaterTestFeed::InstallerMark()));
        }
    }
    QCOMPARE(other.Requests(path), away ? 0 : 1);
    if (away)
        QVERIFY(MessageCapture::Mentions(QStringLiteral("redirected to a refused address (http://0.0.0.0:")));
}

// A server that sends more than the feed said is cut off at the feed's size: the download fails and
// nothing of it is kept.
void TestUpdaterWindow::installerLargerThanTheFeedSaysIsCutOff()
{
    // The feed gets the size and digest of these 1000 bytes, while the server is set up to send
    // far more.
    const QByteArray promised(1000, 'p');
    StallingHttpServer oversized({.size = 8 * 1024 * 1024, .body = QByteArray(4096, 'x')});
    feed.OfferInstallerAt(QStringLiteral("9.6.0"), oversized.Url(QStringLiteral("/CorvantaInstaller")),
                          QCryptographicHash::hash(promised, QCryptographicHash::Sha256).toHex(), promised.size());
    MessageCapture messages;
    Open({QStringLiteral("force")});
    WaitForNotes();
    QSignalSpy failed(Corvanta::UpdateController::Instance().get(), &Corvanta::UpdateController::DownloadFailed);
    QMetaObject::invokeMethod(Named("updateButton"), "clicked");
    // Polls the count instead of waiting for the signal, so it does not matter whether the failure
    // comes before or after this line.
    QTRY_COMPARE(failed.count(), 1);
    // Names the size as the reason. The digest would not match either, so a failure alone would
    // not show that the transfer was cut off.
    QTRY_VERIFY(MessageCapture::Mentions(QStringLiteral("is larger than 1000 bytes")));
    QCOMPARE(MessageCapture::Count(QtInfoMsg, QStringLiteral("Running installer")), 0);
    // Hidden files are listed as well, so that a partial download under a dotted name would be
    // noticed.
    QCOMPARE(QDir(UpdatesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFile::exists(UpdaterTestFeed::InstallerMark()));
}

// Without a digest and a size to hold it to, an installer is not even downloaded: nothing could
// bound or verify it.
void TestUpdaterWindow::installerTheFeedDoesNotVouchForIsNotFetched_data()
{
    // The feed's "installer" object as JSON. "%1" in it is the place of the installer's address,
    // known only once the test runs.
    QTest::addColumn<QString>("installer");

    // Long enough for a SHA-256 digest, so in the rows about the size it is the size alone that is
    // refused.
    const QString digest = QString(64, QLatin1Char('b'));
    // Here too "%1" is put in for itself, so that only the digest is filled in now.
    QTest::newRow("no size") << QStringLiteral(R"({"url":"%1","sha256":"%2"})").arg("%1", digest);
    QTest::newRow("size zero") << QStringLiteral(R"({"url":"%1","sha256":"%2","size":0})").arg("%1", digest);
    QTest::newRow("negative size") << QStringLiteral(R"({"url":"%1","sha256":"%2","size":-5})").arg("%1", digest);
    QTest::newRow("digest too short") << QStringLiteral(R"({"url":"%1","sha256":"abc","size":10})");
    QTest::newRow("no address") << QStringLiteral(R"({"sha256":"%1","size":10})").arg(digest);
}

void TestUpdaterWindow::installerTheFeedDoesNotVouchForIsNotFetched()
{
    QFETCH(QString, installer);
    const QString url = feed.server.Url(QStringLiteral("/CorvantaInstaller")).toString();
    // The row without an address has no "%1" left, and arg() on such a text would print a warning,
    // so it is used as it is. The offer and its notes are shown all the same: the installer is
    // judged only when the update is asked for.
    feed.SetFeed(200, QStringLiteral(R"({"version":"9.7.0","releaseNotesUrl":"%1","installer":%2})")
                          .arg(feed.server.Url(QStringLiteral("/notes.json")).toString(),
                               installer.contains("%1") ? installer.arg(url) : installer)
                          .toUtf8());
    MessageCapture messages;
    Open({QStringLiteral("force")});
    WaitForNotes();
    // Read before the click, so that the comparison at the end covers only what the click causes.
    const int fetched = feed.server.Requests(QStringLiteral("/CorvantaInstaller"));
    QSignalSpy failed(Corvanta::UpdateController::Instance().get(), &Corvanta::UpdateController::DownloadFailed);
    QMetaObject::invokeMethod(Named("updateButton"), "clicked");
    // The refusal may come before a wait could begin.
    QTRY_COMPARE(failed.count(), 1);
    // The window hears of it on its own thread, a moment later.
    QTRY_VERIFY(MessageCapture::Mentions(QStringLiteral("The update feed names no verifiable installer")));
    QCOMPARE(feed.server.Requests(QStringLiteral("/CorvantaInstaller")), fetched);
}

void TestUpdaterWindow::dragMovesTheWindowWithTheLeftButtonAlone_data()
{
    // `pressed` is the button of the first event, `held` the buttons that the moves after it
    // report as down.
    QTest::addColumn<Qt::MouseButton>("pressed");
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::addColumn<bool>("moves");

    QTest::newRow("left") << Qt::LeftButton << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("right") << Qt::RightButton << Qt::MouseButtons(Qt::RightButton) << false;
    // The press is the same as in the row "left"; the second button appears only in the moves,
    // which must be enough to stop the drag.
    QTest::newRow("left and right") << Qt::LeftButton << (Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("no button") << Qt::LeftButton << Qt::MouseButtons() << false;
}

void TestUpdaterWindow::dragMovesTheWindowWithTheLeftButtonAlone()
{
    QFETCH(Qt::MouseButton, pressed);
    QFETCH(Qt::MouseButtons, held);
    QFETCH(bool, moves);
    feed.Offer(QStringLiteral("9.1.0"));
    Open();
    window->setPosition(100, 100);
    const QPoint start = window->position();
    const QPointF local(200, 12);
    const QPointF global = QPointF(window->mapToGlobal(local.toPoint()));

    // Sent straight to the window rather than through the window system, so that the buttons held
    // can be chosen freely, even none after a press.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, pressed, pressed, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    // Both steps are measured from the point of the press, not from each other: the window ends 40
    // to the right and 25 down, not 50 and 30.
    for (const QPoint step : {QPoint(10, 5), QPoint(40, 25)}) {
        QMouseEvent move(QEvent::MouseMove, local + step, global + step, Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &move);
    }
    QCOMPARE(window->position(), moves ? start + QPoint(40, 25) : start);
}

// The same drag as a user makes it: press, move and release through the window system's queue.
void TestUpdaterWindow::dragThroughTheWindowSystem()
{
    feed.Offer(QStringLiteral("9.1.0"));
    Open();
    window->setPosition(200, 150);
    // The window system may apply the position later, and the drag is reckoned from it.
    QTRY_COMPARE(window->position(), QPoint(200, 150));

    // The pointer goes from (200, 12) to (260, 42), which is 60 and 30 further, so the window goes
    // from (200, 150) to (260, 180). Once it has moved along, the pointer is at (200, 12) within
    // it again, which is where the button is released.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(200, 12));
    QTest::mouseMove(window.get(), QPoint(260, 42));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(200, 12));
    QTRY_COMPARE(window->position(), QPoint(260, 180));
    QVERIFY(quits->isEmpty());
}

int main(int argc, char **argv)
{
    // The application gets the updater's vector and not the real command line, which goes to QTest
    // alone: the name of a test given there never looks like an argument of the updater. The test
    // object is made after the application and destroyed before it, since its server and windows
    // need one.
    QGuiApplication app(updaterArgc, updaterArgv);
    TestUpdaterWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updaterwindow.moc"
