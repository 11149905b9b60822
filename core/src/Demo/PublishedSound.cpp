/*
 * Holds the process-wide list of sound observers, created on first use.
 */
#include "Demo/PublishedSound.h"

namespace Corvanta::Demo {

PublishedSoundObservers &PublishedSound()
{
    static PublishedSoundObservers observers;
    return observers;
}

} // namespace Corvanta::Demo
