#include "modules/Renderer/VulkanWindow/FrameFailureBackOff.h"

#include <algorithm>

FrameFailureBackOff::FrameFailureBackOff(Delay firstDelay, Delay ceilingDelay)
    : first(firstDelay), ceiling(std::max(firstDelay, ceilingDelay))
{
}

FrameFailureBackOff::Step FrameFailureBackOff::Fail(const std::string &newCause)
{
    Step step;
    step.report = newCause != cause;
    repeats = step.report ? 1 : repeats + 1;
    cause = newCause;
    ++attempts;
    // The wait keeps growing when the cause changes: failures that alternate (a lost surface, then a
    // swap chain that cannot be made for it) must not bring back a frame-rate loop.
    next = next == Delay(0) ? first : std::min(next * 2, ceiling);
    step.wait = next;
    step.repeats = repeats;
    return step;
}

bool FrameFailureBackOff::Succeed()
{
    const bool recovered = IsFailing();
    cause.clear();
    repeats = 0;
    attempts = 0;
    next = Delay(0);
    return recovered;
}
