/*
 * Carries requests and answers over one WebSocket. Send numbers a request and keeps it in
 * `pending`; Receive parses what arrives, and Route gives it to the waiting request or else to the
 * listener of the handle that sent it. `deadlines` holds the same transactions as `pending`, so a
 * change to one needs the matching change to the other. Handlers may call back into this object,
 * which is why entries leave the maps before their handlers run. Failures of the connection meet
 * in Lose, which tells the owner and then closes.
 */
#include "Janus/JanusSignaling.h"

#include "Corvanta/Logger.h"
#include "Janus/JanusRequests.h"

#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

#include <vector>

namespace Corvanta::Janus {
namespace {

constexpr auto JanusCategory = "Janus";
using Requests::MaxMessageBytes;
using Requests::SubProtocol;
// Time-outs are looked for only at this interval, so one can be noticed up to half a second late.
constexpr int SweepIntervalMs = 500;

// What a request is, for log lines that never carry its values (tokens, pins and secrets among them).
std::string KindOf(const nlohmann::json &request)
{
    // A join sent to the plugin reads "message/join", a keepalive just "keepalive".
    std::string kind = request.value("janus", std::string());
    if (const auto body = request.find("body"); body != request.end() && body->is_object())
        kind += "/" + body->value("request", std::string());
    return kind;
}

} // namespace

JanusSignaling::JanusSignaling(QObject *parent)
    : QObject(parent),
      deadlines(std::chrono::milliseconds(DefaultTransactionTimeoutMs), std::chrono::milliseconds(SweepIntervalMs))
{
    sweepTimer.setObjectName("JanusTransactionTimeouts");
    sweepTimer.setInterval(SweepIntervalMs);
    connect(&sweepTimer, &QTimer::timeout, this, [this] { SweepTransactions(false); });
    keepaliveTimer.setObjectName("JanusKeepalive");
    keepaliveTimer.setInterval(KeepaliveIntervalMs);
    connect(&keepaliveTimer, &QTimer::timeout, this, [this] { SendKeepalive(); });
}

JanusSignaling::~JanusSignaling()
{
    // Close fails a keepalive still waiting, and that failure calls Lose. With the handler gone,
    // the owner hears of no loss from an object being destroyed. Other waiting answers still run
    // here, so what they captured must still be alive.
    lost = {};
    Close();
}

void JanusSignaling::Open(const QUrl &url, std::function<void()> onOpened, LostHandler onLost)
{
    // Requests of an earlier conversation fail before the new handlers are set.
    Close();
    opened = std::move(onOpened);
    lost = std::move(onLost);
    socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket->setMaxAllowedIncomingMessageSize(MaxMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(MaxMessageBytes);
    connect(socket, &QWebSocket::connected, this, [this] {
        // A server may accept the WebSocket without agreeing to the sub-protocol. That counts as a
        // loss, and `opened` is not called.
        if (socket->subprotocol() != SubProtocol) {
            Lose("the server does not speak the Janus protocol");
            return;
        }
        // Set before the callback runs, so that it can send its first request at once.
        open = true;
        sweepTimer.start();
        if (opened)
            opened();
    });
    // A failing socket can report both an error and a disconnect. The first one leads to Close,
    // which cuts the socket's signals to this object, so the owner hears one reason.
    connect(socket, &QWebSocket::disconnected, this, [this] { Lose(WhyClosed()); });
    // Qt 6.4's QWebSocket names the signal "error" (errorOccurred came with 6.5).
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) { Lose(socket->errorString().toStdString()); });
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) { Receive(text); });
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({SubProtocol});
    socket->open(url, options);
}

