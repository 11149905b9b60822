#pragma once

#include "Corvanta/Network/TransferGuard.h"

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>

namespace Corvanta::Update {

// Whether the updater may fetch from this address: https anywhere, plain http to this machine only.
bool IsAllowedUpdateUrl(const QUrl &url);

// The largest feed or document the updater reads into memory, and how long one may take in all.
inline constexpr qint64 MaxDocumentBytes = 1024 * 1024;
inline constexpr std::chrono::seconds DocumentTimeLimit{60};
// An installer may take this long, and a second more for every so many bytes of its size: a server
// that drips it never holds the download for good, a slow line still gets it.
inline constexpr std::chrono::seconds InstallerBaseTimeLimit{300};
inline constexpr qint64 InstallerFloorBytesPerSecond = 64 * 1024;

// The limits of the updater's requests: every redirect keeps to IsAllowedUpdateUrl.
Network::TransferLimits DocumentLimits();
Network::TransferLimits InstallerLimits(qint64 size);

// A GET on the calling thread, which must be one of the core's (it runs its own event loop until the
// answer is in). The body goes to `consume` piece by piece as it arrives, never held whole; a body
// beyond the limits' size, a refused redirect, a `consume` that answers false, `cancelled` turning
// true and the limits' time-outs end it. Fails with HTTP::Exception for those, a refused address, a
// transport error or a status other than 200; the exception's text says which. `progress` gets
// (received, total; total -1 when unknown).
void HttpFetch(const QUrl &url, const Network::TransferLimits &limits,
               const std::function<bool(const QByteArray &piece)> &consume,
               const std::function<void(qint64, qint64)> &progress = {}, const std::atomic<bool> *cancelled = nullptr);

// A small document (at most MaxDocumentBytes), whole.
QByteArray HttpGet(const QUrl &url);

} // namespace Corvanta::Update
