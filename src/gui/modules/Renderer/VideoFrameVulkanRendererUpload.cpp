// The video renderer's pictures: the pictureSlots their planes are copied into, per-image settings, the
// target list.
#include "VideoFrameVulkanRenderer.h"

#include "modules/Renderer/PlaneCopier.h"
#include "modules/Renderer/TileConversion.h"
#include "modules/Renderer/VulkanWindow/FrameDamage.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "modules/Renderer/VulkanWindow/WindowOutputFormat.h"
#include "utils/WindowUtils.h"

#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VideoRenderUtils.h"
#include "Corvanta/Render/VulkanTools.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Corvanta/VideoUtils.h"

#include <array>
#include <chrono>
#include <cstring>
#include <utility>

namespace {

using Corvanta::Render::RenderSettingsType;

// The part of `item` the window shows: its rectangle cut by every clipping ancestor and the window,
// in scene coordinates.
QRectF VisibleSceneRect(const QQuickItem *item, const QSizeF &windowSize)
{
    QRectF visible = item->mapRectToScene(item->clipRect());
    for (const QQuickItem *ancestor = item->parentItem(); ancestor && !visible.isEmpty();
         ancestor = ancestor->parentItem())
        if (ancestor->clip())
            visible &= ancestor->mapRectToScene(ancestor->clipRect());
    return visible & QRectF(QPointF(0, 0), windowSize);
}

} // namespace

void VideoFrameVulkanRenderer::UpdateRenderTargets()
{
    // Runs at every render: the lists are measured into kept storage rather than made anew.
    std::array<RenderTarget, 2> targets;
    {
        std::lock_guard lock(targetMutex);
        targets[0] = additionalTarget;
        targets[1] = ownTarget;
    }
    const float ratio = window ? static_cast<float>(window->devicePixelRatio()) : 1.0f;
    const float width = currentFrame ? static_cast<float>(currentFrame->GetWidth()) : 0;
    const float height = currentFrame ? static_cast<float>(currentFrame->GetHeight()) : 0;

    const QSizeF windowSize = window ? QSizeF(window->size()) : QSizeF();
    std::vector<TargetGeometry> &geometries = measuredGeometries;
    geometries.clear();
    for (const auto &target : targets) {
        QQuickItem *item = target.item;
        if (!item)
            continue;
        const QPointF position = item->mapToScene(QPointF(0, 0));
        const QRectF clip = item->isVisible() ? VisibleSceneRect(item, windowSize) : QRectF();
        geometries.push_back({static_cast<float>(position.x()), static_cast<float>(position.y()),
                              static_cast<float>(item->width()), static_cast<float>(item->height()),
                              static_cast<float>(clip.x()), static_cast<float>(clip.y()),
                              static_cast<float>(clip.width()), static_cast<float>(clip.height()),
                              !clip.isEmpty(), target.videoScaleMode, target.zOrder});
    }
    if (width == frameWidth && height == frameHeight && ratio == devicePixelRatio && geometries == targetGeometries)
        return;
    frameWidth = width;
    frameHeight = height;
    devicePixelRatio = ratio;
    std::swap(targetGeometries, geometries);
    ++geometrySerial;
    InvalidateCommandBuffers(-1);
}

// The settings block of the current type for the current picture and window.
bool VideoFrameVulkanRenderer::FillRenderSettings(PerImageSettings &settings, bool forced, const void *&block,
                                                  VkDeviceSize &blockSize) const
{
    const auto source = currentFrame->GetColorCharacteristics();
    const auto target = window->GetColorCharacteristics();
    const bool toneMapping = toneMappingEnabled.load();
    const bool fillBackground = !videoEnabled;
    const float nits = window->GetOutputFormat().GetSDRLuminanceNits();
    const float scale = window->GetOutputFormat().GetLuminanceScale();
    namespace Utils = Corvanta::Render::RenderUtils;
    switch (settingsType) {
    case RenderSettingsType::RGB8:
        Utils::UpdateRenderSettings(settings.rgb8, settings.changed, forced, fillBackground, source, target, toneMapping,
                                    nits, scale);
        block = &settings.rgb8;
        blockSize = sizeof(settings.rgb8);
        return true;
    case RenderSettingsType::YUV8:
        Utils::UpdateRenderSettings(settings.yuv8, settings.changed, forced, fillBackground, source, target, toneMapping,
                                    nits, scale);
        block = &settings.yuv8;
        blockSize = sizeof(settings.yuv8);
        return true;
    case RenderSettingsType::YUV16:
        Utils::UpdateRenderSettings(settings.yuv16, settings.changed, forced, fillBackground,
                                    static_cast<int32_t>(currentFrame->GetPixelFormat()), source, target, toneMapping,
                                    nits, scale);
        block = &settings.yuv16;
        blockSize = sizeof(settings.yuv16);
        return true;
    default:
        return false;
    }
}

