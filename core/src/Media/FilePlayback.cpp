#include "Corvanta/FilePlayback.h"

#include "Corvanta/AudioUtils.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoFrameBuffer.h"

#include <algorithm>
#include <cmath>

namespace Corvanta {

namespace {

// Previews are thumbnails: a fixed width, the file's aspect ratio, even sides for the chroma planes.
TestPatternSettings PreviewSettings(TestPatternSettings settings)
{
    constexpr int32_t PreviewWidth = 192;
    if (settings.width > PreviewWidth && settings.height > 0) {
        const auto height = static_cast<int32_t>(std::lround(double(settings.height) * PreviewWidth / settings.width));
        settings.height = std::max(2, height + height % 2);
        settings.width = PreviewWidth;
    }
    return settings;
}

} // namespace

FilePlayback::FilePlayback(int64_t durationMs, const TestPatternSettings &pattern, bool loop)
    : durationMs(std::max<int64_t>(0, durationMs)), loop(loop), frameRate(pattern.frameRate),
      pattern(std::make_unique<TestPatternSource>(pattern)),
      previewPattern(std::make_unique<TestPatternSource>(PreviewSettings(pattern))),
      volume(AudioUtils::GetDefaultVolumePosition())
{
}

FilePlayback::FilePlayback(int64_t durationMs, double frameRate, bool loop)
    : durationMs(std::max<int64_t>(0, durationMs)), loop(loop), unbounded(durationMs <= 0), frameRate(frameRate),
      volume(AudioUtils::GetDefaultVolumePosition())
{
}

FilePlayback::~FilePlayback() = default;

int64_t FilePlayback::PositionLocked() const
{
    if (paused || (durationMs == 0 && !unbounded))
        return anchorMs;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - anchorTime).count();
    const int64_t position = anchorMs + elapsed;
    if (unbounded)
        return position;
    return loop ? position % durationMs : std::min(position, durationMs);
}

int64_t FilePlayback::GetPositionMs() const
{
    std::lock_guard lock(mutex);
    return PositionLocked();
}

bool FilePlayback::EndsLocked() const
{
    return !loop && !unbounded && durationMs > 0;
}

bool FilePlayback::ReachedEndLocked() const
{
    return EndsLocked() && PositionLocked() >= durationMs;
}

void FilePlayback::SettleLocked()
{
    if (!paused && ReachedEndLocked()) {
        anchorMs = durationMs;
        paused = true;
    }
}

bool FilePlayback::IsPaused() const
{
    std::lock_guard lock(mutex);
    return paused || ReachedEndLocked();
}

void FilePlayback::Play()
{
    std::lock_guard lock(mutex);
    SettleLocked();
    if (!paused)
        return;
    if (EndsLocked() && anchorMs >= durationMs)
        anchorMs = 0;
    anchorTime = Clock::now();
    paused = false;
}

void FilePlayback::Pause()
{
    std::lock_guard lock(mutex);
    anchorMs = PositionLocked();
    paused = true;
}

void FilePlayback::Seek(int64_t value, bool relative)
{
    std::lock_guard lock(mutex);
    SettleLocked();
    const double frameMs = frameRate > 0 ? 1000.0 / frameRate : 0.0;
    const int64_t target = relative ? PositionLocked() + std::llround(static_cast<double>(value) * frameMs) : value;
    anchorMs = unbounded ? std::max<int64_t>(target, 0) : std::clamp<int64_t>(target, 0, durationMs);
    anchorTime = Clock::now();
}

double FilePlayback::GetVolume() const
{
    std::lock_guard lock(mutex);
    return volume;
}

void FilePlayback::SetVolume(double position)
{
    std::lock_guard lock(mutex);
    volume = std::clamp(position, 0.0, 1.0);
}

double FilePlayback::GetFrameRate() const
{
    return frameRate;
}

int64_t FilePlayback::GetFrameDurationMs() const
{
    const double rate = GetFrameRate();
    return rate > 0 ? static_cast<int64_t>(1000.0 / rate) : 0;
}

std::shared_ptr<VideoFrameBuffer> FilePlayback::GetFrameAt(int64_t timeMs) const
{
    return FrameOf(pattern.get(), timeMs);
}

std::shared_ptr<VideoFrameBuffer> FilePlayback::GetPreviewFrameAt(int64_t timeMs) const
{
    return FrameOf(previewPattern.get(), timeMs);
}

std::shared_ptr<VideoFrameBuffer> FilePlayback::FrameOf(const TestPatternSource *source, int64_t timeMs) const
{
    if (!source)
        return nullptr;
    const int64_t clamped = std::clamp<int64_t>(timeMs, 0, durationMs);
    const auto number = static_cast<int64_t>(static_cast<double>(clamped) * GetFrameRate() / 1000.0) + 1;
    auto frame = source->MakeFrame(number);
    if (frame)
        frame->SetFrameNumber(number);
    return frame;
}

std::shared_ptr<VideoFrameBuffer> FilePlayback::GetCurrentFrame() const
{
    return GetFrameAt(GetPositionMs());
}

} // namespace Corvanta
