/*
 * Holds one shared instance of each manager for the whole process. Each is built on the first call
 * to its Instance, and concurrent first calls still construct just one.
 */
#include "Corvanta/DeckLinkManager.h"
#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"

namespace Corvanta::Stream {

std::shared_ptr<AudioPlaybackDeviceManager> AudioPlaybackDeviceManager::Instance()
{
    static std::shared_ptr<AudioPlaybackDeviceManager> instance(new AudioPlaybackDeviceManager);
    return instance;
}

} // namespace Corvanta::Stream

namespace Corvanta {

std::shared_ptr<DeckLinkManager> DeckLinkManager::Instance()
{
    static std::shared_ptr<DeckLinkManager> instance(new DeckLinkManager);
    return instance;
}

} // namespace Corvanta