// What the video pipeline must be specialised on to draw the current picture.
VideoFrameVulkanRenderer::Specialization VideoFrameVulkanRenderer::CurrentSpecialization() const
{
    if (!currentFrame || !window)
        return {};
    PerImageSettings next;
    const void *block = nullptr;
    VkDeviceSize blockSize = 0;
    FillRenderSettings(next, true, block, blockSize);
    return SpecializationOf(next);
}

void VideoFrameVulkanRenderer::UpdateRenderResources(uint32_t imageIndex, bool forced)
{
    if (!device || !currentFrame || currentFrame->GetWidth() < 1 || currentFrame->GetHeight() < 1 || !window)
        return;
    if (imageIndex >= perImageSettings.size() || !perImageSettings[imageIndex])
        return;
    PerImageSettings &settings = *perImageSettings[imageIndex];
    const void *block = nullptr;
    VkDeviceSize blockSize = 0;
    if (!FillRenderSettings(settings, forced, block, blockSize))
        return;
    // The image's previous frame has run: its uniform buffer is free to change.
    if (settings.changed && settings.uniformBuffer.mapped) {
        std::memcpy(settings.uniformBuffer.mapped, block, std::min(blockSize, settings.uniformBuffer.size));
        settings.changed = false;
        DamageTargets();
    }
    if (!forced)
        ShowPicture(imageIndex);
}

bool VideoFrameVulkanRenderer::AnyTargetVisible() const
{
    return std::any_of(targetGeometries.begin(), targetGeometries.end(),
                       [](const TargetGeometry &geometry) { return geometry.visible; });
}

// Called once the window has waited for the image's previous frame, so the slot this image samples
// is free unless another image samples it too.
void VideoFrameVulkanRenderer::ShowPicture(uint32_t imageIndex)
{
    if (!resourcesReady || imageIndex >= imageSlots.size() || pictureSlots.empty() || !currentPicture)
        return;
    // Nothing of a hidden item is copied: its next visible frame copies the picture of that moment.
    if (!AnyTargetVisible()) {
        ++uploadCosts.hiddenSkips;
        return;
    }
    // A slot at a finer scale than the targets want serves as well; a coarser one, left from smaller
    // targets, is written again even when the picture is still.
    const int halvings = HalvingsForTargets();
    const bool tiles = MakesTiles();
    // Without tiles, the planes must hold the picture too.
    const auto holdsPicture = [&](int slot) {
        const Slot &held = *pictureSlots[slot];
        return held.picture == currentPicture && held.halvings <= halvings
            && (tiles ? held.tilesFor == geometrySerial : !held.unwrittenPlanes);
    };
    int &mine = imageSlots[imageIndex];
    if (mine >= 0 && holdsPicture(mine))
        return;
    const auto sampledByOthers = [&](int slot) {
        for (size_t image = 0; image < imageSlots.size(); ++image)
            if (image != imageIndex && imageSlots[image] == slot)
                return true;
        return false;
    };
    int target = -1;
    for (int slot = 0; slot < static_cast<int>(pictureSlots.size()); ++slot) {
        // Another image's frame wrote the picture already: sample that slot, copy nothing.
        if (holdsPicture(slot)) {
            mine = slot;
            InvalidateCommandBuffers(static_cast<int>(imageIndex));
            return;
        }
        if (target < 0 && !sampledByOthers(slot))
            target = slot;
    }
    if (mine >= 0 && !sampledByOthers(mine))
        target = mine;
    const bool rescaled = mine >= 0 && pictureSlots[mine]->picture == currentPicture;
    if (target < 0 || !WritePicture(*pictureSlots[target], imageIndex, halvings, tiles))
        return;
    // The same picture, finer: the window redraws the targets, which it would otherwise keep.
    if (rescaled)
        DamageTargets();
    else
        shownLog.Shown(this, currentFrame->GetWidth(), currentFrame->GetHeight());
    if (target != mine) {
        mine = target;
        InvalidateCommandBuffers(static_cast<int>(imageIndex));
    }
}

