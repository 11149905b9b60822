#include "Janus/JanusPublications.h"

#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/IceRecovery.h"
#include "Janus/JanusRequests.h"
#include "Janus/PublisherPeer.h"
#include "Janus/StreamOutput.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Streams/PublishedMedia.h"
#include "Streams/StreamAudio.h"

#include <algorithm>
#include <utility>

namespace Corvanta::Janus {
namespace {

constexpr auto PublishCategory = "Janus";

} // namespace

void DataChannelSenders::Add(const std::shared_ptr<PublisherPeer> &peer)
{
    std::lock_guard lock(mutex);
    peers.push_back(peer);
}

void DataChannelSenders::Remove(const std::shared_ptr<PublisherPeer> &peer)
{
    std::lock_guard lock(mutex);
    std::erase(peers, peer);
}

void DataChannelSenders::Clear()
{
    std::lock_guard lock(mutex);
    peers.clear();
}

DataChannelSenders::Peers DataChannelSenders::Current()
{
    std::lock_guard lock(mutex);
    return peers;
}

bool DataChannelSenders::Send(const Peers &peers, const std::string &text)
{
    return std::any_of(peers.begin(), peers.end(), [&](const auto &peer) { return peer->SendData(text); });
}

std::shared_ptr<StreamCapture> OutgoingStream::Switches() const
{
    return record ? record->GetCapture() : nullptr;
}

// Where a capture's pictures and sound go: its preview, and the publisher once it is connected.
struct JanusPublications::Publication {
    OutgoingStream stream;
    std::string display;
    uint64_t handle = 0;
    uint64_t feed = 0;
    std::shared_ptr<PublisherPeer> peer;
    std::unique_ptr<IceRecovery> recovery;
    // Each new connection of the stream counts one up; what an earlier one still reports is dropped.
    int attempt = 0;
    std::mutex mutex;
    std::shared_ptr<PublisherPeer> connected;

