/*
 * Keeps the noise suppression level in the room, so it is remembered even while no local stream
 * can take it.
 */
#include "StreamRoom.h"

#include "StreamItem.h"

void StreamRoom::SetNoiseSuppressionLevel(int level)
{
    noiseSuppressionLevel = level;
    if (const auto local = GetLocalStream())
        local->SetNoiseSuppressionLevel(static_cast<Corvanta::NoiseSuppressionLevel>(level));
}
