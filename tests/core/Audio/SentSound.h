#pragma once

#include "SoundAnalysis.h"

#include "SoundServer.h"

#include "Demo/PublishedSound.h"
#include "Streams/AudioBlock.h"

#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/VideoRoom.h>

#include <mutex>
#include <string>
#include <vector>

// What the demo room's other members hear of this client's streams whose ids start with `idPrefix`
// (a whole id names one stream): the left channel of every block, in the order sent.
class SentSound {
public:
    explicit SentSound(std::string idPrefix) : prefix(std::move(idPrefix))
    {
        observer = Corvanta::Demo::PublishedSound().Add([this](const std::string &id, const Corvanta::AudioBlock &block) {
            if (id.rfind(prefix, 0) != 0)
                return;
            std::lock_guard lock(mutex);
            const auto channel = SoundAnalysis::Channel(block.samples, block.channels, 0);
            samples.insert(samples.end(), channel.begin(), channel.end());
        });
    }
    ~SentSound() { Corvanta::Demo::PublishedSound().Remove(observer); }
    SentSound(const SentSound &) = delete;
    SentSound &operator=(const SentSound &) = delete;

    std::vector<double> Samples() const
    {
        std::lock_guard lock(mutex);
        return samples;
    }
    // Forgets what was heard, so that what follows is measured alone.
    void Clear()
    {
        std::lock_guard lock(mutex);
        samples.clear();
    }

private:
    const std::string prefix;
    int observer = 0;
    mutable std::mutex mutex;
    std::vector<double> samples;
};

// A device stream of the sound server's microphone, started in the engine's room; its id, empty when
// the microphone is not offered.
inline std::string PublishMicrophoneStream()
{
    const auto microphone = Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(SoundServer::MicrophoneName);
    if (!microphone)
        return {};
    Corvanta::DeviceStreamParameters parameters;
    parameters.media.audioInputDevice = microphone->GetIndex();
    std::string streamId;
    Corvanta::VideoRoom::Instance()->StartOutgoingStream(Corvanta::DeviceStreamSettings(parameters), streamId);
    return streamId;
}
