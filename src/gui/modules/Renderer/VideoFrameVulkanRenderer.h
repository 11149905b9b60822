#pragma once

#include "modules/Renderer/Frames/RenderTarget.h"
#include "modules/Renderer/PicturesShownLog.h"
#include "modules/Renderer/VideoDeviceFunctions.h"
#include "modules/Renderer/VideoPlaneImage.h"
#include "modules/Renderer/VulkanWindow/RenderFormat.h"

#include "Corvanta/RateMeter.h"
#include "Corvanta/Render/Buffer.h"
#include "Corvanta/Render/RenderSettingsType.h"
#include "Corvanta/Render/RenderSettingsVideo.h"
#include "Corvanta/Render/Texture.h"
#include "Corvanta/Render/VideoFrameFormat.h"

#include <vulkan/vulkan.h>

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct RenderFrame;
class RenderFrameSource;
class TileConversion;
class RenderIntake;
class VulkanWindow;
namespace Corvanta {
struct VideoColorCharacteristics;
class VideoFrameBuffer;
}
namespace Corvanta::Render {
class Device;
}

// Draws the pictures of one video item into its window's render pass. It is handed what it draws: the
// intake its item fills, the item's own target, tone mapping and format priority (at the scene's
// synchronisation), and a word when a picture waits; it asks the item nothing. Driven by the window's render signals on the
// GUI thread: at the start of a window frame it takes the intake's picture; when
// the frame's swap-chain image is known it copies the picture's planes once into a slot of plane
// images that no frame in flight samples (or points the image at the slot that already holds it),
// halved on the way while it is at least twice the size the largest visible target shows it at, keeps
// per-image uniform buffers up to date and draws the picture into the visible part of each target
// rectangle of the z order being recorded. A new picture or new settings damage the visible targets
// alone, so that the window redraws them and keeps the rest of its frame.
class VideoFrameVulkanRenderer : public QObject {
    Q_OBJECT
public:
    // `item` is only the key under which the window weighs its output format; without an intake the
    // renderer draws nothing (a layer that only paces).
    explicit VideoFrameVulkanRenderer(RenderFrameSource *item, std::shared_ptr<RenderIntake> intake = nullptr);
    ~VideoFrameVulkanRenderer() override;

    void AttachToWindow(VulkanWindow *window);
    void SetVideoEnabled(bool enabled) { videoEnabled = enabled; }
    void SetAdditionalRenderTarget(const RenderTarget &target);
    // `priority` tells that the item's output format wins over those of the others in its window. The
    // format request goes to the window with each new picture, and again at the window's next frame
    // when the tone mapping or the priority changed.
    void SetOwnTarget(const RenderTarget &target, bool toneMapping, bool priority);
    // A picture waits in the intake; the window's thread.
    void PictureWaiting();

    int GetMaxRenderTargetWidth() const;
    int GetMaxRenderTargetHeight() const;
    Corvanta::Render::VideoFrameFormat GetRenderFormat() const;
    Corvanta::VideoColorCharacteristics GetRenderColorCharacteristics() const;
    RateMeasurement GetRenderPassRate() const { return renderPassRate; }
    RateMeasurement GetDisplayFrameRate() const { return displayFrameRate; }
    Corvanta::Render::RenderSettingsType GetSettingsType() const { return settingsType; }
    // The picture being shown; for the debug overlay and measurements.
    std::shared_ptr<Corvanta::VideoFrameBuffer> GetCurrentFrame() const { return currentFrame; }

    // What the uploads cost so far, for measurements.
    struct UploadCosts {
        int64_t pictures = 0;   // pictures taken from the item
        int64_t copies = 0;     // host copies of a picture's planes
        int64_t bytes = 0;      // bytes those copies wrote
        int64_t readBytes = 0;  // bytes they read from the pictures
        int64_t copyNs = 0;     // time spent copying, on whichever thread copied
        int64_t hiddenSkips = 0; // window frames with no visible target, where nothing was copied
        int64_t tiledPictures = 0; // pictures also made into their targets' pixels on the processor
    };
    UploadCosts GetUploadCosts() const;

signals:
    // A new picture was taken for display; for measurements.
    void FrameChanged();

public slots:
    void WillRecreateSwapChainIfNeeded();
    void WillRender(uint32_t fbIndex, bool isRenderPassUpdated);
    void OnRenderPassRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer, int order);

