/*
 * Passes links from a sending start of the client to the one already running, and checks what is
 * sent, answered, logged and dropped on the way. Both ends live in this process:
 * NotifyExistingInstance runs on a worker thread, while the server started by StartServer is
 * served by the test thread's event loop, which the QTRY macros keep turning. Misbehaving peers
 * are played by raw sockets, a slow byte-by-byte sender and a forked child under another user id.
 * The tests that need a server share one, so those that open a main window close it again, lest a
 * pending link carry over.
 */
#include "CorvantaApp.h"
#include "SingleInstance.h"
#include "SingleInstanceMessage.h"
#include "windows/MainWindow/MainWindow.h"

#include <FileMode.h>
#include <FireTimer.h>
#include <LogCapture.h>

#include <QDataStream>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

#include <cerrno>
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Lets the enum travel through the data table of decodeHandOff, where QFETCH reads it back.
Q_DECLARE_METATYPE(SingleInstanceMessage::Decoded)

namespace {
const QString RoomLink = QStringLiteral("corvanta://app/rooms/3f2504e0-4f89-41d3-9a0c-0305e82c3301");

// Sends raw bytes to the running instance's server, as a misbehaving peer would.
void SendRaw(const QByteArray &bytes)
{
    // Called on a worker thread that runs no event loop, so each step is waited for explicitly. A
    // failed QVERIFY here records the failure but leaves only this function.
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName());
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    socket.waitForBytesWritten(1000);
    // Closing the socket is part of the message: only then does the server know that a short one
    // will never be completed.
    socket.disconnectFromServer();
}
// A local peer that announces a long link and then sends it one byte at a time, until it is stopped.
class Dripper {
public:
    // Returns at once; the dripping goes on in a pool thread. Both members are initialised before
    // this body runs, so the worker can read `stop` from its first moment.
    Dripper()
    {
        done = QtConcurrent::run([this] {
            QLocalSocket socket;
            socket.connectToServer(SingleInstance::ServerName());
            if (!socket.waitForConnected(1000))
                return;
            // Announces 0x400 = 1024 bytes. With a pause of 20 ms after each byte the whole would
            // take over 20 seconds, so the message stays incomplete for as long as a test looks at
            // it.
            socket.write(QByteArray::fromHex("00000400"));
            // Also ends when the server drops the connection, not just when the owner asks for it.
            while (!stop && socket.state() == QLocalSocket::ConnectedState) {
                socket.write("a");
                socket.waitForBytesWritten(1000);
                QThread::msleep(20);
            }
        });
    }
    // The worker uses this object's `stop`, so the destructor may not return before the worker
    // has. Leaving its function destroys the socket, which the server sees as a disconnect.
    ~Dripper()
    {
        stop = true;
        done.waitForFinished();
    }

private:
    // Written by the test thread and read by the worker, hence atomic.
    std::atomic<bool> stop{false};
    QFuture<void> done;
};
// Connects to `path` as user `uid` from a child process and sends `message`. 0 when sent, else the
// connection's errno. Only root can become another user.
int SendAsUser(uid_t uid, const QString &path, const QByteArray &message)
{
    // Everything that allocates is done before the fork, so the child finds the address and the
    // message ready. The zeroed structure also supplies the path's closing zero.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // An equal size is refused too, since the closing zero needs a byte: a 108-byte sun_path, as
    // on Linux, takes a path of at most 107 bytes.
    if (encoded.size() >= qsizetype(sizeof address.sun_path))
        return ENAMETOOLONG;
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    const pid_t child = ::fork();
    // The order of the three identity calls matters: supplementary groups, then group, then user.
    // Once setuid has given up root, the other two would be refused.
    if (child == 0) {
        // Only calls that are safe after a fork of a threaded process.
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(EPERM);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The exit status is the child's only way to report, and it carries eight bits, enough for
        // errno values such as EACCES (13 on Linux).
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            ::_exit(errno);
        // A partial write counts as a failure and is reported as EIO.
        const bool sent = ::write(fd, message.constData(), size_t(message.size())) == message.size();
        ::close(fd);
        ::_exit(sent ? 0 : EIO);
    }
    // -1 covers a fork or wait that failed and a child ended by a signal, so it can't be mistaken
    // for an errno or for the 0 of success.
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Builds the same bytes as the real sender: a four-byte big-endian length, then the encoded URL.
// RoomLink has 57 characters, so its message is 00000039 followed by those 57 bytes, 61 in all.
QByteArray Message(const QUrl &url)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << url;
    return bytes;
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot with a `_data` partner once per
// row of it. wireFormat and noInstanceFound must stay ahead of the first StartServer: both remove
// the socket by name, which would cut the shared server off from later senders.
class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void wireFormat_data();
    void wireFormat();
    void noInstanceFound();
    void handOffReachesMainWindow();
    void refusedLinksAreAnsweredAndTold_data();
    void refusedLinksAreAnsweredAndTold();
    void malformedMessagesAreDropped_data();
    void malformedMessagesAreDropped();
    void decodeHandOff_data();
    void decodeHandOff();
    void slowSenderDoesNotHoldUpHandOff();
    void slowSenderIsDroppedAtDeadline();
    void socketIsTheUsersAlone();
    void otherUsersAreKeptOut();
    void receivedLinksAreLoggedWithoutSecrets_data();
    void receivedLinksAreLoggedWithoutSecrets();
};

