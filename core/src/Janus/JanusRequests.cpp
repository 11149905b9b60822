/*
 * Builds the JSON of what this client asks of the Janus server; it sends nothing and keeps no
 * state. Requests about the session, a handle or its connection are flat objects with their own
 * "janus" verb, while those for the VideoRoom plugin go through Message, which nests them under
 * "body". The handle is not part of the JSON: the caller gives it to the signaling beside the
 * request. A stream is published by Attach, JoinAsPublisher and Publish in that order, and ended
 * by Unpublish and then Detach.
 */
#include "Janus/JanusRequests.h"

namespace Corvanta::Janus::Requests {
namespace {

using Json = nlohmann::json;

constexpr auto VideoRoomPlugin = "janus.plugin.videoroom";
// Enough for the rooms of a team; the server refuses publishers beyond it.
constexpr int RoomPublishers = 32;
// How often (seconds) a publisher is asked for a key frame, so that a member who joins late sees
// pictures soon.
constexpr int KeyFrameRequestSeconds = 2;

// The jsep is read only during the call and its strings are copied, so a pointer to the caller's
// reference is enough. With null the key is left out.
Json Message(Json body, const Jsep *jsep = nullptr)
{
    Json message = {{"janus", "message"}, {"body", std::move(body)}};
    if (jsep)
        message["jsep"] = {{"type", jsep->type}, {"sdp", jsep->sdp}};
    return message;
}

// An entry without a mid names the whole feed: {7, ""} and {7, "1"} become
// [{"feed":7},{"feed":7,"mid":"1"}].
Json Feeds(const std::vector<FeedMedium> &media)
{
    // A default Json is null; starting from an array keeps an empty list as [].
    Json list = Json::array();
    for (const auto &medium : media) {
        Json entry = {{"feed", medium.feed}};
        if (!medium.mid.empty())
            entry["mid"] = medium.mid;
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

Json CreateSession(const std::string &token)
{
    Json request = {{"janus", "create"}};
    if (!token.empty())
        request["token"] = token;
    return request;
}

Json Attach()
{
    return {{"janus", "attach"}, {"plugin", VideoRoomPlugin}};
}

Json Keepalive()
{
    return {{"janus", "keepalive"}};
}

Json Detach()
{
    return {{"janus", "detach"}};
}

Json HangUp()
{
    return {{"janus", "hangup"}};
}

Json DestroySession()
{
    return {{"janus", "destroy"}};
}

// The end of the candidates is sent as {"completed":true} alone; the candidate's other fields are
// then ignored.
Json Trickle(const IceCandidate &candidate)
{
    Json value;
    if (candidate.completed)
        value = {{"completed", true}};
    else
        value = {{"candidate", candidate.candidate}, {"sdpMLineIndex", candidate.sdpMLineIndex}};
    return {{"janus", "trickle"}, {"candidate", std::move(value)}};
}

Json RoomExists(uint64_t room)
{
    return Message({{"request", "exists"}, {"room", room}});
}

Json ListRooms()
{
    return Message({{"request", "list"}});
}

// An empty codec falls back to vp8, and an empty pin leaves the key out, so the room asks for
// none.
Json CreateRoom(uint64_t room, const std::string &pin, const std::string &secret, const std::string &videoCodec)
{
    Json body = {{"request", "create"},     {"room", room},
                 {"publishers", RoomPublishers}, {"fir_freq", KeyFrameRequestSeconds},
                 {"notify_joining", true},  {"videocodec", videoCodec.empty() ? "vp8" : videoCodec},
                 {"audiocodec", "opus"},    {"secret", secret}};
    if (!pin.empty())
        body["pin"] = pin;
    return Message(std::move(body));
}

Json JoinAsPublisher(uint64_t room, const std::string &display, const std::string &pin)
{
    Json body = {{"request", "join"}, {"ptype", "publisher"}, {"room", room}, {"display", display}};
    if (!pin.empty())
        body["pin"] = pin;
    return Message(std::move(body));
}

Json Publish(const std::string &display, const Jsep &offer)
{
    return Message({{"request", "publish"}, {"display", display}}, &offer);
}

Json Unpublish()
{
    return Message({{"request", "unpublish"}});
}

Json Leave()
{
    return Message({{"request", "leave"}});
}

// Reaches one medium of one feed, so a feed with two sounds takes two requests. With mute false
// the same request lifts the mute.
Json Moderate(uint64_t room, const std::string &secret, uint64_t feed, const std::string &mid, bool mute)
{
    Json body = {{"request", "moderate"}, {"room", room}, {"id", feed}, {"mid", mid}, {"mute", mute}};
    if (!secret.empty())
        body["secret"] = secret;
    return Message(std::move(body));
}

// Removes one feed; as each published stream joins with a feed of its own, a member with three
// streams takes three kicks.
Json Kick(uint64_t room, const std::string &secret, uint64_t feed)
{
    Json body = {{"request", "kick"}, {"room", room}, {"id", feed}};
    if (!secret.empty())
        body["secret"] = secret;
    return Message(std::move(body));
}

// A privateId of 0 stands for none and is not sent.
Json JoinAsSubscriber(uint64_t room, uint64_t privateId, const std::string &pin, const std::vector<FeedMedium> &media)
{
    Json body = {{"request", "join"}, {"ptype", "subscriber"}, {"room", room}, {"streams", Feeds(media)}};
    if (privateId != 0)
        body["private_id"] = privateId;
    if (!pin.empty())
        body["pin"] = pin;
    return Message(std::move(body));
}

// One request can add and drop media together; an empty list leaves its key out.
Json UpdateSubscription(const std::vector<FeedMedium> &subscribe, const std::vector<FeedMedium> &unsubscribe)
{
    Json body = {{"request", "update"}};
    if (!subscribe.empty())
        body["subscribe"] = Feeds(subscribe);
    if (!unsubscribe.empty())
        body["unsubscribe"] = Feeds(unsubscribe);
    return Message(std::move(body));
}

// Here the server made the offer and this side answers, the reverse of Publish.
Json Start(const Jsep &answer)
{
    return Message({{"request", "start"}}, &answer);
}

Json ConfigureSubscription(const std::vector<std::pair<std::string, bool>> &mids)
{
    Json streams = Json::array();
    for (const auto &[mid, send] : mids)
        streams.push_back({{"mid", mid}, {"send", send}});
    return Message({{"request", "configure"}, {"streams", std::move(streams)}});
}

// Json::array keeps the single entry a list: mid "0" and layer 1 give
// "streams":[{"mid":"0","substream":1}].
Json ChooseSimulcastLayer(const std::string &mid, int layer)
{
    return Message({{"request", "configure"}, {"streams", Json::array({{{"mid", mid}, {"substream", layer}}})}});
}

} // namespace Corvanta::Janus::Requests
