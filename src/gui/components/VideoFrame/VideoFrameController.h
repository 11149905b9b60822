#pragma once

#include "modules/Renderer/Frames/FrameQueue.h"
#include "modules/Renderer/Frames/RenderFrameSource.h"

#include "Corvanta/RateMeter.h"
#include "Corvanta/Render/VideoFrameFormat.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class VideoFrameInput;
class VideoFrameVulkanRenderer;
class VulkanWindow;
namespace Corvanta {
struct VideoColorCharacteristics;
class VideoFrameBuffer;
class VideoFrameTransformer;
}

// The Qt Quick item that shows one video source in a Vulkan window's scene. It draws nothing into the
// scene itself: pictures handed to it go through a worker thread of its own (which converts their
// colour on the CPU where the window's shaders cannot) to its renderer, which draws them with Vulkan
// into the item's rectangle below the QML layer.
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
    bool IsPriorityRender() const override { return priorityRender; }
    RenderTarget GetRenderTarget() const override;

    // GUI thread. A null frame only clears frameAvailable; the renderer keeps its last picture.
    void SetFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    // The worker's intake, which a source may feed from any thread without a trip through this one.
    std::shared_ptr<VideoFrameInput> GetFrameInput() const { return input; }
    void SetAdditionalRenderTarget(const RenderTarget &target);
    void SetVideoEnabled(bool enabled);
    bool IsVideoEnabled() const { return videoEnabled; }
    // The renderer's intake: never waits.
    std::optional<RenderFrame> PopRenderFrame() override;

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
    bool IsToneMappingEnabled() const override { return toneMappingEnabled; }
    void SetToneMappingEnabled(bool enabled);
    int GetVideoScaleMode() const { return videoScaleMode; }
    int GetMaxRenderTargetWidth() const { return largestTargetWidth; }
    int GetMaxRenderTargetHeight() const { return largestTargetHeight; }
    Corvanta::Render::VideoFrameFormat GetRenderFormat() const { return renderFormat; }
    Corvanta::VideoColorCharacteristics GetRenderColorCharacteristics() const;
    RateMeasurement GetRenderPassRate() const { return renderPassRate; }
    RateMeasurement GetDisplayFrameRate() const { return displayFrameRate; }
    std::shared_ptr<VideoFrameVulkanRenderer> GetRenderer() const { return renderer; }

public slots:
    void Sync();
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
    // What SetFrame says of a picture, for a source that feeds the input itself.
    void DescribeFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    void SetSourceWidth(int width);
    void SetSourceHeight(int height);
    void SetSourceFormat(int32_t format);
    void SetSourceColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics);
    void SetMaxRenderTargetWidth(int width);
    void SetMaxRenderTargetHeight(int height);
    void SetRenderFormat(const Corvanta::Render::VideoFrameFormat &format);
    void SetRenderColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics);
    void SetRenderPassRate(const RateMeasurement &rate);
    void SetDisplayFrameRate(const RateMeasurement &rate);

private slots:
    void HandleWindowChanged(QQuickWindow *window);

private:
    void WorkerLoop();
    std::shared_ptr<Corvanta::VideoFrameBuffer> ConvertColorIfNeeded(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    std::shared_ptr<VideoFrameVulkanRenderer> renderer;
    QPointer<VulkanWindow> window;
    bool priorityRender = false;
    RenderTarget additionalTarget;
    int32_t videoScaleMode = 0;
    const std::shared_ptr<VideoFrameInput> input;
    const std::unique_ptr<FrameQueue<RenderFrame>> outputQueue;
    std::shared_ptr<Corvanta::VideoFrameTransformer> transformer;
    // The colour descriptions of the source, of the CPU conversion last logged and of the output.
    struct Colours;
    const std::unique_ptr<Colours> colours;
    // What the worker reads of the GUI thread's state.
    std::atomic<bool> rendererAttached{false};
    std::atomic<bool> windowAttached{false};
    std::thread worker;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t sourceFormat = 3;
    // The worker's own memory of its CPU conversions.
    Corvanta::Render::VideoFrameFormat cpuTargetFormat{0, Corvanta::ColorSpacePrimaries::Unspecified,
                                                       Corvanta::TransferCharacteristic::Unspecified};
    bool cpuConversionLogged = false;
    int32_t largestTargetWidth = 0;
    int32_t largestTargetHeight = 0;
    Corvanta::Render::VideoFrameFormat renderFormat{0, Corvanta::ColorSpacePrimaries::Unspecified,
                                                    Corvanta::TransferCharacteristic::Unspecified};
    RateMeasurement renderPassRate;
    RateMeasurement displayFrameRate;
    std::atomic<bool> videoEnabled{true};
    bool frameAvailable = false;
    bool toneMappingEnabled = true;
    int32_t sourceZOrder = 0;
};
