/*
 * Checks the settings window through the running application object: what it shows for stored
 * values, what it writes back when a choice changes, and how its debug switch acts on stream
 * tiles. The configuration store is shared by the whole process, so it is emptied before each
 * test, and it has to be filled before the window is made because the window reads it only then.
 * Debug mode is held by the application and not by the store, so it is switched off separately
 * after each test. User actions are imitated by invoking the controls' QML signals by name.
 */
#include "CorvantaApp.h"
#include "SettingsKeys.h"
#include "ToastRecordingContext.h"
#include "components/DebugOverlay/StreamDebugOverlayController.h"
#include "components/Stream/StreamController.h"
#include "room/ViewContext.h"
#include "windows/SettingsModal/SettingsModal.h"
#include "windows/SettingsModal/SettingsViewController.h"

#include <Corvanta/Configuration.h>

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Skips windows that are not visible, because a closed window can stay in the list until it is
// deleted. Returns null when no settings window is showing.
SettingsModal *ShownSettingsWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *settings = qobject_cast<SettingsModal *>(window); settings && settings->isVisible())
            return settings;
    return nullptr;
}

SettingsViewController *ControllerOf(QQuickView *window)
{
    return window->rootObject()->findChild<SettingsViewController *>();
}

// Finds the box by its object name. A result of -1 means that no entry is selected.
int CurrentIndex(QQuickView *window, const char *box)
{
    return window->rootObject()->findChild<QObject *>(QString::fromLatin1(box))->property("currentIndex").toInt();
}

QString CurrentText(QQuickView *window, const char *box)
{
    return window->rootObject()->findChild<QObject *>(QString::fromLatin1(box))->property("currentText").toString();
}

// Searches in two steps, as the name "toggle" is used in more than one switch row and a search
// from the root could return the toggle of another row.
QQuickItem *ToggleOf(QQuickView *window, const char *row)
{
    return window->rootObject()->findChild<QObject *>(QString::fromLatin1(row))->findChild<QQuickItem *>(
        QStringLiteral("toggle"));
}

// The context a window hands its tiles, reduced to the application's services.
class AppOnlyContext : public ToastRecordingContext {
public:
    // This is the same object whose debug mode the settings switch changes, so tile and window
    // share one state.
    AppServices *GetAppServices() const override { return CorvantaApp::Instance(); }
};

} // namespace

class TestSettingsModal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultsWhenNothingIsStored();
    void storedCodecsAndOneWindowAtATime();
    void codecWritesOnlyChanges();
    void switchesStoreEachClick();
    void debugSwitchShowsTheTilesOverlay_data();
    void debugSwitchShowsTheTilesOverlay();
};

// Must come before ShowSettingsModal(), since an open window does not read the store again.
void TestSettingsModal::init()
{
    Corvanta::Configuration::ResetForTesting();
}

void TestSettingsModal::cleanup()
{
    CorvantaApp::Instance()->CloseSettingsModal();
    // Closing the window does not end debug mode. Left on, it would break the next test that
    // expects a tile's overlay to start hidden.
    CorvantaApp::Instance()->SetDebugMode(false);
}

void TestSettingsModal::defaultsWhenNothingIsStored()
{
    CorvantaApp::Instance()->ShowSettingsModal();
    SettingsModal *window = ShownSettingsWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(CurrentText(window, "userCameraVideoCodecBox"), QStringLiteral("VP8"));
    QCOMPARE(CurrentText(window, "contentStreamVideoCodecBox"), QStringLiteral("VP9"));
    QCOMPARE(CurrentText(window, "contentStreamAudioCodecBox"), QStringLiteral("Opus"));
    QVERIFY(!ControllerOf(window)->IsRecordingAgentTestingEnabled());
    QCOMPARE(window->size(), QSize(SettingsModal::Width, SettingsModal::Height));
    QCOMPARE(window->minimumSize(), QSize(SettingsModal::Width, SettingsModal::Height));
    // Centred on the available area, which leaves out panels and docks, and not on the full
    // screen.
    QCOMPARE(window->geometry().center(), window->screen()->availableGeometry().center());
}

