// The video renderer's draws: the fitted picture for every target of a z order and black where it
// leaves the target uncovered, each only inside the part of the target that the window shows.
#include "VideoFrameVulkanRenderer.h"

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "utils/WindowUtils.h"

#include "Corvanta/Render/Device.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A scissor may not start left of or above the framebuffer: the overhang is cut off its extent.
VkRect2D VideoFrameVulkanRenderer::ScissorPixels(const QRectF &scissor)
{
    // Rounding is to the nearest pixel, and a negative start becomes 0, since Vulkan demands
    // scissor offsets of at least 0.
    const long left = std::max(std::lround(scissor.left()), 0L);
    const long top = std::max(std::lround(scissor.top()), 0L);
    // The size is the rounded far edge less the rounded near edge, not a rounded width, so rects
    // that share an edge meet without a gap: left 10.4 and width 5.2 give pixels 10 to 16, six
    // wide. With left -10 and width 100 the start is 0 and 90 pixels remain; a rect wholly off the
    // left or top edge ends with extent 0.
    const long width = std::max(std::lround(scissor.right()) - left, 0L);
    const long height = std::max(std::lround(scissor.bottom()) - top, 0L);
    return {{static_cast<int32_t>(left), static_cast<int32_t>(top)},
            {static_cast<uint32_t>(width), static_cast<uint32_t>(height)}};
}

// Yields the pixels whose centres lie inside `rect` after each side is moved inward by `margin`.
// Pixel p has its centre at p + 0.5, hence the 0.5 under the ceil; right and bottom are exclusive.
// With edges 10.3 to 20.7 a margin of 0 gives pixels 10 to 20, a margin of 0.25 gives 11 to 19. A
// rect that is too small gives extent 0.
VkRect2D VideoFrameVulkanRenderer::PixelsInside(const QRectF &rect, double margin)
{
    const long left = std::max(std::lround(std::ceil(rect.left() - 0.5 + margin)), 0L);
    const long top = std::max(std::lround(std::ceil(rect.top() - 0.5 + margin)), 0L);
    const long right = std::lround(std::ceil(rect.right() - 0.5 - margin));
    const long bottom = std::lround(std::ceil(rect.bottom() - 0.5 - margin));
    return {{static_cast<int32_t>(left), static_cast<int32_t>(top)},
            {static_cast<uint32_t>(std::max(right - left, 0L)), static_cast<uint32_t>(std::max(bottom - top, 0L))}};
}

