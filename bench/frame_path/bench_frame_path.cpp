// Frames pushed at 60 fps from core threads into N stream items shown in one 1920×1080 Vulkan window,
// as bare video and as whole stream tiles, beside the same frames shown through Qt Multimedia and a
// plain memcpy of their bytes.
#include "FramePathCommon.h"

#include "modules/Renderer/PlaneCopier.h"
#include "modules/Renderer/TileConversion.h"

#include <Corvanta/Logger.h>
#include <Corvanta/PlanarYUVFrameBuffer.h>
#include <Corvanta/Render/Device.h>
#include <Corvanta/Render/VulkanContext.h>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace {

int RasteriserThreads()
{
    const int configured = qEnvironmentVariableIntValue("LP_NUM_THREADS");
    return configured > 0 ? configured : int(std::thread::hardware_concurrency());
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// The upload limit: one host copy of a picture's planes.
double MemcpyMsPerFrame(const Corvanta::TestPatternSettings &settings)
{
    Corvanta::TestPatternSource source(settings);
    const auto frame = source.MakeFrame(1);
    const auto *yuv = dynamic_cast<const Corvanta::PlanarYUVFrameBuffer *>(frame.get());
    const size_t luma = size_t(yuv->GetStrideY()) * yuv->GetHeight() * yuv->GetBytesPerSample();
    const size_t chroma = size_t(yuv->GetStrideU()) * yuv->GetChromaHeight() * yuv->GetBytesPerSample();
    const auto *bytes = yuv->GetBytesPerSample() == 1
        ? static_cast<const uint8_t *>(dynamic_cast<const Corvanta::YUV8FrameBuffer *>(yuv)->GetDataY())
        : reinterpret_cast<const uint8_t *>(dynamic_cast<const Corvanta::YUV16FrameBuffer *>(yuv)->GetDataY());
    std::vector<uint8_t> target(luma + 2 * chroma);
    const int repeats = 60;
    const int64_t start = SteadyNs();
    for (int i = 0; i < repeats; ++i) {
        std::memcpy(target.data(), bytes, target.size());
        asm volatile("" : : "r"(target.data()) : "memory");
    }
    return double(SteadyNs() - start) / 1e6 / repeats;
}

// One core's time, in ms, to convert a `tileWidth` x `tileHeight` tile that a `width` x `height` 8-bit
// 4:2:0 test picture fills (its edges inside pixels, as a grid's tiles place it), beside a memcpy of the
// tile's bytes: the best of several rounds, so that other work on the machine counts least.
struct TileCost {
    double conversionMs = 0;
    // The same tile in bands of PlaneCopier::BandBytes, one after the other, as the window hands them
    // to its copying threads.
    double bandedMs = 0;
    double memcpyMs = 0;
};
TileCost TileConversionCost(int width, int height, int tileWidth, int tileHeight)
{
    Corvanta::TestPatternSettings settings;
    settings.width = width;
    settings.height = height;
    settings.pixelFormat = Corvanta::PixelFormat::YUV420P8;
    Corvanta::TestPatternSource source(settings);
    const auto frame = source.MakeFrame(1);
    const auto *yuv = dynamic_cast<const Corvanta::YUV8FrameBuffer *>(frame.get());
    const TileConversion::Planes planes{{yuv->GetDataY(), yuv->GetDataU(), yuv->GetDataV()},
                                        {yuv->GetStrideY(), yuv->GetStrideU(), yuv->GetStrideV()}};
    TileConversion::Layout layout;
    layout.width = width;
    layout.height = height;
    layout.chromaShiftX = layout.chromaShiftY = 1;
    layout.left = 0.25;
    layout.top = 0.5;
    layout.pictureWidth = tileWidth - 0.5;
    layout.pictureHeight = tileHeight - 1.0;
    layout.tileWidth = tileWidth;
    layout.tileHeight = tileHeight;
    const TileConversion conversion(layout, *TileConversion::DecodeFor(1, false));
    std::vector<uint8_t> target(size_t(4 * tileWidth * tileHeight), 0);
    std::vector<uint8_t> copy(target.size(), 0);
    TileCost cost{1e9, 1e9, 1e9};
    const int64_t stride = 4 * int64_t(tileWidth);
    const int rowsPerBand = int(std::max<int64_t>(1, PlaneCopier::BandBytes / stride));
    const int rounds = 7, repeats = 20;
    for (int round = 0; round < rounds; ++round) {
        int64_t start = SteadyNs();
        for (int i = 0; i < repeats; ++i) {
            conversion.Convert(planes, target.data(), 4 * tileWidth, 0, tileHeight);
            asm volatile("" : : "r"(target.data()) : "memory");
        }
        cost.conversionMs = std::min(cost.conversionMs, double(SteadyNs() - start) / 1e6 / repeats);
        start = SteadyNs();
        for (int i = 0; i < repeats; ++i) {
            for (int row = 0; row < tileHeight; row += rowsPerBand)
                conversion.Convert(planes, target.data(), stride, row, rowsPerBand);
            asm volatile("" : : "r"(target.data()) : "memory");
        }
        cost.bandedMs = std::min(cost.bandedMs, double(SteadyNs() - start) / 1e6 / repeats);
        start = SteadyNs();
        for (int i = 0; i < repeats; ++i) {
            std::memcpy(copy.data(), target.data(), copy.size());
            asm volatile("" : : "r"(copy.data()) : "memory");
        }
        cost.memcpyMs = std::min(cost.memcpyMs, double(SteadyNs() - start) / 1e6 / repeats);
    }
    return cost;
}

// The same bytes as a window frame's plane copies, `streams` pictures into as many targets one after
// another on one thread, in GB/s: what the copies would reach alone, each picture read and written once.
double MemcpyGBPerSecond(const Corvanta::TestPatternSettings &settings, int streams)
{
    Corvanta::TestPatternSource source(settings);
    struct Copy {
        std::shared_ptr<Corvanta::VideoFrameBuffer> frame;
        const uint8_t *bytes = nullptr;
        std::vector<uint8_t> target;
    };
    std::vector<Copy> copies(size_t(std::max(streams, 1)));
    for (size_t i = 0; i < copies.size(); ++i) {
        Copy &copy = copies[i];
        copy.frame = source.MakeFrame(int64_t(i) + 1);
        const auto *yuv = dynamic_cast<const Corvanta::PlanarYUVFrameBuffer *>(copy.frame.get());
        const size_t luma = size_t(yuv->GetStrideY()) * yuv->GetHeight() * yuv->GetBytesPerSample();
        const size_t chroma = size_t(yuv->GetStrideU()) * yuv->GetChromaHeight() * yuv->GetBytesPerSample();
        copy.bytes = yuv->GetBytesPerSample() == 1
            ? static_cast<const uint8_t *>(dynamic_cast<const Corvanta::YUV8FrameBuffer *>(yuv)->GetDataY())
            : reinterpret_cast<const uint8_t *>(dynamic_cast<const Corvanta::YUV16FrameBuffer *>(yuv)->GetDataY());
        // Touched once, as the planes' memory is.
        copy.target.assign(luma + 2 * chroma, 0);
    }
    const int repeats = 20;
    size_t bytes = 0;
    const int64_t start = SteadyNs();
    for (int i = 0; i < repeats; ++i)
        for (Copy &copy : copies) {
            std::memcpy(copy.target.data(), copy.bytes, copy.target.size());
            asm volatile("" : : "r"(copy.target.data()) : "memory");
            bytes += copy.target.size();
        }
    const int64_t ns = SteadyNs() - start;
    return ns > 0 ? double(bytes) / double(ns) : 0;
}

// CPU per frame counts every frame the sources delivered, so that both paths divide the same work.
double CpuPerFrameIn(const PathResult &r)
{
    return r.framesIn > 0 ? r.pathCpuMs / double(r.framesIn) : 0;
}

// The same without the software rasteriser's threads: what the path costs the CPU beside a GPU.
double CpuPerFrameInBesideRasteriser(const PathResult &r)
{
    return r.framesIn > 0 ? (r.pathCpuMs - r.rasteriserCpuMs) / double(r.framesIn) : 0;
}

// Pictures that reached the screen: Qt Multimedia shows at most one new picture per item and window
// frame, whatever its sinks were handed.
int64_t PicturesShown(const PathResult &r, int streams)
{
    return std::min(r.framesDrawn, r.windowFrames * streams);
}

void PrintRow(const char *path, const PathResult &r, int streams)
{
    const double fps = r.seconds > 0 ? double(r.windowFrames) / r.seconds : 0;
    const int64_t drawn = PicturesShown(r, streams);
    std::printf("  %-16s %8.1f %8lld %8lld %8lld %10.3f %10.3f %10.2f %8.2f\n", path, fps, (long long)r.framesIn,
                (long long)drawn, (long long)std::max<int64_t>(r.framesIn - drawn, 0), CpuPerFrameIn(r),
                CpuPerFrameInBesideRasteriser(r), Percentile(r.latenciesMs, 0.5), Percentile(r.latenciesMs, 0.95));
}

double ShownPerSecondPerStream(const PathResult &r, int streams)
{
    return r.seconds > 0 && streams > 0 ? double(PicturesShown(r, streams)) / r.seconds / streams : 0;
}

double CpuPerPictureShown(const PathResult &r, int streams)
{
    const int64_t shown = PicturesShown(r, streams);
    return shown > 0 ? r.pathCpuMs / double(shown) : 0;
}

double WindowFps(const PathResult &r);
void PrintFrameRateHolder(const PathResult &r, double targetFps);

// What a picture shown costs our own threads and those of Qt Multimedia's `peer`, without the software
// rasteriser's (a GPU's work elsewhere); where ours costs more, the stage of our window's frame that holds it.
void PrintShownBesideRasteriser(const PathResult &ours, const PathResult &qt, int streams, const char *peer)
{
    const int64_t oursShown = PicturesShown(ours, streams);
    const int64_t qtShown = PicturesShown(qt, streams);
    if (oursShown <= 0 || qtShown <= 0)
        return;
    const double oursCost = (ours.pathCpuMs - ours.rasteriserCpuMs) / double(oursShown);
    const double qtCost = (qt.pathCpuMs - qt.rasteriserCpuMs) / double(qtShown);
    const double ratio = qtCost > 0 ? oursCost / qtCost : 0;
    std::printf("  no-rasteriser CPU per picture shown (ms): ours %.3f, %s %.3f; ours / %s %.2f (target <= 1.0)\n",
                oursCost, peer, qtCost, peer, ratio);
    const FrameBreakdown &b = ours.breakdown;
    if (ratio <= 1.0 || !b.measured)
        return;
    // The GUI thread's CPU by stage (wall minus waiting) and the copies' threads, per picture shown.
    const double framesPerPicture = double(ours.windowFrames) / double(oursShown);
    struct Part {
        const char *name;
        double ms;
    };
    const Part parts[] = {
        {"between frames", (b.betweenMs - b.betweenWaitMs) * framesPerPicture},
        {"intake", b.takeMs * framesPerPicture},
        {"fences+acquire+scene", (b.acquireMs - b.acquireWaitMs) * framesPerPicture},
        {"video at image", b.uploadMs * framesPerPicture},
        {"plane copies (all threads)", b.uploadCopyMs * framesPerPicture},
        {"record+submit", (b.submitMs - b.submitWaitMs - b.windowPresentCpuMs) * framesPerPicture},
        // On a software device the driver hands the window system the frame's pixels here.
        {"the driver's present", b.windowPresentCpuMs * framesPerPicture},
    };
    const Part *largest = &parts[0];
    double staged = 0;
    for (const Part &part : parts) {
        staged += part.ms;
        if (part.ms > largest->ms)
            largest = &part;
    }
    std::printf("    held by %s: ours must lose %.3f ms per picture shown; per picture shown:", largest->name,
                oursCost - qtCost);
    for (const Part &part : parts)
        std::printf(" %s %.3f,", part.name, part.ms);
    std::printf(" the rest (the feed, the sources' hand-over, Qt's own threads) %.3f\n", oursCost - staged);
}

// The figures that count a picture only once it was shown, ours beside Qt Multimedia's.
void PrintShown(const PathResult &ours, const PathResult &qt, int streams)
{
    const double oursRate = ShownPerSecondPerStream(ours, streams);
    const double qtRate = ShownPerSecondPerStream(qt, streams);
    const double oursCost = CpuPerPictureShown(ours, streams);
    const double qtCost = CpuPerPictureShown(qt, streams);
    std::printf("  pictures shown per second per stream: ours %.1f, Qt Multimedia %.1f (ours >= Qt Multimedia: %s)\n",
                oursRate, qtRate, oursRate >= qtRate ? "yes" : "no");
    // Where it falls short: the window frame rate that would show as many, and the stage that holds ours.
    if (oursRate > 0 && oursRate < qtRate)
        PrintFrameRateHolder(ours, WindowFps(ours) * qtRate / oursRate);
    std::printf("  CPU per picture shown (ms): ours %.3f, Qt Multimedia %.3f; Qt Multimedia / ours %.2f (target >= 1.5)\n",
                oursCost, qtCost, oursCost > 0 ? qtCost / oursCost : 0);
    const int64_t shown = PicturesShown(ours, streams);
    if (oursCost <= 0 || qtCost / oursCost >= 1.5 || shown <= 0)
        return;
    // What ours would have to lose per picture shown, and which part of its CPU holds it there.
    const double excess = oursCost - qtCost / 1.5;
    const double rasteriser = ours.rasteriserCpuMs / double(shown);
    const double rest = oursCost - rasteriser;
    const FrameBreakdown &b = ours.breakdown;
    const double framesPerPicture = ours.windowFrames > 0 ? double(ours.windowFrames) / double(shown) : 0;
    std::printf("    held by %s: ours must lose %.3f ms per picture shown; the rasteriser takes %.3f (its drawing"
                " of the window's frames), the rest %.3f; the plane copies ran %.3f on their threads (wall time,"
                " waits for a core included) and the GUI thread waited %.3f for them\n",
                rasteriser > rest ? "the rasteriser's drawing" : "our CPU beside it", excess, rasteriser, rest,
                b.uploadCopyMs * framesPerPicture, b.copierWaitMs * framesPerPicture);
}

double WindowFps(const PathResult &r)
{
    return r.seconds > 0 ? double(r.windowFrames) / r.seconds : 0;
}

double RasteriserMsPerWindowFrame(const PathResult &r)
{
    return r.windowFrames > 0 ? r.rasteriserCpuMs / double(r.windowFrames) : 0;
}

// Our window's frame by stage (GUI thread wall ms per window frame, "w" the part spent waiting), the
// plane copies' time on every thread, the rasteriser's CPU per frame, and the host copies per picture shown.
void PrintBreakdown(const PathResult &r, double memcpyGBPerSecond)
{
    const FrameBreakdown &b = r.breakdown;
    if (!b.measured)
        return;
    std::printf("    per window frame (ms): between frames %.1f (w %.1f), intake %.2f, fences+acquire+scene %.1f (w %.1f),"
                " video at image %.1f, wait for plane copies %.1f (w %.1f), record+submit+present %.1f (w %.1f)\n",
                b.betweenMs, b.betweenWaitMs, b.takeMs, b.acquireMs, b.acquireWaitMs, b.uploadMs, b.copierWaitMs,
                b.copierWaitMs - b.copierCopyingMs, b.submitMs, b.submitWaitMs);
    std::printf("    of record+submit+present, the window's submissions %.1f ms per frame (CPU %.2f) and its presents,"
                " waiting for the draw and presenting, %.1f ms per frame (CPU %.2f: the driver's presentation)\n",
                b.windowSubmitMs, b.windowSubmitCpuMs, b.windowPresentMs, b.windowPresentCpuMs);
    std::printf("    plane copies %.1f ms per frame on all threads together (%.1f MB read, %.1f MB written: pictures"
                " twice their tiles' size or more are halved on the way); rasteriser CPU %.1f\n",
                b.uploadCopyMs, b.readMBPerFrame, b.copiedMBPerFrame, RasteriserMsPerWindowFrame(r));
    std::printf("    plane copies %.2f GB/s read per copying thread (the pictures' bytes over their time on all threads);"
                " memcpy of the same bytes alone on one thread %.2f GB/s\n",
                b.uploadCopyMs > 0 ? b.readMBPerFrame / b.uploadCopyMs : 0, memcpyGBPerSecond);
    const double fps = WindowFps(r);
    const double p95 = Percentile(r.latenciesMs, 0.95);
    std::printf("    host copies per picture shown %.2f; latency p95 %.1f ms = %.1f window frame intervals (target <= 3)\n",
                b.picturesShown > 0 ? double(b.hostCopies) / double(b.picturesShown) : 0, p95,
                fps > 0 ? p95 * fps / 1000 : 0);
}

// The stage of our frame that holds a frame rate below `targetFps`, and by how much.
void PrintFrameRateHolder(const PathResult &r, double targetFps)
{
    const FrameBreakdown &b = r.breakdown;
    const double fps = WindowFps(r);
    if (!b.measured || fps <= 0 || fps >= targetFps)
        return;
    const double frameMs = 1000 / fps;
    const double budgetMs = 1000 / targetFps;
    struct Part {
        const char *name;
        double ms;
        double waitMs;
    };
    const Part parts[] = {
        {"between frames (the window's wait for the previous transfer stage)", b.betweenMs, b.betweenWaitMs},
        {"fences+acquire+scene (the rasteriser still drawing earlier frames, the QML scene's render)", b.acquireMs,
         b.acquireWaitMs},
        {"the video renderers at the frame's image", b.uploadMs, 0},
        {"the wait for the plane copies (the GUI thread copying bands, then waiting for the copy threads)",
         b.copierWaitMs, b.copierWaitMs - b.copierCopyingMs},
        {"record+submit+present (on this driver presentation waits for the rasteriser to finish the frame, then"
         " sends the image to the X server)",
         b.submitMs, b.submitWaitMs},
    };
    const Part *largest = &parts[0];
    for (const Part &part : parts)
        if (part.ms > largest->ms)
            largest = &part;
    std::printf("    %.0f fps needs <= %.1f ms per window frame, ours takes %.1f ms (%.1f over); the largest part is %s:"
                " %.1f ms, %.1f of it waiting. The rasteriser spends %.1f ms CPU per frame (%.1f ms on %d threads at"
                " best).\n",
                targetFps, budgetMs, frameMs, frameMs - budgetMs, largest->name, largest->ms, largest->waitMs,
                RasteriserMsPerWindowFrame(r), RasteriserMsPerWindowFrame(r) / std::max(1, RasteriserThreads()),
                RasteriserThreads());
}

} // namespace

