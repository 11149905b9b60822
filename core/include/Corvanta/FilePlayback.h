#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Corvanta {

class TestPatternSource;
struct TestPatternSettings;
class VideoFrameBuffer;

// Where a published file stands on its timeline: position, duration, pause, volume, and the picture at
// any time of it. A file of the demo data plays a test pattern whose frame number follows the
// position; a real file's pictures and sound are decoded along the same timeline by its capture. Any
// thread may call it.
class FilePlayback {
public:
    FilePlayback(int64_t durationMs, const TestPatternSettings &pattern, bool loop = true);
    // A real file's timeline: its decoder follows it, so it draws no pictures of its own. Without a
    // length (a live URL, a container that does not tell) it runs on without end.
    FilePlayback(int64_t durationMs, double frameRate, bool loop);
    ~FilePlayback();

    int64_t GetDurationMs() const { return durationMs; }
    // Runs on while playing; a looping file starts again at its end, another one stops there.
    int64_t GetPositionMs() const;
    // A file that does not loop is paused once it has played to its end.
    bool IsPaused() const;
    // From the end of a file that does not loop, playing starts again at its beginning.
    void Play();
    void Pause();
    // A relative seek counts frames (1 is one frame forward); an absolute one milliseconds. The
    // result is kept within the file.
    void Seek(int64_t value, bool relative);
    // Volume position, 0 to 1: how loud the file's sound goes into its stream
    // (AudioUtils::ConvertVolumePositionToGain).
    double GetVolume() const;
    void SetVolume(double position);

    // Null for a real file (its capture decodes the pictures).
    std::shared_ptr<VideoFrameBuffer> GetFrameAt(int64_t timeMs) const;
    // The picture at that time as a small preview of the file; null for a real file.
    std::shared_ptr<VideoFrameBuffer> GetPreviewFrameAt(int64_t timeMs) const;
    // The picture at the current position.
    std::shared_ptr<VideoFrameBuffer> GetCurrentFrame() const;
    double GetFrameRate() const;
    // Milliseconds of one frame.
    int64_t GetFrameDurationMs() const;
    // Who may control the playback (Corvanta::PlaybackControlPrivileges), as the stream's settings say.
    int32_t GetPlaybackControlPrivileges() const { return privileges; }
    void SetPlaybackControlPrivileges(int32_t value) { privileges = value; }

private:
    using Clock = std::chrono::steady_clock;
    int64_t PositionLocked() const;
    // The timeline has an end that it stops at.
    bool EndsLocked() const;
    bool ReachedEndLocked() const;
    // Turns having played to the end into standing there, paused, so that a seek from there stays put.
    void SettleLocked();
    std::shared_ptr<VideoFrameBuffer> FrameOf(const TestPatternSource *source, int64_t timeMs) const;

    const int64_t durationMs;
    const bool loop;
    const bool unbounded = false;
    const double frameRate;
    const std::unique_ptr<const TestPatternSource> pattern;
    const std::unique_ptr<const TestPatternSource> previewPattern;
    mutable std::mutex mutex;
    int64_t anchorMs = 0;
    Clock::time_point anchorTime = Clock::now();
    bool paused = false;
    double volume;
    std::atomic<int32_t> privileges = 0;
};

} // namespace Corvanta