// The sending side, checked byte for byte against a plain server.
void TestSingleInstance::wireFormat_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("bytes");
    // An empty URL is written as a null byte array: the length ffffffff and nothing after it.
    QTest::newRow("empty") << QUrl() << QByteArray::fromHex("ffffffff");
    const QByteArray encoded = "corvanta://app/rooms/a%20b";
    // The length counts encoded bytes. The 24 characters become 26 when the space turns into %20,
    // and 26 is 0x1a.
    QTest::newRow("link") << QUrl("corvanta://app/rooms/a b")
                          << QByteArray::fromHex("0000001a") + encoded;
}

void TestSingleInstance::wireFormat()
{
    QFETCH(QUrl, url);
    QFETCH(QByteArray, bytes);

    QLocalServer server;
    // A socket file left by an earlier run would make listen fail because the address is in use.
    QLocalServer::removeServer(SingleInstance::ServerName());
    QVERIFY(server.listen(SingleInstance::ServerName()));
    // The sender needs a thread of its own, as this one has to accept the connection and read
    // while the call is under way.
    auto sent = QtConcurrent::run([url] { return SingleInstance::NotifyExistingInstance(url); });
    QVERIFY(server.waitForNewConnection(3000));
    QLocalSocket *peer = server.nextPendingConnection();
    QByteArray received;
    // The bytes may come in several pieces. The loop ends once the expected number is there or
    // after a second of silence, so a short message fails the comparison below instead of hanging
    // the test.
    while (received.size() < bytes.size() && peer->waitForReadyRead(1000))
        received += peer->readAll();
    // A server that answers nothing (a client of an earlier version) just closes: the link counts as taken.
    peer->disconnectFromServer();
    sent.waitForFinished();
    QVERIFY(sent.result());
    QCOMPARE(received, bytes);
}

void TestSingleInstance::noInstanceFound()
{
    // With the socket gone there is nobody to connect to, and the call has to answer false, which
    // tells the caller that no other instance took the link.
    QLocalServer::removeServer(SingleInstance::ServerName());
    LogCapture log;
    QVERIFY(!SingleInstance::NotifyExistingInstance(QUrl(RoomLink)));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "No existing instance found"));
}

