#include "Streams/PublishedMedia.h"

#include "Corvanta/DeckLinkStreamSettings.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/FileStreamSettings.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/XScreenCapture.h"
#include "Demo/DemoSources.h"
#include "Media/MediaFileReader.h"
#include "Corvanta/PlanarYUVFrameBuffer.h"

#include <chrono>

namespace Corvanta {
namespace {

constexpr double ScreenFrameRate = 24.0;

std::unique_ptr<PublishedMedia> FileMedia(const FileStreamSettings &settings)
{
    auto reader = std::make_shared<MediaFileReader>(settings.GetParameters().location.path);
    if (!reader->GetMetadata())
        return nullptr;
    const double rate = reader->GetMetadata()->frameRate;
    return std::make_unique<PublishedMedia>([reader] { return std::shared_ptr<VideoFrameBuffer>(reader->ReadFrame()); },
                                            rate > 0 ? rate : 25.0);
}

std::unique_ptr<PublishedMedia> ScreenMedia(const ScreenshareParameters &parameters)
{
    // Source kind 1 shares one window, by its native id.
    std::shared_ptr<XScreenCapture> capture = parameters.sourceKind == 1
                                                  ? XScreenCapture::ForWindow(static_cast<uint32_t>(parameters.sourceId))
                                                  : std::make_shared<XScreenCapture>(parameters.sourceId);
    if (!capture->IsOpen())
        return nullptr;
    const double rate = parameters.media.frameRate > 0 ? parameters.media.frameRate : ScreenFrameRate;
    return std::make_unique<PublishedMedia>([capture] { return std::shared_ptr<VideoFrameBuffer>(capture->Grab()); },
                                            rate);
}

std::unique_ptr<PublishedMedia> PatternMedia(const nlohmann::json &pattern)
{
    if (pattern.is_null())
        return nullptr;
    auto source = std::make_shared<TestPatternSource>(TestPatternSettings::FromJson(pattern.dump()));
    auto next = std::make_shared<int64_t>(0);
    return std::make_unique<PublishedMedia>([source, next] { return source->MakeFrame(++*next); },
                                            source->GetSettings().frameRate);
}

} // namespace

std::unique_ptr<PublishedMedia> PublishedMedia::ForSettings(const StreamSettings &settings)
{
    if (const auto *file = dynamic_cast<const FileStreamSettings *>(&settings))
        return FileMedia(*file);
    if (const auto *screen = dynamic_cast<const ScreenshareSettings *>(&settings))
        return ScreenMedia(screen->GetParameters());
    if (const auto *remoteApp = dynamic_cast<const RemoteAppStreamSettings *>(&settings))
        return ScreenMedia(remoteApp->GetParameters().screenshare);
    if (const auto *ndi = dynamic_cast<const NDIStreamSettings *>(&settings))
        return PatternMedia(Demo::NDISourcePattern(ndi->GetParameters().sourceName));
    // A capture card's input: the test pattern in the signal format's size and rate.
    if (const auto *deckLink = dynamic_cast<const DeckLinkStreamSettings *>(&settings)) {
        int32_t width = 0, height = 0;
        GetDeckLinkDisplayModeSize(deckLink->GetParameters().displayMode, width, height);
        return width > 0 ? PatternMedia({{"width", width}, {"height", height}, {"frameRate", 30}}) : nullptr;
    }
    if (const auto *lodestar = dynamic_cast<const LodestarStreamSettings *>(&settings))
        return PatternMedia(Demo::LodestarSourcePattern(lodestar->GetParameters().sourceId));
    if (const auto *device = dynamic_cast<const DeviceStreamSettings *>(&settings)) {
        if (device->GetParameters().videoDevice < 0)
            // A microphone alone: the stream runs without pictures (the demo's microphones are silent).
            return std::make_unique<PublishedMedia>([] { return std::shared_ptr<VideoFrameBuffer>(); }, 0);
        return PatternMedia(Demo::DeviceStreamPattern(device->GetParameters()));
    }
    return nullptr;
}

PublishedMedia::PublishedMedia(Producer producer, double frameRate)
    : producer(std::move(producer)), frameRate(frameRate > 0 ? frameRate : ScreenFrameRate)
{
}

PublishedMedia::~PublishedMedia()
{
    Stop();
}

void PublishedMedia::Start(Sink sink)
{
    Stop();
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    thread = std::thread([this, sink = std::move(sink)] { Run(sink); });
}

void PublishedMedia::Stop()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void PublishedMedia::Run(Sink sink)
{
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameRate));
    const auto start = Clock::now();
    for (int64_t number = 1;; ++number) {
        auto frame = producer();
        if (!frame)
            return;
        frame->SetFrameNumber(number);
        sink(frame);
        std::unique_lock lock(mutex);
        if (wake.wait_until(lock, start + number * interval, [this] { return stopping; }))
            return;
    }
}

} // namespace Corvanta
