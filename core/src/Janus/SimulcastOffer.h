#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvanta::Janus {

// A video sent as several layers of one picture (simulcast), each with an SSRC of its own on the one
// m-line, lowest first: the server's substream 0 is the first SSRC.
struct SimulcastLayers {
    std::vector<uint32_t> ssrcs;
    // The retransmission SSRC of each layer, in the same order; empty where nothing is retransmitted.
    std::vector<uint32_t> repairSsrcs;
};

// The offer with its video m-line naming every layer as one group ("a=ssrc-group:SIM"), with each
// layer's retransmissions paired with it ("a=ssrc-group:FID"), in place of the SSRCs the offer named.
// The offer's own cname and msid are kept. An offer without a video m-line comes back as it was.
std::string WithSimulcastLayers(const std::string &sdp, const SimulcastLayers &layers);

} // namespace Corvanta::Janus
