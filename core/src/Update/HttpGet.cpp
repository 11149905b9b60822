#include "Update/HttpGet.h"

#include "Corvanta/Exceptions.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace Corvanta::Update {

namespace {
// A transfer that sends nothing for this long is given up.
constexpr int TransferTimeoutMs = 30000;
} // namespace

bool IsAllowedUpdateUrl(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress address(url.host());
    return url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}

QByteArray HttpGet(const QUrl &url, const std::function<void(qint64, qint64)> &progress)
{
    if (!IsAllowedUpdateUrl(url))
        throw HTTP::Exception("Refused update address: " + url.toDisplayString().toStdString(), 0);

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    // A redirect may not lead away from https or off this machine.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError && status == 200
        && IsAllowedUpdateUrl(reply->url());
    const std::string error = reply->errorString().toStdString();
    delete reply;
    if (!ok)
        throw HTTP::Exception("Update request failed: " + (status ? "HTTP " + std::to_string(status) : error), status);
    return body;
}

} // namespace Corvanta::Update
