#pragma once

#include <QObject>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QUrl;

// Keeps one interactive client per user: a later start hands its link to the running one over a
// local socket and exits (the message: SingleInstanceMessage.h); nothing is answered.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<SingleInstance> Instance();
    ~SingleInstance() override;

    // True when a running instance accepted the connection (the hand-off then counts as done).
    static bool NotifyExistingInstance(const QUrl &url);
    bool StartServer();

    // The per-user socket path both sides use.
    static QString ServerName();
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

    std::unique_ptr<QLocalServer> server;
    int handOffDeadlineMs = HandOffDeadlineMs;
    std::unique_ptr<QLockFile> lock;
};
