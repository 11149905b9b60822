// The same pictures through Qt Multimedia: QVideoSink → VideoOutput in a Qt Quick window on Vulkan (the
// graphics API of ours) or on OpenGL.
#include "FramePathCommon.h"

#include <Corvanta/PlanarYUVFrameBuffer.h>

#include <QEventLoop>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>

namespace {

// Qt Multimedia takes its own frames: one copy of the planes, as a decoder feeding it would make.
QVideoFrame ToVideoFrame(const Corvanta::PlanarYUVFrameBuffer &frame)
{
    // Two bytes per sample selects the 10-bit format, which keeps each sample in a 16-bit word;
    // one byte per sample selects plain 8-bit planes.
    const bool tenBit = frame.GetBytesPerSample() == 2;
    QVideoFrame videoFrame(QVideoFrameFormat(QSize(frame.GetWidth(), frame.GetHeight()),
                                             tenBit ? QVideoFrameFormat::Format_YUV420P10
                                                    : QVideoFrameFormat::Format_YUV420P));
    // A frame that can't be mapped comes back as a default, invalid QVideoFrame, so callers get no
    // exception.
    if (!videoFrame.map(QVideoFrame::WriteOnly))
        return {};
    const int bytes = frame.GetBytesPerSample();
    // The frame has to be one of these two types: when the 8-bit cast gives null, the planes are
    // read through the 16-bit pointer without another check.
    const auto *yuv8 = dynamic_cast<const Corvanta::YUV8FrameBuffer *>(&frame);
    const auto *yuv16 = dynamic_cast<const Corvanta::YUV16FrameBuffer *>(&frame);
    const uint8_t *planes[3] = {
        yuv8 ? yuv8->GetDataY() : reinterpret_cast<const uint8_t *>(yuv16->GetDataY()),
        yuv8 ? yuv8->GetDataU() : reinterpret_cast<const uint8_t *>(yuv16->GetDataU()),
        yuv8 ? yuv8->GetDataV() : reinterpret_cast<const uint8_t *>(yuv16->GetDataV())};
    // Strides and widths are counted in samples, so both are scaled to bytes here. A 3840-wide
    // 10-bit picture copies 7680 bytes per luma row and, with a chroma width of 1920, 3840 per
    // chroma row.
    const int strides[3] = {frame.GetStrideY() * bytes, frame.GetStrideU() * bytes, frame.GetStrideV() * bytes};
    const int widths[3] = {frame.GetWidth() * bytes, frame.GetChromaWidth() * bytes, frame.GetChromaWidth() * bytes};
    const int heights[3] = {frame.GetHeight(), frame.GetChromaHeight(), frame.GetChromaHeight()};
    for (int plane = 0; plane < 3; ++plane) {
        uchar *target = videoFrame.bits(plane);
        const int targetStride = videoFrame.bytesPerLine(plane);
        // Rows are copied one by one because Qt picks its own bytesPerLine, which may differ from
        // the source stride. Just the visible width is copied, not the padding.
        for (int row = 0; row < heights[plane]; ++row)
            std::memcpy(target + size_t(row) * targetStride, planes[plane] + size_t(row) * strides[plane], widths[plane]);
    }
    videoFrame.unmap();
    return videoFrame;
}

// Repeater delegates are children in the item tree only.
QQuickItem *FindItem(QQuickItem *item, const QString &name)
{
    // Depth-first search that tests the item itself before its children; the first match wins, and
    // null means no item in the subtree has the name.
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = FindItem(child, name))
            return found;
    return nullptr;
}

// Per-stream state, held through unique_ptr so that the raw pointer captured by the source's
// callback stays valid when the vector grows.
struct Sink {
    QVideoSink *sink = nullptr;
    int64_t threadCpuAtLastEnd = 0;
};

} // namespace

