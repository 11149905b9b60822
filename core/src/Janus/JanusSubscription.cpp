/*
 * Receives the room's streams over one or more connections. What is known of a stream (its output,
 * wanted media, settings) is kept by id in `streams`, which is handed to each connection, so a
 * connection is given only ids to take and a stream can change connections without losing its
 * settings. Add fills these entries before a connection takes the ids; later calls look for the
 * connection that carries the stream and pass the change on. An entry in `streams.outputs` marks a
 * stream as subscribed.
 */
#include "Janus/JanusSubscription.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/StreamOutput.h"
#include "Janus/SubscriberConnection.h"
#include "Streams/StreamAudio.h"

#include <algorithm>

namespace Corvanta::Janus {
namespace {

constexpr auto SubscriptionCategory = "Janus";

} // namespace

JanusSubscription::JanusSubscription(JanusRoomContext &context) : context(context)
{
    // Each look starts the timer again while there are streams. After the last one has gone the
    // watch ends by itself, and Add starts it anew.
    decodeWatch = context.timers.Make(DecodeWatchTimerName, DecodeWatchIntervalMs, [this] {
        WatchDecoding();
        if (!streams.outputs.empty())
            decodeWatch->Start();
    });
}

JanusSubscription::~JanusSubscription()
{
    Close();
}

bool JanusSubscription::Wants(const RemoteStream &stream, const PublishedMedium &medium) const
{
    // Data always: the room's messages travel with the feeds.
    if (medium.type == "data")
        return true;
    const auto &options = context.target.subscriptions;
    // With participants on and audio off, a participant's stream brings its video and data; with
    // participants off, only its data.
    const bool kind = StreamIdentifier(stream.streamId, true).IsParticipant() ? options.participants : options.content;
    return kind && (medium.type == "video" || options.audio);
}

SubscriberConnection *JanusSubscription::HolderOf(const std::string &streamId) const
{
    for (const auto &connection : connections)
        if (connection->Carries(streamId))
            return connection.get();
    return nullptr;
}

SubscriberConnection &JanusSubscription::Receiver()
{
    // Newest first, as long as that one still takes feeds. The reference stays good when the list
    // grows, since the list holds pointers.
    for (auto it = connections.rbegin(); it != connections.rend(); ++it)
        if ((*it)->TakesNewFeeds())
            return **it;
    // The count does not go down when a connection closes, so names are not used twice:
    // "subscriber", then "subscriber-2", "subscriber-3".
    ++connectionsMade;
    const std::string name = connectionsMade == 1 ? "subscriber" : "subscriber-" + std::to_string(connectionsMade);
    if (!connections.empty())
        LOG(Logger::Debug, SubscriptionCategory, "Feeds that join are received on a new connection (%s)", name.c_str());
    connections.push_back(std::make_unique<SubscriberConnection>(context, streams, name));
    return *connections.back();
}

void JanusSubscription::CloseEmpty()
{
    // Erasing destroys the connection, so a pointer from HolderOf must not be used after this.
    std::erase_if(connections, [](const std::unique_ptr<SubscriberConnection> &connection) {
        if (!connection->IsEmpty())
            return false;
        LOG(Logger::Debug, SubscriptionCategory, "Nothing is left to receive: closing the subscription's connection");
        return true;
    });
}

void JanusSubscription::Add(const std::vector<RemoteStream> &added)
{
    std::vector<std::string> ids;
    for (const auto &stream : added) {
        // A stream announced again keeps its output and its settings.
        if (streams.outputs.count(stream.streamId))
            continue;
        // A feed of three media with one unwanted gives two entries, each with its mid. With all
        // three wanted they become one entry that names no mid.
        std::vector<Requests::FeedMedium> wanted;
        for (const auto &medium : stream.media)
            if (Wants(stream, medium))
                wanted.push_back({stream.feedId, medium.mid});
        // Such a stream gets no output, so later calls treat it as unknown.
        if (wanted.empty())
            continue;
        // All of a feed in one entry, so that media the publisher adds later come too.
        if (wanted.size() == stream.media.size())
            wanted = {{stream.feedId, {}}};
        streams.wanted[stream.streamId] = wanted;
        auto output = std::make_shared<StreamOutput>(stream.streamId, true);
        output->SetRoster(context.roster);
        streams.outputs[stream.streamId] = output;
        ids.push_back(stream.streamId);
        LOG(Logger::Debug, SubscriptionCategory, "Subscribing to %s (feed %llu)", stream.streamId.c_str(),
            static_cast<unsigned long long>(stream.feedId));
        // The task shares ownership of the output, which therefore still exists if the stream has
        // left before the task runs. The delegate learns of the stream before it is asked for its
        // callbacks.
        context.notifier.Post(context.connection, [output](const std::shared_ptr<VideoRoomDelegate> &delegate) {
            const std::string &id = output->GetStreamId();
            delegate->IncomingStreamAdded(id);
            output->Connect(delegate->GetVideoFrameCallback(id), delegate->GetAudioSampleCallback(id),
                            delegate->GetAudioLevelsCallback(id));
        });
    }
    // Checked before Receiver, which could otherwise make a connection with nothing to receive.
    if (ids.empty())
        return;
    if (!decodeWatch->IsActive())
        decodeWatch->Start();
    Receiver().Take(ids);
}

void JanusSubscription::Remove(const std::vector<RemoteStream> &removed)
{
    for (const auto &stream : removed) {
        const auto it = streams.outputs.find(stream.streamId);
        if (it == streams.outputs.end())
            continue;
        if (auto *holder = HolderOf(stream.streamId))
            holder->Drop(stream.streamId, stream.feedId, false);
        it->second->Disconnect();
        // Each map kept by stream id needs its erase here, or a stream that returns under the same
        // id would start with old settings.
        streams.outputs.erase(it);
        streams.wanted.erase(stream.streamId);
        streams.undecoded.erase(stream.streamId);
        streams.configured.erase(stream.streamId);
        streams.shownSizes.erase(stream.streamId);
        streams.largestPictures.erase(stream.streamId);
        EndStreamAudio(stream.streamId);
        LOG(Logger::Debug, SubscriptionCategory, "Stream %s left the room", stream.streamId.c_str());
        // The id is copied, as the caller's list may be gone when the task runs.
        context.notifier.Post(context.connection, [id = stream.streamId](const std::shared_ptr<VideoRoomDelegate> &delegate) {
            delegate->StreamRemoved(id, 0);
        });
    }
    CloseEmpty();
}

void JanusSubscription::Configure(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    if (!context.roster->FindStream(streamId) || !streams.outputs.count(streamId))
        return;
    // Only the parts that are set replace what is kept: video first and audio later leaves both.
    // The connection gets just the new part, while the kept whole outlasts it.
    auto &kept = streams.configured[streamId];
    if (configuration.video)
        kept.video = configuration.video;
    if (configuration.audio)
        kept.audio = configuration.audio;
    if (auto *holder = HolderOf(streamId))
        holder->Configure(streamId, configuration);
}

void JanusSubscription::SetDecoding(const std::string &streamId, bool decoded)
{
    // True only when the choice differs from the last one: switching decoding off twice gives
    // true, then false. A stream without an entry counts as decoded.
    const bool changed = decoded ? streams.undecoded.erase(streamId) > 0 : streams.undecoded.insert(streamId).second;
    if (auto *holder = HolderOf(streamId))
        holder->ApplyDecoding(streamId, changed);
}

void JanusSubscription::SetShownSize(const std::string &streamId, PictureSize shown)
{
    if (!streams.outputs.count(streamId))
        return;
    // Kept even while no connection carries the stream.
    streams.shownSizes[streamId] = shown;
    if (auto *holder = HolderOf(streamId))
        holder->ChooseLayer(streamId);
}

void JanusSubscription::Restart(const std::string &streamId)
{
    const auto stream = context.roster->FindStream(streamId);
    auto *holder = HolderOf(streamId);
    // While the whole connection is made again, it brings the stream back with the others.
    if (!stream || !holder || holder->IsRecovering())
        return;
    LOG(Logger::Debug, SubscriptionCategory, "Subscribing to %s afresh", streamId.c_str());
    holder->Drop(streamId, stream->feedId, true);
    // The wanted media and the output are still in `streams`, so the id is enough. Empty
    // connections are closed only afterwards, which lets the old one take the stream back if it
    // still accepts feeds.
    Receiver().Take({streamId});
    CloseEmpty();
}

void JanusSubscription::Close()
{
    decodeWatch->Stop();
    // The connections stay, closed, until the next change: this may run from one of their own
    // callbacks (a recovery given up ends the room).
    for (const auto &connection : connections)
        connection->Close();
    // Unlike Remove, this posts no StreamRemoved to the delegate.
    for (auto &[id, output] : streams.outputs) {
        output->Disconnect();
        EndStreamAudio(id);
    }
    streams = {};
}

void JanusSubscription::ReportIceState(IceState state)
{
    for (const auto &connection : connections)
        connection->ReportIceState(state);
}

int64_t JanusSubscription::GetFramesReceived(const std::string &streamId) const
{
    const auto it = streams.outputs.find(streamId);
    // An unknown stream reads 0, like one that has delivered nothing yet. The count belongs to the
    // output, which Restart keeps, whereas packets are asked of the connection that carries the
    // stream.
    return it == streams.outputs.end() ? 0 : it->second->GetFramesDelivered();
}

PacketsReceived JanusSubscription::GetPacketsReceived(const std::string &streamId) const
{
    const auto *holder = HolderOf(streamId);
    return holder ? holder->GetPacketsReceived(streamId) : PacketsReceived{};
}

void JanusSubscription::WatchDecoding()
{
    for (const auto &connection : connections)
        connection->WatchDecoding();
}

void JanusSubscription::StarveDecoders(const std::string &streamId)
{
    if (auto *holder = HolderOf(streamId))
        holder->StarveDecoders(streamId);
}

} // namespace Corvanta::Janus
