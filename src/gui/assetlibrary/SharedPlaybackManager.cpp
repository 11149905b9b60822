#include "SharedPlaybackManager.h"

#include "LocalFilePlayback.h"
#include "PlaybackToast.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/AudioUtils.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <QTimer>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

bool SendSharedPlaybackMessage(const std::shared_ptr<Corvanta::VideoRoom> &engine, const std::string &text)
{
    return engine && engine->SendDataChannelMessage(text);
}

// A received integer field: any JSON number, a fractional one truncated toward zero; nothing when the
// value is no number or does not fit.
std::optional<int64_t> SharedPlaybackInteger(const nlohmann::json &value)
{
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0)
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

std::optional<double> SharedPlaybackNumber(const nlohmann::json &value)
{
    if (!value.is_number())
        return std::nullopt;
    return value.get<double>();
}

struct SharedPlaybackStatus {
    int64_t progress = 0;
    int64_t duration = 0;
    bool isPaused = false;
    double volume = 1.0;
    Corvanta::PlaybackControlPrivileges privileges = Corvanta::PlaybackControlPrivileges::PublisherOnly;
};

// The status form's values; absent ones take their defaults, and a value of the wrong type drops
// the whole status, so that a record never takes half of one.
std::optional<SharedPlaybackStatus> ReadSharedPlaybackStatus(const nlohmann::json &status)
{
    SharedPlaybackStatus read;
    if (!status.is_object())
        return read;
    const auto integer = [&](const char *key, int64_t &into) {
        if (!status.contains(key))
            return true;
        const auto value = SharedPlaybackInteger(status.at(key));
        if (value)
            into = *value;
        return value.has_value();
    };
    int64_t privileges = 0;
    if (!integer("progress", read.progress) || !integer("duration", read.duration) || !integer("privileges", privileges))
        return std::nullopt;
    if (privileges != 0 && privileges != 1)
        return std::nullopt;
    read.privileges = static_cast<Corvanta::PlaybackControlPrivileges>(privileges);
    if (status.contains("isPaused")) {
        if (!status.at("isPaused").is_boolean())
            return std::nullopt;
        read.isPaused = status.at("isPaused").get<bool>();
    }
    if (status.contains("volume")) {
        const auto volume = SharedPlaybackNumber(status.at("volume"));
        if (!volume)
            return std::nullopt;
        read.volume = *volume;
    }
    return read;
}

// Carries out an action message on the publisher's capture; false when the message is malformed.
bool ApplySharedPlaybackAction(Corvanta::FilePlayback &playback, const nlohmann::json &message)
{
    const auto &action = message.at("action");
    if (!action.is_string())
        return false;
    const auto name = action.get<std::string>();
    if (name == "play") {
        playback.Play();
    } else if (name == "pause") {
        playback.Pause();
    } else if (name == "seek" || name == "setVolume") {
        const auto params = message.find("actionParams");
        if (params == message.end() || !params->is_object())
            return false;
        if (name == "seek") {
            const auto millis = params->contains("millis") ? SharedPlaybackInteger(params->at("millis")) : std::nullopt;
            const auto relative = params->find("relative");
            if (!millis || relative == params->end() || !relative->is_boolean())
                return false;
            playback.Seek(*millis, relative->get<bool>());
        } else {
            const auto volume = params->contains("volume") ? SharedPlaybackNumber(params->at("volume")) : std::nullopt;
            if (!volume)
                return false;
            playback.SetVolume(*volume);
        }
    }
    return true;
}

} // namespace

SharedPlaybackManager::SharedPlaybackManager(std::shared_ptr<Corvanta::VideoRoom> engine,
                                             std::chrono::milliseconds volumeSendPause)
    : engine(std::move(engine)), sendPause(new QTimer(this))
{
    sendPause->setObjectName(QStringLiteral("volumeSendPause"));
    sendPause->setSingleShot(true);
    sendPause->setInterval(volumeSendPause);
    connect(sendPause, &QTimer::timeout, this, &SharedPlaybackManager::OnSendPauseEnded);
}

SharedPlaybackManager::~SharedPlaybackManager()
{
    // The latest command still goes out, but the room's end does not sit out the pause.
    if (sendPause->isActive() && pendingMessage != sentMessage)
        SendSharedPlaybackMessage(engine, pendingMessage);
}

bool SharedPlaybackManager::AddPlaybackStream(const std::string &streamKey, Corvanta::StreamType type,
                                              Corvanta::StreamDirection direction)
{
    if (type != Corvanta::StreamType::File && type != Corvanta::StreamType::URL)
        return false;
    std::lock_guard lock(mutex);
    if (playbackInfos.count(streamKey) > 0)
        return false;
    auto info = std::make_shared<DataChannelPlaybackInfo>(streamKey, type, direction);
    info->volume = Corvanta::AudioUtils::GetDefaultVolumePosition();
    playbackInfos.emplace(streamKey, std::move(info));
    return true;
}

