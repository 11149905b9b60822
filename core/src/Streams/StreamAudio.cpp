/*
 * Routes blocks of stream sound between the engine, the level meters, the speaker mix and the room
 * delegate's callback. Outgoing blocks pass a mute check and a volume step before they are
 * metered, played and sent on; incoming blocks go to the mix and the callback unscaled. Both
 * directions share the process-wide meter hub and playback mixer under the stream's id, which is
 * also how the end of a stream clears them.
 */
#include "Streams/StreamAudio.h"

#include "Corvanta/AudioUtils.h"
#include "Corvanta/CaptureVolume.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/VideoRoom.h"
#include "Streams/AudioMeterHub.h"
#include "Streams/AudioPlaybackMixer.h"

namespace Corvanta {

OutgoingAudio::OutgoingAudio(std::string streamId, std::weak_ptr<StreamCapture> capture, AudioBlockSink engine,
                             bool playsLocally)
    : streamId(std::move(streamId)), capture(std::move(capture)), engine(std::move(engine)), playsLocally(playsLocally)
{
}

void OutgoingAudio::operator()(const AudioBlock &block) const
{
    const auto live = capture.lock();
    // The capture is held weakly, so a block that arrives after its release is treated like a
    // muted one.
    if (!live || !live->IsAudioCaptureEnabled(false)) {
        AudioMeterHub::Instance().ReportNoSound(streamId);
        return;
    }
    // A file's sound comes at its volume already, from its timeline.
    AudioBlock sound = block;
    // Scaling works on the copy, because the caller's block is const; scaling a file's sound here
    // would apply its volume twice.
    if (!live->GetFilePlayback())
        sound.Scale(AudioUtils::ConvertVolumePositionToGain(GetCaptureVolume(*live)));
    AudioMeterHub::Instance().Measure(streamId, sound);
    if (playsLocally)
        AudioPlaybackMixer::Instance().Push(streamId, sound);
    if (engine)
        engine(sound);
}

void EndStreamAudio(const std::string &streamId)
{
    AudioPlaybackMixer::Instance().RemoveStream(streamId);
    AudioMeterHub::Instance().ReportNoSound(streamId);
}

void CallAudioSampleCallback(const AudioSampleCallback &callback, const AudioBlock &block)
{
    if (callback)
        callback(reinterpret_cast<const uint8_t *>(block.samples.data()), static_cast<int32_t>(block.Frames()),
                 block.sampleRate, static_cast<uint64_t>(block.channels), sizeof(int16_t), block.timestampUs);
}

// The feed is looked up by the member streamId, which is declared before speaker and so already
// built; the parameter has been moved from by then.
IncomingAudio::IncomingAudio(std::string id)
    : streamId(std::move(id)), speaker(AudioPlaybackMixer::Instance().FeedOf(streamId))
{
}

void IncomingAudio::Deliver(const AudioBlock &block, const AudioSampleCallback &delegate)
{
    // The stream's audio switch is asked only while a meter shows the stream.
    AudioMeterHub &meters = AudioMeterHub::Instance();
    if (meters.Watches(streamId)) {
        if (VideoRoom::Instance()->GetIncomingStreamManager()->IsAudioCaptureEnabled(streamId))
            meters.Measure(streamId, block);
        else
            meters.ReportNoSound(streamId);
    }
    // Reached whatever the audio switch says, since that check governs the meter alone.
    AudioPlaybackMixer::Instance().Push(*speaker, block);
    CallAudioSampleCallback(delegate, block);
}

} // namespace Corvanta
