#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <unordered_map>

class VideoFrameVulkanRenderer;

// How soon a frame may follow a new picture. A window with video is drawn no faster than its fastest
// stream: that stream's pictures are drawn as they come, and the pictures of the other streams ride
// along in its frames instead of each taking a frame of its own. One of them waits at most a quarter
// more than the fastest stream's interval after the last frame, and never more than LongestWait, so
// that a fastest stream that is late, stopped or itself slower than the display holds no picture back
// for long: pictures of streams that are all that slow are drawn as they come. A stream's interval is the shortest of its last few, so
// that a jittery stream is not drawn late; a stream that stopped sending no longer sets the pace; the
// first picture of a stream, whose rate is not known yet, is drawn at once. Holds no clock: the caller
// gives the times.
class FramePacer {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::nanoseconds;

    // The video layer whose pictures are paced.
    using Stream = const VideoFrameVulkanRenderer *;

    // A picture of `stream` came at `now`: how long after `now` the frame that shows it is due at the
    // latest (zero: at once).
    Duration PictureArrived(Stream stream, Time now);
    // A frame started at `now`; it shows every picture that came before it.
    void FrameStarted(Time now);
    // `stream` sends no more pictures (its renderer went).
    void Forget(Stream stream);

    // The intervals of a stream that count for its rate.
    static constexpr size_t Intervals = 4;
    // A stream is taken to have stopped after this many of its intervals without a picture.
    static constexpr int StoppedAfterIntervals = 4;
    // The longest a picture waits after the last frame: a tenth of a second, so that a camera of 15
    // pictures a second still sets the pace (and slower ones ride along in its frames), while still
    // video's pictures are drawn within it.
    static constexpr Duration LongestWait = std::chrono::milliseconds(100);

private:
    struct History {
        Time last{};
        std::array<Duration, Intervals> intervals{};
        size_t count = 0;
        Duration Interval() const;
    };
    // The fastest stream still sending at `now` (ties go to the lowest address), or null.
    Stream Fastest(Time now) const;

    std::unordered_map<Stream, History> streams;
    std::optional<Time> lastFrame;
};
