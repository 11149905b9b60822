/*
 * Chooses the active speaker and the primary stream of a bound room and announces changes by
 * signal. A repeating timer, layout changes and departing streams all lead to RefreshSelection,
 * which sorts the streams, asks the engine for a speaker and applies the lock and the layout. The
 * setters change the layout or the lock, and mostly leave the resulting choice to that method. The
 * room is held weakly, so queries fall back to false or zero without it and a refresh does
 * nothing.
 */
#include "MainViewerLayoutController.h"

#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include "SettingsKeys.h"
#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>
#include <Corvanta/VideoRoom.h>

#include <QTimerEvent>

#include <algorithm>

namespace {

// Locks, exclusions and selections are compared as these strings, so ids handed in from outside
// must be written in the same form to match.
std::string IdOf(const StreamItem &stream)
{
    return stream.GetStreamIdentifier().ToString(true);
}

} // namespace

MainViewerLayoutController::MainViewerLayoutController(QQuickItem *parent) : QQuickItem(parent) {}

MainViewerLayoutController::~MainViewerLayoutController()
{
    if (refreshTimerId != -1)
        killTimer(refreshTimerId);
}

void MainViewerLayoutController::SetStreamRoom(const std::shared_ptr<StreamRoom> &value,
                                               std::shared_ptr<Corvanta::VideoRoom> roomEngine)
{
    // While the bound room lives, further calls are ignored. Once it has expired another room can
    // be bound, which is why a timer left from the earlier one is stopped below.
    if (!value || room.lock())
        return;
    room = value;
    engine = std::move(roomEngine);
    if (refreshTimerId != -1)
        killTimer(refreshTimerId);
    refreshTimerId = startTimer(RefreshIntervalMs, Qt::CoarseTimer);
    connect(value.get(), &StreamRoom::ParticipantListChanged, this, &MainViewerLayoutController::ContributorsCountChanged);
    // Without a room these properties read as zero or mostly false, so bindings made earlier have
    // to be told to read them again.
    emit ContributorsCountChanged();
    emit isActiveSpeakerLayoutChanged(IsActiveSpeakerLayout());
    emit IsRecordingModeChanged();
    emit IsPrimaryStreamLayoutChanged();
}

void MainViewerLayoutController::SetMainViewerLayout(MainViewerLayout value, const std::string &streamId, Origin origin)
{
    // The same layout with a stream id still goes on, since it may move the lock to another
    // stream.
    if (value == layout && streamId.empty())
        return;
    // A layout other than ActiveSpeaker drops the lock. ActiveSpeaker with an empty id keeps it: a
    // stream locked under AutoAdjusted stays locked after the switch.
    if (value != MainViewerLayout::ActiveSpeaker)
        lockedStream.clear();
    else if (!streamId.empty())
        lockedStream = streamId;
    if (origin == Origin::User)
        Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::LayoutThumbnailsMode, static_cast<int>(value));
    // Must precede RefreshSelection, which picks the primary stream by the layout stored here.
    layout = value;
    RefreshSelection();
    emit mainViewerLayoutChanged(static_cast<int>(layout));
    // Sent even if the value is unchanged, and RefreshSelection may have sent it already, so
    // listeners must tolerate repeats.
    emit isActiveSpeakerLayoutChanged(IsActiveSpeakerLayout());
}

void MainViewerLayoutController::SetMaxThumbnailsCount(int count, Origin origin)
{
    if (count == maxThumbnailsCount)
        return;
    if (origin == Origin::User)
        Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::LayoutMaxThumbnailsCount, count);
    maxThumbnailsCount = count;
    emit maxThumbnailsCountChanged(count);
}

void MainViewerLayoutController::SetStreamLocked(const std::string &streamId, bool toggle, bool select)
{
    // Grid selects no primary stream, so there is nothing to hold.
    if (layout == MainViewerLayout::Grid)
        return;
    // With "A" locked, a call for "A" with `toggle` unlocks it, and one without `toggle` locks it
    // again. Unlocking leaves the current selection standing until the next refresh.
    if (toggle && streamId == lockedStream) {
        LOG(Corvanta::Logger::Debug, "LiveRoom", "Unlocking stream: %s", streamId.c_str());
        lockedStream.clear();
        return;
    }
    LOG(Corvanta::Logger::Debug, "LiveRoom", "Locking stream: %s", streamId.c_str());
    lockedStream = streamId;
    // Shows the choice at once instead of at the next timer tick.
    if (select) {
        SetActiveSpeaker(streamId);
        SetPrimaryStream(streamId);
    }
}

void MainViewerLayoutController::LockContentStream(const std::shared_ptr<StreamItem> &stream)
{
    // Passing false for `toggle` keeps a repeated call for the same stream from releasing it.
    if (stream && stream->IsContentStream())
        SetStreamLocked(IdOf(*stream), false, false);
}

// The held stream left: the first content stream that remains takes its place.
void MainViewerLayoutController::UpdateStreams(const std::string &departedId)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    // If no content stream remains, the lock keeps the departed id; the refresh finds it not
    // eligible and falls back to the layout's own choice.
    if (departedId == lockedStream) {
        const auto streams = locked->GetStreams();
        const auto content = std::find_if(streams.begin(), streams.end(),
                                          [](const auto &stream) { return stream->IsContentStream(); });
        if (content != streams.end())
            SetStreamLocked(IdOf(**content), false, false);
    }
    RefreshSelection();
}

