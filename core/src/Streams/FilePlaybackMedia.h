#pragma once

#include "Streams/AudioBlock.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Corvanta {

class FilePlayback;
class MediaFileReader;
class MediaFileSoundReader;
class VideoFrameBuffer;

// The pictures of a real file along its timeline: the picture at the timeline's position, decoded on
// from the last one, sought when the timeline jumps (a seek, a loop), held while it stands still
// (paused, or at the end). Called by one thread at a time.
class FilePlaybackPictures {
public:
    FilePlaybackPictures(std::shared_ptr<MediaFileReader> reader, std::shared_ptr<const FilePlayback> playback);

    // Null when the file gives no picture at all, or once reading it failed (MediaFileReader::GetFailure).
    std::shared_ptr<VideoFrameBuffer> Current();
    // Where the picture Current gave last lies in the file, in milliseconds.
    int64_t CurrentTimeMs() const { return currentMs; }

private:
    const std::shared_ptr<MediaFileReader> reader;
    const std::shared_ptr<const FilePlayback> playback;
    std::shared_ptr<VideoFrameBuffer> current;
    int64_t currentMs = 0;
    std::shared_ptr<VideoFrameBuffer> pending;
    int64_t pendingMs = 0;
};

// The sound of a real file along its timeline, in step with its pictures: every 20 ms the sound from
// where the last step ended up to the timeline's position, at the file's volume; silence while the
// timeline stands still, so that the stream and its meters show a paused file as silent.
class FilePlaybackSound : public AudioSource {
public:
    FilePlaybackSound(std::unique_ptr<MediaFileSoundReader> reader, std::shared_ptr<const FilePlayback> playback);
    ~FilePlaybackSound() override;

    void Start(AudioBlockSink sink) override;
    void Stop() override;
    // One step at that moment (the thread's, or a test's).
    AudioBlock Step(std::chrono::steady_clock::time_point now);

private:
    void Run(AudioBlockSink sink);

    const std::unique_ptr<MediaFileSoundReader> reader;
    const std::shared_ptr<const FilePlayback> playback;
    std::chrono::steady_clock::time_point lastStep;
    int64_t lastPositionUs = -1;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};

} // namespace Corvanta
