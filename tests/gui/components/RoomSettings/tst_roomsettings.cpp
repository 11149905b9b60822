/*
 * Drives the room settings pop-up in an application window against the demo backend, partly
 * through its controller and partly by mouse and keyboard. OpenNew() or OpenExisting() shows the
 * pop-up, finds the controller inside it and records its signals in `announced`, which the tests
 * compare as an ordered list. What was saved is read back from the backend through
 * DashboardRoom(), while failures are looked for as toasts on the window. One window serves the
 * whole run; sign-in, recorded signals and pop-up are renewed around each test. Tests that change
 * the demo data call Reload() before they open the pop-up.
 */
#include "PopupTestSupport.h"
#include "TypeText.h"

#include "components/RoomSettings/RoomSettingsController.h"
#include "modules/Renderer/QmlScene.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/DashboardEntities.h>

#include <QSignalSpy>
#include <QTest>

using namespace PopupTestSupport;
using ShownMainWindow::Root;

namespace {

// The options of a picker as "name:value" (stringValue added when present), in their order.
QStringList Options(const QList<ListItem *> &items)
{
    QStringList options;
    // An item "Open" with value 1 and no string value becomes "Open:1"; an organization entry that
    // carries its credit becomes "Corvanta Demo Studio:0:credit-demo-1". One list comparison thus
    // checks names, values, credits and order together.
    for (const ListItem *item : items)
        options << item->GetName() + ':' + QString::number(item->GetValue())
                       + (item->GetStringValue().isEmpty() ? QString() : ':' + item->GetStringValue());
    return options;
}

// Asks the service afresh on each call, so a test sees what was stored and not what the pop-up
// shows. The entity is returned as a copy.
std::optional<Corvanta::Backend::DashboardRoomEntity> DashboardRoom(const std::string &name)
{
    // result() blocks until the answer is there, so no event loop is needed. With two rooms of the
    // same name the first one wins.
    for (const auto &room : Corvanta::Backend::BackendAPIService::Instance()->GetDashboardRooms().result())
        if (room.name == name)
            return room;
    return std::nullopt;
}

} // namespace

// Qt Test runs the slots on a single object, so the members below carry over from one test to the
// next unless init() or cleanup() resets them.
class TestRoomSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newRoomOffersOneOrganizationEntryPerCredit();
    void privacyOptionsFollowTheOrganizationsFeatures_data();
    void privacyOptionsFollowTheOrganizationsFeatures();
    void existingRoomPrivacyOptions_data();
    void existingRoomPrivacyOptions();
    void withoutCreditsNothingIsOffered();
    void requests_data();
    void requests();
    void emptyNameIsRefused_data();
    void emptyNameIsRefused();
    void blanksAreSentAsTyped();
    void failureAfterThePopupIsGoneIsStillShown();

    void createRoomThroughThePopup();
    void editRoomThroughThePopup();
    void closing_data();
    void closing();

private:
    // Signed in again on changed demo data.
    void Reload(const QJsonObject &data);
    // Both openers return null when the controller can't be found in the pop-up, so callers verify
    // the pointer before they use it.
    RoomSettingsController *OpenNew();
    RoomSettingsController *OpenExisting(const QString &roomId, const QString &roomName, bool isPublic);
    // Null when there is no pop-up, or when it holds no controller under the expected object name.
    RoomSettingsController *Controller() const;
    // What the controller announced, in order.
    void Record(RoomSettingsController *controller);

    // Shared by the tests and made once in initTestCase(); the openers pass it on to the pop-up.
    std::shared_ptr<MainWindow> window;
    // A QPointer, because some tests delete the pop-up themselves: it then reads null, and
    // cleanup() is not left with a dangling pointer.
    QPointer<QQuickItem> popup;
    // Entries are "created <hash>", "updated" and "close". An empty list means that none of the
    // three signals has come since init().
    QStringList announced;
};

void TestRoomSettings::initTestCase()
{
    // A skip in initTestCase() skips the test functions as well, so a machine without Vulkan
    // reports a skip and not a row of failures.
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = ShowApplicationWindow();
    QVERIFY(window);
}

