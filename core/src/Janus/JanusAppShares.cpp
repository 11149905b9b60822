/*
 * Keeps a table of shares by application, in which an entry is first on its way and then running.
 * A start adds the entry and hands the publish a callback; the callback's verdict either runs the
 * share and fulfils its future, or fails it. An end can come at any moment between these steps, so
 * each entry carries a serial by which a late verdict recognises whether its share is still there.
 * The mutex guards the table and the promises in it, and it is released before the publish and
 * stop callbacks run.
 */
#include "Janus/JanusAppShares.h"

#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Room/RemoteControlRelay.h"

#include <algorithm>
#include <atomic>

namespace Corvanta::Janus {
namespace {

constexpr auto AppSharesCategory = "Janus";

std::exception_ptr Unavailable(const std::string &text)
{
    return std::make_exception_ptr(Backend::Exception(text, "remote_app_unavailable", 404));
}

// Says once whether the stream was published: at the first call, else as the last copy goes.
class SettleOnce {
public:
    explicit SettleOnce(std::function<void(bool)> settle) : settle(std::move(settle)) {}
    ~SettleOnce() { operator()(false); }
    void operator()(bool published)
    {
        // The exchange lets one caller through even when two threads settle at once; the
        // destructor's call then does nothing after an explicit verdict.
        if (!done.exchange(true))
            settle(published);
    }

private:
    const std::function<void(bool)> settle;
    std::atomic<bool> done = false;
};

} // namespace

JanusAppShares::JanusAppShares(Stop stop, std::shared_ptr<RemoteControlRelay> relay)
    : stop(std::move(stop)), relay(std::move(relay))
{
}

std::future<void> JanusAppShares::Start(const Share &share, const Publish &publish)
{
    std::future<void> started;
    uint64_t serial = 0;
    {
        std::lock_guard lock(mutex);
        // A share still on its way blocks a second one too. The refusal travels in the returned
        // future, and `publish` is not run.
        if (entries.count(share.remoteAppId)) {
            std::promise<void> refused;
            refused.set_exception(Unavailable("The application " + share.remoteAppId + " is shared already"));
            return refused.get_future();
        }
        // A share ended and started again under the same id gets a new serial, so the first
        // publish's late verdict cannot settle the second share.
        serial = ++nextSerial;
        Entry &entry = entries[share.remoteAppId];
        entry.share = share;
        entry.serial = serial;
        started = entry.started.get_future();
    }
    // Shared because a std::function is copied: all copies of the callback act on one flag, and
    // the last to go reports failure if none was called. Settling takes the mutex, so the lock
    // above must be gone before `publish` runs, which may settle at once.
    auto once = std::make_shared<SettleOnce>([this, share, serial](bool published) {
        if (Settle(share.remoteAppId, serial, published))
            return;
        // The share ended while it was on its way: what got published goes again.
        LOG(Logger::Debug, AppSharesCategory, "App Share ended before it was published: %s", share.streamId.c_str());
        stop(share.streamId);
    });
    publish([once](bool published) { (*once)(published); });
    return started;
}

bool JanusAppShares::Settle(const std::string &remoteAppId, uint64_t serial, bool published)
{
    std::lock_guard lock(mutex);
    const auto found = entries.find(remoteAppId);
    // With the entry gone, a failed publish needs nothing more (true), while a successful one left
    // a stream that must be stopped (false). For example, serial 1 settling as published when the
    // entry holds serial 2 returns false.
    if (found == entries.end() || found->second.serial != serial)
        return !published;
    Entry &entry = found->second;
    if (!published) {
        entry.started.set_exception(Unavailable("The App Share of " + remoteAppId + " could not be published"));
        entries.erase(found);
        return true;
    }
    entry.running = true;
    // Heard before the start returns: whoever started the share finds its application.
    relay->Announce(std::make_shared<Backend::RemoteApp>(remoteAppId, entry.share.ownerId, entry.share.open));
    entry.started.set_value();
    return true;
}

bool JanusAppShares::EndOfStream(const std::string &streamId)
{
    std::string remoteAppId;
    {
        std::lock_guard lock(mutex);
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&streamId](const auto &entry) { return entry.second.share.streamId == streamId; });
        if (found == entries.end())
            return false;
        remoteAppId = found->first;
    }
    // The mutex is not recursive, so it is released above before the shared ending takes it again.
    return End(remoteAppId, false);
}

bool JanusAppShares::End(const std::string &remoteAppId)
{
    return End(remoteAppId, true);
}

bool JanusAppShares::End(const std::string &remoteAppId, bool stopStream)
{
    std::string streamId;
    {
        std::lock_guard lock(mutex);
        const auto found = entries.find(remoteAppId);
        if (found == entries.end())
            return false;
        // No announcement was made for a share on its way, so there is nothing to withdraw; its
        // future fails here, since the later verdict will not find the entry.
        if (!found->second.running) {
            // On its way: its publish stops what it published once it settles.
            found->second.started.set_exception(Unavailable("The App Share of " + remoteAppId + " ended as it started"));
            entries.erase(found);
            return true;
        }
        streamId = found->second.share.streamId;
        entries.erase(found);
    }
    LOG(Logger::Debug, AppSharesCategory, "App Share ended: %s", streamId.c_str());
    relay->Withdraw(remoteAppId);
    if (stopStream)
        stop(streamId);
    return true;
}

void JanusAppShares::Clear()
{
    std::lock_guard lock(mutex);
    // A running share's promise is already fulfilled, and setting it again would throw; only
    // waiting starts are failed.
    for (auto &[remoteAppId, entry] : entries)
        if (!entry.running)
            entry.started.set_exception(Unavailable("The room ended before the App Share of " + remoteAppId + " started"));
    entries.clear();
}

} // namespace Corvanta::Janus
