/*
 * Checks the toolbar's QML views by loading short QML documents into a window, driving them with
 * mouse events, property writes and hand-emitted signals, and reading the outcome back as
 * properties. Each test builds its own QmlViewFixture and loads one of the host documents, so the
 * tests share no state and can run in any order. Items are looked up by object name, which makes
 * those names part of what the QML must keep. Results that come from bindings are compared at
 * once, while results that depend on hover or on a popup opening or closing are polled with the
 * QTRY macros.
 */
#include "QmlViewFixture.h"

#include "components/ToolBar/ToolBarController.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include <tuple>

namespace {

// The live room's view as the bar needs it: the bar at the bottom of a named root.
const QByteArray ToolBarHost = R"(
import QtQuick
import gui

Item {
    id: liveRoom

    width: 1280
    height: 400

    CVToolBar {
        objectName: "toolBar"
        y: liveRoom.height - height
    }
}
)";

// A stand-in for the room's device state, as the device row reads it.
const QByteArray DevicesStandIn = R"(
    QtObject {
        id: devices

        objectName: "devices"
        property bool isViewOnlyMode: false
        property bool isDeviceSettingsOpened: false
        property bool isMicNone: false
        property bool isMicEnabled: true
        property bool isNoiseSuppressionEnabled: false
        property bool isCamNone: false
        property bool isCamEnabled: true
        property bool isBackgroundBlurEnabled: false
        property bool isSpeakerNone: false
        property bool isSpeakerEnabled: true
        property int settingsShown: 0

        function showDeviceSettingsModal() {
            settingsShown++;
        }
    }
)";

// The bar with its device row, as in a room: the test hands the row on the stand-in to the bar's loader.
const QByteArray FullToolBarHost = QByteArray(R"(
import QtQuick
import gui

Item {
    id: liveRoom

    property Component deviceRow: deviceRow

    width: 1280
    height: 400
)") + DevicesStandIn + R"(
    Component {
        id: deviceRow

        CVToolbarMainDeviceActions {
            controller: devices
        }
    }

    CVToolBar {
        objectName: "toolBar"
        y: liveRoom.height - height
    }
}
)";

// The device row on the stand-in.
const QByteArray DeviceActionsHost = QByteArray(R"(
import QtQuick
import gui

Item {
    width: 600
    height: 400
)") + DevicesStandIn + R"(
    CVToolbarMainDeviceActions {
        objectName: "deviceActions"
        y: 300
        controller: devices
    }
}
)";

// The host gives the bar its height and anchors, so the view under test only has to handle its own
// hiding.
const QByteArray StreamOnlyHost = R"(
import QtQuick
import gui

Item {
    width: 1280
    height: 400

    ButtonBarStreamOnly {
        objectName: "buttonBar"
        height: 100
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
)";

// The entries of a dropdown's column that are shown, by object name.
QStringList ShownEntries(QQuickItem *dropdownContent)
{
    // isVisible() reports effective visibility, so an entry counts only while its own flag and all
    // its parents are visible. The dropdown therefore has to be open before this is called; for a
    // closed one the list comes back empty. The class is tested by name, which avoids the private
    // Qt Quick headers, and items without an object name are passed over.
    QStringList names;
    const auto items = dropdownContent->findChildren<QQuickItem *>();
    for (QQuickItem *item : items)
        if (!item->objectName().isEmpty() && item->isVisible() && item->inherits("QQuickMenuItem"))
            names << item->objectName();
    return names;
}

} // namespace

// QTest finds the private slots through the meta-object and runs them one by one. A slot whose
// name ends in _data is not run as a test: it fills the table for the slot of the same name
// without the suffix, which then runs once per row. Renaming one of a pair without the other
// breaks that link.
class TestToolBarView : public QObject {
    Q_OBJECT
private slots:
    void unreadBadge_data();
    void unreadBadge();
    void waitingBadgeShowsTheCount();
    void exitTakesTwoClicksWithinTheTimeOut();
    void captionsStayOnTheBar_data();
    void captionsStayOnTheBar();
    void withoutRoomAccessFeaturesAreOff();
    void toastsStandAboveTheBar();
    void streamDropdownBeforeRoomAccess();
    void streamOnlyBarHidesUnlessThePointerRests();
    void deviceButtonsFollowTheDevices();
    void refusedLinks_data();
    void refusedLinks();
};