void TestSingleInstance::handOffReachesMainWindow()
{
    // The window has to exist before the link arrives, as the test reads the pending link from it.
    auto window = CorvantaApp::Instance()->CreateMainWindow();
    QVERIFY(SingleInstance::Instance()->StartServer());
    QVERIFY(SingleInstance::Instance()->StartServer()); // a second start is a no-op

    LogCapture log;
    // Called directly, the hand-off would block the very event loop that has to serve it.
    auto sent = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl(RoomLink)); });
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Debug, "Received URI: "));
    sent.waitForFinished();
    QVERIFY(sent.result());
    QVERIFY(window->GetPendingLink());
    QCOMPARE(window->GetPendingLink()->type, DeepLink::Type::Room);

    // The window is brought forward by a start without a link too, which is taken.
    std::string refusal = "untouched";
    auto empty = QtConcurrent::run([&refusal] { return SingleInstance::NotifyExistingInstance(QUrl(), &refusal); });
    // Waiting with QTRY_VERIFY keeps the loop turning until the answer has gone back; a plain
    // waitForFinished would stop it. `refusal` belongs to this function and is written by the
    // worker, so it is read only after the call has finished.
    QTRY_VERIFY(empty.isFinished());
    QVERIFY(empty.result());
    QCOMPARE(refusal, std::string("untouched"));
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestSingleInstance::refusedLinksAreAnsweredAndTold_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another host") << "https://x.example/rooms/3f2504e0-4f89-41d3-9a0c-0305e82c3301"
                                  << "Links to x.example are not opened here: only the service's own links are.";
    QTest::newRow("another scheme") << "javascript:alert(1)"
                                    << "Links to javascript: are not opened here: only the service's own links are.";
    QTest::newRow("nothing to open") << "corvanta://app/about" << "The link names nothing the client can open.";
    // The space in the host makes this no valid URL, which is a different refusal from a readable
    // link to the wrong place.
    QTest::newRow("no URL") << "http://ex ample.com" << "The link could not be read.";
    // The 57 characters of RoomLink are padded with 119943 more to exactly 120000, far above the
    // 65536 bytes that decodeHandOff shows to be the longest accepted length.
    QTest::newRow("120 000 characters") << RoomLink + QString(120000 - RoomLink.size(), u'a')
                                        << "The link is too long to open (120000 characters).";
}

// A link the running client will not open is answered as refused, with the reason its user is shown.
void TestSingleInstance::refusedLinksAreAnsweredAndTold()
{
    QFETCH(QString, link);
    QFETCH(QString, reason);
    QVERIFY(SingleInstance::Instance()->StartServer());
    auto window = CorvantaApp::Instance()->CreateMainWindow();
    LogCapture log;
    std::string refusal;
    // The text itself is handed over, not a QUrl, so that a link no valid QUrl can hold still
    // reaches the call as it was typed.
    auto sent = QtConcurrent::run(
        [&refusal, text = link.toStdString()] { return SingleInstance::NotifyExistingInstance(text, &refusal); });
    QTRY_VERIFY(sent.isFinished());
    // True even though the link is refused: the result says that a running instance dealt with it,
    // and `refusal` alone says that it wasn't opened.
    QVERIFY(sent.result());
    QCOMPARE(QString::fromStdString(refusal), reason);
    QVERIFY(log.Contains(Corvanta::Logger::Info, "Link not opened: " + reason.toStdString()));
    QVERIFY(!window->GetPendingLink());
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestSingleInstance::malformedMessagesAreDropped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logged");
    // Only two of the four length bytes come before the peer closes.
    QTest::newRow("truncated length") << QByteArray::fromHex("0000") << "truncated";
    // Announces 0x40 = 64 bytes, of which 9 follow.
    QTest::newRow("truncated url") << QByteArray::fromHex("00000040") + "https://x" << "truncated";
    // Announces 0x100000 = 1048576 bytes and sends 64. The length alone condemns it, so the server
    // needn't wait for the rest.
    QTest::newRow("oversized") << QByteArray::fromHex("00100000") + QByteArray(64, 'a') << "oversized";
    // The length 0x13 = 19 is right and the message complete; it is the content that fails to
    // parse.
    QTest::newRow("not a url") << QByteArray::fromHex("00000013") + "http://ex ample.com" << "not a URL";
}

