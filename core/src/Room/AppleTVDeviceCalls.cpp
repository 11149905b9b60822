/*
 * Hands each Apple TV request to Async::Run and returns its future; the arguments are captured by
 * value, so the task does not depend on the caller's strings.
 */
#include "Corvanta/Backend/AppleTVServiceClient.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"

namespace Corvanta::Backend {

QFuture<void> AppleTVServiceClient::AttachDevice(const std::string &code, bool reusable, const std::string &roomId)
{
    return Async::Run([code, reusable, roomId] { GetServiceBackend().AttachAppleTVDevice(code, reusable, roomId); });
}

QFuture<void> AppleTVServiceClient::AttachDevice(const std::string &code, bool reusable)
{
    // Passes no room at all, which remains distinct from an empty room id.
    return Async::Run([code, reusable] { GetServiceBackend().AttachAppleTVDevice(code, reusable, std::nullopt); });
}

QFuture<void> AppleTVServiceClient::ApproveDevice(const std::string &requestId, bool approved)
{
    return Async::Run([requestId, approved] { GetServiceBackend().ApproveAppleTVDevice(requestId, approved); });
}

} // namespace Corvanta::Backend