void TestRoomSettings::cleanupTestCase()
{
    window.reset();
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestRoomSettings::init()
{
    // A failed check in init() keeps the test function from running, so no test starts without the
    // editor signed in.
    QVERIFY(StartAsEditor(*window));
    // Without this, signals recorded by the test before would stand at the head of the list and
    // break the exact comparisons.
    announced.clear();
}

void TestRoomSettings::cleanup()
{
    // Runs after failed tests too. The core is drained while the pop-up still exists, and the
    // pop-up goes before the sign-in it was opened under is reset.
    DrainCore();
    RemoveViewItem(popup);
    Corvanta::Testing::SetServiceOutage(false);
    Corvanta::Testing::ResetSignIn();
}

void TestRoomSettings::Reload(const QJsonObject &data)
{
    // init() has already signed in on the standard data. The changed data is loaded first and the
    // sign-in comes last, so the session the pop-up opens in belongs to the new data.
    LoadDemoData(data);
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::ResetSignIn();
    SignInByCode(EditorEmail);
}

RoomSettingsController *TestRoomSettings::Controller() const
{
    // findChild() searches the whole QObject tree below the pop-up and matches both type and
    // object name.
    return popup ? popup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController")) : nullptr;
}

void TestRoomSettings::Record(RoomSettingsController *controller)
{
    // The hash goes into the entry, so a test can check that the announced room is the stored one.
    // With `this` as context the connections end as soon as either the controller or the test
    // object is destroyed.
    connect(controller, &RoomSettingsController::RoomCreated, this,
            [this](const std::string &hash) { announced << "created " + QString::fromStdString(hash); });
    connect(controller, &RoomSettingsController::RoomUpdated, this, [this] { announced << "updated"; });
    connect(controller, &RoomSettingsController::RoomSettingsPopupDeleted, this, [this] { announced << "close"; });
}

RoomSettingsController *TestRoomSettings::OpenNew()
{
    popup = RoomSettingsController::CreateNewRoomPopup(window, Root(*window));
    if (auto *controller = Controller()) {
        // Recording starts only now, after the pop-up was made, so signals sent while it was being
        // opened are not in `announced`.
        Record(controller);
        return controller;
    }
    return nullptr;
}

RoomSettingsController *TestRoomSettings::OpenExisting(const QString &roomId, const QString &roomName, bool isPublic)
{
    popup = RoomSettingsController::Open(window, Root(*window), roomId, roomName, isPublic);
    if (auto *controller = Controller()) {
        Record(controller);
        return controller;
    }
    return nullptr;
}

void TestRoomSettings::newRoomOffersOneOrganizationEntryPerCredit()
{
    // An answer at once could arrive inside the opening, before the order of its signals can be seen.
    Corvanta::Testing::SetLatencyMs(200);
    // With answers held back for 200 ms the list is still empty below, which leaves time to
    // connect to both signals before the first answer.
    auto *controller = OpenNew();
    QVERIFY(controller);
    QVERIFY(controller->IsNewRoom());
    QVERIFY(controller->GetOrganizationList().isEmpty());
    QStringList order;
    connect(controller, &RoomSettingsController::CreditSelectedChanged, this, [&] { order << "credit"; });
    connect(controller, &RoomSettingsController::OrganizationListChanged, this, [&] { order << "organizations"; });

    // The list goes by credit and not by organization: the studio has two credits and appears
    // twice, told apart by the string value alone.
    QTRY_COMPARE(Options(controller->GetOrganizationList()),
                 (QStringList{"Corvanta Demo Studio:0:credit-demo-1", "Corvanta Demo Studio:0:credit-demo-2",
                              "Secure Post House:0:credit-secure-1"}));
    // The credit is selected before the list is announced, so whoever reacts to the list already
    // finds GetCredit() set. The exact comparison also shows that each signal came once.
    QCOMPARE(order, (QStringList{"credit", "organizations"}));
    QCOMPARE(controller->GetCredit(), QStringLiteral("credit-demo-1"));
    QTRY_COMPARE(Options(controller->GetPrivacyList()), (QStringList{"Open:1", "Private:0"}));
    // The room starts as private although an open one is on offer.
    QVERIFY(!controller->IsPublic());

    // The same credit again asks for nothing.
    QSignalSpy creditChanged(controller, &RoomSettingsController::CreditSelectedChanged);
    controller->SetCreditSelected(QStringLiteral("credit-demo-1"));
    QCOMPARE(creditChanged.count(), 0);

    controller->SetCreditSelected(QStringLiteral("credit-secure-1"));
    QCOMPARE(creditChanged.count(), 1);
    // Another credit brings the options of its own organization, so the privacy list is replaced
    // and not extended.
    QTRY_COMPARE(Options(controller->GetPrivacyList()), QStringList{"Private MFA room:0"});
}

// The rows show how features combine for a new room: 2 alone adds "Open", but together with 6 or 1
// it no longer does, and 1 also changes the name of the private option. With no features a plain
// "Private" is left.
void TestRoomSettings::privacyOptionsFollowTheOrganizationsFeatures_data()
{
    QTest::addColumn<QJsonArray>("features");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("open rooms permitted") << QJsonArray{2} << QStringList{"Open:1", "Private:0"};
    QTest::newRow("and forensic watermark") << QJsonArray{2, 6} << QStringList{"Private:0"};
    QTest::newRow("and multi-factor") << QJsonArray{2, 1} << QStringList{"Private MFA room:0"};
    QTest::newRow("multi-factor only") << QJsonArray{1} << QStringList{"Private MFA room:0"};
    QTest::newRow("no features") << QJsonArray{} << QStringList{"Private:0"};
}

void TestRoomSettings::privacyOptionsFollowTheOrganizationsFeatures()
{
    QFETCH(QJsonArray, features);
    QFETCH(QStringList, options);
    QJsonObject data = DemoData();
    // The data is changed before Reload(), and the pop-up is opened after it, so the controller
    // asks for the organization's features when the new ones are in place.
    SetEntry(data, "organizations", "org-demo", "features", features);
    Reload(data);
    auto *controller = OpenNew();
    QVERIFY(controller);
    QTRY_COMPARE(Options(controller->GetPrivacyList()), options);
}

// An existing room follows other rules than a new one: the list 8, 16, 28 and the single 5 both
// leave "Open" on offer, and 1 yields a plain "Private" where a new room would say "Private MFA
// room".
void TestRoomSettings::existingRoomPrivacyOptions_data()
{
    QTest::addColumn<QJsonArray>("features");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("demo studio") << QJsonArray{8, 16, 28} << QStringList{"Open:1", "Private:0"};
    QTest::newRow("visible watermark") << QJsonArray{5} << QStringList{"Open:1", "Private:0"};
    QTest::newRow("multi-factor") << QJsonArray{1} << QStringList{"Private:0"};
    QTest::newRow("no features") << QJsonArray{} << QStringList{"Private:0"};
}

void TestRoomSettings::existingRoomPrivacyOptions()
{
    QFETCH(QJsonArray, features);
    QFETCH(QStringList, options);
    QJsonObject data = DemoData();
    // Here the features are set on the room itself and not on its organization.
    SetEntry(data, "rooms", "room-studio", "features", features);
    Reload(data);
    auto *controller = OpenExisting("room-studio", "Studio A", true);
    QVERIFY(controller);
    QVERIFY(!controller->IsNewRoom());
    QCOMPARE(controller->GetRoomName(), QStringLiteral("Studio A"));
    QTRY_COMPARE(Options(controller->GetPrivacyList()), options);
    // The room was opened as public and stays so, even in the rows that offer nothing but
    // "Private": loading the options doesn't change the current setting.
    QVERIFY(controller->IsPublic());
    // The organization can be chosen for a new room only, so the list stays empty here.
    QVERIFY(controller->GetOrganizationList().isEmpty());
}

void TestRoomSettings::withoutCreditsNothingIsOffered()
{
    QJsonObject data = DemoData();
    QJsonObject editor;
    // Reading from a QJsonObject yields copies, so the account's dashboard is taken out, changed
    // and put back as a whole through SetEntry().
    for (const QJsonValue &account : data["accounts"].toArray())
        if (account["id"].toString() == "user-editor")
            editor = account.toObject();
    QJsonObject dashboard = editor["dashboard"].toObject();
    dashboard["credits"] = QJsonArray();
    SetEntry(data, "accounts", "user-editor", "dashboard", dashboard);
    Reload(data);
    auto *controller = OpenNew();
    QVERIFY(controller);
    // The three lists and values checked below are empty from the start. Without waiting for the
    // answers the checks would pass before the controller had anything to react to.
    SettleAnswers();
    QVERIFY(controller->GetOrganizationList().isEmpty());
    QVERIFY(controller->GetCredit().isEmpty());
    QVERIFY(controller->GetPrivacyList().isEmpty());
}

// Both requests run once with success and once with a refusal, four rows in all.
void TestRoomSettings::requests_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("fails");
    QTest::newRow("create") << true << false;
    QTest::newRow("create fails") << true << true;
    QTest::newRow("edit") << false << false;
    QTest::newRow("edit fails") << false << true;
}

