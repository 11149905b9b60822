#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>

namespace Corvanta::Update {

// Whether the updater may fetch from this address: https anywhere, plain http to this machine only.
bool IsAllowedUpdateUrl(const QUrl &url);

// A GET on the calling thread, which must be one of the core's (it runs its own event loop until the
// answer is in). Fails with HTTP::Exception for a refused address, a transport error or a status
// other than 200. `progress` gets (received, total; total -1 when unknown).
QByteArray HttpGet(const QUrl &url, const std::function<void(qint64, qint64)> &progress = {});

} // namespace Corvanta::Update
