#pragma once

#include "Corvanta/StreamComponentConfiguration.h"
#include "Janus/FullPicture.h"
#include "Janus/IceRecovery.h"
#include "Janus/JanusRequests.h"
#include "Janus/JanusRoomContext.h"
#include "Janus/SimulcastChoice.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta::Janus {

class StreamOutput;
class SubscriberPeer;

// What this client receives: one subscriber handle and one peer connection for every remote feed.
// Feeds that join are added with "update"; the server offers the changed session each time and the
// client answers on the same connection. Once the last feed has left, the handle and connection go,
// and the next feed joins on new ones. Each stream is announced to the delegate when it is
// subscribed and its pictures and sound then reach the delegate's callbacks of its id.
class JanusSubscription {
public:
    explicit JanusSubscription(JanusRoomContext &context);
    ~JanusSubscription();

    void Add(const std::vector<RemoteStream> &streams);
    // The server has dropped the feeds from the session itself; their streams end for the delegate.
    // Without a feed left, the connection closes.
    void Remove(const std::vector<RemoteStream> &streams);
    // Video or audio of one stream switched on or off at the server.
    void Configure(const std::string &streamId, const StreamComponentConfiguration &configuration);
    // Whether the stream's pictures are decoded. While not, the server is asked to hold the stream's
    // video (its sound goes on), and what still comes before it does is dropped as it arrives.
    void SetDecoding(const std::string &streamId, bool decoded);
    // The largest size the client shows the stream's pictures at (0: not bounded). Of a publisher
    // that sends its video in layers, the lowest layer that shows it at that size is received.
    void SetShownSize(const std::string &streamId, PictureSize shown);
    // The stream is subscribed afresh (after trouble on the receiving side).
    void Restart(const std::string &streamId);
    void Close();
    int64_t GetFramesReceived(const std::string &streamId) const;
    int64_t GetPacketsReceived(const std::string &streamId) const;
    // Test seam: the connection as if ICE had reached the state.
    void ReportIceState(IceState state);
    // Test seam: the stream's packets stop reaching its decoders, as a decoder that broke.
    void StarveDecoders(const std::string &streamId);

private:
    bool Wants(const RemoteStream &stream, const PublishedMedium &medium) const;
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
    void Route(const std::vector<SubscribedStream> &streams);
    // Asks the server for the stream's layer that fits where it is shown, where that changed.
    void ChooseLayer(const std::string &streamId);
    bool IsSimulcast(const std::string &streamId) const;
    void Fail(const std::string &reason);
    // The connection is known broken (a request of it unanswered, its transport failed, a stream
    // that stops decoding): it is made again at once, and its streams are said to be in trouble
    // until it is back.
    void Recover(const std::string &why);
    void SayTrouble(bool trouble);
    void WatchDecoding();
    // The handle and connection go with what was queued for them, and their recovery ends; the
    // streams stay.
    void CloseConnection();
    // As CloseConnection, but a recovery under way goes on (it makes the next connection).
    void Disconnect();
    void Reconnect();

    JanusRoomContext &context;
    uint64_t handle = 0;
    bool attaching = false;
    bool joined = false;
    bool negotiating = false;
    bool answering = false;
    std::optional<Jsep> pendingOffer;
    bool channelOpened = false;
    // The server reported the connection up (ICE and DTLS done).
    bool mediaUp = false;
    std::vector<Requests::FeedMedium> toSubscribe;
    std::vector<Requests::FeedMedium> toUnsubscribe;
    // How often the server refused to add a feed; one it keeps refusing is given up.
    std::map<uint64_t, int> refusals;
    std::shared_ptr<SubscriberPeer> peer;
    std::map<std::string, SubscribedStream> mids;
    std::map<std::string, std::shared_ptr<StreamOutput>> outputs;
    // What each stream received is subscribed with.
    std::map<std::string, std::vector<Requests::FeedMedium>> wanted;
    // The streams whose pictures nobody renders, kept across connections: their video is held at the
    // server.
    std::set<std::string> undecoded;
    // What the client switched off or on of each stream at the server, asked again of each media line
    // that comes to carry it (a switch asked before the server named the stream's lines, or on the
    // connection before a reconnection, would be lost). A stream nobody renders has its video held
    // whatever is kept here.
    std::map<std::string, StreamComponentConfiguration> configured;
    // Of each stream, kept across connections: the largest size it is shown at, and its whole
    // picture's size as the pictures the streaming threads receive show it. Lower layers are asked for
    // only once a picture has come.
    std::map<std::string, PictureSize> shownSizes;
    std::map<std::string, std::shared_ptr<FullPicture>> largestPictures;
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
    std::unique_ptr<EngineTimer> decodeWatch;
    bool troubled = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Corvanta::Janus
