#pragma once

#include <QObject>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QUrl;

// Keeps one interactive client per user: a later start hands its link to the running one over a
// local socket and exits. The message is a QUrl in QDataStream form (4-byte big-endian length and
// the fully encoded URL, or FF FF FF FF for an empty URL); nothing is answered.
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
    // Messages larger than this are not links: they are dropped unread.
    static constexpr quint32 MaxMessageSize = 64 * 1024;

public slots:
    void HandleConnection();

private:
    SingleInstance() = default;
    // Reads one hand-off; false when the message was malformed and must be dropped.
    static bool ReadUrl(QLocalSocket &socket, QUrl &url);
    static void BringForward();

    std::unique_ptr<QLocalServer> server;
    std::unique_ptr<QLockFile> lock;
};
