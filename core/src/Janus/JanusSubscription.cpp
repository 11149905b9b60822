#include "Janus/JanusSubscription.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/JanusRosterStates.h"
#include "Janus/StreamOutput.h"
#include "Janus/SubscriberPeer.h"
#include "Streams/StreamAudio.h"

#include <algorithm>

namespace Corvanta::Janus {
namespace {

constexpr auto SubscriptionCategory = "Janus";
// The subscriber's own channel; the server relays each publisher's messages on a channel of its own.
constexpr auto SubscriberChannelLabel = "corvanta-subscriber";

} // namespace

JanusSubscription::JanusSubscription(JanusRoomContext &context)
    : context(context),
      recovery("the subscription", context.timers,
               [this] {
                   SayTrouble(true);
                   Reconnect();
               },
               [this] { this->context.fail("the media connection of the subscription was lost and did not come back"); })
{
    recovery.SetRecoveredHandler([this] { SayTrouble(false); });
    decodeWatch = context.timers.Make(DecodeWatchTimerName, DecodeWatchIntervalMs, [this] {
        WatchDecoding();
        if (!outputs.empty())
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
    const bool kind = StreamIdentifier(stream.streamId, true).IsParticipant() ? options.participants : options.content;
    return kind && (medium.type == "video" || options.audio);
}

void JanusSubscription::Add(const std::vector<RemoteStream> &streams)
{
    for (const auto &stream : streams) {
        if (outputs.count(stream.streamId))
            continue;
        std::vector<Requests::FeedMedium> wanted;
        for (const auto &medium : stream.media)
            if (Wants(stream, medium))
                wanted.push_back({stream.feedId, medium.mid});
        if (wanted.empty())
            continue;
        // All of a feed in one entry, so that media the publisher adds later come too.
        if (wanted.size() == stream.media.size())
            wanted = {{stream.feedId, {}}};
        toSubscribe.insert(toSubscribe.end(), wanted.begin(), wanted.end());
        this->wanted[stream.streamId] = wanted;
        auto output = std::make_shared<StreamOutput>(stream.streamId, true);
        output->SetRoster(context.roster);
        outputs[stream.streamId] = output;
        LOG(Logger::Debug, SubscriptionCategory, "Subscribing to %s (feed %llu)", stream.streamId.c_str(),
            static_cast<unsigned long long>(stream.feedId));
        context.notifier.Post(context.connection, [output](const std::shared_ptr<VideoRoomDelegate> &delegate) {
            const std::string &id = output->GetStreamId();
            delegate->IncomingStreamAdded(id);
            output->Connect(delegate->GetVideoFrameCallback(id), delegate->GetAudioSampleCallback(id),
                            delegate->GetAudioLevelsCallback(id));
        });
    }
    if (!outputs.empty() && !decodeWatch->IsActive())
        decodeWatch->Start();
    Negotiate();
}

void JanusSubscription::Remove(const std::vector<RemoteStream> &streams)
{
    for (const auto &stream : streams) {
        std::erase_if(toSubscribe, [&](const Requests::FeedMedium &medium) { return medium.feed == stream.feedId; });
        const auto it = outputs.find(stream.streamId);
        if (it == outputs.end())
            continue;
        it->second->Disconnect();
        outputs.erase(it);
        wanted.erase(stream.streamId);
        undecoded.erase(stream.streamId);
        configured.erase(stream.streamId);
        shownSizes.erase(stream.streamId);
        largestPictures.erase(stream.streamId);
        EndStreamAudio(stream.streamId);
        LOG(Logger::Debug, SubscriptionCategory, "Stream %s left the room", stream.streamId.c_str());
        context.notifier.Post(context.connection, [id = stream.streamId](const std::shared_ptr<VideoRoomDelegate> &delegate) {
            delegate->StreamRemoved(id, 0);
        });
    }
    // With nothing left to receive, the connection and its recovery go; the next feed joins afresh.
    if (outputs.empty() && (handle != 0 || attaching)) {
        LOG(Logger::Debug, SubscriptionCategory, "Nothing is left to receive: closing the subscription's connection");
        CloseConnection();
    }
}

void JanusSubscription::Configure(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    const auto stream = context.roster->FindStream(streamId);
    if (!stream || !outputs.count(streamId))
        return;
    auto &kept = configured[streamId];
    if (configuration.video)
        kept.video = configuration.video;
    if (configuration.audio)
        kept.audio = configuration.audio;
    if (handle == 0)
        return;
    std::vector<std::pair<std::string, bool>> changes;
    for (const auto &[mid, medium] : mids) {
        if (medium.feedId != stream->feedId)
            continue;
        if (medium.type == "video" && configuration.video)
            changes.emplace_back(mid, VideoSwitchOf(streamId).value_or(true));
        if (medium.type == "audio" && configuration.audio)
            changes.emplace_back(mid, *configuration.audio);
    }
    if (!changes.empty())
        context.signaling.Send(Requests::ConfigureSubscription(changes), handle);
}

std::optional<bool> JanusSubscription::VideoSwitchOf(const std::string &streamId) const
{
    if (undecoded.count(streamId))
        return false;
    const auto kept = configured.find(streamId);
    return kept != configured.end() ? kept->second.video : std::nullopt;
}

std::vector<std::string> JanusSubscription::VideoMidsOf(const std::string &streamId) const
{
    std::vector<std::string> found;
    const auto stream = context.roster->FindStream(streamId);
    if (!stream)
        return found;
    for (const auto &[mid, medium] : mids)
        if (medium.feedId == stream->feedId && medium.type == "video")
            found.push_back(mid);
    return found;
}

void JanusSubscription::SetDecoding(const std::string &streamId, bool decoded)
{
    const bool changed = decoded ? undecoded.erase(streamId) > 0 : undecoded.insert(streamId).second;
    std::vector<std::pair<std::string, bool>> switches;
    for (const auto &mid : VideoMidsOf(streamId)) {
        // The decoder waits for a key frame now: the watch counts from here, not from before the gate.
        watched.erase(mid);
        if (peer)
            peer->SetDecoding(mid, decoded);
        if (changed)
            switches.emplace_back(mid, VideoSwitchOf(streamId).value_or(true));
    }
    // The server stops sending what nobody renders, and sends it again once rendered (unless the
    // client switched it off): the packets that would come meanwhile cost the receiver as much to
    // take in and drop as they cost the server to send.
    if (!switches.empty() && handle != 0 && outputs.count(streamId)) {
        LOG(Logger::Debug, SubscriptionCategory, "The server is to %s the video of %s", switches.front().second ? "send" : "hold",
            streamId.c_str());
        context.signaling.Send(Requests::ConfigureSubscription(switches), handle);
    }
}

void JanusSubscription::SetShownSize(const std::string &streamId, PictureSize shown)
{
    if (!outputs.count(streamId))
        return;
    shownSizes[streamId] = shown;
    ChooseLayer(streamId);
}

bool JanusSubscription::IsSimulcast(const std::string &streamId) const
{
    const auto stream = context.roster->FindStream(streamId);
    return stream && std::any_of(stream->media.begin(), stream->media.end(), [](const PublishedMedium &medium) {
               return medium.type == "video" && medium.simulcast;
           });
}

void JanusSubscription::ChooseLayer(const std::string &streamId)
{
    if (handle == 0 || !IsSimulcast(streamId))
        return;
    const auto largest = largestPictures.find(streamId);
    const PictureSize full = largest != largestPictures.end() ? largest->second->Get() : PictureSize{};
    if (full.width == 0)
        return;
    const auto shown = shownSizes.find(streamId);
    // Where the stream's size is not told, it is received whole.
    const PictureSize size = shown != shownSizes.end() ? shown->second : PictureSize{};
    const int layer = SimulcastLayerFor(full, size);
    for (const auto &mid : VideoMidsOf(streamId)) {
        const auto asked = askedLayers.find(mid);
        if (asked != askedLayers.end() ? asked->second == layer : layer == TopSimulcastLayer)
            continue;
        askedLayers[mid] = layer;
        largest->second->Asked(layer);
        LOG(Logger::Debug, SubscriptionCategory, "Receiving layer %d of %s, shown at %dx%d", layer, streamId.c_str(),
            size.width, size.height);
        context.signaling.Send(Requests::ChooseSimulcastLayer(mid, layer), handle);
    }
}

void JanusSubscription::Restart(const std::string &streamId)
{
    const auto stream = context.roster->FindStream(streamId);
    // While the whole connection is made again, it brings the stream back with the others.
    if (!stream || !outputs.count(streamId) || recovery.IsRecovering())
        return;
    toUnsubscribe.push_back({stream->feedId, {}});
    toSubscribe.push_back({stream->feedId, {}});
    Negotiate();
}

void JanusSubscription::Negotiate()
{
    if (attaching || negotiating || answering || (toSubscribe.empty() && toUnsubscribe.empty()))
        return;
    std::weak_ptr<bool> living = alive;
    if (handle == 0) {
        attaching = true;
        context.signaling.Send(Requests::Attach(), 0, [this, living](const Message *answer, const std::string &failure) {
            const auto *success = answer ? std::get_if<Success>(&answer->body) : nullptr;
            if (living.expired()) {
                // A handle for a connection given up meanwhile goes again.
                if (success && success->id != 0)
                    context.signaling.Send(Requests::Detach(), success->id);
                return;
            }
            if (!success || success->id == 0) {
                Fail("no subscriber handle: " + (failure.empty() ? std::string("refused") : failure));
                return;
            }
            handle = success->id;
            context.signaling.SetHandleListener(handle, [this, living](const Message &message) {
                if (!living.expired())
                    OnMessage(message);
            });
            auto media = std::exchange(toSubscribe, {});
            toUnsubscribe.clear();
            context.signaling.Send(Requests::JoinAsSubscriber(context.target.room, context.privateId,
                                                              context.target.pin, media),
                                   handle, [this, living, media](const Message *joined, const std::string &reason) {
                                       if (living.expired())
                                           return;
                                       attaching = false;
                                       if (!joined) {
                                           Recover("was not answered (" + reason + ")");
                                           return;
                                       }
                                       if (IsRefusal(*joined)) {
                                           // A handle that never joined is of no use: the next try takes a new one.
                                           context.signaling.RemoveHandleListener(handle);
                                           context.signaling.Send(Requests::Detach(), handle);
                                           handle = 0;
                                           Requeue(media);
                                       }
                                       OnMessage(*joined);
                                       Negotiate();
                                   });
        });
        return;
    }
    // A renegotiation before the first connection is up leaves it unconnected: later feeds wait for it.
    if (!joined || !mediaUp)
        return;
    negotiating = true;
    const auto subscribe = std::exchange(toSubscribe, {});
    const auto unsubscribe = std::exchange(toUnsubscribe, {});
    context.signaling.Send(Requests::UpdateSubscription(subscribe, unsubscribe), handle,
                           [this, living, subscribe](const Message *answer, const std::string &failure) {
                               if (living.expired())
                                   return;
                               if (!answer) {
                                   Recover("was not updated (" + failure + ")");
                                   return;
                               }
                               negotiating = false;
                               if (IsRefusal(*answer))
                                   Requeue(subscribe);
                               OnMessage(*answer);
                               Negotiate();
                           });
}

bool JanusSubscription::IsRefusal(const Message &message)
{
    const auto *event = std::get_if<PluginEvent>(&message.body);
    return std::holds_alternative<Failure>(message.body) ||
           (event && std::holds_alternative<RoomFailure>(event->room));
}

// Of a refused request, what still names a feed of the room is asked for again.
void JanusSubscription::Requeue(const std::vector<Requests::FeedMedium> &media)
{
    constexpr int MaximumRefusals = 2;
    for (const auto &medium : media) {
        const auto stream = context.roster->StreamOfFeed(medium.feed);
        if (stream && outputs.count(stream->streamId) && ++refusals[medium.feed] <= MaximumRefusals)
            toSubscribe.push_back(medium);
    }
}

void JanusSubscription::OnMessage(const Message &message)
{
    if (const auto *event = std::get_if<PluginEvent>(&message.body)) {
        OnEvent(*event);
    } else if (const auto *trickle = std::get_if<Trickle>(&message.body)) {
        if (peer)
            peer->AddRemoteCandidate(trickle->candidate);
    } else if (const auto *failure = std::get_if<Failure>(&message.body)) {
        LOG(Logger::Warning, SubscriptionCategory, "The server refused a subscription request: %s (%d)",
            failure->reason.c_str(), failure->code);
    } else if (const auto *hangUp = std::get_if<HangUp>(&message.body)) {
        // Nothing comes on a connection the server ended (its ICE or DTLS failed or never completed):
        // the streams are received on a new one, within the recovery's deadline.
        Recover("was ended by the server (" + hangUp->reason + ")");
    } else if (std::holds_alternative<WebRtcUp>(message.body)) {
        LOG(Logger::Debug, SubscriptionCategory, "The server's side of the subscription's connection is up");
        mediaUp = true;
        if (pendingOffer && !answering) {
            Answer(*std::exchange(pendingOffer, std::nullopt));
            return;
        }
        Negotiate();
    }
}

void JanusSubscription::OnEvent(const PluginEvent &event)
{
    if (const auto *failure = std::get_if<RoomFailure>(&event.room)) {
        LOG(Logger::Warning, SubscriptionCategory, "The server refused the subscription: %s (%d)", failure->text.c_str(),
            failure->code);
        return;
    }
    if (!peer) {
        WebRtcPeer::Events events;
        std::weak_ptr<bool> living = alive;
        events.localCandidate = [this, living](const IceCandidate &candidate) {
            if (!living.expired() && handle != 0)
                context.signaling.Send(Requests::Trickle(candidate), handle);
        };
        events.failed = [this, living](const std::string &reason) {
            if (!living.expired())
                Fail(reason);
        };
        events.iceState = [this, living](IceState state) {
            if (!living.expired())
                recovery.Report(state);
        };
        events.mediaFailed = [this, living](const std::string &reason) {
            if (!living.expired())
                Recover("failed (" + reason + ")");
        };
        events.dataMessage = [roster = context.roster, &notifier = context.notifier,
                              connection = context.connection](const std::string &label, const std::string &text) {
            // The sender is the member behind the channel's feed, as the server announced it; never
            // what the message itself claims.
            const auto feed = ParseId(label);
            const auto sender = feed ? roster->UserOfFeed(*feed) : std::nullopt;
            if (!sender) {
                LOG(Logger::Warning, SubscriptionCategory, "Dropping a data-channel message of an unknown feed (%s)",
                    label.c_str());
                return;
            }
            notifier.PostMessage(connection, [message = DataChannelMessage{*sender, text}](const auto &delegate) {
                FollowPublisherState(message);
                delegate->OnDataChannelMessage(message);
            });
        };
        peer = SubscriberPeer::Create("subscriber", context.post, std::move(events));
        if (!peer) {
            Fail("the receiving media cannot start");
            return;
        }
    }
    if (const auto *changed = std::get_if<SubscriptionChanged>(&event.room))
        Route(changed->streams);
    if (event.jsep && event.jsep->type == "offer") {
        // One offer at a time: one that comes while the last is being answered waits, the newest wins.
        // So does one that comes before the first connection is up (the server's own, as feeds leave):
        // webrtcbin 1.22 that takes a new offer while its first connection is being made never connects.
        if (answering || (joined && !mediaUp)) {
            if (!answering)
                LOG(Logger::Debug, SubscriptionCategory, "The server's new offer waits until the connection is up");
            pendingOffer = *event.jsep;
        } else
            Answer(*event.jsep);
    }
}

void JanusSubscription::Answer(const Jsep &offer)
{
    negotiating = true;
    answering = true;
    std::weak_ptr<bool> living = alive;
    peer->SetRemoteDescription(offer, [this, living](bool accepted) {
        if (living.expired())
            return;
        if (!accepted) {
            Fail("the server's offer of the room's media cannot be taken");
            return;
        }
        if (!channelOpened) {
            // The server relays no message to a subscriber without a channel of its own.
            peer->OpenDataChannel(SubscriberChannelLabel);
            channelOpened = true;
        }
        peer->CreateAnswer([this, living](std::optional<Jsep> answer) {
            if (living.expired())
                return;
            if (!answer) {
                // webrtcbin 1.22 cannot turn a media line back on once it was inactive, and the server
                // hands the line of a stream that left to the next one that comes: a new connection
                // takes every stream afresh. It is routine, not trouble: no toast, and where the new
                // connection fails the recovery takes over.
                LOG(Logger::Info, SubscriptionCategory,
                    "The subscription cannot take the server's new offer: receiving on a new connection");
                Reconnect();
                return;
            }
            context.signaling.Send(Requests::Start(*answer), handle,
                                   [this, living](const Message *started, const std::string &failure) {
                                       if (living.expired())
                                           return;
                                       if (!started) {
                                           Recover("did not start (" + failure + ")");
                                           return;
                                       }
                                       LOG(Logger::Debug, SubscriptionCategory, "The server took the answer");
                                       joined = true;
                                       answering = false;
                                       if (pendingOffer && mediaUp) {
                                           Answer(*std::exchange(pendingOffer, std::nullopt));
                                           return;
                                       }
                                       negotiating = false;
                                       Negotiate();
                                   });
        });
    });
}

void JanusSubscription::Route(const std::vector<SubscribedStream> &streams)
{
    std::vector<std::pair<std::string, bool>> switches;
    for (const auto &stream : streams) {
        // A mid that carries another feed now starts at the server's default layer, with everything on.
        const auto previous = mids.find(stream.mid);
        const bool carriesAnother = previous == mids.end() || previous->second.feedId != stream.feedId;
        if (carriesAnother) {
            askedLayers.erase(stream.mid);
            LOG(Logger::Debug, SubscriptionCategory, "Mid %s carries the %s of feed %llu%s", stream.mid.c_str(),
                stream.type.c_str(), static_cast<unsigned long long>(stream.feedId), stream.active ? "" : " (inactive)");
        }
        mids[stream.mid] = stream;
        if (stream.type != "video" && stream.type != "audio")
            continue;
        const auto remote = stream.active && stream.feedId ? context.roster->StreamOfFeed(stream.feedId) : std::nullopt;
        const auto output = remote ? outputs.find(remote->streamId) : outputs.end();
        if (output == outputs.end()) {
            peer->ClearSinks(stream.mid);
            continue;
        }
        const std::shared_ptr<StreamOutput> target = output->second;
        if (carriesAnother) {
            const auto kept = configured.find(remote->streamId);
            const std::optional<bool> value = stream.type == "video" ? VideoSwitchOf(remote->streamId)
                                              : kept != configured.end() ? kept->second.audio
                                                                         : std::nullopt;
            if (value)
                switches.emplace_back(stream.mid, *value);
        }
        if (stream.type == "video")
            peer->SetDecoding(stream.mid, !undecoded.count(remote->streamId));
        auto &largest = largestPictures[remote->streamId];
        if (!largest)
            largest = std::make_shared<FullPicture>();
        if (stream.type == "video") {
            const auto asked = askedLayers.find(stream.mid);
            largest->Asked(asked != askedLayers.end() ? asked->second : TopSimulcastLayer);
        }
        // A whole picture of another size may call for another layer.
        const auto resized = [post = context.post, living = std::weak_ptr<bool>(alive), this, id = remote->streamId] {
            post([living, this, id] {
                if (!living.expired())
                    ChooseLayer(id);
            });
        };
        peer->SetSinks(
            stream.mid,
            [target, largest, resized](const std::shared_ptr<VideoFrameBuffer> &frame) {
                target->DeliverFrame(frame);
                if (frame && largest->Received(frame->GetWidth(), frame->GetHeight()))
                    resized();
            },
            [target](const AudioBlock &block, float peak) { target->DeliverSound(block, peak); });
    }
    if (!switches.empty() && handle != 0)
        context.signaling.Send(Requests::ConfigureSubscription(switches), handle);
    for (const auto &[id, output] : outputs)
        ChooseLayer(id);
}

void JanusSubscription::Close()
{
    decodeWatch->Stop();
    SayTrouble(false);
    for (auto &[id, output] : outputs) {
        output->Disconnect();
        EndStreamAudio(id);
    }
    outputs.clear();
    wanted.clear();
    undecoded.clear();
    configured.clear();
    shownSizes.clear();
    largestPictures.clear();
    CloseConnection();
}

// The streams received so far come on a new handle and connection of the same session; their
// outputs, and the delegate's streams, stay.
void JanusSubscription::Reconnect()
{
    Disconnect();
    for (const auto &[streamId, media] : wanted)
        toSubscribe.insert(toSubscribe.end(), media.begin(), media.end());
    Negotiate();
}

void JanusSubscription::ReportIceState(IceState state)
{
    if (peer)
        peer->ReportIceState(state);
}

void JanusSubscription::CloseConnection()
{
    recovery.Stop();
    Disconnect();
}

void JanusSubscription::Disconnect()
{
    toSubscribe.clear();
    toUnsubscribe.clear();
    if (peer) {
        peer->Stop();
        peer.reset();
    }
    if (handle != 0) {
        context.signaling.RemoveHandleListener(handle);
        context.signaling.Send(Requests::HangUp(), handle);
        context.signaling.Send(Requests::Detach(), handle);
        handle = 0;
    }
    alive = std::make_shared<bool>(true);
    attaching = negotiating = answering = joined = channelOpened = mediaUp = false;
    pendingOffer.reset();
    mids.clear();
    watched.clear();
    askedLayers.clear();
}

int64_t JanusSubscription::GetFramesReceived(const std::string &streamId) const
{
    const auto it = outputs.find(streamId);
    return it == outputs.end() ? 0 : it->second->GetFramesDelivered();
}

int64_t JanusSubscription::GetPacketsReceived(const std::string &streamId) const
{
    const auto stream = context.roster->FindStream(streamId);
    if (!stream || !peer)
        return 0;
    int64_t packets = 0;
    for (const auto &flow : peer->GetFlows())
        if (const auto medium = mids.find(flow.mid);
            flow.video && medium != mids.end() && medium->second.feedId == stream->feedId)
            packets += flow.packets;
    return packets;
}

void JanusSubscription::Fail(const std::string &reason)
{
    context.fail(reason);
}

void JanusSubscription::Recover(const std::string &why)
{
    if (outputs.empty())
        return;
    SayTrouble(true);
    recovery.Restart(why);
}

// The room shows which streams are in trouble, and the user is told while they come back.
void JanusSubscription::SayTrouble(bool trouble)
{
    if (std::exchange(troubled, trouble) == trouble)
        return;
    for (const auto &[streamId, output] : outputs)
        context.notifier.Post(context.connection, [id = streamId, trouble](const std::shared_ptr<VideoRoomDelegate> &delegate) {
            delegate->StreamConnectionIssuesChanged(id, trouble);
        });
}

// A stream whose packets keep coming while nothing is decoded of them has stopped for the user though
// the server still sends it: its pictures are asked for afresh (a key frame), and where that does not
// help either, the connection is made again.
void JanusSubscription::WatchDecoding()
{
    // Fewer packets than this in a look are a stream that pauses, not one that the server sends.
    constexpr int64_t SendingPackets = 5;
    constexpr int KeyFrameAfterLooks = 2;
    constexpr int ReconnectAfterLooks = 4;
    if (!peer)
        return;
    for (const auto &flow : peer->GetFlows()) {
        const auto medium = mids.find(flow.mid);
        if (medium == mids.end() || !medium->second.active)
            continue;
        const auto remote = context.roster->StreamOfFeed(medium->second.feedId);
        // A stream nobody renders decodes nothing on purpose; once rendered again it is watched afresh.
        if (!remote || !outputs.count(remote->streamId) || flow.gated) {
            watched.erase(flow.mid);
            continue;
        }
        const auto [known, fresh] = watched.try_emplace(flow.mid);
        auto &seen = known->second;
        if (fresh || seen.feed != medium->second.feedId)
            seen = {medium->second.feedId, flow.packets, flow.decoded, 0};
        const int64_t sent = flow.packets - seen.packets;
        const bool decoding = flow.decoded > seen.decoded;
        seen.packets = flow.packets;
        seen.decoded = flow.decoded;
        if (decoding || sent < SendingPackets) {
            seen.stalled = 0;
            continue;
        }
        ++seen.stalled;
        const char *kind = flow.video ? "pictures" : "sound";
        if (seen.stalled == KeyFrameAfterLooks && flow.video) {
            LOG(Logger::Warning, SubscriptionCategory,
                "%s stopped decoding while the server still sends its %s (%lld packets in the last look): asking for a key frame",
                remote->streamId.c_str(), kind, static_cast<long long>(sent));
            peer->RequestKeyFrame(flow.mid);
        } else if (seen.stalled >= ReconnectAfterLooks) {
            LOG(Logger::Warning, SubscriptionCategory,
                "%s decoded none of its %s for %d looks while the server sent them", remote->streamId.c_str(), kind,
                seen.stalled);
            Recover("stopped decoding " + remote->streamId);
            return;
        }
    }
}

void JanusSubscription::StarveDecoders(const std::string &streamId)
{
    const auto stream = context.roster->FindStream(streamId);
    if (!stream || !peer)
        return;
    for (const auto &[mid, medium] : mids)
        if (medium.feedId == stream->feedId)
            peer->Starve(mid);
}

} // namespace Corvanta::Janus
