/*
 * Drives the update window against local HTTP servers, from the check of the feed through the
 * offer to the download and start of an installer. Feed() describes a small shell script as the
 * installer; when it runs, it leaves a file in the home folder, and that file tells the tests
 * whether it was started. Each test points the configuration at a feed, opens the window through
 * CorvantaApp or asks UpdateController directly, and then waits with the event loop running,
 * because check, download and closing finish later. Buttons are pressed by invoking their QML
 * signals by name.
 */
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "StallingHttpServer.h"

#include "CorvantaApp.h"
#include "windows/UpdateModal/UpdateModal.h"
#include "windows/UpdateModal/UpdateViewController.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/Network/TransferGuard.h>
#include <Corvanta/UpdateController.h>

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The installer of the tests: it leaves a mark in the home folder, which the detached process shares.
const QByteArray Installer = "#!/bin/sh\necho installed > \"$HOME/installer-ran\"\n";

// QDir::homePath() follows HOME on Unix, the same variable the script expands, so both sides mean
// the same file.
QString InstallerMark()
{
    return QDir::homePath() + QStringLiteral("/installer-ran");
}

QByteArray Feed(const LoopbackHttpServer &server, const QString &version, const QByteArray &sha256)
{
    // The first call fills %1 to %4 together, then the size takes %5 as the lowest marker left. A
    // value holding a percent sign and a digit would upset that second step.
    return QStringLiteral(R"({"version":"%1","releaseNotesUrl":"%2","installer":{"url":"%3","sha256":"%4","size":%5}})")
        .arg(version, server.Url(QStringLiteral("/notes.json")).toString(),
             server.Url(QStringLiteral("/CorvantaInstaller.sh")).toString(), QString::fromLatin1(sha256))
        .arg(Installer.size())
        .toUtf8();
}

QByteArray InstallerDigest()
{
    // SHA-256 in hex is 64 characters, the form the feed carries.
    return QCryptographicHash::hash(Installer, QCryptographicHash::Sha256).toHex();
}

UpdateModal *ShownUpdateWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *update = qobject_cast<UpdateModal *>(window); update && update->isVisible())
            return update;
    return nullptr;
}

// Searches the whole QML tree by objectName and gives null for an unknown name. Callers use the
// result without a check, so a renamed item crashes the test instead of failing it.
QObject *Named(UpdateModal *window, const char *name)
{
    return window->rootObject()->findChild<QObject *>(QString::fromLatin1(name));
}

} // namespace

class TestUpdateModal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void offerAndCheckOutcome_data();
    void offerAndCheckOutcome();
    void offersNothingBeforeItsCheckEnds();
    void feedAddressesMustBeSafe_data();
    void feedAddressesMustBeSafe();
    void skippedVersionIsRemembered();
    void tamperedInstallerNeverRuns();
    void verifiedInstallerRunsAndTheClientQuits();

private:
    // One server lasts for the whole run and is shared by the tests. init() restores the notes and
    // the installer; a test that needs an answer from /feed.json sets it itself.
    LoopbackHttpServer server;
};

void TestUpdateModal::init()
{
    Corvanta::Configuration::ResetForTesting();
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::UpdateFeedURL,
                                               server.Url(QStringLiteral("/feed.json")).toString().toStdString());
    server.SetResponse(QStringLiteral("/notes.json"), {200, R"({"features":["Faster"],"bugfixes":["Fixed"]})", {}});
    server.SetResponse(QStringLiteral("/CorvantaInstaller.sh"), {200, Installer, {}});
    // A mark left by an earlier run would let the successful install pass without a start, and
    // would fail the tampered one.
    QFile::remove(InstallerMark());
}

void TestUpdateModal::cleanup()
{
    // Closing takes effect in the event loop. Without the wait, the next test could find this
    // window in place of its own.
    CorvantaApp::Instance()->CloseUpdateModal();
    QTRY_VERIFY(!ShownUpdateWindow());
}

void TestUpdateModal::offerAndCheckOutcome_data()
{
    // The header column is read only in rows where the window stays open.
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("feedStatus");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("header");

    // The version 9.1.0 counts as newer than the client and 0.1.0 does not. Force keeps the window
    // open for 0.1.0 as well, but a failed check closes it even when forced.
    QTest::newRow("newer version") << "9.1.0" << 200 << false << true << "New version available: Corvanta Atelier 9.1.0";
    QTest::newRow("no newer version") << "0.1.0" << 200 << false << false << QString();
    QTest::newRow("forced, no newer version") << "0.1.0" << 200 << true << true
                                              << "Upgrade required: Corvanta Atelier 0.1.0";
    QTest::newRow("check fails, forced") << "9.1.0" << 500 << true << false << QString();
}

