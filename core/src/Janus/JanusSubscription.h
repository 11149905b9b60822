#pragma once

#include "Corvanta/StreamComponentConfiguration.h"
#include "Janus/IceState.h"
#include "Janus/JanusRoomContext.h"
#include "Janus/ReceivedStreams.h"
#include "Janus/SimulcastChoice.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvanta::Janus {

class EngineTimer;
class SubscriberConnection;

// What this client receives, on subscriber connections of its own (SubscriberConnection): feeds that
// join go to the newest connection that takes them, or to a new one where none does (each that lost a
// feed refuses them, so that no stream that plays has to start again for a newcomer). A connection
// whose feeds have all left goes. Each stream is announced to the delegate when it is subscribed and
// its pictures and sound then reach the delegate's callbacks of its id, whichever connection carries
// it.
class JanusSubscription {
public:
    explicit JanusSubscription(JanusRoomContext &context);
    ~JanusSubscription();

    void Add(const std::vector<RemoteStream> &streams);
    // The server has dropped the feeds from the session itself; their streams end for the delegate.
    // A connection without a feed left closes.
    void Remove(const std::vector<RemoteStream> &streams);
    // Video or audio of one stream switched on or off at the server.
    void Configure(const std::string &streamId, const StreamComponentConfiguration &configuration);
    // Whether the stream's pictures are decoded. While not, the server is asked to hold the stream's
    // video (its sound goes on), and what still comes before it does is dropped as it arrives.
    void SetDecoding(const std::string &streamId, bool decoded);
    // The largest size the client shows the stream's pictures at (0: not bounded). Of a publisher
    // that sends its video in layers, the lowest layer that shows it at that size is received.
    void SetShownSize(const std::string &streamId, PictureSize shown);
    // The stream is subscribed afresh (after trouble on the receiving side), on a connection other
    // than the one it came on: the streams beside it go on untouched.
    void Restart(const std::string &streamId);
    void Close();
    int64_t GetFramesReceived(const std::string &streamId) const;
    PacketsReceived GetPacketsReceived(const std::string &streamId) const;
    // Test seam: every connection as if ICE had reached the state.
    void ReportIceState(IceState state);
    // Test seam: the stream's packets stop reaching its decoders, as a decoder that broke.
    void StarveDecoders(const std::string &streamId);

private:
    bool Wants(const RemoteStream &stream, const PublishedMedium &medium) const;
    SubscriberConnection *HolderOf(const std::string &streamId) const;
    // The connection that takes feeds that join: the newest that does, or a new one.
    SubscriberConnection &Receiver();
    // The connections that carry nothing any more go.
    void CloseEmpty();
    void WatchDecoding();

    JanusRoomContext &context;
    ReceivedStreams streams;
    // Oldest first.
    std::vector<std::unique_ptr<SubscriberConnection>> connections;
    int connectionsMade = 0;
    std::unique_ptr<EngineTimer> decodeWatch;
};

} // namespace Corvanta::Janus
