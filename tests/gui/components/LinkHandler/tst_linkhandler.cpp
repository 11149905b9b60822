/*
 * Sends room links to the link handler of a shown main window and answers its dialogs by invoking
 * their confirm and cancel. ConfirmRoomLink() returns a future: finished and not canceled means go
 * to the room, canceled means the link was turned down, replaced or lost its scene. Leaving the
 * current room is asked about first, a change of domain after it, and saving that domain last. The
 * window, the stored configuration, the backend service and the credentials are shared by the
 * tests, so init() puts them back each time.
 */
#include "ShownMainWindow.h"

#include "components/LinkHandler/LinkHandlerViewController.h"
#include "room/LiveRoom.h"
#include "SettingsKeys.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>

#include <QTest>

using namespace ShownMainWindow;

namespace {

constexpr auto ConfiguredHost = "app.corvanta.example";

QUrl LinkTo(const QString &host, const QString &room = QStringLiteral("room-b"))
{
    return QUrl(QStringLiteral("https://%1/rooms/%2").arg(host, room));
}

// The host the service uses now, which during a temporary visit differs from the one saved in the
// configuration.
std::string Host()
{
    return Corvanta::Backend::BackendAPIService::Instance()->GetHostname();
}

} // namespace

class TestLinkHandler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void nothingToAsk_data();
    void nothingToAsk();
    void anotherRoomAsksToLeave();
    void leavingTurnedDownSkipsTheDomainQuestion();
    void domainForThisVisitOnly();
    void domainAsTheNewDefault();
    void domainSaveForThisVisitFromTheSecondDialog();
    void newerLinkReplacesTheWaitingOne();
    void sceneRebuildCancelsTheWait();

private:
    LinkHandlerViewController *links() const { return Find<LinkHandlerViewController>(*window); }
    std::shared_ptr<MainWindow> window;
};

void TestLinkHandler::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase() leaves out all the tests of the class.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = MakeReady();
    QVERIFY(window);
    QVERIFY(links());
}

void TestLinkHandler::cleanupTestCase()
{
    window.reset();
}

// Runs before each test function and data row. The host is stored first and the service reloaded
// after it, so that the service reads the restored value and drops a temporary host left by the
// test before.
void TestLinkHandler::init()
{
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::HostServer, ConfiguredHost);
    Corvanta::Backend::BackendAPIService::Instance()->ReloadConnectionConfig();
    // Gives the domain tests a sign-in to lose; they check that it is gone after the change.
    Corvanta::Backend::CredentialStore::Store({"access", "refresh", "user-1", 0});
    window->TerminateLiveRoom();
    for (const char *anchor : {"roomJoinConfirmationModal", "envChangeConfirmationModal", "envSaveConfirmationModal"})
        QMetaObject::invokeMethod(FindNamed(*window, anchor), "close");
    // Lets the dialogs finish closing, so that IsOpen() does not see one from the test before.
    QTest::qWait(150);
}

void TestLinkHandler::nothingToAsk_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QString>("roomId");
    QTest::newRow("no room, same host") << false << LinkTo(ConfiguredHost) << "room-b";
    QTest::newRow("the room by its id") << true << LinkTo(ConfiguredHost, "room-a") << "room-a";
    // The current room has both an id and a hash, and a link naming either one leads to the room
    // the user is already in.
    QTest::newRow("the room by its hash") << true << LinkTo(ConfiguredHost, "hash-a") << "hash-a";
    // A link without a host names no other domain, so there is nothing to switch.
    QTest::newRow("no host") << false << QUrl(QStringLiteral("/rooms/room-b")) << "room-b";
}