private:
    struct PerImageSettings {
        Corvanta::Render::RenderSettingsYUV16 yuv16;
        Corvanta::Render::RenderSettingsYUV8 yuv8;
        Corvanta::Render::RenderSettingsRGB8 rgb8;
        bool changed = false;
        Corvanta::Render::Buffer uniformBuffer;
    };
    // The planes of one picture and the texture set that samples them. A slot is written only while no
    // other swap-chain image's recorded commands sample it.
    struct Slot {
        // RGB, or luma and both chroma planes interleaved.
        VideoPlaneImage planes[2];
        // The serial of the picture it holds; 0 for none.
        uint64_t picture = 0;
        // How often the picture was halved on its way in.
        int halvings = 0;
        bool descriptorsWritten = false;
        VkDescriptorSet textureSet = VK_NULL_HANDLE;
        // The layout or copy commands of its last write, freed at the next (by then they have run).
        VkCommandBuffer commands = VK_NULL_HANDLE;
        // On a device that rasterises in software, the picture's pixels ready-made for each target as
        // the window shows it (TileConversion), copied into the frame in place of a draw; made for the
        // targets of `tilesFor` (a serial of targetGeometries, 0 for none).
        struct Tile {
            std::unique_ptr<Corvanta::Render::Buffer> buffer;
            VkRect2D area{};
            std::shared_ptr<const TileConversion> conversion;
        };
        std::vector<Tile> tiles;
        uint64_t tilesFor = 0;
        // The picture whose planes are still to be copied, while its tiles make every target that shows
        // it: copied the moment a target must be drawn from them (WritePlanes), null once they are.
        std::shared_ptr<const Corvanta::VideoFrameBuffer> unwrittenPlanes;
    };
    struct TargetGeometry {
        // The item's rectangle and the part of it the window shows, both in scene coordinates.
        float x = 0, y = 0, width = 0, height = 0;
        float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
        bool visible = false;
        int32_t videoScaleMode = 0;
        int32_t zOrder = 0;
        friend bool operator==(const TargetGeometry &, const TargetGeometry &) = default;
    };
    // The codes of a settings block that the video pipeline is specialised on, so that a software
    // rasteriser runs only the one decode and conversion (see VideoFrameSpecialization.glsl).
    struct Specialization {
        uint32_t sourceColorSpace = 0;
        uint32_t targetColorSpace = 0;
        uint32_t toneMapping = 0;
        uint32_t matrix = 0;
        uint32_t fullRange = 0;
        uint32_t bitDepth = 0;
        uint32_t disabled = 0;
        friend bool operator==(const Specialization &, const Specialization &) = default;
    };

    // Pictures (VideoFrameVulkanRendererUpload.cpp).
    void UpdateRenderTargets();
    void UpdateRenderResources(uint32_t imageIndex, bool forced);
    void ShowPicture(uint32_t imageIndex);
    int HalvingsForTargets() const;
    bool WritePicture(Slot &slot, uint32_t imageIndex, int halvings, bool tiles);
    // The picture's planes into the slot, with their layout commands for the image's frame; false where
    // they could not be made. `rewritten` tells that the slot's texture set changed.
    bool WritePlanes(Slot &slot, const std::shared_ptr<const Corvanta::VideoFrameBuffer> &picture, uint32_t imageIndex,
                     int halvings, bool &rewritten);
    // The slot's planes made from its picture where its tiles alone had shown it; at recording, for a
    // target that is drawn.
    bool EnsurePlanes(Slot &slot, uint32_t imageIndex);
    bool SetUpPlanes(Slot &slot, const Corvanta::VideoFrameBuffer &picture, int halvings, bool &recreated);
    void CopyPlanes(Slot &slot, const std::shared_ptr<const Corvanta::VideoFrameBuffer> &picture, int halvings);
    // Whether the picture is also made into tiles: the device rasterises in software, the picture is of
    // 8-bit samples whose shader decodes with a plain matrix and converts nothing more, the window's image
    // takes 8-bit pixels as they are, and its frames are the scene copied in with the layers over it.
    bool MakesTiles() const;
    bool WriteTiles(Slot &slot, uint32_t imageIndex, int halvings);
    // Hands the target's tile to the frame to copy in instead of drawing it, where the window takes the
    // whole of what the frame redraws of it; false where the target must be drawn.
    bool CopyTile(const Slot &slot, size_t target);
    VkResult SubmitPlaneCommands(Slot &slot, uint32_t imageIndex);
    void UpdateTextureDescriptors(Slot &slot);
    void UpdateSettingsDescriptor(uint32_t imageIndex);
    void InvalidateCommandBuffers(int imageIndex);
    bool AnyTargetVisible() const;

    // Vulkan objects (VideoFrameVulkanRendererPipeline.cpp).
    void Rebuild();
    void CreatePipelineCache();
    void CreateDescriptorSetLayout();
    void CreateRasterPipeline();
    VkResult CreatePipeline(VkShaderModule vertex, VkShaderModule fragment, VkPipelineLayout layout,
                            VkPipeline &pipeline, const VkSpecializationInfo *specializationInfo = nullptr);
    Specialization SpecializationOf(const PerImageSettings &settings) const;
    Specialization CurrentSpecialization() const;
    bool FillRenderSettings(PerImageSettings &settings, bool forced, const void *&block, VkDeviceSize &blockSize) const;
    void CreateDescriptorPool();
    void CreateDescriptorSets();
    void CreateSampler();
    void ReleasePipelines();
    void ReleaseAll();
    int PlaneCount() const;

    // Drawing (VideoFrameVulkanRendererDraw.cpp).
    void DrawTargetRect(VkCommandBuffer commandBuffer, const QRectF &rect, const QRectF &scissor);
    // The framebuffer's pixels whose centres lie inside `rect` less `margin` on each side, by the
    // rasteriser's rule (a centre on the left or top edge is in, on the right or bottom one out): with no
    // margin those a draw over `rect` colours, with SnappingMargin those it surely covers, whatever the
    // rasteriser's snapping of a fractional edge. Next, those a draw's `scissor` lets through (both in
    // framebuffer pixels).
    static constexpr double SnappingMargin = 1.0 / 64;
    static VkRect2D PixelsInside(const QRectF &rect, double margin = 0);
    static VkRect2D ScissorPixels(const QRectF &scissor);
    // Tells the window that the visible parts of the targets show something new.
    void DamageTargets() const;
    // Hands the window the format of the picture taken (null: that of the last request) with the item's
    // tone mapping and priority; without a new picture only a changed request goes.
    void RequestOutputFormat(const RenderFrame *picture);

    const QPointer<RenderFrameSource> formatKey;
    const std::shared_ptr<RenderIntake> intake;
    std::mutex targetMutex;
    RenderTarget additionalTarget;
    RenderTarget ownTarget;
    std::atomic<bool> toneMappingEnabled{true};
    std::atomic<bool> priorityFormat{false};
    // The last request its window was handed; the window's thread.
    std::optional<RenderFormatPreference> formatRequest;
    QPointer<VulkanWindow> window;
    bool resourcesReady = false;
    std::shared_ptr<Corvanta::Render::Device> device;
    VkPipelineCache pipelineCache = VK_NULL_HANDLE;
    VkPipeline videoPipeline = VK_NULL_HANDLE;
    Specialization videoPipelineSpecialization;
    VkPipeline backgroundPipeline = VK_NULL_HANDLE;
    VkPipelineLayout videoPipelineLayout = VK_NULL_HANDLE;
    VkPipelineLayout backgroundPipelineLayout = VK_NULL_HANDLE;
    uint32_t vertexBinding = 0;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    std::vector<VkDescriptorSet> settingsSets;
    VkSampler sampler = VK_NULL_HANDLE;
    VideoDeviceFunctions functions;
    VkDescriptorSetLayout settingsSetLayout = VK_NULL_HANDLE;
    VkDescriptorSetLayout textureSetLayout = VK_NULL_HANDLE;
    std::vector<VkShaderModule> shaderModules;
    Corvanta::Render::Buffer vertexBuffer;
    Corvanta::Render::RenderSettingsType settingsType = Corvanta::Render::RenderSettingsType::None;
    std::vector<std::unique_ptr<PerImageSettings>> perImageSettings;
    // One more slot than swap-chain images, so that one is always free to write.
    std::vector<std::unique_ptr<Slot>> pictureSlots;
    // Per swap-chain image: the slot its recorded commands sample, or -1.
    std::vector<int> imageSlots;
    // Per swap-chain image: whether its recorded commands draw a target from the slot's planes (rather
    // than copy in its tiles alone), so that a picture written into that slot needs its planes at once.
    std::vector<char> imageDrawsPlanes;
    // Whether the current kind of picture is written straight into its plane images.
    bool directPlanes = false;
    std::shared_ptr<Corvanta::VideoFrameBuffer> currentFrame;
    uint64_t currentPicture = 0;
    bool newFrame = false;
    UploadCosts uploadCosts;
    PicturesShownLog shownLog;
    // The time of this renderer's copies, counted by the threads that made them.
    std::shared_ptr<std::atomic<int64_t>> copyTime = std::make_shared<std::atomic<int64_t>>(0);
    std::atomic<bool> videoEnabled{true};
    RateMeter renderPassMeter;
    RateMeasurement renderPassRate;
    RateMeter displayFrameMeter;
    RateMeasurement displayFrameRate;
    float frameWidth = 0;
    float frameHeight = 0;
    float devicePixelRatio = 1.0f;
    std::vector<TargetGeometry> targetGeometries;
    std::vector<TargetGeometry> measuredGeometries;
    // Counts the changes of targetGeometries (and of the picture's size and the pixel ratio).
    uint64_t geometrySerial = 1;
};
