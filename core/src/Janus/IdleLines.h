#pragma once

#include <set>
#include <string>

namespace Corvanta::Janus {

// The server turns a received stream's media line inactive when its feed leaves, and hands that line
// to the next feed of its kind that comes. webrtcbin 1.22 takes a line going inactive but refuses one
// coming back ("transceiver direction changes are not implemented"), and a refused description costs
// the whole connection: every stream it carries would have to start again on a new one. So the
// subscriber keeps each line open on its own side: webrtcbin is offered an idle line as one still
// sending (nothing comes on it meanwhile), and the server is answered that the line is idle, as it
// offered it.
class IdleLines {
public:
    // The server's offer as webrtcbin takes it: each inactive audio or video line offered as sendonly.
    // Remembers the mids of those lines for the answer.
    std::string Offered(const std::string &sdp);
    // The answer webrtcbin made, as the server gets it: the lines that were idle in the offer are
    // answered inactive.
    std::string Answered(const std::string &sdp) const;

private:
    std::set<std::string> idle;
};

} // namespace Corvanta::Janus
