/*
 * Carries drawings between the room's streams and the engine's data channel. Outgoing shapes pass
 * through BroadcastShapes, which encodes and sends them; incoming messages pass from
 * HandleDataChannelMessage to ApplyDrawMessage, which checks them and changes the named stream. A
 * series of repeats with doubling gaps runs on updateTimer, and OnRoomAccessChanged stops or
 * resumes it and sets roomDrawingsEnabled, without which incoming drawings are ignored. The room
 * is held weakly, so methods that need it lock it first and do nothing with it once it is gone.
 */
#include "DrawingsManager.h"

#include "DrawingsActionEngine.h"
#include "DrawingsRoom.h"
#include "DrawingsShape.h"
#include "DrawingsToast.h"
#include "room/RoomAccess.h"
#include "room/RoomDetails.h"
#include "room/RoomStreamQueries.h"
#include "room/StreamItem.h"
#include "utils/ThreadHandOff.h"

#include "Corvanta/Logger.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoom.h"

#include <nlohmann/json.hpp>

namespace {

constexpr auto DrawingsManagerCategory = "Drawings";
constexpr int KeepAliveIntervalMs = 20000;
// The gap doubles while it stays within the longest: 2000, 4000, 8000, then 16000 ms; 32000 would
// exceed the limit, which ends the series.
constexpr int FirstRebroadcastMs = 2000;
constexpr int LongestRebroadcastGapMs = 16000;

using Shapes = std::vector<std::shared_ptr<DrawingsShape>>;

// Null for a missing key or when `object` is no JSON object. A key that holds JSON null still
// gives a pointer, so it fails the callers' type checks. The pointer refers into `object` and must
// not outlive it.
const nlohmann::json *Find(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A field that must have one JSON type when present; a wrong type ends the message's handling.
struct MalformedMessage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent flag counts as false, so a sender may leave it out.
bool OptionalFlag(const nlohmann::json &object, const char *key)
{
    const auto *value = Find(object, key);
    if (!value)
        return false;
    if (!value->is_boolean())
        throw MalformedMessage(std::string("\"") + key + "\" is not a boolean");
    return value->get<bool>();
}

// A sender the engine does not know has no right to clear.
bool SenderMayClearEverybody(const Corvanta::VideoRoom &engine, const std::string &senderUserId)
{
    const auto participant = engine.GetParticipant(senderUserId);
    return participant && participant->canDeleteAllDrawings;
}

} // namespace

DrawingsManager::DrawingsManager(std::shared_ptr<Corvanta::VideoRoom> engine, std::weak_ptr<const DrawingsRoom> room)
    : engine(std::move(engine)), room(std::move(room))
{
    // `this->room` is needed here: the parameter of the same name has been moved from and would
    // lock nothing.
    if (const auto locked = this->room.lock())
        connect(&locked->GetDetails(), &RoomDetails::RoomAccessChanged, this, &DrawingsManager::OnRoomAccessChanged);
    keepAliveTimer.setObjectName("keepAlive");
    updateTimer.setObjectName("rebroadcast");
    connect(&keepAliveTimer, &QTimer::timeout, this, &DrawingsManager::SendKeepAlive);
    keepAliveTimer.start(KeepAliveIntervalMs);
}

DrawingsManager::~DrawingsManager()
{
    keepAliveTimer.stop();
    updateTimer.stop();
}

std::string DrawingsManager::EncodeBroadcast(const Shapes &shapes, const Corvanta::StreamIdentifier &stream,
                                             bool clearCanvas, bool clearAllCanvas)
{
    auto records = nlohmann::json::array();
    for (const auto &shape : shapes)
        records.push_back(shape->ToJson());
    // The stream type chooses both the form of the ID and the type text. ApplyDrawMessage picks
    // its lookup by that text, so the two sides must change together.
    const bool isAssetLibrary = stream.GetStreamType() == Corvanta::StreamType::DAM;
    return Corvanta::RoomMessages::DrawCanvasBroadcast(std::move(records),
                                                       isAssetLibrary ? stream.GetCoreID() : stream.ToString(true),
                                                       isAssetLibrary ? "DAM" : "basic", clearCanvas, clearAllCanvas);
}

std::string DrawingsManager::EncodeKeepAlive()
{
    return Corvanta::RoomMessages::KeepAlive();
}

void DrawingsManager::BroadcastShapes(const Shapes &shapes, const Corvanta::StreamIdentifier &stream,
                                      bool clearCanvas, bool clearAllCanvas)
{
    const std::string text = EncodeBroadcast(shapes, stream, clearCanvas, clearAllCanvas);
    if (engine->SendDataChannelMessage(text))
        return;
    const std::string streamId =
        stream.GetStreamType() == Corvanta::StreamType::DAM ? stream.GetCoreID() : stream.ToString(true);
    LOG(Corvanta::Logger::Error, DrawingsManagerCategory, "Failed to send drawing broadcast for stream %s", streamId.c_str());
    ShowDrawingsBroadcastFailedToast();
}

void DrawingsManager::SendShape(const std::shared_ptr<DrawingsShape> &shape, const Corvanta::StreamIdentifier &stream)
{
    BroadcastShapes({shape}, stream, false, false);
}

// The result is ignored, unlike in BroadcastShapes: the timer sends another one 20 s later, so a
// failure is neither logged nor shown.
void DrawingsManager::SendKeepAlive()
{
    engine->SendDataChannelMessage(EncodeKeepAlive());
}

void DrawingsManager::HandleDataChannelMessage(const Corvanta::RoomMessage &message)
{
    if (message.type != Corvanta::MessageTypes::DrawCanvasBroadcast)
        return;
    // Runs on the core's thread: nothing may escape into the core, whatever a peer sent.
    try {
        ApplyDrawMessage(message.senderUserId, message.body);
    } catch (const std::exception &error) {
        LOG(Corvanta::Logger::Warning, DrawingsManagerCategory, "Dropped malformed drawing message: %s", error.what());
    } catch (...) {
        LOG(Corvanta::Logger::Warning, DrawingsManagerCategory, "Dropped malformed drawing message");
    }
}

// Returns quietly when the room is gone, drawings are off, or the stream is unnamed or unknown,
// but throws for a field of the wrong type, which HandleDataChannelMessage logs.
void DrawingsManager::ApplyDrawMessage(const std::string &senderUserId, const nlohmann::json &value)
{
    const auto locked = room.lock();
    if (!locked || !roomDrawingsEnabled)
        return;
    const auto *streamIdValue = Find(value, "streamId");
    if (!streamIdValue)
        return;
    if (!streamIdValue->is_string())
        throw MalformedMessage("\"streamId\" is not a string");
    const std::string &streamId = streamIdValue->get_ref<const std::string &>();
    std::string streamType;
    if (const auto *typeValue = Find(value, "streamType")) {
        if (!typeValue->is_string())
            throw MalformedMessage("\"streamType\" is not a string");
        streamType = typeValue->get<std::string>();
    }

    std::shared_ptr<StreamItem> stream;
    if (streamType == "DAM") {
        stream = locked->GetStreamQueries().FindStreamByCoreId(streamId);
    } else {
        // For other types, or none at all, the text is first tried as a stream ID and only then as
        // a core ID.
        stream = locked->GetStream(streamId);
        if (!stream)
            stream = locked->GetStreamQueries().FindStreamByCoreId(streamId);
    }
    if (!stream)
        return;

    const auto *body = Find(value, "message");
    if (!body || !body->is_object())
        throw MalformedMessage("\"message\" is not an object");
    const auto *shapes = Find(*body, "shapes");
    if (!shapes || !shapes->is_array())
        throw MalformedMessage("\"shapes\" is not an array");
    // Both flags are read before the stream is touched, so a malformed one leaves the canvas as it
    // was.
    bool clearCanvas = OptionalFlag(*body, "clearCanvas");
    bool clearAllCanvas = OptionalFlag(*body, "clearAllCanvas");
    // Only a member with the right may wipe everybody's drawings; from anyone else the request
    // replaces just the sender's own shapes.
    if (clearAllCanvas && !SenderMayClearEverybody(*engine, senderUserId)) {
        LOG(Corvanta::Logger::Warning, DrawingsManagerCategory, "Refused to clear all drawings on request of %s", senderUserId.c_str());
        clearAllCanvas = false;
        clearCanvas = true;
    }
    stream->ApplyShapeRecords(senderUserId, *shapes, clearCanvas);
    if (clearAllCanvas)
        stream->ClearShapes();
}

void DrawingsManager::HandleStreamRemoved(const std::string &streamId)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    for (const auto &stream : locked->GetStreams())
        stream->RemoveShapesOf(streamId);
}

