#include "PopupTestSupport.h"
#include "TypeText.h"

#include "components/RoomAccessSettings/RoomAccessSettingsController.h"
#include "modules/Renderer/QmlScene.h"

#include <Corvanta/Backend/BackendAPIService.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace PopupTestSupport;
using ShownMainWindow::Root;

namespace {

const QString PrivateRoomId = QStringLiteral("7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a9d03");
const QString PrivateRoomHash = QStringLiteral("3c8d1f4a-6b2e-4d7c-9a1f-5e3b7c9d2a64");

QString Host()
{
    return QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetHostname());
}

// The invite list as "email-or-name:role", in its order.
QStringList Invites(const QVariantList &list)
{
    QStringList entries;
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        entries << (map.contains("email") ? map["email"].toString() : map["name"].toString()) + ':'
                       + map["role"].toString();
    }
    return entries;
}

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TestRoomAccessSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void linksAreBuiltFromHashAndId();
    void singleUseLinkAvailability_data();
    void singleUseLinkAvailability();
    void roomFeatures_data();
    void roomFeatures();
    void expirationInMinutes_data();
    void expirationInMinutes();
    void inviteListOrder();
    void invitesAreAddedAndRemoved();
    void activationCopiesOnlyAfterSuccess_data();
    void activationCopiesOnlyAfterSuccess();
    void answersAfterThePopupIsGoneAreDropped();

    void inviteEditor_data();
    void inviteEditor();
    void mainRoadThroughThePopup();
    void closing_data();
    void closing();

private:
    RoomAccessSettingsController *Open(const QString &roomHash, const QString &roomId, bool isPublic);
    RoomAccessSettingsController *OpenPrivateRoom() { return Open(PrivateRoomHash, PrivateRoomId, false); }
    RoomAccessSettingsController *Controller() const;
    void Type(const QString &text);

    std::shared_ptr<MainWindow> window;
    QPointer<QQuickItem> popup;
};

void TestRoomAccessSettings::initTestCase()
{
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = ShowApplicationWindow();
    QVERIFY(window);
}