    void Deliver(const std::shared_ptr<VideoFrameBuffer> &frame)
    {
        if (stream.preview)
            stream.preview->DeliverFrame(frame);
        std::shared_ptr<PublisherPeer> target;
        {
            std::lock_guard lock(mutex);
            target = connected;
        }
        if (target)
            target->PushVideo(frame);
    }
    std::shared_ptr<PublisherPeer> Connected()
    {
        std::lock_guard lock(mutex);
        return connected;
    }
    void Connect(std::shared_ptr<PublisherPeer> publisher)
    {
        std::lock_guard lock(mutex);
        connected = std::move(publisher);
    }
};

// The publication while it is on the connection of that attempt.
std::shared_ptr<JanusPublications::Publication> JanusPublications::Current(const std::weak_ptr<Publication> &weak,
                                                                          int attempt) const
{
    auto publication = weak.lock();
    if (!publication || publication->attempt != attempt || publications.count(publication->stream.streamId) == 0)
        return nullptr;
    return publication;
}

JanusPublications::JanusPublications(JanusRoomContext &context) : context(context) {}

JanusPublications::~JanusPublications()
{
    StopAll();
}

void JanusPublications::Publish(OutgoingStream stream)
{
    if (stream.streamId.empty() || !stream.capture)
        return;
    Stop(stream.streamId);
    // The record is this stream's from now on (the end of the stream before it, or a stop of the id, may
    // have taken it away): the camera looks its video switch up there as the capture starts.
    if (stream.record)
        VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(stream.record);
    auto publication = std::make_shared<Publication>();
    publication->stream = std::move(stream);
    const auto &target = context.target;
    publication->display = DescribeMember({target.userId, target.displayName, publication->stream.streamId,
                                           publication->stream.name, !target.asParticipant});
    publications[publication->stream.streamId] = publication;
    std::weak_ptr<Publication> weak = publication;
    publication->recovery = std::make_unique<IceRecovery>(
        publication->stream.streamId, context.timers,
        [this, weak] {
            if (const auto publication = weak.lock())
                Reconnect(publication);
        },
        [this, weak, fail = context.fail, streamId = publication->stream.streamId] {
            // Only a stream still published fails the room; one that has ended took its recovery with it.
            const auto publication = weak.lock();
            const auto it = publications.find(streamId);
            if (!publication || it == publications.end() || it->second != publication)
                return;
            fail("the media connection of " + streamId + " was lost and did not come back");
        });
    // The preview shows at once; the room sees the pictures and hears the sound once the publisher is
    // connected. A file's sound is heard here too, as in the demo room.
    const std::string streamId = publication->stream.streamId;
    const auto type = StreamIdentifier(streamId, true).GetStreamType();
    const OutgoingAudio sound(streamId, publication->stream.Switches(),
                              [publication, own = publication->stream.ownSound](const AudioBlock &block) {
                                  CallAudioSampleCallback(own, block);
                                  if (const auto peer = publication->Connected())
                                      peer->PushAudio(block);
                              },
                              type == StreamType::File || type == StreamType::URL);
    publication->stream.capture->Start(
        [publication](const std::shared_ptr<VideoFrameBuffer> &frame) { publication->Deliver(frame); }, sound,
        [&notifier = context.notifier, connection = context.connection, streamId](const std::string &reason) {
            LOG(Logger::Error, PublishCategory, "The source of stream %s failed: %s", streamId.c_str(), reason.c_str());
            notifier.Post(connection, [streamId, reason](const std::shared_ptr<VideoRoomDelegate> &delegate) {
                delegate->OutgoingStreamFailed(streamId, reason);
            });
        });
    Join(publication);
}

void JanusPublications::Join(const std::shared_ptr<Publication> &publication)
{
    std::weak_ptr<Publication> weak = publication;
    const int attempt = publication->attempt;
    context.signaling.Send(Requests::Attach(), 0, [this, weak, attempt](const Message *answer,
                                                                       const std::string &failure) {
        const auto *success = answer ? std::get_if<Success>(&answer->body) : nullptr;
        const auto publication = Current(weak, attempt);
        if (!publication) {
            // A handle for a connection given up meanwhile goes again.
            if (success && success->id != 0)
                context.signaling.Send(Requests::Detach(), success->id);
            return;
        }
        if (!success || success->id == 0) {
            Drop(publication, failure.empty() ? "the server gave no handle" : failure);
            return;
        }
        publication->handle = success->id;
        context.signaling.SetHandleListener(publication->handle, [this, weak](const Message &message) {
            if (const auto publication = weak.lock())
                OnMessage(publication, message);
        });
        context.signaling.Send(
            Requests::JoinAsPublisher(context.target.room, publication->display, context.target.pin), publication->handle,
            [this, weak, attempt](const Message *joined, const std::string &reason) {
                const auto publication = Current(weak, attempt);
                if (!publication)
                    return;
                const auto *event = joined ? std::get_if<PluginEvent>(&joined->body) : nullptr;
                const auto *room = event ? std::get_if<RoomJoined>(&event->room) : nullptr;
                if (!room) {
                    const auto *refusal = event ? std::get_if<RoomFailure>(&event->room) : nullptr;
                    Drop(publication, refusal ? refusal->text : (reason.empty() ? "refused" : reason));
                    return;
                }
                // The server announces this feed to our other handles like any other.
                context.roster->AddOwnId(room->id);
                publication->feed = room->id;
                Offer(publication, room->id);
            });
    });
}

void JanusPublications::Offer(const std::shared_ptr<Publication> &publication, uint64_t feed)
{
    std::weak_ptr<Publication> weak = publication;
    const int attempt = publication->attempt;
    WebRtcPeer::Events events;
    events.localCandidate = [this, weak, attempt](const IceCandidate &candidate) {
        if (const auto publication = Current(weak, attempt); publication && publication->handle != 0)
            context.signaling.Send(Requests::Trickle(candidate), publication->handle);
    };
    events.failed = [this, weak, attempt](const std::string &reason) {
        if (const auto publication = Current(weak, attempt))
            Drop(publication, reason);
    };
    events.iceState = [this, weak, attempt](IceState state) {
        if (const auto publication = Current(weak, attempt))
            publication->recovery->Report(state);
    };
    PublisherSettings settings;
    settings.videoCodec = context.target.videoCodec;
    settings.audio = publication->stream.sound;
    // Receivers that show the stream small take a lower layer of it.
    settings.simulcast = PublishesSimulcast();
    publication->peer = PublisherPeer::Create("publisher " + std::to_string(feed), context.post, std::move(events), settings);
    if (!publication->peer) {
        Drop(publication, "the media engine cannot publish");
        return;
    }
    // Receivers tell senders apart by the channel's label.
    publication->peer->OpenDataChannel(std::to_string(feed));
    publication->peer->CreateOffer([this, weak, attempt](std::optional<Jsep> offer) {
        const auto publication = Current(weak, attempt);
        if (!publication || !publication->peer)
            return;
        if (!offer) {
            Drop(publication, "no offer");
            return;
        }
        context.signaling.Send(
            Requests::Publish(publication->display, *offer), publication->handle,
            [this, weak, attempt](const Message *answer, const std::string &failure) {
                const auto publication = Current(weak, attempt);
                if (!publication || !publication->peer)
                    return;
                const auto *event = answer ? std::get_if<PluginEvent>(&answer->body) : nullptr;
                if (!event || !event->jsep || event->jsep->type != "answer") {
                    const auto *refusal = event ? std::get_if<RoomFailure>(&event->room) : nullptr;
                    Drop(publication, refusal ? refusal->text : (failure.empty() ? "no answer" : failure));
                    return;
                }
                publication->peer->SetRemoteDescription(*event->jsep, [this, weak, attempt](bool accepted) {
                    const auto publication = Current(weak, attempt);
                    if (!publication || !publication->peer)
                        return;
                    if (!accepted) {
                        Drop(publication, "the server's answer cannot be taken");
                        return;
                    }
                    LOG(Logger::Info, PublishCategory, "Publishing %s", publication->stream.streamId.c_str());
                    publication->Connect(publication->peer);
                    context.senders.Add(publication->peer);
                    if (auto settled = std::exchange(publication->stream.settled, nullptr))
                        settled(true);
                });
            });
    });
}

void JanusPublications::OnMessage(const std::shared_ptr<Publication> &publication, const Message &message)
{
    if (const auto *trickle = std::get_if<Trickle>(&message.body)) {
        if (publication->peer)
            publication->peer->AddRemoteCandidate(trickle->candidate);
    } else if (const auto *hangUp = std::get_if<HangUp>(&message.body)) {
        // The server ends a connection whose ICE or DTLS failed or never completed (on a starved machine
        // its handshake can outlast the server's patience): it is made again within the recovery's
        // deadline, as one whose ICE failed here.
        publication->recovery->Restart("was ended by the server (" + hangUp->reason + ")");
    } else if (std::holds_alternative<WebRtcUp>(message.body)) {
        LOG(Logger::Debug, PublishCategory, "The server receives %s", publication->stream.streamId.c_str());
    }
}

// The stream ends for the delegate as any stream of this client that stops.
void JanusPublications::Drop(const std::shared_ptr<Publication> &publication, const std::string &reason)
{
    const std::string streamId = publication->stream.streamId;
    LOG(Logger::Error, PublishCategory, "Publishing %s failed: %s", streamId.c_str(), reason.c_str());
    if (!Stop(streamId))
        return;
    context.notifier.Post(context.connection, [streamId](const std::shared_ptr<VideoRoomDelegate> &delegate) {
        delegate->OutgoingStreamEnded(streamId);
        delegate->StreamRemoved(streamId, 0);
    });
}

bool JanusPublications::Stop(const std::string &streamId)
{
    const auto it = publications.find(streamId);
    if (it == publications.end())
        return false;
    const auto publication = it->second;
    publications.erase(it);
    End(publication);
    return true;
}

void JanusPublications::End(const std::shared_ptr<Publication> &publication)
{
    // The capture first: once it has stopped no picture is on its way to the publisher.
    publication->stream.capture->Stop();
    // A stream that ends while its connection recovers leaves no recovery behind to fail the room.
    if (publication->recovery)
        publication->recovery->Stop();
    EndStreamAudio(publication->stream.streamId);
    VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveStream(publication->stream.record);
    if (publication->stream.preview)
        publication->stream.preview->Disconnect();
    Disconnect(*publication);
    if (auto settled = std::exchange(publication->stream.settled, nullptr))
        settled(false);
}

// A stream whose media connection is in trouble publishes on a new handle and connection of the same
// session; its capture runs on. The others see its feed leave and come back under the same stream.
void JanusPublications::Reconnect(const std::shared_ptr<Publication> &publication)
{
    if (publications.count(publication->stream.streamId) == 0)
        return;
    Disconnect(*publication);
    ++publication->attempt;
    publication->feed = 0;
    Join(publication);
}

void JanusPublications::Disconnect(Publication &publication)
{
    if (publication.peer) {
        context.senders.Remove(publication.peer);
        publication.Connect(nullptr);
        publication.peer->Stop();
        publication.peer.reset();
    }
    if (publication.handle != 0) {
        const uint64_t handle = std::exchange(publication.handle, 0);
        context.signaling.RemoveHandleListener(handle);
        // The VideoRoom takes an unpublish on its own thread, after whatever it is busy with (the
        // feed's subscribers among it), and drops it without a word for a handle detached meanwhile:
        // the handle goes once the feed is unpublished. The unpublish closes the feed's connection
        // itself. A server that does not answer it ends this publication, nothing else.
        context.signaling.Send(Requests::Unpublish(), handle,
                               [&signaling = context.signaling, handle,
                                streamId = publication.stream.streamId](const Message *answer, const std::string &failure) {
                                   if (answer)
                                       LOG(Logger::Debug, PublishCategory, "The server ended the feed of %s",
                                           streamId.c_str());
                                   else
                                       LOG(Logger::Warning, PublishCategory, "The end of %s was not answered: %s",
                                           streamId.c_str(), failure.c_str());
                                   signaling.Send(Requests::Detach(), handle);
                               });
    }
}

std::string JanusPublications::SwitchSoundOff(uint64_t feed)
{
    for (const auto &[streamId, publication] : publications) {
        if (publication->feed != feed)
            continue;
        if (const auto capture = publication->stream.Switches())
            capture->SetAudioCaptureEnabled(false);
        return streamId;
    }
    return {};
}

void JanusPublications::ReportIceState(IceState state)
{
    for (const auto &[streamId, publication] : publications)
        if (publication->peer)
            publication->peer->ReportIceState(state);
}

void JanusPublications::StopAll()
{
    auto ended = std::exchange(publications, {});
    for (auto &[id, publication] : ended)
        End(publication);
}

bool JanusPublications::IsPublished(const std::string &streamId) const
{
    return publications.count(streamId) > 0;
}

void JanusPublications::Configure(const std::string &streamId, const StreamComponentConfiguration &configuration)
{
    const auto it = publications.find(streamId);
    if (it == publications.end() || !it->second->peer)
        return;
    if (configuration.video)
        it->second->peer->SetVideoEnabled(*configuration.video);
    if (configuration.audio)
        it->second->peer->SetAudioEnabled(*configuration.audio);
}

bool JanusPublications::ApplyFormat(const std::string &streamId, int width, int height, int frameRate)
{
    const auto it = publications.find(streamId);
    if (it == publications.end() || !it->second->peer)
        return false;
    it->second->peer->SetVideoFormat(width, height, frameRate);
    return true;
}

int64_t JanusPublications::GetFramesPublished(const std::string &streamId) const
{
    const auto it = publications.find(streamId);
    return it == publications.end() || !it->second->peer ? 0 : it->second->peer->GetFramesPushed();
}

} // namespace Corvanta::Janus
