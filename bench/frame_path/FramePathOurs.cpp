// Our path: core-thread sources → the stream's media feed → VideoFrameController → VideoFrameVulkanRenderer
// in one VulkanWindow; the feed's item describes the pictures, as a stream tile's does.
#include "FrameStages.h"

#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/Frames/MediaFeed.h"
#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoFrameBuffer.h>

#include <QEventLoop>
#include <QQuickItem>
#include <QTimer>

#include <cmath>

// Builds one tile per stream, connects the handlers, starts the sources, measures, and tears down
// in a set order. Without a root item it returns an empty result, with all counters at zero.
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
    int64_t framesSeen = 0;
    // The smallest near-square grid that holds all streams: 5 streams give 3 columns and (5 + 2) /
    // 3 = 2 rows.
    const int columns = int(std::ceil(std::sqrt(double(config.streams))));
    const int rows = (config.streams + columns - 1) / columns;
    std::vector<std::shared_ptr<int64_t>> threadCpu;
    std::vector<std::shared_ptr<StreamItem>> items;
    std::vector<VideoFrameController *> controllers;
    std::vector<std::shared_ptr<VideoFrameVulkanRenderer>> renderers;
    std::vector<std::unique_ptr<Corvanta::TestPatternSource>> sources;
    FrameStages stages;
    // Qt runs directly connected slots in connection order, so what this connects to the window
    // comes ahead of the handlers added below.
    stages.ConnectFirst(window.get(), measurement);
    QObject::connect(window.get(), &VulkanWindow::WillRender, window.get(), [&] {
        // Counted from the start, because the warm-up waits on it; `windowFrames` covers the
        // measured span only.
        ++framesSeen;
        if (measurement.Running())
            ++windowFrames;
    });
    for (int i = 0; i < config.streams; ++i) {
        auto *controller = new VideoFrameController(root.get());
        controller->setParentItem(root.get());
        // With 5 streams, tile 4 sits in column 1, row 1: x 640, y 540, size 640×540.
        controller->setX((i % columns) * 1920.0 / columns);
        controller->setY((i / columns) * 1080.0 / rows);
        controller->setWidth(1920.0 / columns);
        controller->setHeight(1080.0 / rows);
        controller->AttachToWindow(window.get(), i == 0);
        controllers.push_back(controller);
        auto item = std::make_shared<StreamItem>(nullptr, "1:bench:" + std::to_string(i), Corvanta::StreamType::Content,
                                                 Corvanta::StreamDirection::Incoming, "Stream", true, nullptr);
        controller->ReadFeed(item->GetMediaFeed());
        items.push_back(item);
        // Held on the heap so that its address stays put while the vector grows; the source's
        // callback keeps the raw pointer.
        threadCpu.push_back(std::make_shared<int64_t>(0));
        const auto renderer = controller->GetRenderer();
        renderers.push_back(renderer);
        // The lambda owns a reference to its own sender. That cycle ends when the controller, the
        // connection's context, is deleted at the end of the run.
        QObject::connect(renderer.get(), &VideoFrameVulkanRenderer::FrameChanged, controller, [&, i, renderer] {
            const auto frame = renderer->GetCurrentFrame();
            if (!frame)
                return;
            if (measurement.Running())
                ++framesDrawn;
            stages.PictureTaken(i, frame->GetFrameNumber());
        });
        sources.push_back(std::make_unique<Corvanta::TestPatternSource>(config.settings));
    }
    stages.ConnectLast(window.get(), renderers);
    // Sources start only after every tile is built and connected, so no picture arrives ahead of
    // its handlers.
    for (int i = 0; i < config.streams; ++i) {
        MediaFeed *feed = items[i]->GetMediaFeed().get();
        int64_t *cpu = threadCpu[i].get();
        // Runs on the source's thread, hence the atomic `framesIn`, where the counters of the
        // window's side are plain. It refers to locals of this function, which holds because
        // MeasureRun stops the sources before returning.
        sources[i]->Start([&, i, feed, cpu](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            measurement.DeliveryStarted(*cpu);
            stages.PictureSent(i, frame->GetFrameNumber());
            // Lies between the two delivery marks, so handing over the picture counts as path cost
            // and not as generation.
            feed->WritePicture(frame);
            if (measurement.Running())
                ++framesIn;
            measurement.DeliveryEnded(*cpu);
        });
    }

    MeasureRun(measurement, sources, warmupSeconds, seconds, result, framesIn, framesDrawn, windowFrames, framesSeen);
    result.latenciesMs = stages.latenciesMs;
    stages.Fill(result.breakdown);
    // Controllers go first, while the window, its root item and the stream items still exist;
    // deleting a child also takes it off its parent, so the root won't delete it again.
    for (auto *controller : controllers)
        delete controller;
    items.clear();
    window.reset();
    return result;
}