void TestRoomAccessSettings::cleanupTestCase()
{
    window.reset();
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestRoomAccessSettings::init()
{
    QVERIFY(StartAsEditor(*window));
    Corvanta::Testing::TakeActivatedSpecialInvites();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestRoomAccessSettings::cleanup()
{
    DrainCore();
    RemoveViewItem(popup);
    Corvanta::Testing::ResetSignIn();
}

RoomAccessSettingsController *TestRoomAccessSettings::Controller() const
{
    return popup ? popup->findChild<RoomAccessSettingsController *>(QStringLiteral("roomAccessController")) : nullptr;
}

RoomAccessSettingsController *TestRoomAccessSettings::Open(const QString &roomHash, const QString &roomId,
                                                           bool isPublic)
{
    popup = RoomAccessSettingsController::Open(window, Root(*window), roomHash.toStdString(), roomId.toStdString(),
                                               isPublic);
    return Controller();
}

void TestRoomAccessSettings::Type(const QString &text)
{
    TypeText(window.get(), text);
}

void TestRoomAccessSettings::linksAreBuiltFromHashAndId()
{
    auto *controller = OpenPrivateRoom();
    QVERIFY(controller);
    QCOMPARE(controller->GetRoomLink(), "https://" + Host() + "/rooms/" + PrivateRoomHash);
    QTRY_VERIFY(controller->IsRoomSpecialInviteAvailable());
    const QString link = controller->GetRoomSpecialInvite();
    QVERIFY2(link.startsWith("https://" + Host() + "/accept_special_invite/inv-"), qPrintable(link));
    QVERIFY2(link.endsWith("?roomId=" + PrivateRoomId), qPrintable(link));
    // The demo service's links last an hour.
    QTRY_COMPARE(controller->GetRoomSpecialInviteExpiration(), 60);
    QCOMPARE(Named(popup, "singleUseLinkCaption")->property("text").toString(),
             QStringLiteral("Room link (single-use, expires in 60m)"));
}

void TestRoomAccessSettings::singleUseLinkAvailability_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("isPublic");
    QTest::addColumn<QString>("failingCall");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("text");
    QTest::newRow("public room") << "room-studio" << true << "" << false << "";
    QTest::newRow("private room") << PrivateRoomId << false << "" << true << "link";
    QTest::newRow("multi-factor room") << "room-secure" << false << "" << false << "Room requires MFA";
    QTest::newRow("features unknown") << PrivateRoomId << false << "BackendAPIService.GetFeaturesByRoomID" << true
                                      << "link";
    QTest::newRow("no token") << PrivateRoomId << false << "BackendAPIService.GenerateSpecialInvite" << false << "";
}

void TestRoomAccessSettings::singleUseLinkAvailability()
{
    QFETCH(QString, roomId);
    QFETCH(bool, isPublic);
    QFETCH(QString, failingCall);
    QFETCH(bool, available);
    QFETCH(QString, text);
    if (!failingCall.isEmpty())
        Corvanta::Testing::FailNextCall(failingCall.toStdString(), "Refused", "refused", 500);
    auto *controller = Open(QStringLiteral("some-hash"), roomId, isPublic);
    QVERIFY(controller);
    SettleAnswers();
    QCOMPARE(controller->GetRoomSpecialInviteExpiration(), 60);
    QCOMPARE(controller->IsRoomSpecialInviteAvailable(), available);
    if (text == "link")
        QVERIFY(controller->GetRoomSpecialInvite().contains("/accept_special_invite/inv-"));
    else
        QCOMPARE(controller->GetRoomSpecialInvite(), text);
    QCOMPARE(Named(popup, "singleUseLinkColumn")->isVisible(), available);
}

void TestRoomAccessSettings::roomFeatures_data()
{
    QTest::addColumn<QJsonArray>("features");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("viewOnly");
    QTest::newRow("forensic watermark") << QJsonArray{6} << "Forensic watermark" << false;
    QTest::newRow("multi-factor before watermark") << QJsonArray{1, 6} << "Room requires MFA" << false;
    QTest::newRow("view-only room") << QJsonArray{3} << "link" << true;
}

// The private room with other features; its invites and single-use links stay as they are.
void TestRoomAccessSettings::roomFeatures()
{
    QFETCH(QJsonArray, features);
    QFETCH(QString, text);
    QFETCH(bool, viewOnly);
    QJsonObject data = DemoData();
    SetEntry(data, "rooms", PrivateRoomId, "features", features);
    LoadDemoData(data);
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::ResetSignIn();
    SignInByCode(EditorEmail);
    auto *controller = OpenPrivateRoom();
    QVERIFY(controller);
    QTRY_COMPARE(controller->IsRoomViewOnly(), viewOnly);
    SettleAnswers();
    QCOMPARE(controller->IsRoomSpecialInviteAvailable(), text == "link");
    if (text != "link")
        QCOMPARE(controller->GetRoomSpecialInvite(), text);
    // Only a view-only room lets the inviter choose the role.
    QCOMPARE(Named(popup, "viewersRadio")->isVisible(), viewOnly);
    QCOMPARE(Named(popup, "contributorsRadio")->isVisible(), viewOnly);
}

void TestRoomAccessSettings::expirationInMinutes_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("minutes");
    QTest::newRow("59") << 59 << 0;
    QTest::newRow("60") << 60 << 1;
    QTest::newRow("119") << 119 << 1;
    QTest::newRow("3600") << 3600 << 60;
    QTest::newRow("-61") << -61 << -1;
}

void TestRoomAccessSettings::expirationInMinutes()
{
    QFETCH(int, seconds);
    QFETCH(int, minutes);
    QCOMPARE(RoomAccessSettingsController::ExpirationMinutes(seconds), minutes);
}

// Contributors before viewers and, within a role, e-mail invites before users; only e-mail invites can
// be withdrawn here.
void TestRoomAccessSettings::inviteListOrder()
{
    auto *controller = Open(QStringLiteral("5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"), QStringLiteral("room-studio"), true);
    QVERIFY(controller);
    QTRY_COMPARE(Invites(controller->GetInviteList()),
                 (QStringList{"colourist@corvanta.example:0", "sound@corvanta.example:0", "Demo Producer:0",
                              "client@agency.example:1", "Quiet Viewer:1"}));
    QCOMPARE(controller->GetInviteList(), controller->GetInviteList());
    QStringList removable;
    for (QQuickItem *row : VisualItems(popup, QStringLiteral("inviteEntry")))
        if (VisualItems(row, QStringLiteral("removeInviteButton")).first()->isVisible())
            removable << VisualItems(row, QStringLiteral("inviteEntryName")).first()->property("text").toString();
    removable.sort();
    QCOMPARE(removable, (QStringList{"client@agency.example", "colourist@corvanta.example", "sound@corvanta.example"}));
}

