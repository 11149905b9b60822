#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Corvanta::Janus {

// Feedback of a peer that only receives, made fit for the server's routing. Janus knows none of the
// SSRCs such a peer sends from, so it takes each compound RTCP packet for the stream its first report
// block names and applies all of the packet's feedback there: a NACK or a PLI for any other stream of
// the connection went to the wrong stream's sender (or, for a sound's, nowhere), and a key picture
// asked for came only with the server's own periodic request.
//
// A compound packet whose feedback (NACKs, PLIs, FIRs) names one media source is given back with that
// source's report block first (one made up, all zero, where it has none); one whose feedback names
// several is split into one compound packet per source, each with the report, the description and
// the feedback of that source only. None: the packet goes as it is (no feedback, already in order,
// or not a packet this reads).
std::optional<std::vector<std::vector<uint8_t>>> RouteFeedback(const uint8_t *data, size_t size);

// Janus keeps the packets it sends for retransmission only once a receiver report has changed its
// round-trip estimate, which starts at zero and counts whole milliseconds: over a link of less than a
// millisecond every estimate is zero again, it keeps nothing, and every NACK goes unanswered. Each
// report block of the compound packet that answers a sender report is made to say a millisecond less
// since that report (none at the least), so the server's estimate is a millisecond at the least and
// at most a millisecond above the real one. False where no block changed (or it is not a packet this
// reads).
bool FloorRoundTrip(uint8_t *data, size_t size);

} // namespace Corvanta::Janus
