/*
 * Watches a network reply with three timers, a size limit and a redirect check, and aborts it at
 * the first breach. The reply's signals drive it: the connection timer runs until the first
 * activity, then each sign of life restarts the stall timer, while the total timer runs
 * throughout. Every breach goes through Fail, which records one reason, emits Failed and aborts.
 * GuardedNetworkAccessManager attaches a guard to each request it creates. A registry of living
 * guards lets tests expire timers from another thread.
 */
#include "Corvanta/Network/TransferGuard.h"

#include "Corvanta/Logger.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>

#include <mutex>

namespace Corvanta::Network {

bool KeepsToHttpsOrThisMachine(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress address(url.host());
    return url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}

namespace {

// The guards alive, for the tests' expiry; each is touched there only on its own thread.
std::mutex registryMutex;
// The set is never destroyed, so a guard that is deleted late during program exit can still remove
// itself.
QSet<TransferGuard *> &Registry()
{
    static auto *guards = new QSet<TransferGuard *>;
    return *guards;
}

qint64 Seconds(std::chrono::milliseconds duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

QString HostOf(const QNetworkReply *reply)
{
    const QUrl url = reply->url();
    // QUrl reports -1 when the address names no port, and then the host stands alone.
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

} // namespace

// The reply becomes the guard's parent and deletes it, so callers must not delete the returned
// pointer.
TransferGuard *TransferGuard::Watch(QNetworkReply *reply, const TransferLimits &limits)
{
    return new TransferGuard(reply, limits);
}

TransferGuard::TransferGuard(QNetworkReply *reply, const TransferLimits &limits)
    : QObject(reply), reply(reply), limits(limits)
{
    connectionTimer = new QTimer(this);
    connectionTimer->setObjectName(QStringLiteral("connectionTimeout"));
    connectionTimer->setSingleShot(true);
    connectionTimer->setInterval(limits.connection);
    connect(connectionTimer, &QTimer::timeout, this, &TransferGuard::OnConnectionTimeout);
    stallTimer = new QTimer(this);
    stallTimer->setObjectName(QStringLiteral("stallTimeout"));
    stallTimer->setSingleShot(true);
    stallTimer->setInterval(limits.stall);
    connect(stallTimer, &QTimer::timeout, this, &TransferGuard::OnStallTimeout);
    totalTimer = new QTimer(this);
    totalTimer->setObjectName(QStringLiteral("totalTimeout"));
    totalTimer->setSingleShot(true);
    totalTimer->setInterval(limits.total);
    connect(totalTimer, &QTimer::timeout, this, &TransferGuard::OnTotalTimeout);

    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A length announced beyond the limit ends the request before its body comes.
        const qint64 announced = this->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (this->limits.maxBytes > 0 && announced > this->limits.maxBytes)
            OnReceived(0, announced);
        else
            OnActivity();
    });
    connect(reply, &QNetworkReply::redirected, this, &TransferGuard::OnRedirected);
    connect(reply, &QNetworkReply::uploadProgress, this, &TransferGuard::OnActivity);
    connect(reply, &QNetworkReply::downloadProgress, this, &TransferGuard::OnReceived);
    connect(reply, &QNetworkReply::finished, this, [this] {
        Arm(nullptr);
        totalTimer->stop();
        totalArmed = false;
    });
    // A reply that is finished already gets no timers, as no later signal would stop them. A total
    // limit of 0 means no overall time-out.
    if (!reply->isFinished()) {
        Arm(connectionTimer);
        if (limits.total.count() > 0) {
            totalTimer->start();
            totalArmed = true;
        }
    }
    std::lock_guard lock(registryMutex);
    Registry().insert(this);
}

// At most one of the connection and stall timers runs; null stops both. Starting a running timer
// begins its interval anew, which is how activity pushes the stall time-out back. The armed flags
// mirror the timers, because another thread may read the flags but must not touch a QTimer.
void TransferGuard::Arm(QTimer *timer)
{
    for (QTimer *each : {connectionTimer, stallTimer})
        if (each != timer)
            each->stop();
    if (timer)
        timer->start();
    connectionArmed = timer == connectionTimer;
    stallArmed = timer == stallTimer;
}

void TransferGuard::OnConnectionTimeout()
{
    Fail(QStringLiteral("connection time-out: %1 did not answer within %2 s")
             .arg(HostOf(reply), QString::number(Seconds(limits.connection))));
}

void TransferGuard::OnStallTimeout()
{
    Fail(QStringLiteral("stall time-out: no data from %1 for %2 s")
             .arg(HostOf(reply), QString::number(Seconds(limits.stall))));
}

void TransferGuard::OnTotalTimeout()
{
    totalArmed = false;
    Fail(QStringLiteral("overall time-out: the transfer from %1 took longer than %2 s")
             .arg(HostOf(reply), QString::number(Seconds(limits.total))));
}

// Decided before the redirect is followed: nothing is asked of a refused address.
void TransferGuard::OnRedirected(const QUrl &target)
{
    if (!reply || !failure.isEmpty())
        return;
    if (limits.redirectAllowed && !limits.redirectAllowed(target)) {
        Fail(QStringLiteral("redirected to a refused address (%1)")
                 .arg(QString::fromStdString(Logger::Redacted(target.toDisplayString().toStdString()))));
        return;
    }
    OnActivity();
    // Under the user-verified policy Qt holds the redirect until this signal is emitted.
    if (limits.redirectAllowed)
        emit reply->redirectAllowed();
}

// Must be applied before the request is sent: only with this policy does Qt wait for the verdict
// of OnRedirected. Without a redirect check the request keeps its own policy.
QNetworkRequest TransferGuard::PrepareRequest(QNetworkRequest request, const TransferLimits &limits)
{
    if (limits.redirectAllowed)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

TransferGuard::~TransferGuard()
{
    std::lock_guard lock(registryMutex);
    Registry().remove(this);
}

void TransferGuard::OnActivity()
{
    // Late signals after a failure or the finish must not start the stall timer again.
    if (!failure.isEmpty() || !reply || reply->isFinished())
        return;
    Arm(stallTimer);
}

// Checks both the bytes so far and the announced size. With a limit of 1000, an announced 5000
// fails at once; if the size is unknown Qt passes -1, and the transfer fails when the received
// count passes 1000. A limit of 0 turns the check off.
void TransferGuard::OnReceived(qint64 received, qint64 total)
{
    if (limits.maxBytes > 0 && (received > limits.maxBytes || total > limits.maxBytes)) {
        Fail(QStringLiteral("the answer from %1 is larger than %2 bytes").arg(HostOf(reply)).arg(limits.maxBytes));
        return;
    }
    OnActivity();
}

// An answer that came in whole before its size was looked at fails all the same, without an abort.
void TransferGuard::Fail(const QString &why)
{
    if (!failure.isEmpty() || !reply)
        return;
    // Recorded before the signal and the abort, since both can call back into this object; the
    // guard at the top then ignores any second failure. Failed goes out before abort, so listeners
    // know the reason by the time the reply reports finished.
    failure = why;
    Arm(nullptr);
    totalTimer->stop();
    totalArmed = false;
    emit Failed(failure);
    if (!reply->isFinished())
        reply->abort();
}

// Runs on the guard's own thread and looks at the real timer again, because it may have stopped
// between the posting and this call.
void TransferGuard::ExpireIfRunning(const QString &timerName)
{
    if (timerName == connectionTimer->objectName() && connectionTimer->isActive()) {
        Arm(nullptr);
        OnConnectionTimeout();
    } else if (timerName == stallTimer->objectName() && stallTimer->isActive()) {
        Arm(nullptr);
        OnStallTimeout();
    } else if (timerName == totalTimer->objectName() && totalTimer->isActive()) {
        totalTimer->stop();
        OnTotalTimeout();
    }
}

// Returns how many guards had the named timer armed when asked, which may be more than really
// expire. An unknown name matches none and gives 0.
int TransferGuard::ExpireTimersForTesting(const QString &timerName)
{
    int running = 0;
    // Posted under the lock: a guard that goes meanwhile takes its posted calls with it.
    std::lock_guard lock(registryMutex);
    for (TransferGuard *guard : Registry()) {
        const bool armed = timerName == QLatin1String("connectionTimeout") ? guard->connectionArmed.load()
                           : timerName == QLatin1String("stallTimeout")    ? guard->stallArmed.load()
                           : timerName == QLatin1String("totalTimeout")    ? guard->totalArmed.load()
                                                                           : false;
        if (!armed)
            continue;
        ++running;
        QMetaObject::invokeMethod(guard, [guard, timerName] { guard->ExpireIfRunning(timerName); }, Qt::QueuedConnection);
    }
    return running;
}

GuardedNetworkAccessManager::GuardedNetworkAccessManager(const TransferLimits &limits, QObject *parent)
    : QNetworkAccessManager(parent), limits(limits)
{
}

QNetworkReply *GuardedNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    QNetworkReply *reply =
        QNetworkAccessManager::createRequest(operation, TransferGuard::PrepareRequest(request, limits), outgoingData);
    // Copied into the handler, as the request is gone by the time a failure arrives. It is the
    // address first asked for, not the target of a redirect.
    const QUrl url = request.url();
    connect(TransferGuard::Watch(reply, limits), &TransferGuard::Failed, this,
            [this, url](const QString &failure) { emit RequestFailed(url, failure); });
    return reply;
}

} // namespace Corvanta::Network
