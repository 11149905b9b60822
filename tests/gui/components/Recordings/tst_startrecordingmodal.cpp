/*
 * Opens the recording dialog in a shown main window with a live room and follows the user's
 * choices from the form to the recorder. EnterRoom builds a room whose features decide which of
 * two dialogs it opens; the helpers then reach into the popup to fill in fields. The tests confirm
 * or cancel by invoking the popup's methods by name, and judge the outcome by the requests taken
 * from Corvanta::Testing and by the recorder's status. Window and room are shared by the steps of
 * a test, and cleanup takes them down in a fixed order.
 */
#include "ShownMainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/Recordings/StartRecordingModalController.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"

#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/Testing.h>

#include <QPointer>
#include <functional>
#include <QQuickItem>
#include <QTest>

using namespace ShownMainWindow;

namespace {

using Strings = std::vector<std::string>;
using Edit = std::function<void(StartRecordingModalController *)>;

// The dialogs in the window's scene; a closed one leaves the scene's tree at once.
QList<StartRecordingModalController *> ShownDialogs(const MainWindow &window)
{
    // The search goes through all levels below the root. Without a root the list is empty, so
    // callers that use value(0) get null.
    QQuickItem *root = Root(window);
    return root ? root->findChildren<StartRecordingModalController *>(QStringLiteral("modalController"))
                : QList<StartRecordingModalController *>();
}

// The dialog's popup: "startRecordingModal" for the full form, "startLegacyRecordingModal" for the name alone.
QObject *PopupOf(StartRecordingModalController *dialog)
{
    // property() returns an invalid variant for a name the object does not have, so "opened" tells
    // the popup from the dialog's other children without knowing its type.
    for (QObject *child : dialog->children())
        if (child->property("opened").isValid())
            return child;
    return nullptr;
}

// Looks below the popup's content item, not below the dialog itself. Null means no popup, no
// content item or no item of that name.
QQuickItem *Named(StartRecordingModalController *dialog, const char *name)
{
    QObject *popup = PopupOf(dialog);
    auto *popupItem = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    return popupItem ? popupItem->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

// Copies a user's choice in two steps, index first and signal second, because changing the index
// from code emits no activated signal. A failed check here leaves only this function: the test is
// marked as failed but runs on.
void Pick(StartRecordingModalController *dialog, const char *comboBox, int index)
{
    QQuickItem *box = Named(dialog, comboBox);
    QVERIFY2(box, comboBox);
    box->setProperty("currentIndex", index);
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, index));
}

} // namespace

// Lets the function type travel in a data column. The macro specialises a Qt template, so it has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Edit)

class TestStartRecordingModal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roomFeaturesPickTheDialog_data();
    void roomFeaturesPickTheDialog();
    void confirmSendsTheChoices_data();
    void confirmSendsTheChoices();
    void blankNameOrCancelSendsNothing_data();
    void blankNameOrCancelSendsNothing();
    void dialogOutlivingItsRoomDoesNothing();

private:
    void EnterRoom(const std::vector<int> &features);
    QQuickItem *LiveRoomView() const { return Find<LiveRoomViewController>(*window); }

    std::shared_ptr<MainWindow> window;
    // The test's own share in the room. The room cannot go away while this is held, so it has to
    // be reset wherever the room's end matters.
    std::shared_ptr<LiveRoom> room;
};

void TestStartRecordingModal::initTestCase()
{
    // Comes before init makes the first window, as Qt Quick's graphics API has to be chosen before
    // that.
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase skips all the tests of the class, not just this function.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
}

void TestStartRecordingModal::init()
{
    window = MakeReady();
    QVERIFY(window);
    // The result is dropped on purpose: requests left from before must not show up in what this
    // test takes later.
    Corvanta::Testing::TakeRecordingRequests();
}

void TestStartRecordingModal::cleanup()
{
    // The room leaves the window first, then the test lets go of it, and only then does the window
    // close. The checks cover an init that got no window.
    if (window)
        window->TerminateLiveRoom();
    room.reset();
    if (window)
        window->close();
    window.reset();
    // Runs the event loop for a moment, so that deletions put off until then happen before the
    // next test makes its window.
    QTest::qWait(50);
}

