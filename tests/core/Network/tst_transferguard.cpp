// Every guarded request ends when its server does not answer, when the transfer goes without a byte,
// or when the answer outgrows its limit, and says which; a request that completes is left alone.
#include <Corvanta/Network/TransferGuard.h>

#include <FireTimer.h>
#include <StallingHttpServer.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Corvanta::Network::TransferGuard;
using Corvanta::Network::TransferLimits;

// The table-driven test attaches a guard by hand with TransferGuard::Watch; the other gets its
// guard through the network manager. Time-outs are set off by the tests, so no case waits 10 or 15
// s.
class TestTransferGuard : public QObject {
    Q_OBJECT
private slots:
    void endsWhatDoesNotProgress_data();
    void endsWhatDoesNotProgress();
    void everyRequestOfTheManagerIsGuarded();
};

void TestTransferGuard::endsWhatDoesNotProgress_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("sendBytes");
    QTest::addColumn<qint64>("declaredSize");
    // 0 means no limit: the 300000-byte answer passes with it.
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("expire"); // the timer that runs once the transfer has settled
    QTest::addColumn<QString>("failure"); // "%1" stands for host:port

    QTest::newRow("never answers") << false << qint64(0) << qint64(-1) << qint64(-1) << qint64(0)
                                   << "connectionTimeout" << "connection time-out: %1 did not answer within 15 s";
    QTest::newRow("answers, then stops sending") << true << qint64(200000) << qint64(50000) << qint64(-1) << qint64(0)
                                                 << "stallTimeout" << "stall time-out: no data from %1 for 10 s";
    QTest::newRow("headers only") << true << qint64(1000) << qint64(0) << qint64(-1) << qint64(0) << "stallTimeout"
                                  << "stall time-out: no data from %1 for 10 s";
    QTest::newRow("whole answer") << true << qint64(300000) << qint64(-1) << qint64(-1) << qint64(0) << "" << "";
    // The limit is inclusive: 4000 bytes pass a limit of 4000.
    QTest::newRow("whole answer within its limit") << true << qint64(4000) << qint64(-1) << qint64(-1) << qint64(4000)
                                                   << "" << "";
    QTest::newRow("answer beyond its limit") << true << qint64(400000) << qint64(-1) << qint64(-1) << qint64(100000)
                                             << "" << "the answer from %1 is larger than 100000 bytes";
    // Only 10 bytes are in the body, so the refusal has to come from the declared length.
    // 9000000000 also lies beyond the range of 32-bit integers.
    QTest::newRow("length declared beyond its limit") << true << qint64(10) << qint64(-1) << qint64(9000000000)
                                                      << qint64(100000) << ""
                                                      << "the answer from %1 is larger than 100000 bytes";
}

void TestTransferGuard::endsWhatDoesNotProgress()
{
    QFETCH(bool, answer);
    QFETCH(qint64, size);
    QFETCH(qint64, sendBytes);
    QFETCH(qint64, declaredSize);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, expire);
    QFETCH(QString, failure);
    StallingHttpServer server({.answer = answer, .size = size, .sendBytes = sendBytes, .declaredSize = declaredSize,
                               .body = QByteArray(1000, 'v')});
    QNetworkAccessManager network;
    // The caller owns the reply. Declared after the manager, it is destroyed before it.
    const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.Url("/feed.json"))));
    TransferGuard *guard = TransferGuard::Watch(reply.get(), {.maxBytes = maxBytes});
    // The spies are attached before events are processed again, so no signal from the network is
    // missed.
    QSignalSpy failed(guard, &TransferGuard::Failed);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // The timers are found by object name, the same names the "expire" column uses.
    auto *connection = guard->findChild<QTimer *>("connectionTimeout");
    auto *stall = guard->findChild<QTimer *>("stallTimeout");
    QVERIFY(connection && stall);
    // The timers are fired by hand below, so these two lines are what ties them to the 15 s and 10
    // s in the failure texts.
    QCOMPARE(connection->interval(), 15000);
    QCOMPARE(stall->interval(), 10000);

    if (!expire.isEmpty()) {
        // The server has sent what it will, and the client has taken it in.
        QTRY_VERIFY(server.Stalled());
        // Stalled() speaks for the server's side only; the client may not have handled the headers
        // yet, and the stall timer may not be running.
        if (expire == "stallTimeout")
            QTRY_VERIFY(stall->isActive());
        if (sendBytes > 0)
            QTRY_COMPARE(reply->bytesAvailable(), sendBytes);
        // Exactly one timer runs at a time: the connection timer until the server answers, the
        // stall timer from then on.
        QCOMPARE(connection->isActive(), expire == "connectionTimeout");
        QCOMPARE(stall->isActive(), expire == "stallTimeout");
        QVERIFY(finished.isEmpty());
        FireTimer(expire == "connectionTimeout" ? *connection : *stall);
    }
    // Holds for every row, since an aborted transfer finishes too, and it must finish only once.
    QTRY_COMPARE(finished.count(), 1);
    // The server's port differs from run to run, so the host is put into the expected text here.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.Url({}).port());
    QCOMPARE(guard->Failure(), failure.isEmpty() ? QString() : failure.arg(host));
    QCOMPARE(failed.count(), failure.isEmpty() ? 0 : 1);
    // A time-out aborts the transfer; an answer that came in whole before its size showed is only refused.
    if (!expire.isEmpty())
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    // Also checked after success: a timer left running could later fail a request that is already
    // complete.
    QVERIFY(!connection->isActive() && !stall->isActive());
    // The guard must leave the data to the caller; had it read from the reply, fewer than "size"
    // bytes would remain.
    if (failure.isEmpty())
        QCOMPARE(reply->readAll().size(), size);
}

// The manager the QML engine is given guards every request it makes; the tests' expiry reaches a
// guard wherever it runs.
void TestTransferGuard::everyRequestOfTheManagerIsGuarded()
{
    StallingHttpServer server({.answer = false});
    Corvanta::Network::GuardedNetworkAccessManager network({});
    QSignalSpy failures(&network, &Corvanta::Network::GuardedNetworkAccessManager::RequestFailed);
    const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.Url("/notes.json"))));
    QTRY_VERIFY(server.Stalled());
    // Returns how many timers it expired. The stall timer is tried first, while the request still
    // waits for an answer; after the connection time-out has ended it, a 0 would prove nothing.
    QCOMPARE(TransferGuard::ExpireTimersForTesting("stallTimeout"), 0);
    QCOMPARE(TransferGuard::ExpireTimersForTesting("connectionTimeout"), 1);
    QTRY_COMPARE(failures.count(), 1);
    // The signal carries the request's URL first, then the failure text.
    QCOMPARE(failures.first().at(0).toUrl(), server.Url("/notes.json"));
    QVERIFY(failures.first().at(1).toString().startsWith("connection time-out: "));
    QVERIFY(reply->isFinished());
}

QTEST_GUILESS_MAIN(TestTransferGuard)
#include "tst_transferguard.moc"
