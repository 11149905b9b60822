/*
 * Answers HTTP requests from tables keyed by path, driven by Qt socket signals, so the thread's
 * event loop must run for anything to be served. A new connection goes to Serve, which gathers the
 * request until its header is complete, counts it, and then either parks the socket or passes it
 * to Answer. Release sends parked sockets through the same Answer, which looks the response up at
 * that moment, so a page set during a hold is the one sent.
 */
#pragma once

#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <utility>

// A small HTTP server on the loopback address: each path answers with a fixed status, page and
// headers, and every request is counted. Enough for a browser to load pages without a network.
class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // complete lines, each ending in "\r\n"
    };

    LoopbackHttpServer()
    {
        // With no port given the system picks a free one, which Url reads back.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One signal may stand for several connections, so the queue is drained.
            while (QTcpSocket *socket = server.nextPendingConnection())
                Serve(socket);
        });
    }

    void SetPage(const QString &path, const QByteArray &html) { responses[path] = {200, html, {}}; }
    void SetResponse(const QString &path, const Response &response) { responses[path] = response; }
    void SetRedirect(const QString &path, const QString &target)
    {
        responses[path] = {302, {}, "Location: " + Url(target).toEncoded() + "\r\n"};
    }

    // Requests of that path wait for their answer until Release.
    void Hold(const QString &path) { held.insert(path); }
    void Release(const QString &path)
    {
        held.remove(path);
        // The list is emptied first, because entries for other paths are appended to it again
        // below.
        const auto waiting = std::exchange(waitingAnswers, {});
        for (const auto &[socket, waitingPath] : waiting) {
            if (waitingPath != path)
                waitingAnswers.append({socket, waitingPath});
            else if (socket)
                Answer(socket, path);
        }
    }

    QUrl Url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }
    int Requests(const QString &path) const { return requests.value(path); }

private:
    void Serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A header may arrive in pieces, so the bytes so far are kept on the socket itself.
            socket->setProperty("request", socket->property("request").toByteArray() + socket->readAll());
            const QByteArray request = socket->property("request").toByteArray();
            if (!request.contains("\r\n\r\n"))
                return;
            // "GET /a?x=1 HTTP/1.1" gives "/a?x=1": a query is part of the key.
            const QString path = QString::fromLatin1(request.split(' ').value(1));
            // Counted before the hold check, so a test can see that a held request has arrived.
            requests[path] += 1;
            if (held.contains(path)) {
                waitingAnswers.append({socket, path});
                return;
            }
            Answer(socket, path);
        });
    }

    void Answer(QTcpSocket *socket, const QString &path)
    {
        const Response response = responses.value(path, Response{404, "<html><body>Not found</body></html>", {}});
        socket->write("HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\n"
                      "Content-Type: text/html; charset=utf-8\r\n"
                      "Cache-Control: no-store\r\n"
                      "Connection: close\r\n"
                      "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n" +
                      response.extraHeaders + "\r\n" + response.body);
        // Closes only once the written bytes have gone out.
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QMap<QString, Response> responses;
    QMap<QString, int> requests;
    QSet<QString> held;
    QList<std::pair<QPointer<QTcpSocket>, QString>> waitingAnswers;
};