bool MainViewerLayoutController::IsActiveSpeakerLayout() const
{
    switch (layout) {
    case MainViewerLayout::ActiveSpeaker:
        return true;
    case MainViewerLayout::Grid:
        return false;
    case MainViewerLayout::AutoAdjusted: {
        const auto locked = room.lock();
        if (!locked)
            return false;
        const auto streams = locked->GetStreams();
        // A content stream popped out into its own window does not count: if it is the only one,
        // AutoAdjusted is not an active speaker layout.
        return std::any_of(streams.begin(), streams.end(), [](const auto &stream) {
            return stream->IsContentStream() && !stream->IsPoppedOut();
        });
    }
    }
    // Reached for a value that no case names, which the integer property can bring in because it
    // casts without a check.
    return true;
}

bool MainViewerLayoutController::IsRecordingMode() const
{
    const auto locked = room.lock();
    return locked && locked->GetDetails().GetRoomMode() == RoomMode::Recording;
}

bool MainViewerLayoutController::IsPrimaryStreamLayout() const
{
    const auto locked = room.lock();
    if (!locked)
        return false;
    const RoomOptions options = locked->GetDetails().GetRoomOptions();
    return options.mode == RoomMode::Recording && options.layout == 3;
}

int MainViewerLayoutController::GetContributorsCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetPublishingParticipantCount() : 0;
}

void MainViewerLayoutController::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == refreshTimerId)
        RefreshSelection();
}

// Announced only when they change: an announcement reaches every stream of the room, its tile and the
// strip's order, so a choice that stands is not told again at each refresh.
void MainViewerLayoutController::SetActiveSpeaker(const std::string &id)
{
    if (id == activeSpeaker)
        return;
    // The new id is stored before the signal goes out, so a slot that calls the getter already
    // sees it.
    const std::string previous = std::exchange(activeSpeaker, id);
    emit ActiveSpeakerChanged(activeSpeaker, previous);
}

void MainViewerLayoutController::SetPrimaryStream(const std::string &id)
{
    if (id == primaryStream)
        return;
    const std::string previous = std::exchange(primaryStream, id);
    emit PrimaryStreamChanged(primaryStream, previous);
}

// Streams that publish and are not popped out may be shown; the core's speaker is never one of the
// others. A locked stream that may be shown wins over the layout's own choice, and the speaker is not
// followed meanwhile, unless nobody is marked: none was yet, or the stream marked has left the room.
void MainViewerLayoutController::RefreshSelection()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    std::vector<std::shared_ptr<StreamItem>> eligible;
    std::vector<std::string> excluded;
    const auto streams = locked->GetStreams();
    // Searches all streams, not just the eligible ones: a marked speaker that is popped out still
    // counts as marked.
    const bool nobodyMarked = activeSpeaker.empty() || std::none_of(streams.begin(), streams.end(), [&](const auto &stream) {
        return IdOf(*stream) == activeSpeaker;
    });
    for (const auto &stream : streams) {
        if (stream->IsPublisher() && !stream->IsPoppedOut())
            eligible.push_back(stream);
        else
            excluded.push_back(IdOf(*stream));
    }
    // Stays empty without an engine; if the speaker is then updated, the mark is taken away.
    std::string candidate;
    if (engine)
        engine->GetActiveSpeaker(candidate, excluded);
    const auto isEligible = [&](const std::string &id) {
        return !id.empty() && std::any_of(eligible.begin(), eligible.end(),
                                          [&](const auto &stream) { return IdOf(*stream) == id; });
    };
    const bool lockedEligible = isEligible(lockedStream);

    // Say "A" is locked and eligible, "B" is marked and the engine names "C": the speaker stays
    // "B" and the primary is "A". Once "B" leaves the room, the speaker becomes "C" while the
    // primary remains "A".
    const bool updateSpeaker = !lockedEligible || nobodyMarked;
    std::string primary;
    switch (layout) {
    // The order matters: lock, speaker, current primary, first eligible stream. If nobody speaks
    // and "B" is the primary, "B" stays instead of the frame jumping to the first stream.
    case MainViewerLayout::ActiveSpeaker:
        if (lockedEligible)
            primary = lockedStream;
        else if (isEligible(candidate))
            primary = candidate;
        else if (isEligible(primaryStream))
            primary = primaryStream;
        else if (!eligible.empty())
            primary = IdOf(*eligible.front());
        break;
    case MainViewerLayout::AutoAdjusted:
        if (lockedEligible) {
            primary = lockedStream;
        } else {
            // People speaking never become primary here merely by speaking; without eligible
            // content the primary stays empty.
            const auto content = std::find_if(eligible.begin(), eligible.end(), [](const auto &stream) {
                return stream->IsContentStream() && !stream->IsPoppedOut();
            });
            if (content != eligible.end())
                primary = IdOf(**content);
        }
        break;
    // For the other layouts the empty id clears any primary left from before.
    default:
        break;
    }
    if (updateSpeaker)
        SetActiveSpeaker(candidate);
    SetPrimaryStream(primary);

    const bool activeSpeakerLayout = IsActiveSpeakerLayout();
    // Under AutoAdjusted the answer flips as content comes and goes. The lock is then dropped
    // after this pass has used it, so the next refresh chooses anew.
    if (activeSpeakerLayout != publishedActiveSpeakerLayout) {
        if (layout != MainViewerLayout::ActiveSpeaker)
            lockedStream.clear();
        emit isActiveSpeakerLayoutChanged(activeSpeakerLayout);
    }
    publishedActiveSpeakerLayout = activeSpeakerLayout;
}