void TestRoomSettings::requests()
{
    QFETCH(bool, create);
    QFETCH(bool, fails);
    auto *controller = create ? OpenNew() : OpenExisting("room-studio", "Studio A", true);
    QVERIFY(controller);
    // The options come with the answers to the opening. Waiting for them keeps those answers apart
    // from the request under test.
    QTRY_VERIFY(!controller->GetPrivacyList().isEmpty());
    // The getter's type is the base, which has no value; the cast gives access to the bool that
    // tells success from failure.
    const auto *state = static_cast<LoadableState<bool> *>(controller->GetSettingsState());
    QCOMPARE(state->GetState(), LoadableStateBase::Idle);
    if (fails)
        Corvanta::Testing::FailNextCall(create ? "BackendAPIService.CreateRoom" : "BackendAPIService.EditRoom",
                                        "Refused", "refused", 500);

    if (create)
        controller->createRoom(QStringLiteral("Night shoot"), false);
    else
        controller->editRoom(QStringLiteral("Studio B"), false);
    // The answer is not handled inside the call, even when it comes without delay, so the loading
    // state can be seen right after it.
    QVERIFY(state->IsLoading());
    QTRY_VERIFY(!state->IsLoading());
    // A refused request also ends as Loaded, with no error message: the outcome is in the value,
    // so with fails = true the state holds false. The user learns of the failure from the toast.
    QCOMPARE(state->GetState(), LoadableStateBase::Loaded);
    QCOMPARE(state->GetValue(), std::optional<bool>(!fails));
    QVERIFY(state->GetErrorMessage().isEmpty());

    if (fails) {
        // The pop-up asks to be closed after a failure as well, but without "created" or "updated"
        // before it.
        QCOMPARE(announced, QStringList{"close"});
        QTRY_VERIFY(CurrentToast(*window));
        QCOMPARE(CurrentToast(*window)->heading, QStringLiteral("Error"));
        QCOMPARE(CurrentToast(*window)->message,
                 create ? QStringLiteral("Error encountered creating room") : QStringLiteral("Error encountered editing room"));
        return;
    }
    QVERIFY(!CurrentToast(*window));
    const auto room = DashboardRoom(create ? "Night shoot" : "Studio B");
    QVERIFY(room);
    QVERIFY(!room->isPublic);
    // The result is announced before the closing, so a listener can act on it while the pop-up is
    // still there.
    QCOMPARE(announced, create ? (QStringList{"created " + QString::fromStdString(room->hash), "close"})
                               : (QStringList{"updated", "close"}));
}

