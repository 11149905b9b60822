#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"
#include "Room/CoreTaskThread.h"
#include "Room/DataChannel.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Corvanta {

namespace {

// Long enough for a member who just joined to have subscribed to the local streams.
constexpr int LocalStateDelayMs = 500;

void Record(std::string call)
{
    Demo::ClientTraffic::Instance().streamManagerCalls.Add(std::move(call));
}

void AskDelegateForStreamState()
{
    if (const auto delegate = DataChannel::Instance().GetDelegate())
        delegate->BroadcastStreamState();
}

CoreTaskThread &DelayedBroadcasts()
{
    // The channel is made first so that it outlives this thread's last task at exit.
    DataChannel::Instance();
    static CoreTaskThread thread;
    return thread;
}

} // namespace

void IncomingStreamManager::ClearStreamState(const std::string &streamId)
{
    Record("clear-state:" + streamId);
    std::lock_guard lock(mutex);
    states.erase(streamId);
}

void IncomingStreamManager::BroadcastLocalState()
{
    Record("broadcast-local-state");
    AskDelegateForStreamState();
}

void IncomingStreamManager::BroadcastLocalStateDelayed()
{
    Record("broadcast-local-state-delayed");
    DelayedBroadcasts().Post(AskDelegateForStreamState, LocalStateDelayMs);
}

bool OutgoingStreamManager::ApplyStreamSettings(const std::string &streamId, const DeviceStreamSettings &settings)
{
    const auto &parameters = settings.GetParameters();
    Record("apply:" + streamId + ":" + std::to_string(parameters.width) + "x" + std::to_string(parameters.height) +
           "@" + std::to_string(parameters.frameRate));
    // The demo engine's camera is a test picture: it has no capture to reconfigure.
    return !streamId.empty();
}

void OutgoingStreamManager::BroadcastStreamsMetadata()
{
    // The demo room's members do not read stream metadata; the request is only recorded.
    Record("broadcast-streams-metadata");
}

} // namespace Corvanta