bool SharedPlaybackManager::RemovePlaybackStream(const std::string &streamKey)
{
    std::lock_guard lock(mutex);
    return playbackInfos.erase(streamKey) > 0;
}

bool SharedPlaybackManager::HasPlaybackStream(const std::string &streamKey) const
{
    std::lock_guard lock(mutex);
    return playbackInfos.count(streamKey) > 0;
}

std::optional<DataChannelPlaybackInfo> SharedPlaybackManager::FindPlaybackInfo(const std::string &streamKey) const
{
    std::lock_guard lock(mutex);
    const auto it = playbackInfos.find(streamKey);
    if (it == playbackInfos.end())
        return std::nullopt;
    return *it->second;
}

bool SharedPlaybackManager::AddPlaybackStreamFromKey(const std::string &streamKey)
{
    const auto direction =
        LocalStreamCapture(engine, streamKey) ? Corvanta::StreamDirection::Outgoing
                                              : Corvanta::StreamDirection::Incoming;
    return AddPlaybackStream(streamKey, Corvanta::StreamIdentifier(streamKey, true).GetStreamType(), direction);
}

void SharedPlaybackManager::UpdatePlaybackStatus()
{
    const auto outgoing = engine ? engine->GetOutgoingStreamManager() : nullptr;
    if (!outgoing)
        return;
    for (const auto type : {Corvanta::StreamType::File, Corvanta::StreamType::URL}) {
        for (const auto &key : outgoing->GetStreamIdsOfType(type)) {
            const auto playback = LocalFilePlayback(engine, key);
            if (!playback)
                continue;
            const double volume = playback->GetVolume();
            const int64_t duration = playback->GetDurationMs();
            const int64_t progress = playback->GetPositionMs();
            const bool paused = playback->IsPaused();
            const auto privileges = static_cast<Corvanta::PlaybackControlPrivileges>(playback->GetPlaybackControlPrivileges());
            std::lock_guard lock(mutex);
            const auto it = playbackInfos.find(key);
            if (it == playbackInfos.end())
                continue;
            auto &info = *it->second;
            info.progress = progress;
            info.duration = duration;
            info.isPaused = paused;
            info.volume = volume;
            info.privileges = privileges;
            SendPlaybackStatus(it->second);
        }
    }
}

void SharedPlaybackManager::SendPlaybackStatus(const std::shared_ptr<DataChannelPlaybackInfo> &info)
{
    const std::string text =
        Corvanta::RoomMessages::SharedFilePlaybackStatus(info->streamId, info->progress, info->duration, info->isPaused,
                                                         info->volume, static_cast<int32_t>(info->privileges));
    RunOnThreadOf(this, [engine = engine, text] { SendSharedPlaybackMessage(engine, text); }, HandOffTiming::Later);
}

void SharedPlaybackManager::PlayOrPause(const std::string &streamKey, bool play)
{
    const auto info = FindPlaybackInfo(streamKey);
    if (!info)
        return;
    bool failed = false;
    if (info->direction == Corvanta::StreamDirection::Outgoing) {
        const auto playback = LocalFilePlayback(engine, streamKey);
        if (!playback)
            return;
        try {
            play ? playback->Play() : playback->Pause();
            UpdatePlaybackStatus();
        } catch (...) {
            failed = true;
        }
    } else {
        const std::string command = play ? "play" : "pause";
        failed = !SendSharedPlaybackMessage(engine,
                                            Corvanta::RoomMessages::SharedFilePlaybackAction(streamKey, command));
    }
    if (failed)
        ShowPlaybackToast(Toast::Type::Error, PlaybackErrorMessage(1));
}

void SharedPlaybackManager::Play(const std::string &streamKey)
{
    PlayOrPause(streamKey, true);
}

void SharedPlaybackManager::Pause(const std::string &streamKey)
{
    PlayOrPause(streamKey, false);
}

void SharedPlaybackManager::Seek(const std::string &streamKey, int64_t millis, bool relative)
{
    const auto info = FindPlaybackInfo(streamKey);
    if (!info)
        return;
    if (info->direction == Corvanta::StreamDirection::Outgoing) {
        const auto playback = LocalFilePlayback(engine, streamKey);
        if (!playback)
            return;
        try {
            playback->Seek(millis, relative);
            UpdatePlaybackStatus();
        } catch (...) {
            // A failed local seek leaves the file where it was; the next status shows it.
        }
        return;
    }
    const std::string message = Corvanta::RoomMessages::SharedFilePlaybackAction(
        streamKey, "seek", {{"millis", millis}, {"relative", relative}});
    if (!SendSharedPlaybackMessage(engine, message))
        ShowPlaybackToast(Toast::Type::Warning, "Error seeking stream");
}

