#include "Janus/JanusModeration.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"
#include "Janus/JanusRequests.h"

#include <optional>

namespace Corvanta::Janus {
namespace {

constexpr auto ModerationCategory = "Janus";
// The VideoRoom's answers to a moderator without the room's secret, or with a wrong one.
constexpr int MissingElementCode = 429;
constexpr int JanusModerationUnauthorizedCode = 433;

// Why the server refused, in its words; none when it agreed. A refusal never repeats the secret.
std::optional<std::string> RefusalOf(const Message *answer, const std::string &failure, const std::string &secret)
{
    std::string text;
    int code = 0;
    if (!answer) {
        text = failure.empty() ? "no answer" : failure;
    } else if (const auto *error = std::get_if<Failure>(&answer->body)) {
        text = error->reason;
        code = error->code;
    } else if (const auto *success = std::get_if<Success>(&answer->body)) {
        const auto *refusal = success->room ? std::get_if<RoomFailure>(&*success->room) : nullptr;
        if (!refusal)
            return std::nullopt;
        text = refusal->text;
        code = refusal->code;
    } else {
        text = "an unexpected answer";
    }
    if (!secret.empty())
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
            text.replace(at, secret.size(), "…");
    if (code == JanusModerationUnauthorizedCode)
        text = "the room's secret is not the one this client was given: " + text;
    else if (code == MissingElementCode && secret.empty())
        text = "the room has a secret and this client was given none: " + text;
    return code == 0 ? text : text + " (" + std::to_string(code) + ")";
}

} // namespace

void JanusModeration::Mute(const std::string &id)
{
    auto stream = context.roster->FindStream(id);
    if (!stream)
        stream = context.roster->FindStream(StreamIdentifier(StreamType::Participant, id, "camera").ToString(true));
    if (!stream) {
        LOG(Logger::Warning, ModerationCategory, "Mute refused: nobody publishes %s in the room", id.c_str());
        return;
    }
    if (!MuteStream(*stream))
        LOG(Logger::Warning, ModerationCategory, "Mute refused: %s has no sound", stream->streamId.c_str());
}

void JanusModeration::MuteEveryone()
{
    size_t muted = 0;
    for (const auto &stream : context.roster->Streams())
        if (StreamIdentifier(stream.streamId, true).IsParticipant() && MuteStream(stream))
            ++muted;
    LOG(Logger::Info, ModerationCategory, "Muting everybody: %zu members", muted);
}

bool JanusModeration::MuteStream(const RemoteStream &stream)
{
    bool sound = false;
    for (const auto &medium : stream.media) {
        if (medium.type != "audio")
            continue;
        sound = true;
        Send(Requests::Moderate(context.target.room, context.target.secret, stream.feedId, medium.mid, true),
             "mute " + stream.streamId);
    }
    return sound;
}

void JanusModeration::Remove(const std::string &id)
{
    const auto stream = context.roster->FindStream(id);
    const std::string user = stream ? stream->userId : id;
    if (user.empty() || user == context.roster->GetLocalUserId()) {
        LOG(Logger::Warning, ModerationCategory, "Removal refused: %s is not another member of the room", id.c_str());
        return;
    }
    const auto handles = context.roster->HandlesOfUser(user);
    if (handles.empty()) {
        LOG(Logger::Warning, ModerationCategory, "Removal refused: %s is not in the room", user.c_str());
        return;
    }
    for (const uint64_t handle : handles)
        Send(Requests::Kick(context.target.room, context.target.secret, handle), "remove " + user);
}

void JanusModeration::Send(nlohmann::json request, const std::string &what)
{
    if (memberHandle == 0) {
        LOG(Logger::Warning, ModerationCategory, "Cannot %s: the client is not in the room", what.c_str());
        return;
    }
    LOG(Logger::Info, ModerationCategory, "Asking the server to %s", what.c_str());
    context.signaling.Send(std::move(request), memberHandle,
                           [what, secret = context.target.secret](const Message *answer, const std::string &failure) {
                               if (const auto refusal = RefusalOf(answer, failure, secret))
                                   LOG(Logger::Warning, ModerationCategory, "The server refused to %s: %s",
                                       what.c_str(), refusal->c_str());
                           });
}

} // namespace Corvanta::Janus
