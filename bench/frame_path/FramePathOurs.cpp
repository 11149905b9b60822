// Our path: core-thread sources → StreamItem → VideoFrameController → VideoFrameVulkanRenderer in one
// VulkanWindow.
#include "FramePathCommon.h"

#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "room/StreamItem.h"
#include "windows/VulkanWindow/VulkanWindow.h"

#include <Corvanta/VideoFrameBuffer.h>

#include <QEventLoop>
#include <QQuickItem>
#include <QTimer>

#include <cmath>
#include <map>

namespace {

// When each picture of one stream left its source, until the renderer took it.
struct Deliveries {
    std::mutex mutex;
    std::map<int64_t, int64_t> sentAt;
    int64_t threadCpuAtLastEnd = 0;
};

} // namespace

PathResult RunOurPath(const Config &config, double warmupSeconds, double seconds)
{
    PathResult result;
    auto window = OpenGridWindow();
    const auto root = window->GetRootItem().lock();
    if (!root)
        return result;

    Measurement measurement;
    std::atomic<int64_t> framesIn = 0;
    int64_t framesDrawn = 0;
    int64_t windowFrames = 0;
    const int columns = int(std::ceil(std::sqrt(double(config.streams))));
    const int rows = (config.streams + columns - 1) / columns;
    std::vector<std::unique_ptr<Deliveries>> deliveries;
    std::vector<std::shared_ptr<StreamItem>> items;
    std::vector<VideoFrameController *> controllers;
    std::vector<std::unique_ptr<Corvanta::TestPatternSource>> sources;
    QObject::connect(window.get(), &VulkanWindow::WillRender, window.get(), [&] {
        if (measurement.Running())
            ++windowFrames;
    });
    for (int i = 0; i < config.streams; ++i) {
        auto *controller = new VideoFrameController(root.get());
        controller->setParentItem(root.get());
        controller->setX((i % columns) * 1920.0 / columns);
        controller->setY((i / columns) * 1080.0 / rows);
        controller->setWidth(1920.0 / columns);
        controller->setHeight(1080.0 / rows);
        controller->AttachToWindow(window.get(), i == 0);
        controllers.push_back(controller);
        auto item = std::make_shared<StreamItem>(nullptr, "1:bench:" + std::to_string(i), Corvanta::StreamType::Content,
                                                 Corvanta::StreamDirection::Incoming, "Stream", true, nullptr);
        QObject::connect(item.get(), &StreamItem::CurrentFrameChanged, controller, &VideoFrameController::SetFrame);
        items.push_back(item);
        deliveries.push_back(std::make_unique<Deliveries>());
        Deliveries *delivery = deliveries.back().get();
        const auto renderer = controller->GetRenderer();
        QObject::connect(renderer.get(), &VideoFrameVulkanRenderer::FrameChanged, controller, [&, delivery, renderer] {
            const auto frame = renderer->GetCurrentFrame();
            if (!frame || !measurement.Running())
                return;
            ++framesDrawn;
            std::lock_guard lock(delivery->mutex);
            const auto it = delivery->sentAt.find(frame->GetFrameNumber());
            if (it != delivery->sentAt.end())
                result.latenciesMs.push_back(double(SteadyNs() - it->second) / 1e6);
            delivery->sentAt.erase(delivery->sentAt.begin(), delivery->sentAt.upper_bound(frame->GetFrameNumber()));
        });
        sources.push_back(std::make_unique<Corvanta::TestPatternSource>(config.settings));
    }
    for (int i = 0; i < config.streams; ++i) {
        Deliveries *delivery = deliveries[i].get();
        StreamItem *item = items[i].get();
        sources[i]->Start([&, delivery, item](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            measurement.DeliveryStarted(delivery->threadCpuAtLastEnd);
            {
                std::lock_guard lock(delivery->mutex);
                delivery->sentAt[frame->GetFrameNumber()] = SteadyNs();
            }
            item->HandleVideoFrame(frame);
            if (measurement.Running())
                ++framesIn;
            measurement.DeliveryEnded(delivery->threadCpuAtLastEnd);
        });
    }

    MeasureRun(measurement, sources, warmupSeconds, seconds, result, framesIn, framesDrawn, windowFrames);
    for (auto *controller : controllers)
        delete controller;
    items.clear();
    window.reset();
    return result;
}