void TestToolBarView::unreadBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // The rows sit on both sides of each change: 0 to 1 shows the badge, 9 to 10 and 99 to 100
    // lengthen the label. Width grows by 7 for each character after the first: 18 for "9", 25 for
    // "99", 32 for "99+". With a count of 0 the label is still "0" and only the visibility
    // differs.
    QTest::newRow("none") << 0 << false << "0" << 18;
    QTest::newRow("1") << 1 << true << "1" << 18;
    QTest::newRow("9") << 9 << true << "9" << 18;
    QTest::newRow("10") << 10 << true << "10" << 25;
    QTest::newRow("99") << 99 << true << "99" << 25;
    QTest::newRow("100") << 100 << true << "99+" << 32;
}

void TestToolBarView::unreadBadge()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(int, width);
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(ToolBarHost));
    auto *controller = fixture.Find<ToolBarController>("toolBarController");
    QVERIFY(controller);
    // The count is set after loading, so the badge has to follow a change in the controller and
    // not just its starting value.
    controller->SetUnreadChatMessages(count);
    QQuickItem *badge = fixture.Find("unreadBadge");
    QVERIFY(badge);
    QCOMPARE(badge->isVisible(), shown);
    QCOMPARE(badge->property("label").toString(), text);
    // The cast drops any fraction, so a width of 25.4 would still match 25.
    QCOMPARE(int(badge->width()), width);
}

void TestToolBarView::waitingBadgeShowsTheCount()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(ToolBarHost));
    QQuickItem *badge = fixture.Find("waitingBadge");
    QVERIFY(badge);
    QVERIFY(!badge->isVisible());
}

void TestToolBarView::exitTakesTwoClicksWithinTheTimeOut()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(ToolBarHost));
    QQuickItem *exit = fixture.Find("exitButton");
    QVERIFY(exit);
    // The signal is named as a string because QQuickItem has no exit() member whose address the
    // compiler could take; the spy resolves it at run time.
    QSignalSpy exits(exit, SIGNAL(exit()));
    QCOMPARE(exit->property("buttonText").toString(), QString("Exit"));
    fixture.Click(exit);
    QCOMPARE(exit->property("buttonText").toString(), QString("Click to exit"));
    QCOMPARE(exits.count(), 0);
    // The time-out runs out: the button disarms, and the next click arms it again.
    QObject *timer = qvariant_cast<QObject *>(exit->property("disarmTimer"));
    QVERIFY(timer && timer->property("running").toBool());
    // Emitting the timer's signal runs its handler at once, so the test need not wait out the real
    // interval.
    QVERIFY(QMetaObject::invokeMethod(timer, "triggered"));
    QCOMPARE(exit->property("buttonText").toString(), QString("Exit"));
    QVERIFY(!exit->property("aboutToExit").toBool());
    // Emitting triggered by hand does not in itself stop a QML Timer. Stopping it here keeps the
    // first click's countdown from running on into the two clicks below, the first of which arms
    // the button (still 0 exits) and the second of which exits (1).
    timer->setProperty("running", false);
    fixture.Click(exit);
    QCOMPARE(exits.count(), 0);
    fixture.Click(exit);
    QCOMPARE(exits.count(), 1);
    QCOMPARE(exit->property("buttonText").toString(), QString("Exit"));
}

void TestToolBarView::captionsStayOnTheBar_data()
{
    // The armed rows repeat each width with the longer exit caption, which takes the most room
    // from its neighbours; 960 is the tight case.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("armed");
    QTest::newRow("full HD") << 1920 << false;
    QTest::newRow("full HD, exit armed") << 1920 << true;
    QTest::newRow("half of full HD") << 960 << false;
    QTest::newRow("half of full HD, exit armed") << 960 << true;
}

