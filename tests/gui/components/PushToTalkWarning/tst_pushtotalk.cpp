/*
 * Drives a push-to-talk handler with synthetic key events and checks the microphone state of a
 * stream built for the test, then the stored key and the reminder shown in a real main window. One
 * window serves the whole run, while settings, room and captures are renewed around each test. The
 * handler reads the stored key and decides on the reminder as it is constructed, so a test must
 * store settings and set the room's mode before making one. Mutes reported on other threads are
 * awaited through the event loop; key events are delivered synchronously and can be checked at
 * once.
 */
#include "ShownMainWindow.h"

#include "SettingsKeys.h"
#include "components/PushToTalkWarning/PushToTalkHandler.h"
#include "components/PushToTalkWarning/PushToTalkWarningController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

using Corvanta::Configuration::GetPropertyBool;
using Corvanta::Configuration::RemoveProperty;
using Corvanta::Configuration::SetPropertyBool;
using Corvanta::Configuration::SetPropertyString;
namespace Settings = Corvanta::Settings;

namespace {

// A key event as the application receives it; the handler watches the application, whatever the receiver.
void SendKey(QEvent::Type type, int key, bool autoRepeat = false)
{
    // A bare object does nothing with the key itself. sendEvent returns after delivery, so callers
    // can check the microphone on the next line.
    QObject receiver;
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&receiver, &event);
}

void Press(int key, bool autoRepeat = false)
{
    SendKey(QEvent::KeyPress, key, autoRepeat);
}

void Release(int key, bool autoRepeat = false)
{
    SendKey(QEvent::KeyRelease, key, autoRepeat);
}

bool MicrophoneOn(const StreamItem &stream)
{
    return stream.IsAudioCaptureEnabled(false);
}

} // namespace

// Push-to-talk: the stored key, what key events do to the microphone, and the reminder in the window.
class TestPushToTalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void keyText_data();
    void keyText();
    void holdingTheKeyOpensTheMicrophone();
    void microphoneAlreadyOnIsLeftAlone();
    void nothingWithoutKeyOrMicrophone();
    void leavingTheApplicationClosesTheMicrophone();
    void moderatorsMuteComesThroughTheWindowsEngine_data();
    void moderatorsMuteComesThroughTheWindowsEngine();
    void focusedTextFieldTakesTheKey();
    void roomStoresAChosenKey();
    void reminder_data();
    void reminder();
    void reminderOnlyInConferenceRooms();
    void closingTheReminder_data();
    void closingTheReminder();

private:
    // The local participant's camera in the room, with or without a microphone, switched off.
    std::shared_ptr<StreamItem> MicrophoneStream(const std::shared_ptr<LiveRoom> &owner, bool hasAudioSource = true);
    // The reminder the window shows, or null.
    PushToTalkWarningController *Reminder() const;

    // Made once in initTestCase and shared by all tests; the room below is made anew for each.
    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
    // A stream item holds its capture weakly: the test keeps them.
    std::vector<std::shared_ptr<Corvanta::StreamCapture>> captures;
};

// The stream starts with its microphone off, so a test that finds it on knows that something
// opened it. The capture goes into the list first and is passed on from there, which keeps it
// alive until cleanup.
std::shared_ptr<StreamItem> TestPushToTalk::MicrophoneStream(const std::shared_ptr<LiveRoom> &owner, bool hasAudioSource)
{
    // "me" is the same user id that init() gives the room.
    const std::string id = Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "me", "camera").ToString(true);
    captures.push_back(std::make_shared<Corvanta::StreamCapture>(0, true, hasAudioSource));
    auto stream = std::make_shared<StreamItem>(owner, id, Corvanta::StreamType::Participant,
                                               Corvanta::StreamDirection::Outgoing, "camera", true, captures.back());
    stream->SetAudioCaptureEnabled(false);
    return stream;
}

void TestPushToTalk::initTestCase()
{
    // Skipping or failing in initTestCase keeps all the other tests from running, so none of them
    // has to check for a missing window.
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = ShownMainWindow::MakeReady();
    QVERIFY(window);
}

void TestPushToTalk::init()
{
    // Settings outlive a test, so both are removed here: each test begins without a key and
    // without the reminder setting, and stores what it needs itself.
    RemoveProperty(Settings::DevicePushToTalkKey);
    RemoveProperty(Settings::PushToTalkNotificationDisabled);
    room = window->CreateRoom();
    room->GetDetails().SetUserId("me");
    // Conference is the mode in which the reminder may show; a test of another mode changes it
    // before making its handler.
    room->GetDetails().SetRoomMode(RoomMode::Conference);
}