void TestRoomAccessSettings::invitesAreAddedAndRemoved()
{
    auto *controller = OpenPrivateRoom();
    QVERIFY(controller);
    SettleAnswers();
    QSignalSpy listChanged(controller, &RoomAccessSettingsController::InviteListChanged);
    const QStringList before = Invites(controller->GetInviteList());

    controller->addRoomInvites({QStringLiteral("vera@example.com")}, 1);
    QTRY_COMPARE(listChanged.count(), 1);
    controller->addRoomInvites({QStringLiteral("carl@example.com"), QStringLiteral("cleo@example.com")}, 0);
    QTRY_COMPARE(listChanged.count(), 2);
    const QStringList after = Invites(controller->GetInviteList());
    QVERIFY2(after.indexOf("carl@example.com:0") < after.indexOf("vera@example.com:1"), qPrintable(after.join(' ')));
    QVERIFY(after.indexOf("cleo@example.com:0") == after.indexOf("carl@example.com:0") + 1);
    QCOMPARE(after.size(), before.size() + 3);

    controller->removeRoomInvite(QStringLiteral("carl@example.com"), 0);
    QTRY_COMPARE(listChanged.count(), 3);
    QVERIFY(!Invites(controller->GetInviteList()).contains("carl@example.com:0"));

    // A refused request leaves the list as it was.
    Corvanta::Testing::FailNextCall("BackendAPIService.CreateRoomInvite", "Refused", "refused", 500);
    controller->addRoomInvites({QStringLiteral("nope@example.com")}, 0);
    SettleAnswers();
    QCOMPARE(listChanged.count(), 3);
}

void TestRoomAccessSettings::activationCopiesOnlyAfterSuccess_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("activated") << false;
    QTest::newRow("refused") << true;
}

void TestRoomAccessSettings::activationCopiesOnlyAfterSuccess()
{
    QFETCH(bool, fails);
    auto *controller = OpenPrivateRoom();
    QVERIFY(controller);
    QTRY_VERIFY(controller->IsRoomSpecialInviteAvailable());
    const QString offered = controller->GetRoomSpecialInvite();
    const QString token = offered.section('/', -1).section('?', 0, 0);
    if (fails)
        Corvanta::Testing::FailNextCall("BackendAPIService.ActivateSpecialInvite", "Refused", "refused", 500);
    QSignalSpy linkChanged(controller, &RoomAccessSettingsController::SpecialInviteLinkChanged);

    controller->activateRoomInvite();
    QTRY_VERIFY(CurrentToast(*window));
    if (fails) {
        QCOMPARE(CurrentToast(*window)->heading, QStringLiteral("Error"));
        QCOMPARE(Clipboard(), QStringLiteral("before"));
        QVERIFY(Corvanta::Testing::TakeActivatedSpecialInvites().empty());
    } else {
        QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Single-use room link copied to your clipboard"));
        QCOMPARE(Clipboard(), offered);
        QCOMPARE(Corvanta::Testing::TakeActivatedSpecialInvites(),
                 std::vector<std::string>{PrivateRoomId.toStdString() + ':' + token.toStdString()});
    }
    // A fresh link is offered afterwards.
    QTRY_VERIFY(controller->GetRoomSpecialInvite() != offered);
    QVERIFY(controller->IsRoomSpecialInviteAvailable());
}

void TestRoomAccessSettings::answersAfterThePopupIsGoneAreDropped()
{
    Corvanta::Testing::SetLatencyMs(30);
    auto *controller = OpenPrivateRoom();
    QVERIFY(controller);
    QPointer<RoomAccessSettingsController> guarded(controller);
    delete popup;
    QVERIFY(guarded.isNull());
    SettleAnswers();
    Corvanta::Testing::SetLatencyMs(0);
}

void TestRoomAccessSettings::inviteEditor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("chips");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("pasted");
    QTest::newRow("address and comma") << "ann@example.com," << QStringList{"ann@example.com"} << "" << false << false;
    QTest::newRow("address and space") << "ann@example.com " << QStringList{"ann@example.com"} << "" << false << false;
    QTest::newRow("word and space") << "nobody " << QStringList{} << "nobody" << true << false;
    QTest::newRow("pasted: valid, invalid, valid") << "a@example.com,oops,b@example.com"
                                                   << QStringList{"a@example.com", "b@example.com"} << "oops" << true
                                                   << true;
    QTest::newRow("domain without a dot") << "ann@localhost," << QStringList{} << "ann@localhost" << true << false;
    QTest::newRow("apostrophe, plus, three labels") << "o'neil+tag@mail.example.co.uk,"
                                                    << QStringList{"o'neil+tag@mail.example.co.uk"} << "" << false
                                                    << false;
    QTest::newRow("not yet a chip") << "ann@example.com" << QStringList{} << "ann@example.com" << false << false;
}

