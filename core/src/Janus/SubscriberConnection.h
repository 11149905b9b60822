#pragma once

#include "Corvanta/StreamComponentConfiguration.h"
#include "Janus/IceRecovery.h"
#include "Janus/JanusRequests.h"
#include "Janus/JanusRoomContext.h"
#include "Janus/ReceivedStreams.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta::Janus {

class SubscriberPeer;

// One subscriber handle and its peer connection, carrying some of the streams the client receives.
// Streams it takes are added with "update"; the server offers the changed session each time and the
// connection answers. When a feed it carries leaves, the server makes that feed's media lines inactive
// and would hand them to the next feed of their kind: webrtcbin 1.22 refuses a line coming back from
// inactive, and a line handed on while still active mixes the newcomer into the stream before it. So
// a connection that lost a feed takes no new ones (TakesNewFeeds), and a line of it handed to another
// feed all the same has the connection made again.
class SubscriberConnection {
public:
    SubscriberConnection(JanusRoomContext &context, ReceivedStreams &streams, std::string name);
    ~SubscriberConnection();
    SubscriberConnection(const SubscriberConnection &) = delete;
    SubscriberConnection &operator=(const SubscriberConnection &) = delete;

    // The streams, already kept in `streams`, are received here.
    void Take(const std::vector<std::string> &streamIds);
    // The stream of the feed is no longer received here: the feed left the server's session, or
    // (`unsubscribe`) the server is asked to stop sending it here, as it is received elsewhere.
    void Drop(const std::string &streamId, uint64_t feed, bool unsubscribe);
    bool Carries(const std::string &streamId) const { return carried.count(streamId) > 0; }
    bool IsEmpty() const { return carried.empty(); }
    // Whether a feed that joins may be added here: no media line of this connection lost its feed,
    // and it is not being made again.
    bool TakesNewFeeds() const { return !lostFeed && !recovery.IsRecovering(); }
    bool IsRecovering() const { return recovery.IsRecovering(); }

    // The switches the client set on the stream (kept in `streams`) go to the server.
    void Configure(const std::string &streamId, const StreamComponentConfiguration &configuration);
    // The stream's pictures are decoded or not, as `streams` now says; `changed`: the server is told.
    void ApplyDecoding(const std::string &streamId, bool changed);
    // Asks the server for the stream's layer that fits where it is shown, where that changed.
    void ChooseLayer(const std::string &streamId);
    PacketsReceived GetPacketsReceived(const std::string &streamId) const;
    void ReportIceState(IceState state);
    void StarveDecoders(const std::string &streamId);
    // A stream whose packets keep coming while nothing is decoded of them has stopped for the user
    // though the server still sends it: its pictures are asked for afresh (a key frame), and where
    // that does not help either, the connection is made again.
    void WatchDecoding();
    // The handle and connection go with what was queued for them, and their recovery ends.
    void Close();

private:
    std::vector<std::string> VideoMidsOf(const std::string &streamId) const;
    // What the server is to do with the stream's video: hold it while nobody renders it or the client
    // switched it off, send it where the client switched it on; nothing asked otherwise (the
    // server's default, sent).
    std::optional<bool> VideoSwitchOf(const std::string &streamId) const;
    void Negotiate();
    static bool IsRefusal(const Message &message);
    void Requeue(const std::vector<Requests::FeedMedium> &media);
    void OnMessage(const Message &message);
    void OnEvent(const PluginEvent &event);
    void Answer(const Jsep &offer);
    // False where a line this connection knew was handed to another feed: it is being made again.
    bool Route(const std::vector<SubscribedStream> &streams);
    bool IsSimulcast(const std::string &streamId) const;
    void Fail(const std::string &reason);
    // The connection is known broken (a request of it unanswered, its transport failed, a stream
    // that stops decoding): it is made again at once, and its streams are said to be in trouble
    // until it is back.
    void Recover(const std::string &why);
    void SayTrouble(bool trouble);
    // As Close, but a recovery under way goes on (it makes the next connection).
    void Disconnect();
    // The streams received here come on a new handle and connection of the same session.
    void Reconnect();

    JanusRoomContext &context;
    ReceivedStreams &streams;
    const std::string name;
    // The streams received here.
    std::set<std::string> carried;
    uint64_t handle = 0;
    bool attaching = false;
    bool joined = false;
    bool negotiating = false;
    bool answering = false;
    std::optional<Jsep> pendingOffer;
    bool channelOpened = false;
    // The server reported the connection up (ICE and DTLS done).
    bool mediaUp = false;
    // A feed the server was asked for here left, or a media line went inactive: the server would hand
    // such a line to the next feed of its kind.
    bool lostFeed = false;
    std::vector<Requests::FeedMedium> toSubscribe;
    std::vector<Requests::FeedMedium> toUnsubscribe;
    // How often the server refused to add a feed; one it keeps refusing is given up.
    std::map<uint64_t, int> refusals;
    std::shared_ptr<SubscriberPeer> peer;
    std::map<std::string, SubscribedStream> mids;
    // The layer asked for on each mid of this connection; a mid not in it gets the server's default,
    // the top layer.
    std::map<std::string, int> askedLayers;
    IceRecovery recovery;
    // What each mid carried at the last look, and for how many looks in a row packets came without
    // anything decoded.
    struct Watched {
        uint64_t feed = 0;
        int64_t packets = 0;
        int64_t decoded = 0;
        int stalled = 0;
    };
    std::map<std::string, Watched> watched;
    bool troubled = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Corvanta::Janus
