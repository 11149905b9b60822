/*
 * Records what the engine reports to one room member, so that a test can poll it while media still
 * arrives. The picture, sound and level callbacks fill one `Received` per stream id, and the other
 * notifications append to lists, under one mutex that the readers take too before they return
 * copies. Only the connection counts stay outside it, as atomics. The media callbacks hold a bare
 * `this`, so a member has to outlive every callback the engine may still call.
 */
#pragma once

#include "PaintedNumber.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoFrameBuffer.h>
#include <Corvanta/VideoRoomDelegate.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The room delegate of one member a test plays: what the engine tells it, recorded on the engine's
// threads for the test to look at.
class RoomMember : public Corvanta::VideoRoomDelegate {
public:
    RoomMember(std::string userId, std::string displayName)
        : userId(std::move(userId)), displayName(std::move(displayName))
    {
    }

    struct Received {
        int64_t frames = 0;
        int width = 0;
        int height = 0;
        int64_t lastFrameNumber = 0;
        // Shares the newest frame rather than copying its pixels; a copy of `Received` keeps that
        // buffer alive after later frames replace it here.
        std::shared_ptr<Corvanta::VideoFrameBuffer> last;
        int64_t soundFrames = 0;
        int sampleRate = 0;
        int channels = 0;
        float loudest = 0;
        // Samples between the first channel's rising edges, for the pitch of a tone. An edge counts
        // where the sound rises from below -ToneEdge to above +ToneEdge, so that the quiet noise of a
        // gap (a late packet made up by the decoder) adds no edges of its own.
        std::vector<int64_t> periods;
        // -1 until the first rising edge, which therefore starts the count without yielding a
        // period; from then on, the samples since the latest edge.
        int64_t sinceRise = -1;
        bool belowEdge = false;

        // The tone's frequency by the median of its periods; 0 without two rising edges.
        double ToneHz() const
        {
            if (periods.empty() || sampleRate <= 0)
                return 0;
            // Sorted in a copy, because `periods` has to keep its order of arrival and this method
            // is const.
            std::vector<int64_t> sorted = periods;
            std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
            // Periods of 109, 109 and 250 samples at 48000 Hz have the median 109 and give about
            // 440 Hz; one period stretched by a gap does not shift the result as it would a mean.
            // An even count takes the upper of the two middle values.
            return double(sampleRate) / double(sorted[sorted.size() / 2]);
        }
    };
    // In raw 16-bit sample units, about 3% of full scale. A tone that does not pass it in both
    // directions records no periods, so `ToneHz` stays 0.
    static constexpr int16_t ToneEdge = 1000;

