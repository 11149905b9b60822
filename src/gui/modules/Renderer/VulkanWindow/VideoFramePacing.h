#pragma once

#include "modules/Renderer/VulkanWindow/FramePacer.h"

#include <QTimer>

#include <functional>

class VideoFrameVulkanRenderer;

// A window's frame requests for its video layers' pictures, held to the pace of its fastest stream
// (FramePacer): a picture that may not wait asks for a frame at once, one that may waits for a frame
// asked for anyway or, at the latest, for a timer. The window's thread only.
class VideoFramePacing {
public:
    // `requestFrame` asks the window for a frame; `frameRequested` tells whether one was asked for
    // that has not started yet.
    VideoFramePacing(std::function<void()> requestFrame, std::function<bool()> frameRequested);
    VideoFramePacing(const VideoFramePacing &) = delete;
    VideoFramePacing &operator=(const VideoFramePacing &) = delete;

    // A new picture of `source` wants drawing.
    void PictureArrived(const VideoFrameVulkanRenderer *source);
    // `source` draws no more pictures.
    void Forget(const VideoFrameVulkanRenderer *source);
    // A frame starts: it shows every picture that came before it.
    void FrameStarted();

private:
    FramePacer pacer;
    QTimer timer;
    std::function<void()> requestFrame;
    std::function<bool()> frameRequested;
};
