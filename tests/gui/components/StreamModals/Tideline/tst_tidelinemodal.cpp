/*
 * Drives the stream keys dialog in a shown main window against the demo service and checks its
 * texts, its key handling and its log lines. For each test init makes a window with a room;
 * OpenDialog then has the room show the dialog and hands back its controller. Tests read both the
 * controller and the boxes' texts, so a value that is held but not shown is noticed. Opening
 * starts the request, so other data or an armed failure must be in place before OpenDialog; the
 * answers come later and are awaited with the QTRY macros.
 */
#include "ShownMainWindow.h"

#include "components/StreamModals/Tideline/TidelineModalController.h"
#include "components/ToastNotifications/ToastNotifier.h"
#include "room/LiveRoom.h"

#include "LogCapture.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Testing.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace ShownMainWindow;

namespace {

// The mask has a fixed length of 36, so it tells nothing about the key, not even whether one has
// arrived.
const QString Mask = QString(36, '*');

// The demo service with one room and, when given, the signed-in user's key.
void LoadTidelineData(const QString &existingKey)
{
    QJsonObject keys;
    // The entry is filed under the user id that initTestCase signs in with. Without it the service
    // knows no key for the user, and the dialog is expected to have one made.
    if (!existingKey.isEmpty())
        keys["me"] = existingKey;
    const QJsonObject data{
        {"rooms", QJsonArray{QJsonObject{{"id", "room-1"}, {"hash", "hash-1"}, {"name", "Edit bay"}}}},
        {"tideline", QJsonObject{{"serverName", "ingest.example"}, {"userKeys", keys}}}};
    Corvanta::Testing::LoadDemoDataJson(QJsonDocument(data).toJson().toStdString());
}

} // namespace

class TestTidelineModal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheRoomAndAMaskedKey();
    void configurationFillsTheDialog_data();
    void configurationFillsTheDialog();
    void leftActionRevealsThenRenewsTheKey();
    void copyTakesTheWholeValueAndShowsOneToast();
    void writingTheSameTextIsSilent();
    void withoutRoomNothingOpensOrIsFetched();

private:
    TidelineModalController *OpenDialog();
    QObject *Modal(TidelineModalController *dialog) const { return dialog->findChild<QObject *>("tidelineModal"); }
    // The boxes hang below the item in the modal's bodyItem property. It can be null just after
    // the modal is made, so Box and the two helpers built on it need a dialog that came from
    // OpenDialog.
    QQuickItem *Body(TidelineModalController *dialog) const
    {
        return qvariant_cast<QQuickItem *>(Modal(dialog)->property("bodyItem"));
    }
    QQuickItem *Box(TidelineModalController *dialog, const char *name) const
    {
        return Body(dialog)->findChild<QQuickItem *>(name);
    }
    QString BoxText(TidelineModalController *dialog, const char *name) const
    {
        return Box(dialog, name)->findChild<QQuickItem *>("boxText")->property("text").toString();
    }
    // isVisible is also false while a parent item is hidden, so true means that the button can
    // really be seen.
    bool CopyShown(TidelineModalController *dialog, const char *name) const
    {
        return Box(dialog, name)->findChild<QQuickItem *>("copyButton")->isVisible();
    }

    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
};

// A skip here skips the whole class, so a machine without Vulkan reports no failures. The graphics
// API is chosen before init makes the first window.
void TestTidelineModal::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
}

// The data holds no key for the user, so a test that opens the dialog without loading its own data
// gets a newly made key.
void TestTidelineModal::init()
{
    LoadTidelineData({});
    window = MakeReady();
    QVERIFY(window);
    room = EnterRoom(*window);
}

// The room is ended and the test's reference to it dropped before the window closes, so the
// fixture does not keep a room beyond its window. The window is null when init could not make one.
void TestTidelineModal::cleanup()
{
    if (window)
        window->TerminateLiveRoom();
    room.reset();
    if (window)
        window->close();
    window.reset();
}

// Returns null if the root, the controller or the modal is missing, or if the body does not appear
// within the default five seconds of qWaitFor, so one QVERIFY in the caller covers them. Only the
// body is waited for: the controller must be there as soon as the room's call returns.
TidelineModalController *TestTidelineModal::OpenDialog()
{
    room->GetDialogs().ShowTidelineStreamSettingsModal();
    QQuickItem *root = Root(*window);
    auto *dialog = root ? root->findChild<TidelineModalController *>("tidelineModalController") : nullptr;
    return dialog && Modal(dialog) && QTest::qWaitFor([&] { return Body(dialog) != nullptr; }) ? dialog : nullptr;
}