void TestPushToTalk::cleanup()
{
    // A closed reminder stays in the scene, so one left here would be found by the next test's
    // Reminder(). findChildren returns a list of its own, which makes deleting during the loop
    // harmless.
    for (auto *reminder : ShownMainWindow::Root(*window)->findChildren<PushToTalkWarningController *>())
        delete reminder;
    room.reset();
    captures.clear();
    window->TerminateLiveRoom();
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
}

void TestPushToTalk::cleanupTestCase()
{
    window.reset();
}

// Finds a reminder whether its pop-up is open or closed, so a non-null result does not mean that
// the user sees it.
PushToTalkWarningController *TestPushToTalk::Reminder() const
{
    return ShownMainWindow::Find<PushToTalkWarningController>(*window);
}

void TestPushToTalk::keyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("warning");
    // An empty text means no key and passes silently; "abc" further down also gives 0, but with a
    // warning.
    QTest::newRow("none") << "" << 0 << "";
    QTest::newRow("space") << "32" << int(Qt::Key_Space) << "";
    QTest::newRow("A") << "65" << int(Qt::Key_A) << "";
    // Reading stops at the first character that is not a digit, so "65abc" counts as 65.
    QTest::newRow("digits, then letters") << "65abc" << int(Qt::Key_A) << "";
    QTest::newRow("leading blanks") << "  70" << int(Qt::Key_F) << "";
    QTest::newRow("letters") << "abc" << 0 << "Invalid push to talk Key Value";
    // 99999999999 is above 2147483647, the largest 32-bit int, and gets a different warning from
    // text without a number.
    QTest::newRow("beyond int") << "99999999999" << 0 << "Out of range push to talk Key Value";
}

void TestPushToTalk::keyText()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, warning);
    // The stored key is read when the handler is made.
    SetPropertyString(Settings::DevicePushToTalkKey, text.toStdString());
    // This must come before the handler is made, since the warning is printed during construction.
    // A message announced here that never arrives fails the test.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    // The empty braces stand for an empty weak reference to a window: this handler works from key
    // events alone.
    PushToTalkHandler handler({});
    QCOMPARE(handler.GetPushToTalkKey(), key);

    // A new key replaces it; an unreadable one switches push-to-talk off.
    handler.SetPushToTalkKey("66");
    // Setting a valid key first gives the unreadable text something to clear: the key goes from 66
    // to 0 rather than from 0 to 0.
    QCOMPARE(handler.GetPushToTalkKey(), int(Qt::Key_B));
    if (!warning.isEmpty()) {
        // Each ignoreMessage call covers one message, so the second reading needs its own.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        handler.SetPushToTalkKey(text.toStdString());
        QCOMPARE(handler.GetPushToTalkKey(), 0);
    }
}

void TestPushToTalk::holdingTheKeyOpensTheMicrophone()
{
    PushToTalkHandler handler({});
    handler.SetPushToTalkKey("32");
    const auto stream = MicrophoneStream(room);
    handler.SetMainDeviceStream(stream);

    // A key other than the chosen one must leave the microphone off.
    Press(Qt::Key_A);
    QVERIFY(!MicrophoneOn(*stream));
    Press(Qt::Key_Space);
    QVERIFY(handler.IsTalking());
    QVERIFY(MicrophoneOn(*stream));

    // Repeats count like any key event: a repeated press changes nothing, a repeated release ends
    // talking and the press that follows starts it again.
    Press(Qt::Key_Space, true);
    QVERIFY(MicrophoneOn(*stream));
    Release(Qt::Key_Space, true);
    QVERIFY(!handler.IsTalking());
    QVERIFY(!MicrophoneOn(*stream));
    Press(Qt::Key_Space, true);
    QVERIFY(MicrophoneOn(*stream));

    // A moderator's mute, reported on a core thread, ends talking; the next release does nothing and
    // the next press opens the microphone again.
    std::thread([&handler] { handler.MutedByAdmin(); }).join();
    // Joining the thread shows only that the call returned. The wait runs this thread's event
    // loop, so a mute passed on through the event queue is also seen.
    QTRY_VERIFY(!handler.IsTalking());
    QVERIFY(!MicrophoneOn(*stream));
    // Talking has already ended, so this late release finds nothing to close; the press after it
    // must still work.
    Release(Qt::Key_Space);
    QVERIFY(!MicrophoneOn(*stream));
    Press(Qt::Key_Space);
    QVERIFY(MicrophoneOn(*stream));
    Release(Qt::Key_Space);
    QVERIFY(!MicrophoneOn(*stream));
}

