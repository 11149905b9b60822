#include "SingleInstance.h"

#include "CorvantaApp.h"
#include "SingleInstanceMessage.h"
#include "services/DeepLink.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Logger.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace {

constexpr auto SingleInstanceCategory = "SingleInstance";
constexpr int WaitMs = 1000;

} // namespace

std::shared_ptr<SingleInstance> SingleInstance::Instance()
{
    static std::shared_ptr<SingleInstance> instance(new SingleInstance);
    return instance;
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName()
{
    // A plain name would land in /tmp, shared by every user of the machine; a path in the user's
    // runtime folder keeps one user's links away from another's client.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/corvanta-instance-%1").arg(getuid());
}

bool SingleInstance::NotifyExistingInstance(const QUrl &url)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(), QIODevice::ReadWrite);
    if (!socket.waitForConnected(WaitMs)) {
        LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "No existing instance found");
        return false;
    }
    QDataStream stream(&socket);
    stream << url;
    socket.waitForBytesWritten(WaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WaitMs);
    return true;
}

bool SingleInstance::StartServer()
{
    if (server)
        return true;
    LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "Starting instance server");
    server = std::make_unique<QLocalServer>();
    connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::HandleConnection);

    // Only the holder of the lock may remove a socket file left behind by a crashed instance.
    lock = std::make_unique<QLockFile>(ServerName() + ".lock");
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) || (QLocalServer::removeServer(ServerName()), !server->listen(ServerName()))) {
        LOG(Corvanta::Logger::Error, SingleInstanceCategory, "Failed to start instance server");
        return false;
    }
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
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    Receive(socket);
}

void SingleInstance::Receive(QLocalSocket *socket)
{
    // The connection's handlers hang off `watch`, so that cutting them ends the reading at once.
    auto *watch = new QObject(socket);
    auto *deadline = new QTimer(watch);
    const auto finish = [socket, watch, deadline] {
        deadline->stop();
        QObject::disconnect(socket, nullptr, watch, nullptr);
        socket->close();
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    };

    const auto read = [socket, finish](bool ended) {
        // Decoding waits for the whole message, so a sender that drips bytes costs no copies.
        if (!ended && socket->bytesAvailable() < SingleInstanceMessage::Size(socket->peek(4)))
            return;
        const QByteArray bytes = socket->peek(4 + qint64(SingleInstanceMessage::MaxSize));
        QUrl url;
        const auto decoded = SingleInstanceMessage::Decode(bytes, url);
        finish();
        switch (decoded) {
        case SingleInstanceMessage::Decoded::Url:
            Serve(url);
            break;
        case SingleInstanceMessage::Decoded::Incomplete:
            if (bytes.size() < 4)
                LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a truncated message (%lld bytes)",
                    static_cast<long long>(bytes.size()));
            else
                LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a truncated message (%lld of %u bytes)",
                    static_cast<long long>(bytes.size()) - 4, SingleInstanceMessage::Length(bytes));
            break;
        case SingleInstanceMessage::Decoded::Oversized:
            LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped an oversized message (%u bytes)",
                SingleInstanceMessage::Length(bytes));
            break;
        case SingleInstanceMessage::Decoded::NotAUrl:
            LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a message that is not a URL");
            break;
        }
    };

    connect(socket, &QLocalSocket::readyRead, watch, [socket, read] {
        LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "%llu bytes available",
            static_cast<unsigned long long>(socket->bytesAvailable()));
        read(false);
    });
    connect(socket, &QLocalSocket::disconnected, watch, [read] { read(true); });
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, watch, [socket, finish, ms = handOffDeadlineMs] {
        LOG(Corvanta::Logger::Warning, SingleInstanceCategory, "Dropped a message not complete within %d ms (%lld bytes)", ms,
            static_cast<long long>(socket->bytesAvailable()));
        finish();
    });
    deadline->start(handOffDeadlineMs);
    if (socket->bytesAvailable() > 0 || socket->state() != QLocalSocket::ConnectedState)
        read(socket->state() != QLocalSocket::ConnectedState);
}

void SingleInstance::Serve(const QUrl &url)
{
    const QByteArray encoded = url.toEncoded();
    LOG(Corvanta::Logger::Debug, SingleInstanceCategory, "Received URI: %s", encoded.constData());
    auto *app = CorvantaApp::Instance();
    const auto window = app ? app->GetMainWindow().lock() : nullptr;
    if (!window)
        return;
    if (!url.isEmpty()) {
        if (auto link = ParseDeepLink(url))
            window->OpenDeepLink(std::move(*link));
        else
            LOG(Corvanta::Logger::Error, SingleInstanceCategory, "Failed to parse URI: %s", encoded.constData());
    }
    BringForward();
}
