#include "CorvantaApp.h"
#include "SingleInstance.h"
#include "SingleInstanceMessage.h"
#include "windows/MainWindow/MainWindow.h"

#include <LogCapture.h>

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

Q_DECLARE_METATYPE(SingleInstanceMessage::Decoded)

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
// A local peer that announces a long link and then sends it one byte at a time, until it is stopped.
class Dripper {
public:
    Dripper()
    {
        done = QtConcurrent::run([this] {
            QLocalSocket socket;
            socket.connectToServer(SingleInstance::ServerName());
            if (!socket.waitForConnected(1000))
                return;
            socket.write(QByteArray::fromHex("00000400"));
            while (!stop && socket.state() == QLocalSocket::ConnectedState) {
                socket.write("a");
                socket.waitForBytesWritten(1000);
                QThread::msleep(20);
            }
        });
    }
    ~Dripper()
    {
        stop = true;
        done.waitForFinished();
    }

private:
    std::atomic<bool> stop{false};
    QFuture<void> done;
};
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
    void decodeHandOff_data();
    void decodeHandOff();
    void slowSenderDoesNotHoldUpHandOff();
    void slowSenderIsDroppedAtDeadline();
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

void TestSingleInstance::decodeHandOff_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SingleInstanceMessage::Decoded>("decoded");
    QTest::addColumn<QUrl>("url");
    using D = SingleInstanceMessage::Decoded;
    const QByteArray link = "corvanta://app/rooms/a%20b";
    const QByteArray linkMessage = QByteArray::fromHex("0000001a") + link;
    QTest::newRow("nothing yet") << QByteArray() << D::Incomplete << QUrl();
    QTest::newRow("part of the length") << QByteArray::fromHex("000000") << D::Incomplete << QUrl();
    QTest::newRow("empty url") << QByteArray::fromHex("ffffffff") << D::Url << QUrl();
    QTest::newRow("zero length") << QByteArray::fromHex("00000000") << D::Url << QUrl();
    QTest::newRow("link") << linkMessage << D::Url << QUrl::fromEncoded(link);
    QTest::newRow("link, bytes after it ignored") << linkMessage + "zz" << D::Url << QUrl::fromEncoded(link);
    QTest::newRow("link, one byte short") << linkMessage.chopped(1) << D::Incomplete << QUrl();
    QTest::newRow("largest length, nothing after")
        << QByteArray::fromHex("00010000") << D::Incomplete << QUrl();
    QTest::newRow("oversized, known from the length alone")
        << QByteArray::fromHex("00010001") << D::Oversized << QUrl();
    QTest::newRow("not a url") << QByteArray::fromHex("00000013") + "http://ex ample.com" << D::NotAUrl << QUrl();
}

void TestSingleInstance::decodeHandOff()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SingleInstanceMessage::Decoded, decoded);
    QFETCH(QUrl, url);
    QUrl read(QStringLiteral("https://untouched.example"));
    QCOMPARE(SingleInstanceMessage::Decode(bytes, read), decoded);
    QCOMPARE(read, decoded == SingleInstanceMessage::Decoded::Url ? url : QUrl(QStringLiteral("https://untouched.example")));
}

// A peer that drips its message holds nobody up: a valid hand-off meanwhile is served at once.
void TestSingleInstance::slowSenderDoesNotHoldUpHandOff()
{
    QVERIFY(SingleInstance::Instance()->StartServer());
    auto window = CorvantaApp::Instance()->CreateMainWindow();
    LogCapture log;
    {
        Dripper dripper;
        QTRY_VERIFY(log.Count(Corvanta::Logger::Debug, "bytes available") >= 2);

        auto sent = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl(RoomLink)); });
        QTRY_VERIFY(window->GetPendingLink().has_value());
        sent.waitForFinished();
        QVERIFY(sent.result());
        QVERIFY(!log.Contains(Corvanta::Logger::Warning, "Dropped"));
    }
    // The slow sender gave up before its message was whole.
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Warning, "Dropped a truncated message"));
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestSingleInstance::slowSenderIsDroppedAtDeadline()
{
    QVERIFY(SingleInstance::Instance()->StartServer());
    SingleInstance::Instance()->SetHandOffDeadlineMs(100);
    LogCapture log;
    {
        Dripper dripper;
        QTRY_VERIFY(log.Contains(Corvanta::Logger::Warning, "Dropped a message not complete within 100 ms"));
    }
    SingleInstance::Instance()->SetHandOffDeadlineMs(SingleInstance::HandOffDeadlineMs);
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "Dropped"), 1);
}

int main(int argc, char **argv)
{
    CorvantaApp app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
