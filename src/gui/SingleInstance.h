#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QUrl;

// Keeps one interactive client per user: a later start hands its link to the running one over a
// local socket and exits (the message: SingleInstanceMessage.h); the running client answers whether it
// took the link, and when it refuses one it tells its user why and so does the later start. The socket lies
// in the user's private runtime folder, only the user may use it (0600), and a connection from any
// other user is dropped unread: a sign-in code handed over reaches this user's client or none.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<SingleInstance> Instance();
    ~SingleInstance() override;

    // True when a running instance accepted the connection (the hand-off then counts as done); when it
    // refused the link, `refusal` gets the reason it gave (a running client of an earlier version, which
    // gives none, took it).
    static bool NotifyExistingInstance(const QUrl &url, std::string *refusal = nullptr);
    // The same for a link as the user gave it: text that makes no URL goes as it is, so that the running
    // client can refuse it and say so, rather than take it for no link at all.
    static bool NotifyExistingInstance(const std::string &link, std::string *refusal);
    bool StartServer();

    // The per-user socket path both sides use; empty when the user has no private runtime folder, and
    // then there is no hand-off either way.
    static QString ServerName();
    // The user id of the process at the other end of a local socket; none when it cannot be told.
    static std::optional<unsigned> PeerUserId(qintptr socketDescriptor);
    // A whole message must arrive within this time after the connection; a slower sender is dropped.
    static constexpr int HandOffDeadlineMs = 5000;
    void SetHandOffDeadlineMs(int milliseconds) { handOffDeadlineMs = milliseconds; }

public slots:
    void HandleConnection();

private:
    SingleInstance() = default;
    // Serves one connection as its bytes arrive, without ever blocking the GUI thread.
    void Receive(QLocalSocket *socket);
    // Acts on a link handed over; the reason when it is refused, else empty.
    static std::string Serve(const QUrl &url);
    static bool Send(const QByteArray &encodedLink, std::string *refusal);
    // Tells the running client's user that a handed-over link was refused.
    static void TellRefusal(const std::string &reason);
    static void BringForward();

    // A child of this object, so that its connections (and their deadline timers, named
    // "handOffDeadline") can be found from here.
    QLocalServer *server = nullptr;
    int handOffDeadlineMs = HandOffDeadlineMs;
    std::unique_ptr<QLockFile> lock;
};
