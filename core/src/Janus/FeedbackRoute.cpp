/*
 * Both entry points first cut a compound RTCP packet into parts that point into the caller's
 * bytes, and leave alone a packet that cannot be cut up cleanly. RouteFeedback then gathers the
 * distinct media sources the feedback names and builds one new packet for each: a report with that
 * source's block in front, followed by the parts that belong to it. FloorRoundTrip builds nothing
 * and lowers the delays in the caller's own buffer. No state is kept between calls.
 */
#include "Janus/FeedbackRoute.h"

#include <QtEndian>

#include <algorithm>

namespace Corvanta::Janus {
namespace {

constexpr uint8_t SenderReport = 200;
constexpr uint8_t ReceiverReport = 201;
constexpr uint8_t Goodbye = 203;
constexpr uint8_t TransportFeedback = 205;
constexpr uint8_t PictureFeedback = 206;
// Unlike the values above this is no packet type but a feedback format, found in the five bits
// where a report has its block count.
constexpr uint8_t FullIntraRequest = 4;
constexpr size_t HeaderBytes = 4;
constexpr size_t SenderInfoBytes = 20;
constexpr size_t BlockBytes = 24;
// The count field has five bits, so a report cannot announce more blocks than this.
constexpr size_t MostBlocks = 31;
// Where a report block holds the middle of the last sender report's time and the delay since it, and
// a millisecond in that delay's unit (1/65536 s) rounded up.
constexpr size_t LastReportAt = 16;
constexpr size_t DelayAt = 20;
constexpr uint32_t Millisecond = 66;

uint32_t Read32(const uint8_t *at)
{
    return qFromBigEndian<quint32>(at);
}

void Append32(std::vector<uint8_t> &out, uint32_t value)
{
    // The address is taken after the resize, which may move the storage.
    out.resize(out.size() + 4);
    qToBigEndian<quint32>(value, out.data() + out.size() - 4);
}

// A view into the packet, valid only while the caller's buffer is. `count` is the header's low
// five bits: the number of blocks in a report, the format in feedback.
struct Part {
    const uint8_t *data = nullptr;
    size_t length = 0;
    uint8_t type = 0;
    uint8_t count = 0;
    // Feedback only: the media source it is about; 0 for one about none (a bandwidth estimate).
    bool feedback = false;
    uint32_t source = 0;
};

// All or nothing: one malformed part makes the whole packet unreadable, so callers never act on
// half of it.
std::optional<std::vector<Part>> Parts(const uint8_t *data, size_t size)
{
    std::vector<Part> parts;
    size_t offset = 0;
    while (offset < size) {
        if (size - offset < HeaderBytes)
            return std::nullopt;
        const uint8_t *at = data + offset;
        // Version 2, and no padding: a padded packet is left as it is.
        if ((at[0] >> 6) != 2 || (at[0] & 0x20) != 0)
            return std::nullopt;
        // The length field counts 32-bit words less one: 7 means 7 * 4 + 4 = 32 bytes. The result
        // is at least 4, so the loop always moves on.
        const size_t length = size_t(qFromBigEndian<quint16>(at + 2)) * 4 + 4;
        if (length > size - offset)
            return std::nullopt;
        Part part{at, length, at[1], uint8_t(at[0] & 0x1f)};
        if (part.type == TransportFeedback || part.type == PictureFeedback) {
            // The sender's SSRC and the media source follow the header, so the read at byte 8
            // needs 12 bytes.
            if (length < 12)
                return std::nullopt;
            part.feedback = true;
            part.source = Read32(at + 8);
            // A FIR names its sources in its entries.
            if (part.type == PictureFeedback && part.count == FullIntraRequest && part.source == 0 && length >= 20)
                part.source = Read32(at + 12);
        }
        parts.push_back(part);
        offset += length;
    }
    return parts;
}

// The report's fixed part (header, SSRC, sender information) and its blocks, with the one of `source`
// first.
std::vector<uint8_t> ReportFor(const Part &report, uint32_t source)
{
    // 8 bytes for a receiver report, 28 for a sender report. The caller has checked that the part
    // is long enough for its blocks.
    const size_t fixed = HeaderBytes + 4 + (report.type == SenderReport ? SenderInfoBytes : 0);
    std::vector<const uint8_t *> blocks;
    for (size_t i = 0; i < report.count; ++i)
        blocks.push_back(report.data + fixed + i * BlockBytes);
    const auto named = std::find_if(blocks.begin(), blocks.end(), [&](const uint8_t *block) { return Read32(block) == source; });
    static const uint8_t none[BlockBytes] = {};
    std::vector<uint8_t> made;
    if (named != blocks.end()) {
        // The others keep their order: A B C with C named becomes C A B.
        std::rotate(blocks.begin(), named, named + 1);
    } else {
        // `made` has to outlive the copying below, since `blocks` only points at it.
        made.assign(none, none + BlockBytes);
        qToBigEndian<quint32>(source, made.data());
        blocks.insert(blocks.begin(), made.data());
        if (blocks.size() > MostBlocks)
            blocks.pop_back();
    }
    std::vector<uint8_t> out(report.data, report.data + fixed);
    for (const uint8_t *block : blocks)
        out.insert(out.end(), block, block + BlockBytes);
    // Whatever follows the original blocks is carried over, so its start comes from the report's
    // own count and not from the new one.
    const size_t extension = fixed + report.count * BlockBytes;
    out.insert(out.end(), report.data + extension, report.data + report.length);
    // Version 2, no padding and the new count: three blocks give 0x83. The type byte stays as
    // copied.
    out[0] = uint8_t(0x80 | blocks.size());
    const size_t words = out.size() / 4 - 1;
    qToBigEndian<quint16>(quint16(words), out.data() + 2);
    return out;
}

// A receiver report of the feedback's sender with one block, of `source`, for a packet that came without one.
std::vector<uint8_t> MadeReport(uint32_t sender, uint32_t source)
{
    // One block, and a length of 7: 4 bytes of header, 4 of sender and 24 of block make 32, or 8
    // words less one.
    std::vector<uint8_t> out{0x81, ReceiverReport, 0, 7};
    Append32(out, sender);
    Append32(out, source);
    out.resize(out.size() + BlockBytes - 4, 0);
    return out;
}

} // namespace

bool FloorRoundTrip(uint8_t *data, size_t size)
{
    if (!data || size == 0)
        return false;
    const auto parts = Parts(data, size);
    if (!parts)
        return false;
    bool changed = false;
    for (const Part &part : *parts) {
        if (part.type != SenderReport && part.type != ReceiverReport)
            continue;
        const size_t fixed = HeaderBytes + 4 + (part.type == SenderReport ? SenderInfoBytes : 0);
        // Blocks of earlier reports may already be altered, so the answer is what was changed so
        // far.
        if (part.length < fixed + part.count * BlockBytes)
            return changed;
        for (size_t i = 0; i < part.count; ++i) {
            // The parts hold const pointers, so the writable address is worked out again from
            // `data`.
            uint8_t *block = data + (part.data - data) + fixed + i * BlockBytes;
            const uint32_t delay = Read32(block + DelayAt);
            if (Read32(block + LastReportAt) == 0 || delay == 0)
                continue;
            // A delay of 1000 becomes 934. One of 66 or less becomes 0, as the unsigned
            // subtraction would otherwise wrap to a huge delay.
            qToBigEndian<quint32>(delay > Millisecond ? delay - Millisecond : 0, block + DelayAt);
            changed = true;
        }
    }
    return changed;
}

std::optional<std::vector<std::vector<uint8_t>>> RouteFeedback(const uint8_t *data, size_t size)
{
    if (!data || size == 0)
        return std::nullopt;
    const auto parts = Parts(data, size);
    if (!parts)
        return std::nullopt;
    // Kept in order of first mention, which is also the order of the packets returned.
    std::vector<uint32_t> sources;
    for (const Part &part : *parts)
        if (part.feedback && part.source != 0 && std::find(sources.begin(), sources.end(), part.source) == sources.end())
            sources.push_back(part.source);
    if (sources.empty())
        return std::nullopt;
    // There is a first part: a source was found, so the list is not empty.
    const Part &first = parts->front();
    const bool reported = first.type == SenderReport || first.type == ReceiverReport;
    if (reported) {
        const size_t fixed = HeaderBytes + 4 + (first.type == SenderReport ? SenderInfoBytes : 0);
        if (first.length < fixed + first.count * BlockBytes)
            return std::nullopt;
        if (sources.size() == 1 && first.count > 0 && Read32(first.data + fixed) == sources.front())
            return std::nullopt;
    }
    // Used only for a made-up report, which takes the sender of the first feedback.
    uint32_t sender = 0;
    for (const Part &part : *parts)
        if (part.feedback) {
            sender = Read32(part.data + 4);
            break;
        }

    std::vector<std::vector<uint8_t>> routed;
    // A report, a NACK for A, a PLI for B and a goodbye become two packets: the report with A
    // first and the NACK, then the report with B first, the PLI and the goodbye.
    for (size_t i = 0; i < sources.size(); ++i) {
        const uint32_t source = sources[i];
        std::vector<uint8_t> out = reported ? ReportFor(first, source) : MadeReport(sender, source);
        // An original report is already in `out`, so copying starts after it.
        for (size_t p = reported ? 1 : 0; p < parts->size(); ++p) {
            const Part &part = (*parts)[p];
            // Feedback about no source goes with the first packet, a goodbye with the last.
            const bool taken = part.feedback ? (part.source == source || (part.source == 0 && i == 0))
                                             : (part.type != Goodbye || i + 1 == sources.size());
            if (taken)
                out.insert(out.end(), part.data, part.data + part.length);
        }
        routed.push_back(std::move(out));
    }
    return routed;
}

} // namespace Corvanta::Janus