void SharedPlaybackManager::SetVolume(const std::string &streamKey, double volume)
{
    const auto info = FindPlaybackInfo(streamKey);
    if (!info) {
        if (const auto capture = LocalStreamCapture(engine, streamKey))
            Corvanta::SetCaptureVolume(*capture, static_cast<float>(volume));
        return;
    }
    if (info->direction == Corvanta::StreamDirection::Outgoing) {
        try {
            if (const auto capture = LocalStreamCapture(engine, streamKey))
                Corvanta::SetCaptureVolume(*capture, static_cast<float>(volume));
            UpdatePlaybackStatus();
        } catch (...) {
            ShowPlaybackToast(Toast::Type::Error, PlaybackErrorMessage(1));
        }
        return;
    }
    QueueDataChannelMessage(
        Corvanta::RoomMessages::SharedFilePlaybackAction(streamKey, "setVolume", {{"volume", volume}}));
}

void SharedPlaybackManager::QueueDataChannelMessage(const std::string &text)
{
    RunOnThreadOf(this, [this, text] {
        pendingMessage = text;
        if (sendPause->isActive())
            return;
        sentMessage = text;
        SendSharedPlaybackMessage(engine, text);
        sendPause->start();
    });
}

void SharedPlaybackManager::EndSendPause()
{
    if (!sendPause->isActive())
        return;
    sendPause->stop();
    OnSendPauseEnded();
}

// The commands given during the pause collapse into the newest, which goes out and starts the next
// pause; the sender rests once no newer one came.
void SharedPlaybackManager::OnSendPauseEnded()
{
    if (pendingMessage == sentMessage)
        return;
    sentMessage = pendingMessage;
    SendSharedPlaybackMessage(engine, sentMessage);
    sendPause->start();
}

void SharedPlaybackManager::HandleDataChannelMessage(const Corvanta::RoomMessage &message)
{
    if (message.type != Corvanta::MessageTypes::SharedFilePlayback)
        return;
    const auto &parsed = message.body;
    const auto streamIdValue = parsed.find("streamId");
    if (streamIdValue == parsed.end() || !streamIdValue->is_string())
        return;
    const std::string streamKey = streamIdValue->get<std::string>();
    const bool isAction = parsed.contains("action");
    const bool isStatus = parsed.contains("status");

    std::lock_guard lock(mutex);
    if (!HasPlaybackStream(streamKey)) {
        // Only the stream's publisher announces it, and only commands for a stream of this client
        // are taken; anything else would let any member fill the records with names.
        const bool published = LocalStreamCapture(engine, streamKey) != nullptr;
        const bool fromOwner = Corvanta::StreamIdentifier(streamKey, true).GetOwnerID() == message.senderUserId;
        if (!(isAction && published) && !(isStatus && fromOwner && !published))
            return;
        if (!AddPlaybackStreamFromKey(streamKey))
            return;
    }
    const auto info = playbackInfos.at(streamKey);
    if (info->direction == Corvanta::StreamDirection::Outgoing && isAction) {
        if (info->privileges != Corvanta::PlaybackControlPrivileges::AllParticipants)
            return;
        const auto playback = LocalFilePlayback(engine, streamKey);
        if (!playback)
            return;
        try {
            if (!ApplySharedPlaybackAction(*playback, parsed))
                return;
        } catch (...) {
            return;
        }
        UpdatePlaybackStatus();
    } else if (info->direction == Corvanta::StreamDirection::Incoming && isStatus) {
        // The state of a stream is its publisher's word alone.
        if (Corvanta::StreamIdentifier(streamKey, true).GetOwnerID() != message.senderUserId)
            return;
        const auto status = ReadSharedPlaybackStatus(parsed.at("status"));
        if (!status)
            return;
        info->progress = status->progress;
        info->duration = status->duration;
        info->isPaused = status->isPaused;
        info->volume = status->volume;
        info->privileges = status->privileges;
    }
}

std::optional<PlaybackInfo> SharedPlaybackManager::GetPlaybackInfo(const std::string &streamKey)
{
    if (const auto info = FindPlaybackInfo(streamKey))
        return static_cast<PlaybackInfo>(*info);
    return LocalCapturePlaybackInfo(engine, streamKey);
}

void SharedPlaybackManager::GetPreviewFrame(const std::string &streamKey, int64_t positionMillis,
                                            std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading)
{
    frame.reset();
    isLoading = false;
    if (const auto playback = LocalFilePlayback(engine, streamKey))
        frame = playback->GetPreviewFrameAt(positionMillis);
}