void TestRoomSettings::emptyNameIsRefused_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("create") << true;
    QTest::newRow("edit") << false;
}

void TestRoomSettings::emptyNameIsRefused()
{
    QFETCH(bool, create);
    auto *controller = create ? OpenNew() : OpenExisting("room-studio", "Studio A", true);
    QVERIFY(controller);
    if (create)
        controller->createRoom(QString(), true);
    else
        controller->editRoom(QString(), true);
    // Compared without waiting: the refusal happens inside the call. The state below is still Idle
    // because no request was begun.
    QCOMPARE(announced, QStringList{"close"});
    QCOMPARE(controller->GetSettingsState()->GetState(), LoadableStateBase::Idle);
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Room name cannot be empty"));
    DrainCore();
    // Looked up after draining, so that an edit sent by mistake would have had its chance to
    // rename the room.
    QVERIFY(DashboardRoom("Studio A"));
}

// Only an empty name is refused here; a name of blanks goes to the service, which turns it down.
void TestRoomSettings::blanksAreSentAsTyped()
{
    auto *controller = OpenNew();
    QVERIFY(controller);
    // A credit is selected before the request, so the refusal can't come from a missing one. No
    // failure is armed here; the service itself turns the name down.
    QTRY_VERIFY(!controller->GetCredit().isEmpty());
    controller->createRoom(QStringLiteral("   "), false);
    QVERIFY(controller->GetSettingsState()->IsLoading());
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Error encountered creating room"));
    QCOMPARE(announced, QStringList{"close"});
}

