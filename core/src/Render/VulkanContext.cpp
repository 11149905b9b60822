#include "Corvanta/Render/VulkanContext.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Render/Device.h"

#include <QVersionNumber>
#include <QVulkanInstance>

#include <map>
#include <vector>

namespace Corvanta::Render {
namespace {

std::mutex registryMutex;

// Never destroyed: a context left at exit would end after the application object, which its Vulkan
// instance cannot outlive. DestroyAllContexts is the orderly way out.
std::map<int, std::shared_ptr<VulkanContext>> &Registry()
{
    static auto *contexts = new std::map<int, std::shared_ptr<VulkanContext>>;
    return *contexts;
}

VKAPI_ATTR VkBool32 VKAPI_CALL ReportValidation(VkDebugReportFlagsEXT flags, VkDebugReportObjectTypeEXT, uint64_t,
                                                size_t, int32_t, const char *layerPrefix, const char *message, void *)
{
    const int level = (flags & VK_DEBUG_REPORT_ERROR_BIT_EXT) ? Logger::Error
        : (flags & VK_DEBUG_REPORT_WARNING_BIT_EXT)           ? Logger::Warning
                                                              : Logger::Debug;
    LOG(level, "Render", "Vulkan validation: [%s] %s", layerPrefix ? layerPrefix : "", message ? message : "");
    return VK_FALSE;
}

int PhysicalDeviceRank(VkPhysicalDeviceType type)
{
    switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 4;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 3;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: return 1;
    default: return 0;
    }
}

} // namespace

// The instance outlives every device made on it: devices keep this owner alive.
struct VulkanContext::InstanceOwner {
    QVulkanInstance instance;
    VkDebugReportCallbackEXT debugCallback = VK_NULL_HANDLE;

    ~InstanceOwner()
    {
        if (debugCallback) {
            auto destroy = reinterpret_cast<PFN_vkDestroyDebugReportCallbackEXT>(
                instance.getInstanceProcAddr("vkDestroyDebugReportCallbackEXT"));
            if (destroy)
                destroy(instance.vkInstance(), debugCallback, nullptr);
        }
    }
};

VulkanContext::VulkanContext()
    : instanceOwner(std::make_shared<InstanceOwner>())
{
    QVulkanInstance &instance = instanceOwner->instance;
    instance.setApiVersion(QVersionNumber(1, 1));
    QByteArrayList extensions;
    const QVulkanInfoVector<QVulkanExtension> supported = instance.supportedExtensions();
    // Qt Quick asks for the properties2 queries; the colour-space extension brings the HDR surfaces.
    for (const char *name : {"VK_KHR_get_physical_device_properties2", "VK_EXT_swapchain_colorspace"}) {
        if (supported.contains(name))
            extensions << name;
    }
    const bool validation = qEnvironmentVariableIntValue("CORVANTA_VULKAN_VALIDATION") != 0;
    if (validation) {
        if (instance.supportedLayers().contains("VK_LAYER_KHRONOS_validation"))
            instance.setLayers({"VK_LAYER_KHRONOS_validation"});
        else
            LOG(Logger::Warning, "Render", "Vulkan validation asked for, but the layer is not installed");
        extensions << VK_EXT_DEBUG_REPORT_EXTENSION_NAME;
    }
    instance.setExtensions(extensions);
    instance.setFlags(QVulkanInstance::NoDebugOutputRedirect);
    if (!instance.create()) {
        LOG(Logger::Warning, "Render", "Cannot create a Vulkan instance: %d", static_cast<int>(instance.errorCode()));
        return;
    }

    if (validation && instance.extensions().contains(VK_EXT_DEBUG_REPORT_EXTENSION_NAME)) {
        auto create = reinterpret_cast<PFN_vkCreateDebugReportCallbackEXT>(
            instance.getInstanceProcAddr("vkCreateDebugReportCallbackEXT"));
        VkDebugReportCallbackCreateInfoEXT info{VK_STRUCTURE_TYPE_DEBUG_REPORT_CALLBACK_CREATE_INFO_EXT};
        info.flags = VK_DEBUG_REPORT_ERROR_BIT_EXT | VK_DEBUG_REPORT_WARNING_BIT_EXT;
        info.pfnCallback = ReportValidation;
        if (create)
            create(instance.vkInstance(), &info, nullptr, &instanceOwner->debugCallback);
    }

    vkGetPhysicalDeviceSurfaceFormatsKHR = reinterpret_cast<PFN_vkGetPhysicalDeviceSurfaceFormatsKHR>(
        instance.getInstanceProcAddr("vkGetPhysicalDeviceSurfaceFormatsKHR"));
    vkGetPhysicalDeviceSurfaceCapabilitiesKHR = reinterpret_cast<PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR>(
        instance.getInstanceProcAddr("vkGetPhysicalDeviceSurfaceCapabilitiesKHR"));

    uint32_t count = 0;
    vkEnumeratePhysicalDevices(instance.vkInstance(), &count, nullptr);
    std::vector<VkPhysicalDevice> candidates(count);
    vkEnumeratePhysicalDevices(instance.vkInstance(), &count, candidates.data());
    int bestRank = -1;
    for (VkPhysicalDevice candidate : candidates) {
        VkPhysicalDeviceProperties properties{};
        vkGetPhysicalDeviceProperties(candidate, &properties);
        if (PhysicalDeviceRank(properties.deviceType) > bestRank) {
            bestRank = PhysicalDeviceRank(properties.deviceType);
            physicalDevice = candidate;
        }
    }
    if (!physicalDevice) {
        LOG(Logger::Warning, "Render", "No Vulkan device found");
        return;
    }
    device = CreateDevice();
}

VulkanContext::~VulkanContext() = default;

std::shared_ptr<VulkanContext> VulkanContext::GetContext(int index)
{
    std::lock_guard lock(registryMutex);
    auto &context = Registry()[index];
    if (!context)
        context.reset(new VulkanContext);
    return context;
}

void VulkanContext::DestroyAllContexts()
{
    std::map<int, std::shared_ptr<VulkanContext>> dropped;
    {
        std::lock_guard lock(registryMutex);
        dropped.swap(Registry());
    }
}

QVulkanInstance *VulkanContext::GetInstance() const
{
    return &instanceOwner->instance;
}

std::shared_ptr<Device> VulkanContext::GetDevice() const
{
    std::lock_guard lock(deviceMutex);
    return device;
}

std::shared_ptr<Device> VulkanContext::CreateDevice() const
{
    if (!physicalDevice)
        return {};
    auto created = std::make_shared<Device>(instanceOwner, instanceOwner->instance.vkInstance(), physicalDevice);
    if (!created->IsValid())
        return {};
    // Qt keeps the device functions it resolves through an instance by device handle, and drops them
    // only for devices it made and destroyed itself; its memory allocator even resolves a device of
    // another instance (a Qt Quick view's own) through the instance of the QRhi made last, which may
    // be ours. A table left under a handle that comes back for this device would reach Qt Quick's
    // QRhi: functions of a device that is gone, resolved without our instance's layers.
    instanceOwner->instance.resetDeviceFunctions(created->logicalDevice);
    return created;
}

void VulkanContext::ResetDevice()
{
    LOG(Logger::Warning, "Render", "Resetting the Vulkan device");
    auto fresh = CreateDevice();
    {
        std::lock_guard lock(deviceMutex);
        device = std::move(fresh);
    }
    emit DeviceReset();
}

} // namespace Corvanta::Render