// A live room with those features, in which the local user may record.
void TestStartRecordingModal::EnterRoom(const std::vector<int> &features)
{
    room = window->CreateRoom();
    // User, room information and access are all in place before Init. The record permission is
    // always given, so the features are the only thing that differs between rooms.
    room->GetDetails().SetUserId("me");
    room->GetDetails().SetRoomInformation("room-1", "hash-1");
    Corvanta::Backend::RoomEntity record;
    record.features = std::set<int>(features.begin(), features.end());
    Corvanta::Backend::UserAccessEntity user;
    user.permissions = {RoomAccess::Record};
    room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(record, user));
    room->Init();
    room->CompleteInit();
    room->EnterLiveRoom();
    // Like any check in a helper, this ends only the helper; a test that calls it carries on,
    // marked as failed.
    QVERIFY(LiveRoomView());
}

void TestStartRecordingModal::roomFeaturesPickTheDialog_data()
{
    QTest::addColumn<std::vector<int>>("features");
    QTest::addColumn<QString>("popup");
    // RoomAccess::Recording alone decides: with it the full form opens, even beside
    // LegacyRecording; without it the name-only dialog opens, even when the room has no recorder
    // feature at all.
    QTest::newRow("current recorder") << std::vector<int>{RoomAccess::Recording} << "startRecordingModal";
    QTest::newRow("both recorders") << std::vector<int>{RoomAccess::LegacyRecording, RoomAccess::Recording}
                                    << "startRecordingModal";
    QTest::newRow("earlier recorder") << std::vector<int>{RoomAccess::LegacyRecording} << "startLegacyRecordingModal";
    QTest::newRow("no recorder") << std::vector<int>{} << "startLegacyRecordingModal";
}

void TestStartRecordingModal::roomFeaturesPickTheDialog()
{
    QFETCH(std::vector<int>, features);
    QFETCH(QString, popup);
    EnterRoom(features);
    room->GetDialogs().ShowStartRecordingModal();
    QList<StartRecordingModalController *> shown = ShownDialogs(*window);
    QCOMPARE(shown.size(), 1);
    // A QPointer turns null when the dialog is deleted, so it can be asked about a dialog that may
    // be gone.
    QPointer<StartRecordingModalController> first = shown.first();
    QCOMPARE(first->parentItem(), LiveRoomView());
    QObject *modal = PopupOf(first);
    QVERIFY(modal);
    QCOMPARE(modal->objectName(), popup);
    QTRY_VERIFY(modal->property("opened").toBool());
    QCOMPARE(modal->property("title").toString(), QString("Start recording"));
    QCOMPARE(modal->property("confirmButtonText").toString(), QString("START RECORDING"));

    // Asked again, the room replaces the dialog.
    room->GetDialogs().ShowStartRecordingModal();
    // Right after the second call the old dialog is either deleted or out of the scene; its
    // deletion may take until the event loop runs, hence the wait on the next line.
    QVERIFY(!first || !first->parentItem());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(ShownDialogs(*window).size(), 1);
}

void TestStartRecordingModal::confirmSendsTheChoices_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QByteArray>("request");
    // After the name come layout, thumbnail count, resolution, frame rate, color format and audio
    // layout. The defaults thus give 0, 25, 1, 1, 0, 0, and the picks of the next row give 1, 25,
    // 0, 2, 0, 1.
    QTest::newRow("full form as opened")
        << false << Edit([](StartRecordingModalController *) {}) << QByteArray("|0|25|1|1|0|0");
    QTest::newRow("full form, every choice") << false << Edit([](StartRecordingModalController *dialog) {
        Pick(dialog, "resolutionComboBox", 0);
        Pick(dialog, "frameRateComboBox", 2);
        Pick(dialog, "audioChannelLayoutComboBox", 1);
        Pick(dialog, "recordingLayoutComboBox", 1);
    }) << QByteArray("|1|25|0|2|0|1");
    QTest::newRow("name alone") << true << Edit([](StartRecordingModalController *) {})
                                << QByteArray("|0|25|1|1|0|0");
}