void TestSingleInstance::malformedMessagesAreDropped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logged);
    QVERIFY(SingleInstance::Instance()->StartServer());
    auto window = CorvantaApp::Instance()->CreateMainWindow();

    LogCapture log;
    // The peer runs on a worker so that the loop below can read its bytes and notice it closing.
    auto sent = QtConcurrent::run([bytes] { SendRaw(bytes); });
    QTRY_VERIFY_WITH_TIMEOUT(log.Contains(Corvanta::Logger::Warning, logged.toStdString()), 5000);
    sent.waitForFinished();
    QVERIFY(!window->GetPendingLink());

    // The server keeps serving.
    auto next = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl(RoomLink)); });
    // A valid link that arrives after the bad message shows that only that one connection was
    // given up.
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
    // Zero length and ffffffff both decode to an empty URL, which is a valid message: a start
    // without a link.
    QTest::newRow("zero length") << QByteArray::fromHex("00000000") << D::Url << QUrl();
    QTest::newRow("link") << linkMessage << D::Url << QUrl::fromEncoded(link);
    QTest::newRow("link, bytes after it ignored") << linkMessage + "zz" << D::Url << QUrl::fromEncoded(link);
    // 25 of the 26 announced bytes are not enough, so the decoder asks for more instead of
    // returning a cut link.
    QTest::newRow("link, one byte short") << linkMessage.chopped(1) << D::Incomplete << QUrl();
    // This row and the next mark the limit: 0x10000 = 65536 is still accepted and waits for its
    // bytes, while 65537 is refused before any arrive.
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
    // A recognisable value in the output argument shows that Decode writes to it only when it
    // answers Url; for the other outcomes it must be unchanged.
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
        // Two reads logged mean that the slow message has been started and is still open when the
        // valid hand-off begins.
        QTRY_VERIFY(log.Count(Corvanta::Logger::Debug, "bytes available") >= 2);

        auto sent = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl(RoomLink)); });
        QTRY_VERIFY(window->GetPendingLink().has_value());
        sent.waitForFinished();
        QVERIFY(sent.result());
        // The slow message must still be pending here: the valid link was served beside it, not
        // after it had been dropped.
        QVERIFY(!log.Contains(Corvanta::Logger::Warning, "Dropped"));
    }
    // The slow sender gave up before its message was whole.
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Warning, "Dropped a truncated message"));
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestSingleInstance::slowSenderIsDroppedAtDeadline()
{
    QVERIFY(SingleInstance::Instance()->StartServer());
    LogCapture log;
    {
        Dripper dripper;
        QTRY_VERIFY(log.Count(Corvanta::Logger::Debug, "bytes available") >= 1);
        // The deadline timer is a child of the instance and is found by its object name, so
        // renaming it there breaks this test.
        auto *deadline = SingleInstance::Instance()->findChild<QTimer *>(QStringLiteral("handOffDeadline"));
        QVERIFY(deadline && deadline->isActive());
        // The drop is expected as soon as FireTimer returns, which spares the test the real 5000
        // ms.
        FireTimer(*deadline);
        QVERIFY(log.Contains(Corvanta::Logger::Warning, "Dropped a message not complete within 5000 ms"));
    }
    // One message gives one warning: the end of the dripper may not be reported as a second,
    // truncated one.
    QCOMPARE(log.Count(Corvanta::Logger::Warning, "Dropped"), 1);
}

// The socket lives in a folder only the user can enter and answers only the user: checked on the
// files and on the peer-credential call the listener relies on.
void TestSingleInstance::socketIsTheUsersAlone()
{
    QVERIFY(SingleInstance::Instance()->StartServer());
    const QString socketPath = SingleInstance::ServerName();
    // main points this variable at a temporary folder, so the test never touches the socket of a
    // client the user is running.
    QVERIFY(socketPath.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + '/'));
    const QFileInfo folder(QFileInfo(socketPath).path());
    QCOMPARE(folder.ownerId(), ::getuid());
    QCOMPARE(FileModeOf(folder.filePath()), 0700);
    QCOMPARE(FileModeOf(socketPath), 0600);

    // Both ends of the pair were made by this process, so the peer's user id must be its own.
    int pair[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    QCOMPARE(SingleInstance::PeerUserId(pair[0]), std::optional<unsigned>(::getuid()));
    ::close(pair[0]);
    ::close(pair[1]);
    QCOMPARE(SingleInstance::PeerUserId(-1), std::nullopt);
    // A descriptor that is no socket tells no user either.
    QFile file(socketPath + ".lock");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(SingleInstance::PeerUserId(file.handle()), std::nullopt);
}