// Records one z order of one swapchain image: for each visible target the bands first, then the
// picture, either as a tile copy or as a draw from the planes.
void VideoFrameVulkanRenderer::OnRenderPassRecording(uint32_t fbIndex, VkCommandBuffer *cmdBuffer, int order)
{
    // The image's commands are recorded anew from the first z order on.
    if (order == 0 && fbIndex < imageDrawsPlanes.size())
        imageDrawsPlanes[fbIndex] = 0;
    // These checks come after the reset above, so an image that gets no draws does not keep a
    // stale mark.
    if (!resourcesReady || !device || !currentFrame || !cmdBuffer || !*cmdBuffer || !vertexBuffer.buffer)
        return;
    const bool anyVisible = std::any_of(targetGeometries.begin(), targetGeometries.end(), [order](const auto &geometry) {
        return geometry.zOrder == order && geometry.visible;
    });
    if (!anyVisible)
        return;
    const VkCommandBuffer commandBuffer = *cmdBuffer;
    const VkDeviceSize offset = 0;
    functions.cmdBindVertexBuffers(commandBuffer, vertexBinding, 1, &vertexBuffer.buffer, &offset);
    // Bands and picture both read the settings set; without it neither is drawn.
    const bool haveSettings = fbIndex < settingsSets.size() && settingsSets[fbIndex];
    // A slot of -1 means the image has no picture assigned; its bands are still drawn.
    const int slot = fbIndex < imageSlots.size() ? imageSlots[fbIndex] : -1;
    // The settings buffer is bound as a dynamic uniform, so each bind must pass one offset even
    // though it is zero.
    const uint32_t dynamicOffset = 0;
    const QSizeF frameSize(frameWidth, frameHeight);
    const float ratio = devicePixelRatio;
    for (const TargetGeometry &geometry : targetGeometries) {
        if (geometry.zOrder != order || !geometry.visible)
            continue;
        // Geometry is scaled to framebuffer pixels here: x 100 at a ratio of 1.5 becomes 150.
        const QRectF rect(geometry.x * ratio, geometry.y * ratio, geometry.width * ratio, geometry.height * ratio);
        const QRectF clip(geometry.clipX * ratio, geometry.clipY * ratio, geometry.clipWidth * ratio,
                          geometry.clipHeight * ratio);
        const QRectF fitted = FitSizeInRect(frameSize, rect, geometry.videoScaleMode);
        // Black only where the picture leaves the target uncovered: the bands beside or above and below it.
        if (geometry.videoScaleMode != 2 && !fitted.contains(rect) && backgroundPipeline && backgroundPipelineLayout
            && haveSettings) {
            functions.cmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, backgroundPipeline);
            functions.cmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, backgroundPipelineLayout, 0,
                                            1, &settingsSets[fbIndex], 1, &dynamicOffset);
            // For a 1000 by 1000 target with the picture at y 250 to 750, the first two bands are
            // 1000 by 250 each and the side bands have width 0. A picture that overhangs the
            // target gives negative sizes, which the test below skips as well.
            const QRectF bands[4] = {
                QRectF(rect.left(), rect.top(), rect.width(), fitted.top() - rect.top()),
                QRectF(rect.left(), fitted.bottom(), rect.width(), rect.bottom() - fitted.bottom()),
                QRectF(rect.left(), rect.top(), fitted.left() - rect.left(), rect.height()),
                QRectF(fitted.right(), rect.top(), rect.right() - fitted.right(), rect.height())};
            for (const QRectF &band : bands)
                if (band.width() > 0 && band.height() > 0)
                    DrawTargetRect(commandBuffer, band, clip & band);
        }
        // A tile that can be copied replaces the draw altogether. The index is the distance of
        // `geometry` from the start of the vector, so the loop must iterate by reference, and
        // tiles must keep the order of targetGeometries.
        if (slot < 0 || CopyTile(*pictureSlots[slot], size_t(&geometry - targetGeometries.data())))
            continue;
        // A target drawn from the planes has them made from the slot's picture first, if only its tiles held it.
        Slot &drawn = *pictureSlots[slot];
        // The order of the tests matters: EnsurePlanes runs once the pipeline and settings are
        // known to exist, and the slot's descriptor state is read after it has returned.
        if (!videoPipeline || !videoPipelineLayout || !haveSettings || !EnsurePlanes(drawn, fbIndex)
            || !drawn.descriptorsWritten || !drawn.textureSet)
            continue;
        const VkDescriptorSet textureSet = drawn.textureSet;
        // Stays set until z order 0 is recorded for this image again. The index is in range
        // because a slot of 0 or more was read from imageSlots, which Rebuild gives the same
        // length.
        imageDrawsPlanes[fbIndex] = 1;
        // Position in the array is the set number, matching the pipeline layout: settings at 0,
        // textures at 1.
        const VkDescriptorSet sets[2] = {settingsSets[fbIndex], textureSet};
        functions.cmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, videoPipeline);
        functions.cmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, videoPipelineLayout, 0, 2, sets,
                                        1, &dynamicOffset);
        DrawTargetRect(commandBuffer, fitted, clip & fitted);
    }
}

