#include "CorvantaApp.h"
#include "SettingsKeys.h"
#include "windows/SettingsModal/SettingsModal.h"
#include "windows/SettingsModal/SettingsViewController.h"

#include <Corvanta/Configuration.h>

#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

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

int CurrentIndex(QQuickView *window, const char *box)
{
    return window->rootObject()->findChild<QObject *>(QString::fromLatin1(box))->property("currentIndex").toInt();
}

QString CurrentText(QQuickView *window, const char *box)
{
    return window->rootObject()->findChild<QObject *>(QString::fromLatin1(box))->property("currentText").toString();
}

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
};

void TestSettingsModal::init()
{
    Corvanta::Configuration::ResetForTesting();
}

void TestSettingsModal::cleanup()
{
    CorvantaApp::Instance()->CloseSettingsModal();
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
    QCOMPARE(window->geometry().center(), window->screen()->availableGeometry().center());
}

// A stored number its list does not offer selects nothing; the window reads the store only when made.
void TestSettingsModal::storedCodecsAndOneWindowAtATime()
{
    using namespace Corvanta;
    Configuration::SetPropertyInt(Settings::UserCameraVideoCodec, 2, "");
    Configuration::SetPropertyInt(Settings::ContentStreamVideoCodec, 5, "");
    CorvantaApp::Instance()->ShowSettingsModal();
    QPointer<SettingsModal> first = ShownSettingsWindow();
    QVERIFY(first);
    QCOMPARE(CurrentIndex(first, "userCameraVideoCodecBox"), -1);
    QCOMPARE(CurrentText(first, "contentStreamVideoCodecBox"), QStringLiteral("H.265 (HEVC)"));
    QCOMPARE(Configuration::GetPropertyInt(Settings::UserCameraVideoCodec, 0, ""), 2);

    Configuration::SetPropertyInt(Settings::ContentStreamVideoCodec, 3, "");
    CorvantaApp::Instance()->ShowSettingsModal();
    QCOMPARE(ShownSettingsWindow(), first.data());
    QCOMPARE(CurrentText(first, "contentStreamVideoCodecBox"), QStringLiteral("H.265 (HEVC)"));

    first->close();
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

    controller->SetUserCameraVideoCodec(1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(Configuration::GetPropertyInt(Settings::UserCameraVideoCodec, -1, ""), -1);

    // As the combo box does on a user's choice.
    QObject *box = window->rootObject()->findChild<QObject *>(QStringLiteral("userCameraVideoCodecBox"));
    box->setProperty("currentIndex", 1);
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(Configuration::GetPropertyInt(Settings::UserCameraVideoCodec, -1, ""), 4);
    QCOMPARE(CurrentText(window, "userCameraVideoCodecBox"), QStringLiteral("H.264 (AVC)"));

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
    auto toggleOf = [&](const char *row) {
        return window->rootObject()->findChild<QObject *>(QString::fromLatin1(row))->findChild<QQuickItem *>(
            QStringLiteral("toggle"));
    };

    QQuickItem *agentToggle = toggleOf("recordingAgentTestingSwitch");
    QMetaObject::invokeMethod(agentToggle, "clicked");
    QVERIFY(Configuration::GetPropertyBool(Settings::EnableRecordingAgentTesting, false, ""));
    QVERIFY(agentToggle->property("checked").toBool());
    QMetaObject::invokeMethod(agentToggle, "clicked");
    QVERIFY(!Configuration::GetPropertyBool(Settings::EnableRecordingAgentTesting, true, ""));
    QVERIFY(!agentToggle->property("checked").toBool());

    // Debug mode is fixed off here: each click asks for it, and the switch keeps showing off.
    QSignalSpy debug(controller, &SettingsViewController::DebugInfoStateChanged);
    QQuickItem *debugToggle = toggleOf("debugInfoSwitch");
    QMetaObject::invokeMethod(debugToggle, "clicked");
    QMetaObject::invokeMethod(debugToggle, "clicked");
    QCOMPARE(debug.count(), 2);
    QVERIFY(!debugToggle->property("checked").toBool());
}

int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestSettingsModal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsmodal.moc"