// A QTimer may be started and stopped only on its own thread, hence the hand-over.
void DrawingsManager::ScheduleUpdate()
{
    RunOnThreadOf(this, [this] { StartUpdateSeries(); });
}

void DrawingsManager::StartUpdateSeries()
{
    updateTimer.stop();
    // Without this, a restart would add a second connection, and one timeout would run
    // ContinueUpdateSeries twice.
    updateTimer.disconnect(this);
    connect(&updateTimer, &QTimer::timeout, this, &DrawingsManager::ContinueUpdateSeries);
    updateTimer.setSingleShot(true);
    updateTimer.start(FirstRebroadcastMs);
}

void DrawingsManager::ContinueUpdateSeries()
{
    // The interval still holds the gap that just ended, so it is the series' only record of
    // progress: after 4000 comes 8000. The last timeout arms nothing but still sends, which makes
    // four rebroadcasts in an undisturbed series.
    const int next = updateTimer.interval() * 2;
    if (next <= LongestRebroadcastGapMs) {
        updateTimer.setSingleShot(true);
        updateTimer.start(next);
    }
    RebroadcastOwnDrawings();
}

void DrawingsManager::RebroadcastOwnDrawings()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    const std::string userId = locked->GetDetails().GetUserId();
    if (userId.empty())
        return;
    for (const auto &stream : locked->GetStreams()) {
        const auto shapes = stream->GetShapesOf(userId);
        // A stream without the user's drawings has nothing to send, and its canvas nothing to draw again.
        if (shapes.empty())
            continue;
        const Corvanta::StreamIdentifier identifier(stream->GetStreamIdentifier().ToString(true), true);
        for (const auto &shape : shapes)
            SendShape(shape, identifier);
        // Emitted once per stream after its last shape, not once per shape.
        emit stream->DrawingsChanged();
    }
}

void DrawingsManager::OnRoomAccessChanged()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    // Without access details the flag and the timer keep their state, though the signal below is
    // still emitted.
    if (const auto access = locked->GetDetails().GetRoomAccess()) {
        roomDrawingsEnabled = access->IsRoomDrawingsEnabled();
        // start() without an argument waits the whole stored gap again: a series stopped 3 s into
        // a gap of 4 s resumes with 4 s.
        if (roomDrawingsEnabled) {
            // Resumes a paused series; a timer that no series ever armed stays idle.
            if (updateTimer.interval() > 0 && !updateTimer.isActive())
                updateTimer.start();
        } else {
            updateTimer.stop();
        }
    }
    emit DrawingsEnabledChanged();
}

void DrawingsManager::SetToolState(const DrawingsToolState &state, bool save)
{
    if (save)
        DrawingsToolState::Save(state);
    // The old value is read before the assignment and the signal is sent after it, so a slot that
    // calls IsEnabled() gets the new state.
    const bool wasEnabled = toolState.enabled;
    toolState = state;
    if (toolState.enabled != wasEnabled)
        emit DrawingsEnabledChanged();
}