// Draws the quad over `rect`, cut to `scissor` (both in pixels of the framebuffer).
void VideoFrameVulkanRenderer::DrawTargetRect(VkCommandBuffer commandBuffer, const QRectF &rect, const QRectF &scissor)
{
    // The viewport spans the whole rect even where the window hides part of it; cutting is left to
    // the scissor, so a clipped picture is not squeezed.
    const VkViewport viewport{static_cast<float>(rect.x()), static_cast<float>(rect.y()),
                              static_cast<float>(rect.width()), static_cast<float>(rect.height()), 0.0f, 1.0f};
    const VkRect2D vkScissor = ScissorPixels(scissor);
    // Vulkan requires a viewport width above 0, and an empty scissor would let no pixel through.
    if (viewport.width <= 0 || viewport.height <= 0 || vkScissor.extent.width == 0 || vkScissor.extent.height == 0)
        return;
    functions.cmdSetViewport(commandBuffer, 0, 1, &viewport);
    // The window copies nothing of the scene under the pixels the quad surely covers.
    const VkRect2D covered = PixelsInside(rect, SnappingMargin);
    // A frame that redraws some areas only keeps every other pixel as the image shows it.
    static const std::vector<VkRect2D> everywhere;
    // An empty list stands for the whole image, so without a window the quad is drawn once over
    // its full scissor.
    const std::vector<VkRect2D> &areas = window ? window->GetFrameAreas().GetDamageAreas() : everywhere;
    // Draws the quad's four vertices under one scissor and reports two areas to the window: the
    // part of the piece that is surely covered, and the piece itself.
    const auto draw = [&](const VkRect2D &piece) {
        functions.cmdSetScissor(commandBuffer, 0, 1, &piece);
        functions.cmdDraw(commandBuffer, 4, 1, 0, 0);
        if (window)
            window->GetFrameAreas().AddLayerArea(IntersectedRect(piece, covered), piece);
    };
    if (areas.empty())
        draw(vkScissor);
    // One draw per damaged area that meets the scissor: a scissor over x 0 to 100 and damage over
    // x 80 to 200 leave a piece from 80 to 100.
    for (const VkRect2D &area : areas)
        if (const VkRect2D piece = IntersectedRect(vkScissor, area); piece.extent.width > 0 && piece.extent.height > 0)
            draw(piece);
}

// Returns true when the target needs no draw, either because copies were registered or because no
// damaged area touches its tile. On false nothing has been registered, and the caller draws from
// the planes.
bool VideoFrameVulkanRenderer::CopyTile(const Slot &slot, size_t target)
{
    // Tiles are made for one state of the geometry; after a change of serial their sizes and
    // places no longer hold.
    if (!window || slot.tilesFor != geometrySerial || target >= slot.tiles.size())
        return false;
    const Slot::Tile &tile = slot.tiles[target];
    if (!tile.buffer || !tile.buffer->buffer || tile.area.extent.width == 0 || tile.area.extent.height == 0)
        return false;
    WindowFrameAreas &areas = window->GetFrameAreas();
    std::vector<VkRect2D> pieces;
    if (areas.GetDamageAreas().empty())
        pieces.push_back(tile.area);
    for (const VkRect2D &damaged : areas.GetDamageAreas())
        if (const VkRect2D piece = IntersectedRect(tile.area, damaged); piece.extent.width > 0 && piece.extent.height > 0)
            pieces.push_back(piece);
    // All pieces are asked about before the first is registered. With both in one loop, a refusal
    // at the second piece would leave the first copied and the target drawn as well.
    for (const VkRect2D &piece : pieces)
        if (!areas.MayCopyLayer(piece))
            return false;
    for (const VkRect2D &piece : pieces)
        areas.AddLayerCopy({tile.buffer->buffer, tile.area, piece});
    return true;
}

// Marks the visible targets' window areas as damaged, so that the draws and copies above, which
// are cut to the damage, reach them.
void VideoFrameVulkanRenderer::DamageTargets() const
{
    if (!window)
        return;
    for (const TargetGeometry &geometry : targetGeometries) {
        if (!geometry.visible)
            continue;
        // Outward to whole pixels: every pixel a draw of the target may touch.
        const float ratio = devicePixelRatio;
        // The clip rect is used because draws are cut to it. Floor and ceil enclose what
        // ScissorPixels gets by rounding to the nearest: edges 10.25 and 20.5 become 10 and 21,
        // eleven pixels.
        const long left = std::lround(std::floor(geometry.clipX * ratio));
        const long top = std::lround(std::floor(geometry.clipY * ratio));
        const long right = std::lround(std::ceil((geometry.clipX + geometry.clipWidth) * ratio));
        const long bottom = std::lround(std::ceil((geometry.clipY + geometry.clipHeight) * ratio));
        const long clippedLeft = std::max(left, 0L);
        const long clippedTop = std::max(top, 0L);
        // Skips a target that is empty or lies wholly left of or above the framebuffer; the
        // unsigned casts below rely on positive differences.
        if (right <= clippedLeft || bottom <= clippedTop)
            continue;
        window->GetFrameAreas().AddDamage(
            {{static_cast<int32_t>(clippedLeft), static_cast<int32_t>(clippedTop)},
             {static_cast<uint32_t>(right - clippedLeft), static_cast<uint32_t>(bottom - clippedTop)}});
    }
}