void TestUpdateModal::offerAndCheckOutcome()
{
    QFETCH(QString, latest);
    QFETCH(int, feedStatus);
    QFETCH(bool, force);
    QFETCH(bool, staysOpen);
    QFETCH(QString, header);
    // The body is a valid feed in the 500 row too, so the status alone makes that check fail.
    server.SetResponse(QStringLiteral("/feed.json"), {feedStatus, Feed(server, latest, InstallerDigest()), {}});

    LogCapture log;
    CorvantaApp::Instance()->ShowUpdateModal(force);
    // Looked up without waiting: the window must be on screen as soon as ShowUpdateModal returns,
    // before the check has ended.
    QPointer<UpdateModal> window = ShownUpdateWindow();
    QVERIFY(window);
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    QCOMPARE(window->size(), QSize(UpdateModal::Width, UpdateModal::Height));
    if (!staysOpen) {
        QTRY_VERIFY(!window);
        // The window closes silently when there is nothing to offer. Only the row with status 500
        // may log an error.
        QCOMPARE(log.Contains(Corvanta::Logger::Error, "Update check failed"), feedStatus != 200);
        return;
    }
    // The header gets its final text when the check ends, so this wait also guards the button
    // checks below.
    QTRY_COMPARE(Named(window, "updateHeader")->property("text").toString(), header);
    // A forced update leaves no way to put it off: both buttons for that are hidden.
    QCOMPARE(Named(window, "remindLaterButton")->property("visible").toBool(), !force);
    QCOMPARE(Named(window, "skipVersionButton")->property("visible").toBool(), !force);
    QCOMPARE(Named(window, "updateButton")->property("text").toString(),
             force ? QStringLiteral("UPGRADE") : QStringLiteral("UPDATE"));
    auto *controller = window->rootObject()->findChild<UpdateViewController *>();
    QCOMPARE(controller->GetReleaseNotesUrl(), server.Url(QStringLiteral("/notes.json")).toString());
    // The notes come from a request of their own, hence another wait. The served notes list one
    // feature, "Faster".
    QTRY_COMPARE(window->rootObject()->findChild<QObject *>(QStringLiteral("featureList"))->property("count").toInt(), 1);
}

// The version the core knew before is not offered: until the window's own check has ended, it says
// it is checking and has no answer to give. A check that never ends is given up.
void TestUpdateModal::offersNothingBeforeItsCheckEnds()
{
    StallingHttpServer silent({.answer = false});
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::UpdateFeedURL,
                                               silent.Url(QStringLiteral("/feed.json")).toString().toStdString());
    LogCapture log;
    CorvantaApp::Instance()->ShowUpdateModal(true);
    QPointer<UpdateModal> window = ShownUpdateWindow();
    QVERIFY(window);
    // Once the server holds the request, the check is surely under way, and the header below is
    // not read too early.
    QTRY_VERIFY(silent.Stalled());
    QCOMPARE(Named(window, "updateHeader")->property("text").toString(), QStringLiteral("Checking for a new version…"));
    for (const char *button : {"remindLaterButton", "skipVersionButton", "updateButton"})
        QVERIFY2(!Named(window, button)->property("visible").toBool(), button);
    // The connection timer is made to expire by hand, which spares the test the real waiting time.
    QTRY_VERIFY(Corvanta::Network::TransferGuard::ExpireTimersForTesting(QStringLiteral("connectionTimeout")) > 0);
    QTRY_VERIFY(!window);
    QVERIFY(log.Contains(Corvanta::Logger::Error, "Update check failed"));
}

// The installer comes only from a secure address, or from this machine.
void TestUpdateModal::feedAddressesMustBeSafe_data()
{
    QTest::addColumn<QString>("feedUrl");
    QTest::newRow("plain http elsewhere") << "http://updates.corvanta.example/feed.json";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("no scheme") << "updates.corvanta.example/feed.json";
}

