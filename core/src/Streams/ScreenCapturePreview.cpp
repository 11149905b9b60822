#include "Corvanta/ScreenCapturePreview.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Corvanta/XScreenCapture.h"
#include "Room/CoreTaskThread.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Corvanta {
namespace {

// One thread grabs every thumbnail: a preview asks for about one small picture per second and source.
CoreTaskThread &ScreenCapturePreviewThread()
{
    static CoreTaskThread thread;
    return thread;
}

// The picture scaled down (never up) to fit the box, each target pixel the mean of the source pixels
// it covers, so that text and thin lines of a screen stay visible as shades.
std::shared_ptr<RGBFrameBuffer> ScreenCapturePreviewFit(const RGBFrameBuffer &source, QSize box)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    const double scale = std::min({1.0, double(box.width()) / width, double(box.height()) / height});
    const int32_t targetWidth = std::max(1, int32_t(std::lround(width * scale)));
    const int32_t targetHeight = std::max(1, int32_t(std::lround(height * scale)));
    auto target = RGBFrameBuffer::Create(targetWidth, targetHeight);
    const uint8_t *pixels = source.GetData();
    uint8_t *out = target->GetData();
    for (int32_t y = 0; y < targetHeight; ++y) {
        const int32_t top = int32_t(int64_t(y) * height / targetHeight);
        const int32_t bottom = std::max(top + 1, int32_t(int64_t(y + 1) * height / targetHeight));
        for (int32_t x = 0; x < targetWidth; ++x) {
            const int32_t left = int32_t(int64_t(x) * width / targetWidth);
            const int32_t right = std::max(left + 1, int32_t(int64_t(x + 1) * width / targetWidth));
            uint64_t sum[3] = {0, 0, 0};
            for (int32_t row = top; row < bottom; ++row) {
                const uint8_t *pixel = pixels + (int64_t(row) * width + left) * 4;
                for (int32_t column = left; column < right; ++column, pixel += 4)
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += pixel[channel];
            }
            const uint64_t count = uint64_t(bottom - top) * uint64_t(right - left);
            uint8_t *pixel = out + (int64_t(y) * targetWidth + x) * 4;
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = uint8_t(sum[channel] / count);
            pixel[3] = 255;
        }
    }
    return target;
}

} // namespace

// The engine's side of one thumbnail capture: it opens the source on the capture thread and hands
// each picture to the room's frame callback of the capture's id, as the engine does for its streams.
struct ScreenCapturePreviewFrameProvider::Grabber {
    std::string captureId;
    int32_t sourceId = 0;
    bool isWindow = false;
    QSize size;
    int intervalMs = 1000;
    std::atomic<bool> stopped{false};
    // Touched only on the capture thread.
    std::unique_ptr<XScreenCapture> capture;
    VideoFrameCallback deliver;
    int64_t frameNumber = 0;

    // One picture; false when the capture cannot go on.
    bool GrabOnce()
    {
        if (!deliver) {
            const auto delegate = Backend::GetRoomBackend().GetRoomDelegate();
            deliver = delegate ? delegate->GetVideoFrameCallback(captureId) : VideoFrameCallback();
            if (!deliver)
                return false;
        }
        if (!capture)
            capture = isWindow ? XScreenCapture::ForWindow(static_cast<uint32_t>(sourceId))
                               : std::make_unique<XScreenCapture>(sourceId);
        if (!capture->IsOpen())
            return false;
        // A window that is hidden for a moment gives no picture; the next try may.
        if (const auto picture = capture->Grab()) {
            auto thumbnail = ScreenCapturePreviewFit(*picture, size);
            thumbnail->SetFrameNumber(++frameNumber);
            deliver(thumbnail);
        }
        return true;
    }

    static void Schedule(const std::weak_ptr<Grabber> &weak, int delayMs)
    {
        ScreenCapturePreviewThread().Post(
            [weak] {
                const auto grabber = weak.lock();
                if (!grabber || grabber->stopped)
                    return;
                if (grabber->GrabOnce())
                    Schedule(weak, grabber->intervalMs);
            },
            delayMs);
    }
};

ScreenCapturePreviewFrameProvider::ScreenCapturePreviewFrameProvider(std::string captureId,
                                                                     std::shared_ptr<Grabber> grabber)
    : captureId(std::move(captureId)), grabber(std::move(grabber))
{
}

ScreenCapturePreviewFrameProvider::~ScreenCapturePreviewFrameProvider()
{
    grabber->stopped = true;
}

void ScreenCapturePreview::StartCapture(const std::string &captureId)
{
    std::lock_guard lock(mutex);
    captures.try_emplace(captureId);
}

void ScreenCapturePreview::StopCapture(const std::string &captureId)
{
    std::lock_guard lock(mutex);
    captures.erase(captureId);
}

bool ScreenCapturePreview::IsCaptureAvailable(const std::string &captureId) const
{
    std::lock_guard lock(mutex);
    return captures.count(captureId) > 0;
}

void ScreenCapturePreview::UpdateFrame(const std::string &captureId, const std::shared_ptr<VideoFrameBuffer> &frame)
{
    std::shared_ptr<ScreenCapturePreviewFrameProvider> provider;
    {
        std::lock_guard lock(mutex);
        const auto it = captures.find(captureId);
        if (it == captures.end())
            return;
        it->second.latest = frame;
        provider = it->second.provider.lock();
    }
    // Announced outside the lock: a receiver may start or stop captures in return.
    if (provider)
        emit provider->CurrentFrameChanged(frame);
}

std::shared_ptr<VideoFrameBuffer> ScreenCapturePreview::GetLatestFrame(const std::string &captureId) const
{
    std::lock_guard lock(mutex);
    const auto it = captures.find(captureId);
    return it == captures.end() ? nullptr : it->second.latest;
}

std::shared_ptr<ScreenCapturePreviewFrameProvider> ScreenCapturePreview::StartCapture(int32_t sourceId, QSize size,
                                                                                      double frameRate, bool isWindow)
{
    auto grabber = std::make_shared<ScreenCapturePreviewFrameProvider::Grabber>();
    grabber->sourceId = sourceId;
    grabber->isWindow = isWindow;
    grabber->size = size.isValid() && !size.isEmpty() ? size : QSize(256, 256);
    grabber->intervalMs = frameRate > 0 ? std::max(1, int(std::lround(1000.0 / frameRate))) : 1000;
    {
        std::lock_guard lock(mutex);
        grabber->captureId = "screen-preview-" + std::to_string(nextCapture++);
    }
    const std::string captureId = grabber->captureId;
    // The provider is a QObject of the thread that asked for it: a last release elsewhere (a picture
    // being announced while the capture is stopped) hands its deletion back to that thread.
    std::shared_ptr<ScreenCapturePreviewFrameProvider> provider(
        new ScreenCapturePreviewFrameProvider(captureId, grabber),
        [weak = weak_from_this()](ScreenCapturePreviewFrameProvider *released) {
            released->grabber->stopped = true;
            if (const auto preview = weak.lock())
                preview->StopCapture(released->GetCaptureId());
            if (QThread::currentThread() == released->thread())
                delete released;
            else
                released->deleteLater();
        });
    {
        std::lock_guard lock(mutex);
        captures[captureId] = Capture{nullptr, provider};
    }
    ScreenCapturePreviewFrameProvider::Grabber::Schedule(grabber, 0);
    return provider;
}

} // namespace Corvanta
