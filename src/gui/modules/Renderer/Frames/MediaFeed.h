#pragma once

#include "Corvanta/AudioSegment.h"
#include "Corvanta/RateMeter.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;
namespace Corvanta {
class VideoFrameBuffer;
}

using FeedSound = Corvanta::AudioSegment;

class MediaFeed;

// What takes a stream's media from its feed: a tile's video input, a capture card's output. A feed
// holds its readers weakly, so a reader lives as long as its owner keeps it.
class MediaFeedReader {
public:
    virtual ~MediaFeedReader() = default;
    // On the writer's thread, outside the feed's lock, for every picture the feed keeps (null when the
    // stream shows no picture any more).
    virtual void TakePicture(const MediaFeed &, const std::shared_ptr<Corvanta::VideoFrameBuffer> &) {}
    virtual void TakeSound(const MediaFeed &, const FeedSound &) {}
    // On the feed's announcing thread, after the feed's own listener, with the latest picture.
    virtual void PictureAnnounced(const MediaFeed &, const std::shared_ptr<Corvanta::VideoFrameBuffer> &) {}
};

// The one way a stream's pictures and sound take from the core to the screen and the outputs: the core
// writes into it on its own threads; it keeps the latest picture (a repeat of it, by frame number, is
// dropped), measures the rate of pictures, passes each picture and sound block straight to its readers
// on the writer's thread, and announces on one chosen thread (the stream item's), at most once per
// turn of that thread's loop, that something new is there, so that a slow loop never builds a backlog.
// Made once per stream, when the stream is subscribed or its item is made, whichever comes first.
class MediaFeed : public std::enable_shared_from_this<MediaFeed> {
public:
    struct SoundFormat {
        bool heard = false;
        int32_t channelLayout = -1;
        int32_t sampleRate = 0;
    };

    MediaFeed() = default;
    MediaFeed(const MediaFeed &) = delete;
    MediaFeed &operator=(const MediaFeed &) = delete;

    // Any thread.
    void WritePicture(const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture);
    void WriteSound(const FeedSound &sound);
    // Nothing written afterwards is kept, passed on or announced, and an announcement on its way stays
    // silent; the latest picture stays readable.
    void Stop();
    bool IsStopped() const { return stopped; }

    std::shared_ptr<Corvanta::VideoFrameBuffer> GetLatestPicture() const;
    // How many pictures it kept so far (a null one too): a reader tells a new picture from an old one.
    int64_t GetPicturesKept() const { return picturesKept; }
    RateMeasurement GetPictureRate() const;
    // The steady clock's count at the last picture that was not null; 0 before the first.
    int64_t GetLastPictureTime() const { return lastPictureTime; }
    SoundFormat GetSoundFormat() const;

    void AddReader(const std::shared_ptr<MediaFeedReader> &reader);
    void RemoveReader(const MediaFeedReader *reader);

    // Announcements go to `context`'s thread, where `announced` runs first and the readers' own hook
    // after it; a null context ends them. Called on the context's thread, which also clears it before
    // the context goes. A picture kept before is announced at once.
    void AnnounceOn(QObject *context, std::function<void()> announced);

private:
    using Readers = std::vector<std::weak_ptr<MediaFeedReader>>;
    // With the lock held: whether an announcement must be handed over, and where.
    QObject *AnnouncementToHandOver();
    void HandOver(QObject *context);
    void Announce();

    mutable std::mutex mutex;
    std::shared_ptr<Corvanta::VideoFrameBuffer> latest;
    // Copied on change, so that a write takes the list with one reference count and no allocation.
    std::shared_ptr<const Readers> readers = std::make_shared<Readers>();
    RateMeter rateMeter;
    RateMeasurement rate;
    SoundFormat soundFormat;
    QObject *announceContext = nullptr;
    std::function<void()> announced;
    bool announcementPending = false;
    std::atomic<bool> stopped = false;
    std::atomic<int64_t> picturesKept = 0;
    std::atomic<int64_t> lastPictureTime = 0;
};
