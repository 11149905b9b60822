/*
 * Carries out a moderator's wishes by turning a stream or user id into requests to the VideoRoom
 * plugin. Each public call looks its target up in the roster, makes one record of what was asked,
 * and sends one request per audio medium or member handle. Those requests share the record, so
 * however many of them are refused, the user is told once. Refusals found locally and those the
 * server answers end in the same place, which logs each and posts the first to the delegate's
 * side.
 */
#include "Janus/JanusModeration.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/JanusRequests.h"

#include <optional>
#include <utility>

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
    // Without an answer, the transport's own failure text is the reason.
    if (!answer) {
        text = failure.empty() ? "no answer" : failure;
    } else if (const auto *error = std::get_if<Failure>(&answer->body)) {
        text = error->reason;
        code = error->code;
    } else if (const auto *success = std::get_if<Success>(&answer->body)) {
        // The plugin refuses inside an answer that is a success to the Janus API, so only a
        // success without a room failure counts as agreement.
        const auto *refusal = success->room ? std::get_if<RoomFailure>(&*success->room) : nullptr;
        if (!refusal)
            return std::nullopt;
        text = refusal->text;
        code = refusal->code;
    } else {
        text = "an unexpected answer";
    }
    // An empty secret would be found at every position and the loop would not end. This runs
    // before the explanations below are added, so those keep their wording.
    if (!secret.empty())
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
            text.replace(at, secret.size(), "…");
    // A missing element is put down to the secret only when none was given, as it could be another
    // one otherwise. Code 433 with the text "Unauthorized" becomes "the room's secret is not the
    // one this client was given: Unauthorized (433)".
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
    // The id may name a stream or a user; for a user, the camera stream is looked up.
    if (!stream)
        stream = context.roster->FindStream(StreamIdentifier(StreamType::Participant, id, "camera").ToString(true));
    if (!stream) {
        auto asked = std::make_shared<Asked>(Asked{"mute " + id});
        Refuse(*asked, "nobody publishes that stream in the room");
        return;
    }
    auto asked = std::make_shared<Asked>(Asked{"mute " + stream->displayName});
    if (!MuteStream(*stream, asked))
        Refuse(*asked, "the stream has no sound");
}

void JanusModeration::MuteEveryone()
{
    size_t muted = 0;
    // One record for all members: a wrong secret refuses every request but gives a single message.
    const auto asked = std::make_shared<Asked>(Asked{"mute everyone"});
    for (const auto &stream : context.roster->Streams())
        if (StreamIdentifier(stream.streamId, true).IsParticipant() && MuteStream(stream, asked))
            ++muted;
    LOG(Logger::Info, ModerationCategory, "Muting everybody: %zu members", muted);
}

// The result says whether the stream has an audio medium, not whether the server muted it; that
// answer comes later, in the callback of each request.
bool JanusModeration::MuteStream(const RemoteStream &stream, const std::shared_ptr<Asked> &asked)
{
    bool sound = false;
    for (const auto &medium : stream.media) {
        if (medium.type != "audio")
            continue;
        sound = true;
        Send(Requests::Moderate(context.target.room, context.target.secret, stream.feedId, medium.mid, true),
             "mute " + stream.streamId, asked);
    }
    return sound;
}

void JanusModeration::Remove(const std::string &id)
{
    const auto stream = context.roster->FindStream(id);
    // A stream's id leads to the member who owns it; any other id is taken as the user's own.
    const std::string user = stream ? stream->userId : id;
    const auto asked = std::make_shared<Asked>(Asked{"remove " + (stream ? stream->displayName : id)});
    if (user.empty() || user == context.roster->GetLocalUserId()) {
        Refuse(*asked, "that is not another member of the room");
        return;
    }
    // A user can be in the room through several handles, and each must be kicked for the member to
    // be gone.
    const auto handles = context.roster->HandlesOfUser(user);
    if (handles.empty()) {
        Refuse(*asked, "that member is not in the room");
        return;
    }
    for (const uint64_t handle : handles)
        Send(Requests::Kick(context.target.room, context.target.secret, handle), "remove " + user, asked);
}

void JanusModeration::Send(nlohmann::json request, const std::string &logged, const std::shared_ptr<Asked> &asked)
{
    if (memberHandle == 0) {
        Refuse(*asked, "the client is not in the room");
        return;
    }
    LOG(Logger::Info, ModerationCategory, "Asking the server to %s", logged.c_str());
    // The answer may come after this object is gone, so the callback carries its own copies of the
    // log text and secret. The refusal is logged in any case, while `this` is touched only if
    // `alive` still exists.
    context.signaling.Send(std::move(request), memberHandle,
                           [this, alive = std::weak_ptr<bool>(alive), logged, asked,
                            secret = context.target.secret](const Message *answer, const std::string &failure) {
                               const auto refusal = RefusalOf(answer, failure, secret);
                               if (!refusal)
                                   return;
                               LOG(Logger::Warning, ModerationCategory, "The server refused to %s: %s",
                                   logged.c_str(), refusal->c_str());
                               if (!alive.expired())
                                   Refuse(*asked, *refusal);
                           });
}

void JanusModeration::Refuse(Asked &asked, const std::string &reason)
{
    LOG(Logger::Warning, ModerationCategory, "Cannot %s: %s", asked.what.c_str(), reason.c_str());
    // The flag is set by the first refusal; later ones for the same request stop here, after the
    // log line.
    if (std::exchange(asked.told, true))
        return;
    // The text is built now and travels with the posted call, which therefore needs neither the
    // record nor this object.
    context.notifier.Post(context.connection,
                          [text = "Could not " + asked.what + ": " + reason](const std::shared_ptr<VideoRoomDelegate> &) {
                              VideoRoom::Instance()->NotifyModerationRefused(text);
                          });
}

} // namespace Corvanta::Janus