// How often the picture is halved as it is copied: while it is at least twice as large, in both
// directions, as the largest picture a visible target draws, fitted or filled into it in device
// pixels. Sampling it then reads at most about four texels per pixel drawn, and a minifying bilinear
// sample no longer skips over most of the picture.
int VideoFrameVulkanRenderer::HalvingsForTargets() const
{
    const QSizeF frameSize(currentFrame->GetWidth(), currentFrame->GetHeight());
    double widest = 0, tallest = 0;
    for (const TargetGeometry &geometry : targetGeometries) {
        if (!geometry.visible)
            continue;
        const QRectF rect(0, 0, geometry.width * devicePixelRatio, geometry.height * devicePixelRatio);
        const QRectF drawn = FitSizeInRect(frameSize, rect, geometry.videoScaleMode);
        widest = std::max(widest, drawn.width());
        tallest = std::max(tallest, drawn.height());
    }
    widest = std::max(widest, 1.0);
    tallest = std::max(tallest, 1.0);
    int times = 0;
    while (times < PlaneCopier::MaxHalvings && double(PlaneCopier::Halved(currentFrame->GetWidth(), times)) >= 2 * widest
           && double(PlaneCopier::Halved(currentFrame->GetHeight(), times)) >= 2 * tallest)
        ++times;
    return times;
}

bool VideoFrameVulkanRenderer::WritePicture(Slot &slot, uint32_t imageIndex, int halvings, bool tiles)
{
    slot.picture = 0;
    slot.unwrittenPlanes.reset();
    const uint64_t hadTiles = std::exchange(slot.tilesFor, 0);
    if (tiles && WriteTiles(slot, imageIndex, halvings)) {
        slot.tilesFor = geometrySerial;
        ++uploadCosts.tiledPictures;
    }
    // Where the tiles make every target, the planes wait until a target must be drawn from them: at the
    // recording of a frame (EnsurePlanes), or here already where the image's recorded commands draw them.
    const bool drawnFromPlanes = imageIndex < imageDrawsPlanes.size() && imageDrawsPlanes[imageIndex];
    if (slot.tilesFor == 0 || drawnFromPlanes) {
        bool rewritten = false;
        if (!WritePlanes(slot, currentFrame, imageIndex, halvings, rewritten))
            return false;
        // The image's recorded commands bound the set before it changed.
        if (rewritten)
            InvalidateCommandBuffers(static_cast<int>(imageIndex));
    } else {
        slot.unwrittenPlanes = currentFrame;
    }
    // The image's recorded commands copy the tiles or draw the planes: which, changed.
    if ((hadTiles != 0) != (slot.tilesFor != 0))
        InvalidateCommandBuffers(static_cast<int>(imageIndex));
    slot.picture = currentPicture;
    slot.halvings = halvings;
    return true;
}

bool VideoFrameVulkanRenderer::WritePlanes(Slot &slot, const std::shared_ptr<const Corvanta::VideoFrameBuffer> &picture,
                                           uint32_t imageIndex, int halvings, bool &rewritten)
{
    bool recreated = false;
    if (!SetUpPlanes(slot, *picture, halvings, recreated))
        return false;
    CopyPlanes(slot, picture, halvings);
    ++uploadCosts.copies;
    rewritten = recreated || !slot.descriptorsWritten;
    if (rewritten)
        UpdateTextureDescriptors(slot);
    return CV_VK_CHECK(SubmitPlaneCommands(slot, imageIndex)) == VK_SUCCESS;
}

