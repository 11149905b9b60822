/*
 * Checks the WHIP dialog in the running application's window: the fetch on opening, the token
 * reset, logging, copying and how long the dialog lives. One window serves the whole run, while
 * init enters the studio room anew for each test. OpenDialog returns the controller, which the
 * room may delete at any time, so tests hold it in a QPointer. Expected changes are polled for up
 * to AnswerMs; where nothing may change, SettleAnswers runs before the check. The token shown is
 * compared with the one the service holds.
 */
#include "LogCapture.h"
#include "PopupTestSupport.h"

#include "components/StreamModals/WHIP/WHIPIngestModalController.h"
#include "room/LiveRoom.h"

#include <Corvanta/Testing.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace PopupTestSupport;

namespace {

// The service's answers and the window's updates, with room for a loaded machine running sanitized code.
constexpr int AnswerMs = 30000;

// One id serves for entering the room, for replacing its record in the demo data and for asking
// the service for its current token, so the three must not drift apart.
const std::string StudioId = "room-studio";
const std::string StudioHash = "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
const QString StudioEndpoint = QStringLiteral("https://whip.corvanta.example/rooms/room-studio");

// The demo data with the studio's WHIP record replaced.
QJsonObject DataWithWHIPRecord(const QJsonObject &record)
{
    QJsonObject data = DemoData();
    SetEntry(data, "rooms", QString::fromStdString(StudioId), "whipIngest", record);
    return data;
}

// A box that is not found gives a marker text instead of an empty string, so it cannot pass for a
// box whose value is still empty.
QString CopyBoxValue(QQuickItem *dialog, const char *box)
{
    QQuickItem *value = Named(Named(dialog, box), "copyBoxValue");
    return value ? value->property("text").toString() : QStringLiteral("<no box>");
}

// The dialog's pop-up, which is no item of the scene.
QObject *PopupOf(QObject *dialog, const char *name)
{
    // findChild follows QObject parents rather than the item tree, which is why it reaches the
    // pop-up. A null dialog gives null.
    return dialog ? dialog->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

class TestWHIPIngestModal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openingFetchesTheRoomsValues();
    void missingValuesStayEmptyAndAResetFillsTheToken();
    void repeatedValuesChangeNothing();
    void resetWithoutTokenKeepsTheShownOne();
    void failuresAreLoggedByCodeAndDescription_data();
    void failuresAreLoggedByCodeAndDescription();
    void copyPutsTheWholeValueOnTheClipboard();
    void copyBeforeTheValuesLeavesTheClipboard();
    void closeButtonOnlyHidesThePopup();
    void reopeningReplacesTheDialogAndFetchesAgain();
    void answerAfterTheDialogIsGoneIsDropped();
    void withoutRoomNoDialogIsMade();

private:
    WHIPIngestModalController *OpenDialog();

    // The window lives from initTestCase to cleanupTestCase, the room only from init to cleanup.
    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
};

void TestWHIPIngestModal::initTestCase()
{
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = ShowApplicationWindow();
    QVERIFY(window);
}

// The fixture lets go of the room and the window before the application closes its main window, so
// its references do not keep them alive past that point.
void TestWHIPIngestModal::cleanupTestCase()
{
    room.reset();
    window.reset();
    CorvantaApp::Instance()->CloseMainWindow();
}

// The user and the room's id and hash are set before the room is entered. The clipboard starts
// with a known text, so a copy test can tell an untouched clipboard from one that was emptied.
void TestWHIPIngestModal::init()
{
    QVERIFY(StartAsEditor(*window));
    room = window->CreateRoom();
    room->GetDetails().SetUserId("user-editor");
    room->GetDetails().SetRoomInformation(StudioId, StudioHash);
    room->EnterLiveRoom();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

// Runs after withoutRoomNoDialogIsMade too, where the room is already gone. The closing qWait(0)
// turns the event loop once and carries out pending deferred deletions, so that objects of this
// room do not linger into the next test.
void TestWHIPIngestModal::cleanup()
{
    DrainCore();
    window->TerminateLiveRoom();
    room.reset();
    QTest::qWait(0);
}

// Looks the controller up by type and not by name. That is only clear because at most one is in
// the scene, even when an earlier dialog still waits for its deletion.
WHIPIngestModalController *TestWHIPIngestModal::OpenDialog()
{
    room->GetDialogs().ShowWHIPIngestModal();
    // A replaced dialog leaves the scene at once.
    return ShownMainWindow::Root(*window)->findChild<WHIPIngestModalController *>();
}

void TestWHIPIngestModal::openingFetchesTheRoomsValues()
{
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(ShownMainWindow::IsOpen(PopupOf(dialog, "whipIngestModal")), AnswerMs);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetServerURL(), StudioEndpoint, AnswerMs);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->GetStreamKey().isEmpty(), AnswerMs);
    QCOMPARE(dialog->GetStreamKey().toStdString(), Corvanta::Testing::CurrentWHIPToken(StudioId));
    QCOMPARE(CopyBoxValue(dialog, "serverURLBox"), StudioEndpoint);
    QCOMPARE(CopyBoxValue(dialog, "streamKeyBox"), dialog->GetStreamKey());

