#pragma once

#include "FramePathCommon.h"

#include "modules/Renderer/PlaneCopier.h"
#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class VulkanWindow;
class VideoFrameVulkanRenderer;

// Where the GUI thread's time goes in our window's frames, from timestamps taken at the window's
// signals: one set of handlers is connected before the video renderers (so it runs first), the other
// after them (so it runs last), and a queued call marks the end of the frame's render call. Wall time
// minus the thread's CPU over a stage is time spent waiting.
class FrameStages {
public:
    // Call before the video items attach to the window.
    void ConnectFirst(VulkanWindow *window, const Measurement &measurement);
    // Call after they have.
    void ConnectLast(VulkanWindow *window, std::vector<std::shared_ptr<VideoFrameVulkanRenderer>> renderers);
    void Fill(FrameBreakdown &breakdown) const;

    // Latency from a picture's hand-over to the end of the render call that drew it, per stream.
    void PictureSent(int stream, int64_t frameNumber);
    void PictureTaken(int stream, int64_t frameNumber);
    std::vector<double> latenciesMs;

private:
    struct Stamp {
        int64_t wall = 0;
        int64_t cpu = 0;
    };
    struct Stage {
        int64_t wallNs = 0;
        int64_t cpuNs = 0;
        void Add(const Stamp &from, const Stamp &to)
        {
            wallNs += to.wall - from.wall;
            cpuNs += to.cpu - from.cpu;
        }
    };
    static Stamp Now();
    void FrameEnded();

    const Measurement *measurement = nullptr;
    VulkanWindow *window = nullptr;
    Stamp frameEnd, takeStart, takeEnd, renderStart, renderEnd;
    bool inFrame = false;
    Stage betweenFrames, take, acquire, upload, submit;
    int64_t frames = 0;
    std::vector<std::shared_ptr<VideoFrameVulkanRenderer>> renderers;
    std::vector<VideoFrameVulkanRenderer::UploadCosts> costsAtStart;
    VulkanWindow::FrameTimes timesAtStart;
    PlaneCopier::WaitTimes copierAtStart;
    std::mutex sentMutex;
    std::map<int, std::map<int64_t, int64_t>> sentAt;
    std::vector<int64_t> takenSentAt;
};
