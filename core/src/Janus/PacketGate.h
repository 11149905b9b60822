#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta::Janus {

// The RTP packets of the streams nobody renders, dropped as they arrive from the network instead of
// after they have been decrypted, reported, reordered and reassembled into pictures. The
// subscription stays and the packets still come; only their media is not worked on.
//
// One packet in a while of a closed stream is still let through to the decryption, and dropped after
// it: SRTP counts the rollovers of the 16-bit sequence number from the packets it sees, and loses
// count when a gap grows beyond half the sequence. When the stream opens again its packets pass again
// and its receiver takes it up as after a loss, waiting for the key picture it asks for.
//
// Thread-safe: closed and opened on the engine's thread, asked on the streaming threads.
class PacketGate {
public:
    // The sources (SSRCs) of a mid's media stop passing.
    void Close(const std::string &mid, const std::vector<uint32_t> &sources);
    void Open(const std::string &mid);
    bool IsClosed(const std::string &mid) const;

    // As a datagram arrives, before its decryption: false for an RTP packet of a closed stream, but for
    // the one in a while that goes on to keep the decryption's count. Anything else passes (RTCP,
    // DTLS, STUN).
    bool PassesArrival(const uint8_t *data, size_t size);
    // After the decryption: false for every RTP packet of a closed stream.
    bool PassesDecrypted(const uint8_t *data, size_t size);
    // The packets of a mid that arrived and were dropped by the gate.
    int64_t Dropped(const std::string &mid) const;

    // A packet whose sequence number is this far ahead of the one that last went on goes on: well
    // inside the half of the sequence SRTP can tell apart.
    static constexpr uint16_t PassEvery = 8192;

private:
    struct Source {
        std::string mid;
        bool passedAny = false;
        uint16_t lastPassed = 0;
    };
    static bool IsRtp(const uint8_t *data, size_t size);
    // Before the decryption one in a while goes on, to keep its count.
    bool Passes(const uint8_t *data, size_t size, bool keepingCount);

    mutable std::mutex mutex;
    std::atomic<bool> anyClosed = false;
    std::map<uint32_t, Source> sources;
    std::map<std::string, int64_t> dropped;
};

} // namespace Corvanta::Janus
