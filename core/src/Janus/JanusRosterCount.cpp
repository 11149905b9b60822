/*
 * Asks a Janus server who is in a room, over a WebSocket opened for this one question and closed
 * afterwards. Run blocks its caller in a local event loop while the socket's signals drive the
 * conversation: create a session, attach a handle, list the participants. The loop ends with the
 * list, a failure or the deadline, whichever comes first. The handles listed are then reduced to
 * one descriptor per user. A failure gives no value at all, which callers can tell from the empty
 * list of a room with nobody in it.
 */
#include "Janus/JanusRosterCount.h"

#include "Corvanta/Logger.h"
#include "Janus/JanusRequests.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace Corvanta::Janus {
namespace {

constexpr auto CountCategory = "Janus";
constexpr auto SubProtocol = "janus-protocol";
// A room's list is small; a server that sends more is not read.
constexpr qint64 MaxMessageBytes = 4 * 1024 * 1024;
// The VideoRoom's answer for a room it does not have.
constexpr int NoSuchRoomCode = 426;

// The conversation, one request at a time: each answer (by its transaction) leads to the next request.
class ParticipantsSession {
public:
    ParticipantsSession(uint64_t room, std::string token) : room(room), token(std::move(token))
    {
        socket.setMaxAllowedIncomingMessageSize(MaxMessageBytes);
        socket.setMaxAllowedIncomingFrameSize(MaxMessageBytes);
    }

    // Meant for one call per object, since the ids, the ended mark and the list are not reset.
    std::optional<std::vector<MemberDescriptor>> Run(const QUrl &url, std::chrono::milliseconds timeout)
    {
        QTimer deadline;
        deadline.setSingleShot(true);
        // The loop is the receiver of each connection, so the single disconnect after it can cut
        // all of the socket's signals at once.
        QObject::connect(&deadline, &QTimer::timeout, &loop, [this] { End("no answer in time"); });
        QObject::connect(&socket, &QWebSocket::connected, &loop, [this] {
            // Checked before anything is sent: a server may accept the WebSocket without choosing
            // the subprotocol, and the name is then empty.
            if (socket.subprotocol() != SubProtocol)
                End("the server does not speak the Janus protocol");
            else
                Send(Requests::CreateSession(token));
        });
        QObject::connect(&socket, &QWebSocket::disconnected, &loop, [this] { End("the server closed the connection"); });
        // Qt 6.4's QWebSocket names the signal "error" (errorOccurred came with 6.5).
        QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &loop,
                         [this](QAbstractSocket::SocketError) { End(socket.errorString().toStdString()); });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop,
                         [this](const QString &text) { Receive(text.toStdString()); });
        QWebSocketHandshakeOptions options;
        options.setSubprotocols({SubProtocol});
        socket.open(url, options);
        // Started once, so the timeout covers connecting and all the requests together. With 3000
        // ms and 2000 spent on connecting, 1000 remain for the three answers.
        deadline.start(static_cast<int>(timeout.count()));
        // Opening may already have failed by now. A quit before exec has no effect, and End does
        // nothing the second time, so a loop entered then would have nothing left to stop it.
        if (!ended)
            loop.exec();
        // Closing the socket below can emit disconnected, which is no longer of interest once the
        // result is settled.
        QObject::disconnect(&socket, nullptr, &loop, nullptr);
        // The session goes with the conversation; the server ends it by itself otherwise, later.
        if (session != 0 && socket.state() == QAbstractSocket::ConnectedState) {
            auto destroy = Requests::DestroySession();
            // Filled in by hand instead of through Send, which would add the handle's id as well.
            // Nobody waits for the answer.
            destroy["transaction"] = "destroy";
            destroy["session_id"] = session;
            socket.sendTextMessage(QString::fromStdString(destroy.dump()));
            socket.flush();
        }
        socket.close();
        // An empty failure means the conversation came to its end, including the case of a room
        // the server does not have, where the list stays empty.
        if (!failure.empty()) {
            LOG(Logger::Warning, CountCategory, "Cannot list the participants of room %llu: %s",
                static_cast<unsigned long long>(room), failure.c_str());
            return std::nullopt;
        }
        return DistinctParticipants(listed);
    }

