/*
 * Lets a second start of the client hand its link to the one already running, over a local socket
 * in the user's private runtime folder. The sending side connects, writes one length-prefixed
 * message and waits for a verdict. The serving side holds a lock file and the socket, checks which
 * user is calling, collects the message under a deadline, acts on it through the main window and
 * answers. An empty refusal text means that the link was taken, on both sides of the exchange.
 */
#include "SingleInstance.h"

#include "AppNotices.h"
#include "CorvantaApp.h"
#include "SingleInstanceMessage.h"
#include "services/DeepLink.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto SingleInstanceCategory = "SingleInstance";
constexpr int WaitMs = 1000;

// A link as the log may show it: without the codes, tokens and invites it carries.
std::string ForLog(const QUrl &url)
{
    return Corvanta::Logger::Redacted(url.toEncoded().toStdString());
}

} // namespace

std::shared_ptr<SingleInstance> SingleInstance::Instance()
{
    static std::shared_ptr<SingleInstance> instance(new SingleInstance);
    return instance;
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName()
{
    // A plain name, or a known name in the shared temporary folder, could be taken by another user
    // first, who would then receive this user's links and sign-in codes.
    const std::string folder = Corvanta::Configuration::GetRuntimeLocation();
    return folder.empty() ? QString() : QString::fromStdString(folder) + QStringLiteral("/instance");
}

// Asks the kernel who is at the other end, so the answer does not depend on anything the peer
// sends. A negative descriptor, a failed call or a result of unexpected size gives nothing.
std::optional<unsigned> SingleInstance::PeerUserId(qintptr socketDescriptor)
{
    struct ucred peer {};
    socklen_t length = sizeof peer;
    if (socketDescriptor < 0 || ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0
        || length != sizeof peer)
        return std::nullopt;
    return unsigned(peer.uid);
}

bool SingleInstance::NotifyExistingInstance(const QUrl &url, std::string *refusal)
{
    return Send(url.isValid() ? url.toEncoded() : QByteArray(), refusal);
}

bool SingleInstance::NotifyExistingInstance(const std::string &link, std::string *refusal)
{
    const QUrl url(QString::fromStdString(link), QUrl::TolerantMode);
    // Text that does not parse as a URL is sent as it stands, so the running client can refuse it
    // with a reason. Empty text becomes an empty message.
    return Send(url.isValid() || link.empty() ? url.toEncoded() : QByteArray::fromStdString(link), refusal);
}

// Returns whether a running instance was reached, not whether it took the link: a refusal or a
// missing answer still gives true. The refusal string is written just when a decoded answer says
// no, so the caller should pass it in empty.
bool SingleInstance::Send(const QByteArray &encodedLink, std::string *refusal)
{
    if (ServerName().isEmpty()) {
        LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "No private runtime folder: no running instance can be reached");
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(ServerName(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(WaitMs)) {
        LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "No existing instance found");
        return false;
    }
    socket.write(SingleInstanceMessage::Encode(encodedLink));
    socket.waitForBytesWritten(WaitMs);
    // The running client answers once it has acted on the link, and closes the connection.
    QByteArray answer;
    // One deadline covers the whole answer. Each wait gets what remains of it, so an answer
    // arriving in small pieces cannot extend the total.
    const QDeadlineTimer deadline(HandOffDeadlineMs);
    // Ends when the connection closes, the answer grows past its limit, a complete answer decodes,
    // or the time runs out.
    while (socket.state() == QLocalSocket::ConnectedState && answer.size() <= SingleInstanceMessage::MaxAnswerSize
           && !SingleInstanceMessage::DecodeAnswer(answer) && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.readAll();
    // Picks up bytes that arrived together with the close, after which the loop above no longer
    // reads.
    answer += socket.readAll();
    if (const auto decoded = SingleInstanceMessage::DecodeAnswer(answer); decoded && !decoded->taken && refusal)
        *refusal = decoded->reason.toStdString();
    socket.disconnectFromServer();
    // Qt warns when asked to wait for the disconnection of a socket that is already unconnected.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WaitMs);
    return true;
}

bool SingleInstance::StartServer()
{
    // Calling again while listening changes nothing. After a failed start a new call retries with
    // the same server object, so its signal stays connected once.
    if (server && server->isListening())
        return true;
    LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "Starting instance server");
    const QString name = ServerName();
    if (name.isEmpty()) {
        LOG(Corvanta::Logger::Error, SingleInstanceCategory, "Failed to start instance server: no private runtime folder");
        return false;
    }
    if (!server) {
        server = new QLocalServer(this);
        connect(server, &QLocalServer::newConnection, this, &SingleInstance::HandleConnection);
    }
    // Only the holder of the lock may remove a socket file left behind by a crashed instance.
    lock = std::make_unique<QLockFile>(name + ".lock");
    // The lock is meant to be held as long as the client runs, so its age must not make it count
    // as abandoned.
    lock->setStaleLockTime(0);
    // The order carries the rule above: when the lock is not obtained, the condition is already
    // true and neither removal nor listening is tried. With the lock held, the old socket file is
    // removed first because listening on an existing one fails.
    if (!lock->tryLock(0) || (QLocalServer::removeServer(name), !server->listen(name))) {
        LOG(Corvanta::Logger::Error, SingleInstanceCategory, "Failed to start instance server");
        return false;
    }
    // The folder already keeps others out; the socket's own mode no longer follows the umask either.
    if (::chmod(QFile::encodeName(server->fullServerName()).constData(), S_IRUSR | S_IWUSR) != 0)
        LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Cannot narrow the instance socket to its user");
    return true;
}

void SingleInstance::BringForward()
{
    auto *app = CorvantaApp::Instance();
    const auto window = app ? app->GetMainWindow().lock() : nullptr;
    if (!window)
        return;
    window->raise();
    window->requestActivate();
    // Read before the changes below so that it can be put back: a maximised window goes to
    // minimised and then to maximised again.
    const Qt::WindowStates state = window->windowStates();
    if (state & Qt::WindowMinimized) {
        window->setWindowStates(Qt::WindowNoState);
    } else {
        // Minimising and restoring is what reliably brings a window over others on every desktop.
        window->setWindowStates(Qt::WindowMinimized);
        window->setWindowStates(state);
    }
}

void SingleInstance::HandleConnection()
{
    QLocalSocket *socket = server ? server->nextPendingConnection() : nullptr;
    if (!socket) {
        LOG(Corvanta::Logger::Error, SingleInstanceCategory, "No incoming connection available");
        return;
    }
    LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "Incoming connection received");
    // The socket is its own context here, so this connection outlives the cutting of the reading
    // handlers in Receive and frees the socket once closing completes.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto peer = PeerUserId(socket->socketDescriptor());
    // An empty optional differs from every number, so an unknown peer is dropped too. For a client
    // of user 1000, a peer of 1000 passes, while 1001 and an unknown one do not.
    if (peer != unsigned(::getuid())) {
        if (peer)
            LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a connection of another user (uid %u)", *peer);
        else
            LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a connection whose user cannot be told");
        socket->abort();
        // The disconnected signal may already have asked for deletion; asking twice is harmless in
        // Qt.
        socket->deleteLater();
        return;
    }
    Receive(socket);
}