void TestPushToTalk::microphoneAlreadyOnIsLeftAlone()
{
    PushToTalkHandler handler({});
    handler.SetPushToTalkKey("32");
    const auto stream = MicrophoneStream(room);
    // The microphone is switched on before the handler gets the stream, as if the user had unmuted
    // by hand.
    stream->SetAudioCaptureEnabled(true);
    handler.SetMainDeviceStream(stream);

    Press(Qt::Key_Space);
    // The handler counts as talking only when it opened the microphone itself. The release below
    // therefore has nothing to end and must not mute the user.
    QVERIFY(!handler.IsTalking());
    Release(Qt::Key_Space);
    QVERIFY(MicrophoneOn(*stream));
}

void TestPushToTalk::nothingWithoutKeyOrMicrophone()
{
    // All three handlers in this test live until its end, so every later key event reaches the
    // earlier ones too. This one shares its stream with the last handler but has no key, so it
    // cannot be what opens the microphone there.
    PushToTalkHandler withoutKey({});
    const auto stream = MicrophoneStream(room);
    withoutKey.SetMainDeviceStream(stream);
    Press(Qt::Key_Space);
    QVERIFY(!MicrophoneOn(*stream));
    Release(Qt::Key_Space);

    PushToTalkHandler withoutMicrophone({});
    withoutMicrophone.SetPushToTalkKey("32");
    const auto silent = MicrophoneStream(room, false);
    withoutMicrophone.SetMainDeviceStream(silent);
    Press(Qt::Key_Space);
    // Both are checked: the handler must not believe it is talking when the stream has no
    // microphone to open.
    QVERIFY(!withoutMicrophone.IsTalking());
    QVERIFY(!MicrophoneOn(*silent));

    // Without a stream, too; the stream handed over later is taken.
    PushToTalkHandler withoutStream({});
    withoutStream.SetPushToTalkKey("32");
    Press(Qt::Key_Space);
    QVERIFY(!withoutStream.IsTalking());
    Release(Qt::Key_Space);
    withoutStream.SetMainDeviceStream(stream);
    Press(Qt::Key_Space);
    QVERIFY(MicrophoneOn(*stream));
    // Closes the microphone again before the handlers go.
    Release(Qt::Key_Space);
}

void TestPushToTalk::leavingTheApplicationClosesTheMicrophone()
{
    PushToTalkHandler handler({});
    handler.SetPushToTalkKey("32");
    const auto stream = MicrophoneStream(room);
    handler.SetMainDeviceStream(stream);
    Press(Qt::Key_Space);
    QVERIFY(MicrophoneOn(*stream));

    // The release happens elsewhere and never reaches the application.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    // Sent directly to the application object, so the effect is complete on return and needs no
    // waiting.
    QCoreApplication::sendEvent(qApp, &inactive);
    QVERIFY(!handler.IsTalking());
    QVERIFY(!MicrophoneOn(*stream));

    // No release came in between, yet this press must count as a new one: leaving the application
    // has reset the handler's state.
    Press(Qt::Key_Space);
    QVERIFY(MicrophoneOn(*stream));
    Release(Qt::Key_Space);
}

void TestPushToTalk::moderatorsMuteComesThroughTheWindowsEngine_data()
{
    QTest::addColumn<bool>("inWindow");
    QTest::newRow("the window's engine") << true;
    QTest::newRow("no window, no engine to listen to") << false;
}

// The handler listens to the engine its window hands out, which reports a moderator's mute on its own
// thread.
void TestPushToTalk::moderatorsMuteComesThroughTheWindowsEngine()
{
    QFETCH(bool, inWindow);
    PushToTalkHandler handler(inWindow ? std::weak_ptr<ViewContext>(window) : std::weak_ptr<ViewContext>());
    handler.SetPushToTalkKey("32");
    const auto stream = MicrophoneStream(room);
    handler.SetMainDeviceStream(stream);
    Press(Qt::Key_Space);
    QVERIFY(MicrophoneOn(*stream));

    // The engine is fetched on the test's thread and captured by value; just the notification runs
    // on the other thread.
    std::thread([engine = window->GetVideoRoom()] { engine->NotifyRoomStatusListeners(false); }).join();
    if (inWindow)
        QTRY_VERIFY(!handler.IsTalking());
    // Without a window there is no change to wait for. Running the pending events gives a wrongly
    // delivered mute its chance to show before the microphone is checked.
    QCoreApplication::processEvents();
    // With the window the microphone must be off; without it the key is still held and the
    // microphone stays on until the release below.
    QCOMPARE(MicrophoneOn(*stream), !inWindow);
    Release(Qt::Key_Space);
}