void TestRoomSettings::failureAfterThePopupIsGoneIsStillShown()
{
    auto *controller = OpenNew();
    QVERIFY(controller);
    // The delay is set after the opening and before the request, so that the pop-up can be deleted
    // while the answer is still 50 ms away.
    Corvanta::Testing::SetLatencyMs(50);
    Corvanta::Testing::FailNextCall("BackendAPIService.CreateRoom", "Refused", "refused", 500);
    controller->createRoom(QStringLiteral("Gone"), false);
    // This destroys the controller too, as it is a descendant of the pop-up, so the local pointer
    // must not be used from here on. `popup` turns null by itself.
    delete popup;
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Error encountered creating room"));
    // The recorded connections went with the controller, so not even "close" arrives; the toast
    // has to come by way of the window.
    QVERIFY(announced.isEmpty());
}

void TestRoomSettings::createRoomThroughThePopup()
{
    auto *controller = OpenNew();
    QVERIFY(controller);
    QCOMPARE(Named(popup, "roomSettingsTitle")->property("text").toString(), QStringLiteral("Create room"));
    QVERIFY(Named(popup, "orgComboBox")->isVisible());
    QQuickItem *confirm = Named(popup, "admitButton");
    QCOMPARE(confirm->property("buttonText").toString(), QStringLiteral("CREATE"));
    QQuickItem *access = Named(popup, "roomAccessComboBox");
    // The options arrive after the pop-up is shown. Index 1 is "Private", since "Open" comes first
    // in the list.
    QTRY_COMPARE(access->property("count").toInt(), 2);
    // The private option is preselected.
    QTRY_COMPARE(access->property("currentIndex").toInt(), 1);
    QCOMPARE(access->property("displayText").toString(), QStringLiteral("Private"));
    QCOMPARE(Named(popup, "orgComboBox")->property("displayText").toString(), QStringLiteral("Corvanta Demo Studio"));

    // The click gives the field the keyboard focus; the typed text goes to the window, which hands
    // it to the focused item.
    ClickItem(*window, Named(popup, "roomNameInput"));
    TypeText(window.get(), QStringLiteral("Edit bay"));
    QCOMPARE(controller->GetRoomName(), QStringLiteral("Edit bay"));
    // "Edit bay" counts 8 characters with the blank, out of the 80 allowed.
    QCOMPARE(Named(popup, "characterCount")->property("text").toString(), QStringLiteral("8/80"));
    // Neither key submits nor closes the pop-up.
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(announced.isEmpty());
    ShownMainWindow::SaveScreenshot(QStringLiteral("room-settings-create"), window.get());

    ClickItem(*window, confirm);
    // Two entries are expected, "created" with the hash and then "close". Once both are in, the
    // room can be looked up.
    QTRY_COMPARE(announced.size(), 2);
    const auto room = DashboardRoom("Edit bay");
    QVERIFY(room);
    QVERIFY(!room->isPublic);
    QCOMPARE(announced.first(), "created " + QString::fromStdString(room->hash));
}

