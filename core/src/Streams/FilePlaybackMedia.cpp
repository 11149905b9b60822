#include "Streams/FilePlaybackMedia.h"

#include "Corvanta/AudioUtils.h"
#include "Corvanta/FilePlayback.h"
#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Media/MediaFileReader.h"
#include "Media/MediaFileReaderSound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvanta {
namespace {

constexpr auto SoundStep = std::chrono::milliseconds(20);
// A timeline that moved by more than this from where the reader stands jumped (a seek, a loop): the
// reader follows it there instead of decoding its way.
constexpr int64_t JumpMs = 2000;
constexpr int64_t SoundJumpUs = 250000;

} // namespace

FilePlaybackPictures::FilePlaybackPictures(std::shared_ptr<MediaFileReader> reader,
                                           std::shared_ptr<const FilePlayback> playback)
    : reader(std::move(reader)), playback(std::move(playback))
{
}

std::shared_ptr<VideoFrameBuffer> FilePlaybackPictures::Current()
{
    const int64_t position = playback->GetPositionMs();
    const int64_t frameMs = std::max<int64_t>(1, playback->GetFrameDurationMs());
    if (current && (position + frameMs < currentMs || position > currentMs + JumpMs) && reader->SeekTo(position)) {
        current.reset();
        pending.reset();
    }
    for (;;) {
        if (!pending) {
            pending = reader->ReadFrame();
            pendingMs = reader->GetLastFrameTimeMs();
        }
        if (!pending || (current && pendingMs > position))
            break;
        current = std::move(pending);
        currentMs = pendingMs;
    }
    // A location that stopped answering ends the stream, which then says why; the end of a file
    // holds its last picture.
    if (!pending && !reader->GetFailure().empty())
        return nullptr;
    return current;
}

FilePlaybackSound::FilePlaybackSound(std::unique_ptr<MediaFileSoundReader> reader,
                                     std::shared_ptr<const FilePlayback> playback)
    : reader(std::move(reader)), playback(std::move(playback))
{
}

FilePlaybackSound::~FilePlaybackSound()
{
    Stop();
}

AudioBlock FilePlaybackSound::Step(std::chrono::steady_clock::time_point now)
{
    const int64_t positionUs = playback->GetPositionMs() * 1000;
    const auto elapsed = lastPositionUs < 0 ? SoundStep : now - lastStep;
    lastStep = now;
    const bool standing = positionUs == lastPositionUs || playback->IsPaused();
    lastPositionUs = positionUs;
    if (standing) {
        const auto frames = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
                            reader->GetSampleRate() / 1000000;
        return AudioBlock::Silence(frames, reader->GetSampleRate(), reader->GetChannels(), positionUs);
    }
    if (std::llabs(positionUs - reader->GetPositionUs()) > SoundJumpUs)
        reader->SeekTo(positionUs);
    AudioBlock block = reader->ReadUntil(positionUs);
    block.Scale(AudioUtils::ConvertVolumePositionToGain(playback->GetVolume()));
    return block;
}

void FilePlaybackSound::Start(AudioBlockSink sink)
{
    Stop();
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    thread = std::thread([this, sink = std::move(sink)] { Run(sink); });
}

void FilePlaybackSound::Stop()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void FilePlaybackSound::Run(AudioBlockSink sink)
{
    auto due = std::chrono::steady_clock::now();
    for (;;) {
        const AudioBlock block = Step(std::chrono::steady_clock::now());
        if (block.Frames() > 0)
            sink(block);
        // A step that came late does not make the next ones hurry: each reads up to the timeline anyway.
        due = std::max(due + SoundStep, std::chrono::steady_clock::now());
        std::unique_lock lock(mutex);
        if (wake.wait_until(lock, due, [this] { return stopping; }))
            return;
    }
}

} // namespace Corvanta
