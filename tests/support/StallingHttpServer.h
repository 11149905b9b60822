#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A loopback HTTP server on a thread of its own, for clients that block the test's thread or run on
// the core's: every GET is answered with a body of `size` bytes that `content` fills, but only the
// first `sendBytes` of it are sent (all when negative), after which the connection stays open without
// another byte until the server goes. `answer` false holds the connection open before the status line,
// as a server that never answers. The declared length may differ from what is sent (`declaredSize`).
// With `dripEvery`, the rest of the body follows the first `sendBytes` one byte at a time, at that
// pace, as a server that drips its answer: never silent long enough for a stall.
class StallingHttpServer {
public:
    struct Behaviour {
        bool answer = true;
        qint64 size = 0;
        qint64 sendBytes = -1;
        qint64 declaredSize = -1; // the size when negative
        // Fills `length` bytes of the body from `offset`; repeats `body` when not given.
        std::function<void(char *buffer, qint64 offset, qint64 length)> content;
        QByteArray body;
        std::chrono::milliseconds dripEvery{0};
    };

    explicit StallingHttpServer(Behaviour behaviour) : behaviour(std::move(behaviour))
    {
        if (!this->behaviour.content && !this->behaviour.body.isEmpty()) {
            const QByteArray body = this->behaviour.body;
            if (this->behaviour.size == 0)
                this->behaviour.size = body.size();
            this->behaviour.content = [body](char *buffer, qint64 offset, qint64 length) {
                for (qint64 i = 0; i < length; ++i)
                    buffer[i] = body.at((offset + i) % body.size());
            };
        }
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        port = ntohs(address.sin_port);
        [[maybe_unused]] const int piped = ::pipe2(wake, O_CLOEXEC);
        thread = std::thread([this] { Run(); });
    }

    ~StallingHttpServer()
    {
        stopping = true;
        [[maybe_unused]] const auto written = ::write(wake[1], "x", 1);
        thread.join();
        for (const int client : clients)
            ::close(client);
        ::close(listener);
        ::close(wake[0]);
        ::close(wake[1]);
    }

    QUrl Url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }
    qint64 BytesSent() const { return sent; }
    int Requests() const { return requests; }
    // Whether the server has sent all it means to and now holds the connection open.
    bool Stalled() const { return stalled; }

private:
    bool WaitReadable(int fd)
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        return ::poll(fds, 2, -1) > 0 && !(fds[1].revents & POLLIN) && !stopping;
    }

    bool SendAll(int client, const char *data, qint64 length)
    {
        while (length > 0) {
            pollfd fds[2] = {{client, POLLOUT, 0}, {wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN) || stopping)
                return false;
            const ssize_t written = ::send(client, data, size_t(length), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            data += written;
            length -= written;
            sent += written;
        }
        return true;
    }

    void Serve(int client)
    {
        QByteArray request;
        while (!request.contains("\r\n\r\n")) {
            if (!WaitReadable(client))
                return;
            char buffer[4096];
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, got);
        }
        ++requests;
        if (!behaviour.answer) {
            stalled = true;
            return;
        }
        const qint64 declared = behaviour.declaredSize >= 0 ? behaviour.declaredSize : behaviour.size;
        const QByteArray header = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                  + QByteArray::number(declared) + "\r\nConnection: close\r\n\r\n";
        if (!SendAll(client, header.constData(), header.size()))
            return;
        const qint64 total = behaviour.sendBytes >= 0 ? std::min(behaviour.sendBytes, behaviour.size) : behaviour.size;
        std::vector<char> chunk(1 << 20);
        for (qint64 offset = 0; offset < total;) {
            const qint64 length = std::min<qint64>(qint64(chunk.size()), total - offset);
            behaviour.content(chunk.data(), offset, length);
            if (!SendAll(client, chunk.data(), length))
                return;
            offset += length;
        }
        if (behaviour.dripEvery.count() > 0) {
            for (qint64 offset = total; offset < behaviour.size; ++offset) {
                pollfd fds[1] = {{wake[0], POLLIN, 0}};
                if (::poll(fds, 1, int(behaviour.dripEvery.count())) != 0 || stopping)
                    return;
                behaviour.content(chunk.data(), offset, 1);
                if (!SendAll(client, chunk.data(), 1))
                    return;
            }
        }
        if (behaviour.sendBytes >= 0 && behaviour.sendBytes < behaviour.size && behaviour.dripEvery.count() == 0)
            stalled = true;
        else
            ::shutdown(client, SHUT_WR);
    }

    void Run()
    {
        while (!stopping) {
            if (!WaitReadable(listener))
                return;
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            clients.push_back(client);
            Serve(client);
        }
    }

    Behaviour behaviour;
    int listener = -1;
    int wake[2] = {-1, -1};
    quint16 port = 0;
    std::vector<int> clients;
    std::atomic<bool> stopping{false};
    std::atomic<qint64> sent{0};
    std::atomic<int> requests{0};
    std::atomic<bool> stalled{false};
    std::thread thread;
};
