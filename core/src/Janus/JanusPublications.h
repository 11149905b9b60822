#pragma once

#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/JanusRoomContext.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvanta {
class OutgoingStream;
class PublishedMedia;
class StreamCapture;
}

namespace Corvanta::Janus {

class StreamOutput;

// What one outgoing stream is made of, as the engine hands it over to be published.
struct OutgoingStream {
    std::string streamId;
    // The stream's own name where it has one (a file's); else the member's.
    std::string name;
    std::shared_ptr<Corvanta::PublishedMedia> capture;
    // Whether the stream has sound: its publisher then carries Opus, fed by the capture's audio sink.
    bool sound = false;
    // The engine's record of the stream, with the capture the client switches: its audio switch (mute,
    // push-to-talk) and its video switch rule what is sent. The record is the manager's while this
    // stream is the one published under its id.
    std::shared_ptr<Corvanta::OutgoingStream> record;
    std::shared_ptr<StreamCapture> Switches() const;
    // The delegate's own sound callback of the stream, which hears what is sent.
    AudioSampleCallback ownSound;
    // The stream's own pictures for the local preview.
    std::shared_ptr<StreamOutput> preview;
    // Hears once, on the engine's thread, whether the server took the stream: as it answers the first
    // offer, or as the stream ends before that.
    std::function<void(bool published)> settled;
};

// The streams this client publishes: each on a publisher handle and a peer connection of its own,
// with a data channel labelled with its feed id. Its capture runs from the start; the pictures reach
// the room once the server has answered the offer.
class JanusPublications {
public:
    explicit JanusPublications(JanusRoomContext &context);
    ~JanusPublications();

    void Publish(OutgoingStream stream);
    // False when the id publishes nothing here.
    bool Stop(const std::string &streamId);
    void StopAll();
    bool IsPublished(const std::string &streamId) const;
    void Configure(const std::string &streamId, const StreamComponentConfiguration &configuration);
    bool ApplyFormat(const std::string &streamId, int width, int height, int frameRate);
    int64_t GetFramesPublished(const std::string &streamId) const;
    // Test seam: every publisher as if ICE had reached the state.
    void ReportIceState(IceState state);
    // A moderator muted the feed: its capture's audio switch goes off. The stream's id; empty when
    // the feed is none of ours.
    std::string SwitchSoundOff(uint64_t feed);

private:
    struct Publication;
    void Join(const std::shared_ptr<Publication> &publication);
    void Offer(const std::shared_ptr<Publication> &publication, uint64_t feed);
    void OnMessage(const std::shared_ptr<Publication> &publication, const Message &message);
    void Drop(const std::shared_ptr<Publication> &publication, const std::string &reason);
    void End(const std::shared_ptr<Publication> &publication);
    void Reconnect(const std::shared_ptr<Publication> &publication);
    // The publisher's connection and handle go; the capture stays.
    void Disconnect(Publication &publication);
    std::shared_ptr<Publication> Current(const std::weak_ptr<Publication> &weak, int attempt) const;

    JanusRoomContext &context;
    std::map<std::string, std::shared_ptr<Publication>> publications;
};

} // namespace Corvanta::Janus
