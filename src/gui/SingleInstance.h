#pragma once

#include <QObject>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QUrl;

// Keeps one interactive client per user: a later start hands its link to the running one over a
// local socket and exits (the message: SingleInstanceMessage.h); nothing is answered. The socket lies
// in the user's private runtime folder, only the user may use it (0600), and a connection from any
// other user is dropped unread: a sign-in code handed over reaches this user's client or none.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<SingleInstance> Instance();
    ~SingleInstance() override;

    // True when a running instance accepted the connection (the hand-off then counts as done).
    static bool NotifyExistingInstance(const QUrl &url);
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
    static void Serve(const QUrl &url);
    static void BringForward();

    // A child of this object, so that its connections (and their deadline timers, named
    // "handOffDeadline") can be found from here.
    QLocalServer *server = nullptr;
    int handOffDeadlineMs = HandOffDeadlineMs;
    std::unique_ptr<QLockFile> lock;
};
