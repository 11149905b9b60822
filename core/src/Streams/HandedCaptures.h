#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {

class StreamCapture;

// The switches of the streams this client publishes, as its client holds them. The client keeps the
// capture it was handed with a stream for as long as it shows the stream (its own camera's for the
// whole stay in the room), and the user's microphone and camera switches act on that one. So a stream
// published again under an id the client still shows goes on with that capture, switched as the user
// left it: a new one would start with every switch on, and the client would never hear of it. Any
// thread may call it.
class HandedCaptures {
public:
    // The capture for a stream about to be published under the id: the one handed before, while the
    // client still shows the stream (`shown`) and still holds that capture; else a new one of that kind.
    std::shared_ptr<StreamCapture> For(const std::string &streamId, int captureKind, bool shown);

private:
    std::mutex mutex;
    // Not kept alive from here: a capture the client let go is not brought back.
    std::map<std::string, std::weak_ptr<StreamCapture>> handed;
};

} // namespace Corvanta
