/*
 * Opens the dialogs of a main window, mostly works their buttons by invoking QML methods and
 * signals by name, and checks the texts, the closing and the answer given. Most tests share one
 * window, made once if there is a Vulkan device, and init closes dialogs that an earlier test may
 * have left open. A permission request returns a future that ends in one of three ways: granted,
 * denied, or cancelled when a newer request or the end of the window overtakes it. The tests wait
 * for a dialog to open before they act on it.
 */
#include "ShownMainWindow.h"

#include "components/ModalDialogs/ModalDialogController.h"
#include "components/ModalDialogs/RemoteControlDialogController.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace ShownMainWindow;

namespace {

// What the live room's continuation on the answer sees. In this Qt version a cancelled answer runs no
// continuation; the future that the continuation would have finished ends cancelled instead.
struct Outcome {
    QFuture<void> after;
    // Empty as long as the continuation has not run, which sets a cancelled request apart from a
    // denied one, where it holds false.
    std::optional<bool> result;
    bool Finished() const { return after.isFinished(); }
    bool Cancelled() const { return after.isCanceled(); }
};

std::shared_ptr<Outcome> Observe(QFuture<bool> future)
{
    auto outcome = std::make_shared<Outcome>();
    // The continuation holds the outcome weakly, so an unanswered request does not keep it alive,
    // and an answer that comes after the test has let go of it writes nothing.
    outcome->after = future.then([weak = std::weak_ptr<Outcome>(outcome)](bool granted) {
        if (const auto observed = weak.lock())
            observed->result = granted;
    });
    return outcome;
}

} // namespace

class TestModalDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void removedFromRoomNotice_data();
    void removedFromRoomNotice();
    void sessionEndedNoticeClosesOnOk();
    void alertsPopUpOpensModal();
    void escapeClosesANotice();
    void ownRequestNotices_data();
    void ownRequestNotices();
    void answers_data();
    void answers();
    void newerRequestSupersedesTheOpenOne();
    void requestFromAnotherThread();
    void destroyingTheDialogsCancelsTheAnswer();
    void createViewWithoutSceneGivesNothing();

private:
    std::shared_ptr<MainWindow> window;
    RemoteControlDialogController *remote() const { return window->GetRemoteControlDialogController(); }
};

void TestModalDialogs::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase skips all the tests, and the window stays null.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = MakeReadyOnDashboard();
    QVERIFY(window);
}

void TestModalDialogs::cleanupTestCase()
{
    window.reset();
}

void TestModalDialogs::init()
{
    if (!window)
        return;
    for (const char *anchor : {"kickedFromRoomModal", "roomSessionEndedModal", "alertsModal", "permissionRequestModal"})
        if (QQuickItem *item = FindNamed(*window, anchor))
            QMetaObject::invokeMethod(item, "close");
    // Runs the event loop meanwhile, so that a closing just started can finish before the test
    // opens the same dialog again.
    QTest::qWait(150);
}

void TestModalDialogs::removedFromRoomNotice_data()
{
    QTest::addColumn<QString>("roomName");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("plain") << "Review" << "Review";
    // The description is rich text, so the markup characters of the name have to arrive as
    // entities: the & in A&B arrives as &amp;. Unescaped, the img tag would be taken as an image
    // instead of being shown as typed.
    QTest::newRow("markup stays text") << "<img src=\"http://x/y.png\">A&B" << "&lt;img src=&quot;http://x/y.png&quot;&gt;A&amp;B";
}

void TestModalDialogs::removedFromRoomNotice()
{
    QFETCH(QString, roomName);
    QFETCH(QString, shownName);
    auto *dialogs = Find<ModalDialogController>(*window);
    QVERIFY(dialogs);
    dialogs->OpenKickedFromRoomModal(roomName.toStdString());
    QObject *dialog = DialogIn(*window, "kickedFromRoomModal");
    QTRY_VERIFY(IsOpen(dialog));
    QCOMPARE(dialog->property("description").toString(),
             "<span>You've been removed from the room `" + shownName
                 + "` by a room admin.<br>Please contact the room owner before re-entering the room.</span>");
    QCOMPARE(dialog->property("title").toString(), QString());
    QCOMPARE(dialog->property("showCancelButton").toBool(), false);
    QCOMPARE(dialog->property("confirmButtonText").toString(), QStringLiteral("OK"));
    QVERIFY(QMetaObject::invokeMethod(dialog, "confirm"));
    QTRY_VERIFY(!IsOpen(dialog));
}