void TestTidelineModal::opensWithTheRoomAndAMaskedKey()
{
    auto *dialog = OpenDialog();
    QVERIFY(dialog);
    QCOMPARE(Modal(dialog)->property("title").toString(), QString("Tideline Stream Keys"));
    QCOMPARE(dialog->GetServerRoom(), QString("room-1"));
    QCOMPARE(BoxText(dialog, "serverRoomBox"), QString("room-1"));
    QCOMPARE(Modal(dialog)->property("leftActionButtonText").toString(), QString("Show stream key"));
    // Masked whatever the key, also while it is on its way.
    QCOMPARE(BoxText(dialog, "streamKeyBox"), Mask);
    QVERIFY(!CopyShown(dialog, "streamKeyBox"));
    // Masking an empty key proves little, so the text is compared again once a key has arrived.
    QTRY_VERIFY(!dialog->GetStreamKey().isEmpty());
    QCOMPARE(BoxText(dialog, "streamKeyBox"), Mask);
    QVERIFY(CopyShown(dialog, "serverRoomBox"));
}

// An empty failingCall arms no failure. An empty serverName or logged means that the test does not
// check that part, not that nothing was set or written.
void TestTidelineModal::configurationFillsTheDialog_data()
{
    QTest::addColumn<QString>("existingKey");
    QTest::addColumn<QString>("failingCall");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<bool>("keyExpected");
    QTest::addColumn<QString>("logged");

    QTest::newRow("the user's key") << "tl_existing" << "" << "ingest.example" << true << "";
    QTest::newRow("no key yet: one is made") << "" << "" << "ingest.example" << true << "";
    QTest::newRow("configuration refused")
        << "tl_existing" << "BackendAPIService.GetTidelineStreamConfig" << "" << false
        << "Error fetching Tideline Stream config: 50310 Service unavailable";
    // Two calls are involved here: the configuration arrives with a server name but no key, then
    // the request to make a key is refused. The name is therefore filled and the key stays empty.
    QTest::newRow("key creation refused") << "" << "BackendAPIService.CreateStreamKey" << "ingest.example" << false
                                          << "";
}

void TestTidelineModal::configurationFillsTheDialog()
{
    QFETCH(QString, existingKey);
    QFETCH(QString, failingCall);
    QFETCH(QString, serverName);
    QFETCH(bool, keyExpected);
    QFETCH(QString, logged);

    LoadTidelineData(existingKey);
    if (!failingCall.isEmpty())
        Corvanta::Testing::FailNextCall(failingCall.toStdString(), "Service unavailable", "50310", 503);
    // Capturing starts before the dialog opens, so that lines written during the opening are
    // caught too.
    LogCapture log;
    auto *dialog = OpenDialog();
    QVERIFY(dialog);

    // Waiting for the line also makes sure that the refused answer has come in before the key is
    // checked to be empty. The count then shows that the failure was logged once and not repeated.
    if (!logged.isEmpty()) {
        QTRY_VERIFY(log.Contains(1, logged.toStdString()));
        QCOMPARE(log.Count(1, "Error fetching Tideline Stream config"), 1);
    }
    if (!serverName.isEmpty())
        QTRY_COMPARE(dialog->GetServerName(), serverName);
    if (keyExpected) {
        QTRY_VERIFY(!dialog->GetStreamKey().isEmpty());
        // A newly made key cannot be known beforehand, so only its prefix is checked; an existing
        // one must come through unchanged.
        if (existingKey.isEmpty())
            QVERIFY(dialog->GetStreamKey().startsWith("tl_"));
        else
            QCOMPARE(dialog->GetStreamKey(), existingKey);
    } else {
        QVERIFY(dialog->GetStreamKey().isEmpty());
    }
    // The key is a secret: no log line carries it.
    if (!dialog->GetStreamKey().isEmpty())
        QVERIFY(!log.Mentions(dialog->GetStreamKey().toStdString()));
    // Nothing ever asks the user to retry.
    QVERIFY(!window->GetToastNotifier()->GetCurrent());
}