// Collects one message and ends the connection by one of three routes: an answer, a message cut
// short, or the deadline. Each route goes through `finish`, so the message is handled at most
// once.
void SingleInstance::Receive(QLocalSocket *socket)
{
    // The connection's handlers hang off `watch`, so that cutting them ends the reading at once.
    auto *watch = new QObject(socket);
    auto *deadline = new QTimer(watch);
    deadline->setObjectName(QStringLiteral("handOffDeadline"));
    const auto finish = [socket, watch, deadline] {
        deadline->stop();
        // Without this, closing would emit disconnected and enter `read` a second time.
        QObject::disconnect(socket, nullptr, watch, nullptr);
        socket->close();
        // An already unconnected socket will not emit disconnected again, so it is deleted here.
        // One still sending its answer is freed later by the connection made in HandleConnection.
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    };

    // The sender hears whether its link was taken before the connection closes.
    const auto answer = [socket, finish](const std::string &refusal) {
        // Closing sends what is still written out before the connection ends.
        if (socket->state() == QLocalSocket::ConnectedState)
            socket->write(SingleInstanceMessage::EncodeAnswer({refusal.empty(), QString::fromStdString(refusal)}));
        finish();
    };
    // `ended` says that no more bytes will come, so whatever has arrived is decoded even if it is
    // short. Bytes are peeked, not consumed, and stay in the socket until the message is whole.
    const auto read = [socket, finish, answer](bool ended) {
        // Decoding waits for the whole message, so a sender that drips bytes costs no copies.
        if (!ended && socket->bytesAvailable() < SingleInstanceMessage::Size(socket->peek(4)))
            return;
        // The copy is capped at the four-byte length prefix plus the largest message, however much
        // the sender has written.
        const QByteArray bytes = socket->peek(4 + qint64(SingleInstanceMessage::MaxSize));
        QUrl url;
        const auto decoded = SingleInstanceMessage::Decode(bytes, url);
        switch (decoded) {
        case SingleInstanceMessage::Decoded::Url:
            // Serve runs before the answer is written, so the sender's wait covers the handling of
            // the link.
            answer(Serve(url));
            break;
        case SingleInstanceMessage::Decoded::Incomplete:
            // If 30 bytes came of a message announcing 60, the log says 26 of 60, since the prefix
            // is not counted.
            finish();
            if (bytes.size() < 4)
                LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a truncated message (%lld bytes)",
                    static_cast<long long>(bytes.size()));
            else
                LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a truncated message (%lld of %u bytes)",
                    static_cast<long long>(bytes.size()) - 4, SingleInstanceMessage::Length(bytes));
            break;
        case SingleInstanceMessage::Decoded::Oversized: {
            LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped an oversized message (%u bytes)",
                SingleInstanceMessage::Length(bytes));
            const std::string reason = OversizedLinkReason(SingleInstanceMessage::Length(bytes));
            // The sender is answered first, so it does not wait for the notice in this client's
            // window.
            answer(reason);
            TellRefusal(reason);
            break;
        }
        case SingleInstanceMessage::Decoded::NotAUrl: {
            LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a message that is not a URL");
            const std::string reason = RefusedLinkReason(QUrl());
            answer(reason);
            TellRefusal(reason);
            break;
        }
        }
    };

    connect(socket, &QLocalSocket::readyRead, watch, [socket, read] {
        LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "%llu bytes available",
            static_cast<unsigned long long>(socket->bytesAvailable()));
        read(false);
    });
    connect(socket, &QLocalSocket::disconnected, watch, [read] { read(true); });
    deadline->setSingleShot(true);
    // The deadline is copied in, so the log names the value this connection started with.
    connect(deadline, &QTimer::timeout, watch, [socket, finish, ms = handOffDeadlineMs] {
        LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a message not complete within %d ms (%lld bytes)", ms,
            static_cast<long long>(socket->bytesAvailable()));
        finish();
    });
    deadline->start(handOffDeadlineMs);
    // Bytes that came before the handlers were connected may bring no further signal, and a peer
    // that has already left brings none, so both cases are read by hand.
    if (socket->bytesAvailable() > 0 || socket->state() != QLocalSocket::ConnectedState)
        read(socket->state() != QLocalSocket::ConnectedState);
}