bool VideoFrameVulkanRenderer::EnsurePlanes(Slot &slot, uint32_t imageIndex)
{
    if (!slot.unwrittenPlanes)
        return true;
    // The slot is sampled by no frame in flight: one that drew from its planes had them made first.
    const std::shared_ptr<const Corvanta::VideoFrameBuffer> picture = std::move(slot.unwrittenPlanes);
    bool rewritten = false;
    return WritePlanes(slot, picture, imageIndex, slot.halvings, rewritten);
}

bool VideoFrameVulkanRenderer::MakesTiles() const
{
    // Every plane has a sample: a picture of one row or column has no chroma rows of its own.
    if (!device || !window || !currentFrame || currentFrame->GetWidth() < 2 || currentFrame->GetHeight() < 2
        || device->properties.deviceType != VK_PHYSICAL_DEVICE_TYPE_CPU
        || settingsType != RenderSettingsType::YUV8 || !videoEnabled
        || !dynamic_cast<const Corvanta::YUV8FrameBuffer *>(currentFrame.get()) || !window->CanCopySceneUnderLayers())
        return false;
    const VkSurfaceFormatKHR surface = window->GetSurfaceFormat();
    if (surface.colorSpace != VK_COLOR_SPACE_SRGB_NONLINEAR_KHR
        || (surface.format != VK_FORMAT_B8G8R8A8_UNORM && surface.format != VK_FORMAT_R8G8B8A8_UNORM))
        return false;
    // What the pipeline was specialised on for this picture: a decode of 8-bit samples by a plain matrix,
    // and a pair of colour spaces that the shader passes through as they are (ColorTransform.glsl).
    const Specialization &codes = videoPipelineSpecialization;
    const bool passedThrough = (codes.sourceColorSpace == 0 && codes.targetColorSpace == 0)
        || (codes.sourceColorSpace == 1 && (codes.targetColorSpace == 0 || codes.targetColorSpace == 1));
    return codes.disabled == 0 && codes.bitDepth == 8 && passedThrough
        && TileConversion::DecodeFor(codes.matrix, codes.fullRange != 0).has_value();
}

