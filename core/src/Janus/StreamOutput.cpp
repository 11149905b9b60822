/*
 * Passes one stream's pictures and sound to callbacks that can be set and cleared while media
 * arrives. One mutex guards the callbacks and the roster and stays held during delivery, so a
 * callback must not call Connect, Disconnect or SetRoster on the same object.
 */
#include "Janus/StreamOutput.h"

#include "Corvanta/VideoFrameBuffer.h"
#include "Janus/JanusRoster.h"
#include "Streams/StreamAudio.h"

namespace Corvanta::Janus {

StreamOutput::StreamOutput(std::string id, bool number) : streamId(std::move(id)), numberFrames(number), sound(streamId)
{
}

void StreamOutput::Connect(VideoFrameCallback newFrames, AudioSampleCallback newSamples, AudioLevelsCallback newLevels)
{
    std::lock_guard lock(mutex);
    frames = std::move(newFrames);
    samples = std::move(newSamples);
    levels = std::move(newLevels);
    connected = true;
}

void StreamOutput::Disconnect()
{
    std::lock_guard lock(mutex);
    frames = {};
    samples = {};
    levels = {};
    connected = false;
    roster.reset();
}

void StreamOutput::SetRoster(std::shared_ptr<JanusRoster> newRoster)
{
    std::lock_guard lock(mutex);
    roster = std::move(newRoster);
}

void StreamOutput::DeliverFrame(const std::shared_ptr<VideoFrameBuffer> &frame)
{
    // Held while the callback runs, so that Disconnect returns only once no picture is on its way.
    std::lock_guard lock(mutex);
    if (!frames)
        return;
    // Pictures dropped for want of a callback are not counted, and the count runs on through a
    // later Connect, so numbers do not start again at 1.
    const int64_t delivered = ++framesDelivered;
    if (numberFrames)
        frame->SetFrameNumber(delivered);
    frames(frame);
}

void StreamOutput::DeliverSound(const AudioBlock &block, float peak)
{
    std::lock_guard lock(mutex);
    // The level reaches the roster even before Connect; only the sound and the levels callback
    // wait for it.
    if (roster)
        roster->SetLevel(streamId, peak);
    if (!connected)
        return;
    sound.Deliver(block, samples);
    if (levels)
        levels(peak);
}

} // namespace Corvanta::Janus