void TestModalDialogs::sessionEndedNoticeClosesOnOk()
{
    window->ShowRoomSessionEndedModal();
    QObject *dialog = DialogIn(*window, "roomSessionEndedModal");
    QTRY_VERIFY(IsOpen(dialog));
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Session ended"));
    QCOMPARE(dialog->property("description").toString(), QStringLiteral("The room admin has ended this session."));
    QVERIFY(QMetaObject::invokeMethod(dialog, "confirm"));
    QTRY_VERIFY(!IsOpen(dialog));
}

void TestModalDialogs::alertsPopUpOpensModal()
{
    window->ShowAlertsModal();
    QObject *popup = DialogIn(*window, "alertsModal");
    QTRY_VERIFY(IsOpen(popup));
    QVERIFY(popup->property("modal").toBool());
    QCOMPARE(popup->property("closeOnPressOutside").toBool(), false);
    QCOMPARE(popup->property("width").toReal(), Root(*window)->width() / 2);
    SaveScreenshot(QStringLiteral("mainwindow-alerts"), window.get());
    // Only its close button closes it.
    auto *close = FindNamed(*window, "alertsCloseButton");
    QVERIFY(close);
    // Invoking the signal runs its handlers as a click would, without needing the pointer over the
    // button.
    QVERIFY(QMetaObject::invokeMethod(close, "clicked"));
    QTRY_VERIFY(!IsOpen(popup));
}

void TestModalDialogs::escapeClosesANotice()
{
    // Qt Quick gives active focus only in an active window, and the Escape key is sent to the
    // window, not to the dialog; without the wait it might reach no item.
    window->requestActivate();
    QTRY_VERIFY(window->isActive());
    window->ShowRoomSessionEndedModal();
    QObject *dialog = DialogIn(*window, "roomSessionEndedModal");
    QTRY_VERIFY(IsOpen(dialog));
    SaveScreenshot(QStringLiteral("mainwindow-session-ended"), window.get());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!IsOpen(dialog));
}

void TestModalDialogs::ownRequestNotices_data()
{
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("granted") << true << "Remote control request"
                             << "Your request to control the cursor for this stream has been granted.";
    QTest::newRow("revoked") << false << "Remote control ended" << "The stream owner has taken back control.";
}

void TestModalDialogs::ownRequestNotices()
{
    QFETCH(bool, granted);
    QFETCH(QString, title);
    QFETCH(QString, description);
    const char *anchor = granted ? "permissionGrantModal" : "permissionRevokeModal";
    if (granted)
        remote()->OpenPermissionGrantModal();
    else
        remote()->OpenPermissionRevokeModal();
    QObject *dialog = DialogIn(*window, anchor);
    QTRY_VERIFY(IsOpen(dialog));
    QCOMPARE(dialog->property("title").toString(), title);
    QCOMPARE(dialog->property("description").toString(), description);
    SaveScreenshot(QStringLiteral("mainwindow-%1").arg(QString::fromLatin1(anchor)), window.get());
    // The header's close button closes a notice as "OK" does.
    QVERIFY(QMetaObject::invokeMethod(dialog, "closeButtonClicked"));
    QTRY_VERIFY(!IsOpen(dialog));
}

void TestModalDialogs::answers_data()
{
    // Names the QML method or signal to invoke on the dialog; apart from it the rows differ only
    // in the expected answer.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("granted");
    QTest::newRow("accept") << "confirm" << true;
    QTest::newRow("deny") << "cancel" << false;
    // The header's close button emits cancel as well.
    QTest::newRow("close button") << "closeButtonClicked" << false;
}

void TestModalDialogs::answers()
{
    QFETCH(QString, action);
    QFETCH(bool, granted);
    QVERIFY(remote());
    const auto outcome = Observe(remote()->RequestPermission("Ann"));
    QObject *dialog = DialogIn(*window, "permissionRequestModal");
    QTRY_VERIFY(IsOpen(dialog));
    QCOMPARE(dialog->property("description").toString(),
             QStringLiteral("<span>Ann has requested control of the cursor for this stream.</span>"));
    if (action == "confirm")
        SaveScreenshot(QStringLiteral("mainwindow-remote-control"), window.get());
    QVERIFY(QMetaObject::invokeMethod(dialog, action.toLatin1().constData()));
    // There is no waiting here: the continuation was attached without a launch policy, so it runs
    // inside the call that gives the answer, and the future has ended when invokeMethod returns.
    QVERIFY(outcome->Finished());
    QVERIFY(!outcome->Cancelled());
    QCOMPARE(outcome->result, std::optional<bool>(granted));
    QTRY_VERIFY(!IsOpen(dialog));

    // A second answer to the same request counts for nothing.
    remote()->acceptPermissionRequest();
    QCOMPARE(outcome->result, std::optional<bool>(granted));
}