// Returns the refusal reason for the sender, or empty text. An empty URL asks for nothing but the
// window to come forward.
std::string SingleInstance::Serve(const QUrl &url)
{
    const std::string shown = ForLog(url);
    LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "Received URI: %s", shown.c_str());
    auto *app = CorvantaApp::Instance();
    const auto window = app ? app->GetMainWindow().lock() : nullptr;
    if (!window)
        return {};
    if (!url.isEmpty()) {
        if (auto link = ParseDeepLink(url)) {
            window->OpenDeepLink(std::move(*link));
        } else {
            LOG(Corvanta::Logger::Error, SingleInstanceCategory, "Failed to parse URI: %s", shown.c_str());
            const std::string refusal = RefusedLinkReason(url);
            // This shows the notice and raises the window itself, so the call at the end is not
            // needed on this path.
            TellRefusal(refusal);
            return refusal;
        }
    }
    BringForward();
    return {};
}

// Shows the reason to the user of the running client, in addition to the answer the sender gets.
// Without a main window it does nothing.
void SingleInstance::TellRefusal(const std::string &reason)
{
    auto *app = CorvantaApp::Instance();
    if (const auto window = app ? app->GetMainWindow().lock() : nullptr) {
        ShowRefusedLinkNotice(*window, reason);
        BringForward();
    }
}