void TestRoomSettings::editRoomThroughThePopup()
{
    auto *controller = OpenExisting("room-studio", "Studio A", true);
    QVERIFY(controller);
    QCOMPARE(Named(popup, "roomSettingsTitle")->property("text").toString(), QStringLiteral("Room setup"));
    // A room that exists keeps its organization, so the box for it is hidden.
    QVERIFY(!Named(popup, "orgComboBox")->isVisible());
    QCOMPARE(Named(popup, "admitButton")->property("buttonText").toString(), QStringLiteral("SAVE"));
    QCOMPARE(Named(popup, "roomNameInput")->property("text").toString(), QStringLiteral("Studio A"));
    QCOMPARE(Named(popup, "characterCount")->property("text").toString(), QStringLiteral("8/80"));
    QQuickItem *access = Named(popup, "roomAccessComboBox");
    QTRY_COMPARE(access->property("displayText").toString(), QStringLiteral("Open"));

    // The room goes private.
    ClickItem(*window, access);
    // The drop-down and its list belong to the QML combo box and are reached as properties. The
    // list is used only after the drop-down has opened, when its entries can be clicked.
    auto *options = access->property("popup").value<QObject *>();
    QTRY_VERIFY(options->property("opened").toBool());
    auto *list = options->property("contentItem").value<QQuickItem *>();
    QQuickItem *privateOption = nullptr;
    // itemAtIndex() is a method of the QML list, so it is called by name through the meta-object.
    // Index 1 is "Private".
    QVERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, privateOption), Q_ARG(int, 1)));
    ClickItem(*window, privateOption);
    QTRY_COMPARE(access->property("displayText").toString(), QStringLiteral("Private"));
    ClickItem(*window, Named(popup, "roomNameInput"));
    // The click may put the cursor anywhere in the text. End moves it behind "Studio A", so that
    // typing " 2" gives "Studio A 2".
    QTest::keyClick(window.get(), Qt::Key_End);
    TypeText(window.get(), QStringLiteral(" 2"));
    ClickItem(*window, Named(popup, "admitButton"));
    QTRY_COMPARE(announced, (QStringList{"updated", "close"}));
    const auto room = DashboardRoom("Studio A 2");
    QVERIFY(room);
    QVERIFY(!room->isPublic);
}

// "closeButton" and "denyButton" are also the object names of the items to click; the other two
// values stand for positions.
void TestRoomSettings::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("beside the panel") << "backdrop";
    QTest::newRow("close button") << "closeButton";
    QTest::newRow("cancel") << "denyButton";
    QTest::newRow("on the panel") << "panel";
}

void TestRoomSettings::closing()
{
    QFETCH(QString, how);
    auto *controller = OpenNew();
    QVERIFY(controller);
    if (how == "backdrop")
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    else if (how == "panel")
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          Named(popup, "roomSettingsPanel")->mapToScene(QPointF(150, 3)).toPoint());
    else
        ClickItem(*window, Named(popup, qPrintable(how)));
    // The closing is announced within the click. The controller only asks for it; the pop-up stays
    // until the code below removes it.
    QCOMPARE(announced, how == "panel" ? QStringList() : QStringList{"close"});
    // Removed as the openers' callers do it: hidden and deleted while still in the parent's item tree.
    popup->setVisible(false);
    popup->setParent(nullptr);
    popup->deleteLater();
    // deleteLater() takes effect when events are handled, which the waiting macro does. cleanup()
    // then finds a null pointer.
    QTRY_VERIFY(popup.isNull());
}

int main(int argc, char **argv)
{
    // Written out in place of QTEST_MAIN because the tests need CorvantaApp as the application
    // object, and the graphics API is selected before it and before the first window.
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestRoomSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_roomsettings.moc"