// Another user cannot reach the socket; and were the folder and socket opened to everyone, the
// listener would still drop that user's hand-off unread.
void TestSingleInstance::otherUsersAreKeptOut()
{
    if (::getuid() != 0)
        QSKIP("Only root can act as another user");
    QVERIFY(SingleInstance::Instance()->StartServer());
    auto window = CorvantaApp::Instance()->CreateMainWindow();
    const QString socketPath = SingleInstance::ServerName();
    const QString folder = QFileInfo(socketPath).path();
    const QByteArray message = Message(QUrl(RoomLink));

    // Connecting needs search permission on every folder of the path, so the closed folder already
    // stops the other user, whatever the socket's own mode.
    QCOMPARE(SendAsUser(AnotherUserId, socketPath, message), EACCES);

    LogCapture log;
    // Sets both the socket's folder and the one above it, since a single closed folder on the path
    // would be enough to keep the other user out. Called with no extra permission it closes them
    // again.
    const auto open = [&](QFile::Permissions extra) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | extra);
        QFile::setPermissions(QFileInfo(folder).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | extra);
    };
    open(QFile::ExeOther);
    QFile::setPermissions(socketPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    // The result is kept and compared only after the permissions are restored, because a failing
    // QCOMPARE returns at once and would leave the folders open for the tests that follow. This
    // thread is blocked until the child ends; the kernel holds the connection and its bytes until
    // the event loop turns again.
    const int sent = SendAsUser(AnotherUserId, socketPath, message);
    open({});
    QFile::setPermissions(socketPath, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(sent, 0);
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Warning, "Dropped a connection of another user (uid 65534)"));
    // One more turn of the loop gives a link that was wrongly accepted the chance to show up
    // before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(!window->GetPendingLink());
    QVERIFY(!log.Contains(Corvanta::Logger::Debug, "Received URI"));

    // The user's own hand-off still arrives.
    auto own = QtConcurrent::run([] { return SingleInstance::NotifyExistingInstance(QUrl(RoomLink)); });
    QTRY_VERIFY(window->GetPendingLink().has_value());
    own.waitForFinished();
    CorvantaApp::Instance()->CloseMainWindow();
}

void TestSingleInstance::receivedLinksAreLoggedWithoutSecrets_data()
{
    // `secret` is the part of `link` that may not reach the log. The rest may: the room id beside
    // the single-use token, for instance, is not checked.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("secret");
    QTest::newRow("sign-in callback code") << "corvanta://callback?code=s3cr3t-code&state=st" << "s3cr3t-code";
    QTest::newRow("sign-in callback state") << "corvanta://callback?code=c0de&state=s3cr3t-state" << "s3cr3t-state";
    QTest::newRow("password reset") << "corvanta://app/reset-password?token=s3cr3t-reset" << "s3cr3t-reset";
    QTest::newRow("e-mail check") << "corvanta://app/verify?emailConfirmationToken=s3cr3t-mail" << "s3cr3t-mail";
    QTest::newRow("invite") << "corvanta://app/accept_invite/s3cr3t-invite" << "s3cr3t-invite";
    QTest::newRow("single-use room link")
        << "corvanta://app/accept_special_invite/s3cr3t-room?roomId=3f2504e0-4f89-41d3-9a0c-0305e82c3301"
        << "s3cr3t-room";
    QTest::newRow("refused link keeps its secret out too") << "javascript://x/reset-password?token=s3cr3t-js" << "s3cr3t-js";
}

void TestSingleInstance::receivedLinksAreLoggedWithoutSecrets()
{
    QFETCH(QString, link);
    QFETCH(QString, secret);
    QVERIFY(SingleInstance::Instance()->StartServer());
    auto window = CorvantaApp::Instance()->CreateMainWindow();
    LogCapture log;
    auto sent = QtConcurrent::run([link] { return SingleInstance::NotifyExistingInstance(QUrl(link)); });
    // Wait for the line that reports the link first; before it is written, the absence of the
    // secret would prove nothing. A refused link is logged as received too, so this holds for
    // every row.
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Debug, "Received URI: "));
    sent.waitForFinished();
    QVERIFY(!log.Mentions(secret.toStdString()));
    CorvantaApp::Instance()->CloseMainWindow();
}

int main(int argc, char **argv)
{
    // A runtime folder of the test's own, which it may open to another user for a moment. It outlives
    // the instance server, whose lock file in it goes when the program ends.
    static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/tst_singleinstance-XXXXXX"));
    if (!runtime.isValid())
        return 1;
    // Must be set before the application object and the server exist, so that the socket path is
    // built from it.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The tests reach the application through CorvantaApp::Instance(), so it is created before
    // them and outlives them.
    CorvantaApp app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