void TestPushToTalk::focusedTextFieldTakesTheKey()
{
    // This handler gets the window because the keys go to a bare receiver and not to the field:
    // what has the focus can be learned only from the window.
    PushToTalkHandler handler(window);
    handler.SetPushToTalkKey("32");
    const auto stream = MicrophoneStream(room);
    handler.SetMainDeviceStream(stream);

    // Holding the engine here, declared before the component and the item, keeps it alive until
    // both are destroyed.
    const auto engine = window->GetQmlEngine().lock();
    QVERIFY(engine);
    QQmlComponent component(engine.get());
    // The URL only names the inline source, for messages and relative paths; no such file is read.
    component.setData("import QtQuick\nItem { width: 200; height: 40; TextInput { objectName: \"field\"; "
                      "anchors.fill: parent } }",
                      QUrl(QStringLiteral("file:///test/Field.qml")));
    // create() leaves ownership with the caller. Setting the parent item below places the item in
    // the scene without taking ownership, so the holder still deletes it when the test ends.
    std::unique_ptr<QQuickItem> holder(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(holder, qPrintable(component.errorString()));
    holder->setParentItem(ShownMainWindow::Root(*window));
    auto *field = holder->findChild<QQuickItem *>(QStringLiteral("field"));
    window->requestActivate();
    field->forceActiveFocus();
    // Focus may settle only after events have run, and a key sent earlier could still open the
    // microphone.
    QTRY_COMPARE(window->GetActiveFocusItem(), field);

    // Typing the key into the field leaves the microphone off.
    Press(Qt::Key_Space);
    QVERIFY(!MicrophoneOn(*stream));
    Release(Qt::Key_Space);

    // Held outside the field, the key opens the microphone; moving into the field while holding it
    // does not keep the microphone open once the key is let go.
    field->setFocus(false);
    QTRY_VERIFY(window->GetActiveFocusItem() != field);
    Press(Qt::Key_Space);
    QVERIFY(MicrophoneOn(*stream));
    field->forceActiveFocus();
    QTRY_COMPARE(window->GetActiveFocusItem(), field);
    // The field has the focus now, yet the release must count: focus in a text field blocks the
    // start of talking, not its end. Otherwise the microphone would stay open.
    Release(Qt::Key_Space);
    QVERIFY(!MicrophoneOn(*stream));
}

void TestPushToTalk::roomStoresAChosenKey()
{
    // A room of its own with no window, so that entering it exercises the host without any
    // reminder. The host is installed before Init and the first entry.
    auto windowless = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    auto &host = MainWindowRoomHost::Install({}, *windowless);
    windowless->Init();
    windowless->EnterLiveRoom();
    QVERIFY(host.GetPushToTalkHandler());
    // init() removed the stored key, so the first entry starts with none.
    QCOMPARE(host.GetPushToTalkHandler()->GetPushToTalkKey(), 0);

    windowless->GetLocalMedia().SetPushToTalkKey("65");
    // The choice takes effect at once in the current handler and is also stored, as the next line
    // checks.
    QCOMPARE(host.GetPushToTalkHandler()->GetPushToTalkKey(), int(Qt::Key_A));
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Settings::DevicePushToTalkKey, {}), std::string("65"));

    // The next entry starts with it.
    windowless->EnterLiveRoom();
    // The handler is asked for again rather than kept from before, so the check holds even if
    // entering makes a new one.
    QCOMPARE(host.GetPushToTalkHandler()->GetPushToTalkKey(), int(Qt::Key_A));
}

void TestPushToTalk::reminder_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("shownKey");
    // -1: the reminder setting is absent, which counts as turned off.
    QTest::newRow("setting absent") << -1 << "32" << "";
    // Here 1 stores "disabled" as true and 0 stores it as false, so the rows with 0 are those that
    // allow the reminder.
    QTest::newRow("turned off") << 1 << "32" << "";
    QTest::newRow("space") << 0 << "32" << "Space";
    QTest::newRow("letter") << 0 << "65" << "A";
    QTest::newRow("no key") << 0 << "" << "";
}

