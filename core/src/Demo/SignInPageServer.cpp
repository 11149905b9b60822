/*
 * Runs a small loopback HTTP server on its own thread and routes each complete request to the code
 * that answers it. BaseUrl starts the thread and has Listen open a port there; Accept then gives
 * each connection a buffer, Read fills it until a whole request has arrived, and Reply sends the
 * answer and closes. The mutex covers the start-up and the address, while the sockets and their
 * buffers belong to the server's thread.
 */
#include "Demo/SignInPageServer.h"

#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Demo/LibraryAuthorizations.h"
#include "Demo/ReleaseNotesPage.h"
#include "Demo/SignInPages.h"
#include "Demo/SupportChatPage.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace Corvanta::Demo {
namespace {

constexpr auto SignInPageServerCategory = "Demo";
// The pages' forms are a few short fields; anything larger is no browser of ours.
constexpr qsizetype MaxRequestBytes = 16 * 1024;

// Codes outside the list, such as 503, get the default phrase; browsers act on the number.
QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    default: return "Error";
    }
}

// The length the headers announce for the body; -1 when it is malformed.
qsizetype ContentLength(const QList<QByteArray> &headerLines)
{
    // The first matching header decides. "Content-Length: 12" gives 12, a value of "abc" or "-5"
    // gives -1, and without the header the body counts as empty, as for a usual GET.
    for (const QByteArray &line : headerLines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            const qsizetype length = line.mid(colon + 1).trimmed().toLongLong(&ok);
            return ok && length >= 0 ? length : -1;
        }
    }
    return 0;
}

} // namespace

SignInPageServer &SignInPageServer::Instance()
{
    // Never destroyed: a browser may still ask for a page while the program exits.
    static auto *instance = new SignInPageServer;
    return *instance;
}

QUrl SignInPageServer::BaseUrl()
{
    std::lock_guard lock(mutex);
    if (!thread) {
        thread = new QThread;
        thread->setObjectName("CorvantaSignInPages");
        context = new QObject;
        context->moveToThread(thread);
        thread->start();
    }
    // Tested apart from the thread: after a failed Listen the address stays empty, so the next
    // call tries again on the same thread.
    if (baseUrl.isEmpty()) {
        bool listening = false;
        // Listen runs on the server's thread because the QTcpServer has to be created where it is
        // used. The caller waits with the mutex held, so Listen writes baseUrl without locking and
        // must not lock the mutex itself.
        QMetaObject::invokeMethod(context, [this] { return Listen(); }, Qt::BlockingQueuedConnection, &listening);
        if (!listening)
            throw Backend::Exception("The sign-in page cannot be shown.", "sign_in_unavailable", 503);
    }
    return baseUrl;
}

std::string SignInPageServer::PageAddress(const QString &path)
{
    try {
        QUrl page = BaseUrl();
        page.setPath(path);
        return page.toString().toStdString();
    } catch (const Backend::Exception &) {
        return {};
    }
}

bool SignInPageServer::Listen()
{
    if (!server) {
        server = new QTcpServer(context);
        QObject::connect(server, &QTcpServer::newConnection, context, [this] { Accept(); });
    }
    // Port 0 lets the system pick a free port, which is read back below.
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        LOG(Logger::Error, SignInPageServerCategory, "Sign-in pages cannot be served: %s", qPrintable(server->errorString()));
        return false;
    }
    baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort()));
    LOG(Logger::Info, SignInPageServerCategory, "Sign-in pages served on port %d", server->serverPort());
    return true;
}

void SignInPageServer::Accept()
{
    // One newConnection signal can stand for several waiting connections.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        received.insert(socket, {});
        QObject::connect(socket, &QTcpSocket::readyRead, context, [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, context, [this, socket] {
            received.remove(socket);
            // Deletion is deferred because this runs inside a signal of the socket itself.
            socket->deleteLater();
        });
    }
}

void SignInPageServer::Read(QTcpSocket *socket)
{
    auto buffer = received.find(socket);
    // Reply removes the buffer, so bytes that arrive after an answer are ignored here.
    if (buffer == received.end())
        return;
    buffer->append(socket->readAll());
    // The limit counts headers and body together.
    if (buffer->size() > MaxRequestBytes) {
        Reply(socket, 413, {}, "Request too large");
        return;
    }
    const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    QList<QByteArray> headerLines = buffer->left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = headerLines.takeFirst().trimmed().split(' ');
    const qsizetype length = ContentLength(headerLines);
    if (requestLine.size() != 3 || length < 0) {
        Reply(socket, 400, {}, "Malformed request");
        return;
    }
    // The 4 is the length of the separator after the headers. With headerEnd at 100 and a length
    // of 20, the request is complete at 124 bytes; until then the next readyRead continues.
    if (buffer->size() < headerEnd + 4 + length)
        return;
    SignInPages::Request request;
    request.method = requestLine[0];
    const QUrl target(QString::fromLatin1(requestLine[1]));
    request.path = target.path();
    request.query = QUrlQuery(target);
    request.form = SignInPages::ParseForm(buffer->mid(headerEnd + 4, length));
    // Paths that match none of the first three go to SignInPages, which answers unknown ones with
    // 404.
    const SignInPages::Response response = request.path.startsWith(QLatin1String("/library/"))
                                               ? LibraryAuthorizations::Instance().Answer(request)
                                           : request.path == QLatin1String(SupportChatPage::Path)
                                               ? SupportChatPage::Answer(request)
                                           : request.path.startsWith(QLatin1String(ReleaseNotesPage::Prefix))
                                               ? ReleaseNotesPage::Answer(request)
                                               : SignInPages::Answer(request);
    Reply(socket, response.status, response.location, response.body);
}

void SignInPageServer::Reply(QTcpSocket *socket, int status, const QByteArray &location, const QByteArray &body)
{
    received.remove(socket);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
    if (!location.isEmpty())
        head += "Location: " + location + "\r\n";
    head += "Content-Type: text/html; charset=utf-8\r\n"
            "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
            "Cache-Control: no-store\r\n"
            "Referrer-Policy: no-referrer\r\n"
            "X-Frame-Options: DENY\r\n"
            "Connection: close\r\n\r\n";
    socket->write(head + body);
    // The connection closes after the written bytes have gone out, so the reply is not cut off.
    socket->disconnectFromHost();
}

} // namespace Corvanta::Demo
