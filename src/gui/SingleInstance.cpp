#include "SingleInstance.h"

#include "CorvantaApp.h"
#include "DeepLink.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Logger.h>

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace {

constexpr auto Category = "SingleInstance";
constexpr int WaitMs = 1000;
constexpr quint32 NullLength = 0xFFFFFFFFu;

quint32 PeekLength(QLocalSocket &socket)
{
    const QByteArray head = socket.peek(4);
    return (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16) | (quint32(quint8(head[2])) << 8)
        | quint32(quint8(head[3]));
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
        LOG(Corvanta::Logger::Debug, Category, "No existing instance found");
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
    LOG(Corvanta::Logger::Debug, Category, "Starting instance server");
    server = std::make_unique<QLocalServer>();
    connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::HandleConnection);

    // Only the holder of the lock may remove a socket file left behind by a crashed instance.
    lock = std::make_unique<QLockFile>(ServerName() + ".lock");
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) || (QLocalServer::removeServer(ServerName()), !server->listen(ServerName()))) {
        LOG(Corvanta::Logger::Error, Category, "Failed to start instance server");
        return false;
    }
    return true;
}

bool SingleInstance::ReadUrl(QLocalSocket &socket, QUrl &url)
{
    while (socket.bytesAvailable() < 5) {
        if (!socket.waitForReadyRead(WaitMs))
            break;
        LOG(Corvanta::Logger::Debug, Category, "%llu bytes available",
            static_cast<unsigned long long>(socket.bytesAvailable()));
    }
    if (socket.bytesAvailable() < 4) {
        LOG(Corvanta::Logger::Warning, Category, "Dropped a truncated message (%lld bytes)",
            static_cast<long long>(socket.bytesAvailable()));
        return false;
    }
    const quint32 length = PeekLength(socket);
    if (length == NullLength) {
        url = QUrl();
        return true;
    }
    if (length > MaxMessageSize) {
        LOG(Corvanta::Logger::Warning, Category, "Dropped an oversized message (%u bytes)", length);
        return false;
    }
    while (socket.bytesAvailable() < qint64(length) + 4) {
        if (!socket.waitForReadyRead(WaitMs)) {
            LOG(Corvanta::Logger::Warning, Category, "Dropped a truncated message (%lld of %u bytes)",
                static_cast<long long>(socket.bytesAvailable()) - 4, length);
            return false;
        }
    }
    QDataStream stream(&socket);
    stream >> url;
    if (stream.status() != QDataStream::Ok || (!url.isEmpty() && !url.isValid())) {
        LOG(Corvanta::Logger::Warning, Category, "Dropped a message that is not a URL");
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
        LOG(Corvanta::Logger::Error, Category, "No incoming connection available");
        return;
    }
    LOG(Corvanta::Logger::Debug, Category, "Incoming connection received");
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);

    QUrl url;
    if (ReadUrl(*socket, url)) {
        const QByteArray encoded = url.toEncoded();
        LOG(Corvanta::Logger::Debug, Category, "Received URI: %s", encoded.constData());
        auto *app = CorvantaApp::Instance();
        if (const auto window = app ? app->GetMainWindow().lock() : nullptr) {
            if (!url.isEmpty()) {
                if (auto link = ParseDeepLink(url))
                    window->OpenDeepLink(std::move(*link));
                else
                    LOG(Corvanta::Logger::Error, Category, "Failed to parse URI: %s", encoded.constData());
            }
            BringForward();
        }
    }
    socket->close();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
}