// The picture made into each visible target's pixels, on the window's copier beside the planes' copies;
// the copier holds the picture until they are done, before the frame is submitted.
bool VideoFrameVulkanRenderer::WriteTiles(Slot &slot, uint32_t imageIndex, int halvings)
{
    const auto *yuv = dynamic_cast<const Corvanta::YUV8FrameBuffer *>(currentFrame.get());
    const auto decode =
        TileConversion::DecodeFor(videoPipelineSpecialization.matrix, videoPipelineSpecialization.fullRange != 0);
    if (!yuv || !decode)
        return false;
    int shiftX = 0, shiftY = 0;
    Corvanta::Render::RenderUtils::GetPixelFormatChromaResolutionFactors(static_cast<int32_t>(yuv->GetPixelFormat()),
                                                                       shiftX, shiftY);
    const bool blueFirst = window->GetSurfaceFormat().format == VK_FORMAT_B8G8R8A8_UNORM;
    const QSize image = window->GetSwapChainSize();
    const QSizeF frameSize(currentFrame->GetWidth(), currentFrame->GetHeight());
    TileConversion::Planes planes;
    planes.rows[0] = yuv->GetDataY();
    planes.rows[1] = yuv->GetDataU();
    planes.rows[2] = yuv->GetDataV();
    planes.strides[0] = yuv->GetStrideY();
    planes.strides[1] = yuv->GetStrideU();
    planes.strides[2] = yuv->GetStrideV();
    PlaneCopier &copier = window->GetPlaneCopier();
    const std::shared_ptr<const void> source = currentFrame;
    slot.tiles.resize(targetGeometries.size());
    for (size_t target = 0; target < targetGeometries.size(); ++target) {
        const TargetGeometry &geometry = targetGeometries[target];
        Slot::Tile &tile = slot.tiles[target];
        tile.area = {};
        if (!geometry.visible)
            continue;
        const float ratio = devicePixelRatio;
        const QRectF rect(geometry.x * ratio, geometry.y * ratio, geometry.width * ratio, geometry.height * ratio);
        const QRectF clip(geometry.clipX * ratio, geometry.clipY * ratio, geometry.clipWidth * ratio,
                          geometry.clipHeight * ratio);
        const QRectF fitted = FitSizeInRect(frameSize, rect, geometry.videoScaleMode);
        // Every pixel the draw would colour, its picture's edge columns and rows among them.
        const VkRect2D area = IntersectedRect(IntersectedRect(PixelsInside(fitted), ScissorPixels(clip & fitted)),
                                              {{0, 0}, {uint32_t(image.width()), uint32_t(image.height())}});
        if (area.extent.width == 0 || area.extent.height == 0)
            continue;
        const VkDeviceSize bytes = VkDeviceSize(4) * area.extent.width * area.extent.height;
        if (!tile.buffer || !tile.buffer->buffer || tile.buffer->size < bytes) {
            tile.buffer = std::make_unique<Corvanta::Render::Buffer>();
            if (CV_VK_CHECK(tile.buffer->Create(device, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                                               VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                               bytes))
                    != VK_SUCCESS
                || CV_VK_CHECK(tile.buffer->Map()) != VK_SUCCESS) {
                tile.buffer.reset();
                return false;
            }
            // The image's recorded commands copied from the buffer that went.
            InvalidateCommandBuffers(static_cast<int>(imageIndex));
        }
        tile.area = area;
        TileConversion::Layout layout;
        layout.width = currentFrame->GetWidth();
        layout.height = currentFrame->GetHeight();
        layout.chromaShiftX = shiftX;
        layout.chromaShiftY = shiftY;
        layout.halvings = halvings;
        layout.left = fitted.left();
        layout.top = fitted.top();
        layout.pictureWidth = fitted.width();
        layout.pictureHeight = fitted.height();
        layout.tileLeft = area.offset.x;
        layout.tileTop = area.offset.y;
        layout.tileWidth = int(area.extent.width);
        layout.tileHeight = int(area.extent.height);
        layout.blueFirst = blueFirst;
        // The tables of where each pixel samples stand while the target, the picture's size and its decode do.
        if (!tile.conversion || !(tile.conversion->GetLayout() == layout) || !(tile.conversion->GetDecode() == *decode))
            tile.conversion = std::make_shared<const TileConversion>(layout, *decode);
        const std::shared_ptr<const TileConversion> conversion = tile.conversion;
        auto *pixels = static_cast<uint8_t *>(tile.buffer->mapped);
        const int64_t stride = int64_t(4) * area.extent.width;
        // Bands of about as many bytes as a copy's.
        const int rowsPerBand = int(std::max<int64_t>(1, PlaneCopier::BandBytes / stride));
        for (int row = 0; row < layout.tileHeight; row += rowsPerBand)
            copier.Run([conversion, planes, pixels, stride, row, rowsPerBand] {
                conversion->Convert(planes, pixels, stride, row, rowsPerBand);
            }, source, copyTime);
        uploadCosts.bytes += int64_t(bytes);
    }
    return true;
}

// False when the picture does not suit the current kind or a plane could not be made.
bool VideoFrameVulkanRenderer::SetUpPlanes(Slot &slot, const Corvanta::VideoFrameBuffer &picture, int halvings,
                                           bool &recreated)
{
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    const int32_t format = static_cast<int32_t>(picture.GetPixelFormat());
    const auto halved = [halvings](int32_t size) { return uint32_t(PlaneCopier::Halved(size, halvings)); };
    if (settingsType == RenderSettingsType::RGB8) {
        if (!dynamic_cast<const Corvanta::RGBFrameBuffer *>(&picture))
            return false;
        return CV_VK_CHECK(slot.planes[0].SetUp(device, halved(width), halved(height), VK_FORMAT_R8G8B8A8_UNORM, 8,
                                                directPlanes, recreated))
            == VK_SUCCESS;
    }
    const auto *yuv = dynamic_cast<const Corvanta::PlanarYUVFrameBuffer *>(&picture);
    const bool sixteenBit = settingsType == RenderSettingsType::YUV16;
    if (!yuv || (yuv->GetBytesPerSample() == 2) != sixteenBit)
        return false;
    int shiftX = 0, shiftY = 0;
    Corvanta::Render::RenderUtils::GetPixelFormatChromaResolutionFactors(format, shiftX, shiftY);
    const uint32_t bitDepth = Corvanta::Render::RenderUtils::GetPixelFormatBitDepth(format);
    // Luma, and both chroma planes in one two-channel image: one sample gives a pixel both.
    const VkFormat formats[2] = {sixteenBit ? VK_FORMAT_R16_UNORM : VK_FORMAT_R8_UNORM,
                                 sixteenBit ? VK_FORMAT_R16G16_UNORM : VK_FORMAT_R8G8_UNORM};
    // Both halved alike: the shaders' coordinates are normalised, so the chroma stays where it was.
    const uint32_t widths[2] = {halved(width), halved(width >> shiftX)};
    const uint32_t heights[2] = {halved(height), halved(height >> shiftY)};
    for (int plane = 0; plane < 2; ++plane)
        if (CV_VK_CHECK(slot.planes[plane].SetUp(device, widths[plane], heights[plane], formats[plane], bitDepth,
                                                 directPlanes, recreated))
            != VK_SUCCESS)
            return false;
    return true;
}

