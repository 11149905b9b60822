#pragma once

#include <QObject>

namespace Corvanta::Render {

// The Vulkan instance, device and queues shared by every window of the client.
class VulkanContext : public QObject {
    Q_OBJECT
public:
    // Ends every context; called once when the application shuts down.
    static void DestroyAllContexts();
};

} // namespace Corvanta::Render
