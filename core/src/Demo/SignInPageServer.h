#pragma once

#include <QByteArray>
#include <QHash>
#include <QUrl>

#include <mutex>
#include <string>

class QObject;
class QTcpServer;
class QTcpSocket;
class QThread;

namespace Corvanta::Demo {

// Serves the demo identity provider's pages (SignInPages) to the user's browser over plain HTTP/1.1
// on the loopback interface, from a thread of its own; it starts on the first sign-in. One request
// per connection.
class SignInPageServer {
public:
    static SignInPageServer &Instance();

    // "http://127.0.0.1:<port>"; throws Backend::Exception when no port can be opened. Not to be called
    // from the server's own thread.
    QUrl BaseUrl();
    // The page at `path` as text; empty, rather than a failure, when no port can be opened.
    std::string PageAddress(const QString &path);

private:
    SignInPageServer() = default;
    bool Listen();
    void Accept();
    void Read(QTcpSocket *socket);
    void Reply(QTcpSocket *socket, int status, const QByteArray &location, const QByteArray &body);

    std::mutex mutex;
    QThread *thread = nullptr;
    QUrl baseUrl;
    // Lives on the server's thread; the server's and the sockets' connections are made to it.
    QObject *context = nullptr;
    // Touched on the server's thread only.
    QTcpServer *server = nullptr;
    QHash<QTcpSocket *, QByteArray> received;
};

} // namespace Corvanta::Demo