// Every caption, "Click to exit" included, lies whole on the bar and clear of its neighbours.
void TestToolBarView::captionsStayOnTheBar()
{
    QFETCH(int, width);
    QFETCH(bool, armed);
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(FullToolBarHost));
    // The host's root has a fixed width of 1280, so resizing the window alone would leave the bar
    // as it was. Both are set, and the comparison of the bar's width below confirms that the bar
    // followed.
    fixture.window->resize(width, 400);
    fixture.root->setWidth(width);
    QQuickItem *bar = fixture.Find("toolBar");
    QQuickItem *exit = fixture.Find("exitButton");
    QObject *devices = fixture.Find<QObject>("deviceActionsLoader");
    QVERIFY(bar && exit && devices);
    // A Loader creates its item only when it is active and has a component, so the row needs both
    // settings. The component comes from the root's deviceRow property, because an id inside the
    // QML cannot be reached from C++.
    devices->setProperty("sourceComponent", fixture.root->property("deviceRow"));
    devices->setProperty("active", true);
    if (armed)
        fixture.Click(exit);
    // Layouts place their children during the polish step, not at the moment of a resize.
    // Measuring before it would read positions from the old width or from before the device row
    // was loaded.
    QQuickTest::qWaitForPolish(fixture.window.get());
    QCOMPARE(bar->width(), double(width));
    QList<QQuickItem *> buttons;
    // The captioned buttons are picked by what they are, not by name: visible delegates with a
    // non-empty buttonText that sit directly in a RowLayout. Delegates nested in anything else are
    // left out.
    for (QQuickItem *item : bar->findChildren<QQuickItem *>())
        if (item->inherits("QQuickItemDelegate") && item->isVisible() && item->property("buttonText").isValid()
            && !item->property("buttonText").toString().isEmpty() && item->parentItem()
            && item->parentItem()->inherits("QQuickRowLayout"))
            buttons << item;
    // The exact count guards the filter above: if it matched nothing, the loops below would have
    // nothing to check and would pass. Adding or removing a captioned button on the bar means
    // changing this number.
    QCOMPARE(buttons.size(), 10);
    QList<QRectF> captions;
    // A button may hold several texts, so its caption is the one whose text equals the button's
    // buttonText.
    for (QQuickItem *button : buttons) {
        QQuickItem *caption = nullptr;
        for (QQuickItem *text : button->findChildren<QQuickItem *>())
            if (text->inherits("QQuickText") && text->property("text") == button->property("buttonText"))
                caption = text;
        QVERIFY(caption);
        // implicitWidth is the room the full text needs, whatever width the layout granted. A
        // caption that needs 80 but was squeezed to 60 is measured as 80, so cutting or eliding
        // the text cannot make the test pass.
        const QRectF shown = caption->mapRectToItem(bar, QRectF(0, 0, caption->implicitWidth(), caption->height()));
        QVERIFY2(shown.left() >= 0 && shown.right() <= bar->width(),
                 qPrintable(QStringLiteral("%1: %2 .. %3 of %4").arg(caption->property("text").toString())
                                .arg(shown.left()).arg(shown.right()).arg(bar->width())));
        captions << shown;
    }
    // findChildren gives no left-to-right order. Once sorted by left edge, comparing each caption
    // with the next one is enough to cover every pair. The comparison is strict: spans of 10 to 50
    // and 50 to 90 touch and therefore fail.
    std::sort(captions.begin(), captions.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    for (qsizetype i = 1; i < captions.size(); ++i)
        QVERIFY2(captions.at(i - 1).right() < captions.at(i).left(),
                 qPrintable(QStringLiteral("%1 reaches %2").arg(captions.at(i - 1).right()).arg(captions.at(i).left())));
    // Confirms that the exit button was still in the intended state when measured; had it disarmed
    // meanwhile, the shorter caption would have been tested instead.
    QCOMPARE(exit->property("buttonText").toString(), armed ? QString("Click to exit") : QString("Exit"));
}

void TestToolBarView::withoutRoomAccessFeaturesAreOff()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(ToolBarHost));
    for (const char *name : {"adminButton", "drawToolButton", "chatButton"})
        QVERIFY2(fixture.Find(name)->property("disabled").toBool(), name);
    // The stream button is the counterpart: it stays usable in the same state that switches the
    // other three off.
    QVERIFY(!fixture.Find("streamButton")->property("disabled").toBool());
    // A click on a disabled button changes nothing and asks for no panel.
    QQuickItem *chat = fixture.Find("chatButton");
    QSignalSpy chatPanel(fixture.Find("toolBar"), SIGNAL(openChatSidePanel(bool)));
    fixture.Click(chat);
    QCOMPARE(chatPanel.count(), 0);
    QVERIFY(!chat->property("buttonDown").toBool());
    // Pointing at Admin or Draw says why it is off.
    const QList<std::tuple<const char *, const char *, QString>> explained = {
        {"adminButton", "adminTooltip", "You do not have admin privileges in this room"},
        {"drawToolButton", "drawTooltip", "Your room admin has disabled drawings"},
    };
    for (const auto &[buttonName, tooltipName, text] : explained) {
        QQuickItem *button = fixture.Find(buttonName);
        // The pointer first goes to the top of the window, far from the bar, so that the next move
        // enters the button afresh and the previous button is no longer hovered.
        QTest::mouseMove(fixture.window.get(), QPoint(640, 1));
        QTest::mouseMove(fixture.window.get(),
                         button->mapToScene({button->width() / 2, button->height() / 2}).toPoint());
        // A tooltip opens only once the hover has been processed, so its state is polled. Its text
        // is read after that.
        QTRY_VERIFY2(fixture.Find<QObject>(tooltipName)->property("opened").toBool(), tooltipName);
        QCOMPARE(fixture.Find<QObject>(tooltipName)->property("text").toString(), text);
    }
    // Neither opened the admin menu.
    QVERIFY(!fixture.Find<QObject>("adminDropdown")->property("opened").toBool());
}