void TestPushToTalk::reminder()
{
    QFETCH(int, stored);
    QFETCH(QString, keyText);
    QFETCH(QString, shownKey);
    // For -1 nothing is written, and the setting stays absent as init() left it.
    if (stored >= 0)
        SetPropertyBool(Settings::PushToTalkNotificationDisabled, stored == 1);
    SetPropertyString(Settings::DevicePushToTalkKey, keyText.toStdString());

    PushToTalkHandler handler(window);
    // The reminder exists as soon as the handler is constructed; only its pop-up may take a moment
    // to open, hence the wait further down.
    PushToTalkWarningController *reminder = Reminder();
    if (shownKey.isEmpty()) {
        QVERIFY(!reminder);
        return;
    }
    QVERIFY(reminder);
    QCOMPARE(reminder->GetPushToTalkKey(), shownKey);
    QObject *popup = reminder->findChild<QObject *>(QStringLiteral("pushToTalkPopup"));
    QTRY_VERIFY(popup->property("opened").toBool());
    auto *text = reminder->findChild<QQuickItem *>(QStringLiteral("pushToTalkText"));
    QCOMPARE(text->property("text").toString(),
             "Push-to-talk is currently enabled, press " + shownKey + " to unmute when talking.");
}

void TestPushToTalk::reminderOnlyInConferenceRooms()
{
    SetPropertyBool(Settings::PushToTalkNotificationDisabled, false);
    SetPropertyString(Settings::DevicePushToTalkKey, "32");
    // One stream serves all three modes. Each pass ends with a release, so the next one starts
    // with the microphone off and its check is not met by a leftover state.
    const auto stream = MicrophoneStream(room);
    for (const RoomMode mode : {RoomMode::StreamOnly, RoomMode::ViewOnly, RoomMode::Recording}) {
        // The mode is set before the handler is made, because the reminder is decided during
        // construction.
        room->GetDetails().SetRoomMode(mode);
        PushToTalkHandler handler(window);
        QVERIFY(!Reminder());
        // The key itself works whatever the mode.
        handler.SetMainDeviceStream(stream);
        Press(Qt::Key_Space);
        QVERIFY(MicrophoneOn(*stream));
        Release(Qt::Key_Space);
    }
    // Nor does the reminder show without a main window.
    room->GetDetails().SetRoomMode(RoomMode::Conference);
    // The mode is Conference again and the setting allows the reminder, so the missing window is
    // the one reason left for null.
    QVERIFY(!PushToTalkWarningController::Open(nullptr, "32"));
}

void TestPushToTalk::closingTheReminder_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("closed") << false;
    QTest::newRow("do not show again") << true;
}

void TestPushToTalk::closingTheReminder()
{
    QFETCH(bool, ticked);
    // Stored explicitly, since an absent setting counts as turned off and nothing would open.
    SetPropertyBool(Settings::PushToTalkNotificationDisabled, false);
    auto *reminder = PushToTalkWarningController::Open(window, "32");
    QVERIFY(reminder);
    QObject *popup = reminder->findChild<QObject *>(QStringLiteral("pushToTalkPopup"));
    QTRY_VERIFY(popup->property("opened").toBool());
    auto *box = reminder->findChild<QQuickItem *>(QStringLiteral("doNotShowAgainBox"));
    auto *close = reminder->findChild<QQuickItem *>(QStringLiteral("closeButton"));
    QVERIFY(box && close);

    // Ticking alone stores nothing.
    box->setProperty("checked", ticked);
    // The stored value is still the false written above, even in the ticked row; the choice is
    // saved on closing.
    QVERIFY(!GetPropertyBool(Settings::PushToTalkNotificationDisabled, false));

    // Raises the button's signal directly, so the test does not depend on where the button lies in
    // the window.
    QMetaObject::invokeMethod(close, "clicked");
    QTRY_VERIFY(!popup->property("opened").toBool());
    QCOMPARE(GetPropertyBool(Settings::PushToTalkNotificationDisabled, false), ticked);
    // Closed, the reminder stays in the scene.
    QCOMPARE(Reminder(), reminder);
    // Deleted so that the second opening starts without the old reminder in the scene.
    delete reminder;

    // The next room entry shows it again unless it was turned off.
    PushToTalkWarningController *next = PushToTalkWarningController::Open(window, "32");
    // Ticked, the setting is now true and Open returns null; otherwise it returns a new reminder,
    // which cleanup() deletes.
    QCOMPARE(next != nullptr, !ticked);
}

// A main of its own, because the tests need this application class and its graphics API chosen
// before the application object exists. The test object is declared last and so is destroyed
// before the application.
int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestPushToTalk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pushtotalk.moc"