    // The reset replaces the token in its box and leaves the address as it was.
    const QString before = dialog->GetStreamKey();
    // Made after the address has arrived, so the count covers the reset alone.
    QSignalSpy urlChanged(dialog.data(), &WHIPIngestModalController::ServerURLChanged);
    dialog->refreshKey();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->GetStreamKey() != before, AnswerMs);
    QCOMPARE(dialog->GetStreamKey().toStdString(), Corvanta::Testing::CurrentWHIPToken(StudioId));
    QCOMPARE(CopyBoxValue(dialog, "streamKeyBox"), dialog->GetStreamKey());
    QCOMPARE(urlChanged.count(), 0);
}

void TestWHIPIngestModal::missingValuesStayEmptyAndAResetFillsTheToken()
{
    // The record must be in place before OpenDialog, since opening starts the fetch.
    LoadDemoData(DataWithWHIPRecord({{"serverUrl", QJsonValue::Null}, {"bearerToken", QJsonValue::Null}}));
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    QSignalSpy keyChanged(dialog.data(), &WHIPIngestModalController::StreamKeyChanged);
    // Lets the fetch finish first; otherwise the empty values would only show that the answer was
    // still on its way.
    SettleAnswers();
    QCOMPARE(dialog->GetServerURL(), QString());
    QCOMPARE(dialog->GetStreamKey(), QString());
    QCOMPARE(keyChanged.count(), 0);

    dialog->refreshKey();
    // From empty to a token is one change, so exactly one signal is due. The address stays empty,
    // because a reset brings only a token.
    QTRY_COMPARE_WITH_TIMEOUT(keyChanged.count(), 1, AnswerMs);
    QCOMPARE(dialog->GetStreamKey().toStdString(), Corvanta::Testing::CurrentWHIPToken(StudioId));
    QCOMPARE(dialog->GetServerURL(), QString());
}

void TestWHIPIngestModal::repeatedValuesChangeNothing()
{
    LoadDemoData(DataWithWHIPRecord({{"serverUrl", "https://ingest.example/a"}, {"bearerToken", "fixed-token"}}));
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetStreamKey(), QString("fixed-token"), AnswerMs);
    QSignalSpy urlChanged(dialog.data(), &WHIPIngestModalController::ServerURLChanged);
    QSignalSpy keyChanged(dialog.data(), &WHIPIngestModalController::StreamKeyChanged);
    // This second fetch answers with the values already shown. The spies were made after the first
    // answer, so a setter that signals without a change would be counted here.
    dialog->FetchConnectionInfo();
    SettleAnswers();
    QCOMPARE(urlChanged.count(), 0);
    QCOMPARE(keyChanged.count(), 0);
}

// The record makes the reset succeed without a token in its answer. Such an answer must leave the
// shown token alone rather than empty the box, also when a second reset follows at once.
void TestWHIPIngestModal::resetWithoutTokenKeepsTheShownOne()
{
    LoadDemoData(DataWithWHIPRecord(
        {{"serverUrl", "https://ingest.example/a"}, {"bearerToken", "kept-token"}, {"refreshGivesNoToken", true}}));
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetStreamKey(), QString("kept-token"), AnswerMs);
    QSignalSpy keyChanged(dialog.data(), &WHIPIngestModalController::StreamKeyChanged);
    dialog->refreshKey();
    dialog->refreshKey();
    SettleAnswers();
    QCOMPARE(keyChanged.count(), 0);
    QCOMPARE(dialog->GetStreamKey(), QString("kept-token"));
}

