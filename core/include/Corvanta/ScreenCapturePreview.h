#pragma once

#include "Corvanta/VideoFrameBuffer.h"

#include <QObject>
#include <QSize>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {

class ScreenCapturePreview;

// One running thumbnail capture of a screen or a window. The capture runs while the provider is held
// and ends when its last reference is released; its pictures arrive through CurrentFrameChanged, on a
// core thread.
class ScreenCapturePreviewFrameProvider : public QObject {
    Q_OBJECT
public:
    ~ScreenCapturePreviewFrameProvider() override;

    // The id under which the engine delivers this capture's pictures to the room.
    const std::string &GetCaptureId() const { return captureId; }

signals:
    void CurrentFrameChanged(std::shared_ptr<Corvanta::VideoFrameBuffer> frame);

private:
    friend class ScreenCapturePreview;
    struct Grabber;
    ScreenCapturePreviewFrameProvider(std::string captureId, std::shared_ptr<Grabber> grabber);

    const std::string captureId;
    std::shared_ptr<Grabber> grabber;
};

// Previews of screens and windows while the screen-share dialog is open. Each preview capture has an
// id; the engine delivers its pictures through the room's frame callbacks, which hand them back here.
// Any thread.
class ScreenCapturePreview : public std::enable_shared_from_this<ScreenCapturePreview> {
public:
    ScreenCapturePreview() = default;

    void StartCapture(const std::string &captureId);
    void StopCapture(const std::string &captureId);
    bool IsCaptureAvailable(const std::string &captureId) const;
    // A picture for a capture that is not running is dropped; one of a provider's capture is announced
    // by the provider.
    void UpdateFrame(const std::string &captureId, const std::shared_ptr<VideoFrameBuffer> &frame);
    std::shared_ptr<VideoFrameBuffer> GetLatestFrame(const std::string &captureId) const;

    // Starts a thumbnail capture of a screen (or, with `isWindow`, a window) by the source's id, scaled
    // to fit `size`, at `frameRate` pictures per second. The preview must be held by a shared pointer.
    std::shared_ptr<ScreenCapturePreviewFrameProvider> StartCapture(int32_t sourceId, QSize size, double frameRate,
                                                                    bool isWindow);

private:
    struct Capture {
        std::shared_ptr<VideoFrameBuffer> latest;
        std::weak_ptr<ScreenCapturePreviewFrameProvider> provider;
    };

    mutable std::mutex mutex;
    std::map<std::string, Capture> captures;
    uint64_t nextCapture = 1;
};

} // namespace Corvanta