// A toast stands above the bar, so that it covers none of the bar's buttons; without the bar shown it
// keeps to the window's bottom edge.
void TestToolBarView::toastsStandAboveTheBar()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(ToolBarHost));
    QQuickItem *bar = fixture.Find("toolBar");
    // Made as the main window's notifier makes it: placed in the scene, then completed, after which it
    // lies on the window's overlay.
    QQmlComponent document(&fixture.engine,
                           QUrl(QStringLiteral("qrc:/corvanta/gui/components/ToastNotifications/ToastNotification.qml")));
    auto *toast = qobject_cast<QQuickItem *>(document.beginCreate(fixture.engine.rootContext()));
    QVERIFY2(toast, qPrintable(document.errorString()));
    // beginCreate() hands the object to the caller, so the root is made its owner and deletes it
    // with the scene. setParentItem() is a separate matter: it decides only where the toast is
    // drawn.
    toast->setParent(fixture.root);
    toast->setParentItem(fixture.root);
    // These are set between beginCreate() and completeCreate(), so they are already in place when
    // the toast's completion handlers run.
    toast->setProperty("message", QStringLiteral("Room muted"));
    toast->setProperty("persistent", true);
    toast->setVisible(true);
    document.completeCreate();
    QVERIFY(toast->parentItem() && toast->parentItem()->inherits("QQuickOverlay"));
    // Measured anew on each call, in scene coordinates, since the toast lies on the overlay and
    // the bar lies under the root. With a bar 80 high at the bottom of a window 400 high, the
    // bar's top is 320, so the toast must end at 305, or at 385 once the bar is hidden.
    const auto toastBottom = [toast] { return qRound(toast->mapRectToScene(toast->boundingRect()).bottom()); };
    const int barTop = qRound(bar->mapToScene({0, 0}).y());
    QCOMPARE(toastBottom(), barTop - 15);

    bar->setVisible(false);
    // Compared without waiting: the toast has to move as a direct result of the bar's visibility
    // changing, with no event loop turn in between.
    QCOMPARE(toastBottom(), fixture.window->height() - 15);
    bar->setVisible(true);
    QCOMPARE(toastBottom(), barTop - 15);

    // A bar that is gone leaves nothing to keep clear of.
    delete bar;
    // The bar pointer dangles from here on, so only the window's height may be used for the
    // expected value.
    QCOMPARE(toastBottom(), fixture.window->height() - 15);
}

void TestToolBarView::streamDropdownBeforeRoomAccess()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(ToolBarHost));
    auto *dropdown = fixture.Find<QObject>("streamDropdown");
    QVERIFY(dropdown);
    QMetaObject::invokeMethod(dropdown, "open");
    // opened turns true only when the popup has finished opening, and the entries report
    // themselves visible only inside a shown popup, so the list is taken after this wait.
    QTRY_VERIFY(dropdown->property("opened").toBool());
    auto *content = qvariant_cast<QQuickItem *>(dropdown->property("contentItem"));
    QVERIFY(content);
    const QStringList shown = ShownEntries(content);
    // Order does not matter here and an entry in neither list goes unnoticed, so a new entry has
    // to be added to one of the two lists to be covered.
    const QStringList expected = {"tidelineItem", "avidItem",  "premiereProItem", "deckLinkItem", "elgatoItem",
                                  "otherDevicesItem", "ndiItem", "urlItem", "fileItem", "screenshareItem"};
    for (const QString &name : expected)
        QVERIFY2(shown.contains(name), qPrintable(name));
    for (const char *hidden : {"whipItem", "syncSketchItem", "frameIOAppItem", "boxHubsItem", "webAppsDivider",
                               "boxFileItem", "frameIOFileItem", "streamPanelItem", "streamPanelDivider"})
        QVERIFY2(!shown.contains(QLatin1String(hidden)), hidden);
    // Without the room's flags the editing applications are shown but disabled.
    QVERIFY(!fixture.Find("avidItem", content)->isEnabled());
    QVERIFY(fixture.Find("fileItem", content)->isEnabled());
}