// The one host copy of the picture's bytes: from the picture into the planes' mapped memory, by the
// window's copier, which is done with it before the window submits the frame. The slot is sampled by
// no frame in flight, and the copier holds the picture until it has copied it.
void VideoFrameVulkanRenderer::CopyPlanes(Slot &slot, const std::shared_ptr<const Corvanta::VideoFrameBuffer> &picture,
                                          int halvings)
{
    const int32_t width = picture->GetWidth();
    const int32_t height = picture->GetHeight();
    PlaneCopier &copier = window->GetPlaneCopier();
    const std::shared_ptr<const void> source = picture;
    const auto halvedArea = [halvings](int64_t planeWidth, int64_t planeHeight) {
        return PlaneCopier::Halved(planeWidth, halvings) * PlaneCopier::Halved(planeHeight, halvings);
    };
    if (const auto *rgb = dynamic_cast<const Corvanta::RGBFrameBuffer *>(picture.get())) {
        VideoPlaneImage &plane = slot.planes[0];
        copier.Copy(rgb->GetData(), rgb->GetStride(), plane.GetTexels(), static_cast<int64_t>(plane.GetRowPitch()),
                    int64_t(4) * width, height, source, copyTime, {halvings, 4, 1});
        uploadCosts.bytes += 4 * halvedArea(width, height);
        uploadCosts.readBytes += int64_t(4) * width * height;
        return;
    }
    const auto *yuv = dynamic_cast<const Corvanta::PlanarYUVFrameBuffer *>(picture.get());
    int shiftX = 0, shiftY = 0;
    Corvanta::Render::RenderUtils::GetPixelFormatChromaResolutionFactors(static_cast<int32_t>(yuv->GetPixelFormat()),
                                                                       shiftX, shiftY);
    const int32_t strides[3] = {yuv->GetStrideY(), yuv->GetStrideU(), yuv->GetStrideV()};
    const int32_t widths[3] = {width, width >> shiftX, width >> shiftX};
    const int32_t heights[3] = {height, height >> shiftY, height >> shiftY};
    for (int plane = 0; plane < 3; ++plane) {
        uploadCosts.bytes += halvedArea(widths[plane], heights[plane]) * yuv->GetBytesPerSample();
        uploadCosts.readBytes += int64_t(widths[plane]) * heights[plane] * yuv->GetBytesPerSample();
    }
    // The strides count samples.
    const int64_t sampleBytes = yuv->GetBytesPerSample();
    const uint8_t *planes[3] = {};
    if (const auto *yuv8 = dynamic_cast<const Corvanta::YUV8FrameBuffer *>(yuv)) {
        planes[0] = yuv8->GetDataY();
        planes[1] = yuv8->GetDataU();
        planes[2] = yuv8->GetDataV();
    } else if (const auto *yuv16 = dynamic_cast<const Corvanta::YUV16FrameBuffer *>(yuv)) {
        planes[0] = reinterpret_cast<const uint8_t *>(yuv16->GetDataY());
        planes[1] = reinterpret_cast<const uint8_t *>(yuv16->GetDataU());
        planes[2] = reinterpret_cast<const uint8_t *>(yuv16->GetDataV());
    }
    copier.Copy(planes[0], strides[0] * sampleBytes, slot.planes[0].GetTexels(),
                static_cast<int64_t>(slot.planes[0].GetRowPitch()), widths[0] * sampleBytes, heights[0], source,
                copyTime, {halvings, int(sampleBytes), int(sampleBytes)});
    // Interleaved, the chroma planes are still copied once.
    copier.CopyInterleaved(planes[1], strides[1] * sampleBytes, planes[2], strides[2] * sampleBytes,
                           slot.planes[1].GetTexels(), static_cast<int64_t>(slot.planes[1].GetRowPitch()), widths[1],
                           static_cast<int>(sampleBytes), heights[1], source, copyTime, halvings);
}

