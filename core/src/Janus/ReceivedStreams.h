#pragma once

#include "Corvanta/StreamComponentConfiguration.h"
#include "Janus/FullPicture.h"
#include "Janus/JanusRequests.h"
#include "Janus/SimulcastChoice.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvanta::Janus {

class StreamOutput;

// The video packets that came of a stream, and of those the ones the server sent again on request.
struct PacketsReceived {
    int64_t all = 0;
    int64_t retransmitted = 0;
};

// What the client keeps of each stream it receives, whichever subscriber connection carries it, so that
// a stream that moves to another connection keeps its outputs and what was asked of it. Engine's
// thread.
struct ReceivedStreams {
    std::map<std::string, std::shared_ptr<StreamOutput>> outputs;
    // What each stream is subscribed with.
    std::map<std::string, std::vector<Requests::FeedMedium>> wanted;
    // The streams whose pictures nobody renders: their video is held at the server.
    std::set<std::string> undecoded;
    // What the client switched off or on of each stream at the server, asked again of each media line
    // that comes to carry it (a switch asked before the server named the stream's lines, or on the
    // connection before a reconnection, would be lost). A stream nobody renders has its video held
    // whatever is kept here.
    std::map<std::string, StreamComponentConfiguration> configured;
    // The largest size each stream is shown at, and its whole picture's size as the pictures the
    // streaming threads receive show it. Lower layers are asked for only once a picture has come.
    std::map<std::string, PictureSize> shownSizes;
    std::map<std::string, std::shared_ptr<FullPicture>> largestPictures;
};

} // namespace Corvanta::Janus
