#include "components/RemoteAppInput/RemoteAppInputMessages.h"

#include <QTest>

using Json = nlohmann::json;
using Corvanta::StreamIdentifier;
using Corvanta::StreamType;

// The texts are the whole contract with the streaming side's reader, so they are compared whole.
class TestRemoteAppInputMessages : public QObject {
    Q_OBJECT
private slots:
    void inputEventTexts_data();
    void inputEventTexts();
    void scrollAmounts_data();
    void scrollAmounts();
    void permissionRequests_data();
    void permissionRequests();
    void buttonsAndKinds();
};

void TestRemoteAppInputMessages::inputEventTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *name, RemoteInputEventType kind, const Json &payload, const char *user,
                        const char *target, const char *expected) {
        QTest::newRow(name) << static_cast<int>(kind) << QString::fromStdString(payload.dump())
                            << QString::fromUtf8(user) << QString::fromUtf8(target) << QString::fromUtf8(expected);
    };
    using M = RemoteAppInputMessages;
    row("left press in the centre", RemoteInputEventType::MouseDown, M::ButtonPayload(1, 0.5, 0.5, 0, 1, 0, {}),
        "me", "app-1",
        R"({"a":"app-1","e":"mouse-down","p":{"b":1,"f":0,"m":0,"s":1,"x":0.5,"y":0.5},"t":1234,"type":"app-ctrl","u":"me"})");
    row("its release", RemoteInputEventType::MouseUp, M::ButtonPayload(1, 0.5, 0.5, 0, 0, 0, false), "me", "app-1",
        R"({"a":"app-1","e":"mouse-up","p":{"b":1,"f":0,"h":false,"m":0,"s":0,"x":0.5,"y":0.5},"t":1234,"type":"app-ctrl","u":"me"})");
    row("long right press released with shift", RemoteInputEventType::MouseUp,
        M::ButtonPayload(3, 0.25, 0.75, 0, 0, Qt::ShiftModifier, true), "me", "app-1",
        R"({"a":"app-1","e":"mouse-up","p":{"b":3,"f":0,"h":true,"m":33554432,"s":0,"x":0.25,"y":0.75},"t":1234,"type":"app-ctrl","u":"me"})");
    row("press completing a double click", RemoteInputEventType::MouseDown,
        M::ButtonPayload(1, 0.1, 0.2, Qt::MouseEventCreatedDoubleClick, 1, 0, {}), "me", "app-1",
        R"({"a":"app-1","e":"mouse-down","p":{"b":1,"f":1,"m":0,"s":1,"x":0.1,"y":0.2},"t":1234,"type":"app-ctrl","u":"me"})");
    row("move on the edges keeps the fraction", RemoteInputEventType::MouseMove, M::PointerPayload(1, 0, 0, 0, 0),
        "me", "app-1",
        R"({"a":"app-1","e":"mouse-move","p":{"f":0,"m":0,"s":0,"x":1.0,"y":0.0},"t":1234,"type":"app-ctrl","u":"me"})");
    row("drag beyond the picture is not clamped", RemoteInputEventType::MouseMove,
        M::PointerPayload(-0.125, 1.5, 0, Qt::LeftButton, 0), "me", "app-1",
        R"({"a":"app-1","e":"mouse-move","p":{"f":0,"m":0,"s":1,"x":-0.125,"y":1.5},"t":1234,"type":"app-ctrl","u":"me"})");
    row("key down", RemoteInputEventType::KeyDown, M::KeyPayload(Qt::Key_A, Qt::ControlModifier), "me", "app-1",
        R"({"a":"app-1","e":"key-down","p":{"k":65,"m":67108864},"t":1234,"type":"app-ctrl","u":"me"})");
    row("key up without a target has no a", RemoteInputEventType::KeyUp, M::KeyPayload(Qt::Key_Escape, 0), "me", "",
        R"({"e":"key-up","p":{"k":16777216,"m":0},"t":1234,"type":"app-ctrl","u":"me"})");
    row("wheel step", RemoteInputEventType::Scroll,
        M::ScrollPayload(M::ScrollAmount({0, 120}, {0, 0}, false), 0.5, 0.5, 0, 0), "me", "app-1",
        R"({"a":"app-1","e":"scroll","p":{"d":{"u":"deg","x":0,"y":15},"m":0,"s":0,"x":0.5,"y":0.5},"t":1234,"type":"app-ctrl","u":"me"})");
    row("user id outside ASCII stays as it is", RemoteInputEventType::KeyDown, M::KeyPayload(Qt::Key_B, 0), "Zoë",
        "app-1", R"({"a":"app-1","e":"key-down","p":{"k":66,"m":0},"t":1234,"type":"app-ctrl","u":"Zoë"})");
}

