#pragma once

#include "Corvanta/VideoRoomDelegate.h"
#include "Streams/AudioBlock.h"
#include "Streams/AudioMix.h"

#include <memory>
#include <string>

namespace Corvanta {

class StreamCapture;

// The one road of the sound of a stream this client publishes, from its source (PublishedMedia's
// audio sink, a local microphone) to the room: while the capture's audio switch is on (the stream's
// mute, push-to-talk) each block, at the capture's volume (CaptureVolume.h), drives the stream's meter, plays on the speaker when the stream is
// one to hear locally (a file or URL; never a microphone, which would feed back), and goes on to the
// engine, which carries it to the room. While the switch is off nothing goes out, and the meter shows
// no sound. A copyable callable: hand it to PublishedMedia::Start as the audio sink.
class OutgoingAudio {
public:
    OutgoingAudio(std::string streamId, std::weak_ptr<StreamCapture> capture, AudioBlockSink engine,
                  bool playsLocally);

    void operator()(const AudioBlock &block) const;

private:
    std::string streamId;
    std::weak_ptr<StreamCapture> capture;
    AudioBlockSink engine;
    bool playsLocally;
};

// The stream's sound ended (a published stream stopped, a received one left the room): what still
// waits for the speaker is dropped, and the meter shows no sound.
void EndStreamAudio(const std::string &streamId);

// The one road of the sound of a stream this client receives, once the engine has decoded it (a
// Janus room's Opus): its meter (no sound while the publisher has switched its audio off), the
// speaker's mix under the stream's id, and the room delegate's audio-sample callback of the stream
// (GetAudioSampleCallback), which gets the block exactly as StreamItem::HandleAudioSamples takes it:
// the samples, the frame count, the sample rate, the channel count, 2 bytes per sample and the time
// stamp in microseconds. Made once per stream, it finds the stream's way into the speaker's mix once;
// call it on the engine's receiving thread, one block at a time.
class IncomingAudio {
public:
    explicit IncomingAudio(std::string streamId);

    void Deliver(const AudioBlock &block, const AudioSampleCallback &delegate);

private:
    const std::string streamId;
    const std::shared_ptr<AudioMix::Feed> speaker;
};

// The block handed to a delegate's audio-sample callback, as above.
void CallAudioSampleCallback(const AudioSampleCallback &callback, const AudioBlock &block);

} // namespace Corvanta
