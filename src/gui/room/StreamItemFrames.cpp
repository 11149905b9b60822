// What a stream item says of its feed's pictures and sound, and its watchdog.
#include "StreamItem.h"

#include "modules/Renderer/Frames/MediaFeed.h"

#include "Corvanta/Logger.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Corvanta/VideoFrameBuffer.h"

#include <QTimerEvent>

#include <chrono>

namespace {

// A stream that sent nothing for longer than this is silent.
constexpr int64_t SilenceMs = 5000;

// A steady count, so that a change of the wall clock neither silences a stream nor wakes one.
int64_t SteadyNow()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

int64_t SteadyTicksToMs(int64_t ticks)
{
    using Ticks = std::chrono::steady_clock::duration;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Ticks(ticks)).count();
}

} // namespace

void StreamItem::HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    feed->WritePicture(frame);
}

void StreamItem::StopAnnouncingFrames()
{
    feed->Stop();
}

void StreamItem::HandleAudioSamples(const uint8_t *data, int32_t sampleCount, int32_t sampleRate, uint64_t channelCount,
                                    uint64_t bytesPerSample, int64_t timestamp)
{
    feed->WriteSound({data, sampleCount, sampleRate, channelCount, bytesPerSample, timestamp});
}

// Once per turn of this thread's loop however many pictures came, so the source's properties change
// and are announced here alone.
void StreamItem::DescribeFeed()
{
    const auto sound = feed->GetSoundFormat();
    if (sound.heard)
        soundFormat.Describe(sound.channelLayout, sound.sampleRate);
    const int64_t kept = feed->GetPicturesKept();
    if (kept == picturesDescribed)
        return;
    picturesDescribed = kept;
    const auto frame = feed->GetLatestPicture();
    if (!frame) {
        SetSourceSize(0, 0);
    } else {
        if (!receivingFrames) {
            LOG(Corvanta::Logger::Debug, "StreamItem", "Started receiving video frames (%s)", idString.c_str());
            SetReceivingFrames(true);
            LOG(Corvanta::Logger::Debug, "StreamItem", "Video pixel format: %s",
                Corvanta::GetPixelFormatName(static_cast<int32_t>(frame->GetPixelFormat())));
        }
        SetSourceSize(frame->GetWidth(), frame->GetHeight());
        SetSourceColorCharacteristics(frame->GetColorCharacteristics());
        SetSourcePixelFormat(static_cast<int32_t>(frame->GetPixelFormat()));
    }
    emit CurrentFrameChanged(frame);
}

std::shared_ptr<Corvanta::VideoFrameBuffer> StreamItem::GetCurrentFrame() const
{
    return feed->GetLatestPicture();
}

RateMeasurement StreamItem::GetVideoFrameRate() const
{
    return feed->GetPictureRate();
}

void StreamItem::timerEvent(QTimerEvent *event)
{
    DrawingsSource::timerEvent(event);
    if (event->timerId() == watchdogTimerId)
        CheckForSilence(SteadyNow());
}

void StreamItem::CheckForSilence(int64_t steadyNow)
{
    if (SteadyTicksToMs(steadyNow - feed->GetLastPictureTime()) <= SilenceMs)
        return;
    if (receivingFrames) {
        LOG(Corvanta::Logger::Debug, "StreamItem", "Stopped receiving frames (%s)", idString.c_str());
        SetReceivingFrames(false);
    }
    // A silent camera shows its placeholder; other streams keep their last picture.
    if (streamType == Corvanta::StreamType::Participant && GetCurrentFrame()) {
        LOG(Corvanta::Logger::Debug, "StreamItem", "Clearing current frame (%s)", idString.c_str());
        HandleVideoFrame(nullptr);
    }
}

void StreamItem::SetSourceSize(int width, int height)
{
    const QSize before = UnpackedSize(sourceSize.exchange(PackedSize(width, height)));
    if (before.width() != width)
        emit SourceWidthChanged();
    if (before.height() != height)
        emit SourceHeightChanged();
}

Corvanta::VideoColorCharacteristics StreamItem::GetSourceColorCharacteristics() const
{
    return *sourceColorCharacteristics;
}

void StreamItem::SetSourceColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics)
{
    if (*sourceColorCharacteristics == characteristics)
        return;
    *sourceColorCharacteristics = characteristics;
    emit SourceColorCharacteristicsChanged();
}

void StreamItem::SetSourcePixelFormat(int32_t format)
{
    if (sourcePixelFormat.exchange(format) != format)
        emit SourcePixelFormatChanged();
}

void StreamItem::SetReceivingFrames(bool receiving)
{
    if (receivingFrames.exchange(receiving) != receiving)
        emit IsSourceReceivingFramesChanged();
}
