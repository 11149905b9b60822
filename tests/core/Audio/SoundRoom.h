#pragma once

#include <Corvanta/VideoRoomDelegate.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

// A room delegate as the core's tests need one for sound: it names the demo room and its user, holds
// the room-wide playback mute, and counts the blocks the core hands to each stream's audio-sample
// callback with the format they came in.
class SoundRoom : public Corvanta::VideoRoomDelegate {
public:
    struct Received {
        int64_t blocks = 0;
        int64_t frames = 0;
        int32_t sampleRate = 0;
        uint64_t channels = 0;
        uint64_t bytesPerSample = 0;
    };

    std::string GetRoomId() const override { return "room-studio"; }
    std::string GetUserId() const override { return "user-sound"; }
    std::string GetUserDisplayName() const override { return "Sound Check"; }
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &) override {}
    bool IsRoomAudioPlaybackMuted() const override { return muted; }
    void SetMuted(bool on) { muted = on; }

    Corvanta::AudioSampleCallback GetAudioSampleCallback(const std::string &streamId) override
    {
        return [this, streamId](const uint8_t *, int32_t frames, int32_t rate, uint64_t channels, uint64_t bytes,
                                int64_t) {
            std::lock_guard lock(mutex);
            Received &stream = received[streamId];
            ++stream.blocks;
            stream.frames += frames;
            stream.sampleRate = rate;
            stream.channels = channels;
            stream.bytesPerSample = bytes;
        };
    }

    Received ReceivedOf(const std::string &streamId) const
    {
        std::lock_guard lock(mutex);
        const auto it = received.find(streamId);
        return it == received.end() ? Received{} : it->second;
    }

private:
    std::atomic<bool> muted = false;
    mutable std::mutex mutex;
    std::map<std::string, Received> received;
};
