#pragma once

#include "modules/Renderer/VulkanWindow/FrameDamage.h"

#include <vulkan/vulkan.h>

#include <cstdint>
#include <optional>
#include <vector>

// Where a window's frame draws: what each swap-chain image owes (FrameDamage), the areas the frame
// being recorded redraws, the areas its video layers drew and the areas its scene is composited over.
// Renderers tell it what they drew and what changed; the window's frame loop asks it what to record.
// Areas are in framebuffer pixels; everything runs on the window's thread.
class WindowFrameAreas {
public:
    // A receiver of OnRenderPassRecording tells each area it drew while it records: the scene is
    // composited over those areas only when the rest of the frame is a copy of it. `reached`, where it
    // differs, holds every pixel the draw may touch (its area the pixels it surely covers).
    void AddLayerArea(const VkRect2D &area, std::optional<VkRect2D> reached = std::nullopt);

    // Pixels a layer hands over ready-made: copied into the image from a buffer before the frame's pass
    // (after the scene's copy), in place of a draw. `area` lies inside the buffer's `bufferArea`, whose
    // rows of 4-byte pixels the buffer holds from its start.
    struct LayerCopy {
        VkBuffer buffer = VK_NULL_HANDLE;
        VkRect2D bufferArea{};
        VkRect2D area{};
    };
    // Whether the frame being recorded takes copies: its pass loads a copied scene.
    bool TakesLayerCopies() const { return takesCopies; }
    // A layer's area that may be copied rather than drawn: none of the pass's draws recorded so far for
    // lower layers reaches into it (they would land over the copy).
    bool MayCopyLayer(const VkRect2D &area) const;
    // While OnRenderPassRecording is emitted: `copy` makes that part of the layer, which counts as drawn.
    void AddLayerCopy(const LayerCopy &copy);
    // The frame loop's: the copies of the frame being recorded, in the layers' order.
    const std::vector<LayerCopy> &GetLayerCopies() const { return copies; }
    // While OnRenderPassRecordingGui is emitted: the areas the scene is to be drawn in; empty for all of it.
    const std::vector<VkRect2D> &GetCompositeAreas() const { return composite; }
    // What a renderer drew changed in `area`: the next frames redraw it. Every other pixel of an image is
    // kept from its last frame, so whatever changes what a receiver of OnRenderPassRecording draws must
    // be told here, or with DamageAll.
    void AddDamage(const VkRect2D &area) { damage.Add(area); }
    void DamageAll() { damage.AddAll(); }
    // While OnRenderPassRecording is emitted: the areas the frame redraws, outside which nothing may be
    // drawn; empty for all of it.
    const std::vector<VkRect2D> &GetDamageAreas() const { return frame.rects; }

    // The frame loop's. A new swap chain: its images hold nothing yet.
    void Reset(uint32_t imageCount, VkExtent2D extent) { damage.Reset(imageCount, extent); }
    // What `image` redraws now: what it owes, or all of it where the frame cannot be drawn in parts.
    const FrameDamage::Areas &TakeFor(uint32_t image, bool inParts);
    const FrameDamage::Areas &Frame() const { return frame; }
    // Before the layers record, and once the scene has taken the areas it composites over.
    void StartLayers(bool copiesTaken)
    {
        layers.clear();
        drawnLayers.clear();
        copies.clear();
        takesCopies = copiesTaken;
    }
    void SetCompositeAreas(std::vector<VkRect2D> areas) { composite = std::move(areas); }
    const std::vector<VkRect2D> &GetLayerAreas() const { return layers; }
    // The parts of `areas` no layer drew.
    std::vector<VkRect2D> OutsideLayers(std::vector<VkRect2D> areas) const;

private:
    FrameDamage damage;
    FrameDamage::Areas frame{true, {}};
    // Disjoint: the scene is blended once over each pixel.
    std::vector<VkRect2D> layers;
    std::vector<VkRect2D> composite;
    // The layers' areas that the pass draws, and the copies made before it.
    std::vector<VkRect2D> drawnLayers;
    std::vector<LayerCopy> copies;
    bool takesCopies = false;
};
