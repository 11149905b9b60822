#pragma once

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <functional>

namespace Corvanta::Update {

// Whether the updater may fetch from this address: https anywhere, plain http to this machine only.
bool IsAllowedUpdateUrl(const QUrl &url);

// The largest feed or document the updater reads into memory.
inline constexpr qint64 MaxDocumentBytes = 1024 * 1024;

// A GET on the calling thread, which must be one of the core's (it runs its own event loop until the
// answer is in). The body goes to `consume` piece by piece as it arrives, never held whole; a body
// beyond `maxBytes`, a `consume` that answers false, `cancelled` turning true, the connection
// time-out (no answer) and the stall time-out (no byte for a while) end it. Fails with
// HTTP::Exception for those, a refused address, a transport error or a status other than 200; the
// exception's text says which. `progress` gets (received, total; total -1 when unknown).
void HttpFetch(const QUrl &url, qint64 maxBytes, const std::function<bool(const QByteArray &piece)> &consume,
               const std::function<void(qint64, qint64)> &progress = {}, const std::atomic<bool> *cancelled = nullptr);

// A small document (at most MaxDocumentBytes), whole.
QByteArray HttpGet(const QUrl &url);

} // namespace Corvanta::Update