// A stored number its list does not offer selects nothing; the window reads the store only when made.
void TestSettingsModal::storedCodecsAndOneWindowAtATime()
{
    using namespace Corvanta;
    // The camera list has no entry for 2, so its box must show index -1, and the number must
    // survive the opening of the window. The content list does have 5, which is H.265.
    Configuration::SetPropertyInt(Settings::UserCameraVideoCodec, 2, "");
    Configuration::SetPropertyInt(Settings::ContentStreamVideoCodec, 5, "");
    CorvantaApp::Instance()->ShowSettingsModal();
    // A QPointer turns null when the window is deleted, which is how the test notices that closing
    // has destroyed it.
    QPointer<SettingsModal> first = ShownSettingsWindow();
    QVERIFY(first);
    QCOMPARE(CurrentIndex(first, "userCameraVideoCodecBox"), -1);
    QCOMPARE(CurrentText(first, "contentStreamVideoCodecBox"), QStringLiteral("H.265 (HEVC)"));
    QCOMPARE(Configuration::GetPropertyInt(Settings::UserCameraVideoCodec, 0, ""), 2);

    // Changes the store under the open window. The second call must bring back the same window,
    // still showing the old codec; 3, which is AV1, appears only in the window made after the
    // close.
    Configuration::SetPropertyInt(Settings::ContentStreamVideoCodec, 3, "");
    CorvantaApp::Instance()->ShowSettingsModal();
    QCOMPARE(ShownSettingsWindow(), first.data());
    QCOMPARE(CurrentText(first, "contentStreamVideoCodecBox"), QStringLiteral("H.265 (HEVC)"));

    first->close();
    // Deletion follows the close through the event loop, so it is polled for.
    QTRY_VERIFY(!first);
    CorvantaApp::Instance()->ShowSettingsModal();
    QCOMPARE(CurrentText(ShownSettingsWindow(), "contentStreamVideoCodecBox"), QStringLiteral("AV1"));
}

void TestSettingsModal::codecWritesOnlyChanges()
{
    using namespace Corvanta;
    CorvantaApp::Instance()->ShowSettingsModal();
    SettingsModal *window = ShownSettingsWindow();
    SettingsViewController *controller = ControllerOf(window);
    QSignalSpy changed(controller, &SettingsViewController::UserCameraVideoCodecChanged);

    // With an empty store the controller already holds 1, shown as VP8. Setting it again must
    // neither signal nor write, and reading with a fallback of -1 proves that the key is still
    // missing.
    controller->SetUserCameraVideoCodec(1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(Configuration::GetPropertyInt(Settings::UserCameraVideoCodec, -1, ""), -1);

    // As the combo box does on a user's choice.
    QObject *box = window->rootObject()->findChild<QObject *>(QStringLiteral("userCameraVideoCodecBox"));
    // Setting the index from code does not emit activated(), which Qt Quick Controls keeps for
    // user input. The index is set first, so that a handler reading it finds the new choice.
    box->setProperty("currentIndex", 1);
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 1));
    QCOMPARE(changed.count(), 1);
    // The list position is not the stored number: entry 1 is H.264, which is stored as 4.
    QCOMPARE(Configuration::GetPropertyInt(Settings::UserCameraVideoCodec, -1, ""), 4);
    QCOMPARE(CurrentText(window, "userCameraVideoCodecBox"), QStringLiteral("H.264 (AVC)"));

    // The opposite direction: a value set on the controller must move the box as well.
    controller->SetContentStreamAudioCodec(2);
    QCOMPARE(Configuration::GetPropertyInt(Settings::ContentStreamAudioCodec, -1, ""), 2);
    QCOMPARE(CurrentText(window, "contentStreamAudioCodecBox"), QStringLiteral("LPCM"));
}

