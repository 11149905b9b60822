/*
 * Keeps the wanted video and audio of one stream and hands the whole configuration to the engine
 * call that fits its direction. SetVideo and SetAudio are the ways in; Hold and Release go through
 * SetVideo.
 */
#include "StreamSubscription.h"

#include "Corvanta/VideoRoom.h"

StreamSubscription::StreamSubscription(std::shared_ptr<Corvanta::VideoRoom> engine, std::string streamId,
                                       std::optional<Corvanta::StreamDirection> direction,
                                       std::function<bool()> recording)
    : engine(std::move(engine)), streamId(std::move(streamId)), direction(direction), recording(std::move(recording))
{
}

void StreamSubscription::Apply(const Corvanta::StreamComponentConfiguration &applied) const
{
    if (!engine || streamId.empty() || !direction)
        return;
    if (*direction == Corvanta::StreamDirection::Outgoing)
        engine->ConfigureOutgoingStream(streamId, applied);
    else if (*direction == Corvanta::StreamDirection::Incoming)
        engine->ConfigureIncomingStream(streamId, applied);
}

void StreamSubscription::SetVideo(bool enabled)
{
    // While recording, a switch-off is dropped altogether, so a held stream does not remember it
    // either.
    if (!enabled && recording())
        return;
    if (held) {
        rememberedVideo = enabled;
        return;
    }
    // Applying under the lock keeps the engine's calls in the order of the changes.
    std::lock_guard lock(mutex);
    configuration.video = enabled;
    Apply(configuration);
}

void StreamSubscription::SetAudio(bool enabled)
{
    if (!enabled && recording())
        return;
    std::lock_guard lock(mutex);
    configuration.audio = enabled;
    Apply(configuration);
}

void StreamSubscription::Hold()
{
    if (held)
        return;
    bool asked = true;
    {
        std::lock_guard lock(mutex);
        asked = configuration.video.value_or(true);
    }
    // Has to come before `held` is set, or the switch-off would only be remembered.
    SetVideo(false);
    held = true;
    rememberedVideo = asked;
}

void StreamSubscription::Release()
{
    if (!held)
        return;
    // Cleared first, or SetVideo would remember the value again instead of applying it.
    held = false;
    SetVideo(rememberedVideo);
}
