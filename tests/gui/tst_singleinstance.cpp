#include "CorvantaApp.h"
#include "SingleInstance.h"
#include "windows/MainWindow/MainWindow.h"

#include <LogCapture.h>

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString RoomLink = QStringLiteral("https://app.example/rooms/3f2504e0-4f89-41d3-9a0c-0305e82c3301");

// Sends raw bytes to the running instance's server, as a misbehaving peer would.
void SendRaw(const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName());
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
}
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void wireFormat_data();
    void wireFormat();
    void noInstanceFound();
    void handOffReachesMainWindow();
    void malformedMessagesAreDropped_data();
    void malformedMessagesAreDropped();
};

// The sending side, checked byte for byte against a plain server.
void TestSingleInstance::wireFormat_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QUrl() << QByteArray::fromHex("ffffffff");
    const QByteArray encoded = "corvanta://app/rooms/a%20b";
    QTest::newRow("link") << QUrl("corvanta://app/rooms/a b")
                          << QByteArray::fromHex("0000001a") + encoded;
}

void TestSingleInstance::wireFormat()
{
    QFETCH(QUrl, url);
    QFETCH(QByteArray, bytes);

    QLocalServer server;
    QLocalServer::removeServer(SingleInstance::ServerName());
    QVERIFY(server.listen(SingleInstance::ServerName()));
    auto sent = QtConcurrent::run([url] { return SingleInstance::NotifyExistingInstance(url); });
    QVERIFY(server.waitForNewConnection(3000));
    QLocalSocket *peer = server.nextPendingConnection();
    QByteArray received;
    while (peer->state() == QLocalSocket::ConnectedState && peer->waitForReadyRead(1000))
        received += peer->readAll();
    received += peer->readAll();
    sent.waitForFinished();
    QVERIFY(sent.result());
    QCOMPARE(received, bytes);
}

void TestSingleInstance::noInstanceFound()
{
    QLocalServer::removeServer(SingleInstance::ServerName());
    LogCapture log;
    QVERIFY(!SingleInstance::NotifyExistingInstance(QUrl(RoomLink)));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "No existing instance found"));
}

void TestSingleInstance::handOffReachesMainWindow()
{
    auto window = CorvantaApp::Instance()->CreateMainWindow();
    QVERIFY(SingleInstance::Instance()->StartServer());
    QVERIFY(SingleInstance::Instance()->StartServer()); // a second start is a no-op

    LogCapture log;
    auto sent = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl(RoomLink)); });
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Debug, "Received URI: "));
    sent.waitForFinished();
    QVERIFY(sent.result());
    QVERIFY(window->GetPendingLink());
    QCOMPARE(window->GetPendingLink()->type, DeepLink::Type::Room);

    // A link that is no deep link is logged; the window is still brought forward.
    auto unknown = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl("https://x.example/about")); });
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Error, "Failed to parse URI: https://x.example/about"));
    unknown.waitForFinished();
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestSingleInstance::malformedMessagesAreDropped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logged");
    QTest::newRow("truncated length") << QByteArray::fromHex("0000") << "truncated";
    QTest::newRow("truncated url") << QByteArray::fromHex("00000040") + "https://x" << "truncated";
    QTest::newRow("oversized") << QByteArray::fromHex("00100000") + QByteArray(64, 'a') << "oversized";
    QTest::newRow("not a url") << QByteArray::fromHex("00000013") + "http://ex ample.com" << "not a URL";
}

void TestSingleInstance::malformedMessagesAreDropped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logged);
    QVERIFY(SingleInstance::Instance()->StartServer());
    auto window = CorvantaApp::Instance()->CreateMainWindow();

    LogCapture log;
    auto sent = QtConcurrent::run([bytes] { SendRaw(bytes); });
    QTRY_VERIFY_WITH_TIMEOUT(log.Contains(Corvanta::Logger::Warning, logged.toStdString()), 5000);
    sent.waitForFinished();
    QVERIFY(!window->GetPendingLink());

    // The server keeps serving.
    auto next = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl(RoomLink)); });
    QTRY_VERIFY(window->GetPendingLink().has_value());
    next.waitForFinished();
    CorvantaApp::Instance()->CloseMainWindow();
}

int main(int argc, char **argv)
{
    CorvantaApp app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