void TestRoomAccessSettings::inviteEditor()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, chips);
    QFETCH(QString, left);
    QFETCH(bool, error);
    QFETCH(bool, pasted);
    QVERIFY(OpenPrivateRoom());
    ClickItem(*window, Named(popup, "inviteBox"));
    if (pasted)
        Named(popup, "invitesInput")->setProperty("text", typed);
    else
        Type(typed);

    QStringList shown;
    for (QQuickItem *chip : VisualItems(popup, QStringLiteral("inviteChipText")))
        shown << chip->property("text").toString();
    QCOMPARE(shown, chips);
    QCOMPARE(Named(popup, "invitesInput")->property("text").toString(), left);
    QCOMPARE(Named(popup, "inviteError")->isVisible(), error);
    QCOMPARE(Named(popup, "saveButton")->isEnabled(), !chips.isEmpty());
    if (error) {
        // Emptying the input clears the error.
        Named(popup, "invitesInput")->setProperty("text", QString());
        QVERIFY(!Named(popup, "inviteError")->isVisible());
    }
}

void TestRoomAccessSettings::mainRoadThroughThePopup()
{
    auto *controller = OpenPrivateRoom();
    QVERIFY(controller);
    QTRY_VERIFY(Named(popup, "copySingleUseLinkButton")->isVisible());
    SettleAnswers();
    QSignalSpy listChanged(controller, &RoomAccessSettingsController::InviteListChanged);

    ClickItem(*window, Named(popup, "copyRoomLinkButton"));
    QCOMPARE(Clipboard(), controller->GetRoomLink());
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Room link copied to your clipboard"));
    QVERIFY(DismissToasts(*window));

    const QString offered = controller->GetRoomSpecialInvite();
    ClickItem(*window, Named(popup, "copySingleUseLinkButton"));
    QTRY_COMPARE(Clipboard(), offered);
    QTRY_VERIFY(CurrentToast(*window));
    QCOMPARE(CurrentToast(*window)->message, QStringLiteral("Single-use room link copied to your clipboard"));

    // Two chips, the second taken back with Backspace and saved again.
    ClickItem(*window, Named(popup, "inviteBox"));
    Type(QStringLiteral("dora@example.com,eli@example.com,"));
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    QCOMPARE(Named(popup, "invitesInput")->property("text").toString(), QStringLiteral("eli@example.com"));
    QCOMPARE(VisualItems(popup, QStringLiteral("inviteChip")).size(), 1);
    ShownMainWindow::SaveScreenshot(QStringLiteral("room-access-settings"), window.get());
    ClickItem(*window, Named(popup, "saveButton"));
    QTRY_COMPARE(listChanged.count(), 1);
    const QStringList invites = Invites(controller->GetInviteList());
    QVERIFY2(invites.contains("dora@example.com:0") && invites.contains("eli@example.com:0"),
             qPrintable(invites.join(' ')));
    QVERIFY(VisualItems(popup, QStringLiteral("inviteChip")).isEmpty());

    // The e-mail invite has a remove button; removing it reloads the list.
    QQuickItem *doraRow = nullptr;
    for (QQuickItem *row : VisualItems(popup, QStringLiteral("inviteEntry")))
        if (VisualItems(row, QStringLiteral("inviteEntryName")).first()->property("text").toString()
            == "dora@example.com")
            doraRow = row;
    QVERIFY(doraRow);
    ClickItem(*window, VisualItems(doraRow, QStringLiteral("removeInviteButton")).first());
    QTRY_COMPARE(listChanged.count(), 2);
    QVERIFY(!Invites(controller->GetInviteList()).contains("dora@example.com:0"));
}

void TestRoomAccessSettings::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("beside the card") << "backdrop";
    QTest::newRow("close button") << "closeButton";
    QTest::newRow("on the card") << "card";
}

void TestRoomAccessSettings::closing()
{
    QFETCH(QString, how);
    auto *controller = OpenPrivateRoom();
    QVERIFY(controller);
    QSignalSpy closed(controller, &RoomAccessSettingsController::RoomAccessPopupDeleted);
    if (how == "backdrop")
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
    else if (how == "card")
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          Named(popup, "roomAccessCard")->mapToScene(QPointF(200, 3)).toPoint());
    else
        ClickItem(*window, Named(popup, qPrintable(how)));
    QCOMPARE(closed.count(), how == "card" ? 0 : 1);
}

int main(int argc, char **argv)
{
    CorvantaApp::SelectGraphicsApi();
    CorvantaApp app(argc, argv);
    TestRoomAccessSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_roomaccesssettings.moc"