    std::string GetUserId() const override { return userId; }
    std::string GetUserDisplayName() const override { return displayName; }
    // Reads `localStreamId` without the mutex, so a test sets it before the engine can ask.
    std::string GetLocalStreamId() const override { return localStreamId.empty() ? CameraOf(userId) : localStreamId; }
    void RoomConnected() override { ++connected; }
    void RoomConnectionFailed() override { ++failed; }
    void ParticipantListUpdated(const std::vector<std::string> &list) override
    {
        std::lock_guard lock(mutex);
        participants = list;
    }
    void OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &, const std::string &id,
                             const std::string &name) override
    {
        std::lock_guard lock(mutex);
        outgoing.push_back(id);
        outgoingNames[id] = name;
    }
    void IncomingStreamAdded(const std::string &id) override
    {
        std::lock_guard lock(mutex);
        incoming.push_back(id);
    }
    void StreamRemoved(const std::string &id, int) override
    {
        std::lock_guard lock(mutex);
        // The stream stays in `incoming` or `outgoing`: these lists are a history, and
        // `HasIncoming` and `HasStream` remain true after a removal.
        removed.push_back(id);
    }
    bool HasStream(const std::string &id) const override
    {
        std::lock_guard lock(mutex);
        return std::find(outgoing.begin(), outgoing.end(), id) != outgoing.end();
    }
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &id) override
    {
        // The id is captured by value, since the callback outlives the reference passed in.
        return [this, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            std::lock_guard lock(mutex);
            auto &stream = received[id];
            ++stream.frames;
            stream.width = frame->GetWidth();
            stream.height = frame->GetHeight();
            stream.lastFrameNumber = frame->GetFrameNumber();
            stream.last = frame;
        };
    }
    Corvanta::AudioSampleCallback GetAudioSampleCallback(const std::string &id) override
    {
        return [this, id](const uint8_t *data, int32_t frames, int32_t rate, uint64_t channels, uint64_t, int64_t) {
            const auto *samples = reinterpret_cast<const int16_t *>(data);
            std::lock_guard lock(mutex);
            auto &stream = received[id];
            stream.soundFrames += frames;
            stream.sampleRate = rate;
            stream.channels = static_cast<int>(channels);
            for (int32_t i = 0; i < frames; ++i) {
                // Samples are interleaved, so this picks the first channel: with two channels,
                // frame 3 reads `samples[6]`.
                const int16_t sample = samples[static_cast<size_t>(i) * channels];
                // Counted before the edge test, so that the edge's own sample belongs to the
                // period: rises at samples 10 and 119 give 109. The count lives in `stream`, so a
                // period may span two callbacks.
                if (stream.sinceRise >= 0)
                    ++stream.sinceRise;
                // Samples between the two thresholds change nothing, so wavering around zero
                // cannot count as a second edge.
                if (sample < -ToneEdge) {
                    stream.belowEdge = true;
                } else if (sample > ToneEdge && stream.belowEdge) {
                    stream.belowEdge = false;
                    if (stream.sinceRise > 0)
                        stream.periods.push_back(stream.sinceRise);
                    stream.sinceRise = 0;
                }
            }
        };
    }
    Corvanta::AudioLevelsCallback GetAudioLevelsCallback(const std::string &id) override
    {
        return [this, id](float level) {
            std::lock_guard lock(mutex);
            auto &stream = received[id];
            stream.loudest = std::max(stream.loudest, level);
        };
    }
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &message) override
    {
        std::lock_guard lock(mutex);
        messages.push_back(message);
    }

    static std::string CameraOf(const std::string &user)
    {
        return Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, user, "camera").ToString(true);
    }
    Received ReceivedOf(const std::string &id) const
    {
        std::lock_guard lock(mutex);
        const auto it = received.find(id);
        // An id that has delivered nothing yet reads as zeros, and asking does not add an entry.
        return it == received.end() ? Received{} : it->second;
    }
    int64_t FramesOf(const std::string &id) const { return ReceivedOf(id).frames; }
    std::vector<std::string> Participants() const
    {
        std::lock_guard lock(mutex);
        return participants;
    }
    bool HasIncoming(const std::string &id) const
    {
        std::lock_guard lock(mutex);
        return std::find(incoming.begin(), incoming.end(), id) != incoming.end();
    }
    // The name the engine gave an outgoing stream; none before the engine announced it.
    std::optional<std::string> OutgoingNameOf(const std::string &id) const
    {
        std::lock_guard lock(mutex);
        const auto it = outgoingNames.find(id);
        return it == outgoingNames.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::vector<std::string> Incoming() const
    {
        std::lock_guard lock(mutex);
        return incoming;
    }
    bool WasRemoved(const std::string &id) const
    {
        std::lock_guard lock(mutex);
        return std::find(removed.begin(), removed.end(), id) != removed.end();
    }
    std::vector<Corvanta::DataChannelMessage> Messages() const
    {
        std::lock_guard lock(mutex);
        return messages;
    }

    const std::string userId;
    const std::string displayName;
    // Empty: the member's camera, published by the engine as a test picture.
    std::string localStreamId;
    std::atomic<int> connected = 0;
    std::atomic<int> failed = 0;

private:
    // Mutable so that const readers can lock it. It is not recursive: code that holds it must not
    // call another method that locks.
    mutable std::mutex mutex;
    std::vector<std::string> participants;
    std::vector<std::string> outgoing;
    std::map<std::string, std::string> outgoingNames;
    std::vector<std::string> incoming;
    std::vector<std::string> removed;
    std::map<std::string, Received> received;
    std::vector<Corvanta::DataChannelMessage> messages;
};