void TestModalDialogs::newerRequestSupersedesTheOpenOne()
{
    const auto first = Observe(remote()->RequestPermission("Ann"));
    QObject *dialog = DialogIn(*window, "permissionRequestModal");
    QTRY_VERIFY(IsOpen(dialog));
    // The buttons are disabled for a while when a request arrives. Waiting until they are enabled
    // for Ann makes sure that the disabled state seen below comes from Bob's request.
    QTRY_VERIFY(dialog->property("confirmEnabled").toBool());

    const auto second = Observe(remote()->RequestPermission("Bob"));
    QVERIFY(first->Finished());
    // Ann's request ends cancelled and without a result: being replaced is not a denial.
    QVERIFY(first->Cancelled());
    QVERIFY(!first->result);
    QVERIFY(IsOpen(dialog));
    QVERIFY(dialog->property("description").toString().contains("Bob has requested"));

    // A click meant for Ann that lands now answers nobody.
    QCOMPARE(dialog->property("confirmEnabled").toBool(), false);
    QCOMPARE(dialog->property("cancelEnabled").toBool(), false);
    // Invoked directly, confirm goes around the disabled button, so this shows that the call
    // itself has no effect during the pause.
    QVERIFY(QMetaObject::invokeMethod(dialog, "confirm"));
    QVERIFY(!second->Finished());
    QVERIFY(IsOpen(dialog));

    QTRY_VERIFY_WITH_TIMEOUT(dialog->property("confirmEnabled").toBool(), 1500);
    QVERIFY(QMetaObject::invokeMethod(dialog, "confirm"));
    QCOMPARE(second->result, std::optional<bool>(true));
}

void TestModalDialogs::requestFromAnotherThread()
{
    QFuture<bool> answer;
    // The join blocks this thread, so RequestPermission has to return without waiting for the
    // event loop here, or the test would hang. It also orders the write to the answer before the
    // reads below.
    std::thread([&] { answer = remote()->RequestPermission("Cleo"); }).join();
    QObject *dialog = DialogIn(*window, "permissionRequestModal");
    QTRY_VERIFY(IsOpen(dialog));
    QTRY_VERIFY(dialog->property("description").toString().contains("Cleo"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->property("cancelEnabled").toBool(), 1500);
    QVERIFY(QMetaObject::invokeMethod(dialog, "cancel"));
    QVERIFY(answer.isFinished());
    QCOMPARE(answer.result(), false);
}

void TestModalDialogs::destroyingTheDialogsCancelsTheAnswer()
{
    auto own = MakeReady();
    QVERIFY(own);
    QPointer<RemoteControlDialogController> controller = own->GetRemoteControlDialogController();
    QVERIFY(controller);
    const auto outcome = Observe(controller->RequestPermission("Dan"));
    // The window goes while the request is still open and takes the controller with it. The future
    // has to end cancelled: left unfinished, it would keep whoever waits on it waiting for good.
    own.reset();
    QVERIFY(!controller);
    QVERIFY(outcome->Finished());
    QVERIFY(outcome->Cancelled());
}

void TestModalDialogs::createViewWithoutSceneGivesNothing()
{
    // Unlike the window from MakeReady, this one has no scene yet. Both CreateView functions
    // return null for it, ModalDialogController's does so for an empty weak pointer too, and the
    // window is left without a remote control controller.
    auto early = Make();
    QVERIFY(!ModalDialogController::CreateView(early));
    QVERIFY(!RemoteControlDialogController::CreateView(early));
    QVERIFY(!ModalDialogController::CreateView(std::weak_ptr<VulkanWindow>()));
    QVERIFY(!early->GetRemoteControlDialogController());
}

QTEST_MAIN(TestModalDialogs)
#include "tst_modaldialogs.moc"
