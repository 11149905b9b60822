#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Corvanta {

class StreamCapture;

// The switches of the streams this client publishes, as its client holds them. The client keeps the
// capture it was handed with a stream for as long as it shows the stream (its own camera's for the
// whole stay in the room), and the user's microphone and camera switches act on that one. So a stream
// published again under an id the client still shows goes on with that capture, switched as the user
// left it: a new one would start with every switch on, and the client would never hear of it.
//
// The end of a stream the client stops is told to it once the engine has ended the stream, unless a
// publication under the same id is asked for first: then the stream goes on, and the client, which
// would drop the stream's item on the end (its tile, its feed) and have it back a moment later, hears
// of no end at all. A stream published again after its end was told is announced again, even where the
// client still shows it: it may be dropping the item (on a thread of its own) or keep it (its own
// camera's), and either way it shows the stream then. Any thread may call it.
class HandedCaptures {
public:
    struct Handed {
        std::shared_ptr<StreamCapture> capture;
        // Whether the client is to be told of the stream (OutgoingStreamAdded): not while it shows it
        // with that capture and has heard of no end since.
        bool announce = true;
    };
    // The capture for a stream about to be published under the id: the one handed before, while the
    // client still shows the stream (`shown`) and still holds that capture; else a new one of that kind.
    Handed For(const std::string &streamId, int captureKind, bool shown);

    // The client asked to stop the stream; the ticket names this stop to Ends. Stops of one stream
    // before its end is told share one ticket, so that the end is told once.
    uint64_t Stopping(const std::string &streamId);
    // The client asked to publish the stream: true where that takes back the end of a stop not told yet
    // (the publication, should it fail, tells the end itself).
    bool Resumes(const std::string &streamId);
    // Whether the end of that stop is to be told now, once: false where a publication took it back or
    // it was told already.
    bool Ends(const std::string &streamId, uint64_t ticket);

private:
    std::mutex mutex;
    // Not kept alive from here: a capture the client let go is not brought back.
    std::map<std::string, std::weak_ptr<StreamCapture>> handed;
    // The stops whose end is still to be told, by stream id.
    std::map<std::string, uint64_t> ending;
    // The streams whose end was told since their capture was handed.
    std::set<std::string> ended;
    uint64_t lastTicket = 0;
};

} // namespace Corvanta