// One action does two things in turn: the first call only uncovers the key already held, the
// second asks the service for a new one. The button text changes between them.
void TestTidelineModal::leftActionRevealsThenRenewsTheKey()
{
    auto *dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(!dialog->GetStreamKey().isEmpty());
    const QString first = dialog->GetStreamKey();

    QMetaObject::invokeMethod(Modal(dialog), "leftAction");
    // No wait is needed, since uncovering takes the key from the controller and not from the
    // service.
    QCOMPARE(BoxText(dialog, "streamKeyBox"), first);
    QVERIFY(CopyShown(dialog, "streamKeyBox"));
    QCOMPARE(Modal(dialog)->property("leftActionButtonText").toString(), QString("Refresh stream key"));
    QCOMPARE(dialog->GetStreamKey(), first);

    QMetaObject::invokeMethod(Modal(dialog), "leftAction");
    QTRY_VERIFY(dialog->GetStreamKey() != first);
    QTRY_COMPARE(BoxText(dialog, "streamKeyBox"), dialog->GetStreamKey());

    // A refused renewal keeps the key shown.
    const QString second = dialog->GetStreamKey();
    // One failure is armed for two renewals: the first uses it up and the second brings a new key.
    // An emptied key would also differ from the second one, hence the last check that it is not
    // empty.
    Corvanta::Testing::FailNextCall("BackendAPIService.CreateStreamKey", "Service unavailable", "50310", 503);
    dialog->createStreamKey();
    dialog->createStreamKey();
    QTRY_VERIFY(dialog->GetStreamKey() != second);
    QVERIFY(!dialog->GetStreamKey().isEmpty());
}

void TestTidelineModal::copyTakesTheWholeValueAndShowsOneToast()
{
    auto *dialog = OpenDialog();
    QVERIFY(dialog);
    const QString longRoom(300, 'r');
    // The text is set on the controller directly, with 300 characters, so that a shortened display
    // text could not pass for the whole value.
    dialog->SetServerRoom(longRoom);
    QMetaObject::invokeMethod(Box(dialog, "serverRoomBox"), "copy");
    QCOMPARE(QGuiApplication::clipboard()->text(), longRoom);
    QQuickItem *toast = window->GetToastNotifier()->GetCurrent();
    QVERIFY(toast);
    QCOMPARE(toast->property("message").toString(), QString("Copied to your clipboard"));

    // The key box copies the key, never the mask.
    QTRY_VERIFY(!dialog->GetStreamKey().isEmpty());
    // Uncovered first, because the masked box offers no copy button.
    QMetaObject::invokeMethod(Modal(dialog), "leftAction");
    QMetaObject::invokeMethod(Box(dialog, "streamKeyBox"), "copy");
    QCOMPARE(QGuiApplication::clipboard()->text(), dialog->GetStreamKey());
}

// A controller without window or room is enough for the setters. For each property the first write
// changes the empty text and signals, the second finds it equal and does not, so two writes give a
// count of 1.
void TestTidelineModal::writingTheSameTextIsSilent()
{
    TidelineModalController controller;
    QSignalSpy name(&controller, &TidelineModalController::ServerNameChanged);
    QSignalSpy roomId(&controller, &TidelineModalController::ServerRoomChanged);
    QSignalSpy key(&controller, &TidelineModalController::StreamKeyChanged);
    controller.SetServerName("a");
    controller.SetServerName("a");
    controller.SetServerRoom("b");
    controller.SetServerRoom("b");
    controller.SetStreamKey("c");
    controller.SetStreamKey("c");
    QCOMPARE(name.count(), 1);
    QCOMPARE(roomId.count(), 1);
    QCOMPARE(key.count(), 1);
}

void TestTidelineModal::withoutRoomNothingOpensOrIsFetched()
{
    auto other = MakeReady();
    QVERIFY(other);
    Corvanta::Testing::FailNextCall("BackendAPIService.GetTidelineStreamConfig", "must not be asked", "1", 500);
    LogCapture log;
    // This window never entered a room, so the first call lacks only that; the other two lack the
    // parent or the window as well. Open answers each with null.
    QVERIFY(!TidelineModalController::Open(other, Root(*other)));
    QVERIFY(!TidelineModalController::Open(other, nullptr));
    QVERIFY(!TidelineModalController::Open(nullptr, Root(*other)));
    other->close();
    // The armed failure is still there for the next real request.
    auto *dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(log.Contains(1, "Error fetching Tideline Stream config: 1 must not be asked"));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included below for the test
// to link.
QTEST_MAIN(TestTidelineModal)
#include "tst_tidelinemodal.moc"
