/*
 * Implements the room back end as one shared object that forwards its calls and stores almost
 * nothing. Callers reach it through Instance() and the RoomBackend interface. Its own state is a
 * map of capture cards behind a mutex, which the StreamSettings form of PublishStream fills and
 * StopOutgoingStream clears.
 */
#pragma once

#include "Backend/RoomBackend.h"

#include <map>
#include <mutex>

namespace Corvanta::Demo {

// The demo's live room: the room engine plays the room of the demo data, its data channel carries the
// messages, and what the client asks of the media engine and the moderation is kept in the
// client-traffic record.
class DemoRoomBackend final : public Backend::RoomBackend {
public:
    // The constructor is private, so this is the way to the object; it is created by the first
    // call.
    static DemoRoomBackend &Instance();

    // Also creates the room engine if it does not exist yet, so the calling thread matters.
    void SetRoomDelegate(std::weak_ptr<VideoRoomDelegate> delegate) override;
    std::shared_ptr<VideoRoomDelegate> GetRoomDelegate() const override;
    int StartRoom(std::weak_ptr<VideoRoomDelegate> delegate, const Backend::RoomJoin &join) override;
    void StopRoom() override;
    std::string GetLocalUserId() const override;
    std::string GetStreamDisplayName(const std::string &streamId) const override;
    bool IsPublisherStream(const std::string &streamId) const override;
    std::vector<Participant> GetParticipants() const override;
    void PublishStream(const std::string &streamId, const OutgoingStreamSettings &settings) override;
    // The overload is chosen by the type of the settings, and this is the one that may occupy a
    // capture card.
    void PublishStream(const std::string &streamId, const StreamSettings &settings) override;
    void StopOutgoingStream(const std::string &streamId) override;
    void EndAllCaptures() override;
    std::string GetActiveSpeaker(const std::vector<std::string> &excluded) const override;
    std::optional<Backend::ConnectivityStats> GetParticipantStats(const std::string &streamId) const override;
    bool SendDataChannelMessage(const std::string &text) override;
    void PublishRemoteApp(const std::string &roomId, const std::string &remoteAppId,
                          const std::string &streamName, const std::string &appTitle) override;
    bool EndRemoteApp(const std::string &remoteAppId) override;

    void ConfigureStream(const std::string &streamId, const StreamComponentConfiguration &configuration,
                         bool outgoing) override;
    void RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart) override;
    void RestartInboundPeerConnection(const std::string &streamId,
                                      const StreamComponentConfiguration &configuration) override;
    // True for any stream id that is not empty; it does not mean that a capture was changed.
    bool ApplyStreamSettings(const std::string &streamId, int width, int height, int frameRate) override;
    void ClearStreamState(const std::string &streamId) override;
    void SetVideoDecoding(const std::string &streamId, bool decoded) override;
    void SetVideoShownSize(const std::string &streamId, int width, int height) override;
    // When delayed, the delegate is asked after 500 ms instead of during the call.
    void BroadcastLocalState(bool delayed) override;
    void BroadcastStreamsMetadata() override;

    void MuteParticipant(const std::string &id) override;
    void MuteAll() override;
    void KickFromRoom(const std::string &id) override;

private:
    DemoRoomBackend() = default;
    // A capture card whose input a published stream captures shows it in its input status.
    void BeginDeckLinkCapture(const std::string &streamId, const StreamSettings &settings);
    // Has no effect for a stream without a recorded card, so it can be called for every stopped
    // stream.
    void EndDeckLinkCapture(const std::string &streamId);

    // Guards deckLinkCaptures and is not held while a device's status is set.
    std::mutex deckLinkCaptureMutex;
    // From stream id to the device id of its card. Publishing again under the same stream id
    // overwrites the entry.
    std::map<std::string, uint64_t> deckLinkCaptures;
};

} // namespace Corvanta::Demo
