/*
 * Decides packet by packet whether media goes on, looking up its SSRC in a map that closing a mid
 * fills and opening it clears. The checks before and after decryption share one routine and one
 * mutex. An atomic flag, set under that mutex, spares the lock while nothing is closed.
 */
#include "Janus/PacketGate.h"

#include <QtEndian>

namespace Corvanta::Janus {
namespace {

constexpr size_t RtpHeaderBytes = 12;

uint32_t SourceOf(const uint8_t *data)
{
    return qFromBigEndian<quint32>(data + 8);
}

uint16_t SequenceOf(const uint8_t *data)
{
    return qFromBigEndian<quint16>(data + 2);
}

} // namespace

// On a socket that carries everything (RFC 7983): version 2 in the first byte; RTCP's packet types
// (200-204, 192-223 with the marker bit's place) are no payload type of RTP (RFC 5761).
bool PacketGate::IsRtp(const uint8_t *data, size_t size)
{
    return size >= RtpHeaderBytes && data[0] >= 128 && data[0] <= 191 && !(data[1] >= 192 && data[1] <= 223);
}

void PacketGate::Close(const std::string &mid, const std::vector<uint32_t> &closed)
{
    std::lock_guard lock(mutex);
    // Closing a mid again replaces its sources, and an empty list leaves it open.
    for (auto it = sources.begin(); it != sources.end();)
        it = it->second.mid == mid ? sources.erase(it) : std::next(it);
    for (const uint32_t source : closed)
        sources[source] = Source{mid};
    anyClosed = !sources.empty();
}

void PacketGate::Open(const std::string &mid)
{
    std::lock_guard lock(mutex);
    for (auto it = sources.begin(); it != sources.end();)
        it = it->second.mid == mid ? sources.erase(it) : std::next(it);
    anyClosed = !sources.empty();
}

bool PacketGate::IsClosed(const std::string &mid) const
{
    std::lock_guard lock(mutex);
    for (const auto &[source, entry] : sources)
        if (entry.mid == mid)
            return true;
    return false;
}

bool PacketGate::PassesArrival(const uint8_t *data, size_t size)
{
    return Passes(data, size, true);
}

bool PacketGate::PassesDecrypted(const uint8_t *data, size_t size)
{
    return Passes(data, size, false);
}

bool PacketGate::Passes(const uint8_t *data, size_t size, bool keepingCount)
{
    // The size check in IsRtp must come before the header reads below.
    if (!anyClosed || !IsRtp(data, size))
        return true;
    std::lock_guard lock(mutex);
    const auto it = sources.find(SourceOf(data));
    if (it == sources.end())
        return true;
    Source &source = it->second;
    const uint16_t sequence = SequenceOf(data);
    // The cast keeps the distance right across the wrap: from 60000 to 2656 is 8192, so that
    // packet goes on.
    if (keepingCount && (!source.passedAny || uint16_t(sequence - source.lastPassed) >= PassEvery)) {
        source.passedAny = true;
        source.lastPassed = sequence;
        return true;
    }
    // A packet let through on arrival is counted here after decryption instead. Opening the mid
    // does not reset the count.
    ++dropped[source.mid];
    return false;
}

int64_t PacketGate::Dropped(const std::string &mid) const
{
    std::lock_guard lock(mutex);
    const auto it = dropped.find(mid);
    return it == dropped.end() ? 0 : it->second;
}

} // namespace Corvanta::Janus