// The room removes the dialog on confirm; the request still reaches the room's recorder.
void TestStartRecordingModal::confirmSendsTheChoices()
{
    QFETCH(bool, legacy);
    QFETCH(Edit, edit);
    QFETCH(QByteArray, request);
    EnterRoom({RoomAccess::Recording});
    // The room opens the legacy dialog only where its recorder takes no requests; opened here directly,
    // it shows what that dialog sends.
    QPointer<StartRecordingModalController> dialog;
    if (legacy)
        dialog = StartRecordingModalController::OpenLegacy(window, LiveRoomView());
    else {
        room->GetDialogs().ShowStartRecordingModal();
        dialog = ShownDialogs(*window).value(0);
    }
    QVERIFY(dialog);
    QTRY_VERIFY(PopupOf(dialog)->property("opened").toBool());
    edit(dialog);
    // The blanks at both ends must arrive unchanged: the one after "start:" and the one before the
    // first bar in the expected request are the name's own.
    Named(dialog, "recordingNameInput")->setProperty("text", QString(" Weekly review "));

    // Confirming may remove the dialog, so from here on it is touched only through the QPointer
    // and a null check.
    QMetaObject::invokeMethod(PopupOf(dialog), "confirm");
    QCOMPARE(Corvanta::Testing::TakeRecordingRequests(), Strings{"start: Weekly review " + request.toStdString()});
    QCOMPARE(room->GetRecording().GetStatus(), int(Corvanta::RecordingStatus::Starting));
    if (!legacy) {
        QVERIFY(!dialog || !dialog->parentItem());
        QTRY_VERIFY(dialog.isNull());
    }
}

void TestStartRecordingModal::blankNameOrCancelSendsNothing_data()
{
    QTest::addColumn<std::vector<int>>("features");
    QTest::addColumn<QByteArray>("action");
    const std::vector<int> current{RoomAccess::Recording};
    const std::vector<int> earlier{RoomAccess::LegacyRecording};
    QTest::newRow("full form, cancel") << current << QByteArray("cancel");
    QTest::newRow("full form, header's close button") << current << QByteArray("closeButtonClicked");
    // Confirming a blank name sends nothing but still closes the dialog, as the wait at the end of
    // the test applies to this row too.
    QTest::newRow("full form, confirm a blank name") << current << QByteArray("confirm");
    QTest::newRow("name alone, cancel") << earlier << QByteArray("cancel");
    QTest::newRow("name alone, header's close button") << earlier << QByteArray("closeButtonClicked");
}

void TestStartRecordingModal::blankNameOrCancelSendsNothing()
{
    QFETCH(std::vector<int>, features);
    QFETCH(QByteArray, action);
    EnterRoom(features);
    room->GetDialogs().ShowStartRecordingModal();
    QPointer<StartRecordingModalController> dialog = ShownDialogs(*window).value(0);
    QVERIFY(dialog);
    QObject *modal = PopupOf(dialog);
    QVERIFY(modal->property("confirmEnabled").toBool());
    // The two blanks count as characters, hence "2/60", but not as a name, so confirming turns
    // from enabled to disabled.
    Named(dialog, "recordingNameInput")->setProperty("text", QString("  "));
    QVERIFY(!modal->property("confirmEnabled").toBool());
    QCOMPARE(Named(dialog, "characterCount")->property("text").toString(), QString("2/60"));

    QMetaObject::invokeMethod(modal, action.constData());
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(Corvanta::Testing::TakeRecordingRequests(), Strings{});
    QCOMPARE(room->GetRecording().GetStatus(), int(Corvanta::RecordingStatus::Idle));
    QVERIFY(ShownDialogs(*window).isEmpty());
}

void TestStartRecordingModal::dialogOutlivingItsRoomDoesNothing()
{
    EnterRoom({RoomAccess::Recording});
    // Under the scene's root, so that the room's leaving does not take the dialog with it.
    QPointer<StartRecordingModalController> dialog = StartRecordingModalController::Open(window, Root(*window));
    QVERIFY(dialog);
    // A weak pointer shows when the room is really gone. With both the window's and the test's
    // hold given up, it can expire only if the open dialog does not keep the room alive.
    const std::weak_ptr<LiveRoom> weak = room;
    window->TerminateLiveRoom();
    room.reset();
    QTRY_VERIFY(weak.expired());

    // Both calls must find the room missing and do nothing: no request is sent, and the dialog is
    // still there after the events are processed.
    dialog->execute();
    dialog->closeModal();
    QCOMPARE(Corvanta::Testing::TakeRecordingRequests(), Strings{});
    QCoreApplication::processEvents();
    QVERIFY(dialog);

    // Without a room, a parent or a window nothing opens.
    QVERIFY(!StartRecordingModalController::Open(window, Root(*window)));
    QVERIFY(!StartRecordingModalController::OpenLegacy(nullptr, Root(*window)));
    QVERIFY(!StartRecordingModalController::Open(window, nullptr));
    QCOMPARE(ShownDialogs(*window).size(), 1);
    // Neither the room's end nor closeModal removed this dialog, so the test deletes it itself.
    delete dialog;
}

QTEST_MAIN(TestStartRecordingModal)
#include "tst_startrecordingmodal.moc"