int main(int argc, char **argv)
{
    // As the client does: no idle delay between a frame's update request and the next frame.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Frame path benchmark (run under Xvfb with a 1920x1080 screen)");
    parser.addHelpOption();
    QCommandLineOption secondsOption("seconds", "Measured seconds per run (default 4).", "s", "4");
    QCommandLineOption quickOption("quick", "Only N = 1 and 9 at 1080p.");
    QCommandLineOption onlyOption("only", "Only the rows whose name contains this text (e.g. \"4K 10-bit 4:2:0 x9\").",
                                  "text");
    QCommandLineOption logOption("log", "Console log level of the client's own log (default 0: none).", "level", "0");
    parser.addOptions({secondsOption, quickOption, onlyOption, logOption});
    parser.process(app);
    const double seconds = std::max(1.0, parser.value(secondsOption).toDouble());
    Corvanta::Logger::SetConsoleLogLevel(parser.value(logOption).toInt());

    const auto context = Corvanta::Render::VulkanContext::GetContext(0);
    const auto device = context->GetDevice();
    if (!device) {
        std::fprintf(stderr, "No Vulkan device\n");
        return 1;
    }
    std::printf("Device: %s\n", device->name.c_str());
    std::printf("Threads: %u hardware, LP_NUM_THREADS=%s\n", std::thread::hardware_concurrency(),
                qEnvironmentVariableIsSet("LP_NUM_THREADS") ? qgetenv("LP_NUM_THREADS").constData() : "(unset)");
    std::printf("Sources: one thread per stream at 60 fps; CPU excludes making the pictures (and Qt's frames).\n");
    std::printf("no-rast: CPU per frame in without the software rasteriser's threads (a GPU's work elsewhere).\n");
    std::printf("Qt Multimedia: its view on Vulkan, as our window; Qt MM on OpenGL: the same view on OpenGL.\n"
                "The X server's own work is in no figure.\n\n");

    std::vector<Config> configs;
    for (const int streams : {1, 4, 9}) {
        Config hd;
        hd.name = QStringLiteral("1080p 8-bit 4:2:0 x%1").arg(streams);
        hd.settings.width = 1920;
        hd.settings.height = 1080;
        hd.settings.pixelFormat = Corvanta::PixelFormat::YUV420P8;
        hd.settings.frameRate = 60;
        hd.streams = streams;
        Config uhd = hd;
        uhd.name = QStringLiteral("4K 10-bit 4:2:0 x%1").arg(streams);
        uhd.settings.width = 3840;
        uhd.settings.height = 2160;
        uhd.settings.pixelFormat = Corvanta::PixelFormat::YUV420P10;
        uhd.settings.colorCharacteristics.primaries = Corvanta::ColorSpacePrimaries::BT2020;
        uhd.settings.colorCharacteristics.matrix = Corvanta::LumaChromaMatrix::BT2020NCL;
        if (!parser.isSet(quickOption) || streams != 4)
            configs.push_back(hd);
        if (!parser.isSet(quickOption))
            configs.push_back(uhd);
    }

    // What a tile of the software rasteriser's path costs to make from a picture, on one core: measured
    // before any path runs, while no thread of theirs shares the cores.
    std::vector<std::tuple<int, int, TileCost>> tileCosts;
    for (const auto &[width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}})
        tileCosts.emplace_back(width, height, TileConversionCost(width, height, 915, 515));

    std::printf("  %-16s %8s %8s %8s %8s %10s %10s %10s %8s\n", "path", "fps", "in", "drawn", "drops", "cpu ms/in",
                "no-rast", "lat p50", "p95");
    // Unset where the run left that row out.
    std::optional<bool> nineStreamsTarget;
    for (const Config &config : configs) {
        if (parser.isSet(onlyOption) && !config.name.contains(parser.value(onlyOption)))
            continue;
        std::printf("%s\n", qPrintable(config.name));
        const double memcpyRate = MemcpyGBPerSecond(config.settings, config.streams);
        const PathResult ours = RunOurPath(config, 1.0, seconds);
        PrintRow("ours", ours, config.streams);
        PrintBreakdown(ours, memcpyRate);
        const PathResult tiles = RunTilePath(config, 1.0, seconds);
        PrintRow("tiles", tiles, config.streams);
        PrintBreakdown(tiles, memcpyRate);
        // On our graphics API, and on the OpenGL that Qt Quick applications get by default beside Qt WebEngine.
        const PathResult qt = RunQtMultimediaPath(config, QSGRendererInterface::Vulkan, 1.0, seconds);
        PrintRow("Qt Multimedia", qt, config.streams);
        const PathResult qtOpenGL = RunQtMultimediaPath(config, QSGRendererInterface::OpenGL, 1.0, seconds);
        PrintRow("Qt MM on OpenGL", qtOpenGL, config.streams);
        std::printf("  %-16s %48.3f\n", "memcpy", MemcpyMsPerFrame(config.settings));
        if (config.settings.pixelFormat == Corvanta::PixelFormat::YUV420P8)
            for (const auto &[width, height, cost] : tileCosts)
                std::printf("  tile conversion: a 915 x 515 tile of a %d x %d picture takes %.3f ms of one core,"
                            " %.3f in bands as the window hands them out (a memcpy of its pixels %.3f)\n",
                            width, height, cost.conversionMs, cost.bandedMs, cost.memcpyMs);
        PrintShown(ours, qt, config.streams);
        PrintShownBesideRasteriser(ours, qt, config.streams, "Qt Multimedia");
        PrintShownBesideRasteriser(ours, qtOpenGL, config.streams, "Qt MM on OpenGL");
        const double oursCost = CpuPerFrameIn(ours);
        const double qtCost = CpuPerFrameIn(qt);
        if (oursCost > 0 && qtCost > 0) {
            std::printf("  Qt Multimedia / ours per-frame CPU: %.2f (target >= 1.5)\n", qtCost / oursCost);
            if (qtCost / oursCost < 1.5 && ours.framesIn > 0) {
                // What our CPU per picture in would have to lose, and where it goes.
                const double excess = oursCost - qtCost / 1.5;
                const double rasteriser = ours.rasteriserCpuMs / double(ours.framesIn);
                std::printf("    held by %s: ours must lose %.3f ms per picture in; the rasteriser takes %.3f, the rest"
                            " (GUI, copies, intake) %.3f\n",
                            rasteriser > oursCost - rasteriser ? "the rasteriser's drawing" : "our CPU beside it",
                            excess, rasteriser, oursCost - rasteriser);
            }
        }
        const double oursBeside = CpuPerFrameInBesideRasteriser(ours);
        const double qtBeside = CpuPerFrameInBesideRasteriser(qt);
        if (oursBeside > 0 && qtBeside > 0 && ours.rasteriserCpuMs > 0)
            std::printf("  the same without the software rasteriser's threads: %.2f\n", qtBeside / oursBeside);
        if (config.streams == 9 && config.settings.height == 1080) {
            const double perStreamFps = ours.seconds > 0 ? double(ours.framesDrawn) / ours.seconds / 9 : 0;
            nineStreamsTarget = perStreamFps >= 30;
            std::printf("  9 x 1080p: %.1f frames per second per stream shown (target >= 30)\n", perStreamFps);
            PrintFrameRateHolder(ours, 30);
            const double tileFps = tiles.seconds > 0 ? double(tiles.framesDrawn) / tiles.seconds / 9 : 0;
            std::printf("  9 x 1080p tiles: %.1f frames per second per tile shown, window %.1f fps, "
                        "%.3f ms CPU per frame (bare video %.3f)\n",
                        tileFps, tiles.seconds > 0 ? double(tiles.windowFrames) / tiles.seconds : 0,
                        CpuPerFrameIn(tiles), CpuPerFrameIn(ours));
        }
    }
    std::printf("\nHost copies of a picture's bytes on our path: at most 1 (into the plane images' mapped memory,"
                " or a staging buffer where the driver cannot sample it)\n");
    if (nineStreamsTarget)
        std::printf("9 x 1080p at >= 30 fps: %s\n", *nineStreamsTarget ? "met" : "not met");
    Corvanta::Render::VulkanContext::DestroyAllContexts();
    return 0;
}