// The expected line is a fixed text followed by the error's code and description: whip_down and
// Ingest is down give "whip_down Ingest is down".
void TestWHIPIngestModal::failuresAreLoggedByCodeAndDescription_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("line");
    QTest::newRow("fetch") << false << "BackendAPIService.GetWHIPConnectionInfo"
                           << "Error fetching WHIP connection info: whip_down Ingest is down";
    QTest::newRow("reset") << true << "BackendAPIService.RefreshWHIPKey"
                           << "Error refreshing WHIP stream key: whip_down Ingest is down";
}

void TestWHIPIngestModal::failuresAreLoggedByCodeAndDescription()
{
    QFETCH(bool, reset);
    QFETCH(QString, operation);
    QFETCH(QString, line);
    LogCapture log;
    // The armed failure hits the next call of that operation, so for the fetch it must be set
    // before opening.
    if (!reset)
        Corvanta::Testing::FailNextCall(operation.toStdString(), "Ingest is down", "whip_down", 503);
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    SettleAnswers();
    const QString shownKey = dialog->GetStreamKey();
    // For the reset the opening has to succeed first: the token that must survive the failure has
    // to be there, and not empty, before the failure is armed.
    if (reset) {
        QVERIFY(!shownKey.isEmpty());
        Corvanta::Testing::FailNextCall(operation.toStdString(), "Ingest is down", "whip_down", 503);
        dialog->refreshKey();
        SettleAnswers();
    }
    QTRY_COMPARE_WITH_TIMEOUT(log.Count(Corvanta::Logger::Error, line.toStdString()), 1, AnswerMs);
    QCOMPARE(dialog->GetStreamKey(), shownKey);
    // In the fetch row reset is false, so the address must be empty, as nothing was ever received.
    // In the reset row the address came with the opening and must still be there.
    QCOMPARE(dialog->GetServerURL().isEmpty(), !reset);
    QVERIFY(!window->GetToastNotifier()->GetCurrent());
    // The token is a credential: no line ever carries it.
    if (!shownKey.isEmpty())
        QVERIFY(!log.Mentions(shownKey.toStdString()));
}

void TestWHIPIngestModal::copyPutsTheWholeValueOnTheClipboard()
{
    // 23 characters and 200 more make 223, too long for the box. The truncated flag proves that
    // the display is shortened, so the clipboard comparison shows that the copy takes the value
    // and not the visible text.
    const QString longUrl = QStringLiteral("https://ingest.example/") + QString(200, QChar('x'));
    LoadDemoData(DataWithWHIPRecord({{"serverUrl", longUrl}, {"bearerToken", "token-1"}}));
    LogCapture log;
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetServerURL(), longUrl, AnswerMs);
    QQuickItem *shown = Named(Named(dialog, "serverURLBox"), "copyBoxValue");
    QVERIFY(shown->property("truncated").toBool());
    // The buttons get real clicks below, so the pop-up has to be open first.
    QTRY_VERIFY_WITH_TIMEOUT(ShownMainWindow::IsOpen(PopupOf(dialog, "whipIngestModal")), AnswerMs);

    ClickItem(*window, Named(Named(dialog, "serverURLBox"), "copyButton"));
    QCOMPARE(QGuiApplication::clipboard()->text(), longUrl);
    QTRY_VERIFY_WITH_TIMEOUT(CurrentToast(*window), AnswerMs);
    QCOMPARE(CurrentToast(*window)->message, QString("Copied to your clipboard"));
    QCOMPARE(CurrentToast(*window)->heading, QString("Success"));

    ClickItem(*window, Named(Named(dialog, "streamKeyBox"), "copyButton"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("token-1"));
    QVERIFY(!log.Mentions("token-1"));
}

void TestWHIPIngestModal::copyBeforeTheValuesLeavesTheClipboard()
{
    // Holds the answers back, so that the click comes while the key is still empty.
    Corvanta::Testing::SetLatencyMs(2000);
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(ShownMainWindow::IsOpen(PopupOf(dialog, "whipIngestModal")), AnswerMs);
    ClickItem(*window, Named(Named(dialog, "streamKeyBox"), "copyButton"));
    // The text set by init is still there: an empty value is not written to the clipboard,
    // although the toast appears as for a real copy.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QTRY_VERIFY_WITH_TIMEOUT(CurrentToast(*window), AnswerMs);
    QCOMPARE(CurrentToast(*window)->message, QString("Copied to your clipboard"));
    // The latency is a setting of the service and not of this dialog, so it is put back for the
    // tests that follow.
    Corvanta::Testing::SetLatencyMs(0);
}

