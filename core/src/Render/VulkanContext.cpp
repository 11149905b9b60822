#include "Corvanta/Render/VulkanContext.h"

namespace Corvanta::Render {

void VulkanContext::DestroyAllContexts()
{
}

} // namespace Corvanta::Render