// The socket closes itself on a message over the limit, with "too much data" as its own close code:
// that is no server ending the conversation.
std::string JanusSignaling::WhyClosed() const
{
    if (socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        return "the server sent a message larger than the client takes (" + std::to_string(MaxMessageBytes / (1024 * 1024)) +
               " MiB), so the client closed the connection";
    return "the server closed the connection";
}

void JanusSignaling::Close()
{
    // Cleared before the pending requests fail: a handler that sends again from its failure is
    // told "not connected" instead of adding a request to a closing socket.
    open = false;
    session = 0;
    sweepTimer.stop();
    keepaliveTimer.stop();
    listeners.clear();
    FailPending("the connection was closed");
    if (socket) {
        QWebSocket *closing = socket;
        socket = nullptr;
        // Cut off before the abort, whose disconnected signal would otherwise come back as a loss.
        // The deletion is deferred because Close can run inside one of the socket's own signals.
        closing->disconnect(this);
        closing->abort();
        closing->deleteLater();
    }
}

void JanusSignaling::Finish(QObject *keeper)
{
    lost = {};
    open = false;
    session = 0;
    sweepTimer.stop();
    keepaliveTimer.stop();
    listeners.clear();
    // Dropped without a call, unlike in Close: whoever still waits for an answer hears nothing
    // more.
    pending.clear();
    deadlines.Clear();
    if (!socket)
        return;
    QWebSocket *closing = socket;
    socket = nullptr;
    closing->disconnect(this);
    // As a child of this object the socket would be deleted with it, before its last messages are
    // out. Qt needs `keeper` to live on the same thread.
    closing->setParent(keeper);
    connect(closing, &QWebSocket::disconnected, closing, &QObject::deleteLater);
    // A server that never answers the close is not waited for long.
    QTimer::singleShot(2000, closing, &QObject::deleteLater);
    closing->close();
}

bool JanusSignaling::IsOpen() const
{
    return open;
}

void JanusSignaling::SetSession(uint64_t id)
{
    session = id;
    if (session != 0)
        keepaliveTimer.start();
    else
        keepaliveTimer.stop();
}

void JanusSignaling::Send(nlohmann::json request, uint64_t handle, AnswerHandler answer)
{
    const std::string kind = KindOf(request);
    if (!open) {
        // Failed from the event loop, so the handler does not run before Send has returned, and
        // not at all if this object is gone by then.
        if (answer)
            QTimer::singleShot(0, this, [answer] { answer(nullptr, "not connected"); });
        return;
    }
    // The count goes on across Close and Open, so a new request does not reuse the name of an old
    // one.
    const std::string transaction = "t" + std::to_string(++lastTransaction);
    request["transaction"] = transaction;
    // "create" asks for a new session and so names none.
    if (session != 0 && request.value("janus", std::string()) != "create")
        request["session_id"] = session;
    if (handle != 0)
        request["handle_id"] = handle;
    const bool plugin = request.value("janus", std::string()) == "message";
    pending[transaction] = Pending{kind, plugin, std::move(answer)};
    deadlines.Wait(transaction, std::chrono::steady_clock::now());
    LOG(Logger::Trace, JanusCategory, "Sending %s (%s)", kind.c_str(), transaction.c_str());
    socket->sendTextMessage(QString::fromStdString(request.dump()));
}

void JanusSignaling::SetHandleListener(uint64_t handle, MessageHandler listener)
{
    listeners[handle] = std::move(listener);
}

void JanusSignaling::RemoveHandleListener(uint64_t handle)
{
    listeners.erase(handle);
}

void JanusSignaling::Receive(const QString &text)
{
    // Told before parsing, so a text that turns out unreadable counts as heard too.
    deadlines.Heard(std::chrono::steady_clock::now());
    const QByteArray utf8 = text.toUtf8();
    const auto message = ParseMessage(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!message) {
        LOG(Logger::Warning, JanusCategory, "Ignoring a message the server sent that is not one of its protocol (%lld bytes)",
            static_cast<long long>(utf8.size()));
        return;
    }
    Route(*message);
}

void JanusSignaling::Route(const Message &message)
{
    // A plugin request "t7" gets two messages: its ack leaves the entry waiting, and the event
    // with the same "t7" ends it. For a keepalive the ack is already the answer.
    if (!message.transaction.empty()) {
        const auto it = pending.find(message.transaction);
        if (it != pending.end()) {
            // A plugin message's ack says only that the server has it; its answer follows.
            if (std::holds_alternative<Ack>(message.body) && it->second.plugin)
                return;
            // Taken out and erased first, since the handler may send or close and so change
            // `pending`.
            AnswerHandler answer = std::move(it->second.answer);
            pending.erase(it);
            deadlines.Answered(message.transaction);
            if (answer)
                answer(&message, {});
            return;
        }
    }
    if (std::holds_alternative<SessionTimeout>(message.body)) {
        Lose("the server ended the session");
        return;
    }
    // Answers to requests that already timed out, and messages about handles that are gone, end here.
    const auto listener = listeners.find(message.sender);
    if (message.sender == 0 || listener == listeners.end()) {
        LOG(Logger::Trace, JanusCategory, "Dropping a message of no known transaction or handle");
        return;
    }
    // A copy, because the handler may remove or replace its own listener, which would destroy the
    // function while it runs.
    MessageHandler handler = listener->second;
    handler(message);
}

void JanusSignaling::SweepTransactions(bool expireAll)
{
    // Names are gathered first, as the loop below erases from `pending`.
    std::vector<std::string> transactions;
    if (expireAll) {
        for (const auto &[transaction, request] : pending)
            transactions.push_back(transaction);
        deadlines.Clear();
    } else {
        transactions = deadlines.Sweep(std::chrono::steady_clock::now());
    }
    std::vector<std::pair<std::string, AnswerHandler>> expired;
    std::string hung;
    for (const auto &transaction : transactions) {
        const auto it = pending.find(transaction);
        if (it == pending.end())
            continue;
        LOG(Logger::Warning, JanusCategory, "No answer to %s in time", it->second.kind.c_str());
        // The first request that went to the server's core gives the reason for the loss; a plugin
        // request such as "message/join" does not.
        if (!it->second.plugin && hung.empty())
            hung = it->second.kind;
        expired.emplace_back(it->second.kind, std::move(it->second.answer));
        pending.erase(it);
    }
    // The server's core answers its own requests (keepalive, attach, trickle …) itself: one of them left
    // unanswered means it hangs, and the session is lost. A plugin handles its messages on a thread of
    // its own and drops those of a handle that went meanwhile: such a request fails alone, and whoever
    // sent it decides what that ends.
    if (!hung.empty() && session != 0)
        Lose("the server stopped answering: no answer to " + hung + " in time");
    // These left `pending` already, so a loss just above did not fail them a second time. They run
    // after the owner has heard of it. Without a session, as when "create" gets no answer, the
    // request fails alone.
    for (auto &[kind, answer] : expired)
        if (answer)
            answer(nullptr, "the server did not answer " + kind + " in time");
}

void JanusSignaling::SendKeepalive()
{
    if (session == 0)
        return;
    Send(Requests::Keepalive(), 0, [this](const Message *answer, const std::string &failure) {
        if (!answer)
            Lose("the server stopped answering: " + failure);
    });
}

void JanusSignaling::ExpireTimers()
{
    // The sweep goes first, or it would expire the keepalive sent below. It can also end the
    // connection, which stops the keepalive timer; hence the check.
    SweepTransactions(true);
    if (keepaliveTimer.isActive())
        SendKeepalive();
}

void JanusSignaling::Lose(const std::string &reason)
{
    // No socket means the connection has already ended, so a second report is ignored.
    if (!socket)
        return;
    // The owner hears why first; the requests still waiting fail after it.
    LostHandler handler = std::move(lost);
    // Emptied before the call: a keepalive that fails during Close comes back here and must not
    // tell the owner again.
    lost = {};
    if (handler)
        handler(reason);
    Close();
}

void JanusSignaling::FailPending(const std::string &failure)
{
    // Moved out so that handlers calling back find an empty map and not the one being walked.
    auto failed = std::move(pending);
    pending.clear();
    deadlines.Clear();
    for (auto &[transaction, request] : failed)
        if (request.answer)
            request.answer(nullptr, failure);
}

} // namespace Corvanta::Janus
