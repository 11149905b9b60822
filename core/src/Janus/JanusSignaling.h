#pragma once

#include "Janus/AnswerDeadlines.h"
#include "Janus/JanusMessages.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QWebSocket;

namespace Corvanta::Janus {

// The WebSocket conversation with one Janus server (sub-protocol "janus-protocol"): requests in
// transactions that end in their answer, a failure or a time-out, the session's keepalive, and the
// server's own messages routed to the plugin handle they concern. It lives on the engine's thread
// and is used only there.
class JanusSignaling : public QObject {
public:
    // The final answer of a request; `failure` says why there is none (then `answer` is null).
    using AnswerHandler = std::function<void(const Message *answer, const std::string &failure)>;
    using MessageHandler = std::function<void(const Message &message)>;
    using LostHandler = std::function<void(const std::string &reason)>;

    static constexpr int DefaultTransactionTimeoutMs = 10000;
    // Well inside the server's session time-out (60 s in our configuration).
    static constexpr int KeepaliveIntervalMs = 25000;

    explicit JanusSignaling(QObject *parent = nullptr);
    ~JanusSignaling() override;

    // `opened` once the server accepted the WebSocket; `lost` once when it closes, fails or stops
    // answering afterwards (not after Close).
    void Open(const QUrl &url, std::function<void()> opened, LostHandler lost);
    // Fails every request still waiting and closes the socket.
    void Close();
    // Ends without failing anything: what was sent still reaches the server, then the socket closes.
    // The socket outlives this object on `keeper` until then.
    void Finish(QObject *keeper);
    bool IsOpen() const;

    // The session the requests belong to; keepalives run while one is set.
    void SetSession(uint64_t session);
    uint64_t GetSession() const { return session; }
    // Sends a request of the session (handle 0) or of one of its plugin handles. A plugin message's
    // "ack" only says the server has it; the answer is its event (or a synchronous success).
    void Send(nlohmann::json request, uint64_t handle, AnswerHandler answer = {});
    // Messages the server sends by itself about a handle: events, trickled candidates, hang-ups.
    void SetHandleListener(uint64_t handle, MessageHandler listener);
    void RemoveHandleListener(uint64_t handle);

    // As if every running timer had run out now (time-outs and the keepalive), for tests.
    void ExpireTimers();

private:
    struct Pending {
        std::string kind;
        bool plugin = false;
        AnswerHandler answer;
    };
    void Receive(const QString &text);
    void Route(const Message &message);
    void SweepTransactions(bool expireAll);
    void SendKeepalive();
    void Lose(const std::string &reason);
    std::string WhyClosed() const;
    void FailPending(const std::string &failure);

    QWebSocket *socket = nullptr;
    std::function<void()> opened;
    LostHandler lost;
    bool open = false;
    uint64_t session = 0;
    uint64_t lastTransaction = 0;
    std::map<std::string, Pending> pending;
    AnswerDeadlines deadlines;
    std::map<uint64_t, MessageHandler> listeners;
    QTimer sweepTimer;
    QTimer keepaliveTimer;
};

} // namespace Corvanta::Janus
