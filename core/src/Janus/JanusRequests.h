#pragma once

#include "Janus/JanusMessages.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The requests the engine sends, beside the reader of the answers. Each is the body of one message of
// the Janus API without its transaction, session and handle, which the signalling adds.
namespace Corvanta::Janus::Requests {

// The WebSocket subprotocol the server speaks, and the largest message the client reads of it: the
// server's messages are small JSON documents (a session description is a few kilobytes).
inline constexpr auto SubProtocol = "janus-protocol";
inline constexpr std::int64_t MaxMessageBytes = 4 * 1024 * 1024;

nlohmann::json CreateSession(const std::string &token);
nlohmann::json Attach();
nlohmann::json Keepalive();
nlohmann::json Detach();
nlohmann::json HangUp();
nlohmann::json DestroySession();
nlohmann::json Trickle(const IceCandidate &candidate);

// Messages to the VideoRoom plugin ("janus": "message"), with an offer or answer where they carry one.
nlohmann::json RoomExists(uint64_t room);
nlohmann::json ListRooms();
// A room for up to `publishers` feeds; the secret guards its later changes.
nlohmann::json CreateRoom(uint64_t room, const std::string &pin, const std::string &secret,
                          const std::string &videoCodec);
nlohmann::json JoinAsPublisher(uint64_t room, const std::string &display, const std::string &pin);
nlohmann::json Publish(const std::string &display, const Jsep &offer);
nlohmann::json Unpublish();
nlohmann::json Leave();
// A moderator's requests, with the room's secret where the room has one.
nlohmann::json Moderate(uint64_t room, const std::string &secret, uint64_t feed, const std::string &mid, bool mute);
nlohmann::json Kick(uint64_t room, const std::string &secret, uint64_t feed);
// One medium of a feed to receive; an empty mid takes all of the feed's media.
struct FeedMedium {
    uint64_t feed = 0;
    std::string mid;
    friend bool operator==(const FeedMedium &, const FeedMedium &) = default;
};
nlohmann::json JoinAsSubscriber(uint64_t room, uint64_t privateId, const std::string &pin,
                                const std::vector<FeedMedium> &media);
nlohmann::json UpdateSubscription(const std::vector<FeedMedium> &subscribe, const std::vector<FeedMedium> &unsubscribe);
nlohmann::json Start(const Jsep &answer);
// Which media of the subscription's feeds reach the subscriber: the mids switched on or off.
nlohmann::json ConfigureSubscription(const std::vector<std::pair<std::string, bool>> &mids);
// Which layer of a simulcast video the subscriber receives on that mid (0 the lowest).
nlohmann::json ChooseSimulcastLayer(const std::string &mid, int layer);

} // namespace Corvanta::Janus::Requests