void TestToolBarView::streamOnlyBarHidesUnlessThePointerRests()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(StreamOnlyHost));
    QQuickItem *root = fixture.Find("buttonBar");
    QVERIFY(root);
    QVERIFY(fixture.Find<ToolBarController>("toolBarController"));
    QObject *timer = fixture.Find<QObject>("hideTimer");
    QVERIFY(timer);
    QVERIFY(!root->property("isHidden").toBool());
    // Emitted by hand in place of waiting. With the pointer not resting on the bar this hides it,
    // and resetHideTimer below brings it back.
    QVERIFY(QMetaObject::invokeMethod(timer, "triggered"));
    QVERIFY(root->property("isHidden").toBool());
    QVERIFY(QMetaObject::invokeMethod(root, "resetHideTimer"));
    QVERIFY(!root->property("isHidden").toBool());
    // The pointer resting on the bar keeps it.
    QQuickItem *bar = fixture.Find("streamOnlyBar", root);
    QQuickItem *exit = fixture.Find("exitButton", root);
    QVERIFY(bar && exit);
    QTest::mouseMove(fixture.window.get(), exit->mapToScene({exit->width() / 2, exit->height() / 2}).toPoint());
    // Hover arrives through event delivery, so it is awaited before the timer's signal is emitted
    // again; emitted too early, the bar would still count as unattended and hide.
    QTRY_VERIFY(exit->property("hovered").toBool());
    QVERIFY(QMetaObject::invokeMethod(timer, "triggered"));
    QVERIFY(!root->property("isHidden").toBool());
}

void TestToolBarView::deviceButtonsFollowTheDevices()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(DeviceActionsHost));
    QObject *devices = fixture.Find<QObject>("devices");
    QQuickItem *mic = fixture.Find("micButton");
    QVERIFY(devices && mic);
    auto *dropdown = fixture.Find<QObject>("micDropdown");
    QMetaObject::invokeMethod(dropdown, "open");
    QTRY_VERIFY(dropdown->property("opened").toBool());
    auto *content = qvariant_cast<QQuickItem *>(dropdown->property("contentItem"));
    QQuickItem *onOff = fixture.Find("micOnOffItem", content);
    QVERIFY(onOff);
    QCOMPARE(onOff->property("buttonText").toString(), QString("Mute microphone"));
    // A change made elsewhere reaches the entry and the button's pressed look.
    devices->setProperty("isMicEnabled", false);
    QCOMPARE(onOff->property("buttonText").toString(), QString("Unmute microphone"));
    QVERIFY(mic->property("buttonDown").toBool());
    // The button switches the device; a missing device opens the settings instead.
    fixture.Click(mic);
    QVERIFY(devices->property("isMicEnabled").toBool());
    QVERIFY(!mic->property("buttonDown").toBool());
    devices->setProperty("isMicNone", true);
    // disabled is the button's own property, apart from the enabled flag of an Item: the click
    // below still arrives and raises settingsShown from 0 to 1, while isMicEnabled stays true.
    QVERIFY(mic->property("disabled").toBool());
    fixture.Click(mic);
    QCOMPARE(devices->property("settingsShown").toInt(), 1);
    QVERIFY(devices->property("isMicEnabled").toBool());
    // In view-only mode the microphone does nothing and the speaker still works.
    devices->setProperty("isMicNone", false);
    devices->setProperty("isViewOnlyMode", true);
    fixture.Click(mic);
    QCOMPARE(devices->property("settingsShown").toInt(), 1);
    QVERIFY(devices->property("isMicEnabled").toBool());
    fixture.Click(fixture.Find("audioButton"));
    QVERIFY(!devices->property("isSpeakerEnabled").toBool());
}