void TestSettingsModal::switchesStoreEachClick()
{
    using namespace Corvanta;
    CorvantaApp::Instance()->ShowSettingsModal();
    SettingsModal *window = ShownSettingsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    SettingsViewController *controller = ControllerOf(window);

    QQuickItem *agentToggle = ToggleOf(window, "recordingAgentTestingSwitch");
    QMetaObject::invokeMethod(agentToggle, "clicked");
    // Each fallback is the opposite of the expected value, false here and true below, so a value
    // that was never stored fails the check.
    QVERIFY(Configuration::GetPropertyBool(Settings::EnableRecordingAgentTesting, false, ""));
    QVERIFY(agentToggle->property("checked").toBool());
    QMetaObject::invokeMethod(agentToggle, "clicked");
    QVERIFY(!Configuration::GetPropertyBool(Settings::EnableRecordingAgentTesting, true, ""));
    QVERIFY(!agentToggle->property("checked").toBool());

    // The debug switch sets the application's mode, which is no setting.
    QSignalSpy debug(controller, &SettingsViewController::DebugInfoStateChanged);
    QQuickItem *debugToggle = ToggleOf(window, "debugInfoSwitch");
    QMetaObject::invokeMethod(debugToggle, "clicked");
    QVERIFY(CorvantaApp::Instance()->IsDebugMode());
    QVERIFY(debugToggle->property("checked").toBool());
    QMetaObject::invokeMethod(debugToggle, "clicked");
    QVERIFY(!CorvantaApp::Instance()->IsDebugMode());
    QVERIFY(!debugToggle->property("checked").toBool());
    // One signal for each of the two clicks.
    QCOMPARE(debug.count(), 2);
}

void TestSettingsModal::debugSwitchShowsTheTilesOverlay_data()
{
    QTest::addColumn<bool>("onBeforeTheTile");
    // The row's value is also the state in which the overlay must start.
    QTest::newRow("switched on under an open tile") << false;
    QTest::newRow("tile opened in debug mode") << true;
}

// What the switch is for: every tile's overlay shows its rates and polls while it is on, and
// hides and stops when it is off again.
void TestSettingsModal::debugSwitchShowsTheTilesOverlay()
{
    QFETCH(bool, onBeforeTheTile);
    CorvantaApp::Instance()->ShowSettingsModal();
    SettingsModal *window = ShownSettingsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem *debugToggle = ToggleOf(window, "debugInfoSwitch");
    if (onBeforeTheTile)
        QMetaObject::invokeMethod(debugToggle, "clicked");

    const auto engine = std::make_shared<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/corvanta"));
    const auto context = std::make_shared<AppOnlyContext>();
    // Declared after the engine and the context, so the tile is destroyed before them.
    std::unique_ptr<StreamController> tile(
        StreamController::CreateView(engine, nullptr, nullptr, nullptr, false, context));
    QVERIFY(tile);
    auto *overlay = tile->findChild<StreamDebugOverlayController *>(QStringLiteral("streamDebugOverlayController"));
    QVERIFY(overlay);
    QCOMPARE(overlay->GetStreamController(), tile.get());
    QCOMPARE(overlay->isVisible(), onBeforeTheTile);
    QCOMPARE(overlay->IsActive(), onBeforeTheTile);

    // Switches on only where the first click has not done so yet. In both rows debug mode is then
    // on, and the click after this block turns it off.
    if (!onBeforeTheTile) {
        QMetaObject::invokeMethod(debugToggle, "clicked");
        QVERIFY(overlay->isVisible());
        QVERIFY(overlay->IsActive());
    }
    QMetaObject::invokeMethod(debugToggle, "clicked");
    QVERIFY(!overlay->isVisible());
    QVERIFY(!overlay->IsActive());
}

// Written out because the tests need a CorvantaApp behind CorvantaApp::Instance(), where
// QTEST_MAIN would make a plain Qt application. The graphics API is chosen before the application
// exists. The exit code is that of qExec(), which is 0 when no test has failed.
int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestSettingsModal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsmodal.moc"