// Builds the QML grid, wires one sink and one source per stream, then measures. If the view or a
// sink can't be set up, the default-constructed result is returned.
PathResult RunQtMultimediaPath(const Config &config, QSGRendererInterface::GraphicsApi api, double warmupSeconds,
                               double seconds)
{
    PathResult result;
    // The smallest square grid that holds the streams: 4 give 2 columns, 5 to 9 give 3.
    const int columns = int(std::ceil(std::sqrt(double(config.streams))));
    // Read as the view is made; the process's default is put back once the view is gone.
    const QSGRendererInterface::GraphicsApi processDefault = QQuickWindow::graphicsApi();
    const auto restoreDefault = qScopeGuard([processDefault] { QQuickWindow::setGraphicsApi(processDefault); });
    QQuickWindow::setGraphicsApi(api);
    auto view = std::make_unique<QQuickView>();
    // Initial properties have to be set before setSource, which creates the root object with them.
    view->setInitialProperties({{"columns", columns}, {"count", config.streams}});
    view->setSource(QUrl(QStringLiteral("qrc:/bench/QtMultimediaGrid.qml")));
    view->resize(1920, 1080);
    view->show();
    if (!view->rootObject()) {
        for (const auto &error : view->errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return result;
    }

    Measurement measurement;
    // Atomic because the source callbacks of several streams increment it; the plain counters
    // below are changed in handlers that run in the view's thread.
    std::atomic<int64_t> framesIn = 0;
    int64_t framesDrawn = 0;
    int64_t windowFrames = 0;
    int64_t framesSeen = 0;
    std::deque<int64_t> pendingSentAt;
    std::vector<std::unique_ptr<Sink>> sinks;
    std::vector<std::unique_ptr<Corvanta::TestPatternSource>> sources;
    // The view as context object brings this handler to the view's thread even when a render
    // thread emits frameSwapped, so it shares pendingSentAt with the sink handlers without a lock.
    QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] {
        ++framesSeen;
        if (!measurement.Running())
            return;
        ++windowFrames;
        const int64_t now = SteadyNs();
        // One swap settles every picture waiting for it: sent at 10 ms and swapped at 35 ms gives
        // a latency of 25 ms.
        for (int64_t sent : pendingSentAt)
            result.latenciesMs.push_back(double(now - sent) / 1e6);
        pendingSentAt.clear();
    });
    for (int i = 0; i < config.streams; ++i) {
        QQuickItem *output = FindItem(view->rootObject(), QStringLiteral("output%1").arg(i));
        auto sink = std::make_unique<Sink>();
        sink->sink = output ? output->property("videoSink").value<QVideoSink *>() : nullptr;
        if (!sink->sink) {
            std::fprintf(stderr, "No video sink for output %d (%s)\n", i, output ? output->metaObject()->className() : "not found");
            return result;
        }
        // The item gets the picture on the GUI thread; it is drawn at the window's next frame.
        QObject::connect(sink->sink, &QVideoSink::videoFrameChanged, view.get(), [&](const QVideoFrame &frame) {
            if (!measurement.Running())
                return;
            // Counts pictures handed to the item, which can exceed those visible; PicturesShown
            // later caps the figure at window frames times streams.
            ++framesDrawn;
            // The start time carries the send stamp in microseconds, so it is scaled back to the
            // nanoseconds of SteadyNs, losing less than one microsecond.
            pendingSentAt.push_back(frame.startTime() * 1000);
        }, Qt::QueuedConnection);
        sinks.push_back(std::move(sink));
        sources.push_back(std::make_unique<Corvanta::TestPatternSource>(config.settings));
    }
    // Sources start in a second loop, once all sinks are found and connected, so no early picture
    // misses its handler.
    for (int i = 0; i < config.streams; ++i) {
        Sink *sink = sinks[i].get();
        sources[i]->Start([&, sink](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            const auto *yuv = dynamic_cast<const Corvanta::PlanarYUVFrameBuffer *>(frame.get());
            // Making Qt's frame counts as the source's work, as a decoder would hand out QVideoFrames.
            QVideoFrame videoFrame = yuv ? ToVideoFrame(*yuv) : QVideoFrame();
            measurement.DeliveryStarted(sink->threadCpuAtLastEnd);
            if (yuv) {
                // Stamped after the planes were copied, so the latency leaves out the conversion.
                videoFrame.setStartTime(SteadyNs() / 1000);
                sink->sink->setVideoFrame(videoFrame);
                if (measurement.Running())
                    ++framesIn;
            }
            measurement.DeliveryEnded(sink->threadCpuAtLastEnd);
        });
    }

    MeasureRun(measurement, sources, warmupSeconds, seconds, result, framesIn, framesDrawn, windowFrames, framesSeen);
    // The view goes before the locals its handlers refer to; declared earlier than them, it would
    // otherwise outlive them.
    view.reset();
    return result;
}
