#pragma once

#include <vulkan/vulkan.h>

#include <QObject>

#include <memory>
#include <mutex>

class QVulkanInstance;

namespace Corvanta::Render {

class Device;

// The Vulkan instance, device and queues shared by every window of the client. Made on first use
// (after the application object); a lost device is replaced as a whole by ResetDevice.
//
// CORVANTA_VULKAN_VALIDATION=1 in the environment turns the Khronos validation layer on; its findings
// are logged under "Render" ("Vulkan validation: …", errors at level 1).
class VulkanContext : public QObject {
    Q_OBJECT
public:
    ~VulkanContext() override;

    // The context with this number, made on first use.
    static std::shared_ptr<VulkanContext> GetContext(int index);
    // Drops every context; each ends once its last user lets go. Called once at shut-down.
    static void DestroyAllContexts();

    // Never null; not valid when the platform cannot make Vulkan instances.
    QVulkanInstance *GetInstance() const;
    // The current device; empty when there is no usable Vulkan device. Any thread.
    std::shared_ptr<Device> GetDevice() const;
    // Makes a new device on the same physical device, then emits DeviceReset in this thread.
    void ResetDevice();

    // Instance-level surface queries; null when the instance has no surface support. Public so that
    // tests can stand in for surfaces this machine cannot have.
    PFN_vkGetPhysicalDeviceSurfaceFormatsKHR vkGetPhysicalDeviceSurfaceFormatsKHR = nullptr;
    PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR vkGetPhysicalDeviceSurfaceCapabilitiesKHR = nullptr;

signals:
    void DeviceReset();

private:
    struct InstanceOwner;

    VulkanContext();
    std::shared_ptr<Device> CreateDevice() const;

    std::shared_ptr<InstanceOwner> instanceOwner;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    mutable std::mutex deviceMutex;
    std::shared_ptr<Device> device;
};

} // namespace Corvanta::Render
