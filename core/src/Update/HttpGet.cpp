/*
 * Performs the updater's GET requests synchronously on top of Qt's asynchronous network classes.
 * HttpFetch checks the address, lets a TransferGuard watch the limits and runs a local event loop
 * while pieces of the body go to the caller. Afterwards it turns whatever ended the transfer into
 * one exception. HttpGet is the same fetch with the pieces gathered in memory under the document
 * limits.
 */
#include "Update/HttpGet.h"

#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Corvanta/Network/TransferGuard.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace Corvanta::Update {
namespace {

// What the reply may hold before it stops reading from the network: a download of any size keeps
// this much in memory at most.
constexpr qint64 ReadBufferBytes = 256 * 1024;
// How often a transfer looks whether it was cancelled.
constexpr int CancelCheckMs = 100;

// Addresses pass through here before they enter an exception's text, which may reach the log.
std::string Shown(const QUrl &url)
{
    return Logger::Redacted(url.toDisplayString().toStdString());
}

} // namespace

bool IsAllowedUpdateUrl(const QUrl &url)
{
    return Network::KeepsToHttpsOrThisMachine(url);
}

Network::TransferLimits DocumentLimits()
{
    return {.total = DocumentTimeLimit, .maxBytes = MaxDocumentBytes, .redirectAllowed = IsAllowedUpdateUrl};
}

Network::TransferLimits InstallerLimits(qint64 size)
{
    // For 128 MiB this is 134217728 / 65536 = 2048 seconds on top of the base 300. A negative size
    // counts as zero, so the time never drops below the base.
    const auto transfer = std::chrono::seconds(std::max<qint64>(size, 0) / InstallerFloorBytesPerSecond);
    return {.total = InstallerBaseTimeLimit + transfer, .maxBytes = size, .redirectAllowed = IsAllowedUpdateUrl};
}

void HttpFetch(const QUrl &url, const Network::TransferLimits &limits,
               const std::function<bool(const QByteArray &piece)> &consume,
               const std::function<void(qint64, qint64)> &progress, const std::atomic<bool> *cancelled)
{
    // Status 0 tells the caller that no HTTP answer was received.
    if (!IsAllowedUpdateUrl(url))
        throw HTTP::Exception("Refused update address: " + Shown(url), 0);

    // Declared before the reply so that it is destroyed after it: the manager is the reply's
    // parent and would otherwise delete it a second time.
    QNetworkAccessManager network;
    // A redirect that leaves https or this machine is refused before it is followed.
    const std::unique_ptr<QNetworkReply> reply(network.get(Network::TransferGuard::PrepareRequest(QNetworkRequest(url), limits)));
    reply->setReadBufferSize(ReadBufferBytes);
    Network::TransferGuard *guard = Network::TransferGuard::Watch(reply.get(), limits);

    std::string refusal;
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the context object and is declared after the reply and `refusal`, so the
    // connections end before the locals that the lambdas refer to.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        // Nothing of a refused answer is kept, and nothing after a refusal.
        const QByteArray piece = reply->readAll();
        // The data was read even if it is dropped here: with a bounded read buffer, unread bytes
        // would stall the transfer.
        if (!refusal.empty() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return;
        if (!piece.isEmpty() && consume && !consume(piece)) {
            // Set before abort, which finishes the reply with an error of its own; the text below
            // then names the real cause.
            refusal = "the download could not be kept";
            reply->abort();
        }
    });
    if (progress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, progress);
    QTimer cancelCheck;
    // The flag is set from elsewhere and sends no signal, so a timer polls it while the loop runs.
    if (cancelled) {
        QObject::connect(&cancelCheck, &QTimer::timeout, &loop, [&] {
            if (*cancelled && refusal.empty()) {
                refusal = "cancelled";
                reply->abort();
            }
        });
        cancelCheck.start(CancelCheckMs);
    }
    // A reply that has already finished will not emit the signal again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Takes bytes that are still buffered after the end, but only for an answer that is good so
    // far.
    if (status == 200 && refusal.empty() && guard->Failure().isEmpty() && reply->bytesAvailable() > 0 && consume
        && !consume(reply->readAll()))
        refusal = "the download could not be kept";
    std::string why;
    // The guard's reason comes first, then the refusal. Both stop the transfer early, so the
    // reply's own error would only describe the consequence. Without an HTTP status, Qt's error
    // text is used.
    if (!guard->Failure().isEmpty())
        why = guard->Failure().toStdString();
    else if (!refusal.empty())
        why = refusal;
    else if (reply->error() != QNetworkReply::NoError || status != 200)
        why = status ? "HTTP " + std::to_string(status) : reply->errorString().toStdString();
    if (!why.empty())
        throw HTTP::Exception("Update request to " + Shown(url) + " failed: " + why, status);
}

QByteArray HttpGet(const QUrl &url)
{
    QByteArray body;
    // Never refuses a piece; the size limit in DocumentLimits is what bounds the memory.
    HttpFetch(url, DocumentLimits(), [&body](const QByteArray &piece) {
        body += piece;
        return true;
    });
    return body;
}

} // namespace Corvanta::Update
