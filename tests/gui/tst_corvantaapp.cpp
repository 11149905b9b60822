/*
 * Tests the application object inside the test's own process: its launch mark, main window, debug
 * mode and update check. All tests share the one CorvantaApp that main creates, so what one leaves
 * behind is seen by the next. They run in the order of their declaration, and those that change
 * debug mode or open a window put it back at their end.
 */
#include "CorvantaApp.h"
#include "windows/MainWindow/MainWindow.h"
#include "windows/UpdateModal/UpdateModal.h"
#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/Testing.h>
#include <LogCapture.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>


class TestCorvantaApp : public QObject {
    Q_OBJECT
private slots:
    // Has to stay first: it expects no launch so far, and nothing takes a launch back afterwards.
    void launchMarksRunningOnce();
    void mainWindowIsHeldOnce();
    void debugModeHoldsWhatWasSet_data();
    void debugModeHoldsWhatWasSet();
    void updateCheck_data();
    void updateCheck();
};

namespace {
// Reads the file the telemetry service itself names. Before the first event there may be no file,
// which counts as 0.
int LaunchEvents()
{
    QFile events(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    if (!events.open(QIODevice::ReadOnly))
        return 0;
    return int(events.readAll().count("\"app_launch\""));
}
} // namespace

// The application object alone is no start of the client (a hand-off makes one too): only Launch
// marks it running and counts the start, once however often it is asked.
void TestCorvantaApp::launchMarksRunningOnce()
{
    QVERIFY(!Corvanta::Configuration::GetPropertyBool(Corvanta::Settings::AppIsRunning, false));
    QCOMPARE(LaunchEvents(), 0);
    auto *app = CorvantaApp::Instance();
    app->Launch();
    app->Launch();
    QVERIFY(Corvanta::Configuration::GetPropertyBool(Corvanta::Settings::AppIsRunning, false));
    QCOMPARE(LaunchEvents(), 1);
}

void TestCorvantaApp::mainWindowIsHeldOnce()
{
    auto *app = CorvantaApp::Instance();
    QVERIFY(app);
    // The application hands out weak pointers, so an expired one shows that the window is gone and
    // not merely hidden.
    QVERIFY(app->GetMainWindow().expired());

    std::weak_ptr<MainWindow> first = app->CreateMainWindow();
    QVERIFY(!first.expired());
    // A second call replaces the window: the first is destroyed, and GetMainWindow leads to the
    // new one.
    std::weak_ptr<MainWindow> second = app->CreateMainWindow();
    QVERIFY(first.expired());
    QCOMPARE(app->GetMainWindow().lock(), second.lock());

    app->CloseMainWindow();
    QVERIFY(second.expired());
    QVERIFY(app->GetMainWindow().expired());
}

void TestCorvantaApp::debugModeHoldsWhatWasSet_data()
{
    QTest::addColumn<QList<bool>>("settings");
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<int>("changes");
    QTest::newRow("off while off") << QList<bool>{false} << false << 0;
    QTest::newRow("on") << QList<bool>{true} << true << 1;
    // Two settings but one change, since the second repeats the first; on and then off makes two.
    QTest::newRow("on twice") << QList<bool>{true, true} << true << 1;
    QTest::newRow("on, then off") << QList<bool>{true, false} << false << 2;
}

// Off at start; each change, and only a change, is announced.
void TestCorvantaApp::debugModeHoldsWhatWasSet()
{
    QFETCH(QList<bool>, settings);
    QFETCH(bool, debugMode);
    QFETCH(int, changes);
    auto *app = CorvantaApp::Instance();
    QVERIFY(!app->IsDebugMode());
    QSignalSpy spy(app, &CorvantaApp::DebugModeChanged);
    for (const bool on : settings)
        app->SetDebugMode(on);
    QCOMPARE(app->IsDebugMode(), debugMode);
    QCOMPARE(spy.count(), changes);
    // The rows share one application object, and the next one starts by expecting debug mode to be
    // off.
    app->SetDebugMode(false);
}

void TestCorvantaApp::updateCheck_data()
{
    QTest::addColumn<QString>("latestVersion");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("windowShown");

    QTest::newRow("same version") << "4.2.2" << false << false << false;
    QTest::newRow("same version, forced") << "4.2.2" << true << false << true;
    // Parts are compared as numbers: 10 is above 2, so 4.2.10 is newer than 4.2.2, though as text
    // it would sort first.
    QTest::newRow("newer version") << "4.2.10" << false << false << true;
    QTest::newRow("older version") << "4.1.99" << false << false << false;
    // Newer and forced, so the window would appear if the check succeeded; the failure alone keeps
    // it away.
    QTest::newRow("check fails") << "9.0.0" << true << true << false;
}

void TestCorvantaApp::updateCheck()
{
    QFETCH(QString, latestVersion);
    QFETCH(bool, force);
    QFETCH(bool, fail);
    QFETCH(bool, windowShown);

    Corvanta::Testing::SetLatencyMs(5);
    Corvanta::Testing::LoadDemoDataJson(
        QStringLiteral(R"({"update": {"latestVersion": "%1"}})").arg(latestVersion).toStdString());
    // Has to be set before the check starts, as it applies to the next call of that name.
    if (fail)
        Corvanta::Testing::FailNextCall("UpdateController.CheckForUpdate", "offline", "network", 0);

    // Captures from before the check, because the two owner lines are looked for as soon as
    // CheckForUpdate returns, without waiting.
    LogCapture log;
    QFuture<void> checked = CorvantaApp::Instance()->CheckForUpdate(force);
    // The executable belongs to whoever built it, which is who runs the test.
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Current executable owner SID: "));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Current user SID: "));

    // Runs the event loop while waiting, so the answer can arrive and the window can open.
    QTRY_VERIFY(checked.isFinished());
    QCOMPARE(log.Contains(Corvanta::Logger::Error, "Update check failed"), fail);
    UpdateModal *window = nullptr;
    // Only a visible window counts; one closed by an earlier row may still be in the list.
    for (QWindow *topLevel : QGuiApplication::topLevelWindows())
        if (auto *update = qobject_cast<UpdateModal *>(topLevel); update && update->isVisible())
            window = update;
    QCOMPARE(window != nullptr, windowShown);
    if (window)
        QCOMPARE(window->IsForceUpdate(), force);
    // Otherwise a row that expects no window would find this one.
    CorvantaApp::Instance()->CloseUpdateModal();
}

int main(int argc, char **argv)
{
    // Comes before the application object is made. That object is created before the test and so
    // outlives it.
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestCorvantaApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_corvantaapp.moc"
