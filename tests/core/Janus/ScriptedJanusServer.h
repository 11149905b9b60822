#pragma once

#include <QWebSocket>
#include <QWebSocketServer>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// A server that speaks the Janus protocol as far as a test's script says, on this machine.
using Json = nlohmann::json;

namespace {

// A server that speaks the Janus protocol as far as a row's script says, and then goes wrong.
class ScriptedServer {
public:
    using Script = std::function<void(const Json &request, const std::function<void(const std::string &)> &reply)>;

    explicit ScriptedServer(Script script) : script(std::move(script))
    {
        server.setSupportedSubprotocols({"janus-protocol"});
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            QWebSocket *socket = server.nextPendingConnection();
            // Ours to delete: it goes with the server.
            socket->setParent(&server);
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this, socket](const QString &text) {
                const Json request = Json::parse(text.toStdString(), nullptr, false);
                this->script(request, [socket](const std::string &answer) {
                    if (answer == "close")
                        socket->close();
                    else
                        socket->sendTextMessage(QString::fromStdString(answer));
                });
            });
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(server.serverPort()); }

private:
    QWebSocketServer server{"janus", QWebSocketServer::NonSecureMode};
    Script script;
};

std::string Transaction(const Json &request)
{
    return request.value("transaction", std::string());
}

std::string Success(const Json &request, const std::string &id)
{
    return R"({"janus":"success","transaction":")" + Transaction(request) + R"(","data":{"id":)" + id + "}}";
}

std::string Event(const Json &request, const std::string &data, const std::string &jsep = {})
{
    return R"({"janus":"event","transaction":")" + Transaction(request) +
           R"(","sender":2,"plugindata":{"plugin":"janus.plugin.videoroom","data":)" + data + "}" +
           (jsep.empty() ? "" : R"(,"jsep":)" + jsep) + "}";
}

int handles = 0;

// The server as far as the room's entry: a session, handles, the room's listing and the join, with
// one other member who publishes.
bool AnswerEntry(const Json &request, const std::function<void(const std::string &)> &reply)
{
    const std::string kind = request.value("janus", std::string());
    const std::string body = request.contains("body") ? request["body"].value("request", std::string()) : "";
    if (kind == "create")
        reply(Success(request, "1"));
    else if (kind == "attach")
        reply(Success(request, std::to_string(++handles)));
    else if (body == "list")
        reply(R"({"janus":"success","transaction":")" + Transaction(request) +
              R"(","plugindata":{"plugin":"janus.plugin.videoroom","data":{"videoroom":"success","list":[]}}})");
    else if (body == "join" && request["body"].value("ptype", std::string()) == "publisher")
        reply(Event(request, R"({"videoroom":"joined","room":1234,"id":18446744073709551615,"private_id":7,
            "publishers":[{"id":9,"display":"{\"user\":\"eve\",\"name\":\"Eve\",\"stream\":\"0:eve:camera\"}",
                           "streams":[{"type":"video","mid":"0"},{"type":"data","mid":"1"}]}]})"));
    else
        return false;
    return true;
}

} // namespace

