// The same road into whole stream tiles, from the callback the room hands the core for each stream:
// each picture also passes the tile's overlay (title bar, activity icons, drawings layer), which the
// window composites over the video.
#include "FrameStages.h"

#include "components/Stream/StreamController.h"
#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoFrameBuffer.h>

#include <QEventLoop>
#include <QTimer>

#include <cmath>

// Feeds pictures through the room's per-stream callbacks into a grid of tiles and times them with
// FrameStages. The order matters: stage handlers first, then tiles, then the last handlers, then
// the sources.
PathResult RunTilePath(const Config &config, double warmupSeconds, double seconds)
{
    PathResult result;
    auto window = OpenGridWindow();
    const auto root = window->GetRootItem().lock();
    if (!root)
        return result;

    // Tiles bind only to streams of a live room.
    auto room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    room->GetDetails().SetUserId("bench");
    room->Init();
    Measurement measurement;
    std::atomic<int64_t> framesIn = 0;
    int64_t framesDrawn = 0;
    int64_t windowFrames = 0;
    int64_t framesSeen = 0;
    const int columns = int(std::ceil(std::sqrt(double(config.streams))));
    // Rounds up, so a partly filled last row still gets its space: 5 streams in 3 columns give (5
    // + 2) / 3 = 2 rows.
    const int rows = (config.streams + columns - 1) / columns;
    std::vector<StreamController *> tiles;
    std::vector<std::shared_ptr<StreamItem>> items;
    std::vector<Corvanta::VideoFrameCallback> callbacks;
    std::vector<std::unique_ptr<Corvanta::TestPatternSource>> sources;
    std::vector<std::shared_ptr<VideoFrameVulkanRenderer>> renderers;
    FrameStages stages;
    // Qt calls handlers in the order they were connected, so this has to come before any tile
    // attaches to the window.
    stages.ConnectFirst(window.get(), measurement);
    QObject::connect(window.get(), &VulkanWindow::WillRender, window.get(), [&] {
        ++framesSeen;
        if (measurement.Running())
            ++windowFrames;
    });
    for (int i = 0; i < config.streams; ++i) {
        const std::string id = "0:peer-" + std::to_string(i) + ":camera";
        auto item = std::make_shared<StreamItem>(room, id, Corvanta::StreamType::Participant,
                                                 Corvanta::StreamDirection::Incoming, "Camera " + std::to_string(i + 1),
                                                 true, nullptr);
        room->AddStream(item);
        // The callback is looked up by the id the item was just added under; pictures given to it
        // take the room's route to that stream.
        callbacks.push_back(room->GetCoreDelegate()->GetVideoFrameCallback(id));
        items.push_back(item);
        StreamController *tile =
            StreamController::CreateView(window->GetQmlEngine(), item, root.get(), root.get(), false);
        if (!tile)
            return result;
        // Column and row come from the index: with 9 streams, tile 5 sits in column 2, row 1, at x
        // 1280, y 360. The floating-point sizes keep fractions where the grid doesn't divide
        // evenly.
        tile->setX((i % columns) * 1920.0 / columns);
        tile->setY((i / columns) * 1080.0 / rows);
        tile->setWidth(1920.0 / columns);
        tile->setHeight(1080.0 / rows);
        tile->setProperty("isAttachedGridView", true);
        tile->SetBorderWidth(4);
        tile->AttachToWindow(window.get(), i == 0);
        tiles.push_back(tile);
        const auto renderer = tile->GetRenderer();
        renderers.push_back(renderer);
        // The captured shared pointer keeps the renderer alive while the connection exists;
        // deleting the tile, its context object, ends both.
        QObject::connect(renderer.get(), &VideoFrameVulkanRenderer::FrameChanged, tile, [&, i, renderer] {
            const auto frame = renderer->GetCurrentFrame();
            if (!frame)
                return;
            if (measurement.Running())
                ++framesDrawn;
            // Reported during warm-up too, so that the send stamps of those pictures are removed
            // rather than piling up.
            stages.PictureTaken(i, frame->GetFrameNumber());
        });
        sources.push_back(std::make_unique<Corvanta::TestPatternSource>(config.settings));
    }
    stages.ConnectLast(window.get(), renderers);
    // The pointer rests over the grid, so every tile shows its overlay.
    for (StreamController *tile : tiles)
        tile->setProperty("overlayVisible", true);
    for (int i = 0; i < config.streams; ++i) {
        // The pointer into the vector stays valid because no callback is added after this point.
        const Corvanta::VideoFrameCallback *deliver = &callbacks[i];
        auto threadCpu = std::make_shared<int64_t>(0);
        sources[i]->Start([&, i, deliver, threadCpu](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            measurement.DeliveryStarted(*threadCpu);
            // Stamped before delivery: the picture may be taken while the callback is still
            // running, and PictureTaken would then find no stamp.
            stages.PictureSent(i, frame->GetFrameNumber());
            (*deliver)(frame);
            if (measurement.Running())
                ++framesIn;
            measurement.DeliveryEnded(*threadCpu);
        });
    }

    MeasureRun(measurement, sources, warmupSeconds, seconds, result, framesIn, framesDrawn, windowFrames, framesSeen);
    result.latenciesMs = stages.latenciesMs;
    // Fill reads the window's frame timer and plane copier, so it has to run before the window is
    // reset.
    stages.Fill(result.breakdown);
    // Teardown runs from users to owners: tiles, then stream items, then the room, and the window
    // last.
    for (StreamController *tile : tiles)
        delete tile;
    items.clear();
    room->LeaveRoom();
    window.reset();
    return result;
}