void TestWHIPIngestModal::closeButtonOnlyHidesThePopup()
{
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->GetStreamKey().isEmpty(), AnswerMs);
    const std::string token = Corvanta::Testing::CurrentWHIPToken(StudioId);
    QObject *popup = PopupOf(dialog, "whipIngestModal");
    // invokeMethod returns false when the pop-up has no such signal, so a renamed signal fails
    // here and not as a timeout below.
    QVERIFY(QMetaObject::invokeMethod(popup, "closeButtonClicked"));
    QTRY_VERIFY_WITH_TIMEOUT(!ShownMainWindow::IsOpen(popup), AnswerMs);
    SettleAnswers();
    // The controller stays until the room removes it, and nothing went to the back end.
    QVERIFY(dialog);
    QVERIFY(dialog->parentItem());
    // An unchanged token shows that hiding the pop-up did not reset it.
    QCOMPARE(Corvanta::Testing::CurrentWHIPToken(StudioId), token);

    // The controller's own close asks the room, which removes the dialog.
    dialog->closeModal();
    // The removal need not be finished when closeModal returns; the QPointer turns null once the
    // controller is really deleted.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), AnswerMs);
}

void TestWHIPIngestModal::reopeningReplacesTheDialogAndFetchesAgain()
{
    QPointer<WHIPIngestModalController> first = OpenDialog();
    QVERIFY(first);
    QTRY_VERIFY_WITH_TIMEOUT(!first->GetStreamKey().isEmpty(), AnswerMs);
    // Waiting for the shown and the service's token to agree would end before the reset: they agree now.
    const QString before = first->GetStreamKey();
    // The reset gives the service a token that the first opening did not receive. When the second
    // dialog shows that one, it must have come from a fetch of its own.
    first->refreshKey();
    QTRY_VERIFY_WITH_TIMEOUT(first->GetStreamKey() != before, AnswerMs);
    QCOMPARE(first->GetStreamKey().toStdString(), Corvanta::Testing::CurrentWHIPToken(StudioId));

    room->GetDialogs().ShowWHIPIngestModal();
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), AnswerMs);
    const auto dialogs = ShownMainWindow::Root(*window)->findChildren<WHIPIngestModalController *>();
    // Exactly one controller may remain; a second would mean that the replaced dialog is still in
    // the scene.
    QCOMPARE(dialogs.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.first()->GetStreamKey().toStdString(), Corvanta::Testing::CurrentWHIPToken(StudioId), AnswerMs);
}

// The fetch from opening and the reset are both under way when the room removes the dialog. After
// that no value is left to compare: a late answer that still used the controller would show as a
// crash or a sanitizer report. The latency goes back to zero only after the answers have settled.
void TestWHIPIngestModal::answerAfterTheDialogIsGoneIsDropped()
{
    Corvanta::Testing::SetLatencyMs(300);
    QPointer<WHIPIngestModalController> dialog = OpenDialog();
    QVERIFY(dialog);
    dialog->refreshKey();
    room->GetDialogs().CloseWHIPIngestModal();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), AnswerMs);
    SettleAnswers();
    QCoreApplication::processEvents();
    Corvanta::Testing::SetLatencyMs(0);
}

void TestWHIPIngestModal::withoutRoomNoDialogIsMade()
{
    QQuickItem *parent = ShownMainWindow::Root(*window);
    window->TerminateLiveRoom();
    // The fixture's own reference would keep the room alive, so it is dropped before waiting for
    // the window's weak reference to expire.
    room.reset();
    QTRY_VERIFY_WITH_TIMEOUT(window->GetRoom().expired(), AnswerMs);
    // The first call has a window and a parent and lacks only the room; the other two lack the
    // window or the parent as well.
    QVERIFY(!WHIPIngestModalController::Open(window, parent));
    QVERIFY(!WHIPIngestModalController::Open(nullptr, parent));
    QVERIFY(!WHIPIngestModalController::Open(window, nullptr));
}

// A main of its own, because the tests need the application's own class rather than a plain
// QGuiApplication. The graphics API is chosen before that object exists. The test object is
// declared after the application and so is destroyed before it, together with the pointers it
// still holds.
int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestWHIPIngestModal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_whipingestmodal.moc"
