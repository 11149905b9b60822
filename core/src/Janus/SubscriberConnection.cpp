#include "Janus/SubscriberConnection.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/JanusRosterStates.h"
#include "Janus/StreamOutput.h"
#include "Janus/SubscriberPeer.h"

#include <algorithm>

namespace Corvanta::Janus {
namespace {

constexpr auto SubscriptionCategory = "Janus";
// The subscriber's own channel; the server relays each publisher's messages on a channel of its own.
constexpr auto SubscriberChannelLabel = "corvanta-subscriber";

bool CarriesMedia(const SubscribedStream &line)
{
    return line.type == "video" || line.type == "audio";
}

} // namespace

SubscriberConnection::SubscriberConnection(JanusRoomContext &context, ReceivedStreams &streams, std::string name)
    : context(context), streams(streams), name(std::move(name)),
      recovery("the subscription", context.timers,
               [this] {
                   SayTrouble(true);
                   Reconnect();
               },
               [this] { this->context.fail("the media connection of the subscription was lost and did not come back"); })
{
    recovery.SetRecoveredHandler([this] { SayTrouble(false); });
}

SubscriberConnection::~SubscriberConnection()
{
    Close();
}

void SubscriberConnection::Take(const std::vector<std::string> &streamIds)
{
    for (const auto &id : streamIds) {
        const auto media = streams.wanted.find(id);
        if (media == streams.wanted.end() || !carried.insert(id).second)
            continue;
        toSubscribe.insert(toSubscribe.end(), media->second.begin(), media->second.end());
    }
    Negotiate();
}

void SubscriberConnection::Drop(const std::string &streamId, uint64_t feed, bool unsubscribe)
{
    if (!carried.erase(streamId))
        return;
    const bool queued = std::any_of(toSubscribe.begin(), toSubscribe.end(),
                                    [feed](const Requests::FeedMedium &medium) { return medium.feed == feed; });
    std::erase_if(toSubscribe, [feed](const Requests::FeedMedium &medium) { return medium.feed == feed; });
    // A feed still waiting to be asked for took no line here; one the server was asked for did.
    const bool asked = !queued && (handle != 0 || attaching);
    if (asked)
        lostFeed = true;
    if (!unsubscribe)
        return;
    // What still comes of it here reaches nobody: it is received elsewhere from now on.
    if (peer)
        for (const auto &[mid, line] : mids)
            if (line.feedId == feed)
                peer->ClearSinks(mid);
    if (asked && handle != 0) {
        toUnsubscribe.push_back({feed, {}});
        Negotiate();
    }
}

void SubscriberConnection::Configure(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    const auto stream = context.roster->FindStream(streamId);
    if (!stream || handle == 0)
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

std::optional<bool> SubscriberConnection::VideoSwitchOf(const std::string &streamId) const
{
    if (streams.undecoded.count(streamId))
        return false;
    const auto kept = streams.configured.find(streamId);
    return kept != streams.configured.end() ? kept->second.video : std::nullopt;
}

std::vector<std::string> SubscriberConnection::VideoMidsOf(const std::string &streamId) const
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

void SubscriberConnection::ApplyDecoding(const std::string &streamId, bool changed)
{
    const bool decoded = !streams.undecoded.count(streamId);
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
    if (!switches.empty() && handle != 0) {
        LOG(Logger::Debug, SubscriptionCategory, "The server is to %s the video of %s", switches.front().second ? "send" : "hold",
            streamId.c_str());
        context.signaling.Send(Requests::ConfigureSubscription(switches), handle);
    }
}

bool SubscriberConnection::IsSimulcast(const std::string &streamId) const
{
    const auto stream = context.roster->FindStream(streamId);
    return stream && std::any_of(stream->media.begin(), stream->media.end(), [](const PublishedMedium &medium) {
               return medium.type == "video" && medium.simulcast;
           });
}

void SubscriberConnection::ChooseLayer(const std::string &streamId)
{
    if (handle == 0 || !Carries(streamId) || !IsSimulcast(streamId))
        return;
    const auto largest = streams.largestPictures.find(streamId);
    const PictureSize full = largest != streams.largestPictures.end() ? largest->second->Get() : PictureSize{};
    if (full.width == 0)
        return;
    const auto shown = streams.shownSizes.find(streamId);
    // Where the stream's size is not told, it is received whole.
    const PictureSize size = shown != streams.shownSizes.end() ? shown->second : PictureSize{};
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

void SubscriberConnection::Negotiate()
{
    if (attaching || negotiating || answering || (toSubscribe.empty() && toUnsubscribe.empty()))
        return;
    std::weak_ptr<bool> living = alive;
    if (handle == 0) {
        attaching = true;
        // The signalling outlives the connection: a connection that went before the answer came is
        // reached through nothing of its own.
        JanusSignaling &signaling = context.signaling;
        signaling.Send(Requests::Attach(), 0, [this, living, &signaling](const Message *answer, const std::string &failure) {
            const auto *success = answer ? std::get_if<Success>(&answer->body) : nullptr;
            if (living.expired()) {
                // A handle for a connection given up meanwhile goes again.
                if (success && success->id != 0)
                    signaling.Send(Requests::Detach(), success->id);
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

bool SubscriberConnection::IsRefusal(const Message &message)
{
    const auto *event = std::get_if<PluginEvent>(&message.body);
    return std::holds_alternative<Failure>(message.body) ||
           (event && std::holds_alternative<RoomFailure>(event->room));
}

// Of a refused request, what still names a feed of the room is asked for again.
void SubscriberConnection::Requeue(const std::vector<Requests::FeedMedium> &media)
{
    constexpr int MaximumRefusals = 2;
    for (const auto &medium : media) {
        const auto stream = context.roster->StreamOfFeed(medium.feed);
        if (stream && Carries(stream->streamId) && ++refusals[medium.feed] <= MaximumRefusals)
            toSubscribe.push_back(medium);
    }
}

void SubscriberConnection::OnMessage(const Message &message)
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

void SubscriberConnection::OnEvent(const PluginEvent &event)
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
        peer = SubscriberPeer::Create(name, context.post, std::move(events));
        if (!peer) {
            Fail("the receiving media cannot start");
            return;
        }
    }
    if (const auto *changed = std::get_if<SubscriptionChanged>(&event.room))
        if (!Route(changed->streams))
            return;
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

void SubscriberConnection::Answer(const Jsep &offer)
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
                // An offer webrtcbin cannot answer (it turns a line back on that was inactive) leaves
                // this connection unusable: a new one takes its streams afresh. It is routine, not
                // trouble: no toast, and where the new connection fails the recovery takes over.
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

bool SubscriberConnection::Route(const std::vector<SubscribedStream> &lines)
{
    for (const auto &line : lines) {
        const auto previous = mids.find(line.mid);
        if (previous == mids.end() || !CarriesMedia(line) || !line.active)
            continue;
        // A line that lost its feed (or lost it and went on to the next one at once) handed to a feed:
        // webrtcbin refuses the line back from inactive, or takes the newcomer's packets into what it
        // decodes of the feed before. Only a join that raced a departure at the server gets here.
        if (!previous->second.active || previous->second.feedId != line.feedId) {
            LOG(Logger::Info, SubscriptionCategory,
                "The server handed mid %s to feed %llu: receiving this connection's streams on a new one",
                line.mid.c_str(), static_cast<unsigned long long>(line.feedId));
            Reconnect();
            return false;
        }
    }
    std::vector<std::pair<std::string, bool>> switches;
    for (const auto &line : lines) {
        // A mid that carries another feed now starts at the server's default layer, with everything on.
        const auto previous = mids.find(line.mid);
        const bool carriesAnother = previous == mids.end() || previous->second.feedId != line.feedId;
        if (carriesAnother) {
            askedLayers.erase(line.mid);
            LOG(Logger::Debug, SubscriptionCategory, "Mid %s carries the %s of feed %llu%s", line.mid.c_str(),
                line.type.c_str(), static_cast<unsigned long long>(line.feedId), line.active ? "" : " (inactive)");
        }
        mids[line.mid] = line;
        if (!CarriesMedia(line))
            continue;
        if (!line.active)
            lostFeed = true;
        const auto remote = line.active && line.feedId ? context.roster->StreamOfFeed(line.feedId) : std::nullopt;
        const auto output = remote && Carries(remote->streamId) ? streams.outputs.find(remote->streamId)
                                                                : streams.outputs.end();
        if (output == streams.outputs.end()) {
            peer->ClearSinks(line.mid);
            continue;
        }
        const std::shared_ptr<StreamOutput> target = output->second;
        if (carriesAnother) {
            const auto kept = streams.configured.find(remote->streamId);
            const std::optional<bool> value = line.type == "video" ? VideoSwitchOf(remote->streamId)
                                              : kept != streams.configured.end() ? kept->second.audio
                                                                                 : std::nullopt;
            if (value)
                switches.emplace_back(line.mid, *value);
        }
        if (line.type == "video")
            peer->SetDecoding(line.mid, !streams.undecoded.count(remote->streamId));
        auto &largest = streams.largestPictures[remote->streamId];
        if (!largest)
            largest = std::make_shared<FullPicture>();
        if (line.type == "video") {
            const auto asked = askedLayers.find(line.mid);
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
            line.mid,
            [target, largest, resized](const std::shared_ptr<VideoFrameBuffer> &frame) {
                target->DeliverFrame(frame);
                if (frame && largest->Received(frame->GetWidth(), frame->GetHeight()))
                    resized();
            },
            [target](const AudioBlock &block, float peak) { target->DeliverSound(block, peak); });
    }
    if (!switches.empty() && handle != 0)
        context.signaling.Send(Requests::ConfigureSubscription(switches), handle);
    for (const auto &id : carried)
        ChooseLayer(id);
    return true;
}

void SubscriberConnection::Close()
{
    SayTrouble(false);
    carried.clear();
    recovery.Stop();
    Disconnect();
}

void SubscriberConnection::Reconnect()
{
    Disconnect();
    for (const auto &id : carried)
        if (const auto media = streams.wanted.find(id); media != streams.wanted.end())
            toSubscribe.insert(toSubscribe.end(), media->second.begin(), media->second.end());
    Negotiate();
}

void SubscriberConnection::ReportIceState(IceState state)
{
    if (peer)
        peer->ReportIceState(state);
}

void SubscriberConnection::Disconnect()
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
    attaching = negotiating = answering = joined = channelOpened = mediaUp = lostFeed = false;
    pendingOffer.reset();
    mids.clear();
    watched.clear();
    askedLayers.clear();
}

PacketsReceived SubscriberConnection::GetPacketsReceived(const std::string &streamId) const
{
    const auto stream = context.roster->FindStream(streamId);
    PacketsReceived packets;
    if (!stream || !peer)
        return packets;
    for (const auto &flow : peer->GetFlows())
        if (const auto medium = mids.find(flow.mid);
            flow.video && medium != mids.end() && medium->second.feedId == stream->feedId) {
            packets.all += flow.packets;
            packets.retransmitted += flow.retransmitted;
        }
    return packets;
}

void SubscriberConnection::Fail(const std::string &reason)
{
    context.fail(reason);
}

void SubscriberConnection::Recover(const std::string &why)
{
    if (carried.empty())
        return;
    SayTrouble(true);
    recovery.Restart(why);
}

// The room shows which streams are in trouble, and the user is told while they come back.
void SubscriberConnection::SayTrouble(bool trouble)
{
    if (std::exchange(troubled, trouble) == trouble)
        return;
    for (const auto &streamId : carried)
        context.notifier.Post(context.connection, [id = streamId, trouble](const std::shared_ptr<VideoRoomDelegate> &delegate) {
            delegate->StreamConnectionIssuesChanged(id, trouble);
        });
}

void SubscriberConnection::WatchDecoding()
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
        if (!remote || !Carries(remote->streamId) || flow.gated) {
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

void SubscriberConnection::StarveDecoders(const std::string &streamId)
{
    const auto stream = context.roster->FindStream(streamId);
    if (!stream || !peer)
        return;
    for (const auto &[mid, medium] : mids)
        if (medium.feedId == stream->feedId)
            peer->Starve(mid);
}

} // namespace Corvanta::Janus
