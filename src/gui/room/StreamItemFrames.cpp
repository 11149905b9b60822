// The picture and audio intake of a stream item and its watchdog.
#include "StreamItem.h"

#include "modules/Renderer/Frames/VideoFrameInput.h"
#include "utils/ThreadHandOff.h"

#include "Corvanta/DeckLinkOutputDevice.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Corvanta/VideoFrameBuffer.h"

#include <QThread>
#include <QTimerEvent>

#include <algorithm>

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
    if (framesStopped)
        return;
    std::shared_ptr<Corvanta::DeckLinkOutputDevice> output;
    std::vector<std::weak_ptr<VideoFrameInput>> inputs;
    {
        std::lock_guard lock(frameMutex);
        if (frame && currentFrame && frame->GetFrameNumber() == currentFrame->GetFrameNumber())
            return;
        currentFrame = frame;
        output = deckLinkOutputDevice;
        inputs = frameInputs;
    }
    for (const auto &weak : inputs)
        if (const auto input = weak.lock())
            input->PushFrom(this, frame);

    if (!frame) {
        SetSourceWidth(0);
        SetSourceHeight(0);
    } else {
        {
            std::lock_guard lock(sourceMutex);
            videoFrameRate = frameRateMeter.Tick();
        }
        lastFrameTime = SteadyNow();
        if (!receivingFrames) {
            LOG(Corvanta::Logger::Debug, "StreamItem", "Started receiving video frames (%s)", idString.c_str());
            SetReceivingFrames(true);
            LOG(Corvanta::Logger::Debug, "StreamItem", "Video pixel format: %s",
                Corvanta::GetPixelFormatName(static_cast<int32_t>(frame->GetPixelFormat())));
        }
        SetSourceWidth(frame->GetWidth());
        SetSourceHeight(frame->GetHeight());
        SetSourceColorCharacteristics(frame->GetColorCharacteristics());
        SetSourcePixelFormat(static_cast<int32_t>(frame->GetPixelFormat()));
        if (output)
            output->SendVideoFrame(frame);
    }
    AnnounceCurrentFrame();
}

void StreamItem::AnnounceCurrentFrame()
{
    if (QThread::currentThread() == thread()) {
        emit CurrentFrameChanged(GetCurrentFrame());
        return;
    }
    if (frameAnnouncementPending.exchange(true))
        return;
    RunOnThreadOf(this, [this] {
        frameAnnouncementPending = false;
        // Set on this thread, so an announcement posted before the room let the item go stays silent.
        if (!framesStopped)
            emit CurrentFrameChanged(GetCurrentFrame());
    });
}

void StreamItem::AttachFrameInput(const std::shared_ptr<VideoFrameInput> &input)
{
    std::lock_guard lock(frameMutex);
    std::erase_if(frameInputs, [](const auto &weak) { return weak.expired(); });
    frameInputs.push_back(input);
}

void StreamItem::DetachFrameInput(const std::shared_ptr<VideoFrameInput> &input)
{
    std::lock_guard lock(frameMutex);
    std::erase_if(frameInputs, [&input](const auto &weak) {
        const auto locked = weak.lock();
        return !locked || locked == input;
    });
}

void StreamItem::HandleAudioSamples(const uint8_t *data, int32_t sampleCount, int32_t sampleRate, uint64_t channelCount,
                                    uint64_t bytesPerSample, int64_t timestamp)
{
    SetSourceAudioChannelLayout(static_cast<int32_t>(channelCount));
    SetSourceAudioSampleFormat(1);
    SetSourceAudioSampleRate(sampleRate);
    std::shared_ptr<Corvanta::DeckLinkOutputDevice> output;
    {
        std::lock_guard lock(frameMutex);
        output = deckLinkOutputDevice;
    }
    if (output)
        output->SendAudioSegment(data, sampleCount, sampleRate, channelCount, bytesPerSample, timestamp);
}

std::shared_ptr<Corvanta::VideoFrameBuffer> StreamItem::GetCurrentFrame() const
{
    std::lock_guard lock(frameMutex);
    return currentFrame;
}

RateMeasurement StreamItem::GetVideoFrameRate() const
{
    std::lock_guard lock(sourceMutex);
    return videoFrameRate;
}

void StreamItem::timerEvent(QTimerEvent *event)
{
    DrawingsSource::timerEvent(event);
    if (event->timerId() == watchdogTimerId)
        CheckForSilence(SteadyNow());
}

void StreamItem::CheckForSilence(int64_t steadyNow)
{
    if (SteadyTicksToMs(steadyNow - lastFrameTime) <= SilenceMs)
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
    SetSourceWidth(width);
    SetSourceHeight(height);
}

void StreamItem::SetSourceWidth(int width)
{
    if (sourceWidth.exchange(width) != width)
        emit SourceWidthChanged();
}

void StreamItem::SetSourceHeight(int height)
{
    if (sourceHeight.exchange(height) != height)
        emit SourceHeightChanged();
}

Corvanta::VideoColorCharacteristics StreamItem::GetSourceColorCharacteristics() const
{
    std::lock_guard lock(sourceMutex);
    return *sourceColorCharacteristics;
}

void StreamItem::SetSourceColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics)
{
    {
        std::lock_guard lock(sourceMutex);
        if (*sourceColorCharacteristics == characteristics)
            return;
        *sourceColorCharacteristics = characteristics;
    }
    emit SourceColorCharacteristicsChanged();
}

void StreamItem::SetSourcePixelFormat(int32_t format)
{
    if (sourcePixelFormat.exchange(format) != format)
        emit SourcePixelFormatChanged();
}

void StreamItem::SetSourceAudioChannelLayout(int32_t layout)
{
    if (sourceAudioChannelLayout.exchange(layout) != layout)
        emit SourceAudioChannelLayoutChanged();
}

void StreamItem::SetSourceAudioSampleFormat(int32_t format)
{
    if (sourceAudioSampleFormat.exchange(format) != format)
        emit SourceAudioSampleFormatChanged();
}

void StreamItem::SetSourceAudioSampleRate(int32_t rate)
{
    if (sourceAudioSampleRate.exchange(rate) != rate)
        emit SourceAudioSampleRateChanged();
}

void StreamItem::SetReceivingFrames(bool receiving)
{
    if (receivingFrames.exchange(receiving) != receiving)
        emit IsSourceReceivingFramesChanged();
}