void TestRemoteAppInputMessages::inputEventTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, payload);
    QFETCH(QString, user);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    const std::string text =
        RemoteAppInputMessages::InputEvent(RemoteAppInputMessages::EventName(kind), Json::parse(payload.toStdString()),
                                           1234, user.toStdString(), target.toStdString());
    QCOMPARE(QString::fromStdString(text), expected);
}

void TestRemoteAppInputMessages::scrollAmounts_data()
{
    QTest::addColumn<QPointF>("angle");
    QTest::addColumn<QPointF>("pixels");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one wheel step away") << QPointF(0, 120) << QPointF() << false << R"({"u":"deg","x":0,"y":15})";
    QTest::newRow("touchpad") << QPointF(0, 80) << QPointF(-3.5, 10.4) << false << R"({"u":"px","x":-4,"y":10})";
    QTest::newRow("touchpad inverted") << QPointF(0, 80) << QPointF(-3.5, 10.4) << true << R"({"u":"px","x":4,"y":-10})";
    QTest::newRow("half a degree rounds up") << QPointF(0, 4) << QPointF() << false << R"({"u":"deg","x":0,"y":1})";
    QTest::newRow("and away from zero") << QPointF(0, -4) << QPointF() << false << R"({"u":"deg","x":0,"y":-1})";
    QTest::newRow("less rounds to nothing") << QPointF(0, 3) << QPointF() << false << R"({"u":"deg","x":0,"y":0})";
    QTest::newRow("sideways wheel inverted") << QPointF(-240, 0) << QPointF() << true << R"({"u":"deg","x":30,"y":0})";
}

void TestRemoteAppInputMessages::scrollAmounts()
{
    QFETCH(QPointF, angle);
    QFETCH(QPointF, pixels);
    QFETCH(bool, inverted);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(RemoteAppInputMessages::ScrollAmount(angle, pixels, inverted).dump()), expected);
}

void TestRemoteAppInputMessages::permissionRequests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("coreId");
    QTest::addColumn<bool>("hasStream");
    QTest::addColumn<QString>("expected");
    QTest::newRow("another's screen") << int(StreamType::Screenshare) << "u-grace" << "screen" << true
                                      << R"({"a":"14:u-grace:screen","type":"app-ctrl-permission-request","u":"me"})";
    QTest::newRow("shared application") << int(StreamType::RemoteApp) << "u-ada" << "suite" << true
                                        << R"({"a":"suite","type":"app-ctrl-permission-request","u":"me"})";
    QTest::newRow("application without id") << int(StreamType::RemoteApp) << "u-ada" << "" << true
                                            << R"({"type":"app-ctrl-permission-request","u":"me"})";
    QTest::newRow("camera") << int(StreamType::Participant) << "u-ada" << "camera" << true
                            << R"({"type":"app-ctrl-permission-request","u":"me"})";
    QTest::newRow("no stream") << int(StreamType::Screenshare) << "" << "" << false
                               << R"({"type":"app-ctrl-permission-request","u":"me"})";
}

void TestRemoteAppInputMessages::permissionRequests()
{
    QFETCH(int, type);
    QFETCH(QString, owner);
    QFETCH(QString, coreId);
    QFETCH(bool, hasStream);
    QFETCH(QString, expected);
    const auto streamType = static_cast<StreamType>(type);
    const auto identifier = hasStream ? std::optional(StreamIdentifier(streamType, owner.toStdString(),
                                                                       coreId.toStdString()))
                                      : std::nullopt;
    const std::string target = RemoteAppInputMessages::Target(identifier, streamType);
    QCOMPARE(QString::fromStdString(RemoteAppInputMessages::PermissionRequest("me", target)), expected);
}

// Only the three buttons the application knows travel; the kinds outside the table have no name.
void TestRemoteAppInputMessages::buttonsAndKinds()
{
    QCOMPARE(RemoteAppInputMessages::RemoteButton(Qt::LeftButton), 1);
    QCOMPARE(RemoteAppInputMessages::RemoteButton(Qt::MiddleButton), 2);
    QCOMPARE(RemoteAppInputMessages::RemoteButton(Qt::RightButton), 3);
    QCOMPARE(RemoteAppInputMessages::RemoteButton(Qt::BackButton), 0);
    QCOMPARE(RemoteAppInputMessages::RemoteButton(Qt::NoButton), 0);
    QCOMPARE(RemoteAppInputMessages::EventName(6), std::string());
    QCOMPARE(RemoteAppInputMessages::EventName(-1), std::string());
}

QTEST_APPLESS_MAIN(TestRemoteAppInputMessages)
#include "tst_remoteappinputmessages.moc"
