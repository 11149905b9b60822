#pragma once

#include "modules/Renderer/Frames/RenderFrame.h"
#include "modules/Renderer/Frames/RenderFrameSource.h"
#include "modules/Renderer/Frames/RenderTarget.h"
#include "components/VideoFrame/VideoFrameRenderFigures.h"

#include "Corvanta/RateMeter.h"
#include "Corvanta/Render/VideoFrameFormat.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class MediaFeed;
class RenderIntake;
class VideoFrameInput;
class VideoFrameVulkanRenderer;
class VulkanWindow;
namespace Corvanta {
struct VideoColorCharacteristics;
class VideoFrameBuffer;
class VideoFrameTransformer;
}

// The Qt Quick item that shows one video source in a Vulkan window's scene. It draws nothing into the
// scene itself: it reads a stream's feed (or pictures handed to it) and hands its renderer what to
// draw, which the renderer draws with Vulkan into the item's rectangle below the QML layer. A picture
// the window's shaders show as it is goes to the renderer on the thread that delivered it; one whose
// colour they cannot show passes the item's worker thread, which converts it on the CPU.
Q_MOC_INCLUDE(<QQuickWindow>)

class VideoFrameController : public RenderFrameSource {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int sourceZOrder READ GetSourceZOrder WRITE SetSourceZOrder NOTIFY ZOrderChanged)
    Q_PROPERTY(int sourceWidth READ GetSourceWidth NOTIFY SourceWidthChanged)
    Q_PROPERTY(int sourceHeight READ GetSourceHeight NOTIFY SourceHeightChanged)
    Q_PROPERTY(double aspectRatio READ GetAspectRatio NOTIFY AspectRatioChanged)
    Q_PROPERTY(bool frameAvailable READ IsFrameAvailable NOTIFY FrameAvailableChanged)
    Q_PROPERTY(bool toneMappingAvailable READ IsToneMappingAvailable NOTIFY ToneMappingAvailableChanged)
    Q_PROPERTY(bool toneMappingEnabled READ IsToneMappingEnabled WRITE SetToneMappingEnabled
                   NOTIFY ToneMappingEnabledChanged)

public:
    explicit VideoFrameController(QQuickItem *parent = nullptr);
    ~VideoFrameController() override;

    virtual void AttachToWindow(VulkanWindow *window, bool priorityRender);
    virtual void SetVideoScaleMode(int mode);
    // Whether its output format wins when several items share a window: handed to the renderer at
    // each synchronisation of the scene, so a change asks for one (update()).
    virtual bool IsPriorityRender() const { return priorityRender; }
    // The rectangle, fitting and layer of the item's own picture.
    virtual RenderTarget GetRenderTarget() const;

    // GUI thread. A null frame only clears frameAvailable; the renderer keeps its last picture.
    void SetFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    // Shows the feed's pictures from now on (none for null), starting with its latest; pictures of the
    // previous feed still on their way are turned away.
    void ReadFeed(const std::shared_ptr<MediaFeed> &feed);
    void SetAdditionalRenderTarget(const RenderTarget &target);
    // Off, the item takes no pictures and its renderer draws black; on again, it starts with the feed's
    // latest picture.
    void SetVideoEnabled(bool enabled);
    bool IsVideoEnabled() const { return videoEnabled; }
    // What the renderer would draw next, taken without waiting.
    std::optional<RenderFrame> PopRenderFrame();

    int GetSourceZOrder() const { return sourceZOrder; }
    void SetSourceZOrder(int order);
    int GetSourceWidth() const { return sourceWidth; }
    int GetSourceHeight() const { return sourceHeight; }
    int32_t GetSourceFormat() const { return sourceFormat; }
    Corvanta::VideoColorCharacteristics GetSourceColorCharacteristics() const;
    bool IsFrameAvailable() const { return frameAvailable; }
    double GetAspectRatio() const;
    bool HasStandardAspectRatio() const;
    bool IsToneMappingAvailable() const;
    bool IsToneMappingEnabled() const { return toneMappingEnabled; }
    void SetToneMappingEnabled(bool enabled);
    int GetVideoScaleMode() const { return videoScaleMode; }
    // What the renderer measures, read from it at the moment they are asked (as last announced without
    // a renderer); their change signals follow at the scene's synchronisation (HandleRenderFrameChanged).
    VideoFrameRenderFigures GetRenderFigures() const;
    std::shared_ptr<VideoFrameVulkanRenderer> GetRenderer() const { return renderer; }

public slots:
    void Sync();
    // Announces what changed of the renderer's figures since the last call.
    void HandleRenderFrameChanged();

signals:
    void ZOrderChanged();
    void AspectRatioChanged();
    void SourceWidthChanged();
    void SourceHeightChanged();
    void SourceColorCharacteristicsChanged();
    void SourceFormatChanged();
    void MaxRenderTargetWidthChanged();
    void MaxRenderTargetHeightChanged();
    void RenderFormatChanged();
    void RenderColorCharacteristicsChanged();
    void RenderPassRateChanged();
    void DisplayFrameRateChanged();
    void FrameAvailableChanged();
    void ToneMappingAvailableChanged();
    void ToneMappingEnabledChanged();

protected:
    void releaseResources() override;
    // What SetFrame says of a picture.
    void DescribeFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    void SetSourceWidth(int width);
    void SetSourceHeight(int height);
    void SetSourceFormat(int32_t format);
    void SetSourceColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics);

private slots:
    void HandleWindowChanged(QQuickWindow *window);

private:
    void WorkerLoop();
    std::shared_ptr<Corvanta::VideoFrameBuffer> ConvertColorIfNeeded(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    // Whether the window's shaders cannot show the picture's colour as it is; any thread.
    static bool NeedsCpuConversion(const Corvanta::VideoFrameBuffer &frame);
    // On this item's thread, once a picture of its feed is there.
    void PictureAnnounced(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    // The renderer's own target, tone mapping, priority and switches, as the item has them now.
    void HandToRenderer();
    void PictureWaiting();

    std::shared_ptr<VideoFrameVulkanRenderer> renderer;
    QPointer<VulkanWindow> window;
    bool priorityRender = false;
    RenderTarget additionalTarget;
    int32_t videoScaleMode = 0;
    // What the renderer draws next, and the intake that fills it.
    const std::shared_ptr<RenderIntake> renderIntake;
    const std::shared_ptr<VideoFrameInput> input;
    std::shared_ptr<MediaFeed> feed;
    std::shared_ptr<Corvanta::VideoFrameTransformer> transformer;
    // The colour descriptions of the source and of the CPU conversion last logged.
    struct Colours;
    const std::unique_ptr<Colours> colours;
    std::thread worker;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t sourceFormat = 3;
    // The worker's own memory of its CPU conversions.
    Corvanta::Render::VideoFrameFormat cpuTargetFormat{0, Corvanta::ColorSpacePrimaries::Unspecified,
                                                       Corvanta::TransferCharacteristic::Unspecified};
    bool cpuConversionLogged = false;
    // The renderer's figures as last announced.
    VideoFrameRenderFigures renderFigures;
    std::atomic<bool> videoEnabled{true};
    bool frameAvailable = false;
    bool toneMappingEnabled = true;
    int32_t sourceZOrder = 0;
};