void TestLinkHandler::nothingToAsk()
{
    QFETCH(bool, inRoom);
    QFETCH(QUrl, link);
    QFETCH(QString, roomId);
    if (inRoom)
        window->CreateRoom()->GetDetails().SetRoomInformation("room-a", "hash-a");

    const QFuture<void> answer = links()->ConfirmRoomLink(link, roomId.toStdString());
    // With nothing to ask, the future is complete on return, without a turn of the event loop. A
    // canceled future can count as finished too, hence the second check.
    QVERIFY(answer.isFinished());
    QVERIFY(!answer.isCanceled());
    QVERIFY(!IsOpen(DialogIn(*window, "roomJoinConfirmationModal")));
    QVERIFY(!IsOpen(DialogIn(*window, "envChangeConfirmationModal")));
    QCOMPARE(Host(), std::string(ConfiguredHost));
}

void TestLinkHandler::anotherRoomAsksToLeave()
{
    window->CreateRoom()->GetDetails().SetRoomInformation("room-a", "hash-a");
    const QFuture<void> answer = links()->ConfirmRoomLink(LinkTo(ConfiguredHost), "room-b");
    QObject *dialog = DialogIn(*window, "roomJoinConfirmationModal");
    QTRY_VERIFY(IsOpen(dialog));
    QCOMPARE(dialog->property("description").toString(),
             QStringLiteral("Join the new room?\nYou'll be leaving the current room."));
    QCOMPARE(dialog->property("confirmButtonText").toString(), QStringLiteral("OK"));
    SaveScreenshot(QStringLiteral("mainwindow-room-join"), window.get());
    QVERIFY(!answer.isFinished());

    QVERIFY(QMetaObject::invokeMethod(dialog, "confirm"));
    QVERIFY(answer.isFinished());
    QVERIFY(!answer.isCanceled());
    QTRY_VERIFY(!IsOpen(dialog));
    QCOMPARE(Host(), std::string(ConfiguredHost));
}

void TestLinkHandler::leavingTurnedDownSkipsTheDomainQuestion()
{
    window->CreateRoom()->GetDetails().SetRoomInformation("room-a", "hash-a");
    // The link differs in both room and domain, so a second question would follow if the first
    // were accepted.
    const QFuture<void> answer = links()->ConfirmRoomLink(LinkTo("other.example"), "room-b");
    QObject *dialog = DialogIn(*window, "roomJoinConfirmationModal");
    QTRY_VERIFY(IsOpen(dialog));
    QVERIFY(QMetaObject::invokeMethod(dialog, "cancel"));
    QVERIFY(answer.isCanceled());
    // Gives a wrongly opened second dialog time to appear before its absence is checked.
    QTest::qWait(150);
    QVERIFY(!IsOpen(DialogIn(*window, "envChangeConfirmationModal")));
    QCOMPARE(Host(), std::string(ConfiguredHost));
}

void TestLinkHandler::domainForThisVisitOnly()
{
    // Letter case counts: a configured host in capitals is another domain than the link's.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::HostServer, "APP.corvanta.example");
    const QFuture<void> answer = links()->ConfirmRoomLink(LinkTo(ConfiguredHost), "room-b");
    QObject *dialog = DialogIn(*window, "envChangeConfirmationModal");
    QTRY_VERIFY(IsOpen(dialog));
    SaveScreenshot(QStringLiteral("mainwindow-domain-change"), window.get());
    QCOMPARE(dialog->property("cancelButtonText").toString(), QStringLiteral("No, just go to the room"));
    // Cancel in this dialog declines the new default, not the link: the future finishes uncanceled
    // and the host is used for this visit.
    QVERIFY(QMetaObject::invokeMethod(dialog, "cancel"));
    QVERIFY(answer.isFinished());
    QVERIFY(!answer.isCanceled());
    QTRY_VERIFY(!IsOpen(dialog));
    QVERIFY(!IsOpen(DialogIn(*window, "envSaveConfirmationModal")));

    const auto backend = Corvanta::Backend::BackendAPIService::Instance();
    // The service now points at the link's host while the stored setting keeps its capitals; the
    // two differ for as long as the visit is temporary.
    QCOMPARE(Host(), std::string(ConfiguredHost));
    QVERIFY(backend->IsTemporaryConnectionInfo());
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::HostServer, {}), std::string("APP.corvanta.example"));
    // The sign-in of the configured host never goes to the other one.
    QVERIFY(!Corvanta::Backend::CredentialStore::Load());
}

