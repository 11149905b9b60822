#pragma once

#include <Corvanta/VideoRoomDelegate.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// The console client's room delegate: answers the engine from the values of one connection, keeps
// the ids of the room's streams and hands the connection, the participant lists, data-channel
// messages and the request for the stream's settings to the functions it was made with. It renders
// and plays nothing, and has the room send it no video of the streams it receives.
class RoomHandler : public Corvanta::VideoRoomDelegate {
public:
    using ConnectedCallback = std::function<void()>;
    using ParticipantsCallback = std::function<void(std::vector<std::string>)>;
    using DataChannelCallback = std::function<void(const Corvanta::DataChannelMessage &)>;
    using BasicSettingsProvider = std::function<Corvanta::BasicStreamSettings()>;
    using StreamFailedCallback = std::function<void(const std::string &reason)>;
    using ConnectionFailedCallback = std::function<void(const std::string &reason)>;

    RoomHandler(const std::string &roomId, const std::string &userId, const std::string &mainStreamId,
                const std::string &displayName, const ConnectedCallback &connected,
                const ParticipantsCallback &participants, const DataChannelCallback &dataChannel,
                const BasicSettingsProvider &basicSettings);

    // Hears, on the engine's thread, when the source of the client's stream fails for good.
    void SetStreamFailedCallback(StreamFailedCallback callback) { streamFailed = std::move(callback); }

    std::string GetRoomId() const override { return roomId; }
    std::string GetUserId() const override { return userId; }
    void RoomConnected() override;
    void RoomConnectionFailed() override;
    void RoomConnectionFailedBecause(const std::string &reason) override;
    // Who hears that the room refused the connection or lost it, and why (empty when the engine did not
    // say); set before the connection starts.
    void SetConnectionFailedCallback(ConnectionFailedCallback callback) { failed = std::move(callback); }
    void ParticipantListUpdated(const std::vector<std::string> &participants) override;
    void OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &, const std::string &streamId,
                             const std::string &) override;
    void IncomingStreamAdded(const std::string &streamId) override;
    void BroadcastStateRequested() override;
    // A member who joined hears, once they have subscribed, who may control the client's screen.
    void ParticipantJoined(const std::string &userId, bool broadcast) override;
    void DummyStreamAdded(const std::string &streamId, const std::string &) override;
    void StreamRemoved(const std::string &streamId, int) override;
    void OutgoingStreamFailed(const std::string &streamId, const std::string &reason) override;
    std::string GetLocalStreamId() const override { return mainStreamId; }
    std::string GetUserDisplayName() const override { return displayName; }
    // The console client publishes no camera of its own.
    bool ClientFlag() const override { return false; }
    Corvanta::BasicStreamSettings GetBasicStreamSettings() override;
    bool HasStream(const std::string &streamId) const override;
    bool IsOwnStream(const Corvanta::StreamIdentifier &identifier) const override;
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &) override;
    Corvanta::AudioSampleCallback GetAudioSampleCallback(const std::string &) override;
    Corvanta::AudioLevelsCallback GetAudioLevelsCallback(const std::string &) override;
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &message) override;

private:
    void AddStreamId(const std::string &streamId);

    const std::string roomId;
    const std::string userId;
    // The engine announces streams on its own threads.
    mutable std::mutex streamIdsMutex;
    std::set<std::string> knownStreamIds;
    const std::string mainStreamId;
    const std::string displayName;
    const ConnectedCallback connected;
    const ParticipantsCallback participants;
    const DataChannelCallback dataChannel;
    const BasicSettingsProvider basicSettings;
    ConnectionFailedCallback failed;
    // Why the connection failed, as the engine said it just before the failure (on its thread).
    std::string failureReason;
    StreamFailedCallback streamFailed;
};
