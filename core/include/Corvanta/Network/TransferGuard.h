#pragma once

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

class QNetworkReply;
class QTimer;

namespace Corvanta::Network {

// https anywhere, plain http to this machine only: where the programs' own documents may come from,
// and where a redirect of one may lead.
bool KeepsToHttpsOrThisMachine(const QUrl &url);

// Limits of one request: how long the server may take to begin its answer, how long the transfer may
// then go without a byte, how long it may take in all (0: no limit), how large the answer may grow
// (0: no limit), and where it may be redirected: a redirect that `redirectAllowed` refuses is never
// followed (none given: Qt's own rule, never from https to http).
struct TransferLimits {
    std::chrono::milliseconds connection{15000};
    std::chrono::milliseconds stall{10000};
    std::chrono::milliseconds total{0};
    qint64 maxBytes = 0;
    std::function<bool(const QUrl &target)> redirectAllowed;
};

// Watches one reply on the reply's thread: the connection time-out runs until the first sign of an
// answer (headers, a redirect or a byte), the stall time-out from then on and again with every byte
// sent or received, the overall time-out from the start. A time-out, an answer beyond the limit or a
// refused redirect aborts the reply; Failure() then says which, and Failed carries the same text. The
// guard's timers are its children "connectionTimeout", "stallTimeout" and "totalTimeout"; the guard is
// the reply's child and ends with it. A reply whose redirects the guard checks is made with
// PrepareRequest's request.
class TransferGuard : public QObject {
    Q_OBJECT
public:
    static TransferGuard *Watch(QNetworkReply *reply, const TransferLimits &limits = {});
    // The request as the guard of these limits needs it: redirects wait for its verdict.
    static QNetworkRequest PrepareRequest(QNetworkRequest request, const TransferLimits &limits);

    // Empty unless the guard ended the reply.
    QString Failure() const { return failure; }

    // For tests of time-outs: expires the named timer of every live guard whose timer runs, soon, on
    // each guard's own thread, as if its interval had passed. Answers how many timers were running.
    static int ExpireTimersForTesting(const QString &timerName);

signals:
    void Failed(const QString &failure);

private:
    TransferGuard(QNetworkReply *reply, const TransferLimits &limits);
    ~TransferGuard() override;

    // Runs one of the two timers, or none.
    void Arm(QTimer *timer);
    void OnActivity();
    void OnReceived(qint64 received, qint64 total);
    void OnConnectionTimeout();
    void OnStallTimeout();
    void OnTotalTimeout();
    void OnRedirected(const QUrl &target);
    void Fail(const QString &why);
    void ExpireIfRunning(const QString &timerName);

    QPointer<QNetworkReply> reply;
    TransferLimits limits;
    QTimer *connectionTimer = nullptr;
    QTimer *stallTimer = nullptr;
    QTimer *totalTimer = nullptr;
    QString failure;
    // Which timer runs, for the tests' expiry from other threads.
    std::atomic<bool> connectionArmed{false};
    std::atomic<bool> stallArmed{false};
    std::atomic<bool> totalArmed{false};
};

// A network access manager whose every request is watched by a TransferGuard with the same limits;
// `onFailure` hears of each request that a guard ended (on the manager's thread).
class GuardedNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit GuardedNetworkAccessManager(const TransferLimits &limits, QObject *parent = nullptr);

signals:
    void RequestFailed(const QUrl &url, const QString &failure);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;

private:
    TransferLimits limits;
};

} // namespace Corvanta::Network