void TestUpdateModal::feedAddressesMustBeSafe()
{
    QFETCH(QString, feedUrl);
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::UpdateFeedURL, feedUrl.toStdString());
    auto check = Corvanta::UpdateController::Instance()->CheckForUpdate();
    // Waiting here keeps the event loop turning; result() on an unfinished future would block this
    // thread.
    QTRY_VERIFY(check.isFinished());
    // An exception stored in the future is thrown again by result(), so a refused address shows up
    // here.
    QVERIFY_THROWS_EXCEPTION(QException, check.result());
}

void TestUpdateModal::skippedVersionIsRemembered()
{
    server.SetResponse(QStringLiteral("/feed.json"), {200, Feed(server, "9.2.0", InstallerDigest()), {}});
    CorvantaApp::Instance()->ShowUpdateModal(false);
    QPointer<UpdateModal> window = ShownUpdateWindow();
    QTRY_COMPARE(Named(window, "updateHeader")->property("text").toString(),
                 QStringLiteral("New version available: Corvanta Atelier 9.2.0"));
    // Invoking the signal runs its QML handler as a click would. The name is a plain string, so
    // the compiler does not notice when it changes.
    QMetaObject::invokeMethod(Named(window, "skipVersionButton"), "clicked");
    QTRY_VERIFY(!window);
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::UpdateSkippedVersion, {}), "9.2.0");

    // The feed still offers 9.2.0, yet the check now has to come back without an offer, because
    // that version was skipped.
    auto check = Corvanta::UpdateController::Instance()->CheckForUpdate();
    QTRY_VERIFY(check.isFinished());
    QVERIFY(!check.result());
}

void TestUpdateModal::tamperedInstallerNeverRuns()
{
    // Sixty-four letters "a" have the length and alphabet of a real digest, and the size is right,
    // so only the comparison of the digests can reject the download.
    server.SetResponse(QStringLiteral("/feed.json"), {200, Feed(server, "9.3.0", QByteArray(64, 'a')), {}});
    CorvantaApp::Instance()->ShowUpdateModal(false);
    QPointer<UpdateModal> window = ShownUpdateWindow();
    QTRY_COMPARE(Named(window, "updateHeader")->property("text").toString(),
                 QStringLiteral("New version available: Corvanta Atelier 9.3.0"));
    // The spy is connected before the click so that a quick failure is not missed.
    QSignalSpy failed(Corvanta::UpdateController::Instance().get(), &Corvanta::UpdateController::DownloadFailed);
    LogCapture log;
    QMetaObject::invokeMethod(Named(window, "updateButton"), "clicked");
    QVERIFY(failed.wait());
    QVERIFY(log.Mentions("digest does not match"));
    // A failed download leaves the window open.
    QVERIFY(window);
    QVERIFY(!QFile::exists(InstallerMark()));
}

// Verified, started, then the window closes and the client leaves its event loop with 0.
void TestUpdateModal::verifiedInstallerRunsAndTheClientQuits()
{
    server.SetResponse(QStringLiteral("/feed.json"), {200, Feed(server, "9.4.0", InstallerDigest()), {}});
    CorvantaApp::Instance()->ShowUpdateModal(true);
    QPointer<UpdateModal> window = ShownUpdateWindow();
    QTRY_COMPARE(Named(window, "updateHeader")->property("text").toString(),
                 QStringLiteral("Upgrade required: Corvanta Atelier 9.4.0"));
    QSignalSpy progress(Corvanta::UpdateController::Instance().get(),
                        &Corvanta::UpdateController::DownloadProgressChanged);
    QMetaObject::invokeMethod(Named(window, "updateButton"), "clicked");

    // Quitting the application ends this nested loop as well, with the exit code 0 the test
    // expects; the timer's 1 marks a timeout. The loop is also the timer's context, so a timer
    // still pending goes away with it.
    QEventLoop clientLoop;
    // Only a bound for a client that never quits; the quit itself ends the loop.
    QTimer::singleShot(60000, &clientLoop, [&] { clientLoop.exit(1); });
    QCOMPARE(clientLoop.exec(), 0);
    QTRY_VERIFY(!window);
    QVERIFY(progress.count() >= 1);
    QCOMPARE(Corvanta::UpdateController::Instance()->GetDownloadProgress(), 1.0);
    // The installer is a process of its own and may write its mark after the client has quit, so
    // the file is waited for.
    QTRY_VERIFY(QFile::exists(InstallerMark()));
}

int main(int argc, char **argv)
{
    // The graphics API is chosen before the application object, and with it any window, exists.
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestUpdateModal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updatemodal.moc"
