#include "MainViewerLayoutController.h"

#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"

#include <Corvanta/Configuration.h>
#include "SettingsKeys.h"
#include <Corvanta/Logger.h>

#include <algorithm>

namespace {

bool IsShown(const StreamItem &stream)
{
    return stream.IsContentStream() || stream.IsPublisher();
}

// The room's streams in its display order; streams the order does not know yet come last.
std::vector<std::shared_ptr<StreamItem>> OrderedStreams(const StreamRoom &room)
{
    auto streams = room.GetStreams();
    const auto ordering = room.GetStreamsOrderingHandler();
    if (!ordering)
        return streams;
    std::vector<std::shared_ptr<StreamItem>> result;
    for (const auto &entry : ordering->GetOrderedStreams()) {
        const auto found = std::find_if(streams.begin(), streams.end(),
                                        [&](const auto &stream) { return stream->GetId().toStdString() == entry.id; });
        if (found != streams.end()) {
            result.push_back(*found);
            streams.erase(found);
        }
    }
    result.insert(result.end(), streams.begin(), streams.end());
    return result;
}

} // namespace

MainViewerLayoutController::MainViewerLayoutController(QQuickItem *parent) : QQuickItem(parent) {}

MainViewerLayoutController::~MainViewerLayoutController() = default;

void MainViewerLayoutController::SetStreamRoom(const std::shared_ptr<StreamRoom> &newRoom)
{
    if (const auto old = room.lock())
        disconnect(old.get(), nullptr, this, nullptr);
    room = newRoom;
    if (!newRoom)
        return;
    // Queued: the room announces a stream before the view has seen it, and a content stream the view
    // locks must count when the primary stream is chosen.
    const auto evaluate = [this] { Evaluate({}); };
    connect(newRoom.get(), &StreamRoom::ParticipantListChanged, this, evaluate, Qt::QueuedConnection);
    connect(newRoom.get(), &StreamRoom::ContentStreamListChanged, this, evaluate, Qt::QueuedConnection);
    if (const auto ordering = newRoom->GetStreamsOrderingHandler())
        connect(ordering.get(), &StreamsOrderingHandler::StreamsChanged, this, evaluate, Qt::QueuedConnection);
    const bool recording = newRoom->GetRoomMode() == RoomMode::Recording;
    if (recording != recordingMode) {
        recordingMode = recording;
        emit isRecordingModeChanged();
    }
    Evaluate({});
}

void MainViewerLayoutController::SetMaxThumbnailsCount(int count)
{
    if (count == maxThumbnailsCount)
        return;
    Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::LayoutMaxThumbnailsCount, count);
    maxThumbnailsCount = count;
    emit maxThumbnailsCountChanged(count);
}

void MainViewerLayoutController::SetMainViewerLayout(MainViewerLayout value, const std::string &streamId)
{
    if (!streamId.empty())
        lockedStream = streamId;
    if (value == layout) {
        Evaluate({});
        return;
    }
    const bool wasActiveSpeaker = IsActiveSpeakerLayout();
    layout = value;
    emit mainViewerLayoutChanged();
    if (wasActiveSpeaker != IsActiveSpeakerLayout())
        emit isActiveSpeakerLayoutChanged(IsActiveSpeakerLayout());
    Evaluate({});
}

void MainViewerLayoutController::SetStreamLocked(const std::string &id, bool toggle, bool apply)
{
    if (layout == MainViewerLayout::Grid)
        return;
    if (toggle && id == lockedStream) {
        LOG(Corvanta::Logger::Debug, "LiveRoom", "Unlocking stream: %s", id.c_str());
        lockedStream.clear();
    } else {
        LOG(Corvanta::Logger::Debug, "LiveRoom", "Locking stream: %s", id.c_str());
        lockedStream = id;
    }
    if (apply)
        Evaluate({});
}

void MainViewerLayoutController::UnlockStream(const std::shared_ptr<StreamItem> &stream)
{
    if (stream && stream->IsContentStream())
        SetStreamLocked(stream->GetStreamIdentifier().ToString(true), false, false);
}

void MainViewerLayoutController::UpdateStreams(const std::string &removedId)
{
    Evaluate(removedId);
}

// The big area shows the locked stream while it is there, else the first content stream, else the
// first remote publisher, else whatever publishes; the active speaker is the first publishing camera.
void MainViewerLayoutController::Evaluate(const std::string &removedId)
{
    std::vector<std::shared_ptr<StreamItem>> shown;
    if (const auto locked = room.lock()) {
        for (const auto &stream : OrderedStreams(*locked))
            if (IsShown(*stream) && stream->GetId().toStdString() != removedId)
                shown.push_back(stream);
    }
    const auto idOf = [](const std::shared_ptr<StreamItem> &stream) {
        return stream ? stream->GetId().toStdString() : std::string();
    };
    const auto first = [&](auto predicate) {
        const auto found = std::find_if(shown.begin(), shown.end(), predicate);
        return found == shown.end() ? std::shared_ptr<StreamItem>() : *found;
    };
    if (!lockedStream.empty() && !first([&](const auto &s) { return idOf(s) == lockedStream; }))
        lockedStream.clear();

    std::string primary = lockedStream;
    if (primary.empty())
        primary = idOf(first([](const auto &s) { return s->IsContentStream(); }));
    if (primary.empty())
        primary = idOf(first([](const auto &s) { return !s->IsLocalParticipant(); }));
    if (primary.empty())
        primary = idOf(first([](const auto &) { return true; }));
    std::string speaker = idOf(first([](const auto &s) { return s->IsParticipant() && !s->IsLocalParticipant(); }));
    if (speaker.empty())
        speaker = idOf(first([](const auto &s) { return s->IsParticipant(); }));

    const int contributors = static_cast<int>(shown.size());
    if (contributors != contributorsCount) {
        contributorsCount = contributors;
        emit contributorsCountChanged();
    }
    if (speaker != activeSpeaker) {
        const std::string previous = std::exchange(activeSpeaker, speaker);
        emit ActiveSpeakerChanged(activeSpeaker, previous);
    }
    if (primary != primaryStream) {
        const std::string previous = std::exchange(primaryStream, primary);
        emit PrimaryStreamChanged(primaryStream, previous);
    }
}
