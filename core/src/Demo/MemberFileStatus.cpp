#include "Demo/MemberFileStatus.h"

#include "Corvanta/FilePlayback.h"
#include "Corvanta/PlaybackControlPrivileges.h"
#include "Demo/DataChannel.h"

#include <nlohmann/json.hpp>

namespace Corvanta::Demo {
namespace {

// How often a member's client tells the room where its shared file stands, as its play bar does.
constexpr int BeatIntervalMs = 250;
constexpr auto SharedFilePlayback = "shared-file-playback";

} // namespace

// The data channel, made first, outlives the observer of it.
MemberFileStatus::MemberFileStatus(FindFile find) : find(std::move(find))
{
    sentObserver = DataChannel::Instance().Sent().Add([this](const std::string &text) { HearSentMessage(text); });
}

MemberFileStatus::~MemberFileStatus()
{
    DataChannel::Instance().Sent().Remove(sentObserver);
    thread.Clear();
}

void MemberFileStatus::Start(const std::string &streamId, const File &file, uint64_t stay)
{
    Send(streamId, file);
    ScheduleBeat(streamId, stay);
}

void MemberFileStatus::Clear()
{
    thread.Clear();
}

void MemberFileStatus::ScheduleBeat(const std::string &streamId, uint64_t stay)
{
    thread.Post([this, streamId, stay] {
        const auto file = find(streamId, stay);
        if (!file)
            return;
        Send(streamId, *file);
        ScheduleBeat(streamId, stay);
    }, BeatIntervalMs);
}

// The status form of the shared-file message, from the member who plays the file.
void MemberFileStatus::Send(const std::string &streamId, const File &file)
{
    const auto &playback = *file.playback;
    const nlohmann::json status = {{"type", SharedFilePlayback},
                                   {"streamId", streamId},
                                   {"status",
                                    {{"progress", playback.GetPositionMs()},
                                     {"duration", playback.GetDurationMs()},
                                     {"isPaused", playback.IsPaused()},
                                     {"volume", playback.GetVolume()},
                                     {"privileges", playback.GetPlaybackControlPrivileges()}}}};
    DataChannel::Instance().Deliver(file.ownerId, status.dump(), 0);
}

// A command to a member's file (the action form of the shared-file message) is carried out when the
// file lets every participant control it, and the member then tells the room the new state; anything
// else the client sends, or a command that does not read as one, is left alone.
void MemberFileStatus::HearSentMessage(const std::string &text)
{
    if (text.find(SharedFilePlayback) == std::string::npos)
        return;
    const auto message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object() || message.value("type", nlohmann::json()) != SharedFilePlayback)
        return;
    const auto streamId = message.value("streamId", nlohmann::json());
    const auto action = message.value("action", nlohmann::json());
    if (!streamId.is_string() || !action.is_string())
        return;
    const auto file = find(streamId.get<std::string>(), std::nullopt);
    if (!file)
        return;
    auto &playback = *file->playback;
    if (playback.GetPlaybackControlPrivileges() != static_cast<int32_t>(PlaybackControlPrivileges::AllParticipants))
        return;
    const auto params = message.value("actionParams", nlohmann::json::object());
    const auto number = [&](const char *key) { return params.is_object() ? params.value(key, nlohmann::json()) : nlohmann::json(); };
    if (action == "play") {
        playback.Play();
    } else if (action == "pause") {
        playback.Pause();
    } else if (action == "seek") {
        const auto millis = number("millis");
        const auto relative = number("relative");
        if (!millis.is_number() || !relative.is_boolean())
            return;
        playback.Seek(static_cast<int64_t>(millis.get<double>()), relative.get<bool>());
    } else if (action == "setVolume") {
        const auto volume = number("volume");
        if (!volume.is_number())
            return;
        playback.SetVolume(volume.get<double>());
    }
    Send(streamId.get<std::string>(), *file);
}

} // namespace Corvanta::Demo
