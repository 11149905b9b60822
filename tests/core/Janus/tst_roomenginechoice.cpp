#include "Backend/RoomBackend.h"
#include "Demo/DemoRoomBackend.h"
#include "Janus/JanusRoomBackend.h"

#include <QtTest>

class TestRoomEngineChoice : public QObject {
    Q_OBJECT
private slots:
    void signallingAddressChoosesTheEngine_data();
    void signallingAddressChoosesTheEngine();
};

void TestRoomEngineChoice::signallingAddressChoosesTheEngine_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("janus");
    QTest::newRow("the demo's server") << "wss://signal.corvanta.example/room-studio" << false;
    QTest::newRow("a test's server") << "wss://signal.test/room-live" << false;
    QTest::newRow("an invalid name") << "ws://nowhere.invalid" << false;
    QTest::newRow("the console client's default") << "wss://app.corvanta.example/websockets" << false;
    QTest::newRow("no address") << "" << false;
    QTest::newRow("not a WebSocket address") << "https://janus.studio.org/" << false;
    QTest::newRow("a local server") << "ws://127.0.0.1:8188" << true;
    QTest::newRow("a named server") << "wss://janus.studio.org/ws" << true;
    QTest::newRow("this machine by name") << "ws://localhost:8188" << true;
}

void TestRoomEngineChoice::signallingAddressChoosesTheEngine()
{
    QFETCH(QString, url);
    QFETCH(bool, janus);
    auto &chosen = Corvanta::Backend::RoomBackendFor(url.toStdString());
    QCOMPARE(&chosen == &Corvanta::Janus::JanusRoomBackend::Instance(), janus);
    QCOMPARE(&chosen == &Corvanta::Demo::DemoRoomBackend::Instance(), !janus);
}

QTEST_GUILESS_MAIN(TestRoomEngineChoice)
#include "tst_roomenginechoice.moc"
