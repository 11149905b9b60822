#pragma once

#include "modules/Renderer/VulkanWindow/FrameDamage.h"

#include <vulkan/vulkan.h>

#include <cstdint>
#include <vector>

// Where a window's frame draws: what each swap-chain image owes (FrameDamage), the areas the frame
// being recorded redraws, the areas its video layers drew and the areas its scene is composited over.
// Renderers tell it what they drew and what changed; the window's frame loop asks it what to record.
// Areas are in framebuffer pixels; everything runs on the window's thread.
class WindowFrameAreas {
public:
    // A receiver of OnRenderPassRecording tells each area it drew while it records: the scene is
    // composited over those areas only when the rest of the frame is a copy of it.
    void AddLayerArea(const VkRect2D &area);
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
    void StartLayers() { layers.clear(); }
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
};
