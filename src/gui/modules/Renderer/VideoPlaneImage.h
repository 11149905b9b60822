#pragma once

#include "modules/Renderer/VideoDeviceFunctions.h"

#include "Corvanta/Render/Buffer.h"
#include "Corvanta/Render/Texture.h"

#include <vulkan/vulkan.h>

#include <cstdint>
#include <memory>

namespace Corvanta::Render {
class Device;
}

// One plane of a picture as the video shader samples it, written by the host once per picture. Where
// the driver can sample a linear image in host-visible memory (a software rasteriser, integrated GPUs)
// the host writes the texels straight into the image; elsewhere into a staging buffer that a recorded
// copy moves into an optimally tiled image. Either way the picture's bytes are copied once on the host.
class VideoPlaneImage {
public:
    VideoPlaneImage() = default;
    ~VideoPlaneImage() { Destroy(); }
    VideoPlaneImage(const VideoPlaneImage &) = delete;
    VideoPlaneImage &operator=(const VideoPlaneImage &) = delete;

    // Whether planes of `format` can be written straight into the image on `device`.
    static bool CanWriteDirectly(const Corvanta::Render::Device &device, VkFormat format);

    // Keeps the plane when nothing changed; otherwise makes it anew and sets `recreated`, after which
    // RecordCommands must run before the plane is sampled.
    VkResult SetUp(const std::shared_ptr<Corvanta::Render::Device> &device, uint32_t width, uint32_t height,
                   VkFormat format, uint32_t bitDepth, bool direct, bool &recreated);
    // Where the host writes row 0 of the plane, and the distance between rows in bytes.
    uint8_t *GetTexels() const { return texels; }
    VkDeviceSize GetRowPitch() const { return rowPitch; }
    // What makes the written texels the sampled ones: a new plane's first layout and, for a staged
    // plane, the copy. Nothing for a direct plane that already has its layout.
    bool NeedsCommands() const { return !direct || layoutPending; }
    void RecordCommands(VkCommandBuffer commandBuffer, const VideoDeviceFunctions &functions);
    VkDescriptorImageInfo GetDescriptor(VkSampler sampler) const;
    void Destroy();

private:
    std::shared_ptr<Corvanta::Render::Device> device;
    bool direct = false;
    bool layoutPending = false;
    uint32_t width = 0;
    uint32_t height = 0;
    VkFormat format = VK_FORMAT_UNDEFINED;
    uint32_t bitDepth = 0;
    uint8_t *texels = nullptr;
    VkDeviceSize rowPitch = 0;
    // Direct: the linear image, its memory (mapped for the plane's life) and view.
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    // Staged: the mapped buffer and the image the copy fills.
    Corvanta::Render::Buffer staging;
    Corvanta::Render::Texture texture;
};