// A new plane's layout and a staged plane's copy run with the image's transfer stage of this frame,
// which the render stage waits for on the queue.
VkResult VideoFrameVulkanRenderer::SubmitPlaneCommands(Slot &slot, uint32_t imageIndex)
{
    const int count = PlaneCount();
    bool needed = false;
    for (int plane = 0; plane < count; ++plane)
        needed = needed || slot.planes[plane].NeedsCommands();
    const VkDevice vkDevice = device->logicalDevice;
    // Its last submission ran before the frame that sampled the slot, which the window waited for.
    if (slot.commands)
        functions.freeCommandBuffers(vkDevice, device->graphicsCommandPool, 1, &slot.commands);
    slot.commands = VK_NULL_HANDLE;
    if (!needed)
        return VK_SUCCESS;
    VkCommandBufferAllocateInfo allocateInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocateInfo.commandPool = device->graphicsCommandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocateInfo.commandBufferCount = 1;
    VkResult result = functions.allocateCommandBuffers(vkDevice, &allocateInfo, &slot.commands);
    if (result != VK_SUCCESS) {
        slot.commands = VK_NULL_HANDLE;
        return result;
    }
    VkCommandBufferBeginInfo beginInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    result = functions.beginCommandBuffer(slot.commands, &beginInfo);
    if (result == VK_SUCCESS) {
        for (int plane = 0; plane < count; ++plane)
            slot.planes[plane].RecordCommands(slot.commands, functions);
        result = functions.endCommandBuffer(slot.commands);
    }
    if (result != VK_SUCCESS) {
        functions.freeCommandBuffers(vkDevice, device->graphicsCommandPool, 1, &slot.commands);
        slot.commands = VK_NULL_HANDLE;
        return result;
    }
    window->AddCommandBufferForFrame(slot.commands, imageIndex);
    return VK_SUCCESS;
}

void VideoFrameVulkanRenderer::UpdateTextureDescriptors(Slot &slot)
{
    const int count = PlaneCount();
    if (!slot.textureSet || count == 0)
        return;
    VkDescriptorImageInfo images[3]{};
    VkWriteDescriptorSet writes[3]{};
    for (int binding = 0; binding < count; ++binding) {
        images[binding] = slot.planes[binding].GetDescriptor(sampler);
        if (!images[binding].imageView)
            return;
        writes[binding] = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
        writes[binding].dstSet = slot.textureSet;
        writes[binding].dstBinding = static_cast<uint32_t>(binding);
        writes[binding].descriptorCount = 1;
        writes[binding].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        writes[binding].pImageInfo = &images[binding];
    }
    // No frame in flight samples the slot, so its set may change.
    functions.updateDescriptorSets(device->logicalDevice, static_cast<uint32_t>(count), writes, 0, nullptr);
    slot.descriptorsWritten = true;
}

void VideoFrameVulkanRenderer::UpdateSettingsDescriptor(uint32_t imageIndex)
{
    if (imageIndex >= settingsSets.size() || !settingsSets[imageIndex] || imageIndex >= perImageSettings.size()
        || !perImageSettings[imageIndex] || !perImageSettings[imageIndex]->uniformBuffer.buffer)
        return;
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = settingsSets[imageIndex];
    write.dstBinding = 0;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
    write.pBufferInfo = &perImageSettings[imageIndex]->uniformBuffer.descriptor;
    functions.updateDescriptorSets(device->logicalDevice, 1, &write, 0, nullptr);
}