void TestLinkHandler::domainAsTheNewDefault()
{
    const QFuture<void> answer = links()->ConfirmRoomLink(LinkTo("other.example"), "room-b");
    QObject *change = DialogIn(*window, "envChangeConfirmationModal");
    QTRY_VERIFY(IsOpen(change));
    QVERIFY(QMetaObject::invokeMethod(change, "confirm"));
    QObject *save = DialogIn(*window, "envSaveConfirmationModal");
    QTRY_VERIFY(IsOpen(save));
    QCOMPARE(save->property("description").toString(),
             QStringLiteral("<span>Click confirm to update your desktop app configuration to point to the "
                            "other.example domain for your dashboard.</span>"));
    QCOMPARE(save->property("cancelButtonText").toString(), QStringLiteral("Confirm and go to the room"));
    SaveScreenshot(QStringLiteral("mainwindow-domain-save"), window.get());
    QVERIFY(!answer.isFinished());

    // The button labelled as confirming sits on the dialog's cancel, so cancel is what saves the
    // domain and goes on.
    QVERIFY(QMetaObject::invokeMethod(save, "cancel"));
    QVERIFY(answer.isFinished());
    QVERIFY(!answer.isCanceled());
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::HostServer, {}), std::string("other.example"));
    QVERIFY(!Corvanta::Backend::BackendAPIService::Instance()->IsTemporaryConnectionInfo());
    QVERIFY(!Corvanta::Backend::CredentialStore::Load());
}

void TestLinkHandler::domainSaveForThisVisitFromTheSecondDialog()
{
    const QFuture<void> answer = links()->ConfirmRoomLink(LinkTo("other.example"), "room-b");
    links()->envChangeConfirm();
    QObject *save = DialogIn(*window, "envSaveConfirmationModal");
    QTRY_VERIFY(IsOpen(save));
    // The counterpart of the test before: this dialog's confirm takes the domain for the visit
    // alone and leaves the stored setting as it was.
    QVERIFY(QMetaObject::invokeMethod(save, "confirm"));
    QVERIFY(answer.isFinished());
    QVERIFY(Corvanta::Backend::BackendAPIService::Instance()->IsTemporaryConnectionInfo());
    QCOMPARE(Host(), std::string("other.example"));
    QCOMPARE(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::HostServer, {}), std::string(ConfiguredHost));
}

void TestLinkHandler::newerLinkReplacesTheWaitingOne()
{
    window->CreateRoom()->GetDetails().SetRoomInformation("room-a", "hash-a");
    const QFuture<void> first = links()->ConfirmRoomLink(LinkTo(ConfiguredHost), "room-b");
    QObject *dialog = DialogIn(*window, "roomJoinConfirmationModal");
    QTRY_VERIFY(IsOpen(dialog));
    // One link waits at a time: the second call cancels the first future before it returns.
    const QFuture<void> second = links()->ConfirmRoomLink(LinkTo(ConfiguredHost, "room-c"), "room-c");
    QVERIFY(first.isCanceled());
    // The open dialog now answers for the newer link.
    QVERIFY(IsOpen(dialog));
    QVERIFY(QMetaObject::invokeMethod(dialog, "confirm"));
    QVERIFY(second.isFinished());
    QVERIFY(!second.isCanceled());
}

void TestLinkHandler::sceneRebuildCancelsTheWait()
{
    // A window of its own, because the test destroys it and the other tests use the shared one.
    auto own = MakeReady();
    QVERIFY(own);
    own->CreateRoom()->GetDetails().SetRoomInformation("room-a", "hash-a");
    const QFuture<void> answer = Find<LinkHandlerViewController>(*own)->ConfirmRoomLink(LinkTo(ConfiguredHost), "room-b");
    QVERIFY(!answer.isFinished());
    // Destroying the window must settle the future, or code waiting for the answer would wait for
    // ever.
    own.reset();
    QVERIFY(answer.isCanceled());
}

QTEST_MAIN(TestLinkHandler)
#include "tst_linkhandler.moc"
