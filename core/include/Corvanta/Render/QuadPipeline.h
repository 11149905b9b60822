#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>

namespace Corvanta::Render {

// What a quad-drawing pipeline is made from. Everything else is fixed: one vertex binding of two
// 32-bit floats per vertex at location 0, a triangle strip, dynamic viewport and scissor, filled
// polygons without culling, one sample, no depth or stencil test.
struct QuadPipelineDescription {
    VkDevice device = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    VkPipelineLayout layout = VK_NULL_HANDLE;
    VkPipelineCache cache = VK_NULL_HANDLE;
    VkPipelineShaderStageCreateInfo vertexStage{};
    VkPipelineShaderStageCreateInfo fragmentStage{};
    uint32_t vertexBinding = 0;
    // Premultiplied-alpha over (ONE, ONE_MINUS_SRC_ALPHA) onto what is drawn already; else opaque.
    bool premultipliedBlending = false;
};

// Creates the pipeline into `pipeline` for subpass 0 and returns the driver's result; the caller
// passes it through its own result check.
VkResult CreateQuadPipeline(const QuadPipelineDescription &description, VkPipeline &pipeline);

} // namespace Corvanta::Render
