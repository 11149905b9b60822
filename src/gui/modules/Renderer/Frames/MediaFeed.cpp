/*
 * Takes pictures and sound from writer threads and passes them on in three steps: state is updated
 * under the mutex, readers are called outside it, and an announcement is then queued to the
 * context's thread. Writers iterate over a snapshot of the reader list, which AddReader and
 * RemoveReader replace and never edit. A pending flag merges announcements, so the announcing
 * thread may see fewer pictures than the readers took.
 */
#include "MediaFeed.h"

#include "utils/ThreadHandOff.h"

#include "Corvanta/VideoFrameBuffer.h"

#include <QObject>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

int64_t SteadyNow()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

} // namespace

void MediaFeed::WritePicture(const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture)
{
    // The previous picture is let go outside the lock: its last reference may free a large buffer.
    std::shared_ptr<Corvanta::VideoFrameBuffer> previous;
    std::shared_ptr<const Readers> taken;
    {
        std::lock_guard lock(mutex);
        if (stopped)
            return;
        // With frame 41 as the latest, a second 41 ends here, before the rate, the count and the
        // readers. A null picture is not treated as a repeat.
        if (picture && latest && picture->GetFrameNumber() == latest->GetFrameNumber())
            return;
        previous = std::exchange(latest, picture);
        // A null picture replaces the latest one but leaves the rate and the last picture time
        // alone.
        if (picture) {
            rate = rateMeter.Tick();
            lastPictureTime = SteadyNow();
        }
        ++picturesKept;
        taken = readers;
    }
    // Called without the lock, so a reader may use the feed's getters, which take the same
    // non-recursive mutex. A reader removed after the snapshot can still get this picture.
    for (const auto &weak : *taken)
        if (const auto reader = weak.lock())
            reader->TakePicture(*this, picture);
    // After the readers took it, so that what the announcement wakes finds the picture there.
    QObject *context = nullptr;
    {
        // Locked anew because the feed may have been stopped, or its context cleared, while the
        // readers ran.
        std::lock_guard lock(mutex);
        context = AnnouncementToHandOver();
    }
    if (context)
        Announce();
}

void MediaFeed::WriteSound(const FeedSound &sound)
{
    std::shared_ptr<const Readers> taken;
    bool changed = false;
    {
        std::lock_guard lock(mutex);
        if (stopped)
            return;
        const SoundFormat format{true, static_cast<int32_t>(sound.channelCount), sound.sampleRate};
        // The first block counts as a change, since nothing was heard before. After that, blocks
        // at 48000 stay unannounced until, say, one at 44100 arrives.
        changed = !soundFormat.heard || format.channelLayout != soundFormat.channelLayout
            || format.sampleRate != soundFormat.sampleRate;
        soundFormat = format;
        taken = readers;
    }
    for (const auto &weak : *taken)
        if (const auto reader = weak.lock())
            reader->TakeSound(*this, sound);
    if (!changed)
        return;
    QObject *context = nullptr;
    {
        std::lock_guard lock(mutex);
        context = AnnouncementToHandOver();
    }
    if (context)
        Announce();
}

QObject *MediaFeed::AnnouncementToHandOver()
{
    // Three pictures written before the loop turns give one announcement, which reads the third.
    if (!announceContext || announcementPending || stopped)
        return nullptr;
    announcementPending = true;
    // The context is read under the lock, which its thread takes to clear it before it goes; a writer
    // on that thread announces at once, after the lock.
    if (announceContext->thread() == QThread::currentThread())
        return announceContext;
    HandOver(announceContext);
    return nullptr;
}

void MediaFeed::HandOver(QObject *context)
{
    // The queued call holds the feed weakly, so it neither prolongs its life nor runs after it.
    // This needs a feed owned by a shared_ptr.
    RunOnThreadOf(context, [weak = weak_from_this()] {
        if (const auto feed = weak.lock())
            feed->Announce();
    }, HandOffTiming::Later);
}

void MediaFeed::Announce()
{
    std::function<void()> hook;
    std::shared_ptr<const Readers> taken;
    std::shared_ptr<Corvanta::VideoFrameBuffer> picture;
    {
        std::lock_guard lock(mutex);
        // Cleared under the same lock that reads the latest picture, so a picture written
        // afterwards queues an announcement of its own.
        announcementPending = false;
        if (stopped || !announceContext)
            return;
        // Copied, so the hook may itself call AnnounceOn while it runs.
        hook = announced;
        taken = readers;
        picture = latest;
    }
    if (hook)
        hook();
    for (const auto &weak : *taken)
        if (const auto reader = weak.lock())
            reader->PictureAnnounced(*this, picture);
}

void MediaFeed::Stop()
{
    // Does not wait for reader calls already under way on a writer's thread.
    std::lock_guard lock(mutex);
    stopped = true;
}

std::shared_ptr<Corvanta::VideoFrameBuffer> MediaFeed::GetLatestPicture() const
{
    std::lock_guard lock(mutex);
    return latest;
}

RateMeasurement MediaFeed::GetPictureRate() const
{
    std::lock_guard lock(mutex);
    return rate;
}

MediaFeed::SoundFormat MediaFeed::GetSoundFormat() const
{
    std::lock_guard lock(mutex);
    return soundFormat;
}

void MediaFeed::AddReader(const std::shared_ptr<MediaFeedReader> &reader)
{
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Readers>();
    // Expired readers are weeded out whenever the list is rebuilt.
    for (const auto &weak : *readers)
        if (!weak.expired())
            next->push_back(weak);
    next->push_back(reader);
    readers = std::move(next);
}

void MediaFeed::RemoveReader(const MediaFeedReader *reader)
{
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Readers>();
    for (const auto &weak : *readers) {
        const auto locked = weak.lock();
        if (locked && locked.get() != reader)
            next->push_back(weak);
    }
    readers = std::move(next);
}

void MediaFeed::AnnounceOn(QObject *context, std::function<void()> hook)
{
    std::lock_guard lock(mutex);
    announceContext = context;
    announced = std::move(hook);
    // Without a kept picture there is nothing to tell yet; the next write announces. If one is
    // already pending, it will pick up the new hook.
    if (!context || picturesKept == 0 || announcementPending || stopped)
        return;
    // Never inside the caller's own call: an item that anchors its feed is still being made.
    announcementPending = true;
    HandOver(context);
}
