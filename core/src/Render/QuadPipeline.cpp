/*
 * Builds a graphics pipeline that draws a triangle strip of two-float positions into one
 * single-sampled colour attachment. The caller's description supplies the shader stages, layout,
 * render pass, vertex binding and pipeline cache, and the rest of the state is fixed here. The
 * pipeline goes back through the reference parameter, and the caller gets the raw VkResult.
 */
#include "Corvanta/Render/QuadPipeline.h"

#include "Corvanta/Render/DeviceFunction.h"

namespace Corvanta::Render {

VkResult CreateQuadPipeline(const QuadPipelineDescription &description, VkPipeline &pipeline)
{
    const VkPipelineShaderStageCreateInfo stages[] = {description.vertexStage, description.fragmentStage};

    // Vertices are tightly packed x, y pairs, so the stride is 8 bytes. Shader location 0 reads
    // both floats from offset 0, and z and w take Vulkan's defaults of 0 and 1.
    const VkVertexInputBindingDescription binding{description.vertexBinding, 2 * sizeof(float),
                                                  VK_VERTEX_INPUT_RATE_VERTEX};
    const VkVertexInputAttributeDescription attribute{0, description.vertexBinding, VK_FORMAT_R32G32_SFLOAT, 0};
    VkPipelineVertexInputStateCreateInfo vertexInput{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vertexInput.vertexBindingDescriptionCount = 1;
    vertexInput.pVertexBindingDescriptions = &binding;
    vertexInput.vertexAttributeDescriptionCount = 1;
    vertexInput.pVertexAttributeDescriptions = &attribute;

    VkPipelineInputAssemblyStateCreateInfo inputAssembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    // Four vertices make the whole quad as a strip, with no index buffer.
    inputAssembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;

    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;

    VkPipelineRasterizationStateCreateInfo rasterization{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    // With culling off, the corner order may wind either way and the quad still shows.
    rasterization.cullMode = VK_CULL_MODE_NONE;
    rasterization.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    rasterization.lineWidth = 1.0f;

    VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;

    VkPipelineDepthStencilStateCreateInfo depthStencil{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    depthStencil.back.compareOp = VK_COMPARE_OP_ALWAYS;

    VkPipelineColorBlendAttachmentState blend{};
    // Source colour must already be multiplied by its alpha: 0.2 at alpha 0.5 over 0.8 gives 0.2 +
    // 0.8 * 0.5 = 0.6. Without the flag, the quad overwrites what is there.
    if (description.premultipliedBlending) {
        blend.blendEnable = VK_TRUE;
        blend.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
        blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.colorBlendOp = VK_BLEND_OP_ADD;
        blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.alphaBlendOp = VK_BLEND_OP_ADD;
    }
    // Needed with blending on or off, since a zero mask would write no channel.
    blend.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT
        | VK_COLOR_COMPONENT_A_BIT;
    VkPipelineColorBlendStateCreateInfo colorBlend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    colorBlend.attachmentCount = 1;
    colorBlend.pAttachments = &blend;

    // Viewport and scissor are left out of the pipeline, so it survives a resize, but both must be
    // set in the command buffer before drawing.
    const VkDynamicState dynamicStates[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = 2;
    dynamic.pDynamicStates = dynamicStates;

    VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    info.stageCount = 2;
    info.pStages = stages;
    info.pVertexInputState = &vertexInput;
    info.pInputAssemblyState = &inputAssembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &rasterization;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depthStencil;
    info.pColorBlendState = &colorBlend;
    info.pDynamicState = &dynamic;
    info.layout = description.layout;
    info.renderPass = description.renderPass;
    info.subpass = 0;
    info.basePipelineIndex = -1;
    return CV_DEVICE_FUNCTION(description.device, vkCreateGraphicsPipelines)(description.device, description.cache, 1,
                                                                             &info, nullptr, &pipeline);
}

} // namespace Corvanta::Render