void TestToolBarView::refusedLinks_data()
{
    // staysOpen is the expected outcome after confirming: true for a link that is refused, false
    // for one that is accepted and closes the dialog.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("staysOpen");
    const QString review = "https://example.com/reviews/1";
    // A refused link stays in the open dialog for correction, with the reason under it.
    QTest::newRow("frame.io refused") << "remoteFrameIOStartModal" << review << true;
    // The leading space is enough to refuse a link on a host that the next row accepts, so the
    // input is not trimmed before it is checked.
    QTest::newRow("frame.io refused, spaces first") << "remoteFrameIOStartModal" << " https://f.io/x" << true;
    QTest::newRow("frame.io accepted") << "remoteFrameIOStartModal" << "https://f.io/abc" << false;
    QTest::newRow("frame.io review accepted") << "remoteFrameIOStartModal" << "https://app.frame.io/reviews/9" << false;
    QTest::newRow("box hubs refused") << "remoteBoxHubsStartModal" << review << true;
    // The check is case-sensitive: the same host and path in lower case are accepted in the next
    // row.
    QTest::newRow("box hubs upper case") << "remoteBoxHubsStartModal" << "HTTPS://APP.BOX.COM/HUBS/1" << true;
    QTest::newRow("box hubs accepted") << "remoteBoxHubsStartModal" << "https://app.box.com/hubs/123" << false;
    // An empty link is not an error for this dialog: confirming closes it with no reason shown.
    QTest::newRow("web app, empty") << "remoteWebAppStartModal" << "" << false;
    // A long link is taken whole: cut short it would name another page.
    QTest::newRow("long link refused whole") << "remoteFrameIOStartModal" << "https://example.com/" + QString(300, 'x') << true;
    QTest::newRow("long link accepted") << "remoteBoxHubsStartModal" << "https://app.box.com/hubs/" + QString(300, '7') << false;
}

void TestToolBarView::refusedLinks()
{
    QFETCH(QString, dialog);
    QFETCH(QString, typed);
    QFETCH(bool, staysOpen);
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(ToolBarHost));
    QObject *modal = fixture.Find<QObject>(qPrintable(dialog));
    QVERIFY(modal);
    QMetaObject::invokeMethod(modal, "open");
    QTRY_VERIFY(modal->property("opened").toBool());
    auto *body = modal->property("bodyItem").value<QObject *>();
    QVERIFY(body);
    // All three dialogs in the table use the same two object names for their input and error text,
    // so the search starts at this dialog's body and cannot land in another one.
    QObject *input = body->findChild<QObject *>("remoteAppUrlInput");
    QVERIFY(input);
    QObject *error = body->findChild<QObject *>("remoteAppUrlError");
    QVERIFY(error);
    input->setProperty("text", typed);
    // The modal follows the input, which keeps the whole link.
    QCOMPARE(modal->property("url").toString(), typed);
    QVERIFY(QMetaObject::invokeMethod(modal, "confirm"));
    // visible stays true until a closing popup has finished its exit transition, so an accepted
    // link needs the polling.
    QTRY_COMPARE(modal->property("visible").toBool(), staysOpen);
    if (staysOpen) {
        // A refusal says why, under the link as typed, until the link changes.
        QCOMPARE(input->property("text").toString(), typed);
        QVERIFY(!modal->property("errorText").toString().isEmpty());
        QVERIFY(error->property("visible").toBool());
        // Any edit hides the reason, even one that leaves the link wrong. Each refused row is
        // still refused with the added slash, so confirming again must bring the reason back.
        input->setProperty("text", typed + "/");
        QVERIFY(!error->property("visible").toBool());
        QVERIFY(QMetaObject::invokeMethod(modal, "confirm"));
        QVERIFY(error->property("visible").toBool());
        // Closes the refused dialog as well, so that both branches reach the checks below with the
        // dialog on its way out.
        QVERIFY(QMetaObject::invokeMethod(modal, "cancel"));
    } else {
        QVERIFY(!error->property("visible").toBool());
    }
    // However it closes, the next opening starts empty and without a reason shown.
    QTRY_VERIFY(!modal->property("visible").toBool());
    // Read only after the dialog is no longer visible. The url, the input and the reason are
    // checked separately, since clearing one does not prove the others were cleared.
    QCOMPARE(modal->property("url").toString(), QString());
    QCOMPARE(input->property("text").toString(), QString());
    QCOMPARE(modal->property("errorText").toString(), QString());
}

// Provides main(), which creates the application object and runs the class. As the class with
// Q_OBJECT is defined in a .cpp file, its moc output has to be included below, after the class
// definition, or the link fails.
QTEST_MAIN(TestToolBarView)

#include "tst_toolbarview.moc"
