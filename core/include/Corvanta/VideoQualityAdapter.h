#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta {

struct RoomMessage;

// How far the local stream may adapt: a floor, a ceiling and a pixel budget, as the engine reads them.
struct VideoQualityAdaptation {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t pixelBudget = 0;
};

// Adapts the local participant's published quality to what the other members can receive. It reads
// every message of the room's data channel that the room could read (on the delivery thread) and
// forgets members that leave.
class VideoQualityAdapter {
public:
    VideoQualityAdapter(std::string localStreamId, VideoQualityAdaptation adaptation);

    std::string GetLocalStreamId() const { return localStreamId; }
    VideoQualityAdaptation GetAdaptation() const { return adaptation; }
    // Every message the room read counts, whatever its type.
    void OnDataChannelMessage(const RoomMessage &message);
    void OnParticipantRemoved(const std::string &streamId);
    int64_t GetMessagesSeen() const { return messagesSeen; }
    // The primary stream and the streams shown large; the latest call replaces the earlier ones.
    void UpdateAdaptiveStreams(const std::string &primaryStreamId, const std::vector<std::string> &largeStreamIds);
    std::string GetAdaptivePrimaryStream() const;
    std::vector<std::string> GetAdaptiveLargeStreams() const;

private:
    const std::string localStreamId;
    const VideoQualityAdaptation adaptation;
    std::atomic<int64_t> messagesSeen = 0;
    mutable std::mutex adaptiveMutex;
    std::string adaptivePrimary;
    std::vector<std::string> adaptiveLarge;
};

} // namespace Corvanta
