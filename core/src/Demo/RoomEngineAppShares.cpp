/*
 * Puts a remote application's page into the room as a stream of the local user and takes it out
 * again. Both operations check the engine's state under its mutex and leave the delegate calls to
 * the engine's thread. The generation noted at the time of the call lets that later work tell
 * whether it still concerns the same room.
 */
#include "Demo/RoomEngine.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoRoomDelegate.h"

namespace Corvanta {

namespace {

constexpr auto RoomEngineAppSharesCategory = "VideoRoom";

// What the service's browser sends of its page.
const nlohmann::json AppSharePattern = {{"width", 1280}, {"height", 720}, {"frameRate", 15}};

} // namespace

void RoomEngine::PublishRemoteApp(const std::string &forRoomId, const std::string &remoteAppId,
                                  const std::string &streamName)
{
    auto stream = std::make_shared<SimulatedStream>();
    uint64_t current = 0;
    {
        std::lock_guard lock(mutex);
        // roomId starts out empty, so without the first test an empty id would match an engine
        // that has joined nothing.
        if (forRoomId.empty() || forRoomId != roomId || localUserId.empty())
            return;
        current = generation;
        stream->ownerId = localUserId;
        stream->id = StreamIdentifier(StreamType::RemoteApp, localUserId, remoteAppId).ToString(true);
        stream->displayName = streamName;
        stream->remoteAppId = remoteAppId;
        streams[stream->id] = stream;
    }
    LOG(Logger::Debug, RoomEngineAppSharesCategory, "App Share published: %s", stream->id.c_str());
    thread.Post([this, stream, current] {
        const auto receiver = LockDelegate(current);
        {
            std::lock_guard lock(mutex);
            // The table entry may have gone while the task waited; nothing is announced then.
            if (!receiver || streams.count(stream->id) == 0)
                return;
        }
        // Called with the mutex released: it is not recursive, so a delegate that calls back into
        // a locking method such as EndRemoteApp would otherwise deadlock.
        receiver->IncomingStreamAdded(stream->id);
        StartPictures(stream, AppSharePattern, receiver);
        ConnectRemoteApp(*stream, false);
    });
}

std::shared_ptr<RoomEngine::SimulatedStream> RoomEngine::FindRemoteApp(const std::string &remoteAppId) const
{
    for (const auto &[id, stream] : streams)
        if (stream->remoteAppId == remoteAppId && stream->ownerId == localUserId)
            return stream;
    return nullptr;
}

// Ended on the engine's thread, after its publication; an end that the room's own end overtakes
// leaves the stream to that.
bool RoomEngine::EndRemoteApp(const std::string &remoteAppId)
{
    uint64_t current = 0;
    {
        std::lock_guard lock(mutex);
        if (!FindRemoteApp(remoteAppId))
            return false;
        current = generation;
    }
    thread.Post([this, remoteAppId, current] {
        std::shared_ptr<SimulatedStream> ended;
        {
            std::lock_guard lock(mutex);
            // The lookup is repeated because the first result may be stale by now. Two quick calls
            // for one application can both return true; the first task then takes the stream and
            // the second finds nothing to end.
            ended = current == generation ? FindRemoteApp(remoteAppId) : nullptr;
            if (!ended)
                return;
            streams.erase(ended->id);
        }
        LOG(Logger::Debug, RoomEngineAppSharesCategory, "App Share ended: %s", ended->id.c_str());
        StopStream(*ended);
        DisconnectRemoteApp(*ended);
        if (const auto receiver = LockDelegate(current))
            receiver->StreamRemoved(ended->id, 0);
    });
    return true;
}

} // namespace Corvanta