private:
    // The requests go out as t1, t2 and t3. The session's id joins from the second on and the
    // handle's from the third, as soon as each is known.
    void Send(nlohmann::json request)
    {
        request["transaction"] = "t" + std::to_string(++transaction);
        if (session != 0)
            request["session_id"] = session;
        if (handle != 0)
            request["handle_id"] = handle;
        socket.sendTextMessage(QString::fromStdString(request.dump()));
    }

    void Receive(const std::string &text)
    {
        const auto message = nlohmann::json::parse(text, nullptr, false);
        // Only the latest request can be open, so comparing with the current number is enough.
        if (!message.is_object() || TextOf(message, "transaction") != "t" + std::to_string(transaction))
            return; // keepalives' acks, events of no request of ours
        const std::string kind = TextOf(message, "janus");
        // An acknowledgement carries the request's transaction too, but the answer itself is still
        // to come, so the conversation must not move on.
        if (kind == "ack")
            return;
        if (kind != "success") {
            const auto error = message.find("error");
            const std::string reason = error != message.end() && error->is_object() ? TextOf(*error, "reason") : "";
            End(reason.empty() ? "the server refused (" + kind + ")" : reason);
            return;
        }
        // The ids received so far tell which request this answers: no session yet means the first,
        // a session without a handle the second, and both the third.
        if (session == 0) {
            session = IdOf(message);
            if (session == 0)
                return End("no session");
            Send(Requests::Attach());
        } else if (handle == 0) {
            handle = IdOf(message);
            if (handle == 0)
                return End("no handle");
            Send({{"janus", "message"}, {"body", {{"request", "listparticipants"}, {"room", room}}}});
        } else {
            ReadParticipants(message);
        }
    }

    // A member of the server's answer that is text; empty for any other.
    static std::string TextOf(const nlohmann::json &object, const char *name)
    {
        const auto member = object.find(name);
        return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
    }

    // Zero stands for a missing or malformed id. The session and handle fields use it for "not
    // there yet", so the caller has to end on it, or the next answer would be taken for the wrong
    // step.
    static uint64_t IdOf(const nlohmann::json &message)
    {
        const auto data = message.find("data");
        if (data == message.end() || !data->is_object())
            return 0;
        const auto id = data->find("id");
        return id != data->end() && id->is_number_unsigned() ? id->get<uint64_t>() : 0;
    }

    void ReadParticipants(const nlohmann::json &message)
    {
        const auto plugin = message.find("plugindata");
        if (plugin == message.end() || !plugin->is_object())
            return End("an answer without the plugin's data");
        const auto data = plugin->find("data");
        if (data == plugin->end() || !data->is_object())
            return End("an answer without the plugin's data");
        const auto list = data->find("participants");
        // A room the server does not have has nobody in it (a room of the service is made on entry).
        const auto code = data->find("error_code");
        // This is checked before the shape of the list, because such an answer is an error and
        // would otherwise end as a failure. The loop is left without a reason set, so Run returns
        // an empty list.
        if (code != data->end() && code->is_number_integer() && code->get<int>() == NoSuchRoomCode) {
            ended = true;
            loop.quit();
            return;
        }
        if (TextOf(*data, "videoroom") != "participants" || list == data->end() || !list->is_array()) {
            const std::string reason = TextOf(*data, "error");
            return End(reason.empty() ? "the room's participants are not listed" : reason);
        }
        for (const auto &participant : *list) {
            if (!participant.is_object())
                continue;
            const auto id = participant.find("id");
            // An entry without a usable id is passed over, and the rest of the list still counts.
            if (id == participant.end() || !id->is_number_unsigned())
                continue;
            listed.emplace_back(id->get<uint64_t>(), TextOf(participant, "display"));
        }
        ended = true;
        loop.quit();
    }

    // The first reason stands. A socket error is often followed by a disconnect, which would
    // otherwise replace it with a less telling text.
    void End(const std::string &why)
    {
        if (ended)
            return;
        ended = true;
        failure = why;
        loop.quit();
    }

    const uint64_t room;
    const std::string token;
    QEventLoop loop;
    QWebSocket socket{QString(), QWebSocketProtocol::VersionLatest};
    uint64_t session = 0;
    uint64_t handle = 0;
    uint64_t transaction = 0;
    // Set on success as well as on failure; the text in failure tells the two apart.
    bool ended = false;
    std::string failure;
    std::vector<std::pair<uint64_t, std::string>> listed;
};

} // namespace

// Ann's own handle and the one of her share name the same user, so they give one member, described
// by whichever comes first. Clients without a readable descriptor are each named by their handle's
// id and so count separately. A device is skipped before its user id is noted, so it does not hide
// a participant of the same id.
std::vector<MemberDescriptor> DistinctParticipants(const std::vector<std::pair<uint64_t, std::string>> &handles)
{
    std::vector<MemberDescriptor> members;
    std::set<std::string> seen;
    for (const auto &[id, display] : handles) {
        MemberDescriptor member = ReadMemberDescriptor(id, display);
        // A console client in a room of its own number names no user: it is no participant either.
        if (member.device || member.userId.empty() || !seen.insert(member.userId).second)
            continue;
        members.push_back(std::move(member));
    }
    return members;
}

// Blocks until there is a result, though the calling thread goes on handling its events in the
// meantime, so other slots may run during the call. A URL that is no WebSocket address, or room 0,
// is turned down without connecting.
std::optional<std::vector<MemberDescriptor>> ListRoomParticipants(const QUrl &url, uint64_t room,
                                                                  const std::string &token,
                                                                  std::chrono::milliseconds timeout)
{
    if (!url.isValid() || (url.scheme() != "ws" && url.scheme() != "wss") || room == 0)
        return std::nullopt;
    ParticipantsSession session(room, token);
    return session.Run(url, timeout);
}

} // namespace Corvanta::Janus
